// TalkBox: the talk box of the tutorials (the first stage's and the base's)
// and of the one-off explanation popups: a wide nine-slice "uiBox.png" that
// takes taps, and a light text beside the speaker's picture that types itself
// out a few bytes at a time, never showing half a character. Also the how-to
// box that the campaign and editor HUDs' tutorials show once a talk box is
// dismissed, with its picture or, for steps 1 and 10, its picture loop.
#pragma once
#include <cstddef>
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
// The text "lbl" showing `text`, light on the dark box, at the box's `at` + (kTextOffset, 0) in a kTextArea,
// left-aligned and
// centred vertically.
engine::Label* addText(engine::Node* parent, const engine::Vec2& at, const std::string& text, int fontSize);
// `label` shows the first `bytes` bytes of `text`, cut back to the last whole character.
void showTyped(engine::Label* label, const std::string& text, int bytes);
// The byte count that shows one whole character more of `text` than `bytes` does (`bytes` + 1 at or past
// the end, so a typing step can still tell the end apart from the whole text).
size_t nextTypedLength(const std::string& text, size_t bytes);

// ---- the tutorials' how-to box
inline const engine::Size kHowToFrameSize(690, 290);
constexpr float kHowToFrameFromTop = 150;
constexpr float kHowToLoopSeconds = 0.1f;
// A visible node (not yet added) holding the nine-slice frame "imgFrame" of kHowToFrameSize at (width / 2,
// height - kHowToFrameFromTop) of `screen` and, at the same point, the empty picture "imgContent".
engine::Node* makeHowTo(const engine::Size& screen);
// Steps 1 and 10 show a loop of pictures in place of their own picture.
bool isAnimatedHowTo(int step);
// One tick of a step's loop: advances `count` (13 wraps it to -1 in an animated step, so a cycle lasts 14 ticks)
// and returns the picture due at the new count, or null where the last picture stays.
const char* nextHowToPicture(int step, int& count);

}  // namespace talkBox
