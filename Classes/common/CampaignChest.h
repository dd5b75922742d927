// campaignChest: the wooden chest of a campaign chapter, one routine for the
// two places that open one: the battle HUD, which offers it over the win popup
// of a won stage, and the title's chest shop. It builds the chest popup from
// "CampaignChest.csb", runs the opening and draws, grants and shows the three
// rewards. Where the chest's turn and timer stand is the caller's business.
#pragma once
#include <functional>

#include "base/Geometry.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

namespace campaignChest {

inline constexpr const char* kLayout = "CampaignChest.csb";
inline constexpr const char* kName = "campaignChest";
inline constexpr int kDrawCount = 3;

enum Reward : int { kGoldReward, kLumberReward, kEventItemReward, kGemReward };
// The reward of one draw r (0-99): 20 % gold, 30 % lumber, 40 % an event item, 10 % gems.
Reward rewardOf(int draw);

// The chest popup named kName, centred on a screen of `screen` (not yet added to a parent): "btnOpen"
// calls `onOpen` and is invisible over the chest, the reward places are invisible, "btnOk" calls `onOk`,
// and the chest pulses over a glow after one shake. Null (logged) when the layout cannot be loaded.
engine::Node* create(const engine::Size& screen, const std::function<void(engine::Ref*)>& onOpen,
                     const std::function<void(engine::Ref*)>& onOk);
// The opening: the chest rises, jumps back to its place and then `opened` runs.
void runOpening(engine::Node* popup, const std::function<void()>& opened);
// Opens the chest: three draws of rand() % 100, each granted at once and shown on its place 0.5 s
// after the one before (named "reward0" to "reward2"); then "btnOk" jumps 650 up into view, `okJumpHeight` high. Returns the
// number of draws that gave gems.
int giveRewards(engine::Node* popup, float okJumpHeight);

}  // namespace campaignChest
