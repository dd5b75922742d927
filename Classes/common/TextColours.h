// TextColours: the colours the pages write their texts in, named by what the
// texts stand on. The pack's panels and buttons are dark, so the texts on them
// are light; the screen audit checks every text against what is drawn under
// it (4.5 : 1 at least). A page that writes on a panel takes its colour here.
#pragma once
#include "base/Color.h"

namespace textColour {
// Captions, titles and values on the pack's panels and buttons.
inline constexpr engine::Color3B kOnPanel{246, 240, 226};
// The title menu's captions: its green, light enough for the dark buttons.
inline constexpr engine::Color3B kTitleMenu{178, 240, 150};
// A price or count the player cannot meet, on a dark panel.
inline constexpr engine::Color3B kShortfall{255, 128, 118};
// Texts on the light paper of the scrolls and boards that code-built popups stand on: the pages' dark grey.
inline constexpr engine::Color3B kOnPaper{78, 78, 78};
}  // namespace textColour
