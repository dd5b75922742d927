// QuilLabel: the game's text node. In English (or when marked as an image
// label) it draws its text as one sprite per character from the glyph atlas
// "MossbrandNumber.png" (frames "a.png", "colon.png", bordered "aa.png", ...),
// with its own wrapping, alignment, border lettering and drop shadow, all in
// one batch node; a line break in the text starts a new line as a wrap does.
// Other languages, and any text with an at sign, get one engine label in the
// language's font instead.
//
// The label's content size stays zero: its position is the text's origin
// (left-aligned text starts there, centred text is centred on it,
// right-aligned text ends there).
#pragma once
#include <string>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Vector.h"
#include "core/Node.h"

namespace engine {
class Label;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class QuilLabel : public engine::Node {
public:
    static constexpr int kSpaceTag = 7;
    // The hidden glyph that stands for a line break ("\n") of the text.
    static constexpr int kLineBreakTag = 8;
    static constexpr int kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2;

    static QuilLabel* create();
    static QuilLabel* create(const std::string& txt, int size, const engine::Color3B& color, bool isSystemLabel);
    static QuilLabel* create(const std::string& txt, int size, const engine::Color3B& color, bool isSystemLabel,
                             bool isBordered, int align, bool shadow);
    bool init() override;

    void setString(const std::string& txt);
    const std::string& getString() const { return text; }
    void setFontColor(const engine::Color3B& color, bool refresh);
    void setFontSize(int size, bool refresh);
    void setBorderEnabled(bool enable, bool refresh);
    // The shadow always sits shadowDistance (8) right and down; `distance` is kept for callers.
    void setShadowEnabled(bool enable, float distance, bool refresh);
    void setTextHAlignment(int align, bool refresh);
    void setWidth(float width, bool refresh);
    void setAnchorPoint(const engine::Vec2& anchor) override;
    engine::Size getSize() const;
    // Image labels only: colours the glyphs of the first occurrence of `str`.
    void setWordColor(const std::string& str, const engine::Color3B& color);

    // True while the text is drawn by the font label.
    bool isFontMode() const { return _fontMode; }
    // The glyph frame name of a text's byte at `i` ("" for a byte that is part of a quote mark already read).
    static std::string glyphNameAt(const std::string& txt, size_t& i);

    engine::SpriteBatchNode* spriteBatch = nullptr;
    engine::Label* lblNormal = nullptr;
    engine::Vector<engine::Sprite*> sprites;
    bool isImageLabel = false;
    float textWidth = -1;
    int hAlign = kAlignLeft;
    int fontSize = 50;
    std::string text;
    bool isShadowEnabled = false;
    float shadowDistance = 8;
    bool isBorderEnabled = false;
    engine::Color3B fontColor = engine::Color3B(0, 0, 0);
    float totalWidth = 0, totalHeight = 0;


private:
    void render();
    void renderGlyphs();
    void layoutGlyphs(engine::Vector<engine::Sprite*>& shadows);
    void renderFontLabel();
    engine::Sprite* makeGlyph(const std::string& glyph, bool bordered);

    bool _fontMode = false;
};
