// The battle HUD's part of the action game's remnants: the auto-targeting
// switch, the pot-soul flight and the warp its stage title reads. No screen of
// the game calls them.
#include <climits>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Where the soul ends and where the counter slides in and back out.
const Vec2 kSoulEnd(603.17f, 1209.88f);
const Vec2 kCounterOut(900, 1166), kCounterIn(710, 1166);

}  // namespace

void HudLayer::toggleAuto(bool showMessage) {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) flipAutoTargeting(world->isAutoTargetingOn, showMessage);
}

bool HudLayer::warpStage(WarpStage& out) const {
    const HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return false;
    out = WarpStage{world->indexToWarp, world->stageIndex, world->isBossMap};
    return true;
}

void HudLayer::showPotSoul(const Vec2& from) {
    if (Sprite* soul = Sprite::createWithSpriteFrameName("potSoul.png")) {
        addChild(soul, 100);
        if (HelloWorld* world = GameManager::getInstance()->getWorld()) soul->setScale(world->getScale());
        soul->setPosition(from);
        soul->setOpacity(0);
        soul->runAction(FadeIn::create(1.0f));
        soul->runAction(Sequence::create(EaseInOut::create(MoveBy::create(1.0f, Vec2(0, 100)), 2),
                                         EaseInOut::create(MoveTo::create(0.7f, kSoulEnd), 2),
                                         CallFunc::create([this] { onPotSoulMoveDone(); }), RemoveSelf::create()));
    }
    Node* counter = legacyWidget("potCounter");
    if (!counter) return;
    counter->setPosition(kCounterOut);
    counter->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.4f, kCounterIn),
                                        DelayTime::create(1.0f), MoveTo::create(0.3f, kCounterOut)));
    counter->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(0.4f), DelayTime::create(1.0f),
                                        FadeOut::create(0.3f)));
    const int count = storeKey::get(storeKey::kPotSoulCount);
    if (auto* label = dynamic_cast<ui::Text*>(counter->getChildByName("lblCount"))) label->setString(std::to_string(count));
    // The count stops at the int limit.
    if (count < INT_MAX) storeKey::set(storeKey::kPotSoulCount, count + 1);
}
