// TextColours: the colours the pages write their texts in, named by what the
// texts stand on. The pack's panels ("uiBox") and blue buttons are dark, so
// the texts on them are light; its small buttons ("uiBoxSmall") and the
// parchment of the code-built popups are light, so the texts on those are
// dark. The screen audit checks every text against what is drawn under it
// (4.5 : 1 at least). A page that writes on a panel or button takes its
// colour here.
#pragma once
#include "base/Color.h"

namespace textColour {
// Captions, titles and values on the dark panels and the blue buttons.
inline constexpr engine::Color3B kOnPanel{246, 240, 226};
// The title menu's captions: its green, light enough for the dark buttons.
inline constexpr engine::Color3B kTitleMenu{178, 240, 150};
// A price or count the player cannot meet, on a dark panel.
inline constexpr engine::Color3B kShortfall{255, 128, 118};
// Texts on parchment (scrolls, boards, the code-built popups' panels) and on the light small buttons: a grey
// darker than the pages' own (78, 78, 78), which a greyed empty slot would leave too faint.
inline constexpr engine::Color3B kOnLight{44, 40, 48};
}  // namespace textColour
