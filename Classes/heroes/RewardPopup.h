// rewardPopup: the reward popups of the pages that hand out prizes (the
// roulette and the title's post box), built once here: a popup listing heroes
// ("UnitRewardMessageBox.csb") or one showing a resource amount
// ("GemRewardMessageBox.csb"). Each opens on its page's popup stack, unrolls
// its scroll, shows the caller's text as given and returns its OK button: the
// caller binds OK to what grants the prize. Granting and the flying icons are
// the pages' own (RewardFlight carries the icons).
#pragma once
#include <string>

#include "base/Geometry.h"

class LayoutLookup;
class PageBase;

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace rewardPopup {

inline constexpr const char* kUnitLayout = "UnitRewardMessageBox.csb";
inline constexpr const char* kResourceLayout = "GemRewardMessageBox.csb";
inline constexpr const char* kUnitPopupName = "unitRewardMessageBox";
inline constexpr int kPopupZOrder = 4;
// Hero slots of the unit popup: x of slot k = kFirstSlotX + kSlotStep * k.
inline constexpr float kFirstSlotX = 192, kSlotStep = 281, kSlotDrop = 10, kFigureDrop = 45;
inline constexpr float kRowEndMargin = 140, kRowHeight = 287, kRowCentring = 110;

// The resources a reward popup shows, by the number the roulette stores with them.
enum Resource : int { kGold = 0, kLumber = 1, kGems = 2 };
struct ResourceLook {
    const char* icon;     // the popup's icon of the resource
    const char* amount;   // the popup's amount label
    const char* sprite;   // frame name of its flying icon
    const char* barIcon;  // its icon in the top bar's layout
};
// Null for a number outside 0 to 2.
const ResourceLook* look(int type);

// Loads `file` onto `page` as the popup `name` (z 4, pushed, centred on the page's size), puts a rotating glow
// behind "imgBackground" when `glow`, unrolls it, captions "btnOk" with "ok" and shows `text` verbatim in
// "lblDescription". Null, logged, when the layout is missing.
engine::Node* open(PageBase* page, LayoutLookup& layout, const char* file, const char* name, const char* text,
                   bool glow);
// The unit popup: one slot per hero of the hero list text `units` (kept as HeroPage::readHeroList keeps them),
// each with its level and rank colour and the hero's figure. Its "btnOk", or null.
engine::ui::Button* showUnits(PageBase* page, LayoutLookup& layout, const std::string& units, const char* text,
                              bool glow);
// The resource popup as the popup `name`: only the row of resource `type` shows `amount`, at the height of the
// gold row (the gem row stands on the gold row in any case). Its "btnOk", or null.
engine::ui::Button* showResource(PageBase* page, LayoutLookup& layout, const char* name, int type, int amount,
                                 const char* text);
// `node`'s position in the space of `page` (both in one tree); `fallback` when either is missing.
engine::Vec2 positionOn(engine::Node* page, engine::Node* node, const engine::Vec2& fallback = engine::Vec2());

}  // namespace rewardPopup
