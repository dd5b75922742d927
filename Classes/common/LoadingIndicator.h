// The loading indicator the pages and the battle HUD share: a full-screen
// darkened button that takes every touch ("btnIndicator", z 1000) under the
// text "Loading..." ("lblIndicator", z 1001), both centred on the screen.
#pragma once
#include "base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace loadingIndicator {

constexpr int kCoverZOrder = 1000;
constexpr int kTextZOrder = 1001;

// Adds the indicator to `parent` over a screen of `size`; returns its cover (null when it could not be made).
engine::ui::Button* show(engine::Node* parent, const engine::Size& size);
// Removes up to `limit` covers and as many texts from `parent` (with cleanup); none is fine.
void hide(engine::Node* parent, int limit);

}  // namespace loadingIndicator
