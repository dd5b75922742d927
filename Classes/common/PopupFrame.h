// popupFrame: the frame of a popup built in code, shared by the battle HUD's
// menu lists and the title's saved games: a dim button over the whole screen
// (a tap beside the panel closes the popup) and the scroll panel in the middle,
// which takes the taps that would otherwise reach the dim button through it.
#pragma once
#include <functional>

#include "base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace popupFrame {

inline constexpr float kDimScale = 20;
inline constexpr unsigned char kDimOpacity = 100;
// The panel frames four slots and a heading whatever the picture's own size.
inline const engine::Size kPanelSize(1400, 1000);

// Scales `node` by `scale`, or more when that leaves part of `area` uncovered around it.
void scaleToCover(engine::Node* node, float scale, const engine::Size& area);
// Adds the dim button ("btnDim", calling `onDim`) and the panel to `popup`, centred on a screen of `screen`.
void add(engine::Node* popup, const engine::Size& screen, const std::function<void()>& onDim);

// Covers the page `page` (a screen of `screen`) while a loaded match is being opened: a dark button
// ("loadingCover", z-order 1000) that swallows every touch, and "Loading..." over it ("lblLoading").
void addLoadingCover(engine::Node* page, const engine::Size& screen);

}  // namespace popupFrame
