// TalkBox: the talk box of the tutorials (the first stage's and the base's)
// and of the one-off explanation popups: a wide nine-slice "uiBox.png" that
// takes taps, and a black text beside the speaker's picture that types itself
// out a few bytes at a time, never showing half a character.
#pragma once
#include <functional>
#include <string>

#include "base/Geometry.h"

namespace engine {
class Label;
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine

namespace talkBox {

constexpr float kBoxY = 330;
inline const engine::Size kBoxSize(2000, 500);
inline const engine::Size kTextArea(1500, 450);
// The text stands this far right of the box's centre, the speaker this far left.
constexpr float kTextOffset = 200, kSpeakerOffset = 750;

// The box, touch enabled, at `at` under `parent` at local z-order `z`; a tap calls `onTap`.
engine::ui::ImageView* addBox(engine::Node* parent, const engine::Vec2& at, int z, std::function<void()> onTap);
// The text "lbl" showing `text`, black, at the box's `at` + (kTextOffset, 0) in a kTextArea, left-aligned and
// centred vertically.
engine::Label* addText(engine::Node* parent, const engine::Vec2& at, const std::string& text, int fontSize);
// `label` shows the first `bytes` bytes of `text`, cut back to the last whole character.
void showTyped(engine::Label* label, const std::string& text, int bytes);

}  // namespace talkBox
