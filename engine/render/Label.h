// Label: a text node. Three kinds: a TrueType font file found through the
// asset search path, a system font name resolved by fontconfig, and a bitmap
// font (".fnt" text format). Every change lays the text out again at once, so
// the content size is right as soon as a setter returns: it is the dimensions
// where they are set, otherwise the laid-out box (grown by the outline width
// on each side). The laid-out lines stay on the label for renderers to draw.
//
// Colour: the text colour (setTextColor) is tinted by the node colour and
// faded by the node opacity, as every node is.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "core/Node.h"
#include "render/TextLayout.h"
#include "render/FreeTypeFont.h"
#include "render/TextTypes.h"

namespace engine {

class Font;
class BMFont;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;

    TTFConfig(const std::string& filePath = "", float size = 12, GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
              const char* custom = nullptr, bool useDistanceField = false, int outline = 0)
        : fontFilePath(filePath), fontSize(size), glyphs(glyphCollection), customGlyphs(custom ? custom : ""),
          distanceFieldEnabled(useDistanceField), outlineSize(outline) {}
};

class Label : public Node {
public:
    enum class LabelType { TTF, BMFONT, STRING_TEXTURE };  // STRING_TEXTURE: system font

    static constexpr float kDefaultFontSize = 12;
    // Size of the default font standing in for a bitmap font that failed to load.
    static constexpr float kMissingBMFontSize = 24;

    // An empty label in the default system font.
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A missing or malformed file gives a label measured with the default font (logged once).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);

    bool init() override;

    // --- text
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters (not bytes) of the string; invalid bytes are not counted.
    int getStringLength() const;
    int getStringNumLines() const { return static_cast<int>(_layout.lines.size()); }
    const std::vector<TextLine>& getLines() const { return _layout.lines; }

    // --- font
    LabelType getLabelType() const { return _type; }
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _bmFontFile; }
    // The size the text is measured at (TTF size, system font size, or the bitmap font's own size).
    float getRenderingFontSize() const;
    // The font file a renderer should rasterise: the resolved TTF/system font, or the bitmap font's page.
    const std::string& getFontFilePath() const { return _fontPath; }
    // The metrics the lines were laid out with (never null after init), so a renderer places glyphs the same way.
    const Font* getFont() const { return _font; }
    // The parsed bitmap font, or null for other kinds and for a bitmap font that failed to load.
    const BMFont* getBMFont() const { return _bmFont.get(); }

    // --- layout
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    float getWidth() const { return _dimensions.width; }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getHeight() const { return _dimensions.height; }
    // Wrap width when no dimensions are set; the content width is the longest laid-out line.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // Extra space between two lines (added to the line height).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }
    // Distance between baselines without spacing: the font's unless set (0 goes back to the font's).
    void setLineHeight(float height);
    float getLineHeight() const;
    // Lets wrapping break between any two characters, not only at spaces.
    void setLineBreakWithoutSpace(bool enabled);
    // SHRINK: with a width set, a text whose longest line is wider is laid out in a smaller font that fits.
    enum class Overflow { NONE, SHRINK };
    void setOverflow(Overflow overflow) { changeLayout(_overflow, overflow); }
    Overflow getOverflow() const { return _overflow; }
    // A text whose longest line is wider than `width` is laid out in a smaller font that fits, with no box of
    // its own: the label keeps its natural size (a caption fitted to its button in every language). A text
    // that wraps ignores it. 0: off.
    void setFitWidth(float width) { changeLayout(_fitWidth, std::max(0.f, width)); }
    float getFitWidth() const { return _fitWidth; }
    bool isLineBreakWithoutSpace() const { return _breakWithoutSpace; }

    // --- look
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // Text colour tinted by the displayed node colour and faded by the displayed opacity.
    Color4B getDisplayedTextColor() const;

    // Outline of `size` units around every glyph; the box grows by `size` on each side.
    // Bitmap fonts draw no outline.
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();
    void disableEffect(LabelEffect effect);
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }

protected:
    Label() = default;
    // Picks the font for the current kind and lays the text out again.
    void updateFont();
    void relayout();
    // Lays the text out again in the largest whole font size whose longest line fits `width` (SHRINK
    // overflow, or a fit width).
    void shrinkToWidth(TextLayoutParams params, float width);
    // Sets a layout setting and lays out again when it changed.
    template <class T>
    void changeLayout(T& field, const T& value) {
        if (field == value) return;
        field = value;
        relayout();
    }
    // Outline width that counts for layout (bitmap fonts draw none).
    float effectiveOutline() const;

    LabelType _type = LabelType::STRING_TEXTURE;
    std::string _text;
    TTFConfig _ttfConfig;
    std::string _systemFontName;
    float _systemFontSize = kDefaultFontSize;
    std::string _bmFontFile;
    std::shared_ptr<const BMFont> _bmFont;
    // The FreeType font the label asked for; the text may be drawn with a fallback that has its characters.
    const FreeTypeFont* _askedFont = nullptr;
    const Font* _font = nullptr;
    std::string _fontPath;

    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _lineSpacing = 0;
    float _lineHeight = 0;
    bool _breakWithoutSpace = false;
    Overflow _overflow = Overflow::NONE;
    float _fitWidth = 0;
    float _shrunkFontSize = 0;  // the size SHRINK chose; 0 when the text fits as it is
    TextLayoutResult _layout;

    Color4B _textColor = Color4B::WHITE;
    int _outlineSize = 0;
    Color4B _outlineColor = Color4B::BLACK;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset = Size(2, -2);
    int _shadowBlur = 0;
};

}  // namespace engine
