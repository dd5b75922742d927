// SdlRenderer: the engine's Renderer for the desktop. It draws each node the
// Director's visit hands it, by the node's kind: colour layers (the scene
// fade's overlay among them), sprites (sheet frames, rotated frames, flips,
// nine-slice pictures), labels (glyphs rasterised from the font file the
// engine measured with, outline and shadow), draw nodes, progress timers,
// particles and skeleton stand-ins (a named box). The node's world transform,
// displayed colour and opacity apply to all of them. A picture whose image
// is missing or undecodable is drawn as a labelled box of its frame's size.
// Clip rectangles nest by intersection.
//
// Axis-aligned quads go through SDL's rectangle copies (fast on the software
// renderer); rotated, skewed and sheet-rotated ones through SDL_RenderGeometry,
// one triangle a call, each cut to the clip rectangle first: SDL's software
// path reads outside its buffers for triangles that reach past the output.
// Everything it draws goes to a RenderTarget, so tests render off-screen.
//
// A frame's drawing calls are kept as commands and played at its end. With
// partial redraw on (windows), the frame is kept as a picture of its own
// between frames: only the pixels under commands that differ from the last
// frame's are drawn again, then the picture is copied out whole. A screen
// whose only motion is a small glow costs a small redraw instead of a whole
// frame, which a software OpenGL renderer pays for on every core.
#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GlyphCache.h"
#include "RenderTarget.h"
#include "TextureStore.h"
#include "base/Color.h"
#include "base/Geometry.h"
#include "render/BlendFunc.h"
#include "render/Renderer.h"

namespace engine {
class Node;
class Font;
class LayerColor;
class Sprite;
class Label;
class DrawNode;
class ProgressTimer;
class ParticleSystem;
class SkeletonAnimation;
class TMXLayer;
}  // namespace engine

namespace desktop {

class SdlRenderer : public engine::Renderer {
public:
    explicit SdlRenderer(RenderTarget& target);
    ~SdlRenderer() override;

    void setClearColor(const engine::Color4B& color) { _clearColor = color; }
    const engine::Color4B& getClearColor() const { return _clearColor; }

    void beginFrame(const engine::Size& visibleSize) override;
    void drawNode(engine::Node* node, const engine::AffineTransform& world) override;
    void pushClip(const engine::Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    // Off by default: every frame is drawn whole. Falls back to whole frames when the target
    // cannot keep a picture.
    void setPartialRedraw(bool on);
    bool partialRedraw() const { return _partial; }
    // Output pixels drawn again in the last frame (the whole output for a frame drawn whole).
    long long pixelsRedrawnLastFrame() const { return _pixelsRedrawn; }
    // Whether the last frame put anything on the target: a partial frame without a change leaves
    // the target as it was (nothing to present), unless the next frame was asked to show anyway.
    bool lastFrameShown() const { return _shownLastFrame; }
    // The next frame goes out whole to the target, changed or not (a screenshot, an exposed window).
    void showNextFrame() { _showNext = true; }

    // Frames drawn, nodes handed over in the last one, and its drawing time.
    unsigned frames() const { return _frames; }
    size_t nodesLastFrame() const { return _nodesLastFrame; }
    double lastDrawMilliseconds() const { return _lastDrawMs; }
    RenderTarget& target() const { return _target; }

    // Design units to output pixels (origin top left) for the current view.
    const engine::AffineTransform& designToPixels() const { return _designToPixels; }

    static SDL_BlendMode blendModeFor(const engine::BlendFunc& blend);

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the texture
        engine::Rect source;        // region in texture pixels (y down); for rotated frames the stored region
        bool rotated = false;       // stored 90 degrees clockwise in the texture
    };

    // One SDL drawing call with the state it needs, kept until the frame ends.
    struct Command {
        enum class Kind : uint8_t { kClear, kFillRects, kGeometry, kCopy };
        Kind kind = Kind::kClear;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{0, 0, 0, 0};  // a fill's colour, or a copied texture's colour and alpha
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        SDL_Rect source{0, 0, 0, 0};
        SDL_FRect target{0, 0, 0, 0};
        int flip = 0;
        size_t first = 0, count = 0;       // of the frame's rects (fills) or vertices (geometry)
        size_t firstIndex = 0, indices = 0;  // of the frame's indices (geometry)
        SDL_FRect bounds{0, 0, 0, 0};     // the output pixels it can touch
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_FRect> rects;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void clear();
    };
    // Adds the current clip and the bounds (`bounds`: before the clip) to `c` and keeps it.
    void record(Command c, const SDL_FRect& bounds);
    void recordFill(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend);
    void recordGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount,
                        SDL_BlendMode blend);
    void recordCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, int flip, SDL_Color color,
                    SDL_BlendMode blend);
    // Plays one command of `_frame`, clipped further to `within` when given.
    void play(const Command& c, const SDL_Rect* within);
    // Whether command `x` of frame `a` draws exactly what command `y` of frame `b` does.
    static bool same(const Frame& a, const Command& x, const Frame& b, const Command& y);
    // Where this frame's commands differ from the last one's, as a few output rectangles.
    std::vector<SDL_Rect> changedAreas() const;
    // The kept picture, as big as the output; false when the target cannot keep one.
    bool readyCache();

    void updateViewTransform();
    void drawLayerColor(engine::LayerColor* layer, const engine::AffineTransform& m);
    void drawSprite(engine::Sprite* sprite, const engine::AffineTransform& m);
    void drawLabel(engine::Label* label, const engine::AffineTransform& m);
    void drawDrawNode(engine::DrawNode* node, const engine::AffineTransform& m);
    void drawProgressTimer(engine::ProgressTimer* timer, const engine::AffineTransform& m);
    void drawParticles(engine::ParticleSystem* system, const engine::AffineTransform& m);
    void drawSkeleton(engine::SkeletonAnimation* figure, const engine::AffineTransform& m);
    void drawTileLayer(engine::TMXLayer* layer, const engine::AffineTransform& m);

    // The sprite's picture, false when it must be drawn as a placeholder.
    bool pictureOf(engine::Sprite* sprite, Picture& out);
    // Draws `source` of a picture into the node-space rectangle `dest`.
    void drawPicture(const Picture& picture, const engine::Rect& source, const engine::Rect& dest, bool flipX,
                     bool flipY, const engine::AffineTransform& m, SDL_Color color, SDL_BlendMode blend);
    // Texture coordinates (0..1) of the four corners BL, BR, TR, TL of a source region.
    static void cornerUVs(const Picture& picture, const engine::Rect& source, bool flipX, bool flipY,
                          SDL_FPoint uv[4]);
    void drawNineSlice(engine::Sprite* sprite, const Picture& picture, const engine::Rect& capInsets,
                       const engine::Size& originalSize, const engine::AffineTransform& m, SDL_Color color,
                       SDL_BlendMode blend);
    // What a placeholder box of `sprite` is labelled with.
    static std::string placeholderName(const engine::Sprite* sprite);
    void drawPlaceholder(const engine::Rect& box, const std::string& name, const engine::AffineTransform& m,
                         uint8_t opacity);
    // One line of text from `start` (its baseline), glyphs from `fontPath` placed by `font`'s metrics.
    void drawGlyphs(const std::string& utf8, const engine::Font& font, const std::string& fontPath, float fontSize,
                    int outlinePx, const engine::Vec2& start, const engine::AffineTransform& m, SDL_Color color);

    // Solid shapes, in output pixels.
    void fillRect(const engine::Rect& rect, const engine::AffineTransform& m, SDL_Color color, SDL_BlendMode blend);
    void fillTriangles(const std::vector<SDL_FPoint>& points, const std::vector<int>& indices, SDL_Color color,
                       SDL_BlendMode blend);
    void fillFan(const std::vector<SDL_FPoint>& points, SDL_Color color, SDL_BlendMode blend);
    // Triangles of `vertices` by `indices` (three a triangle), each cut to the clip rectangle (or the output).
    void renderTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, const int* indices, int indexCount,
                         SDL_BlendMode blend);
    // One textured triangle, already cut, handed to SDL in pieces small enough for its software rasteriser.
    void renderTexturedTriangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                SDL_BlendMode blend);
    void strokeLine(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color color, SDL_BlendMode blend);
    void fillCircle(SDL_FPoint centre, float radius, SDL_Color color, SDL_BlendMode blend);

    static SDL_FPoint toPixel(const engine::AffineTransform& m, const engine::Vec2& p);
    // Output pixels per node unit under `m` (the square root of its area scale).
    static float pixelScale(const engine::AffineTransform& m);
    static bool isAxisAligned(const engine::AffineTransform& m);
    // True when a pixel rectangle cannot show: nothing to draw.
    bool outside(const SDL_FRect& r) const;
    SDL_Texture* softDot();

    RenderTarget& _target;
    SDL_Renderer* _sdl;
    TextureStore _textures;
    GlyphCache _glyphs;
    SDL_Texture* _softDot = nullptr;
    std::unordered_map<std::string, std::string> _skeletonPages;  // atlas and skin -> the page's file
    engine::Color4B _clearColor{0, 0, 0, 255};
    engine::AffineTransform _designToPixels;
    int _outputWidth = 0, _outputHeight = 0;
    std::vector<SDL_Rect> _clips;
    Frame _frame, _shown;  // the frame being recorded, the last one played
    bool _partial = false;
    SDL_Texture* _cache = nullptr;
    int _cacheWidth = 0, _cacheHeight = 0;
    bool _cacheValid = false;
    long long _pixelsRedrawn = 0;
    bool _shownLastFrame = false, _showNext = false;
    unsigned _frames = 0;
    size_t _nodesThisFrame = 0, _nodesLastFrame = 0;
    double _lastDrawMs = 0;
    std::chrono::steady_clock::time_point _frameStart;
};

}  // namespace desktop
