// ResultPopupLook: the look of the result popup that the battle HUD and the
// editor HUD both build at the end of a map: a dimming backdrop that swallows
// touches, the panel, the title, five hidden rows (time, gold, lumber,
// produced and killed units; title, icon and value each), the hidden OK and
// the red flag that tips over after a loss. Each HUD words the texts, labels
// its OK and counts its rows its own way.
#pragma once
#include <string>

#include "base/Color.h"
#include "base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class QuilLabel;

namespace resultPopupLook {

struct Row {
    const char* title;  // names of the row's three pieces
    const char* icon;
    const char* value;
    const char* iconFrame;
    const char* firstValue;
};
constexpr int kRowCount = 5;
enum RowIndex : int { kTimeRow = 0, kGoldRow, kLumberRow, kProduceRow, kKillRow };
extern const Row kRows[kRowCount];
extern const engine::Color3B kTextGrey, kCaptionGrey;
constexpr float kTickSeconds = 0.1f;
// The count-up's steps: seconds of the time row, gold or lumber, units.
constexpr float kTimeStep = 30;
constexpr int kResourceStep = 1000, kUnitStep = 5;

// A grey glyph label at `at`, named when `name` is given; null when none can be made.
QuilLabel* addLabel(engine::Node* parent, const std::string& value, float fontSize, int align, const engine::Vec2& at,
                    const char* name = nullptr);
// The dimming backdrop that swallows every touch on a screen of `screen` (and past it, in a wider
// window), and the panel over it.
void addBackdropAndPanel(engine::Node* parent, const engine::Size& screen);
// Builds the popup's pieces on `popup` for a screen of `screen`; the OK ("btnOk", hidden) is returned for
// its HUD to label and bind.
engine::ui::Button* build(engine::Node* popup, const engine::Size& screen, const std::string& title,
                          const std::string (&rowTitles)[kRowCount], bool won);
// One reveal step of a row: shows its title and icon, or else its value; false when both were shown.
bool revealRow(engine::Node* popup, int row);
// Writes a row's value text, when the value is there.
void showRowValue(engine::Node* popup, int row, const std::string& text);

}  // namespace resultPopupLook
