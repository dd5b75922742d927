#include "common/QuilLabel.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/Log.h"
#include "common/CreateNode.h"
#include "common/LanguageManager.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"

using namespace engine;

namespace {
const char* const kAtlas = "MossbrandNumber.png";
constexpr int kBatchCapacity = 29;
const Color3B kShadowColor(48, 53, 45);
// Shown for a character the atlas has no frame for, so the text keeps its length and height.
const char* const kMissingGlyph = "?";

struct NamedGlyph {
    char c;
    const char* name;
};
const NamedGlyph kNamedGlyphs[] = {{'/', "slash"}, {':', "colon"}, {'.', "dot"}, {' ', "space"}};
}  // namespace

QuilLabel* QuilLabel::create() { return createNode<QuilLabel>(); }

QuilLabel* QuilLabel::create(const std::string& txt, int size, const Color3B& color, bool isSystemLabel) {
    QuilLabel* label = create();
    if (!label) return nullptr;
    label->setFontColor(color, false);
    label->setFontSize(size, false);
    label->isImageLabel = !isSystemLabel;
    label->setString(txt);
    return label;
}

QuilLabel* QuilLabel::create(const std::string& txt, int size, const Color3B& color, bool isSystemLabel,
                             bool isBordered, int align, bool shadow) {
    QuilLabel* label = create();
    if (!label) return nullptr;
    label->setFontColor(color, false);
    label->setFontSize(size, false);
    label->isImageLabel = !isSystemLabel;
    label->setBorderEnabled(isBordered, false);
    label->setTextHAlignment(align, false);
    label->setShadowEnabled(shadow, 8, false);
    label->setString(txt);
    return label;
}

bool QuilLabel::init() {
    if (!Node::init()) return false;
    spriteBatch = SpriteBatchNode::create(kAtlas, kBatchCapacity);
    if (!spriteBatch) return false;
    if (spriteBatch->getTexture()) spriteBatch->getTexture()->setAntiAliasTexParameters();
    addChild(spriteBatch);
    return true;
}

void QuilLabel::setString(const std::string& txt) {
    text = txt;
    render();
}

void QuilLabel::setFontColor(const Color3B& color, bool refresh) {
    if (color == fontColor) return;
    fontColor = color;
    if (refresh) render();
}

void QuilLabel::setFontSize(int size, bool refresh) {
    fontSize = size;
    if (refresh) render();
}

void QuilLabel::setBorderEnabled(bool enable, bool refresh) {
    isBorderEnabled = enable;
    if (refresh) render();
}

void QuilLabel::setShadowEnabled(bool enable, float, bool refresh) {
    isShadowEnabled = enable;
    if (refresh) render();
}

void QuilLabel::setTextHAlignment(int align, bool refresh) {
    hAlign = align;
    if (lblNormal) renderFontLabel();
    if (refresh) render();
}

void QuilLabel::setWidth(float width, bool refresh) {
    textWidth = width;
    if (refresh) render();
    if (lblNormal) lblNormal->setWidth(width);
}

void QuilLabel::setAnchorPoint(const Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    if (lblNormal) lblNormal->setAnchorPoint(anchor);
}

Size QuilLabel::getSize() const {
    if (lblNormal && _fontMode) return lblNormal->getBoundingBox().size;
    return Size(totalWidth, totalHeight);
}

void QuilLabel::setWordColor(const std::string& str, const Color3B& color) {
    if (!isImageLabel || str.empty()) return;
    size_t start = text.find(str);
    if (start == std::string::npos) return;
    for (size_t i = start; i < start + str.size() && i < sprites.size(); ++i) sprites.at(i)->setColor(color);
}

std::string QuilLabel::glyphNameAt(const std::string& txt, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(txt[i]);
    if (c == 0xE2) {
        // The right single quote is E2 80 99; any other E2 still reads as a quote mark.
        if (i + 2 < txt.size() && static_cast<unsigned char>(txt[i + 1]) == 0x80 &&
            static_cast<unsigned char>(txt[i + 2]) == 0x99)
            i += 2;
        return "'";
    }
    if (c == 0x80 || c == 0x98 || c == 0x99) return "'";
    if (c >= 0xC0) {
        // Any other letter beyond ASCII is one glyph name (the atlas has none), so it shows one
        // placeholder and is logged once by its own name, not byte by byte.
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        size_t end = i + 1;
        while (end < txt.size() && end < i + length && (static_cast<unsigned char>(txt[end]) & 0xC0) == 0x80) ++end;
        const std::string letter = txt.substr(i, end - i);
        i = end - 1;
        return letter;
    }
    for (const NamedGlyph& named : kNamedGlyphs)
        if (named.c == static_cast<char>(c)) return named.name;
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(std::tolower(c)));
    return std::string(1, static_cast<char>(c));
}

namespace {
// A letter beyond ASCII (the sheet has none): any UTF-8 lead byte but that of the right single quote.
bool hasLetterBeyondTheSheet(const std::string& txt) {
    for (size_t i = 0; i < txt.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(txt[i]);
        if (c >= 0xC0 && QuilLabel::glyphNameAt(txt, i) != "'") return true;
    }
    return false;
}
}  // namespace

void QuilLabel::render() {
    // An image label holds only the sheet's characters as a rule; one given a translated word is drawn
    // by the font, not as a row of question marks.
    const bool glyphs = (LanguageManager::getInstance()->getLanguageType() == 0 || isImageLabel) &&
                        text.find('@') == std::string::npos && !hasLetterBeyondTheSheet(text);
    _fontMode = !glyphs;
    if (glyphs) {
        if (lblNormal) lblNormal->setVisible(false);
        renderGlyphs();
    } else {
        // A label that showed glyphs before must not show them under the font text.
        sprites.clear();
        spriteBatch->removeAllChildren();
        renderFontLabel();
    }
}

Sprite* QuilLabel::makeGlyph(const std::string& glyph, bool bordered) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::string frame = bordered ? glyph + glyph + ".png" : glyph + ".png";
    if (!cache->getSpriteFrameByName(frame)) {
        logOnce("glyph:" + frame, "QuilLabel: no glyph \"" + frame + "\"; showing " + kMissingGlyph);
        frame = bordered ? std::string(kMissingGlyph) + kMissingGlyph + ".png" : std::string(kMissingGlyph) + ".png";
    }
    // A missing "?" too gives the engine's visible placeholder.
    return Sprite::createWithSpriteFrameName(frame);
}

void QuilLabel::renderGlyphs() {
    sprites.clear();
    spriteBatch->removeAllChildren();
    Vector<Sprite*> shadows;
    if (text.empty()) return;
    for (size_t i = 0; i < text.size(); ++i) {
        // A line break keeps its place in the text as a hidden glyph, so glyphs, shadows and
        // bytes stay in step; the layout starts a new line there.
        const bool lineBreak = text[i] == '\n';
        const std::string glyph = lineBreak ? "space" : glyphNameAt(text, i);
        const bool space = glyph == "space";
        Sprite* sprite = makeGlyph(glyph, isBorderEnabled && !space);
        if (!sprite) continue;
        sprite->setColor(fontColor);
        if (sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
        if (space) sprite->setTag(lineBreak ? kLineBreakTag : kSpaceTag);
        if (lineBreak) sprite->setVisible(false);
        sprites.pushBack(sprite);
        if (isShadowEnabled) {
            Sprite* shadow = makeGlyph(glyph, false);
            if (shadow) {
                shadow->setColor(kShadowColor);
                if (lineBreak) shadow->setVisible(false);
                shadows.pushBack(shadow);
            }
        }
    }
    layoutGlyphs(shadows);
}

void QuilLabel::layoutGlyphs(Vector<Sprite*>& shadows) {
    if (sprites.empty()) return;
    const float h = sprites.at(0)->getContentSize().height;
    if (!(h > 0)) return;
    const float scale = static_cast<float>(fontSize) / h;
    const int gap = 1;
    const int lineHeight = static_cast<int>(h * 1.1f * scale);
    const int count = static_cast<int>(sprites.size());

    auto widthOf = [&](int k) { return sprites.at(k)->getContentSize().width * scale; };
    auto shiftX = [&](int from, int to, float dx) {
        for (int k = from; k < to; ++k) {
            Sprite* g = sprites.at(k);
            g->setPositionX(g->getPositionX() + dx);
        }
    };
    // Glyphs [start, end) of one line and its width; aligned once all lines are known.
    struct Line {
        int start, end;
        float width;
    };
    std::vector<Line> lines;

    int x = 0;
    float y = 0;
    int lastSpace = -1;
    int lineStart = 0;
    for (int k = 0; k < count; ++k) {
        Sprite* g = sprites.at(k);
        g->setScale(scale);
        spriteBatch->addChild(g);
        if (g->getTag() == kLineBreakTag) {
            // The hidden break glyph ends its line, taking no room.
            g->setPosition(static_cast<float>(x), y);
            lines.push_back({lineStart, k + 1, static_cast<float>(x)});
            x = 0;
            y -= lineHeight;
            lineStart = k + 1;
            continue;
        }
        if (g->getTag() == kSpaceTag) lastSpace = k;
        const float w = widthOf(k);
        g->setPosition(x + w / 2, y);
        x = static_cast<int>(x + w + gap);
        if (textWidth > 0 && x >= textWidth) {
            const int finishedStart = lineStart;
            int lineWidth = x;
            x = 0;
            lineStart = k + 1;
            y -= lineHeight;
            // Only a space of the line being finished is a break point: one
            // from an earlier line would drag that line's glyphs down again.
            if (lastSpace > finishedStart) {
                for (int m = lastSpace + 1; m <= k; ++m) {
                    const float wm = widthOf(m);
                    sprites.at(m)->setPosition(x + wm / 2, y);
                    x = static_cast<int>(x + wm + gap);
                    lineWidth = static_cast<int>(lineWidth - (wm + gap));
                    --lineStart;
                }
            }
            lines.push_back({finishedStart, lineStart, static_cast<float>(lineWidth)});
        }
    }
    lines.push_back({lineStart, count, static_cast<float>(x)});

    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    totalWidth = textWidth > 0 ? textWidth : widest;
    totalHeight = lineHeight - y;

    // Left-aligned lines start at x 0, centred lines are centred on it, right-aligned lines end there.
    if (hAlign == kAlignCenter || hAlign == kAlignRight)
        for (const Line& line : lines) shiftX(line.start, line.end, hAlign == kAlignCenter ? -line.width / 2 : -line.width);

    for (int k = 0; k < count && k < static_cast<int>(shadows.size()); ++k) {
        Sprite* shadow = shadows.at(k);
        Sprite* g = sprites.at(k);
        shadow->setScale(g->getScaleX(), g->getScaleY());
        shadow->setPosition(g->getPosition() + Vec2(shadowDistance, -shadowDistance));
        spriteBatch->addChild(shadow, -1);
    }
    shadows.clear();
}

void QuilLabel::renderFontLabel() {
    LanguageManager* language = LanguageManager::getInstance();
    if (!lblNormal) {
        lblNormal = language->getLanguageType() == 8
                        ? Label::createWithTTF(text, language->getLocalizedFont(), fontSize * 1.2f)
                        : Label::createWithSystemFont(text, language->getLocalizedFont(),
                                                      static_cast<float>(fontSize));
        if (!lblNormal) return;
        lblNormal->setTextColor(Color4B(fontColor.r, fontColor.g, fontColor.b, 255));
        if (isShadowEnabled || isBorderEnabled) lblNormal->enableShadow(Color4B(48, 53, 45, 255), Size(4, -4), 0);
        addChild(lblNormal);
    }
    if (!_fontMode) return;
    lblNormal->setVisible(true);
    lblNormal->setString(text);
    lblNormal->setTextColor(Color4B(fontColor.r, fontColor.g, fontColor.b, 255));
    static const float kAnchorX[] = {0, 0.5f, 1};
    const float ax = hAlign >= 0 && hAlign <= 2 ? kAnchorX[hAlign] : 0;
    lblNormal->setAnchorPoint(Vec2(ax, lblNormal->getAnchorPoint().y));
}
