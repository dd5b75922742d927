// Small world-side pieces of the action game that the editor world carries:
// the cover layer's opacity (the one piece the editor uses: its step turns
// the cover see-through), the beam's removal, the pulsing light and the
// shining star, the save point of a dungeon, a power measuring step, dirt
// off a tile, wrapping clouds, the bobbing ride and the swirling portal.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/MapDressing.h"
#include "battle/WorldPieces.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "editor/EditorWorld.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/BlendFunc.h"
#include "render/Sprite.h"
#include "tilemap/TMXTiledMap.h"
#include "units/Laser.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14f;  // the game's own rounding
// The editor's light multiplies what lies below (the battle's adds to it).
const BlendFunc kEditorLightBlend{BlendFactor::DST_COLOR, BlendFactor::ONE};

// Drift, turn and the removal without an animation share this time, so the star ends its move and
// its 250 degree turn together.
constexpr float kShiningTime = 0.7f, kShiningTurn = 250;
const Vec2 kShiningDrift(6, 6);

constexpr float kPowerWindow = 10;

// The save point: the stage codes a dungeon's entrance and exit turn into one another.
struct StageCode {
    int a, b, c;
    bool operator==(const StageCode& o) const { return a == o.a && b == o.b && c == o.c; }
};
struct SavePointMove {
    StageCode from, to;
};
// Rows are tried in order: on entering, 0_2_4 becomes 1_2_4 and 0_2_0 becomes 3_2_4. A code
// without a row is stored with its numbers unchanged.
const SavePointMove kEnterMoves[] = {{{0, 2, 4}, {1, 2, 4}}, {{0, 2, 0}, {3, 2, 4}}};
const SavePointMove kExitMoves[] = {{{1, 2, 4}, {0, 2, 4}}};

// Turns are degrees per one-second RotateBy: the portal needs four seconds for a full turn, the
// swirl two, the opposite way.
constexpr float kPortalGrow = 1.0f, kPortalSpin = 90, kSwirlSpin = -180, kSwirlScale = 0.8f;
constexpr int kSwirlZ = 101, kSwirlOpacity = 100;
constexpr float kSuckInterval = 0.1f;
// Three particles every 0.1 s, each living one second, keep about thirty in the air around a
// portal.
constexpr int kSuckParticles = 3, kParticleZ = 150;
constexpr float kParticleRadius = 20, kParticleFlight = 1.0f;

// One cell of a stage code: a missing or non-number cell reads 0.
int codeCell(const ValueVector& cells, size_t i) {
    if (i >= cells.size()) return 0;
    const std::string text = cells[i].asString();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the start when it finds no digits; a cell such as "4b" still reads 4.
    return end == text.c_str() ? 0 : int(value);
}

// Splits the stage code, moves it by the table and stores the save point.
template <size_t N>
void storeSavePoint(const std::string& strStage, const SavePointMove (&moves)[N]) {
    const ValueVector cells = GameManager::split(strStage, "_");
    StageCode code{codeCell(cells, 0), codeCell(cells, 1), codeCell(cells, 2)};
    for (const SavePointMove& m : moves)
        if (m.from == code) {
            // Stopping here keeps the moved code from being compared with later rows and moved a
            // second time.
            code = m.to;
            break;
        }
    // Room for the longest case: three ints of up to 11 characters, two underscores and the
    // terminator make 36.
    char text[48];
    std::snprintf(text, sizeof text, "%d_%d_%d", code.a, code.b, code.c);
    storeKey::set(storeKey::kLastSavePoint, text);
}

}  // namespace

void EditorWorld::setStageCoverOpacity(int opacity) { setCoverLayerOpacity(stageCover, opacity); }

void EditorWorld::removeLaser() {
    if (!laser) return;
    laser->removeFromParent();
    // Clearing the pointer makes a repeated call return at the check above.
    laser = nullptr;
}

Sprite* EditorWorld::getLight() { return worldPieces::makePulsingLight(kEditorLightBlend); }

// The star is returned without a parent, so the caller has to add it. Its actions run side by
// side, each with its own copy of the delay, and the last one removes it. Null when the sprite
// can't be created.
Sprite* EditorWorld::getShining(float delay) {
    Sprite* star = Sprite::createWithSpriteFrameName("shining0.png");
    if (!star) return nullptr;
    star->runAction(Sequence::create(DelayTime::create(delay), MoveBy::create(kShiningTime, kShiningDrift)));
    star->runAction(Sequence::create(DelayTime::create(delay), RotateBy::create(kShiningTime, kShiningTurn)));
    Animation* shine = AnimationCache::getInstance()->getAnimation("shining");
    // Without the cached animation a plain wait stands in, so the star still leaves: with a delay
    // of 0.5 it goes after 1.2 s.
    if (shine)
        star->runAction(Sequence::create(DelayTime::create(delay), Animate::create(shine), RemoveSelf::create()));
    else
        star->runAction(Sequence::create(DelayTime::create(delay + kShiningTime), RemoveSelf::create()));
    return star;
}

void EditorWorld::enemyBaseMoveDone(Ref* ref) { worldPieces::removeFinishedNode(ref, enemyArray); }

// Only the stored save point moves; strStage keeps its value.
void EditorWorld::enterDungeon() { storeSavePoint(strStage, kEnterMoves); }

void EditorWorld::exitDungeon() { storeSavePoint(strStage, kExitMoves); }

void EditorWorld::powerTestSchedule(float dt) {
    powerTestTime += dt;
    // Past ten seconds time and sum restart together, so this step reports 0 instead of dividing
    // by zero. Before that, 60 power over 4 s gives 15.
    if (powerTestTime > kPowerWindow) powerTestTime = totalPower = 0;
    powerPerSec = powerTestTime > 0 ? totalPower / powerTestTime : 0;
    log("power/sec: %f", double(powerPerSec));
}

void EditorWorld::addDirtToTile(TMXTiledMap* map, Vec2 tile) {
    if (!map) return;
    worldPieces::throwDirtOffTile(spriteBatch, map->getPosition(), int(map->getMapSize().height), tile);
}

void EditorWorld::cloudSchedule(float) { worldPieces::wrapClouds(cloudArray); }

void EditorWorld::addRide(int type, Vec2 position) { worldPieces::placeRide(spriteBatch, helperArray, type, position); }

void EditorWorld::createPortal(Vec2 position) {
    if (!spriteBatch) return;
    if (EnemyBase* portal = addNPC(position, "portal")) {
        thePortal = portal;
        portal->setScale(0.1f);
        portal->runAction(ScaleTo::create(kPortalGrow, 1.0f));
        // Centred, so that the spin turns the portal about its middle.
        portal->setAnchorPoint(Vec2(0.5f, 0.5f));
        portal->runAction(RepeatForever::create(RotateBy::create(1, kPortalSpin)));
        // The lower a portal stands, the higher its order: y 200 gives -200, which draws over -300
        // among siblings.
        portal->setLocalZOrder(-int(position.y));
    }
    Sprite* swirl = Sprite::createWithSpriteFrameName("portal0.png");
    if (!swirl) return;
    GameManager::getInstance()->runAnimation(swirl, "portal", true, false);
    swirl->setScale(0.1f);
    swirl->runAction(ScaleTo::create(kPortalGrow, kSwirlScale));
    swirl->setPosition(position);
    spriteBatch->addChild(swirl, kSwirlZ);
    swirl->runAction(RepeatForever::create(RotateBy::create(1, kSwirlSpin)));
    swirl->setFlippedX(true);
    swirl->setOpacity(kSwirlOpacity);
    // sucking() returns at once without this, and takes its centre from it. A later portal
    // replaces it, and new particles then gather there.
    suckingObject = swirl;
    schedule([this](float dt) { sucking(dt); }, kSuckInterval, "sucking");
}

void EditorWorld::sucking(float) {
    if (!suckingObject || !spriteBatch) return;
    const Vec2 centre = suckingObject->getPosition();
    for (int i = 0; i < kSuckParticles; ++i) {
        Sprite* particle = Sprite::createWithSpriteFrameName("ball.png");
        if (!particle) return;
        particle->setColor(rand() % 2 == 0 ? Color3B::BLACK : Color3B::GRAY);
        particle->setOpacity(0);
        // Peak opacity lies between 50 and 149. The fades add up to 1.2 s, but the flight removes
        // the particle at 1.0 s, halfway through the fade-out.
        particle->runAction(Sequence::create(DelayTime::create(0.2f), FadeTo::create(0.2f, uint8_t(rand() % 100 + 50)),
                                             DelayTime::create(0.4f), FadeOut::create(0.4f)));
        particle->setScale(0.4f);
        particle->runAction(ScaleTo::create(kParticleFlight, 0.05f));
        spriteBatch->addChild(particle, kParticleZ);
        const float alpha = float(i * (rand() % 360)) * kPi / 180;
        const float beta = float(i * (rand() % 360)) * kPi / 180;
        // Separate angles for x and y keep each offset within 20 points but not on a circle: 0 and
        // 90 degrees give (20, 20). MoveTo starts from where the node stands, so the position is
        // set before the flight is run.
        particle->setPosition(centre + Vec2(kParticleRadius * std::cos(alpha), kParticleRadius * std::sin(beta)));
        // The ease cubes the time, so the particle starts slowly and rushes in at the end: at half
        // time it has covered an eighth of the way.
        particle->runAction(Sequence::create(EaseIn::create(MoveTo::create(kParticleFlight, centre), 3),
                                             RemoveSelf::create()));
    }
}
