/*
 * Turns a string, a font choice and layout settings into laid-out lines and a content size. The
 * factories and font setters store their values and call updateFont, which picks the font for the
 * label's kind and ends in relayout. Setters that touch only text or layout go straight to
 * relayout. relayout settles which font draws the text, runs TextLayout, may pass on to
 * shrinkToWidth, and hands the box size to Node. init must succeed before the label is used,
 * because its first updateFont gives _font a value that later calls dereference.
 */
#include "render/Label.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "render/BMFont.h"
#include "render/TextMetrics.h"

namespace engine {

namespace {
// `label` is fresh from new; `setup` fills it before its first layout is kept.
template <class Setup>
Label* makeLabel(Label* label, Setup setup) {
    // init already lays out the empty label with the default members, so setup works on a label
    // that has a font. A failed init is deleted directly because nothing else holds the label yet.
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    setup(label);
    label->autorelease();
    return label;
}
}  // namespace

Label* Label::create() {
    // No setup is needed: the layout made inside init is the finished result.
    return makeLabel(new Label(), [](Label*) {});
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The lambda captures the arguments by reference, which holds because makeLabel runs it before
    // returning. It writes the members directly instead of using setters, so the text is laid out
    // once, by the closing updateFont, and not once per setting.
    return makeLabel(new Label(), [&](Label* label) {
        label->_type = LabelType::TTF;
        label->_ttfConfig = TTFConfig(fontFile, fontSize);
        label->_dimensions = dimensions;
        label->_hAlignment = hAlignment;
        label->_vAlignment = vAlignment;
        label->_text = text;
        label->updateFont();
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    return makeLabel(new Label(), [&](Label* label) {
        label->_type = LabelType::TTF;
        label->_ttfConfig = config;
        // The outline must be in place before updateFont, since it pads the layout.
        label->_outlineSize = std::max(0, config.outlineSize);
        label->_hAlignment = hAlignment;
        // A negative width becomes 0, which means no wrapping.
        label->_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
        label->_text = text;
        label->updateFont();
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel(new Label(), [&](Label* label) {
        label->_type = LabelType::STRING_TEXTURE;
        label->_systemFontName = fontName;
        label->_systemFontSize = fontSize;
        label->_dimensions = dimensions;
        label->_hAlignment = hAlignment;
        label->_vAlignment = vAlignment;
        label->_text = text;
        label->updateFont();
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth) {
    return makeLabel(new Label(), [&](Label* label) {
        label->_type = LabelType::BMFONT;
        label->_bmFontFile = fntFile;
        label->_hAlignment = hAlignment;
        label->_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
        label->_text = text;
        label->updateFont();
    });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Runs with the default members to give _font a value, so getLineHeight and relayout have a
    // font to work with.
    updateFont();
    return true;
}

// ---------------------------------------------------------------- text

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // The asked-for font does not depend on the text, so updateFont is not needed. The font that
    // really draws it may change, and relayout chooses that one again.
    relayout();
}

int Label::getStringLength() const { return static_cast<int>(utf8::length(_text)); }

// ---------------------------------------------------------------- font

void Label::setTTFConfig(const TTFConfig& config) {
    _type = LabelType::TTF;
    _ttfConfig = config;
    // layout reads _outlineSize, not the config, so the config's outline has to be copied here.
    _outlineSize = std::max(0, config.outlineSize);
    updateFont();
}

void Label::setSystemFontName(const std::string& name) {
    // The kind is part of the test: setting the same name on a TTF or bitmap label must still
    // switch it to a system font.
    if (_type == LabelType::STRING_TEXTURE && name == _systemFontName) return;
    _type = LabelType::STRING_TEXTURE;
    _systemFontName = name;
    updateFont();
}

void Label::setSystemFontSize(float size) {
    if (_type == LabelType::STRING_TEXTURE && size == _systemFontSize) return;
    _type = LabelType::STRING_TEXTURE;
    _systemFontSize = size;
    updateFont();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    _type = LabelType::BMFONT;
    _bmFontFile = fntFile;
    updateFont();
}

// Gives the shrunk size when there is one, otherwise the size asked for. shrinkToWidth relies on
// the second case to learn the full size, which is why relayout zeroes _shrunkFontSize first.
float Label::getRenderingFontSize() const {
    if (_shrunkFontSize > 0) return _shrunkFontSize;
    switch (_type) {
        case LabelType::TTF: return _ttfConfig.fontSize;
        case LabelType::STRING_TEXTURE: return _systemFontSize;
        case LabelType::BMFONT:
            if (!_bmFont) return kMissingBMFontSize;
            // A bitmap font that states no positive size is reported by its line height instead.
            return _bmFont->size() > 0 ? static_cast<float>(_bmFont->size()) : _bmFont->lineHeight();
    }
    return _systemFontSize;
}

// Looks the font up again from the stored name and size, then lays out. A bitmap font goes
// straight into _font; a FreeType font goes into _askedFont, and relayout derives _font from it.
void Label::updateFont() {
    TextMetrics* metrics = TextMetrics::getInstance();
    // This may free the font that _font points at, so _font must not be read until it is assigned
    // again, below or in relayout.
    _bmFont.reset();
    const FreeTypeFont* ft = nullptr;
    switch (_type) {
        case LabelType::TTF: ft = metrics->ttfFont(_ttfConfig.fontFilePath, _ttfConfig.fontSize); break;
        case LabelType::STRING_TEXTURE: ft = metrics->systemFont(_systemFontName, _systemFontSize); break;
        case LabelType::BMFONT:
            _bmFont = metrics->bmFont(_bmFontFile);
            if (!_bmFont) ft = metrics->defaultFont(kMissingBMFontSize);
            break;
    }
    // Null marks a loaded bitmap font, and relayout then skips both the glyph fallback and the
    // shrinking. A bitmap font that failed to load leaves the default font here and is treated
    // like the other kinds.
    _askedFont = _bmFont ? nullptr : ft;
    if (_bmFont) {
        _font = _bmFont.get();
        _fontPath = _bmFont->pages().empty() ? std::string() : _bmFont->pages().front();
    }
    relayout();
}

// ---------------------------------------------------------------- layout

float Label::effectiveOutline() const {
    return _type == LabelType::BMFONT && _bmFont ? 0.f : static_cast<float>(_outlineSize);
}

// Rebuilds the layout from the stored settings, first at the full font size and then smaller if a
// fit is asked for. SHRINK with a box width takes precedence over the fit width.
void Label::relayout() {
    if (_askedFont) {
        // Characters the asked-for font lacks are drawn with a font that has them all.
        const FreeTypeFont* drawn = TextMetrics::getInstance()->withGlyphsFor(_askedFont, _text);
        _font = drawn;
        _fontPath = drawn->path();
    }
    TextLayoutParams params;
    params.wrapWidth = _maxLineWidth;
    params.dimensions = _dimensions;
    params.hAlignment = _hAlignment;
    params.vAlignment = _vAlignment;
    params.lineHeight = _lineHeight;
    params.lineSpacing = _lineSpacing;
    params.breakWithoutSpace = _breakWithoutSpace;
    params.padding = effectiveOutline();
    // Cleared before the fit, so each layout starts from the full size and a shortened text can
    // grow back.
    _shrunkFontSize = 0;
    _layout = TextLayout::layout(*_font, _text, params);
    if (_askedFont) {
        if (_overflow == Overflow::SHRINK && _dimensions.width > 0) shrinkToWidth(params, _dimensions.width);
        // A text that wraps (a box or a line width of its own) keeps its size: the fit is for single captions.
        else if (_fitWidth > 0 && _dimensions.width <= 0 && _maxLineWidth <= 0) shrinkToWidth(params, _fitWidth);
    }
    Node::setContentSize(_layout.boxSize);
}

// Measures the text unwrapped, estimates a size by proportion, then steps down one unit at a time
// until the longest line fits. params is a copy, so clearing its box and wrap width here leaves
// the label's settings alone.
void Label::shrinkToWidth(TextLayoutParams params, float width) {
    params.dimensions = Size::ZERO;
    params.wrapWidth = 0;
    const float natural = TextLayout::layout(*_font, _text, params).textSize.width;
    const float room = std::max(width - 2 * params.padding, 0.f);
    // Text that already fits keeps the layout relayout has just made; the second test also avoids
    // dividing by zero below.
    if (natural <= room || natural <= 0) return;
    // Widths do not scale exactly with the size (hinting, fallback faces): step down until it fits.
    TextMetrics* metrics = TextMetrics::getInstance();
    // At size 24 with a natural width of 300 and room for 200, 24 * 200 / 300 starts the search at
    // 16. No room at all starts it at 1.
    float size = std::max(1.f, std::floor(getRenderingFontSize() * room / natural));
    const FreeTypeFont* drawn = nullptr;
    for (;;) {
        const FreeTypeFont* smaller = _type == LabelType::TTF ? metrics->ttfFont(_ttfConfig.fontFilePath, size)
                                                              : metrics->systemFont(_systemFontName, size);
        if (!smaller) break;
        drawn = metrics->withGlyphsFor(smaller, _text);
        // Size 1 is accepted even if the text is still too wide, which bounds the loop.
        if (size <= 1 || TextLayout::layout(*drawn, _text, params).textSize.width <= room) break;
        size -= 1;
    }
    if (!drawn) return;
    _font = drawn;
    _fontPath = drawn->path();
    _shrunkFontSize = size;
    // The search ran without box or wrapping, so both are put back for the final layout; alignment
    // and box size depend on them.
    TextLayoutParams fitted = params;
    fitted.dimensions = _dimensions;
    fitted.wrapWidth = _maxLineWidth;
    _layout = TextLayout::layout(*_font, _text, fitted);
    Node::setContentSize(_layout.boxSize);
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, meaning unset. So does NaN, because std::max returns its first
    // argument when the comparison is false.
    changeLayout(_dimensions, Size(std::max(0.f, width), std::max(0.f, height)));
}

void Label::setMaxLineWidth(float width) { changeLayout(_maxLineWidth, std::max(0.f, width)); }

void Label::setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    // Both fields are set before a single relayout; two setter calls could lay the text out twice.
    _hAlignment = h;
    _vAlignment = v;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) { changeLayout(_hAlignment, h); }

void Label::setVerticalAlignment(TextVAlignment v) { changeLayout(_vAlignment, v); }

void Label::setLineSpacing(float spacing) { changeLayout(_lineSpacing, spacing); }

void Label::setLineHeight(float height) { changeLayout(_lineHeight, std::max(0.f, height)); }

float Label::getLineHeight() const { return _lineHeight > 0 ? _lineHeight : _font->lineHeight(); }

void Label::setLineBreakWithoutSpace(bool enabled) { changeLayout(_breakWithoutSpace, enabled); }

// ---------------------------------------------------------------- look

Color4B Label::getDisplayedTextColor() const {
    const Color3B tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    // The products are computed as int, so 255 * 255 does not overflow. Division truncates: 200
    // tinted by 128 gives 25600 / 255 = 100, and a tint of 255 leaves the channel unchanged.
    return Color4B(static_cast<uint8_t>(_textColor.r * tint.r / 255), static_cast<uint8_t>(_textColor.g * tint.g / 255),
                   static_cast<uint8_t>(_textColor.b * tint.b / 255), static_cast<uint8_t>(_textColor.a * opacity / 255));
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    _outlineSize = std::max(0, size);
    // The config is kept in step, so passing getTTFConfig back to setTTFConfig preserves the
    // outline.
    _ttfConfig.outlineSize = _outlineSize;
    relayout();
}

// A shadow adds nothing to the layout padding, so no relayout is needed.
void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = std::max(0, blur);
}

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

void Label::disableEffect(LabelEffect effect) {
    if (effect == LabelEffect::OUTLINE || effect == LabelEffect::ALL) {
        _outlineSize = 0;
        _ttfConfig.outlineSize = 0;
        // The box was padded for the outline and has to shrink again.
        relayout();
    }
    if (effect == LabelEffect::SHADOW || effect == LabelEffect::ALL) _shadowEnabled = false;
}

}  // namespace engine
