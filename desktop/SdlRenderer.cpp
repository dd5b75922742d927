/*
 * Draws the engine's scene through SDL in two stages: between beginFrame and endFrame, drawNode
 * turns nodes into commands with pixel positions, and endFrame plays them. Positions come from the
 * node's transform joined to _designToPixels, which beginFrame refreshes. Commands carry the clip
 * on top of _clips and keep their rectangles, vertices and indices in _frame. With partial redraw
 * on, endFrame compares _frame with _shown, the frame before, and repaints the changed areas of
 * the kept picture _cache, or draws straight to the target when much has changed. Missing pictures
 * become coloured shapes.
 */
#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "base/Log.h"
#include "base/Utf8.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Layer.h"
#include "render/BMFont.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/ParticleSystem.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/TextMetrics.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/TrackEntry.h"
#include "storage/FileUtils.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXMapInfo.h"
#include "render/Texture2D.h"
#include "ui/Scale9Sprite.h"
#include "ui/Widget.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
// The longest edge, in output pixels, of a textured triangle handed to SDL (see renderTexturedTriangle).
constexpr float kMaxTexturedEdge = 256;

// The vertex `t` of the way from `a` to `b`: place, colour and texture point.
SDL_Vertex mixVertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    // The difference is taken in float, so a channel may fall as well as rise: from 200 to 100 at
    // t 0.25 gives 175.
    auto channel = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(x + (float(y) - float(x)) * t)); };
    return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                      {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                       channel(a.color.a, b.color.a)},
                      {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                       a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Pairs an engine blend function with the SDL mode used for it; blendModeFor takes the first
// match. The two MOD rows are the same product of source and destination, written from either
// side.
struct BlendEntry {
    engine::BlendFunc func;
    SDL_BlendMode mode;
};
// Textures are straight alpha, so the premultiplied form blends as ordinary alpha.
const BlendEntry kBlendModes[] = {
    {engine::BlendFunc::DISABLE, SDL_BLENDMODE_NONE},
    {engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_BLEND},
    {engine::BlendFunc::ALPHA_PREMULTIPLIED, SDL_BLENDMODE_BLEND},
    {engine::BlendFunc::ADDITIVE, SDL_BLENDMODE_ADD},
    {{engine::BlendFactor::ONE, engine::BlendFactor::ONE}, SDL_BLENDMODE_ADD},
    {{engine::BlendFactor::DST_COLOR, engine::BlendFactor::ZERO}, SDL_BLENDMODE_MOD},
    {{engine::BlendFactor::ZERO, engine::BlendFactor::SRC_COLOR}, SDL_BLENDMODE_MOD},
};

// Rounds to nearest after the clamp, so 0.5 becomes 128, and values outside 0..1 cannot wrap round
// in the byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Multiplies two bytes read as 0..255 fractions, rounding by the added 127. 255 leaves the other
// factor as it is: (255 * 200 + 127) / 255 is 200; and 128 by 128 gives 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * unsigned(b) + 127) / 255); }

// A node's displayed colour and opacity as one SDL colour.
SDL_Color displayedColor(const engine::Node* node) {
    engine::Color3B c = node->getDisplayedColor();
    return SDL_Color{c.r, c.g, c.b, node->getDisplayedOpacity()};
}

// Combines a shape's own colour with the node's displayed one, channel by channel, so opacity
// passed down the tree fades the shape too.
SDL_Color tint(const engine::Color4F& color, SDL_Color by) {
    return SDL_Color{mul(toByte(color.r), by.r), mul(toByte(color.g), by.g), mul(toByte(color.b), by.b),
                     mul(toByte(color.a), by.a)};
}

SDL_Color withAlpha(const engine::Color4B& color, uint8_t opacity) {
    return SDL_Color{color.r, color.g, color.b, mul(color.a, opacity)};
}

// The smallest rectangle around the points added.
struct Extent {
    // The bounds start inside out, so the first point sets all four of them. With no point added
    // x0 stays above x1, and rect() answers with an empty rectangle instead of infinities.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    SDL_FRect rect() const { return x0 <= x1 ? SDL_FRect{x0, y0, x1 - x0, y1 - y0} : SDL_FRect{0, 0, 0, 0}; }
};

// Takes the corners in the order BL, BR, TR, TL, as cornerUVs writes them. TR is not read, because
// in an affine picture it follows from the other three.
SDL_FPoint lerpUV(const SDL_FPoint uv[4], float s, float t) {
    // Affine across the quad: BL + s (BR - BL) + t (TL - BL).
    return SDL_FPoint{uv[0].x + s * (uv[1].x - uv[0].x) + t * (uv[3].x - uv[0].x),
                      uv[0].y + s * (uv[1].y - uv[0].y) + t * (uv[3].y - uv[0].y)};
}

}  // namespace

SdlRenderer::SdlRenderer(RenderTarget& target)
    : _target(target), _sdl(target.renderer()), _textures(target.renderer()), _glyphs(target.renderer()) {}

// Frees the two textures this class creates itself.
SdlRenderer::~SdlRenderer() {
    if (_softDot) SDL_DestroyTexture(_softDot);
    if (_cache) SDL_DestroyTexture(_cache);
}

// Either way the kept picture counts as stale, since it may have missed frames while the switch
// was off.
void SdlRenderer::setPartialRedraw(bool on) {
    _partial = on;
    _cacheValid = false;
}

SDL_BlendMode SdlRenderer::blendModeFor(const engine::BlendFunc& blend) {
    // A blend function that is not in the table is drawn as ordinary alpha blending.
    for (const BlendEntry& entry : kBlendModes)
        if (entry.func == blend) return entry.mode;
    return SDL_BLENDMODE_BLEND;
}

// ---------------------------------------------------------------- frame

void SdlRenderer::updateViewTransform() {
    // The size is read again each frame, so a resized window is followed; readyCache compares the
    // kept picture with it.
    _outputWidth = _target.width();
    _outputHeight = _target.height();
    const float outW = float(_outputWidth), outH = float(_outputHeight);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        // Without a view one design unit is one pixel, and y is turned over: y 0 lands on the
        // bottom edge, at outH.
        _designToPixels = AffineTransform{1, 0, 0, -1, 0, outH};
        return;
    }
    const Size frame = view->getFrameSize();
    // Output pixels per frame pixel, for an output that differs in size from the frame: 2560
    // pixels over a frame of 1280 give 2. An empty frame falls back to 1 and avoids a division by
    // zero.
    const float kx = frame.width > 0 ? outW / frame.width : 1, ky = frame.height > 0 ? outH / frame.height : 1;
    const Rect viewport = view->getViewportRect();
    // Scales design units, moves them by the viewport and turns y over. With outH 720, a viewport
    // starting at y 40 and both scales 1, design y 0 lands on pixel row 680 and y 100 on row 580.
    _designToPixels = AffineTransform{view->getScaleX() * kx, 0, 0, -view->getScaleY() * ky, viewport.origin.x * kx,
                                      outH - viewport.origin.y * ky};
}

// Order matters here: the clips go first so that the clear is not cut by one left over, and the
// view transform is refreshed before the clear takes its bounds from the output size. The clear is
// recorded like other drawing, so repainting a single area starts from the background too.
void SdlRenderer::beginFrame(const Size&) {
    _frameStart = std::chrono::steady_clock::now();
    _nodesThisFrame = 0;
    _clips.clear();
    _frame.clear();
    updateViewTransform();
    Command clear;
    clear.kind = Command::Kind::kClear;
    clear.color = SDL_Color{_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a};
    record(clear, SDL_FRect{0, 0, float(_outputWidth), float(_outputHeight)});
}

// Ends the frame in one of three ways: all commands straight to the target, the changed areas into
// the kept picture followed by a copy of it, or no drawing at all. Which one it was can be read
// from _shownLastFrame.
void SdlRenderer::endFrame() {
    _clips.clear();
    const long long whole = (long long)_outputWidth * _outputHeight;
    // readyCache is asked just when partial redraw is on, so no kept picture is created otherwise.
    const bool keeping = _partial && readyCache();
    std::vector<SDL_Rect> areas;
    long long changed = whole;
    if (keeping) {
        // Has to come before the swap below, while _shown still holds the frame before.
        areas = changedAreas();
        changed = 0;
        // changedAreas returns areas that do not overlap, so their sizes add up to the pixels to
        // repaint.
        for (const SDL_Rect& area : areas) changed += (long long)area.w * area.h;
    }
    _pixelsRedrawn = 0;
    _shownLastFrame = false;
    // On a 1280 by 720 output this path is taken above 460800 changed pixels. The last condition
    // covers a frame that must be shown again though nothing changed while the kept picture is
    // stale: drawing it once is enough, with no need to rebuild the picture.
    if (!keeping || changed * 2 > whole || (areas.empty() && _showNext && !_cacheValid)) {
        // Most of the screen changed (a pan, a new scene): drawn straight to the target, as copying a
        // kept picture out as well would cost more. The kept picture is stale from here.
        for (const Command& c : _frame.commands) play(c, nullptr);
        // The commands leave their clip set on the renderer, so it is lifted for whoever draws
        // next.
        SDL_RenderSetClipRect(_sdl, nullptr);
        _pixelsRedrawn = whole;
        _cacheValid = false;
        _shownLastFrame = true;
    } else if (!areas.empty() || _showNext) {
        // After a frame drawn straight, the kept picture is drawn whole once.
        if (!_cacheValid) areas = {SDL_Rect{0, 0, _outputWidth, _outputHeight}};
        // From here until the target is set back, drawing goes into the kept picture. When
        // _showNext asks for an unchanged frame and the picture is valid, areas is empty and the
        // copy below does all the work.
        SDL_SetRenderTarget(_sdl, _cache);
        for (const SDL_Rect& area : areas) {
            _pixelsRedrawn += (long long)area.w * area.h;
            for (const Command& c : _frame.commands) {
                // The command's bounds widened to whole pixels, so a partly covered pixel counts
                // as touched.
                const SDL_Rect touched{int(std::floor(c.bounds.x)), int(std::floor(c.bounds.y)),
                                       int(std::ceil(c.bounds.x + c.bounds.w)) - int(std::floor(c.bounds.x)),
                                       int(std::ceil(c.bounds.y + c.bounds.h)) - int(std::floor(c.bounds.y))};
                // Commands that miss the area are left out; the others play in recorded order, so
                // what overlaps inside the area stacks as it does in a whole frame.
                if (SDL_HasIntersection(&touched, &area)) play(c, &area);
            }
        }
        SDL_SetRenderTarget(_sdl, nullptr);
        // The copy has to reach the whole output, so no clip may cut it.
        SDL_RenderSetClipRect(_sdl, nullptr);
        // Without blending the kept picture replaces what the target held, whatever alpha its
        // pixels have.
        SDL_SetTextureBlendMode(_cache, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_sdl, _cache, nullptr, nullptr);
        _cacheValid = true;
        _shownLastFrame = true;
    }
    // Otherwise nothing changed: the target shows this frame already, and nothing is presented.
    _showNext = false;
    // This frame becomes the one to compare the next with. The old frame's lists come back as
    // _frame and are emptied by beginFrame, so their memory is used again.
    std::swap(_frame, _shown);
    // Glyph pictures given up during the frame go now that nothing draws them; a new picture may
    // take the address of a gone one, so the next frame is compared with nothing: drawn whole.
    if (_glyphs.destroyRetired()) {
        _cacheValid = false;
        _shown.clear();
    }
    ++_frames;
    _nodesLastFrame = _nodesThisFrame;
    // The time runs from beginFrame, so it covers walking the nodes as well as playing the
    // commands.
    _lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _frameStart).count();
}

// ---------------------------------------------------------------- commands

void SdlRenderer::Frame::clear() {
    // The four lists are emptied together, because commands hold positions in the other three.
    commands.clear();
    rects.clear();
    vertices.clear();
    indices.clear();
}

// Stamps the command with its bounds and the current clip and appends it. The clip is stored by
// value, since _clips will have changed by the time the command is played.
void SdlRenderer::record(Command c, const SDL_FRect& bounds) {
    c.bounds = bounds;
    if (!_clips.empty()) {
        c.clipped = true;
        c.clip = _clips.back();
        const SDL_FRect clip{float(c.clip.x), float(c.clip.y), float(c.clip.w), float(c.clip.h)};
        SDL_FRect both;
        // A clip of size 0 meets nothing, so what is drawn under it ends here. Rectangles or
        // vertices the caller has already appended stay in the frame, with no command pointing to
        // them.
        if (!SDL_IntersectFRect(&bounds, &clip, &both)) return;  // clipped away whole
        // The narrowed bounds keep a large picture behind a small clip from marking more than the
        // clip as changed.
        c.bounds = both;
    }
    _frame.commands.push_back(c);
}

// The rectangles are copied into the frame because play() runs at endFrame, long after the
// caller's array is gone. One command covers them all, with bounds around the lot.
void SdlRenderer::recordFill(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend) {
    if (count <= 0) return;
    Command c;
    c.kind = Command::Kind::kFillRects;
    c.color = color;
    c.blend = blend;
    // Read before the rectangles are appended, so it is the position of the first of them.
    c.first = _frame.rects.size();
    c.count = size_t(count);
    Extent extent;
    for (int i = 0; i < count; ++i) {
        _frame.rects.push_back(rects[i]);
        extent.add(rects[i].x, rects[i].y);
        extent.add(rects[i].x + rects[i].w, rects[i].y + rects[i].h);
    }
    record(c, extent.rect());
}

// Copies the vertices and indices into the frame. Indices stay relative to the command's own first
// vertex: a triangle stored from vertex 6 on still has 0, 1, 2, because play() hands SDL a pointer
// to vertex 6.
void SdlRenderer::recordGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                                 int indexCount, SDL_BlendMode blend) {
    if (count <= 0 || indexCount <= 0) return;
    Command c;
    c.kind = Command::Kind::kGeometry;
    c.texture = texture;
    c.blend = blend;
    c.first = _frame.vertices.size();
    c.count = size_t(count);
    c.firstIndex = _frame.indices.size();
    c.indices = size_t(indexCount);
    Extent extent;
    for (int i = 0; i < count; ++i) {
        _frame.vertices.push_back(vertices[i]);
        extent.add(vertices[i].position.x, vertices[i].position.y);
    }
    _frame.indices.insert(_frame.indices.end(), indices, indices + indexCount);
    record(c, extent.rect());
}

// Records a picture drawn upright in a pixel rectangle. The colour becomes the texture's colour
// and alpha mod when played, so the same texture can be drawn in many tints.
void SdlRenderer::recordCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, int flip,
                             SDL_Color color, SDL_BlendMode blend) {
    Command c;
    c.kind = Command::Kind::kCopy;
    c.texture = texture;
    c.source = source;
    c.target = target;
    c.flip = flip;
    c.color = color;
    c.blend = blend;
    record(c, target);
}

// Plays one command of _frame. within is null when drawing straight to the target; otherwise it is
// the area being repainted, and nothing may be drawn outside it.
void SdlRenderer::play(const Command& c, const SDL_Rect* within) {
    SDL_Rect clip;
    bool clipped = c.clipped;
    if (clipped) clip = c.clip;
    if (within) {
        // The clip in force is the overlap of the command's own and the area; without an overlap
        // there is nothing to play.
        if (!clipped) clip = *within;
        else if (!SDL_IntersectRect(&c.clip, within, &clip)) return;
        clipped = true;
    }
    // An empty SDL clip rectangle means "no clipping": a command clipped to nothing is not played.
    if (clipped && (clip.w <= 0 || clip.h <= 0)) return;
    SDL_RenderSetClipRect(_sdl, clipped ? &clip : nullptr);
    switch (c.kind) {
        case Command::Kind::kClear:
            // The background replaces the old pixels, so it is written without blending.
            SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_sdl, c.color.r, c.color.g, c.color.b, c.color.a);
            // SDL's clear ignores the clip: only a part of the kept picture is cleared by a fill.
            if (within) SDL_RenderFillRect(_sdl, &clip);
            else SDL_RenderClear(_sdl);
            break;
        case Command::Kind::kFillRects:
            SDL_SetRenderDrawBlendMode(_sdl, c.blend);
            SDL_SetRenderDrawColor(_sdl, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectsF(_sdl, &_frame.rects[c.first], int(c.count));
            break;
        case Command::Kind::kGeometry:
            // SDL takes the blend mode from the texture when there is one, and from the renderer's
            // draw state when there is none. The tint is in the vertices, so the mods that a kCopy
            // may have left on the texture are put back to neutral.
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(_sdl, c.blend);
            }
            SDL_RenderGeometry(_sdl, c.texture, &_frame.vertices[c.first], int(c.count), &_frame.indices[c.firstIndex],
                               int(c.indices));
            break;
        case Command::Kind::kCopy:
            // These settings stay on the texture after the call, and the same texture may be drawn
            // next in another colour, so they are set for each copy.
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyExF(_sdl, c.texture, &c.source, &c.target, 0, nullptr, SDL_RendererFlip(c.flip));
            break;
    }
}

// Tells whether two commands of different frames draw the same thing. It compares contents and not
// first, firstIndex or bounds: the same rectangles may lie elsewhere in the other frame's lists
// when something before them grew. Textures are compared by address.
bool SdlRenderer::same(const Frame& a, const Command& x, const Frame& b, const Command& y) {
    auto eqColor = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    auto eqRect = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    auto eqFRect = [](const SDL_FRect& p, const SDL_FRect& q) {
        return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
    };
    // The cheap fields are compared first. Equal counts are also what keeps the loops below within
    // both frames' lists.
    if (x.kind != y.kind || x.texture != y.texture || x.blend != y.blend || !eqColor(x.color, y.color) ||
        x.clipped != y.clipped || (x.clipped && !eqRect(x.clip, y.clip)) || x.count != y.count || x.indices != y.indices)
        return false;
    switch (x.kind) {
        case Command::Kind::kClear: return true;
        case Command::Kind::kCopy: return eqRect(x.source, y.source) && eqFRect(x.target, y.target) && x.flip == y.flip;
        case Command::Kind::kFillRects:
            for (size_t i = 0; i < x.count; ++i)
                if (!eqFRect(a.rects[x.first + i], b.rects[y.first + i])) return false;
            return true;
        case Command::Kind::kGeometry:
            // Floats are compared exactly, so the smallest movement counts as a change; a node
            // that stands still yields the same values again.
            for (size_t i = 0; i < x.count; ++i) {
                const SDL_Vertex &p = a.vertices[x.first + i], &q = b.vertices[y.first + i];
                if (p.position.x != q.position.x || p.position.y != q.position.y || !eqColor(p.color, q.color) ||
                    p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y)
                    return false;
            }
            // The three-iterator form does not check the second range's length, which is known to
            // match from x.indices == y.indices above.
            return std::equal(a.indices.begin() + long(x.firstIndex), a.indices.begin() + long(x.firstIndex + x.indices),
                              b.indices.begin() + long(y.firstIndex));
    }
    return false;
}

// Compares _frame with _shown and returns the areas of the output to repaint, cut to the output
// and not overlapping. An empty result means that both frames draw the same.
std::vector<SDL_Rect> SdlRenderer::changedAreas() const {
    constexpr int kMargin = 2;      // linear filtering and rounding reach a pixel past a quad
    constexpr size_t kMostAreas = 8;  // beyond this, one rectangle around them all
    std::vector<SDL_Rect> areas;
    const SDL_Rect output{0, 0, _outputWidth, _outputHeight};
    auto add = [&](const SDL_FRect& b) {
        // Grows the bounds outwards: x 10.4 with width 5 reaches from 8 to 18, as 10 - 2 and 16 +
        // 2.
        SDL_Rect r{int(std::floor(b.x)) - kMargin, int(std::floor(b.y)) - kMargin, 0, 0};
        // Measured from r.x, which already has the margin taken off, so the width includes the
        // margin on both sides.
        r.w = int(std::ceil(b.x + b.w)) + kMargin - r.x;
        r.h = int(std::ceil(b.y + b.h)) + kMargin - r.y;
        if (!SDL_IntersectRect(&r, &output, &r)) return;
        // Merge with every area it meets, until it meets none.
        for (bool merged = true; merged;) {
            // After a merge the search starts over, because the grown rectangle may now meet an
            // area that was passed before. The inner loop stops at once, as the erase has moved
            // the later areas.
            merged = false;
            for (size_t i = 0; i < areas.size(); ++i) {
                if (!SDL_HasIntersection(&areas[i], &r)) continue;
                SDL_UnionRect(&areas[i], &r, &r);
                areas.erase(areas.begin() + long(i));
                merged = true;
                break;
            }
        }
        areas.push_back(r);
    };
    const std::vector<Command>& now = _frame.commands;
    const std::vector<Command>& before = _shown.commands;
    if (now.size() == before.size()) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!same(_frame, now[i], _shown, before[i])) {
                // Both places are repainted: the new one to show the command, the old one to
                // uncover what lies behind it.
                add(now[i].bounds);
                add(before[i].bounds);
            }
    } else {
        // Commands came or went: everything between the common start and the common end.
        size_t head = 0, tail = 0;
        const size_t shorter = std::min(now.size(), before.size());
        while (head < shorter && same(_frame, now[head], _shown, before[head])) ++head;
        // The tail stops short of the head, so no command of the shorter list is matched twice.
        // With one sprite added at position 40 of 100 commands, head is 40 and tail is 60, which
        // leaves just the new command as changed.
        while (tail < shorter - head &&
               same(_frame, now[now.size() - 1 - tail], _shown, before[before.size() - 1 - tail]))
            ++tail;
        for (size_t i = head; i < now.size() - tail; ++i) add(now[i].bounds);
        for (size_t i = head; i < before.size() - tail; ++i) add(before[i].bounds);
    }
    // Each area means another walk through the commands, so many small ones are traded for a
    // single rectangle that covers more pixels.
    if (areas.size() > kMostAreas) {
        SDL_Rect all = areas[0];
        for (const SDL_Rect& r : areas) SDL_UnionRect(&all, &r, &all);
        areas = {all};
    }
    return areas;
}

// Makes sure _cache exists in the output's size. False means that there is no kept picture, and
// endFrame then draws straight to the target.
bool SdlRenderer::readyCache() {
    if (_cache && _cacheWidth == _outputWidth && _cacheHeight == _outputHeight) return true;
    if (_cache) SDL_DestroyTexture(_cache);
    _cache = nullptr;
    // A new texture holds no frame yet, so whatever was kept is stale from here, whether or not
    // the creation below succeeds.
    _cacheValid = false;
    if (_outputWidth <= 0 || _outputHeight <= 0 || !SDL_RenderTargetSupported(_sdl)) return false;
    _cache = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _outputWidth, _outputHeight);
    if (!_cache) {
        engine::logOnce("desktop-cache", std::string("desktop: no picture to keep frames in (") + SDL_GetError() +
                                             "); every frame is drawn whole");
        return false;
    }
    _cacheWidth = _outputWidth;
    _cacheHeight = _outputHeight;
    return true;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    Rect r = _designToPixels.applyToRect(worldRect);
    // Rounded outwards, so a clip from 10.3 to 20.1 covers pixels 10 up to 21, a width of 11, and
    // does not cut off the partly covered ones at its edges.
    int x0 = int(std::floor(r.getMinX())), y0 = int(std::floor(r.getMinY()));
    int x1 = int(std::ceil(r.getMaxX())), y1 = int(std::ceil(r.getMaxY()));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // A nested clip can just narrow the one around it. Where the two do not meet, a clip of size 0
    // is pushed all the same, so that popClip still has one entry to remove for this call.
    if (!_clips.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip, &_clips.back(), &both)) both = SDL_Rect{_clips.back().x, _clips.back().y, 0, 0};
        clip = both;
    }
    // Commands drawn under it carry it; a 0-sized clip draws nothing.
    _clips.push_back(clip);
}

void SdlRenderer::popClip() {
    // A pop with nothing pushed is ignored.
    if (!_clips.empty()) _clips.pop_back();
}

// Picks the drawing method by the node's type. Nodes of a type not listed here draw nothing, and a
// fully transparent node is counted but not drawn.
void SdlRenderer::drawNode(engine::Node* node, const AffineTransform& world) {
    ++_nodesThisFrame;
    if (node->getDisplayedOpacity() == 0) return;
    // Applies the node's world transform and then the design-to-pixel one, so the methods below go
    // from the node's own units straight to output pixels.
    const AffineTransform m = world.concat(_designToPixels);
    // Most specific kinds first: a progress timer or label is never a sprite, a nine-slice picture is one.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return drawSprite(sprite, m);
    if (auto* label = dynamic_cast<engine::Label*>(node)) return drawLabel(label, m);
    if (auto* layer = dynamic_cast<engine::LayerColor*>(node)) return drawLayerColor(layer, m);
    if (auto* shapes = dynamic_cast<engine::DrawNode*>(node)) return drawDrawNode(shapes, m);
    if (auto* timer = dynamic_cast<engine::ProgressTimer*>(node)) return drawProgressTimer(timer, m);
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) return drawParticles(particles, m);
    if (auto* figure = dynamic_cast<engine::SkeletonAnimation*>(node)) return drawSkeleton(figure, m);
    if (auto* tiles = dynamic_cast<engine::TMXLayer*>(node)) return drawTileLayer(tiles, m);
}

// ---------------------------------------------------------------- geometry helpers

SDL_FPoint SdlRenderer::toPixel(const AffineTransform& m, const Vec2& p) {
    Vec2 q = m.apply(p);
    return SDL_FPoint{q.x, q.y};
}

// One scale for sizes such as line widths and fonts: the root of the area factor. A turn does not
// change it, and uneven scales are averaged, so 2 by 0.5 gives 1. The absolute value is needed
// because turning y over makes the determinant negative.
float SdlRenderer::pixelScale(const AffineTransform& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

bool SdlRenderer::outside(const SDL_FRect& r) const {
    // Against the current clip, else the whole output: big maps are mostly off screen.
    float left = 0, top = 0, right = float(_outputWidth), bottom = float(_outputHeight);
    if (!_clips.empty()) {
        const SDL_Rect& c = _clips.back();
        left = float(c.x), top = float(c.y), right = float(c.x + c.w), bottom = float(c.y + c.h);
    }
    // Rectangles that merely touch an edge count as outside, as they cover no pixel within.
    return r.x >= right || r.y >= bottom || r.x + r.w <= left || r.y + r.h <= top;
}

// True when the axes stay parallel to the screen's, mirrored or not. A quarter turn does not
// qualify, since it moves the scale into b and c.
bool SdlRenderer::isAxisAligned(const AffineTransform& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
}

// Gives the points one colour and passes them on without a texture, so their texture points stay
// unused at 0, 0.
void SdlRenderer::fillTriangles(const std::vector<SDL_FPoint>& points, const std::vector<int>& indices,
                                SDL_Color color, SDL_BlendMode blend) {
    if (points.size() < 3 || color.a == 0) return;
    std::vector<SDL_Vertex> vertices(points.size());
    for (size_t i = 0; i < points.size(); ++i) vertices[i] = SDL_Vertex{points[i], color, SDL_FPoint{0, 0}};
    renderTriangles(nullptr, vertices.data(), indices.data(), int(indices.size()), blend);
}

// Cuts each triangle to the current clip and the output before recording it, so the recorded
// vertices lie within those bounds. indices is read in threes, and its entries point into
// vertices.
void SdlRenderer::renderTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, const int* indices,
                                  int indexCount, SDL_BlendMode blend) {
    float left = 0, top = 0, right = float(_outputWidth), bottom = float(_outputHeight);
    if (!_clips.empty()) {
        const SDL_Rect& c = _clips.back();
        left = std::max(left, float(c.x)), top = std::max(top, float(c.y));
        right = std::min(right, float(c.x + c.w)), bottom = std::min(bottom, float(c.y + c.h));
    }
    // A clip of size 0 leaves nothing to draw, and the clamp below needs a range with room in it.
    if (right <= left || bottom <= top) return;
    // One edge of the clip rectangle: the signed distance of a point inside it is >= 0.
    using Edge = float (*)(const SDL_FPoint&, const float bounds[4]);
    const float bounds[4] = {left, top, right, bottom};
    const Edge edges[4] = {[](const SDL_FPoint& p, const float b[4]) { return p.x - b[0]; },
                           [](const SDL_FPoint& p, const float b[4]) { return p.y - b[1]; },
                           [](const SDL_FPoint& p, const float b[4]) { return b[2] - p.x; },
                           [](const SDL_FPoint& p, const float b[4]) { return b[3] - p.y; }};
    // Declared outside the loop so that their memory serves all the triangles.
    std::vector<SDL_Vertex> polygon, cut;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        polygon.assign({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        // Sutherland-Hodgman against each edge in turn.
        for (Edge edge : edges) {
            cut.clear();
            for (size_t k = 0; k < polygon.size(); ++k) {
                const SDL_Vertex& a = polygon[k];
                const SDL_Vertex& b = polygon[(k + 1) % polygon.size()];
                const float da = edge(a.position, bounds), db = edge(b.position, bounds);
                // Points inside are kept, and where an edge of the polygon crosses the line the
                // crossing is added. The distances 3 and -1 give t = 3 / 4, three quarters of the
                // way to b. The divisor cannot be 0, because the two distances lie on different
                // sides.
                if (da >= 0) cut.push_back(a);
                if ((da >= 0) != (db >= 0)) cut.push_back(mixVertex(a, b, da / (da - db)));
            }
            polygon.swap(cut);
            if (polygon.size() < 3) break;
        }
        // Fewer than three corners means that the triangle lies outside.
        if (polygon.size() < 3) continue;
        // Rounding may leave a point a hair outside; the rasteriser must see none outside.
        for (SDL_Vertex& v : polygon) {
            // right and bottom are one past the last pixel, hence nextafter: with right at 1280
            // the largest x allowed is the float just below 1280.
            v.position.x = std::clamp(v.position.x, left, std::nextafter(right, left));
            v.position.y = std::clamp(v.position.y, top, std::nextafter(bottom, top));
        }
        // A triangle cut by four edges is still convex and has at most seven corners, so a fan
        // from its first corner covers it.
        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            if (texture) {
                renderTexturedTriangle(texture, polygon[0], polygon[k], polygon[k + 1], blend);
                continue;
            }
            const int fan[3] = {0, int(k), int(k + 1)};
            recordGeometry(texture, polygon.data(), int(polygon.size()), fan, 3, blend);
        }
    }
}

void SdlRenderer::renderTexturedTriangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                                         const SDL_Vertex& c, SDL_BlendMode blend) {
    // SDL's software rasteriser reads outside the texture on a textured triangle that spans a large part
    // of the output (a glow stretched across the screen): halve the longest edge until each piece is
    // small. Texture coordinates are affine over a triangle, so the pieces draw the same picture.
    auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::hypot(q.position.x - p.position.x, q.position.y - p.position.y);
    };
    const float ab = length(a, b), bc = length(b, c), ca = length(c, a);
    // Short enough triangles are recorded, longer ones are split and tried again. An edge of 1000
    // pixels becomes 500 and then 250, so two halvings bring it under the limit.
    if (std::max({ab, bc, ca}) <= kMaxTexturedEdge) {
        const SDL_Vertex triangle[3] = {a, b, c};
        static const int kOne[3] = {0, 1, 2};
        recordGeometry(texture, triangle, 3, kOne, 3, blend);
        return;
    }
    if (ab >= bc && ab >= ca) {
        // Both halves use the same midpoint vertex, so they meet along one line without a gap. The
        // two other cases do the same for the other edges.
        const SDL_Vertex m = mixVertex(a, b, 0.5f);
        renderTexturedTriangle(texture, a, m, c, blend);
        renderTexturedTriangle(texture, m, b, c, blend);
    } else if (bc >= ca) {
        const SDL_Vertex m = mixVertex(b, c, 0.5f);
        renderTexturedTriangle(texture, b, m, a, blend);
        renderTexturedTriangle(texture, m, c, a, blend);
    } else {
        const SDL_Vertex m = mixVertex(c, a, 0.5f);
        renderTexturedTriangle(texture, c, m, b, blend);
        renderTexturedTriangle(texture, m, a, b, blend);
    }
}

// Fills a shape with triangles that all start at the first point, so five points make three
// triangles and nine indices. The points must go round the shape in order, and the first must see
// all the others, as in a convex shape or a circle that starts with its centre.
void SdlRenderer::fillFan(const std::vector<SDL_FPoint>& points, SDL_Color color, SDL_BlendMode blend) {
    if (points.size() < 3) return;
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < int(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    fillTriangles(points, indices, color, blend);
}

// Fills a rectangle given in node units. Upright ones become a single cheap fill command; turned
// or skewed ones go through triangles.
void SdlRenderer::fillRect(const Rect& rect, const AffineTransform& m, SDL_Color color, SDL_BlendMode blend) {
    if (color.a == 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    if (isAxisAligned(m)) {
        SDL_FPoint p0 = toPixel(m, rect.origin), p1 = toPixel(m, Vec2(rect.getMaxX(), rect.getMaxY()));
        // Turning y over, or a mirrored node, can swap the corners, so the smaller coordinates are
        // picked here and the size is made positive.
        SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        if (outside(r)) return;
        // An opaque fill is a plain copy, much cheaper on the software renderer.
        recordFill(&r, 1, color, color.a == 255 && blend == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : blend);
        return;
    }
    fillFan({toPixel(m, rect.origin), toPixel(m, Vec2(rect.getMaxX(), rect.getMinY())),
             toPixel(m, Vec2(rect.getMaxX(), rect.getMaxY())), toPixel(m, Vec2(rect.getMinX(), rect.getMaxY()))},
            color, blend);
}

// Draws a line as a rectangle around it, at least one pixel wide so that thin lines do not vanish.
// From (0, 0) to (10, 0) with width 4 the offset is (0, 2), and the corners lie at y 2 and -2. A
// line without length has no direction and draws nothing.
void SdlRenderer::strokeLine(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color color, SDL_BlendMode blend) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    float h = std::max(width, 1.0f) / 2, nx = -dy / len * h, ny = dx / len * h;
    fillFan({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color, blend);
}

void SdlRenderer::fillCircle(SDL_FPoint centre, float radius, SDL_Color color, SDL_BlendMode blend) {
    if (radius <= 0) return;
    // Larger circles get more sides, within limits: radius 10 gives 12, radius 50 gives 40, and
    // from radius 80 on it is 64.
    int segments = std::clamp(int(radius * 0.8f), 12, 64);
    std::vector<SDL_FPoint> points;
    points.reserve(segments + 2);
    points.push_back(centre);
    // Runs to segments inclusive, so the last rim point falls on the first one and closes the
    // circle. With the centre that makes segments + 2 points.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    fillFan(points, color, blend);
}

// ---------------------------------------------------------------- pictures

bool SdlRenderer::pictureOf(engine::Sprite* sprite, Picture& out) {
    engine::Texture2D* texture = sprite->getTexture();
    // False sends the callers to their placeholder drawing; out is left untouched then.
    if (!texture || texture->isPlaceholder() || sprite->isPlaceholder()) return false;
    const TextureStore::Entry& entry = _textures.get(texture);
    if (!entry.texture) return false;
    out.texture = entry.texture;
    out.width = entry.width;
    out.height = entry.height;
    // The region of the texture that holds the frame, in texture pixels; cornerUVs measures from
    // its origin.
    out.source = sprite->getTextureRect();
    out.rotated = sprite->isTextureRectRotated();
    return true;
}

void SdlRenderer::cornerUVs(const Picture& picture, const Rect& sub, bool flipX, bool flipY, SDL_FPoint uv[4]) {
    // Picture points (upright, y down, relative to the frame) of the corners BL, BR, TR, TL.
    const Vec2 corners[4] = {Vec2(sub.getMinX(), sub.getMaxY()), Vec2(sub.getMaxX(), sub.getMaxY()),
                             Vec2(sub.getMaxX(), sub.getMinY()), Vec2(sub.getMinX(), sub.getMinY())};
    // A picture without a size is divided by 1 instead of 0.
    const float w = picture.width > 0 ? float(picture.width) : 1, h = picture.height > 0 ? float(picture.height) : 1;
    for (int i = 0; i < 4; ++i) {
        // For a turned frame 40 wide and 20 high at (100, 50), picture point (0, 0) is found at
        // (120, 50) and (40, 20) at (100, 90).
        const Vec2& p = corners[i];
        // A frame stored turned clockwise: picture point (x, y) sits at (H - y, x) of the stored region.
        Vec2 t = picture.rotated ? Vec2(picture.source.origin.x + picture.source.size.height - p.y,
                                        picture.source.origin.y + p.x)
                                 : Vec2(picture.source.origin.x + p.x, picture.source.origin.y + p.y);
        uv[i] = SDL_FPoint{t.x / w, t.y / h};
    }
    // Flipping exchanges the texture points between corners, while the corners keep their places,
    // so the picture is mirrored inside the same box.
    if (flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
}

// Draws the part sub of a picture, in upright picture points with y down, into dest in node units
// with y up. Upright frames on upright nodes become a plain copy; frames stored turned, or turned
// nodes, are drawn as two triangles with texture points.
void SdlRenderer::drawPicture(const Picture& picture, const Rect& sub, const Rect& dest, bool flipX, bool flipY,
                              const AffineTransform& m, SDL_Color color, SDL_BlendMode blend) {
    if (dest.size.width <= 0 || dest.size.height <= 0 || sub.size.width <= 0 || sub.size.height <= 0) return;
    if (!picture.rotated && isAxisAligned(m)) {
        SDL_FPoint p0 = toPixel(m, dest.origin), p1 = toPixel(m, Vec2(dest.getMaxX(), dest.getMaxY()));
        // Edges on whole pixels, each rounded once: pieces that meet (a nine-slice picture's nine) share their
        // edge pixel, with no seam of background between them.
        const float left = std::round(std::min(p0.x, p1.x)), right = std::round(std::max(p0.x, p1.x));
        const float top = std::round(std::min(p0.y, p1.y)), bottom = std::round(std::max(p0.y, p1.y));
        // At least one pixel each way, so a very thin piece does not disappear.
        SDL_FRect target{left, top, std::max(1.0f, right - left), std::max(1.0f, bottom - top)};
        if (outside(target)) return;
        // SDL copies from whole texture pixels, so the source is rounded and is never empty.
        SDL_Rect source{int(std::lround(picture.source.origin.x + sub.origin.x)),
                        int(std::lround(picture.source.origin.y + sub.origin.y)),
                        std::max(1, int(std::lround(sub.size.width))), std::max(1, int(std::lround(sub.size.height)))};
        // Node space has y up, pixels y down: an unmirrored transform has m.d < 0.
        bool mirrorX = flipX != (m.a < 0), mirrorY = flipY != (m.d > 0);
        // A flip and a mirrored transform cancel each other: a sprite with flipX under a negative
        // m.a is copied unmirrored.
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        recordCopy(picture.texture, source, target, flip, color, blend);
        return;
    }
    SDL_FPoint uv[4];
    cornerUVs(picture, sub, flipX, flipY, uv);
    // The same corner order as cornerUVs, so that index i means the same corner in both arrays.
    const Vec2 corners[4] = {dest.origin, Vec2(dest.getMaxX(), dest.getMinY()), Vec2(dest.getMaxX(), dest.getMaxY()),
                             Vec2(dest.getMinX(), dest.getMaxY())};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{toPixel(m, corners[i]), color, uv[i]};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // Checked on the box around the four turned corners, before the cost of cutting triangles.
    if (outside(SDL_FRect{x0, y0, x1 - x0, y1 - y0})) return;
    // One triangle a call: SDL's software path turns a two-triangle rectangle into a plain copy and
    // loses a quarter turn of its texture coordinates on the way.
    static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    renderTriangles(picture.texture, vertices, kTriangles, 6, blend);
}

// Chooses between nine-slice, plain picture and placeholder. The placeholder fills the place the
// picture would have taken and fades with the sprite's opacity.
void SdlRenderer::drawSprite(engine::Sprite* sprite, const AffineTransform& m) {
    const SDL_Color color = displayedColor(sprite);
    const SDL_BlendMode blend = blendModeFor(sprite->getBlendFunc());
    const Rect& rect = sprite->getTextureRect();
    Picture picture;
    bool hasPicture = pictureOf(sprite, picture);
    if (auto* nine = dynamic_cast<engine::ui::Scale9Sprite*>(sprite); nine && nine->isScale9Enabled()) {
        if (hasPicture) {
            drawNineSlice(sprite, picture, nine->getCapInsets(), nine->getOriginalSize(), m, color, blend);
        } else {
            drawPlaceholder(Rect(Vec2(), sprite->getContentSize()), placeholderName(sprite), m, color.a);
        }
        return;
    }
    // The drawn rectangle inside the content box; a sprite stretched by a widget keeps the ratio of the two.
    Rect dest(sprite->getOffsetPosition(), rect.size);
    if (sprite->isStretchEnabled()) dest = Rect(Vec2(), sprite->getContentSize());
    if (!hasPicture) {
        // Without a picture the texture rectangle may be empty, so the content box gives the
        // placeholder its size.
        if (dest.size.width <= 0 || dest.size.height <= 0) dest = Rect(Vec2(), sprite->getContentSize());
        drawPlaceholder(dest, placeholderName(sprite), m, color.a);
        return;
    }
    drawPicture(picture, Rect(Vec2(), rect.size), dest, sprite->isFlippedX(), sprite->isFlippedY(), m, color, blend);
}

// Cuts the picture into three columns and three rows at the cap insets and draws the nine pieces
// with drawPicture. The corners keep their size while the middle ones stretch to fill the sprite's
// content box.
void SdlRenderer::drawNineSlice(engine::Sprite* sprite, const Picture& picture, const Rect& capInsets,
                                const Size& originalSize, const AffineTransform& m, SDL_Color color,
                                SDL_BlendMode blend) {
    const float W = picture.source.size.width, H = picture.source.size.height;
    (void)originalSize;
    Rect caps = capInsets;
    // Without usable insets the picture is cut into equal thirds.
    if (caps.size.width <= 0 || caps.size.height <= 0) caps = Rect(W / 3, H / 3, W / 3, H / 3);
    // Source widths of the three columns and heights of the three rows (rows top to bottom, picture space).
    const float left = std::clamp(caps.getMinX(), 0.0f, W), right = std::clamp(W - caps.getMaxX(), 0.0f, W - left);
    const float top = std::clamp(caps.getMinY(), 0.0f, H), bottom = std::clamp(H - caps.getMaxY(), 0.0f, H - top);
    const Size target = sprite->getContentSize();
    // Corners keep their size unless the target is smaller than both together.
    float kx = left + right > target.width && left + right > 0 ? target.width / (left + right) : 1;
    float ky = top + bottom > target.height && top + bottom > 0 ? target.height / (top + bottom) : 1;
    const float srcX[4] = {0, left, W - right, W};
    const float srcY[4] = {0, top, H - bottom, H};
    // With caps 30 wide, a target of 200 gives 0, 30, 170, 200. A target of 40 makes kx 2/3, so
    // both caps shrink to 20 and the middle has no width.
    const float dstX[4] = {0, left * kx, target.width - right * kx, target.width};
    // Node space rows run bottom up: the picture's top row is the highest.
    const float dstY[4] = {target.height, target.height - top * ky, bottom * ky, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Neighbouring pieces take their common edge from the same array entry, so drawPicture
            // rounds it to the same pixel for both. Pieces without width or height are dropped
            // there.
            Rect sub(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            Rect dest(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            drawPicture(picture, sub, dest, sprite->isFlippedX(), sprite->isFlippedY(), m, color, blend);
        }
}

// ---------------------------------------------------------------- placeholders and text

std::string SdlRenderer::placeholderName(const engine::Sprite* sprite) {
    // A widget's picture is named after the widget ("btnNew" says more than the sheet's image name).
    if (!sprite->getName().empty()) return sprite->getName();
    // The name is sought on the sprite, then on a widget that is its parent, then on its texture.
    if (auto* widget = dynamic_cast<const engine::ui::Widget*>(sprite->getParent()); widget && !widget->getName().empty())
        return widget->getName();
    return sprite->getTexture() ? sprite->getTexture()->getName() : std::string();
}

// Stands in for a missing picture: a tinted box with a darker edge and, where there is room, its
// name. The colour comes from a hash of the name, so the same name keeps its colour from frame to
// frame.
void SdlRenderer::drawPlaceholder(const Rect& box, const std::string& name, const AffineTransform& m,
                                  uint8_t opacity) {
    if (box.size.width <= 0 || box.size.height <= 0) return;
    // A colour of its own for each name, so neighbouring placeholders can be told apart.
    size_t hash = std::hash<std::string>{}(name);
    // Each channel uses other bits of the hash and lies in 70..189, which leaves the white name
    // readable on it.
    SDL_Color fill{uint8_t(70 + hash % 120), uint8_t(70 + (hash >> 8) % 120), uint8_t(70 + (hash >> 16) % 120),
                   mul(200, opacity)};
    fillRect(box, m, fill, SDL_BLENDMODE_BLEND);
    SDL_Color edge{uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), mul(255, opacity)};
    if (isAxisAligned(m)) {
        // The edge as four thin rectangles in one call: placeholders fill whole screens of the placeholder pack.
        SDL_FPoint p0 = toPixel(m, box.origin), p1 = toPixel(m, Vec2(box.getMaxX(), box.getMaxY()));
        float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x), y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        // Two pixels thick, but no more than half the shorter side, so opposite edges do not
        // overlap in tiny boxes.
        const float t = std::min(2.0f, std::min(x1 - x0, y1 - y0) / 2);
        // The upright strips start below the top one and end above the bottom one. No pixel is
        // painted twice, which would show as darker corners on a translucent edge.
        const SDL_FRect edges[4] = {{x0, y0, x1 - x0, t}, {x0, y1 - t, x1 - x0, t}, {x0, y0 + t, t, y1 - y0 - 2 * t},
                                    {x1 - t, y0 + t, t, y1 - y0 - 2 * t}};
        recordFill(edges, 4, edge, edge.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else {
        const Vec2 c[4] = {box.origin, Vec2(box.getMaxX(), box.getMinY()), Vec2(box.getMaxX(), box.getMaxY()),
                           Vec2(box.getMinX(), box.getMaxY())};
        for (int i = 0; i < 4; ++i)
            strokeLine(toPixel(m, c[i]), toPixel(m, c[(i + 1) % 4]), 2, edge, SDL_BLENDMODE_BLEND);
    }

    // Dividing a pixel size by scale gives node units, so the name stays 11 pixels high at any
    // zoom; at scale 2 that is 5.5 units.
    const float scale = pixelScale(m);
    // Names only on boxes big enough on screen to read them beside their content.
    if (name.empty() || scale <= 0 || box.size.width * scale < 60 || box.size.height * scale < 40) return;
    // The name small in the top left corner, clear of a title centred on the box; left out of boxes
    // too small to hold it readably.
    const float size = 11.0f / scale, inset = 4.0f / scale;
    if (box.size.height < 2.5f * size) return;
    const std::string& fontPath = engine::TextMetrics::getInstance()->defaultFontPath();
    const engine::Font* font = engine::TextMetrics::getInstance()->defaultFont(size);
    // Held as whole characters, so that shortening it to the room drops a character at a time and
    // cannot leave half of a UTF-8 sequence.
    std::u32string text = engine::utf8::decode(name);
    const float room = box.size.width - 2 * inset;
    while (!text.empty() && engine::TextMetrics::measure(*font, engine::utf8::encode(text)) > room) text.pop_back();
    if (text.empty()) return;
    // Node space has y up, so the baseline lies below the box's top by the inset and the font's
    // ascender.
    Vec2 baseline(box.getMinX() + inset, box.getMaxY() - inset - font->ascender());
    drawGlyphs(engine::utf8::encode(text), *font, fontPath, size, 0, baseline, m,
               SDL_Color{255, 255, 255, mul(190, opacity)});
}

// Draws one line of text from start, its baseline in node units. Glyph pictures are fetched in the
// pixel size they have on screen, while the pen moves by the font's own kerning and advances, so
// the layout does not depend on the zoom.
void SdlRenderer::drawGlyphs(const std::string& utf8, const engine::Font& font, const std::string& fontPath,
                             float fontSize, int outlinePx, const Vec2& start, const AffineTransform& m,
                             SDL_Color color) {
    const float scale = pixelScale(m);
    if (color.a == 0 || fontSize <= 0 || scale <= 0) return;
    // Rasterised at the size the text has on screen, placed by the engine's own advances.
    const int px = std::max(1, int(std::lround(fontSize * scale)));
    // Turns glyph pixels back into node units: font size 20 at scale 1.53 is rasterised at 31
    // pixels, and each of those is 20 / 31 of a unit.
    const float unitsPerPixel = fontSize / float(px);
    float pen = start.x;
    char32_t prev = 0;
    for (char32_t ch : engine::utf8::decode(utf8)) {
        // Control characters draw nothing, do not move the pen and do not break the kerning pair
        // around them.
        if (ch < 0x20) continue;
        if (prev) pen += font.kerning(prev, ch);
        prev = ch;
        const GlyphCache::Glyph& g = _glyphs.get(fontPath, px, outlinePx, ch);
        // A glyph without a picture is skipped, but the pen below still moves on.
        if (g.texture) {
            Picture picture{g.texture, g.width, g.height, Rect(0, 0, float(g.width), float(g.height)), false};
            // left and top are pixel offsets from the pen and the baseline, with top counted
            // upwards, so the picture's lower edge is at top - height.
            Rect dest(pen + float(g.left) * unitsPerPixel, start.y + float(g.top - g.height) * unitsPerPixel,
                      float(g.width) * unitsPerPixel, float(g.height) * unitsPerPixel);
            drawPicture(picture, picture.source, dest, false, false, m, color, SDL_BLENDMODE_BLEND);
        }
        pen += font.advance(ch);
    }
}

// Draws a label from a bitmap font when it has one, else with rasterised glyphs. The text colour
// is used with the alpha it comes with, while shadow and outline get the label's opacity
// multiplied in.
void SdlRenderer::drawLabel(engine::Label* label, const AffineTransform& m) {
    const uint8_t opacity = label->getDisplayedOpacity();
    const engine::Color4B text = label->getDisplayedTextColor();
    const SDL_Color fillColor{text.r, text.g, text.b, text.a};
    const engine::Font* font = label->getFont();
    if (!font || label->getLines().empty()) return;

    if (const engine::BMFont* bm = label->getBMFont()) {
        for (const engine::TextLine& line : label->getLines()) {
            float pen = line.x;
            char32_t prev = 0;
            for (char32_t ch : engine::utf8::decode(line.text)) {
                if (prev) pen += bm->kerning(prev, ch);
                prev = ch;
                const engine::BMFontChar* glyph = bm->character(ch);
                // A character the font lacks draws nothing and takes no room.
                if (!glyph) continue;
                if (glyph->page >= 0 && size_t(glyph->page) < bm->pages().size() && glyph->width > 0 &&
                    glyph->height > 0) {
                    const TextureStore::Entry& page = _textures.get(bm->pages()[size_t(glyph->page)]);
                    if (page.texture) {
                        Picture picture{page.texture, page.width, page.height,
                                        Rect(float(glyph->x), float(glyph->y), float(glyph->width),
                                             float(glyph->height)),
                                        false};
                        // BMFont measures yoffset down from the top of the line and base from
                        // there to the baseline. Base 26 with yoffset 6 puts the top 20 units
                        // above the baseline, so a glyph 20 high stands right on it.
                        float topY = line.baselineY + float(bm->base()) - float(glyph->yoffset);
                        Rect dest(pen + float(glyph->xoffset), topY - float(glyph->height), float(glyph->width),
                                  float(glyph->height));
                        drawPicture(picture, Rect(0, 0, float(glyph->width), float(glyph->height)), dest, false,
                                    false, m, fillColor, SDL_BLENDMODE_BLEND);
                    } else {
                        // If the page's image is missing, a plain block stands in for each glyph,
                        // so the text still shows its place and length.
                        fillRect(Rect(pen + float(glyph->xoffset), line.baselineY, float(glyph->width),
                                      float(bm->base()) * 0.7f),
                                 m, fillColor, SDL_BLENDMODE_BLEND);
                    }
                }
                pen += bm->advance(ch);
            }
        }
        return;
    }

    const std::string& fontPath = label->getFontFilePath();
    const float fontSize = label->getRenderingFontSize();
    const float scale = pixelScale(m);
    // The outline is set in label units and rasterised in pixels; a thin one is kept at one pixel
    // at least, so it does not vanish on a small output.
    const int outlinePx =
        label->getOutlineSize() > 0 ? std::max(1, int(std::lround(float(label->getOutlineSize()) * scale))) : 0;
    // Shadow, then outline, then the text itself.
    auto pass = [&](int outline, const Vec2& offset, SDL_Color color) {
        for (const engine::TextLine& line : label->getLines())
            drawGlyphs(line.text, *font, fontPath, fontSize, outline, Vec2(line.x, line.baselineY) + offset, m, color);
    };
    if (label->isShadowEnabled()) {
        Size offset = label->getShadowOffset();
        // The shadow is drawn with the outline's thickness, so it has the shape of the outlined
        // text.
        pass(outlinePx, Vec2(offset.width, offset.height), withAlpha(label->getShadowColor(), opacity));
    }
    if (outlinePx > 0) pass(outlinePx, Vec2(), withAlpha(label->getOutlineColor(), opacity));
    // Drawn last, because the thicker outline glyphs would otherwise cover it.
    pass(0, Vec2(), fillColor);
}

// ---------------------------------------------------------------- shapes, timers, particles

namespace {

// The lean, lift and turn of a skeletal stand-in figure for its animation, about its root (the feet).
AffineTransform skeletonPose(const engine::SkeletonAnimation* figure) {
    // The animation on track 0 sets the pose; with none there the figure stands as it is.
    const engine::TrackEntry* entry = figure->getCurrent(0);
    if (!entry) return AffineTransform::IDENTITY;
    const std::string name = figure->getCurrentAnimationName();
    // The lower limit keeps the division below away from a duration of 0.
    const float duration = std::max(0.05f, entry->getDuration());
    const float t = float(std::fmod(entry->getTrackTime(), double(duration)) / duration);  // 0..1 of one run
    const float height = figure->getLocalBoundingBox().size.height;
    float lift = 0, angle = 0;  // angle in radians, counter-clockwise (forward: the figure faces left)
    constexpr float kTau = 6.2831853f;
    if (name == "run") {
        // The absolute sine makes two hops in one run of the animation, each up to 5 percent of
        // the height: 10 units for a figure 200 high.
        lift = std::fabs(std::sin(t * kTau)) * 0.05f * height;
        angle = 0.06f;
    } else if (name == "attack" || name == "skill") {
        // Half a sine wave: the figure leans over to 0.25 at mid-run and is back upright at the
        // end.
        angle = 0.25f * std::sin(t * kTau / 2);
    } else if (name == "dead") {
        // Uses the track time without wrapping it, so the figure falls during the first third and
        // then stays down. With a duration of 1.5 it has turned 45 degrees at 0.25 seconds and
        // lies flat from 0.5 on.
        const float run = std::min(1.0f, float(entry->getTrackTime() / duration) * 3);
        angle = 1.5707963f * run;
    } else {
        // Other animations get a slow rise and fall between 0 and 2 percent of the height.
        lift = (std::sin(t * kTau) + 1) * 0.01f * height;
    }
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns about the origin first and lifts afterwards, so the lift is straight up whatever the
    // angle.
    return AffineTransform{c, s, -s, c, 0, lift};
}

}  // namespace

void SdlRenderer::drawSkeleton(engine::SkeletonAnimation* figure, const AffineTransform& m) {
    // The stand-in runtime has no bones: its atlas page (the atlas file's name with ".png", or
    // "<name>_<skin>.png" for a skin besides the default) is drawn in its box, posed by its animation.
    // Without a page it is a box named after the figure and its animation.
    const Rect box = figure->getLocalBoundingBox();
    // The page's file, looked up once per atlas and skin: a search of the asset folders each frame
    // for each figure costs the main thread more than drawing them.
    const std::string key = figure->getAtlasFile() + "\n" + figure->getSkin();
    // An unsuccessful search is stored as well, so a figure without a page does not search the
    // folders again each frame. A file that turns up later under the same atlas and skin is not
    // noticed.
    auto known = _skeletonPages.find(key);
    if (known == _skeletonPages.end()) {
        std::filesystem::path atlas(figure->getAtlasFile());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string path;
        if (!figure->getSkin().empty() && figure->getSkin() != "default")
            path = files->fullPathForFilename(atlas.stem().string() + "_" + figure->getSkin() + ".png");
        // Reached for the default skin, and also when the skin's own page was not found.
        if (path.empty() && !atlas.empty()) path = files->fullPathForFilename(atlas.stem().string() + ".png");
        known = _skeletonPages.emplace(key, path).first;
    }
    const TextureStore::Entry& entry = _textures.get(known->second);
    if (!entry.texture || box.size.width <= 0 || box.size.height <= 0) {
        std::string name = std::filesystem::path(figure->getJsonFile()).stem().string();
        std::string animation = figure->getCurrentAnimationName();
        if (!animation.empty()) name += " " + animation;
        drawPlaceholder(box, name, m, figure->getDisplayedOpacity());
        return;
    }
    Picture picture;
    picture.texture = entry.texture;
    picture.width = entry.width;
    picture.height = entry.height;
    picture.source = Rect(0, 0, float(entry.width), float(entry.height));
    const SDL_Color color = displayedColor(figure);
    // The pose is applied in the figure's own space, before the node's transform. A pose that just
    // lifts stays axis-aligned and is drawn as a plain copy; a leaning one goes through triangles.
    drawPicture(picture, picture.source, box, false, false, skeletonPose(figure).concat(m), color,
                SDL_BLENDMODE_BLEND);
}

// Walks the layer's tiles row by row and draws each from its tile set. Placing is left to the
// layer, and drawPicture drops what lies off screen.
void SdlRenderer::drawTileLayer(engine::TMXLayer* layer, const AffineTransform& m) {
    // Tiles without a sprite of their own are drawn straight from their tile set's image;
    // a tile the game asked a sprite for is drawn by that sprite (a child of the layer).
    const std::vector<uint32_t>& tiles = layer->getTiles();
    const int width = int(layer->getLayerSize().width);
    if (width <= 0) return;
    SDL_Color color = displayedColor(layer);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Neighbouring tiles mostly share a set, so its image is looked up again just when the set
    // changes, not for each tile.
    const engine::TMXTilesetInfo* lastSet = nullptr;
    Picture picture;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const uint32_t raw = tiles[i];
        // The raw value carries flip flags beside the tile number. The mask removes them for the
        // lookup, and the flags are read from raw further down. Number 0 is an empty cell.
        const uint32_t gid = raw & engine::TMXMapInfo::kGidMask;
        if (gid == 0 || layer->hasTileSprite(i)) continue;
        const engine::TMXTilesetInfo* set = layer->tilesetForGid(raw);
        if (!set) continue;
        if (set != lastSet) {
            lastSet = set;
            const TextureStore::Entry& entry = _textures.get(files->fullPathForFilename(set->sourceImage));
            picture = Picture{entry.texture, entry.width, entry.height, Rect(0, 0, float(entry.width), float(entry.height))};
        }
        if (!picture.texture) continue;
        const Rect source = set->getRectForGID(gid);
        // Tiles are stored in rows: with width 10, index 23 is column 3 of row 2.
        const Vec2 corner = layer->getPositionAt(Vec2(float(i % size_t(width)), float(i / size_t(width))));
        drawPicture(picture, source, Rect(corner, set->tileSize), raw & engine::TMXMapInfo::kFlippedHorizontally,
                    raw & engine::TMXMapInfo::kFlippedVertically, m, color, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::drawLayerColor(engine::LayerColor* layer, const AffineTransform& m) {
    fillRect(Rect(Vec2(), layer->getContentSize()), m, displayedColor(layer), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawDrawNode(engine::DrawNode* node, const AffineTransform& m) {
    // Multiplied into the shapes' own colours by tint, so the whole drawing follows the node's
    // colour and opacity.
    const SDL_Color by = displayedColor(node);
    const SDL_BlendMode blend = blendModeFor(node->getBlendFunc());
    // The points are turned into pixels by m, but line widths and radii are plain numbers and need
    // this factor.
    const float scale = pixelScale(m);
    using Kind = engine::DrawNode::Primitive::Kind;
    for (const engine::DrawNode::Primitive& p : node->getPrimitives()) {
        std::vector<SDL_FPoint> points;
        points.reserve(p.points.size());
        for (const Vec2& v : p.points) points.push_back(toPixel(m, v));
        switch (p.kind) {
            case Kind::POLYGON: {
                // Filled as a fan from the first point, which suits convex polygons.
                if (p.filled) fillFan(points, tint(p.fillColor, by), blend);
                if (p.lineWidth > 0 && p.borderColor.a > 0 && points.size() >= 2) {
                    SDL_Color border = tint(p.borderColor, by);
                    // A closed shape has one more edge, from the last point back to the first:
                    // four points make four edges closed and three open.
                    size_t edges = p.closed ? points.size() : points.size() - 1;
                    for (size_t i = 0; i < edges; ++i)
                        strokeLine(points[i], points[(i + 1) % points.size()], p.lineWidth * scale, border, blend);
                }
                break;
            }
            case Kind::LINE:
                if (points.size() >= 2)
                    strokeLine(points[0], points[1], std::max(p.lineWidth, 1.0f) * scale, tint(p.borderColor, by),
                               blend);
                break;
            case Kind::SEGMENT:
                if (points.size() >= 2) {
                    // The border colour is used when the fill is fully transparent.
                    SDL_Color color = tint(p.fillColor.a > 0 ? p.fillColor : p.borderColor, by);
                    // The radius is half the thickness, hence twice the radius for the width. The
                    // two circles round off the ends.
                    strokeLine(points[0], points[1], 2 * p.radius * scale, color, blend);
                    fillCircle(points[0], p.radius * scale, color, blend);
                    fillCircle(points[1], p.radius * scale, color, blend);
                }
                break;
            case Kind::DOT:
                fillCircle(toPixel(m, p.center), p.radius * scale, tint(p.fillColor, by), blend);
                break;
            case Kind::POINT: {
                SDL_Color color = tint(p.fillColor.a > 0 ? p.fillColor : p.borderColor, by);
                // Points are squares: radius 3 at scale 2 gives a side of 6 pixels, and the side
                // does not fall below 1.
                float half = std::max(p.radius * scale, 1.0f) / 2;
                for (const SDL_FPoint& q : points)
                    fillFan({{q.x - half, q.y - half}, {q.x + half, q.y - half}, {q.x + half, q.y + half},
                             {q.x - half, q.y + half}},
                            color, blend);
                break;
            }
        }
    }
}

// Draws the part of the timer's sprite that is uncovered so far. The timer supplies that part as a
// polygon, round for radial timers and a rectangle for bars, and the picture is cut by it, not
// squeezed into it.
void SdlRenderer::drawProgressTimer(engine::ProgressTimer* timer, const AffineTransform& m) {
    engine::Sprite* sprite = timer->getSprite();
    if (!sprite) return;
    std::vector<Vec2> shape;
    if (timer->getType() == engine::ProgressTimer::Type::RADIAL) {
        shape = timer->getRadialPolygon();
    } else {
        Rect bar = timer->getBarRect();
        if (bar.size.width <= 0 || bar.size.height <= 0) return;
        shape = {bar.origin, Vec2(bar.getMaxX(), bar.getMinY()), Vec2(bar.getMaxX(), bar.getMaxY()),
                 Vec2(bar.getMinX(), bar.getMaxY())};
    }
    if (shape.size() < 3) return;
    SDL_Color color = displayedColor(timer);
    engine::Color3B own = sprite->getColor();
    // The sprite's own colour is multiplied into the timer's, while the alpha comes from the timer
    // alone.
    color = SDL_Color{mul(color.r, own.r), mul(color.g, own.g), mul(color.b, own.b), color.a};
    Picture picture;
    if (!pictureOf(sprite, picture)) {
        // Without a picture the same shape is filled with a colour made from the texture's name,
        // so the progress can still be seen.
        std::vector<SDL_FPoint> points;
        for (const Vec2& p : shape) points.push_back(toPixel(m, p));
        size_t hash = std::hash<std::string>{}(sprite->getTexture() ? sprite->getTexture()->getName() : "");
        fillFan(points,
                SDL_Color{uint8_t(70 + hash % 120), uint8_t(70 + (hash >> 8) % 120), uint8_t(70 + (hash >> 16) % 120),
                          mul(200, color.a)},
                SDL_BLENDMODE_BLEND);
        return;
    }
    // Texture coordinates follow the point's place in the sprite's drawn rectangle.
    const Rect& rect = sprite->getTextureRect();
    const Rect drawn(sprite->getOffsetPosition(), rect.size);
    SDL_FPoint uv[4];
    cornerUVs(picture, Rect(Vec2(), rect.size), sprite->isFlippedX(), sprite->isFlippedY(), uv);
    std::vector<SDL_Vertex> vertices;
    for (const Vec2& p : shape) {
        // The point's place as a fraction of the drawn rectangle: with the rectangle starting at x
        // 10 and 100 wide, x 60 gives 0.5. The clamp keeps points on or past the edge from reading
        // neighbouring pictures in a shared texture.
        float s = drawn.size.width > 0 ? std::clamp((p.x - drawn.getMinX()) / drawn.size.width, 0.0f, 1.0f) : 0;
        float t = drawn.size.height > 0 ? std::clamp((p.y - drawn.getMinY()) / drawn.size.height, 0.0f, 1.0f) : 0;
        vertices.push_back(SDL_Vertex{toPixel(m, p), color, lerpUV(uv, s, t)});
    }
    std::vector<int> indices;
    // The shape is drawn as a fan, so its points must come in order round the first one.
    for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    renderTriangles(picture.texture, vertices.data(), indices.data(), int(indices.size()),
                    blendModeFor(sprite->getBlendFunc()));
}

// Builds the round dot for particles without an image on first use and keeps it. If that fails,
// null is returned and the next call tries again.
SDL_Texture* SdlRenderer::softDot() {
    if (_softDot) return _softDot;
    const int side = 32;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < side; ++y) {
        // Rows are found by pitch, which may be larger than 4 bytes times the width.
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < side; ++x) {
            // The pixel's centre on a scale from -1 to 1 across the picture, so column 0 is at
            // -0.96875 and the dot is symmetric.
            float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
            float falloff = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // White, so that the tint given when drawing decides the colour.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            // Squaring softens the rim, and the factor 1.5 makes a fully opaque core once toByte
            // has clamped it. Half way out the falloff is 0.5 and the alpha 96.
            row[x * 4 + 3] = toByte(falloff * falloff * 1.5f);
        }
    }
    _softDot = SDL_CreateTextureFromSurface(_sdl, surface);
    SDL_FreeSurface(surface);
    return _softDot;
}

// Draws the particles as upright squares centred on their positions. They share one picture and
// one blend mode, and differ in size, place and colour.
void SdlRenderer::drawParticles(engine::ParticleSystem* system, const AffineTransform& m) {
    if (system->getParticles().empty()) return;
    Picture picture;
    engine::Texture2D* texture = system->getTexture();
    if (texture && !texture->isPlaceholder()) {
        const TextureStore::Entry& entry = _textures.get(texture);
        picture = Picture{entry.texture, entry.width, entry.height,
                          Rect(0, 0, float(entry.width), float(entry.height)), false};
    }
    // A particle without its image is a soft round dot of its colour.
    if (!picture.texture) {
        SDL_Texture* dot = softDot();
        if (!dot) return;
        // The size given here must match the side used in softDot, as the texture points are
        // worked out from it.
        picture = Picture{dot, 32, 32, Rect(0, 0, 32, 32), false};
    }
    const SDL_Color by = displayedColor(system);
    const SDL_BlendMode blend = blendModeFor(system->getBlendFunc());
    for (const engine::ParticleSystem::Particle& p : system->getParticles()) {
        if (p.size <= 0) continue;
        Rect dest(p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size);
        // The particle's colour is multiplied by the system's displayed colour, so fading the node
        // fades its particles.
        drawPicture(picture, picture.source, dest, false, false, m, tint(p.color, by), blend);
    }
}

}  // namespace desktop
