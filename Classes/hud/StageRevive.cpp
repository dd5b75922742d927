// The continue offer, the revive popup's gem and video answers and the
// free-coin reward that both HUDs share.
#include "hud/StageRevive.h"

#include <algorithm>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Node.h"
#include "common/StoreKeys.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

const char* const kReviveLaterKey = "reviveLater";
const char* const kMusicLaterKey = "playBackgroundMusicLater";
constexpr float kEaseRate = 3;
constexpr float kTurn = 360;
const Vec2 kCoinOffset(-40, 0);
const Vec2 kCoinCountAt(45, 19), kExpCountAt(55, -10);

// Accepts a null root, so a lookup in a popup that is not shown simply finds nothing.
Node* named(Node* root, const char* name) { return root ? ui::Helper::seekNodeByName(root, name) : nullptr; }

// The rise of the revive animation: 50 points up over its 3 s, easing out.
ActionInterval* rise() {
    return EaseOut::create(MoveBy::create(StageRevive::kReviveAnimationSeconds, Vec2(0, StageRevive::kReviveRise)),
                           kEaseRate);
}

// The format must take exactly one int. Longer text would be cut at the buffer's end, but "EXP %d"
// needs at most 16 bytes.
std::string numbered(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

Label* rewardLabel(const std::string& text) {
    return Label::createWithSystemFont(text, GameManager::getInstance()->getFont(1), StageRevive::kRewardFontSize);
}

}  // namespace

int StageRevive::continuePrice(int continuesTaken) {
    if (continuesTaken <= 0) return 0;
    // The top price is reached at 15 continues; a larger count is not multiplied out.
    const int steps = std::min(continuesTaken, (kContinueTopPrice - kContinueBasePrice) / kContinuePriceStep);
    // One continue taken gives 600, three give 800, and 15 or more give 2,000.
    return kContinueBasePrice + steps * kContinuePriceStep;
}

// ---------------------------------------------------------------- the continue offer

void StageRevive::tryGameContinue(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    // The first continue is free, so it branches off before the coins are looked at, and it leaves
    // reviveCount as it is.
    if (reviveCount == 0) {
        askFirstContinueVideo();
        return;
    }
    GameManager* gm = GameManager::getInstance();
    // This only checks the coins; reviveLater takes them 2 s later. Both work the price out from
    // reviveCount, which reviveLater raises only after paying.
    if (gm->getCoin() < continuePrice(reviveCount)) return;
    if (!reviveLayer) {
        log("StageRevive::tryGameContinue: no continue offer is shown; nothing to continue");
        return;
    }
    if (Node* image = named(reviveLayer, "sptPelk")) {
        // rise() is called anew for each node, because one action object can drive only one target
        // at a time.
        image->runAction(rise());
        // The piece may be a widget or a plain sprite, and the two take a new picture in different
        // ways.
        if (auto* view = dynamic_cast<ui::ImageView*>(image))
            view->loadTexture("backLight.png");
        else if (auto* sprite = dynamic_cast<Sprite*>(image))
            sprite->setTexture(TextureCache::getInstance()->addImage("backLight.png"));
        // One full turn every 3 s, without end, running alongside the rise.
        image->runAction(RepeatForever::create(RotateBy::create(kReviveAnimationSeconds, kTurn)));
        Sprite* pelk = Sprite::create("pelkWithGun.png");
        if (pelk && image->getParent()) {
            pelk->setPosition(image->getPosition());
            pelk->setScale(kPelkScale);
            if (Texture2D* texture = pelk->getTexture()) texture->setAliasTexParameters();
            // Added beside the image and not under it, so the figure shares the rise but does not
            // turn with the light.
            image->getParent()->addChild(pelk);
            pelk->runAction(rise());
        }
    } else {
        log("StageRevive: the continue offer lacks sptPelk; no animation");
    }
    // Scheduled even when the animation could not be shown, so a missing image does not cost the
    // player the continue.
    exitHost()->scheduleOnce([this](float dt) { reviveLater(dt); }, kContinuePayDelay, kReviveLaterKey);
    // Both buttons go at once, so the offer can be neither pressed again nor closed during the 2 s
    // before payment.
    for (const char* button : {"btnContinue", "btnClose"})
        if (Node* node = named(reviveLayer, button)) node->removeFromParent();
}

void StageRevive::completeContinue() {
    GameManager* gm = GameManager::getInstance();
    if (reviveLayer) gm->animateFadeOut(reviveLayer);
    // Cleared as soon as the fade-out is started, so from here on the offer counts as gone and
    // tryGameContinue finds none.
    reviveLayer = nullptr;
    if (pauseItem) pauseItem->setVisible(true);
    if (recordItem) recordItem->setVisible(true);
    exitHost()->scheduleOnce([this](float dt) { playBackgroundMusicLater(dt); }, kMusicDelay, kMusicLaterKey);
    reviveContinuedWorld();
}

void StageRevive::reviveLater(float) {
    // The price of the continue being completed: the count rises only after it is paid.
    const int price = continuePrice(reviveCount);
    completeContinue();
    GameManager* gm = GameManager::getInstance();
    // With two continues taken, this one costs 700; the count then becomes 3 and the next costs
    // 800. Saving comes last so that the stored coins include the payment.
    gm->addCoin(-price);
    ++reviveCount;
    gm->saveCoin();
}

// ---------------------------------------------------------------- the revive popup

void StageRevive::onReviveByGem() {
    if (!deadPopup) {
        log("StageRevive::onReviveByGem: no revive popup; nothing to pay for");
        return;
    }
    // The price is the popup's own label; text that is no number costs nothing, as does a negative one.
    std::string priceText;
    // The price label may be either kind of text, so both casts are tried.
    if (auto* text = dynamic_cast<ui::Text*>(named(deadPopup, "lblGemPrice")))
        priceText = text->getString();
    else if (auto* label = dynamic_cast<Label*>(named(deadPopup, "lblGemPrice")))
        priceText = label->getString();
    const int price = std::max(0, GameManager::cellToInt(priceText));
    GameManager* gm = GameManager::getInstance();
    // Too few gems ends the call before anything has changed, so the popup stays open for another
    // answer.
    if (gm->getGem() < price) {
        showReviveToast(LanguageManager::getInstance()->getText("not enough gem"));
        return;
    }
    gm->addGem(-price);
    reviveWorldForGems(kGemReviveImmuneSeconds);
    stopResultCount();
    resumeRevivedWorld();
    // The popup is closed while deadPopup is still set, and the member is cleared only afterwards.
    closeRevivePopup();
    deadPopup = nullptr;
}

void StageRevive::onReviveByVideo() {
    // This only asks for the video; neither the world nor the popup's member is touched here.
    askReviveVideo();
    if (Node* close = named(deadPopup, "btnClose")) close->setVisible(true);
    stopResultCount();
}

int StageRevive::experienceAfterDeath(int experience, int need) {
    // Worked in 64 bits so a large need cannot overflow. A need of 1,000 loses 3,000 tenths, which
    // is 300; from 10,000 on, the cap of 3,000 holds. A negative need loses nothing.
    const long long lossTenths = std::clamp<long long>(kDeathLossTenths * (long long)need, 0, 10LL * kDeathLossCap);
    // Only the final result is truncated: 1,000 experience with a need of 555 leaves 10,000 -
    // 1,665 = 8,335 tenths, so 833.
    const long long leftTenths = 10LL * experience - lossTenths;
    return leftTenths <= 0 ? 0 : int(leftTenths / 10);
}

void StageRevive::copyCheckPointToSavePoint() {
    storeKey::set(storeKey::kLastSavePoint, storeKey::get(storeKey::kLastCheckPoint));
}

// ---------------------------------------------------------------- the free-coin reward

void StageRevive::closeVideoDone(float) {
    // The button doubles as the mark that the reward is still open. It is cleared below, so a
    // second call grants nothing.
    if (!btnFreeCoin) return;
    GameManager* gm = GameManager::getInstance();
    if (Node* parent = btnFreeCoin->getParent()) {
        if (Sprite* coin = Sprite::create("coin.png")) {
            // The coin takes its place from the button, so this must come before the button is
            // removed. The two labels hang on the coin and are placed relative to it.
            coin->setPosition(btnFreeCoin->getPosition() + kCoinOffset);
            parent->addChild(coin);
            if (Label* coins = rewardLabel(numbered("+%d", coinCount))) {
                // Anchored at its left edge, so a longer number grows to the right, away from the
                // coin.
                coins->setAnchorPoint(Vec2(0, 0.5f));
                coins->setPosition(kCoinCountAt);
                coin->addChild(coins);
            }
            if (Label* experience = rewardLabel(numbered("EXP %d", expCount))) {
                experience->setPosition(kExpCountAt);
                coin->addChild(experience);
            }
        }
    }
    btnFreeCoin->removeFromParent();
    btnFreeCoin = nullptr;
    // Outside the label code, so the reward is granted even when the picture or a label cannot be
    // made.
    gm->addCoin(coinCount);
    gm->addGameExp(expCount);
    gm->saveCoin();
}

void StageRevive::closeVideoFailed(float) {
    // A failure uses the button up as well: it grants nothing, and a later closeVideoDone then
    // stops at its own check.
    if (!btnFreeCoin) return;
    if (Node* parent = btnFreeCoin->getParent()) {
        if (Label* failed = rewardLabel("ADS FAILED")) {
            failed->setPosition(btnFreeCoin->getPosition());
            parent->addChild(failed);
        }
    }
    btnFreeCoin->removeFromParent();
    btnFreeCoin = nullptr;
}

void StageRevive::closeWaitMessageBoxLater() {
    exitHost()->scheduleOnce([this](float dt) { closeWaitMessageBox(dt); }, kWaitMessageDelay, "closeWaitMessageBox");
}

void StageRevive::closeWaitMessageBoxLaterAndShowSucess() {
    // Has a key of its own, so it can be pending at the same time as the plain close.
    exitHost()->scheduleOnce([this](float dt) { closeWaitMessageBoxAndShowSuccess(dt); }, kWaitMessageDelay,
                             "closeWaitMessageBoxAndShowSuccess");
}
