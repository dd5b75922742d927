// PopupTabs: the tab row of the tabbed popups (the shop, the video store).
// The selected tab button "btnTab<n>" stands taller and white, one above the
// popup's "tabBack" strip; the others are shorter and grey, one below it;
// each icon "imgTabIcon<n>" takes its button's depth.
#pragma once

namespace engine {
class Node;
}

namespace popupTabs {

// Draws the `count` tab buttons under `root` with tab `selected` chosen.
void select(engine::Node* root, int count, int selected);

}  // namespace popupTabs
