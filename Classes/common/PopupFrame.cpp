/*
 * Builds popup frames and loading covers from code, each piece centred on the screen size passed
 * in. A piece that cannot be created is left out and the rest is still added. The dim button gets
 * its scale from scaleToCover, while the loading cover uses a fixed one.
 */
#include "common/PopupFrame.h"

#include <algorithm>

#include "common/QuilLabel.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

using namespace engine;

namespace popupFrame {

void scaleToCover(Node* node, float scale, const Size& area) {
    if (!node) return;
    const Size box = node->getContentSize();
    // Twice the area and a little: a cover placed off the middle still reaches every edge.
    constexpr float kReach = 2.1f;
    // Takes the largest of the three scales, so the node keeps its proportions. A 100 x 50 box
    // over 1920 x 1080 needs 40.32 across and 45.36 up, so a given scale of 20 becomes 45.36. A
    // box without width or height would divide by zero and keeps the given scale.
    if (box.width > 0 && box.height > 0)
        scale = std::max({scale, area.width * kReach / box.width, area.height * kReach / box.height});
    node->setScale(scale);
}

void add(Node* popup, const Size& screen, const std::function<void()>& onDim) {
    if (!popup) return;
    const Vec2 centre(screen.width / 2, screen.height / 2);
    if (auto* dim = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST)) {
        dim->setName("btnDim");
        dim->setPosition(centre);
        scaleToCover(dim, kDimScale, screen);
        dim->setOpacity(kDimOpacity);
        dim->setColor(Color3B::BLACK);
        // Copies onDim, since the reference ends with this call while the button lives on.
        dim->addClickEventListener([onDim](Ref*) {
            if (onDim) onDim();
        });
        // Added before the panel at the same z-order, so the panel is drawn over it.
        popup->addChild(dim);
    }
    if (auto* panel = ui::ImageView::create("verticalScrollBackground.png", ui::TextureResType::PLIST)) {
        panel->setScale9Enabled(true);
        panel->setContentSize(kPanelSize);
        panel->setPosition(centre);
        panel->setTouchEnabled(true);
        popup->addChild(panel);
    }
}

void addLoadingCover(Node* page, const Size& screen) {
    if (!page) return;
    constexpr float kCoverScale = 100;
    constexpr unsigned char kCoverOpacity = 150;
    constexpr int kCoverZOrder = 1000;
    constexpr int kLoadingTextSize = 80;
    const Vec2 centre(screen.width / 2, screen.height / 2);
    if (auto* cover = ui::Button::create("uiBoxSmall.png", "", "", ui::TextureResType::PLIST)) {
        cover->setName("loadingCover");
        cover->setPosition(centre);
        cover->setScale(kCoverScale);
        cover->setColor(Color3B::BLACK);
        cover->setOpacity(kCoverOpacity);
        cover->setPressedActionEnabled(false);
        page->addChild(cover, kCoverZOrder);
    }
    // Shown as it stands: no sheet lookup.
    if (QuilLabel* loading = QuilLabel::create("Loading...", kLoadingTextSize, Color3B::WHITE, true, false,
                                               QuilLabel::kAlignCenter, false)) {
        loading->setName("lblLoading");
        loading->setPosition(centre);
        // Placed beside the cover, one step above it, rather than inside it, where it would take
        // on the cover's scale of 100.
        page->addChild(loading, kCoverZOrder + 1);
    }
}

}  // namespace popupFrame
