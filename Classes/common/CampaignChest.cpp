// The campaign chest's popup, opening and draws (see CampaignChest.h).
#include "common/CampaignChest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "core/Node.h"
#include "net/TolvaneServerManager.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace campaignChest {

namespace {

// Draw thresholds: below the first gold, then lumber, then the event item, else gems.
constexpr int kGoldBelow = 20, kLumberBelow = 50, kEventItemBelow = 90;
constexpr int kGold = 150, kLumber = 100, kGems = 10;
constexpr int kEventItemMission = 1;  // the monthly task the chest's event items count for

// Pairs a reward with the name of the layout node that giveRewards clones to show it.
struct RewardLook {
    Reward reward;
    const char* templ;
};
const RewardLook kLooks[] = {
    {kGoldReward, "imgGold"}, {kLumberReward, "imgLumber"}, {kEventItemReward, "imgEventItem"}, {kGemReward, "imgGem"}};

// The months whose event item picture has a size of its own; the others keep the layout's.
struct ItemSize {
    int month;
    Size size;
};
const ItemSize kItemSizes[] = {{12, Size(73, 88)}, {1, Size(85, 60)}, {2, Size(88, 88)}, {3, Size(75, 76)}};

constexpr float kShakeWidth = 10, kShakeStep = 0.07f;
constexpr int kShakeCount = 5;
// The opening uses kRise twice, 100 up and then 100 down within the jump, so the chest ends where
// it began.
constexpr float kRise = 100, kRiseSeconds = 1.0f, kRiseRate = 2, kDropSeconds = 0.4f, kDropHeight = 200;
constexpr float kRewardGap = 0.5f, kRewardJumpSeconds = 0.3f, kRewardJumpHeight = 50;
constexpr float kOkDelay = 1.2f, kOkRise = 650, kOkJumpSeconds = 0.5f;

// Lets callers carry on without a node the layout lacks: they get null, and the log key holds the
// name, so each missing name is reported separately. A null popup gives null without a log, which
// covers dressEventItem being handed no template.
Node* child(Node* popup, const std::string& name) {
    Node* node = popup ? ui::Helper::seekNodeByName(popup, name) : nullptr;
    if (!node && popup) logOnce("chest-layout:" + name, std::string(kLayout) + " lacks " + name);
    return node;
}

std::string placeName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "imgPos%d", i);
    return name;
}

// The month's picture on the event item's icon.
void dressEventItem(Node* templ) {
    auto* icon = dynamic_cast<ui::ImageView*>(child(templ, "imgIcon"));
    if (!icon) return;
    const int month = TolvaneServerManager::getInstance()->getMonth();
    if (month < 1 || month > 12) {
        log("campaign chest: server month %d names no event item; the layout's picture stays", month);
        return;
    }
    char picture[32];
    std::snprintf(picture, sizeof picture, "eventItem%d.png", month);
    // Read before the new picture is loaded, since loading may resize the icon to the picture.
    Size shown = icon->getContentSize();  // the layout's, for the months without a size of their own
    icon->loadTexture(picture, ui::TextureResType::PLIST);
    for (const ItemSize& entry : kItemSizes)
        if (entry.month == month) shown = entry.size;
    // Must be off before the size is set; otherwise the icon takes its size from the texture and
    // ignores the one chosen here.
    icon->ignoreContentAdaptWithSize(false);
    icon->setContentSize(shown);
}

// Pays out one draw. An event item is not a currency: it adds one step to the monthly task
// kEventItemMission.
void grant(Reward reward) {
    GameManager* gm = GameManager::getInstance();
    switch (reward) {
        case kGoldReward: gm->addCoin(kGold); break;
        case kLumberReward: gm->addTree(kLumber); break;
        case kEventItemReward: gm->addMonthlyEventProgress(kEventItemMission, 1); break;
        case kGemReward: gm->addGem(kGems); break;
    }
}

std::string rewardName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "reward%d", i);
    return name;
}

// A point of `node`'s parent in `popup`'s space.
Vec2 placeIn(Node* popup, Node* node) {
    // Goes through world space because the node may sit in a nested container, while the reward
    // clones are direct children of the popup.
    return popup->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace

// Each threshold is the first draw of the next reward: 19 is gold, 20 and 49 are lumber, 50 and 89
// an event item, 90 gems. The tests rely on the thresholds rising in this order.
Reward rewardOf(int draw) {
    if (draw < kGoldBelow) return kGoldReward;
    if (draw < kLumberBelow) return kLumberReward;
    if (draw < kEventItemBelow) return kEventItemReward;
    return kGemReward;
}

Node* create(const Size& screen, const std::function<void(Ref*)>& onOpen, const std::function<void(Ref*)>& onOk) {
    Node* popup = ui::LayoutLoader::createNode(kLayout);
    if (!popup) {
        logOnce("chest-layout-missing", std::string("campaign chest: the layout ") + kLayout + " could not be loaded");
        return nullptr;
    }
    popup->setName(kName);
    const Size box = popup->getContentSize();
    // Half of what the box leaves free on each axis: a box 600 wide on a screen 1000 wide starts
    // at x = 200.
    popup->setPosition(Vec2(screen.width / 2 - box.width / 2, screen.height / 2 - box.height / 2));

    if (auto* open = dynamic_cast<ui::Button*>(child(popup, "btnOpen"))) {
        open->addClickEventListener(onOpen);
        // Zero opacity instead of hiding, because a hidden widget would get no touches and the
        // chest could not be tapped.
        open->setOpacity(0);
    }
    if (Node* chest = child(popup, "imgChest")) {
        GameManager* gm = GameManager::getInstance();
        gm->makeItScaleUpAndDown(chest);
        gm->addGlowBack(chest);
        gm->shakeIt(chest, kShakeWidth, kShakeCount, kShakeStep);
    }
    // The places are only position markers: giveRewards reads where they are and puts its clones
    // there, so they stay invisible.
    for (int i = 0; i < kDrawCount; ++i)
        if (Node* place = child(popup, placeName(i))) place->setOpacity(0);
    if (auto* ok = dynamic_cast<ui::Button*>(child(popup, "btnOk"))) ok->addClickEventListener(onOk);
    return popup;
}

// Without a chest node there is nothing to animate, so `opened` runs at once and the caller's
// sequence still goes on.
void runOpening(Node* popup, const std::function<void()>& opened) {
    Node* chest = child(popup, "imgChest");
    if (!chest) {
        if (opened) opened();
        return;
    }
    // Ends the endless pulse begun in create, which would otherwise run on through the rise and
    // the jump.
    chest->stopAllActions();
    chest->runAction(Sequence::create(EaseOut::create(MoveBy::create(kRiseSeconds, Vec2(0, kRise)), kRiseRate),
                                      JumpBy::create(kDropSeconds, Vec2(0, -kRise), kDropHeight, 1),
                                      CallFunc::create(opened)));
}

int giveRewards(Node* popup, float okJumpHeight) {
    if (!popup) return 0;
    if (auto* chest = dynamic_cast<ui::ImageView*>(child(popup, "imgChest")))
        chest->loadTexture("chestWoodOpen.png", ui::TextureResType::PLIST);
    // Counts draws, not gems: three gem draws return 3 while 30 gems are granted.
    int gems = 0;
    for (int i = 0; i < kDrawCount; ++i) {
        const Reward reward = rewardOf(std::rand() % 100);
        // Granted before it shows: closing the popup early loses nothing.
        grant(reward);
        if (reward == kGemReward) ++gems;
        Node* templ = nullptr;
        for (const RewardLook& look : kLooks)
            if (look.reward == reward) templ = child(popup, look.templ);
        // Changes the template itself, so it has to come before the clone is taken.
        if (reward == kEventItemReward) dressEventItem(templ);
        auto* widget = dynamic_cast<ui::Widget*>(templ);
        Node* place = child(popup, placeName(i));
        // Only the display is skipped here; the reward is already granted and counted.
        if (!widget || !place) continue;
        // A clone for each draw, since the draws are independent and the same reward can come up
        // more than once.
        ui::Widget* shown = widget->clone();
        if (!shown) continue;
        popup->addChild(shown);
        shown->setName(rewardName(i));
        shown->setPosition(placeIn(popup, place));
        shown->setOpacity(0);
        // Draw i waits 0.5 s times i, so the three appear at 0, 0.5 and 1.0 s, each with a hop on
        // the spot that ends 0.3 s later.
        shown->runAction(Sequence::create(DelayTime::create(kRewardGap * float(i)),
                                          CallFunc::create([shown] { shown->setOpacity(255); }),
                                          JumpBy::create(kRewardJumpSeconds, Vec2::ZERO, kRewardJumpHeight, 1)));
    }
    // The button sets off at 1.2 s, while the third reward is still hopping until 1.3 s, and lands
    // at 1.7 s. A larger kDrawCount or kRewardGap needs a longer kOkDelay to keep this order.
    if (Node* ok = child(popup, "btnOk"))
        ok->runAction(Sequence::create(DelayTime::create(kOkDelay),
                                       JumpBy::create(kOkJumpSeconds, Vec2(0, kOkRise), okJumpHeight, 1)));
    return gems;
}

}  // namespace campaignChest
