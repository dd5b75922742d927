/*
 * Drives the older HUD's displays: level and energy bars, rows of hearts and bullets, info line,
 * achievement banner, boss bar and pot counter. Widgets are looked up by name on each update, and
 * a missing one is skipped. Effects add temporary sprites that remove themselves through a
 * callback at the end of their action sequence. lifeArray is shared by the heart effects, which
 * take their target from its last sprite or its size. makeInfoLine must run before showInfo, and
 * displayBossEnergy before setBossEnergy, or those calls show nothing.
 */
#include "legacy/LegacyHud.h"

#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "events/Controller.h"
#include "legacy/BrinholtButton.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "ui/Button.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

// Compared with a strict "below": exactly 30 percent stays steady and 29 blinks.
constexpr float kBlinkBelowPercent = 30;
constexpr int kBossRedBelowPercent = 20;
constexpr int kEnergyParticles = 15;
constexpr int kTopZ = 100;

// value * 100 / whole as a bar's percent; a whole of 0 or less shows an empty bar.
float percentOf(int value, int whole, const char* bar) {
    // Catches the division by zero; the log names the bar that got the bad maximum.
    if (whole <= 0) {
        log("%s: a maximum of %d shows an empty bar", bar, whole);
        return 0;
    }
    // Converted to float before multiplying, so a large value does not overflow int. 45 of 60
    // gives 75. The result is not clamped, so a value above the whole gives more than 100.
    return float(value) * 100 / float(whole);
}

// Takes the last sprite of a row off the row and off the screen.
void dropLast(Vector<Sprite*>& row) {
    Sprite* last = row.back();
    if (!last) return;
    // The row and the parent each hold a reference and both are dropped here. The extra one keeps
    // the sprite alive between the two steps, so it can still be taken off the screen after
    // popBack.
    last->retain();
    row.popBack();
    last->removeFromParentAndCleanup(true);
    last->release();
}

// A null widget fails the cast, so the result of legacyWidget can be passed in unchecked.
void setText(Node* widget, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Text*>(widget)) label->setString(text);
}

}  // namespace

Node* LegacyHud::legacyWidget(const char* name) {
    Node* root = legacyWidgets();
    return root ? root->getChildByName(name) : nullptr;
}

// Hearts stand 47 apart, starting at x = 57, and 28 below the top edge: index 3 lies at 57 + 141 =
// 198.
Vec2 LegacyHud::heartSlot(int index) const { return Vec2(57 + 47 * float(index), legacySize().height - 28); }

void LegacyHud::makeInfoLine() {
    // A second call keeps the existing line, so there is never more than one.
    if (lblInfo) return;
    lblInfo = Label::createWithSystemFont("", "Arial", 24);
    lblInfo->setPosition(Vec2(legacySize().width / 2, legacySize().height - 60));
    // Starts hidden; showInfo makes it visible.
    lblInfo->setVisible(false);
    legacyHost()->addChild(lblInfo, kTopZ);
}

void LegacyHud::setExp(int level, int exp, int expMax) {
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(legacyWidget("pbExp"))) bar->setPercent(percentOf(exp, expMax, "pbExp"));
    setText(legacyWidget("lblLevel"), std::to_string(level));
}

// Shows energy as a bar and as "hp/max". A maximum of 0 or less counts as 0 percent, so the bar is
// empty and blinks.
void LegacyHud::setEnergy(int hp, int max) {
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(legacyWidget("pbHP"))) {
        const float p = percentOf(hp, max, "pbHP");
        bar->setPercent(p);
        // Each call starts over: without this a new endless blink would be added on every update
        // at low energy, and the bar would go on blinking after recovery. It ends any other action
        // on the bar as well.
        bar->stopAllActions();
        bar->setOpacity(255);
        if (p < kBlinkBelowPercent) {
            Action* blink = RepeatForever::create(Blink::create(1.0f, 2));
            blink->setTag(kBlinkActionTag);
            bar->runAction(blink);
        }
    }
    setText(legacyWidget("lblHP"), std::to_string(hp) + "/" + std::to_string(max));
}

void LegacyHud::showInfo(const std::string& info) {
    if (!lblInfo) return;
    lblInfo->setVisible(true);
    lblInfo->setString("[" + info + "]");
}

void LegacyHud::hideInfo() {
    if (lblInfo) lblInfo->setVisible(false);
}

// Flies a heart from the given point to just right of the last one in the row. The flight is only
// the effect: lifeArray is not changed here, and an empty row shows nothing.
void LegacyHud::addHeartAnimated(const Vec2& from) {
    Sprite* last = lifeArray.back();
    if (!last) return;
    Sprite* heart = Sprite::create("heart.png");
    if (!heart) return;
    heart->setPosition(from);
    legacyHost()->addChild(heart);
    // The sequence order matters: on arrival the row's last heart gets its glow, and only then is
    // the flying sprite removed.
    heart->runAction(Sequence::create(EaseIn::create(MoveTo::create(1.0f, last->getPosition() + Vec2(50, 0)), 3),
                                      CallFunc::create([this] { addHeartDone(); }),
                                      CallFuncN::create([](Node* node) { spriteMoveDone(node); })));
}

void LegacyHud::addHeartDone() {
    // Looked up again on arrival, since the row may have changed during the one-second flight.
    Sprite* last = lifeArray.back();
    if (!last) return;
    Sprite* glow = Sprite::create("backLight.png");
    if (!glow) return;
    glow->setScale(0.5f);
    const Size box = last->getContentSize();
    // The glow is a child of the heart, so its centre is given in the heart's own coordinates and
    // it moves and vanishes with the heart.
    glow->setPosition(Vec2(box.width / 2, box.height / 2));
    last->addChild(glow);
    glow->runAction(Sequence::create(RotateBy::create(1.0f, 300),
                                     CallFuncN::create([](Node* node) { spriteMoveDone(node); })));
}

void LegacyHud::spriteMoveDone(Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void LegacyHud::reduceLife() { dropLast(lifeArray); }

// Sends 15 particles from around the screen's middle to the first free heart slot, then starts
// addEnergyDone there. With three hearts in the row the target is index 3.
void LegacyHud::addEnergyEffect() {
    const Vec2 target = heartSlot(int(lifeArray.size()));
    const Size screen = legacySize();
    Node* host = legacyHost();
    for (int i = 0; i < kEnergyParticles; ++i) {
        Sprite* particle = Sprite::createWithSpriteFrameName("particle.png");
        if (!particle) continue;
        // Scatters the start by -40 to 39 on each axis, and the scale below runs from 3.0 to 6.6
        // in steps of 0.4.
        const float dx = float(rand() % 80 - 40), dy = float(rand() % 80 - 40);
        particle->setPosition(Vec2(screen.width / 2 + dx, screen.height / 2 + dy));
        particle->setScale(float(rand() % 10) * 0.4f + 3.0f);
        host->addChild(particle, kTopZ);
        // Keeps a particle unseen until its own delay is over; without this the whole swarm would
        // show at once.
        particle->setOpacity(0);
        // Fading and flying are separate actions so that they overlap; both wait the same 0.05 * i
        // seconds and so start together.
        particle->runAction(Sequence::create(DelayTime::create(i * 0.05f), FadeIn::create(0.05f)));
        particle->runAction(Sequence::create(DelayTime::create(i * 0.05f),
                                             EaseIn::create(MoveTo::create(0.5f, target), 3),
                                             CallFuncN::create([](Node* node) { spriteMoveDone(node); })));
    }
    // Each effect calls its own end, however many run at once.
    host->runAction(Sequence::create(DelayTime::create(0.5f + 0.05f * kEnergyParticles),
                                     CallFunc::create([this] { addEnergyDone(); })));
}

void LegacyHud::addEnergyDone() {
    Sprite* heart = Sprite::create("hudHeart.png");
    if (!heart) return;
    // The slot is worked out afresh, so it follows a row that grew or shrank while the particles
    // flew. This heart swells and fades within half a second and does not join lifeArray.
    heart->setPosition(heartSlot(int(lifeArray.size())));
    legacyHost()->addChild(heart);
    heart->runAction(Spawn::create(ScaleTo::create(0.5f, 3.0f),
                                   Sequence::create(FadeOut::create(0.5f),
                                                    CallFuncN::create([](Node* node) { spriteMoveDone(node); }))));
}

void LegacyHud::reduceBulletCount() { dropLast(bulletArray); }

void LegacyHud::keyCollected(int count) {
    if (!lblKeyCollected) return;
    lblKeyCollected->setString("x " + std::to_string(count));
    // The burst uses the label's position as a point on the host, which fits as long as both share
    // one coordinate space.
    GameManager::getInstance()->showParticleExplosion(legacyHost(), "blueKey.png", lblKeyCollected->getPosition(), 2.0f);
}

void LegacyHud::starCollected(int count) {
    GameManager::getInstance()->showParticleExplosion(legacyHost(), "goldStar.png", Vec2::ZERO, 2.0f);
    starCount = count;
}

// ---- banner, boss bar, pot souls

void LegacyHud::showAchievementComplete(const char* text) {
    log("show achievement");
    Sprite* bar = Sprite::create("achievementBar.png");
    if (!bar) return;
    const Size box = bar->getContentSize();
    Sprite* icon = Sprite::create("achievementIconEnabled.png");
    const float iconX = 80;
    if (icon) {
        icon->setPosition(Vec2(iconX, box.height / 2));
        bar->addChild(icon);
    }
    // Far above kTopZ, so the banner covers the info line and the energy particles.
    legacyHost()->addChild(bar, 10000);
    const std::string words = text ? text : "";
    Label* label = Label::createWithSystemFont(words, "Arial", 30, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(iconX + 80, box.height / 2));
    label->setTag(kAchievementTextTag);
    bar->addChild(label);
    label->setString(words);
    const Size screen = legacySize();
    // Starts just out of sight with its lower edge on the top of the screen. On a screen 640 high,
    // a bar 100 high starts at y = 690, slides to 590 and returns to 690.
    bar->setPosition(Vec2(screen.width / 2 + 15, screen.height + box.height / 2));
    // The banner lives for 2 seconds: 0.5 in, 1 at rest, 0.5 out. The two moves must be equal and
    // opposite, or it would be removed while still partly visible.
    bar->runAction(Sequence::create(EaseIn::create(MoveBy::create(0.5f, Vec2(0, -box.height)), 0.2f),
                                    CallFuncN::create([this](Node* node) { achievementEffect(node); }),
                                    DelayTime::create(1.0f),
                                    EaseIn::create(MoveBy::create(0.5f, Vec2(0, box.height)), 4.0f),
                                    CallFuncN::create([](Node* node) { nodeMoveDone(node); })));
}

void LegacyHud::achievementEffect(Node* banner) {
    if (!banner) return;
    const Size box = banner->getContentSize();
    const Vec2 at(box.width - 80, box.height / 2);
    ParticleSystem* burst = ParticleSystem::createWithStyle(ParticleSystem::Style::EXPLOSION, 15);
    // A particle lives 0.7 seconds at most, so the burst is over within the banner's one second at
    // rest.
    burst->setLife(0.4f);
    burst->setLifeVar(0.3f);
    burst->setSpeed(70);
    burst->setStartColor(Color4F(Color4B(205, 205, 0, 155)));
    burst->setEndColor(Color4F(Color4B(205, 205, 0, 0)));
    burst->setTexture(TextureCache::getInstance()->addImage("checkImage.png"));
    burst->setPosition(at);
    // Burst and check mark are children of the banner, so they slide out with it and need no
    // removal of their own.
    banner->addChild(burst);
    if (Sprite* check = Sprite::create("checkImage.png")) {
        check->setPosition(at);
        banner->addChild(check);
    }
}

void LegacyHud::nodeMoveDone(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
}

void LegacyHud::displayBossEnergy(const char* name) {
    // Sets up the name and two empty drawing nodes; the bar itself appears with the first
    // setBossEnergy.
    bossEnergyBarWidth = 600;
    const Size screen = legacySize();
    Node* host = legacyHost();
    bossName = Label::createWithSystemFont(name ? name : "", GameManager::getInstance()->getFont(4), 30);
    bossName->setTextColor(Color4B(255, 255, 255, 255));
    bossName->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    bossName->setAnchorPoint(Vec2(0, 0));
    bossName->setPosition(Vec2(screen.width / 6, screen.height * 2 / 3));
    host->addChild(bossName);
    bossEnergyBarBack = DrawNode::create();
    // Added before the bar, so the background is drawn behind it.
    host->addChild(bossEnergyBarBack);
    bossEnergyBar = DrawNode::create();
    host->addChild(bossEnergyBar);
}

// Redraws both rectangles from the percent. On a screen 960 wide the bar starts at 160 and is 640
// long when full, so 50 percent fills 320 and ends at 480.
void LegacyHud::setBossEnergy(int percent) {
    if (!bossEnergyBar || !bossEnergyBarBack) return;
    // A DrawNode keeps what was drawn before, so without clearing, a shrinking bar would still
    // show its old length.
    bossEnergyBarBack->clear();
    bossEnergyBar->clear();
    const Size screen = legacySize();
    const float left = screen.width / 6, y = screen.height * 2 / 3;
    const float full = screen.width * 4 / 6, fill = full * float(percent) / 100;
    // One point larger than the bar on each side, which leaves a thin edge around it. The position
    // and width must match displayBossEnergy, which puts the name at the same corner.
    bossEnergyBarBack->drawSolidRect(Vec2(left - 1, y - 3), Vec2(left + full + 1, y + 3),
                                     Color4F(Color4B(235, 235, 235, 100)));
    // Exactly 20 percent is still yellow; 19 turns red.
    const Color4B colour = percent >= kBossRedBelowPercent ? Color4B(255, 208, 59, 255) : Color4B(235, 50, 50, 255);
    bossEnergyBar->drawSolidRect(Vec2(left, y - 2), Vec2(left + fill, y + 2), Color4F(colour));
    // At 0 the empty background would remain, so both nodes are hidden. Nothing in this method
    // shows them again; displayBossEnergy makes new, visible ones.
    if (percent < 1) {
        bossEnergyBarBack->setVisible(false);
        bossEnergyBar->setVisible(false);
    }
}

void LegacyHud::onPotSoulMoveDone() {
    Node* counter = legacyWidget("potCounter");
    Node* label = counter ? counter->getChildByName("lblCount") : nullptr;
    if (!label) return;
    // Shows the stored number, not one passed in, so the store has to be updated before the soul's
    // flight ends.
    setText(label, std::to_string(storeKey::get(storeKey::kPotSoulCount)));
    label->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
}

// ---- buttons, controllers and shops

void LegacyHud::slideButtons(const std::vector<ui::Button*>& buttons, float dy) {
    // The move is relative: calling it again with -dy brings the buttons back, and calls that
    // overlap add up. The list must hold no null entries.
    for (ui::Button* button : buttons) button->runAction(MoveBy::create(kButtonSlideSeconds, Vec2(0, dy)));
}

void LegacyHud::logPadKeyUp(Controller* pad, int key) {
    // Only the device line needs a pad; the key is logged either way.
    if (pad) log("tag:%d DeviceId:%d DeviceName:%s", pad->getTag(), pad->getDeviceId(), pad->getDeviceName().c_str());
    log("KeyUp:%d", key);
}

void LegacyHud::setKeyFlag(int keyCode, bool down) {
    // A key without a flag gives null and is ignored.
    if (bool* flag = GameManager::getInstance()->keyFlag(keyCode)) *flag = down;
}

// Flips the caller's own switch through the reference and stores the new state, so the two stay
// equal. The message is picked after the flip and names the mode now in force.
void LegacyHud::flipAutoTargeting(bool& switchOn, bool showMessage) {
    switchOn = !switchOn;
    storeKey::set(storeKey::kAutoTargetSelected, switchOn);
    if (showMessage)
        GameManager::getInstance()->showDisposableMessage(
            LanguageManager::getInstance()->getText(switchOn ? "auto targeting" : "manual targeting"), legacyHost());
}

void LegacyHud::enableJoystick(bool enable) {
    // Goes through all of buttonArray, so a button left out of that list keeps its state.
    for (BrinholtButton* button : buttonArray) button->enableButton(enable);
}

void LegacyHud::suggestBombShop() { log("show bomb layer"); }
void LegacyHud::suggestPotionShop() { log("show potion layer"); }
