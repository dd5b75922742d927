// The action game's virtual keys, bomb and potion stocks, key and star bursts
// and one-line messages. The battle and editor HUDs, the touch buttons and the
// world's fire input meet here.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "legacy/WeaponRow.h"
#include "render/Label.h"
#include "render/ParticleSystem.h"
#include "render/TextureCache.h"

using namespace engine;

namespace {

enum ButtonType : int { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kRocker = 4, kFire = 5, kJump = 6 };

// Press and release both go through this mapping, so they cannot disagree about which flag a
// button owns. Callers must test for null.
bool* buttonFlag(GameManager* gm, int type) {
    switch (type) {
        case kLeft: return &gm->leftPressed;
        case kRight: return &gm->rightPressed;
        case kUp: return &gm->upPressed;
        case kDown: return &gm->downPressed;
        case kFire: return &gm->firePressed;
        case kJump: return &gm->jumpPressed;
        default: return nullptr;  // the rocker presses its halves, never itself
    }
}

int readStock(const storeKey::IntKey& key) { return std::max(0, storeKey::get(key)); }

}  // namespace

// Key codes lead to the same flags that the touch buttons set, so letting go of either input
// clears a press made by the other. Unmapped codes give null.
bool* GameManager::keyFlag(int keyCode) {
    switch (keyCode) {
        case 6: return &firePressed;
        case 7: return &jumpPressed;
        case 8: return &cPressed;
        case 123: return &leftPressed;
        case 124: return &rightPressed;
        case 125: return &downPressed;
        case 126: return &upPressed;
        default: return nullptr;
    }
}

void GameManager::buttonDown(int buttonType) {
    HelloWorld* world = getWorld();
    // The world may be null, in which case only isInMiddleOfGame decides.
    if ((world && world->blockKeys) || !isInMiddleOfGame) return;
    if (buttonType == kFire) {
        // Fire waits while a talk event runs or a popup covers the battle.
        if (world && world->isInEvent) return;
        if (hudLayer && hudLayer->getPopup()) return;
        firePressed = true;
        if (world) world->playerFireCoolTime = 0;
        return;
    }
    if (bool* flag = buttonFlag(this, buttonType)) *flag = true;
}

// Unlike buttonDown this has no conditions: a button held when keys become blocked or the game
// stops must still be released, or its flag would stay set.
void GameManager::buttonUp(int buttonType) {
    if (bool* flag = buttonFlag(this, buttonType)) *flag = false;
}

int GameManager::getBombCount() const { return readStock(storeKey::kBombCount); }
// Clamped on writing as well as on reading, so spending more than the stock leaves 0 instead of a
// debt that later gains would have to pay off.
void GameManager::setBombCount(int count) { storeKey::set(storeKey::kBombCount, std::max(0, count)); }
int GameManager::getPotionCount() const { return readStock(storeKey::kPotionCount); }
void GameManager::setPotionCount(int count) { storeKey::set(storeKey::kPotionCount, std::max(0, count)); }

void GameManager::showParticleExplosion(Node* parent, const char* texture, const Vec2& position, float scale) const {
    if (!parent) return;
    ParticleSystem* burst = ParticleSystem::createWithStyle(ParticleSystem::Style::EXPLOSION, 15);
    burst->setLife(0.4f * scale);
    // The variance stays below the base life, so for a positive scale no particle gets a negative
    // life: scale 2 gives 0.8 plus or minus 0.6 seconds.
    burst->setLifeVar(0.3f * scale);
    burst->setSpeed(70);
    burst->setStartSize(scale);
    burst->setStartColor(Color4F(Color4B(205, 205, 0, 155)));
    // Same colour as the start with zero alpha, so particles fade out without changing hue.
    burst->setEndColor(Color4F(Color4B(205, 205, 0, 0)));
    if (texture) burst->setTexture(TextureCache::getInstance()->addImage(texture));
    burst->setPosition(position);
    parent->addChild(burst);
}

void GameManager::showDisposableMessage(const std::string& text, Node* parent) const {
    if (!parent) return;
    // One message per parent: the tag finds the previous one, which goes at once so that quick
    // repeats don't overlap.
    if (Node* last = parent->getChildByTag(kDisposableMessageTag)) last->removeFromParentAndCleanup(true);
    const Size window = Director::getInstance()->getWinSize();
    Label* label = Label::createWithTTF(text, getFont(4), 26);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 8);
    label->setTag(kDisposableMessageTag);
    const float width = label->getContentSize().width;
    // Only the width is squeezed, the height stays: a 1600 wide text in a 1280 window gets a
    // horizontal scale of 0.8.
    if (width > window.width && width > 0) label->setScaleX(window.width / width);
    // Taking off the parent's x keeps the text centred on screen when the parent is scrolled: at x
    // = -300 in a 1280 window the label sits at 940, which shows at 640.
    label->setPosition(Vec2(window.width / 2 - parent->getPositionX(), window.height / 4));
    parent->addChild(label, 2002);
    label->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0, 10)), DelayTime::create(3), FadeOut::create(1),
                                      RemoveSelf::create()));
}

// ---------------------------------------------------------------- weapons and sparkles

const char* GameManager::getWeaponImageFileName(int weapon) { return WeaponRow::getWeaponImageFileName(weapon); }

// The two axes use separate angles, so the result lies in the square around the centre, not just
// in the circle: a = 0 and b = 90 give about (radius, radius), 1.41 radii away.
Vec2 GameManager::getRandomPosInCicle(Vec2 center, float radius) {
    constexpr double kPi = 3.14;  // the action game's own
    const double a = double(rand() % 360) * kPi / 180, b = double(rand() % 360) * kPi / 180;
    return center + Vec2(float(radius * std::cos(a)), float(radius * std::sin(b)));
}
