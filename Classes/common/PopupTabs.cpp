/*
 * Restyles a row of tab buttons found by number under a root, deriving their depth from the strip
 * they overlap. It keeps no state, so it has to be called again after each change of tab.
 */
#include "common/PopupTabs.h"

#include <string>

#include "base/Color.h"
#include "base/Geometry.h"
#include "core/Node.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {
const Size kSelectedTab(250.35f, 237.16f), kOtherTab(250.35f, 199.01f);
}

void popupTabs::select(Node* root, int count, int selected) {
    if (!root) return;
    Node* strip = ui::Helper::seekNodeByName(root, "tabBack");
    // Without a strip the depths are counted from 0: the chosen tab gets 1 and the others -1.
    const int stripZ = strip ? strip->getLocalZOrder() : 0;
    for (int n = 0; n < count; ++n) {
        Node* button = ui::Helper::seekNodeByName(root, "btnTab" + std::to_string(n));
        if (!button) continue;
        // A selected value outside 0 to count - 1 matches no tab, and all are drawn as unchosen.
        const bool chosen = n == selected;
        button->setContentSize(chosen ? kSelectedTab : kOtherTab);
        button->setColor(chosen ? Color3B::WHITE : Color3B::GRAY);
        button->setLocalZOrder(chosen ? stripZ + 1 : stripZ - 1);
        if (Node* icon = ui::Helper::seekNodeByName(root, "imgTabIcon" + std::to_string(n)))
            icon->setLocalZOrder(button->getLocalZOrder());
    }
}
