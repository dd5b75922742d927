// ScreenAudit: checks what a player sees of the running scene, through the
// engine's own drawing and hit testing. One audit visits the scene once with a
// recording renderer (every node handed to the renderer, in draw order, with
// its world transform and clip) that also draws everything but the texts
// into a small off-screen picture, then applies the rules:
//
//   button-covered      a visible, enabled button does not take a tap at its
//                       centre (a real touch goes down there, through the
//                       dispatcher, and is cancelled again): something drawn
//                       above it took the touch, or its own hit test fails;
//   button-off-screen   a button reaches past the screen's edge;
//   button-overlap      two buttons that show are drawn over each other;
//   reachable-behind    with a popup audited, a button of the page beneath
//                       takes a tap (the popup lets taps through to it);
//   text-off-screen     a text's ink (its laid-out lines) leaves the screen;
//   text-outside-box    a text's ink leaves its box: the button it belongs
//                       to, its own text area, or the panel drawn under its
//                       middle;
//   text-overlap        the ink of two texts overlaps;
//   glyph-missing       a character that the text's font (after the engine's
//                       fallbacks) or the glyph sheet lacks;
//   low-contrast        text colour against what is drawn under it, on the
//                       rendered pixels, below 4.5 : 1 (the WCAG ratio; an
//                       outline of its own that contrasts with the fill
//                       counts as the text's background);
//   picture-outside-button  a picture that is most of a button's look
//                       reaches past the button;
//   picture-missing     a picture drawn as the engine's placeholder;
//   animation-missing   a skeleton figure drawn as a placeholder, or an
//                       animation name the cache lacks (from the log).
//
// Nodes that do not show are left out: hidden, fully transparent, clipped
// away, or outside the screen (a button there is reported by its own rule).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {
class SurfaceTarget;
class SdlRenderer;
}  // namespace desktop

namespace screens {

constexpr double kMinContrast = 4.5;

// Where the audit looked: page name, window size ("2368x1334") and language column.
struct Where {
    std::string page, size, language;
};

struct Finding {
    std::string rule;
    std::string widget;  // path of names from the scene down
    std::string detail;
    // "page title-settings, 2368x1334, english: btnOk/lbl: text-outside-box: ..."
    std::string line(const Where& where) const;
};

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const engine::Color3B& a, const engine::Color3B& b);

class ScreenAudit {
public:
    // The contrast picture is drawn at `pixelScale` of the window's pixels (a quarter is plenty to
    // tell a panel's colour and keeps the audit quick).
    explicit ScreenAudit(float pixelScale = 0.25f);
    ~ScreenAudit();
    ScreenAudit(const ScreenAudit&) = delete;
    ScreenAudit& operator=(const ScreenAudit&) = delete;

    // Audits the running scene. With `popup` given, that node is the screen under audit: its buttons
    // must take their taps and the page's buttons outside it must not; its texts and pictures are
    // checked, and so are the page's that show around it.
    // A popup that is not `modal` may leave the page's buttons at work.
    std::vector<Finding> audit(engine::Node* popup = nullptr, bool modal = true);

    // Lines of the engine log that name a missing animation: hand them over while the page opens
    // (the audit reports them as animation-missing).
    void noteLogLine(const std::string& line);

    // Draws the running scene as a player sees it, texts included, at the window's full size and
    // saves it as a PNG; false (logged) on failure.
    static bool screenshot(const std::string& path, float pixelScale = 1);

    // The widget path the findings name.
    static std::string pathOf(const engine::Node* node);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace screens
