// Trees and deco tiles of the editor map, and the action game's small scene
// operations that the editor world carries: deco sprites, rising bubbles,
// NPCs with their talk balloons, traps, the event camera and headings. In
// the editor only the trees do real work (the set-up plants one on every
// "deco" tile of gid 50, the tree brush paints them); the bubble passes run
// every frame but find no bubble, and nothing calls the rest.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "editor/EditorWorld.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "ui/ImageView.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Creates scenery and story nodes, gives them a draw order and enters them in the list or tile
// record that other code searches. A tree or deco sprite ends with a mark on the deco layer; an
// NPC is taken out of the hero and body lists and put among the NPCs; a trap joins the enemies.
// The bubble pass asks the tile lookup whether a bubble is still in water. The event functions are
// schedules started and stopped by key, so the key must be spelt alike on both sides.
constexpr int kTreeFrames = 5;
const char* const kNpcFrame = "workerAxeStand0.png";
constexpr float kBubbleRise = 50;  // points a second
constexpr int kBalloonZ = 10;
constexpr float kBalloonBob = 2, kBalloonBobTime = 0.2f;
const char* const kBalloonName = "questState";
constexpr int kTrapZ = -1000;
const char* const kUndeadName = "undead";
// Both offsets are added to positions; the pointer's starts from the talk box, so the box has to
// be placed first.
const Vec2 kTalkBoxAboveNpc(0, 10), kPointerBelowTalkBox(0, 2);

// The bobbing of a talk balloon, forever.
void bob(Node* balloon) {
    // The two moves cancel out, so the balloon returns to its place every 0.4 seconds and does not
    // drift.
    balloon->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kBalloonBobTime, Vec2(0, kBalloonBob)),
                                                              MoveBy::create(kBalloonBobTime, Vec2(0, -kBalloonBob)))));
    // The name lets a balloon be found again among its parent's children.
    balloon->setName(kBalloonName);
}

void setHeading(Node* node, Vec2 heading) {
    // Sets both axes, so a new heading replaces the old one and never makes a diagonal. A null
    // node or one that is not a Movable is ignored.
    if (auto* unit = dynamic_cast<Movable*>(node)) unit->velocity = heading;
}

}  // namespace

void EditorWorld::createTree(Vec2 pos) {
    char frame[32];
    // The remainder is 0 to 4, which picks one of tree2_0.png to tree2_4.png.
    std::snprintf(frame, sizeof frame, "tree2_%d.png", rand() % kTreeFrames);
    EnemyBase* tree = createUnit(UnitType::kMapTree, Movable::kNeutralSide, false, pos, "tree", 1, frame);
    // Leaving here keeps the tile free on the deco layer when no tree could be made.
    if (!tree) return;
    tree->canMove = false;
    const Vec2 tile = getCoordinateFromPosition(pos);
    // The tag packs the tile into one number: on a map 40 tiles wide, tile (3, 2) becomes 3 + 2 *
    // 40 = 83, and tileOfTag turns it back.
    tree->setTag(tileTag(tile));
    tree->setPosition(pos);
    // Needs the final position, since the order comes from the bottom edge: a tree lower on the
    // screen gets a higher value and covers those behind it.
    tree->setLocalZOrder(-int(tree->getBoundingBox().getMinY()));
    setDecoGid(tile, kTreeGid);
}

void EditorWorld::addDecoBlock(Vec2 coordinate, Vec2 pos, const std::string& frame) {
    if (!spriteBatch) return;
    Sprite* deco = Sprite::createWithSpriteFrameName(frame);
    if (!deco) return;
    spriteBatch->addChild(deco);
    deco->setPosition(pos);
    // The 2 puts the sprite just ahead of a tree on the same ground line: with a bottom edge at
    // 100 it gets -98, the tree -100.
    deco->setLocalZOrder(int(2 - deco->getBoundingBox().getMinY()));
    char name[48];
    // The tile goes into the name, so the sprite on tile (3, 7) can be found as "deco_3_7".
    std::snprintf(name, sizeof name, "deco_%d_%d", int(coordinate.x), int(coordinate.y));
    deco->setName(name);
    setDecoGid(coordinate, kDecoBlockGid);
}

void EditorWorld::addSprite(const std::string& frame, Vec2 pos) {
    if (!spriteBatch) return;
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return;
    sprite->setPosition(pos);
    // Ordered by its position rather than its bottom edge, unlike the trees.
    spriteBatch->addChild(sprite, -int(pos.y));
}

// Gives kOffMapGid for no map or a point outside it, and 0 for an empty tile or a missing layer,
// so a caller can tell the edge from open space.
int EditorWorld::getTileAtPosition(Vec2 pos, int layerTag, TMXTiledMap* map) const {
    if (!map) return kOffMapGid;
    const Vec2 origin = map->getPosition();
    const Size tiles = map->getMapSize();
    // Takes off the map's own offset, so the point is measured from the map's lower left corner.
    const Vec2 p = pos - origin;
    if (p.x < 0 || p.y < 0 || p.x > tiles.width * kTileSize || p.y > tiles.height * kTileSize) return kOffMapGid;
    const Vec2 tile = getCoordinateFromPosition(p, map);
    auto* layer = dynamic_cast<TMXLayer*>(map->getChildByTag(layerTag));
    if (!layer) return 0;  // no such layer: nothing lies there
    const Size& s = layer->getLayerSize();
    // Catches the borders that the test above lets through: at p.y = 0 the row comes out equal to
    // the map's height, one past the last.
    if (tile.x < 0 || tile.y < 0 || tile.x >= s.width || tile.y >= s.height) return kOffMapGid;
    return int(layer->getTileGIDAt(tile));
}

void EditorWorld::bubbleUpdate(float dt) {
    for (size_t i = 0; i < bubbleArray.size(); ++i) {
        Movable* bubble = bubbleArray.at(i);
        // Moves by elapsed time, so the speed does not depend on the frame rate: 0.02 seconds
        // raise it by one point.
        bubble->setPositionY(bubble->getPositionY() + dt * kBubbleRise);
        if (getTileAtPosition(bubble->getPosition(), kWaterLayerTag, theMap) != 0) continue;
        // Out of the water: it pops, and the rest wait for the next frame.
        bubble->retain();
        // The list may hold the last reference, so the bubble is retained first and released once
        // its ending is arranged.
        bubbleArray.erase(i);
        bubble->stopAllActions();
        // The tag chooses the animation: tag 2 looks for "bubble2Pop". If there is none, the
        // bubble is finished at once instead of after the animation.
        const std::string pop = "bubble" + std::to_string(bubble->getTag()) + "Pop";
        if (Animation* animation = AnimationCache::getInstance()->getAnimation(pop)) {
            bubble->runAction(Sequence::create(Animate::create(animation),
                                               CallFuncN::create([this](Node* n) { enemyBaseMoveDone(n); })));
        } else {
            enemyBaseMoveDone(bubble);
        }
        bubble->release();
        return;
    }
}

EnemyBase* EditorWorld::addNPC(Vec2 pos, const std::string& name) {
    EnemyBase* npc = createUnit(UnitType::kStoryNpc, Movable::kNeutralSide, false, pos, name, 1, kNpcFrame);
    if (!npc) return nullptr;
    // Out of these two lists, the NPC is no longer moved or tested for collisions by the world's
    // step. getNPC and the balloon code find it through npcArray.
    heroArray.eraseObject(npc);
    MovableArray.eraseObject(npc);
    npcArray.pushBack(npc);
    npc->setLocalZOrder(-int(npc->getBoundingBox().getMinY()));
    updateNPCQuestState(npc);
    return npc;
}

void EditorWorld::addTalkBalloon(EnemyBase* unit, const std::string& frame) {
    if (!unit) return;
    Sprite* balloon = Sprite::createWithSpriteFrameName(frame);
    if (!balloon) return;
    unit->addChild(balloon, kBalloonZ);
    // In the unit's own coordinates, as the balloon is its child. Over a unit 80 high, a balloon
    // 30 high is centred at 95 and so rests on its top edge.
    balloon->setPosition(Vec2(unit->getBoundingBox().size.width / 2,
                              unit->getContentSize().height + balloon->getContentSize().height / 2));
    bob(balloon);
}

// For a spot on the map rather than a unit: pos is in the map's coordinates, and the balloon moves
// with the map.
void EditorWorld::addTalkBalloon(TMXTiledMap* map, const std::string& frame, Vec2 pos) {
    if (!map) return;
    Sprite* balloon = Sprite::createWithSpriteFrameName(frame);
    if (!balloon) return;
    map->addChild(balloon, kBalloonZ);
    balloon->setPosition(pos);
    bob(balloon);
}

void EditorWorld::createTrap(EnemyBase* unit, Vec2 pos) {
    if (!unit || !spriteBatch) return;
    unit->setPosition(pos);
    unit->ap = getHeroMaxHP(0) / 4;
    // Held across the change of parent, since removal could drop the last reference. Passing false
    // keeps the unit's running actions.
    unit->retain();
    if (unit->getParent()) unit->removeFromParentAndCleanup(false);
    spriteBatch->addChild(unit, kTrapZ);
    unit->release();
    enemyArray.pushBack(unit);
}

void EditorWorld::startCameraFollowNPCForEvent(Node* node) {
    // Stored before the schedule starts, so the first camera update already has its target.
    cameraTargetForEvent = node;
    schedule([this](float dt) { cameraUpdateForEvent(dt); }, "cameraUpdateForEvent");
}

void EditorWorld::endCameraFollowNPCForEvent() { unschedule("cameraUpdateForEvent"); }

void EditorWorld::eventUpdate(float) {
    if (!talkingNPC || !imgTalkBox || talkingNPC->getName() != kUndeadName) return;
    // A box enlarged for a yell is left in place, because it is being shaken there; the pointer
    // below still takes on its scale and position.
    if (imgTalkBox->getScale() == 1.0f) imgTalkBox->setPosition(talkingNPC->getPosition() + kTalkBoxAboveNpc);
    if (!sptPointer) return;
    sptPointer->setScale(imgTalkBox->getScale());
    sptPointer->setPosition(imgTalkBox->getPosition() + kPointerBelowTalkBox);
}

void EditorWorld::eventDone() { unschedule("eventUpdate"); }

// World y grows upwards, so up is +1. These are unit vectors: they set a direction, not a pace.
void EditorWorld::headingUp(Node* unit) { setHeading(unit, Vec2(0, 1)); }
void EditorWorld::headingDown(Node* unit) { setHeading(unit, Vec2(0, -1)); }
void EditorWorld::headingLeft(Node* unit) { setHeading(unit, Vec2(-1, 0)); }
void EditorWorld::headingRight(Node* unit) { setHeading(unit, Vec2(1, 0)); }

void EditorWorld::turnOnEnemyDamaging(Node* node) {
    auto* unit = dynamic_cast<Movable*>(node);
    if (!unit) return;
    unit->isDamaging = true;
    // The burst is placed at the unit's present position, and a node that is not a Movable gets
    // neither flag nor effect.
    runEffect(kHitBurstEffect, unit->getPosition());
}
