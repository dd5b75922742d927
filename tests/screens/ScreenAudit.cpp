#include "screens/ScreenAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "SdlRenderer.h"
#include "SurfaceTarget.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "common/QuilLabel.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListener.h"
#include "events/InputDispatch.h"
#include "render/BMFont.h"
#include "render/FreeTypeFont.h"
#include "render/Label.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/TextLayout.h"
#include "render/Texture2D.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Scale9Sprite.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace screens {

namespace {

// Design units a text or button may pass an edge by (antialiasing, rounding of laid-out widths).
constexpr float kSlack = 3;
// Two texts (or buttons) overlap when the shared part is more than this share of the smaller one.
constexpr float kOverlapShare = 0.12f;
// A picture is "most of a button's look" from this share of the button's area.
constexpr float kButtonPictureShare = 0.25f;
// From this displayed opacity a panel hides what it covers.
constexpr uint8_t kOpaque = 200;
// A plain picture counts as a text's box from this many times the text's area.
constexpr float kBoxShare = 4;
// Below this displayed opacity a panel does not count as the box of a text on it.
constexpr uint8_t kPanelOpacity = 40;
// Outlines from this width (design units) read as the text's own background.
constexpr int kReadableOutline = 2;
// The touch id of the audit's probes, above any the game's tests use.
constexpr int kProbeTouch = 9;
// Samples of the background per axis under one text.
constexpr int kSamplesX = 24, kSamplesY = 8;

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

float area(const Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

Vec2 middle(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

std::string rectText(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.getMinX(), r.getMinY(), r.size.width, r.size.height);
    return buf;
}

// How far `inner` passes the edges of `outer`, as "left 12, top 3" ("" when it does not).
std::string overshoot(const Rect& inner, const Rect& outer, float slack) {
    std::string out;
    auto side = [&](const char* name, float by) {
        if (by <= slack) return;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%s %.0f", out.empty() ? "" : ", ", name, by);
        out += buf;
    };
    side("left", outer.getMinX() - inner.getMinX());
    side("right", inner.getMaxX() - outer.getMaxX());
    side("bottom", outer.getMinY() - inner.getMinY());
    side("top", inner.getMaxY() - outer.getMaxY());
    return out;
}

bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

std::string hexColour(const engine::Color3B& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

double channel(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const engine::Color3B& c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

const char* kindOf(const Node* node) {
    if (dynamic_cast<const engine::ui::Button*>(node)) return "Button";
    if (dynamic_cast<const engine::ui::Text*>(node)) return "Text";
    if (dynamic_cast<const engine::ui::Widget*>(node)) return "Widget";
    if (dynamic_cast<const engine::Label*>(node)) return "Label";
    if (dynamic_cast<const QuilLabel*>(node)) return "QuilLabel";
    if (dynamic_cast<const engine::Sprite*>(node)) return "Sprite";
    if (dynamic_cast<const engine::SkeletonAnimation*>(node)) return "Skeleton";
    if (dynamic_cast<const engine::LayerColor*>(node)) return "LayerColor";
    return "Node";
}

// One node as the renderer was handed it.
struct Drawn {
    Node* node;
    AffineTransform world;
    Rect clip;  // design space; the screen when nothing clips
    int order;
    Rect box() const { return world.applyToRect(Rect(Vec2::ZERO, node->getContentSize())); }
};

// The text a node belongs to: its label's widget, or the glyph label around it; null for other nodes.
Node* textOwner(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<QuilLabel*>(n)) return n;
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        Node* parent = label->getParent();
        if (dynamic_cast<engine::ui::Text*>(parent) || dynamic_cast<engine::ui::TextBMFont*>(parent) ||
            dynamic_cast<engine::ui::TextField*>(parent) || dynamic_cast<engine::ui::Button*>(parent))
            return parent;
        return label;
    }
    return nullptr;
}

// Records every node of a visit and hands all but the texts on to the picture renderer.
class Recorder : public engine::Renderer {
public:
    Recorder(engine::Renderer* pictures, const Rect& screen) : _pictures(pictures) { _clips.push_back(screen); }
    void beginFrame(const Size& visible) override {
        if (_pictures) _pictures->beginFrame(visible);
    }
    void endFrame() override {
        if (_pictures) _pictures->endFrame();
    }
    void pushClip(const Rect& worldRect) override {
        _clips.push_back(intersection(_clips.back(), worldRect));
        if (_pictures) _pictures->pushClip(worldRect);
    }
    void popClip() override {
        if (_clips.size() > 1) _clips.pop_back();
        if (_pictures) _pictures->popClip();
    }
    void drawNode(Node* node, const AffineTransform& world) override {
        drawn.push_back(Drawn{node, world, _clips.back(), int(drawn.size())});
        if (_pictures && !textOwner(node)) _pictures->drawNode(node, world);
    }
    std::vector<Drawn> drawn;

private:
    engine::Renderer* _pictures;
    std::vector<Rect> _clips;
};

// One text on the screen.
struct TextItem {
    Node* owner = nullptr;            // the widget, label or glyph label
    engine::Label* label = nullptr;   // null for glyph labels
    QuilLabel* glyphs = nullptr;      // set for glyph labels drawn from the sheet
    std::string text;
    Rect ink;       // design space
    Rect clip;
    int order = 0;  // of its first drawn node
    engine::Color3B colour;
    uint8_t alpha = 255;
    bool outlined = false;
    engine::Color3B outline;
    bool audited = true;  // false for the page's texts around an audited popup
};

// A panel: a picture or colour layer that is not part of a text.
bool isPanel(const Node* n) {
    return (dynamic_cast<const engine::Sprite*>(n) && !dynamic_cast<const QuilLabel*>(n->getParent()) &&
            !textOwner(const_cast<Node*>(n))) ||
           dynamic_cast<const engine::LayerColor*>(n);
}

// A text as a finding quotes it: on one line, cut after 40 bytes (at a character's start).
std::string quoted(const std::string& text) {
    std::string line;
    for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
    if (line.size() > 40) {
        size_t cut = 37;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line = line.substr(0, cut) + "...";
    }
    return "\"" + line + "\"";
}

// A text on its way (scrolling credits, a sliding panel) crosses the screen's edge by design.
bool moving(const Node* node) {
    for (const Node* n = node; n && !dynamic_cast<const engine::Scene*>(n); n = n->getParent())
        if (n->getNumberOfRunningActions() > 0) return true;
    return false;
}

// A text that belongs to, or stands on, a button that is disabled.
bool onDisabledButton(const struct TextItem& t, const Node* panel);

bool isToast(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (n->getName() == "lblInstanceMessage") return true;
    return false;
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

// The laid-out lines of a label, in its own space.
Rect labelInk(const engine::Label* label) {
    const engine::Font* font = label->getFont();
    if (!font) return Rect();
    const float ascent = font->ascender(), descent = std::max(0.0f, font->lineHeight() - font->ascender());
    const float grow = float(std::max(0, label->getOutlineSize()));
    Rect ink;
    bool any = false;
    for (const engine::TextLine& line : label->getLines()) {
        if (line.width <= 0) continue;
        Rect r(line.x - grow, line.baselineY - descent - grow, line.width + 2 * grow, ascent + descent + 2 * grow);
        ink = any ? ink.unionWithRect(r) : r;
        any = true;
    }
    return ink;
}

// The outline copies that system-font languages put behind an outlined text widget.
bool hasOutlineCopies(const Node* owner) {
    auto* text = dynamic_cast<const engine::ui::Text*>(owner);
    if (!text) return false;
    for (Node* child : text->getChildren())
        if (dynamic_cast<engine::ui::Text*>(child)) return true;
    return false;
}

std::string firstMissing(const std::u32string& missing) {
    std::string out;
    for (char32_t c : missing) {
        if (out.size() > 24) break;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", unsigned(c));
        out += buf;
    }
    return out;
}

bool onDisabledButton(const TextItem& t, const Node* panel) {
    for (const Node* start : {static_cast<const Node*>(t.owner), panel})
        for (const Node* n = start; n; n = n->getParent())
            if (auto* w = dynamic_cast<const engine::ui::Widget*>(n); w && !w->isEnabled()) return true;
    return false;
}

}  // namespace

double contrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

std::string Finding::line(const Where& where) const {
    return "page " + where.page + ", " + where.size + ", " + where.language + ": " + widget + ": " + rule + ": " +
           detail;
}

std::string ScreenAudit::pathOf(const Node* node) {
    // A widget's own pictures and labels go by the widget's name.
    if (node && node->getName().empty())
        if (auto* widget = dynamic_cast<const engine::ui::Widget*>(node->getParent())) {
            const auto& own = widget->getProtectedChildren();
            if (std::find(own.begin(), own.end(), node) != own.end()) return pathOf(widget);
        }
    std::vector<std::string> names;
    for (const Node* n = node; n && !dynamic_cast<const engine::Scene*>(n); n = n->getParent()) {
        if (!n->getName().empty()) names.push_back(n->getName());
        else if (n == node) names.push_back(std::string("(") + kindOf(n) + ")");
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path.empty() ? "(scene)" : path;
}

struct ScreenAudit::Impl {
    float pixelScale;
    std::unique_ptr<desktop::SurfaceTarget> target;
    std::unique_ptr<desktop::SdlRenderer> renderer;
    std::vector<std::string> missingAnimations;

    Rect screen() const {
        engine::Director* director = engine::Director::getInstance();
        return Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }

    void ensureTarget() {
        const Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
        const int w = std::max(1, int(std::lround(frame.width * pixelScale)));
        const int h = std::max(1, int(std::lround(frame.height * pixelScale)));
        if (target && target->width() == w && target->height() == h) return;
        renderer.reset();
        target = std::make_unique<desktop::SurfaceTarget>(w, h);
        renderer = std::make_unique<desktop::SdlRenderer>(*target);
        renderer->setClearColor(engine::Color4B(0, 0, 0, 255));
    }

    std::vector<TextItem> texts(const std::vector<Drawn>& drawn, Node* popup) const;
    void checkButtons(const std::vector<Drawn>& drawn, Node* popup, bool modal, std::vector<Finding>& out) const;
    void checkTexts(const std::vector<Drawn>& drawn, const std::vector<TextItem>& items,
                    std::vector<Finding>& out) const;
    void checkPictures(const std::vector<Drawn>& drawn, Node* popup, std::vector<Finding>& out) const;
    // The background's colour under `ink`, as the sample whose contrast with `text` is the median one.
    bool background(const Rect& ink, const engine::Color3B& text, uint8_t alpha, double& ratio,
                    engine::Color3B& under) const;
};

ScreenAudit::ScreenAudit(float pixelScale) : _impl(std::make_unique<Impl>()) { _impl->pixelScale = pixelScale; }

ScreenAudit::~ScreenAudit() = default;

void ScreenAudit::noteLogLine(const std::string& line) {
    if (line.find("no animation named") != std::string::npos) _impl->missingAnimations.push_back(line);
}

std::vector<Finding> ScreenAudit::audit(Node* popup, bool modal) {
    std::vector<Finding> out;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return {Finding{"no-scene", "(scene)", "nothing is running"}};
    if (dynamic_cast<engine::TransitionFade*>(scene))
        return {Finding{"no-scene", "(scene)", "a fade is still running: nothing can be tapped"}};
    _impl->ensureTarget();
    Recorder recorder(_impl->renderer.get(), _impl->screen());
    recorder.beginFrame(director->getVisibleSize());
    scene->visit(&recorder, AffineTransform::IDENTITY);
    recorder.endFrame();

    const std::vector<TextItem> items = _impl->texts(recorder.drawn, popup);
    _impl->checkButtons(recorder.drawn, popup, modal, out);
    _impl->checkTexts(recorder.drawn, items, out);
    _impl->checkPictures(recorder.drawn, popup, out);
    for (const std::string& line : _impl->missingAnimations) out.push_back(Finding{"animation-missing", "(log)", line});
    _impl->missingAnimations.clear();
    return out;
}

// ---------------------------------------------------------------- texts

namespace {
// Whether an opaque panel drawn after `from` and before `to` covers `area` whole.
bool covered(const std::vector<Drawn>& drawn, const Rect& area, int from, int to, const Node* owner = nullptr) {
    for (int i = from + 1; i < to && i < int(drawn.size()); ++i) {
        const Drawn& d = drawn[size_t(i)];
        if (d.node->getDisplayedOpacity() < kOpaque || !isPanel(d.node) || (owner && isAncestor(owner, d.node)))
            continue;
        const Rect r = intersection(d.box(), d.clip);
        if (r.containsPoint(Vec2(area.getMinX(), area.getMinY())) &&
            r.containsPoint(Vec2(area.getMaxX(), area.getMaxY())))
            return true;
    }
    return false;
}
// Covered whole by an opaque panel drawn above it (a popup's panel over the page).
bool hidden(const std::vector<Drawn>& drawn, const TextItem& t) {
    return covered(drawn, t.ink, t.order, int(drawn.size()), t.owner);
}
}  // namespace

std::vector<TextItem> ScreenAudit::Impl::texts(const std::vector<Drawn>& drawn, Node* popup) const {
    std::vector<TextItem> items;
    std::unordered_map<Node*, size_t> glyphLabels;  // glyph label -> its item
    const Rect screenRect = screen();
    for (const Drawn& d : drawn) {
        Node* owner = textOwner(d.node);
        if (!owner) continue;
        if (d.node->getDisplayedOpacity() == 0) continue;
        // The outline copies behind a text widget are its outline, not texts of their own.
        if (dynamic_cast<engine::ui::Text*>(owner) && dynamic_cast<engine::ui::Text*>(owner->getParent())) continue;
        if (auto* quil = dynamic_cast<QuilLabel*>(owner); quil && !quil->isFontMode()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(d.node);
            if (!sprite || sprite->getTag() == QuilLabel::kSpaceTag) continue;
            // Only the letters: the shadow copies are not in the label's list.
            if (std::find(quil->sprites.begin(), quil->sprites.end(), sprite) == quil->sprites.end()) continue;
            const Rect r = d.box();
            auto found = glyphLabels.find(quil);
            if (found != glyphLabels.end()) {
                items[found->second].ink = items[found->second].ink.unionWithRect(r);
                continue;
            }
            if (blank(quil->getString())) continue;
            TextItem item;
            item.owner = quil;
            item.glyphs = quil;
            item.text = quil->getString();
            item.ink = r;
            item.clip = d.clip;
            item.order = d.order;
            item.colour = sprite->getDisplayedColor();
            item.alpha = sprite->getDisplayedOpacity();
            // Bordered letters carry a dark border of their own in the sheet.
            item.outlined = quil->isBorderEnabled;
            item.outline = engine::Color3B(40, 30, 50);
            glyphLabels[quil] = items.size();
            items.push_back(item);
            continue;
        }
        auto* label = dynamic_cast<engine::Label*>(d.node);
        if (!label || blank(label->getString())) continue;
        TextItem item;
        item.owner = owner;
        item.label = label;
        item.text = label->getString();
        item.ink = d.world.applyToRect(labelInk(label));
        item.clip = d.clip;
        item.order = d.order;
        const engine::Color4B c = label->getDisplayedTextColor();
        item.colour = engine::Color3B(c.r, c.g, c.b);
        item.alpha = c.a;
        if (label->getOutlineSize() >= kReadableOutline) {
            item.outlined = true;
            const engine::Color4B o = label->getOutlineColor();
            item.outline = engine::Color3B(o.r, o.g, o.b);
        } else if (hasOutlineCopies(owner)) {
            item.outlined = true;
            item.outline = engine::Color3B(0, 0, 0);
        }
        if (item.ink.size.width <= 0 || item.alpha == 0) continue;
        items.push_back(item);
    }
    // Texts clipped away entirely (a scrolled list's rows) are not on the screen, nor are texts under
    // an opaque picture drawn above them.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const TextItem& t) {
                                   return area(intersection(t.ink, t.clip)) <= 0 ||
                                          (area(intersection(t.ink, screenRect)) <= 0 && t.clip.equals(screenRect)) ||
                                          hidden(drawn, t);
                               }),
                items.end());
    for (TextItem& t : items) t.audited = !popup || isAncestor(popup, t.owner);
    return items;
}

bool ScreenAudit::Impl::background(const Rect& ink, const engine::Color3B& text, uint8_t alpha, double& ratio,
                                   engine::Color3B& under) const {
    const AffineTransform& toPixels = renderer->designToPixels();
    const Rect px = toPixels.applyToRect(ink);
    std::vector<std::pair<double, engine::Color3B>> samples;
    for (int i = 0; i < kSamplesX; ++i)
        for (int j = 0; j < kSamplesY; ++j) {
            const int x = int(px.getMinX() + (i + 0.5f) * px.size.width / kSamplesX);
            const int y = int(px.getMinY() + (j + 0.5f) * px.size.height / kSamplesY);
            if (x < 0 || y < 0 || x >= target->width() || y >= target->height()) continue;
            const unsigned p = target->pixel(x, y);
            const engine::Color3B bg(uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8));
            // A faded text shows partly the background through it.
            const double a = alpha / 255.0;
            const engine::Color3B shown(uint8_t(std::lround(text.r * a + bg.r * (1 - a))),
                                        uint8_t(std::lround(text.g * a + bg.g * (1 - a))),
                                        uint8_t(std::lround(text.b * a + bg.b * (1 - a))));
            samples.emplace_back(contrastRatio(shown, bg), bg);
        }
    if (samples.empty()) return false;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ratio = samples[samples.size() / 2].first;
    under = samples[samples.size() / 2].second;
    return true;
}

void ScreenAudit::Impl::checkTexts(const std::vector<Drawn>& drawn, const std::vector<TextItem>& items,
                                   std::vector<Finding>& out) const {
    const Rect screenRect = screen();
    for (const TextItem& t : items) {
        if (!t.audited) continue;
        const std::string path = ScreenAudit::pathOf(t.owner);
        const std::string shown = quoted(t.text);
        // Partly clipped texts are rows of a scrolled list passing its edge: not a layout fault.
        const bool partlyClipped = !overshoot(t.ink, t.clip, kSlack).empty() && !t.clip.equals(screenRect);

        if (std::string by = overshoot(t.ink, screenRect, kSlack); !by.empty() && !partlyClipped && !moving(t.owner))
            out.push_back(Finding{"text-off-screen", path, shown + " " + rectText(t.ink) + " passes the screen " +
                                                               rectText(screenRect) + ": " + by});

        // Its box: the button it belongs to, its own text area, else the panel under its middle.
        Rect box;
        std::string boxName;
        Node* boxNode = nullptr;
        for (Node* n = t.owner; n; n = n->getParent()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(n)) {
                box = button->getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, button->getContentSize()));
                boxName = "button " + ScreenAudit::pathOf(button);
                break;
            }
            if (dynamic_cast<engine::Scene*>(n)) break;
        }
        if (boxName.empty() && t.label && t.label->getDimensions().height > 0 && t.label->getDimensions().width > 0) {
            const engine::Size dims = t.label->getDimensions();
            const Rect area = t.label->getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, dims));
            if (std::string by = overshoot(t.ink, area, kSlack); !by.empty() && !partlyClipped)
                out.push_back(Finding{"text-outside-box", path, shown + " " + rectText(t.ink) +
                                                                    " passes its own text area " + rectText(area) +
                                                                    ": " + by});
        }
        if (boxName.empty()) {
            const Vec2 centre = middle(t.ink);
            for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
                if (it->order >= t.order) continue;
                Node* n = it->node;
                if (!isPanel(n) || isAncestor(t.owner, n) || n->getDisplayedOpacity() < kPanelOpacity) continue;
                const Rect r = intersection(it->box(), it->clip);
                if (!r.containsPoint(centre)) continue;
                // A box is a panel, a slot or a colour layer; an icon that a text is printed on is none.
                auto* nine = dynamic_cast<engine::ui::Scale9Sprite*>(n);
                const bool framed = dynamic_cast<engine::LayerColor*>(n) || (nine && nine->isScale9Enabled()) ||
                                    area(r) >= kBoxShare * area(t.ink);
                if (!framed) continue;
                box = r;
                boxName = "panel " + ScreenAudit::pathOf(n);
                boxNode = n;
                break;
            }
        }
        if (!boxName.empty() && !partlyClipped) {
            // What passes the screen's edge is the rule above's.
            if (std::string by = overshoot(intersection(t.ink, screenRect), box, kSlack); !by.empty())
                out.push_back(Finding{"text-outside-box", path, shown + " " + rectText(t.ink) + " passes its " +
                                                                    boxName + " " + rectText(box) + ": " + by});
        }

        // Glyphs.
        std::u32string missing;
        if (t.glyphs) {
            // A character the sheet lacks is drawn as the question mark's glyph.
            engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
            const std::string& s = t.glyphs->getString();
            engine::SpriteFrame* marks[] = {cache->getSpriteFrameByName("?.png"), cache->getSpriteFrameByName("??.png")};
            size_t drawnMarks = 0;
            for (engine::Sprite* letter : t.glyphs->sprites)
                for (engine::SpriteFrame* mark : marks) drawnMarks += mark && letter->isFrameDisplayed(mark);
            if (drawnMarks > size_t(std::count(s.begin(), s.end(), '?'))) {
                for (size_t i = 0; i < s.size(); ++i) {
                    const size_t at = i;
                    const std::string glyph = QuilLabel::glyphNameAt(s, i);
                    const bool bordered = t.glyphs->isBorderEnabled && glyph != "space";
                    const std::string frame = bordered ? glyph + glyph + ".png" : glyph + ".png";
                    // Named by its character, not by the first byte of its UTF-8.
                    const std::u32string read = engine::utf8::decode(s.substr(at, i + 1 - at));
                    const char32_t c = read.empty() ? char32_t(static_cast<unsigned char>(s[at])) : read[0];
                    if (!cache->getSpriteFrameByName(frame) && missing.find(c) == std::u32string::npos)
                        missing.push_back(c);
                }
                if (missing.empty()) missing.push_back(U'?');
            }
        } else if (t.label) {
            const engine::Font* font = t.label->getFont();
            auto* ft = dynamic_cast<const engine::FreeTypeFont*>(font);
            const engine::BMFont* bm = t.label->getBMFont();
            for (char32_t c : engine::utf8::decode(t.text)) {
                if (c < 0x20 || engine::TextLayout::isBreakingSpace(c) || c == 0x200B) continue;
                const bool has = ft ? ft->hasGlyph(c) : bm ? bm->character(c) != nullptr : true;
                if (!has && missing.find(c) == std::u32string::npos) missing.push_back(c);
            }
        }
        if (!missing.empty())
            out.push_back(Finding{"glyph-missing", path,
                                  shown + " lacks " + firstMissing(missing) + (t.glyphs ? " in the glyph sheet" : " in its font")});

        // Contrast on the rendered pixels beneath. The texts of a disabled button are exempt (as WCAG exempts an
        // inactive component's): it is greyed on purpose.
        if (t.outlined && contrastRatio(t.colour, t.outline) >= kMinContrast) continue;
        if (onDisabledButton(t, boxNode)) continue;
        double ratio = 21;
        engine::Color3B under;
        const Rect seen = intersection(intersection(t.ink, t.clip), screenRect);
        if (area(seen) > 0 && background(seen, t.colour, t.alpha, ratio, under) && ratio < kMinContrast) {
            char buf[160];
            std::snprintf(buf, sizeof buf, " %s on %s: %.2f : 1 (at least %.1f : 1)%s", hexColour(t.colour).c_str(),
                          hexColour(under).c_str(), ratio, kMinContrast,
                          t.outlined ? "; its outline does not contrast with it either" : "");
            out.push_back(Finding{"low-contrast", path, shown + buf});
        }
    }

    // Texts printed over each other.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const TextItem& a = items[i];
            const TextItem& b = items[j];
            if ((!a.audited && !b.audited) || isAncestor(a.owner, b.owner) || isAncestor(b.owner, a.owner)) continue;
            // A toast tells something over whatever is below it, for a moment.
            if (isToast(a.owner) || isToast(b.owner)) continue;
            const Rect ra = intersection(a.ink, a.clip), rb = intersection(b.ink, b.clip);
            const Rect both = intersection(ra, rb);
            if (area(both) <= kOverlapShare * std::min(area(ra), area(rb))) continue;
            // An opaque panel drawn between the two hides the lower one where they meet.
            if (covered(drawn, both, std::min(a.order, b.order), std::max(a.order, b.order))) continue;
            out.push_back(Finding{"text-overlap", ScreenAudit::pathOf(b.owner),
                                  quoted(b.text) + " " + rectText(b.ink) + " lies over " +
                                      ScreenAudit::pathOf(a.owner) + " " + quoted(a.text) + " " + rectText(a.ink)});
        }
}

// ---------------------------------------------------------------- buttons

void ScreenAudit::Impl::checkButtons(const std::vector<Drawn>& drawn, Node* popup, bool modal,
                                     std::vector<Finding>& out) const {
    const Rect screenRect = screen();
    engine::InputDispatch* input = engine::InputDispatch::getInstance();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::set<Node*> seen;
    struct Placed {
        engine::ui::Widget* button;
        Rect box;
    };
    std::vector<Placed> placed;  // the audited buttons that show, for the overlap rule
    for (const Drawn& d : drawn) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(d.node);
        if (!widget || !(dynamic_cast<engine::ui::Button*>(widget) || dynamic_cast<engine::ui::CheckBox*>(widget)))
            continue;
        if (!seen.insert(widget).second) continue;
        if (!widget->isTouchEnabled() || !widget->isAncestorsEnabled() || widget->getDisplayedOpacity() == 0) continue;
        // A button nobody listens to is a picture (the stage-ready popup's world map).
        if (!widget->hasTouchHandlers()) continue;
        const Size size = widget->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        const Rect box = d.box();
        const Vec2 centre = d.world.apply(Vec2(size.width / 2, size.height / 2));
        if (!d.clip.containsPoint(centre)) continue;  // scrolled out of its list
        const std::string path = ScreenAudit::pathOf(widget);
        const bool own = !popup || isAncestor(popup, widget);
        // A button bigger than the screen is a backdrop that closes a popup on a tap beside it.
        const bool backdrop =
            box.size.width >= 0.95f * screenRect.size.width || box.size.height >= 0.95f * screenRect.size.height;
        if (own && !backdrop) {
            // A button partly scrolled out of a clipping list (at the screen's edge, say) is the list's
            // scrolling, not a button past the edge: as for texts, what the list cuts is not judged.
            const bool cutByItsList = !d.clip.equals(screenRect) && !overshoot(box, d.clip, kSlack).empty();
            if (std::string by = overshoot(box, screenRect, kSlack); !by.empty() && !cutByItsList)
                out.push_back(Finding{"button-off-screen", path,
                                      rectText(box) + " passes the screen " + rectText(screenRect) + ": " + by});
        }
        if (!screenRect.containsPoint(centre)) continue;
        if (own && !backdrop) placed.push_back(Placed{widget, intersection(box, d.clip)});

        input->touchesBegan({{kProbeTouch, centre}}, engine::InputDispatch::Space::DESIGN);
        // A widget that took the touch shows it pressed; the dispatcher names whoever else took it.
        bool took = widget->isHighlighted();
        std::string taker;
        if (!took)
            for (engine::EventListener* l : dispatcher->listenersHolding(input->getTouch(kProbeTouch))) {
                if (l->getAssociatedNode() == widget) took = true;
                else if (taker.empty())
                    taker = l->getAssociatedNode() ? ScreenAudit::pathOf(l->getAssociatedNode())
                                                   : "a fixed-priority listener";
            }
        input->touchesCancelled({{kProbeTouch, centre}}, engine::InputDispatch::Space::DESIGN);

        char at[64];
        std::snprintf(at, sizeof at, "a tap at its centre (%.0f, %.0f)", centre.x, centre.y);
        // A backdrop's middle lies under its popup's panel by design; beside the panel it takes taps.
        if (own && !took && !backdrop)
            out.push_back(Finding{"button-covered", path,
                                  std::string(at) + (taker.empty() ? " reaches nothing: its own hit test fails"
                                                                   : " is taken by " + taker)});
        if (!own && took && !backdrop && modal)
            out.push_back(Finding{"reachable-behind", path,
                                  std::string(at) + " reaches it through the popup " + ScreenAudit::pathOf(popup)});
    }
    // Buttons drawn over each other: a tap at the middle may still find each, but one hides the other.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (isAncestor(a.button, b.button) || isAncestor(b.button, a.button)) continue;
            const float shared = area(intersection(a.box, b.box));
            if (shared <= kOverlapShare * std::min(area(a.box), area(b.box))) continue;
            out.push_back(Finding{"button-overlap", ScreenAudit::pathOf(b.button),
                                  rectText(b.box) + " lies over " + ScreenAudit::pathOf(a.button) + " " +
                                      rectText(a.box)});
        }
}

// ---------------------------------------------------------------- pictures

void ScreenAudit::Impl::checkPictures(const std::vector<Drawn>& drawn, Node* popup, std::vector<Finding>& out) const {
    const Rect screenRect = screen();
    std::set<std::string> reported;
    for (const Drawn& d : drawn) {
        if (d.node->getDisplayedOpacity() == 0 || textOwner(d.node)) continue;
        if (popup && !isAncestor(popup, d.node)) continue;
        const Rect box = d.box();
        if (area(intersection(intersection(box, d.clip), screenRect)) <= 0) continue;
        if (auto* figure = dynamic_cast<engine::SkeletonAnimation*>(d.node)) {
            if (figure->isPlaceholder())
                out.push_back(Finding{"animation-missing", ScreenAudit::pathOf(figure), "a placeholder figure"});
            continue;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(d.node);
        if (!sprite) continue;
        if (sprite->isPlaceholder()) {
            const std::string name = sprite->getTexture() ? sprite->getTexture()->getName() : "(no texture)";
            const std::string path = ScreenAudit::pathOf(sprite);
            if (reported.insert(path + name).second)
                out.push_back(Finding{"picture-missing", path, "\"" + name + "\" is drawn as a placeholder"});
        }
        // A picture that is most of a button's look stays on the button.
        for (Node* n = sprite->getParent(); n; n = n->getParent()) {
            auto* button = dynamic_cast<engine::ui::Button*>(n);
            if (!button) continue;
            if (sprite->getParent() == button) break;  // the button's own renderers
            const Rect face = button->getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, button->getContentSize()));
            if (area(box) >= kButtonPictureShare * area(face)) {
                if (std::string by = overshoot(box, face, kSlack); !by.empty())
                    out.push_back(Finding{"picture-outside-button", ScreenAudit::pathOf(sprite),
                                          rectText(box) + " passes its button " + ScreenAudit::pathOf(button) + " " +
                                              rectText(face) + ": " + by});
            }
            break;
        }
    }
}

// ---------------------------------------------------------------- screenshots

bool ScreenAudit::screenshot(const std::string& path, float pixelScale) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return false;
    const Size frame = director->getOpenGLView()->getFrameSize();
    desktop::SurfaceTarget target(int(std::lround(frame.width * pixelScale)), int(std::lround(frame.height * pixelScale)));
    if (!target.ok()) return false;
    desktop::SdlRenderer renderer(target);
    renderer.beginFrame(director->getVisibleSize());
    scene->visit(&renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
    return target.savePNG(path);
}

}  // namespace screens
