// Construction (a worker disappears into its site until the building is
// finished) and the production queue of buildings that train units: one
// button per queued unit above the building, the first with a progress dial,
// a half-second tick that creates finished units when food allows.
#include "actions/Actions.h"
#include "actions/ProgressTo.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "render/ProgressTimer.h"
#include "ui/Button.h"
#include "units/EnemyBase.h"
#include "units/Movable.h"
#include "units/MovableSteps.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
constexpr double kRefund = 0.7;
constexpr float kProductTick = 0.5f;
constexpr int kChopSounds = 7;
constexpr float kChopSoundGap = 0.2f;

HelloWorld* world() { return GameManager::getInstance()->getWorld(); }

// A dial made from the unit type's picture, named "timer", at 0 percent.
ProgressTimer* makeDial(HelloWorld* w, int unitType) {
    // The name set below is how runDial(), pauseProcess() and resumeProcess() find the dial again
    // among a button's children.
    ProgressTimer* dial = ProgressTimer::create(w->getSpriteForUnit(unitType));
    if (!dial) return nullptr;
    dial->setType(ProgressTimer::Type::RADIAL);
    dial->setName("timer");
    dial->setPercentage(0);
    return dial;
}

// The dial is display only; productCompleteTimer decides when a unit is finished, so both must be
// started with the same seconds.
void runDial(ui::Button* button, float seconds) {
    if (!button) return;
    if (Node* dial = button->getChildByName("timer")) dial->runAction(ProgressTo::create(seconds, 100));
}
}  // namespace

namespace unitsteps {

// Null means the tutorial did not move on: there is no world or HUD, the stage is not 0, or the
// HUD gave no icon. Callers hang rewards and hints on a non-null result.
Sprite* advanceTutorial(int from, int to) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* w = gm->getWorld();
    HudLayer* hud = gm->getHudLayer();
    if (!w || !hud || w->stageIndex != 0) return nullptr;
    return hud->enterTutorialStep(from, to);
}

// ---- construction

void startConstruction(Movable& worker) {
    HelloWorld* w = world();
    worker.isGoingToBuild = false;
    log("builder building start");
    if (!w) return;
    EnemyBase* building = w->buildTheBuilding(worker.builderBuildingIndex, int(worker.builderCoordinate.x),
                                              int(worker.builderCoordinate.y), int(worker.builderSize.width),
                                              int(worker.builderSize.height), worker.builderSpriteName,
                                              worker.alliSide, worker.isEnemy);
    // If no building results, the worker stays visible and able to act, since its state is changed
    // only at the end.
    if (!building) return;
    // Both devices number a player's raised buildings alike.
    if (w->isMultiplay) building->unitID = w->nextPlacedBuildingID(worker.alliSide);
    // The same time feeds the dial, buildingCompleteTime and the completion action, so picture and
    // result finish together.
    const float time = HelloWorld::getUnitCreateTime(building->unitType);

    if (worker.alliSide == Movable::kPlayerSide) {
        Sprite* box = Sprite::createWithSpriteFrameName("uiBox.png");
        if (box) {
            box->setPosition(building->getPosition() + Vec2(50, building->getBoundingBox().size.height / 2 + 10));
            w->addChild(box, 1000);
            box->setScale(0.3f);
            if (ProgressTimer* dial = makeDial(w, building->unitType)) {
                dial->setPosition(Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
                box->addChild(dial);
                // The worker may be gone when the dial ends: it is referred to weakly.
                MovableRef builder(&worker);
                // The order matters: the worker forgets the dial before the box is removed,
                // because the box is the dial's parent and takes it along. Otherwise processTimer
                // would still point at a removed dial.
                dial->runAction(Sequence::create(ProgressTo::create(time, 100), CallFunc::create([builder] {
                                                     if (Movable* m = builder.get()) m->resetProcessTimer();
                                                 }),
                                                 CallFunc::create([box] { box->removeFromParent(); })));
                log("building dur %f", time);
                // Lets pauseProcess() and resumeProcess() on the worker reach this dial.
                worker.processTimer = dial;
            }
        }
    }
    w->deselect(&worker);

    worker.builderBuilding = building;
    building->setRotation(0);
    building->buildingCompleteTime = time;
    building->checkVisible();
    building->setSpriteFrame("underConstrunction0.png");
    GameManager::getInstance()->runAnimation(building, "underConstrunction", true, false);
    log("builer building");

    Movable* self = &worker;
    // Seven sounds 0.2 seconds apart last 1.4 seconds, whatever the construction time is.
    worker.runAction(Repeat::create(
        Sequence::create(DelayTime::create(kChopSoundGap), CallFunc::create([self] { self->playTreeSound(); })),
        kChopSounds));
    // Completion is timed on the worker, not on the building, so it still fires and frees the
    // worker if the building is destroyed meanwhile. The tag sets it apart from the sound action.
    Action* completion = Sequence::create(DelayTime::create(float(building->buildingCompleteTime)),
                                          CallFunc::create([self] { self->onBuildComplete(); }));
    completion->setTag(Movable::kConstructionTag);
    worker.runAction(completion);

    // While inside the site the worker neither fights nor can be fought: kNoAttack makes
    // checkAttackTargetReturnSuccess() refuse, and untouchable makes attackers drop it.
    // onBuildComplete() must undo each of these settings.
    worker.setVisible(false);
    worker.isBuildingABuilding = true;
    worker.attackType = Movable::kNoAttack;
    worker.untouchable = true;
}

}  // namespace unitsteps

// Ends the construction for the worker in any case; only the finishing of the building depends on
// the building still standing.
void Movable::onBuildComplete() {
    log("building complete");
    HelloWorld* w = world();
    if (w) {
        // The tutorial's first buildings pay a reward and move it on.
        struct Reward {
            int from, to;
            const char* frame;
            int gold, lumber;
        };
        static const Reward kRewards[] = {{6, 7, "barracks.png", 800, 400}, {7, 8, "swordmanStand0.png", 300, 0}};
        for (const Reward& r : kRewards) {
            // Only a tutorial that moves on pays: a stage 0 without one gives nothing.
            Sprite* icon = unitsteps::advanceTutorial(r.from, r.to);
            if (!icon) continue;
            icon->setSpriteFrame(r.frame);
            // Cancels the image scale: at 0.5 the icon is drawn at 2.
            icon->setScale(1 / w->imageScale);
            w->addGold(r.gold);
            if (r.lumber) w->addLumber(r.lumber);
            // One completion pays one reward. Without the break, the step 7 just reached by the
            // first row could match the second row at once.
            break;
        }
    }
    Movable* building = builderBuilding.get();
    // A building destroyed meanwhile is not finished.
    if (w && building && !building->isDead && building->getParent()) w->setAfterBuildingProcess(building);
    untouchable = false;
    setVisible(true);
    // A worker still carrying gold or wood keeps kNoAttack.
    if (!isCarryingGold && !isCarryingTree) attackType = kMeleeAttack;
    isBuildingABuilding = false;
    stopNew();
}

void Movable::resetProcessTimer() { processTimer = nullptr; }

// Serves both roles: processTimer is a worker's construction dial, btns is a building's queue.
// Only the front button's dial is ever running, so only that one is paused.
void Movable::pauseProcess() {
    if (processTimer) processTimer->pause();
    for (ui::Button* button : btns) button->pause();
    if (!btns.empty())
        if (Node* dial = btns.front()->getChildByName("timer")) dial->pause();
}

void Movable::resumeProcess() {
    if (processTimer) processTimer->resume();
    for (ui::Button* button : btns) button->resume();
    if (!btns.empty())
        if (Node* dial = btns.front()->getChildByName("timer")) dial->resume();
}

// ---- production

void Movable::queueUnit(int type) {
    // Adds one unit to the end of the queue. No price is taken and no food is checked here; food
    // is tested when the unit is due.
    HelloWorld* w = world();
    if (!w) return;
    ui::Button* button = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST);
    if (!button) return;
    Node* parent = getParent();
    // The button goes on the layer above the building's parent. Without such a layer it is still
    // queued, only not shown.
    if (Node* layer = parent ? parent->getParent() : nullptr) layer->addChild(button, 10);
    // The tag is the queue's only record of the unit type; productUpdate() and cancelProduct()
    // read it back.
    button->setTag(type);
    btns.pushBack(button);
    button->setScale(0.4f * w->imageScale);
    // The building may be gone when a stale button is tapped.
    MovableRef self(this);
    button->addClickEventListener([self, button](Ref*) {
        if (Movable* building = self.get()) building->cancelProduct(button);
    });

    const Vec2 centre(button->getContentSize().width / 2, button->getContentSize().height / 2);
    if (Sprite* picture = w->getSpriteForUnit(type)) {
        picture->setPosition(centre);
        picture->setOpacity(50);
        button->addChild(picture);
    }
    if (ProgressTimer* dial = makeDial(w, type)) {
        dial->setScale(2.0f);
        dial->setPosition(centre);
        button->addChild(dial);
    }
    // Only the front unit is in production. Later ones get their time when they move up, in
    // productUpdate() or cancelProduct().
    if (btns.size() == 1) {
        productCompleteTimer = HelloWorld::getUnitCreateTime(type);
        runDial(button, productCompleteTimer);
    }
    updateProductButtons();

    if (type == UnitType::kSwordman) {
        if (Sprite* icon = unitsteps::advanceTutorial(8, 10)) {
            icon->setScale(1);
            icon->setSpriteFrame("handIcon.png");
            const float down = 100;
            // The hand taps twice in 0.45 seconds and rests for one; Place puts it back at its
            // start each round.
            icon->runAction(RepeatForever::create(Sequence::create(
                Place::create(Vec2(w->size.width / 2 - 750, 380)), MoveBy::create(0.1f, Vec2(0, -down)),
                MoveBy::create(0.1f, Vec2(0, down)), MoveBy::create(0.1f, Vec2(0, -down)),
                MoveBy::create(0.15f, Vec2(0, down)), DelayTime::create(1))));
        }
    }
}

void Movable::updateProductButtons() {
    HelloWorld* w = world();
    const float scale = w ? w->imageScale : 0.5f;
    // The row starts at the building's left edge and follows queue order. For a width of 4 tiles
    // and a scale of 0.5 the x offsets are -100, -60, -20 and so on.
    for (size_t i = 0; i < btns.size(); ++i)
        btns.at(i)->setPosition(getPosition() +
                                Vec2(-(buildingOccupySize.width * 50) / 2 + float(i) * 80 * scale, 50));
}

void Movable::startProductSchedule() { schedule(&Movable::productUpdate, kProductTick); }

void Movable::productUpdate(float dt) {
    if (btns.empty()) return;
    // Keeps falling below zero while food is short, so the finished unit stays in front and is
    // tried again on each tick.
    productCompleteTimer -= dt;
    if (productCompleteTimer > 0) return;
    HelloWorld* w = world();
    if (!w) return;
    GameManager* gm = GameManager::getInstance();
    ui::Button* first = btns.front();
    const int type = first->getTag();
    // Reaching the limit exactly is allowed: with foodMax 20 and 18 in use a unit of 2 is made,
    // with 19 in use it waits.
    if (w->foodMax < w->foodInUse + gm->getFoodUseForUnit(type)) return;

    // The first approach point is the one just outside the footprint's lower left corner, as
    // refreshApproachPoints() adds it first.
    const Vec2 at = approachPointCount > 0 ? approachingPoints[0] : getPosition();
    if (w->isMultiplay && !isEnemy) {
        // Both devices make the unit at the stamped frame, with the id it takes here.
        HMsg record;
        record.msgType = "9";
        record.sourceIDs = std::to_string(++w->nextHeroID);
        record.value0 = type;
        record.value1 = int(at.x);
        record.value2 = int(at.y);
        record.startTime = w->gameFrameTimer + HelloWorld::kCommandLead;
        w->queueOwnRecord(record);
    } else {
        w->createUnit(type, isEnemy ? kEnemySide : kPlayerSide, false, at, gm->getUnitName(type), 1,
                      w->getSpriteNameForUnit(type));
    }
    // Held across both removals, since leaving the list and then the parent could otherwise free
    // the button before its last use.
    first->retain();
    btns.eraseObject(first);
    first->removeFromParent();
    first->release();
    if (!btns.empty()) {
        // The next unit gets its full time; whatever the timer ran past zero is not credited to
        // it.
        productCompleteTimer = HelloWorld::getUnitCreateTime(btns.front()->getTag());
        runDial(btns.front(), productCompleteTimer);
    }
    if (!gm->isColosseum && gm->currentStageIndex == 0) w->checkClearGame();
    ++w->totalProducedUnit;
    updateProductButtons();
}

void Movable::cancelProduct(ui::Button* button) {
    // A button no longer in the queue is ignored, so a second tap, or one after the unit was made,
    // pays no second refund.
    if (!button || !btns.contains(button)) return;
    HelloWorld* w = world();
    const int type = button->getTag();
    // Done before the erase, while the successor is still at index 1. Cancelling a later button
    // leaves the running timer untouched.
    if (button == btns.front() && btns.size() >= 2) {
        productCompleteTimer = HelloWorld::getUnitCreateTime(btns.at(1)->getTag());
        runDial(btns.at(1), productCompleteTimer);
    }
    if (w && alliSide == kPlayerSide) {
        // The refund is rounded down: a price of 125 gives 87.5 and returns 87.
        w->addGold(int(double(w->getGoldPriceForUnit(type)) * kRefund));
        w->addLumber(int(double(w->getLumberPriceForUnit(type)) * kRefund));
    }
    button->retain();
    btns.eraseObject(button);
    button->removeFromParent();
    button->release();
    updateProductButtons();
}
