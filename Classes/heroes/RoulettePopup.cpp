/*
 * Runs the wheel from the click to the credited prize. rollTheRoulette() draws a random angle,
 * plans the final rotation and records the sector in _prize; when the turns end, showReward()
 * reads the sector off the wheel and opens its popup, whose OK credits the prize and closes the
 * roulette. _prize is the shared record of an unpaid prize: the paths that pay it also clear it,
 * so onExit() pays only what is still open. Meanwhile update() polls the clock, the free roll and
 * the video, and the stored roll records carry over to the next opening.
 */
#include "heroes/RoulettePopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/RewardFlight.h"
#include "common/StoreKeys.h"
#include "common/TopBar.h"
#include "heroes/HeroPage.h"
#include "heroes/MidMonthHeroes.h"
#include "heroes/RewardPopup.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kLayoutZOrder = 4;
const Vec2 kVideoRollOnScreen(1670.04f, 220.55f);
const Vec2 kVideoRollOffScreen(1670.04f, -2200.55f);
constexpr float kWheelSpriteScale = 0.4f;
struct WheelMark {
    Vec2 at;
    float rotation;
};
const WheelMark kWheelMarks[] = {{Vec2(120, 160), 220}, {Vec2(580, 330), 90}};
// The spin: four turns without easing, each by part x of the random angle plus whole degrees.
struct SpinStep {
    float seconds, share, degrees;
};
// The shares add up to 1 and the degrees to 770, so the whole spin turns the wheel by x + 770.
// From rotation 0, x = 100 gives 405 + 265 + 140 + 60 = 870, which reduces to 150, the sector of 5
// gems. With shares that did not add up to 1, x would no longer spread evenly over one full
// circle.
const SpinStep kSpin[] = {{1.0f, 0.45f, 360}, {1.1f, 0.25f, 240}, {1.3f, 0.2f, 120}, {1.9f, 0.1f, 50}};
// The three figures of the hero: mirrored, animation.
struct Figure {
    bool mirrored;
    const char* animation;
};
const Figure kFigures[] = {{true, "idle"}, {false, "attack"}, {false, "run"}};
constexpr int kDaySeconds = 86400;
constexpr int kWindowLastDay = 15;
constexpr uint8_t kVideoWaitOpacity = 100;
constexpr float kVideoGuardSeconds = 1;
constexpr float kBarRise = 500, kBarSlideSeconds = 1, kBarStaySeconds = 3, kBarEaseRate = 3;
const Vec2 kBarFromCorner(-98, -50);
constexpr int kBarZOrderAbovePopups = 201;
constexpr double kTenthNoise = 1e-3;

// The server's date, "YYYY-MM-DD"; empty without the server clock.
std::string serverDate() {
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    return now < 0 ? "" : TolvaneServerManager::getStrFromTime(now).substr(0, 10);
}

void addResource(int type, int amount) {
    GameManager* gm = GameManager::getInstance();
    switch (type) {
        case rewardPopup::kGold: gm->addCoin(amount); break;
        case rewardPopup::kLumber: gm->addTree(amount); break;
        case rewardPopup::kGems: gm->addGem(amount); break;
        default: log("RoulettePopup: no resource %d; %d not credited", type, amount);
    }
}
}  // namespace

// ---------------------------------------------------------------- the wheel's table

const RoulettePopup::Sector RoulettePopup::kSectors[] = {
    {12.5f, 66, false, rewardPopup::kLumber, 100, "lumber 100"},
    {66, 115.5f, false, rewardPopup::kGold, 50, "gold 50"},
    {115.5f, 136.5f, true, 0, 0, "rudolph"},
    {136.5f, 192.5f, false, rewardPopup::kGems, 5, "gem 5"},
    {192.5f, 263.5f, false, rewardPopup::kLumber, 50, "lumber 50"},
    {263.5f, 286.5f, true, 0, 0, "rudolph"},
    {286.5f, 339, false, rewardPopup::kGold, 100, "gold 100"},
};
// This sector lies across the zero mark, from 339 up to 360 and on from 0 to 12.5, hence the bound
// of 372.5. sectorAt() does not test these bounds; it falls back to this entry when no other
// sector matches.
const RoulettePopup::Sector RoulettePopup::kRestSector = {339, 372.5f, false, rewardPopup::kGems, 10, "gem 10"};

// The ranges are half open and touch each other, so a border belongs to the sector that starts
// there: 136.5 pays 5 gems, 136.4 still wins the hero. An angle of 5 matches no entry in the table
// and gets the rest sector.
const RoulettePopup::Sector& RoulettePopup::sectorAt(float angle) {
    for (const Sector& sector : kSectors)
        if (angle >= sector.from && angle < sector.below) return sector;
    return kRestSector;
}

float RoulettePopup::reduceAngle(float rotation) {
    // Tenths are cut, not rounded, and a negative rotation keeps its sign (it then pays the rest sector). The
    // wheel turns in float steps of a tenth: a hair of float noise below a tenth must not cost the tenth.
    const double tenths = double(rotation) * 10;
    // A rotation that float steps left at 149.99995 makes 1499.9995 tenths; the added 0.001 lifts
    // it over 1500 before the cast cuts it. The remainder is then taken in whole tenths, so 870
    // degrees become 8700 % 3600 = 1500, or 150.0.
    const long long cut = static_cast<long long>(tenths + (tenths < 0 ? -kTenthNoise : kTenthNoise));
    return float(double(cut % kRollSteps) / 10.0);
}

int RoulettePopup::timeLeft(int day, int month, int secondsToNewDay) {
    // On day 10 this is the rest of today plus five whole days, which ends with the 15th; on the
    // 15th itself only the rest of the day remains.
    if (day <= kWindowLastDay) return secondsToNewDay + (kWindowLastDay - day) * kDaySeconds;
    const int length = TolvaneServerManager::getLastDayOfMonth(month);
    return secondsToNewDay + (length - day + kWindowLastDay - 1) * kDaySeconds;
}

bool RoulettePopup::isFreeRollUsed() {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const std::string stored = storeKey::get(storeKey::kRouletteRollDate);
    // The full date decides when there is one, because a day number comes round again: a roll on
    // the 5th would otherwise also count on the 5th of the next month.
    if (!stored.empty()) return stored == serverDate();
    return storeKey::get(storeKey::kRouletteRollDay) == server->getDay();
}

// ---------------------------------------------------------------- opening

RoulettePopup* RoulettePopup::create() { return createNode<RoulettePopup>(); }

int RoulettePopup::randomBelow(int n) {
    // Keeps the modulo below from dividing by zero.
    if (n <= 0) return 0;
    return randomSource ? randomSource(n) : std::rand() % n;
}

bool RoulettePopup::init() {
    GameManager* gm = GameManager::getInstance();
    gm->setHudLayer(nullptr);
    if (!PageBase::init()) return false;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    month = server->month;
    day = server->day;
    heroType = gm->getMidMonthHeroType();

    layer = ui::LayoutLoader::createNode(kLayout);
    if (!layer) {
        log("RoulettePopup: no layout \"%s\"; the roulette is empty", kLayout);
        // The page still opens, but layer stays null, which is why update() tests it before
        // touching any node.
        return true;
    }
    const Size box = layer->getContentSize();
    layer->setPositionY(size.height / 2 - box.height / 2);
    placeFigures();

    LanguageManager* lm = LanguageManager::getInstance();
    const std::string heroName = gm->getUnitName(heroType);
    for (const char* name : {"lblTitle", "lblName"})
        lm->setLocalizedString(dynamic_cast<ui::Text*>(_layout.node(layer, name)), heroName);
    lm->setLocalizedString(dynamic_cast<ui::Text*>(_layout.node(layer, "lblDesc")), heroName + " desc");

    imgRoulette = _layout.widget(layer, "imgRoulette");
    if (const char* picture = midMonthHeroSprite(heroType); picture && imgRoulette) {
        for (const WheelMark& mark : kWheelMarks) {
            Sprite* sprite = Sprite::createWithSpriteFrameName(picture);
            if (!sprite) continue;
            imgRoulette->addChild(sprite);
            sprite->setScale(kWheelSpriteScale);
            sprite->setPosition(mark.at);
            sprite->setRotation(mark.rotation);
        }
    }

    addChild(layer, kLayoutZOrder);
    // The layout itself goes on this page's popup stack, below any reward popup, so stopAndClose()
    // has two entries to close.
    setAsPopup(layer);
    layer->setPositionX(size.width / 2 - box.width / 2);

    for (const char* name : {"btnClose", "imgBack"}) _layout.onClick(layer, name, [this](Ref*) { closeThis(); });
    for (const char* name : {"btnTestLeft", "btnTestRight"})
        if (Node* test = _layout.node(layer, name)) test->removeFromParent();
    // The free roll and the video button start disabled; the first update() enables them once it
    // has looked at the stored records.
    if (ui::Widget* roll = _layout.onClick(layer, "btnRoll", [this](Ref* b) { onRollClick(b); }))
        roll->setEnabled(false);
    if (ui::Widget* video = _layout.onClick(layer, "btnVideo", [this](Ref* b) { onVideoClick(b); }))
        video->setEnabled(false);
    _layout.onClick(layer, "btnRollForVideo", [this](Ref*) { rollTheRoulette(); });
    // A video roll that was earned but not used at an earlier opening is offered again here.
    setVideoRollShown(storeKey::get(storeKey::kRouletteVideoRollWaiting));

    // Every frame, in place of the page base's 0.1 s tick.
    tickEveryFrame();
    return true;
}

void RoulettePopup::placeFigures() {
    GameManager* gm = GameManager::getInstance();
    // Puts a figure where the layout has its placeholder. The position is read before the
    // placeholder is removed, and a negative type, as for the winter figure outside its months,
    // removes the placeholder without a replacement.
    auto standIn = [&](const char* placeholder, int type, bool mirrored, const char* animation) {
        Node* mark = _layout.node(layer, placeholder);
        if (!mark) return;
        if (SkeletonAnimation* figure = type >= 0 ? gm->getHeroSpine(type) : nullptr) {
            layer->addChild(figure, 0);
            figure->setPosition(mark->getPosition());
            if (mirrored) figure->setScaleX(-1);
            figure->setAnimation(0, animation, true);
        }
        mark->removeFromParent();
    };
    for (int i = 0; i < 3; ++i)
        standIn(("imgRudolph" + std::to_string(i)).c_str(), heroType, kFigures[i].mirrored, kFigures[i].animation);
    const bool winter = month > 11 || month <= 2;
    standIn("imgSanta", winter ? kWinterHeroType : -1, true, "idle");
}

void RoulettePopup::setVideoRollShown(bool shown) {
    if (Node* button = _layout.node(layer, "btnRollForVideo"))
        button->setPosition(shown ? kVideoRollOnScreen : kVideoRollOffScreen);
}

// ---------------------------------------------------------------- every frame

void RoulettePopup::update(float dt) {
    PageBase::update(dt);
    if (!layer) return;
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();

    const int left = timeLeft(day, month, server->getTimeLeftToNewDay());
    LayoutLookup::setNodeText(_layout.node(layer, "lblTimeLeft"), "(" + gm->getTimeLeftInString(left) + ")");

    Node* rollTime = _layout.node(layer, "lblRollTime");
    LayoutLookup::setNodeText(rollTime, gm->getTimeLeftInString(left));
    day = server->getDay();
    const bool used = isFreeRollUsed();
    // Tested every frame, so the button comes back by itself when the server day changes while the
    // page is open.
    if (ui::Widget* roll = _layout.widget(layer, "btnRoll")) roll->setEnabled(!used);
    if (rollTime) rollTime->setVisible(used);

    const std::time_t now = server->getCurrentTimeT();
    if (gm->videoIndex == kVideoIndex && gm->isVideoDone) {
        // Cleared at once, so that one finished video starts one cool-down and offers one roll
        // instead of doing so every frame.
        gm->isVideoDone = false;
        gm->saveTime(storeKey::kRouletteVideoWatchedTime.name, now);
        setVideoRollShown(true);
        storeKey::set(storeKey::kRouletteVideoRollWaiting, true);
    }

    std::time_t watched = gm->getSavedTime(storeKey::kRouletteVideoWatchedTime.name);
    if (watched > now) {
        // The clock went back: the cool-down starts again from now.
        gm->saveTime(storeKey::kRouletteVideoWatchedTime.name, now);
        watched = now;
    }
    // An unwritten record lies a century back: more seconds than an int holds.
    const long long waited = static_cast<long long>(now) - static_cast<long long>(watched);
    // An hour after a video, 21600 - 3600 = 18000 seconds are left. At exactly 21600 the wait is 0
    // and still counts as waiting; a second later it is -1, which hides the countdown and enables
    // the button. The comparison is made in long long, so the cast to int happens only for gaps
    // within the cool-down.
    const int wait = waited > kVideoCoolDownSeconds ? -1 : int(kVideoCoolDownSeconds - waited);
    Node* videoTime = _layout.node(layer, "lblVideoTime");
    ui::Widget* video = _layout.widget(layer, "btnVideo");
    if (videoTime) videoTime->setVisible(wait >= 0);
    if (wait >= 0) LayoutLookup::setNodeText(videoTime, gm->getTimeLeftInString(wait));
    if (video) {
        video->setEnabled(wait < 0);
        video->setOpacity(wait < 0 ? 255 : kVideoWaitOpacity);
    }
}

// ---------------------------------------------------------------- rolls

void RoulettePopup::onRollClick(Ref* sender) {
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // The free roll is booked before the wheel moves, so leaving during the spin does not give it
    // back; the prize of that spin is then paid by onExit().
    storeKey::set(storeKey::kRouletteRollDay, server->getDay());
    storeKey::set(storeKey::kRouletteRollDate, serverDate());
    rollTheRoulette();
}

void RoulettePopup::onVideoClick(Ref* sender) {
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) {
        button->setEnabled(false);
        button->runAction(Sequence::create(DelayTime::create(kVideoGuardSeconds), CallFunc::create([sender] {
                                               GameManager::getInstance()->enableButton(sender);
                                           })));
    }
    // The outcome is not read here: update() picks it up through videoIndex and isVideoDone.
    GameManager::getInstance()->showVideo(kVideoIndex);
}

void RoulettePopup::rollTheRoulette() {
    // A set _prize means that a spin is running or its reward is not confirmed yet; a second spin
    // would overwrite the unpaid prize.
    if (_prize || !imgRoulette) return;
    setVideoRollShown(false);
    storeKey::set(storeKey::kRouletteVideoRollWaiting, false);
    // Draws 0 to 3599 and so gives x from 0.0 to 359.9 in tenths, the same grid reduceAngle()
    // works on.
    const double x = randomBelow(kRollSteps) / 10.0;
    Vector<FiniteTimeAction*> turns;
    double total = 0;
    for (const SpinStep& step : kSpin) {
        const double degrees = step.share * x + step.degrees;
        turns.pushBack(RotateBy::create(step.seconds, float(degrees)));
        total += degrees;
    }
    turns.pushBack(CallFunc::create([this] { showReward(); }));
    imgRoulette->runAction(Sequence::create(turns));
    // Decided now: a page that leaves before OK still pays it.
    _plannedRotation = float(imgRoulette->getRotation() + total);
    _prize = &sectorAt(reduceAngle(_plannedRotation));
    log("roll the roulette");
    // The listeners are removed because disabling would not last: update() sets the enabled state
    // of "btnRoll" and "btnVideo" again every frame. Without them a click does nothing until the
    // roulette closes.
    for (const char* name : {"imgBack", "btnClose", "btnVideo", "btnRoll", "btnRollForVideo"})
        if (ui::Widget* widget = _layout.widget(layer, name)) widget->addClickEventListener(nullptr);
}

void RoulettePopup::showReward() {
    // The four turns add up in float steps; the wheel stops where the spin planned it, to the tenth.
    if (imgRoulette) imgRoulette->setRotation(_plannedRotation);
    const float rotation = imgRoulette ? imgRoulette->getRotation() : _plannedRotation;
    log("target angle: %f", rotation);
    const float angle = reduceAngle(rotation);
    log("target angle fix: %f", angle);
    const Sector& sector = sectorAt(angle);
    log("%s", sector.logLine);
    // Remains set while the reward popup is open, so that leaving without OK still pays.
    _prize = &sector;
    GameManager* gm = GameManager::getInstance();
    LanguageManager* lm = LanguageManager::getInstance();
    ui::Button* ok = nullptr;
    if (sector.hero) {
        char units[32];
        // Writes the hero in the list form that HeroPage::readHeroList() takes, for example
        // "_12/0" for type 12. The text is kept in strUnitReward because the OK handler reads the
        // hero back from it.
        std::snprintf(units, sizeof units, "_%d/0", heroType);
        strUnitReward = units;
        const std::string name = lm->getText(gm->getUnitName(heroType));
        ok = showUnitRewardPopup(strUnitReward, name.c_str());
        if (ok) ok->addClickEventListener([this](Ref*) { onRewardUnitOkClick(); });
    } else {
        const std::string text = lm->getText("reward");
        ok = showResourceRewardPopup(sector.type, sector.amount, text.c_str());
        if (ok) ok->addClickEventListener([this](Ref*) { closeResourceRewardPopup(); });
    }
    if (!ok) {
        // Without a popup to confirm, the prize goes in at once.
        grant(sector);
        // Cleared after the direct grant, or onExit() would pay the same prize again.
        _prize = nullptr;
        stopAndClose();
    }
}

// ---------------------------------------------------------------- the prize

ui::Button* RoulettePopup::showUnitRewardPopup(std::string units, const char* text) {
    return rewardPopup::showUnits(this, _layout, units, text, true);
}

ui::Button* RoulettePopup::showResourceRewardPopup(int type, int amount, const char* text) {
    ui::Button* ok = rewardPopup::showResource(this, _layout, kRewardPopupName, type, amount, text);
    // The tag carries both type and amount to closeResourceRewardPopup(): 10 gems become 10 + 2 *
    // 10000 = 20010, which splits back into 2 and 10. Amounts therefore have to stay below 10000,
    // or they would spill into the type.
    if (Node* popup = getChildByName(kRewardPopupName)) popup->setTag(amount + type * kResourceTagStep);
    return ok;
}

void RoulettePopup::closeResourceRewardPopup() {
    Node* popup = getChildByName(kRewardPopupName);
    if (!popup) return;
    const int type = popup->getTag() / kResourceTagStep;
    const int amount = popup->getTag() % kResourceTagStep;
    _prize = nullptr;  // the flight carries it from here
    const rewardPopup::ResourceLook* look = rewardPopup::look(type);
    Title* title = GameManager::getInstance()->titleLayer;
    // Without a known icon or a title page to fly over, the resource is credited directly.
    if (!look || !title) {
        addResource(type, amount);
    } else {
        // Taken while the popup is still open, since stopAndClose() at the end removes it. The
        // gold icon serves for every type because its position can be read even when it is hidden.
        const Vec2 start = rewardPopup::positionOn(title, _layout.node(popup, "imgGold"), popup->getPosition());
        // A bar of its own slides down from the top right corner for 5 s, longer than the icons fly.
        TopBar* bar = TopBar::create();
        Vec2 target = start;
        if (bar) {
            bar->setName("ndTopBar");
            title->addChild(bar, static_cast<int>(popupArray.size()) + kBarZOrderAbovePopups);
            // The bar starts 500 above its resting place. It slides down in 1 s, stays for 3 s,
            // goes back up in 1 s and then removes itself.
            bar->setPosition(Vec2(size.width, size.height) + kBarFromCorner + Vec2(0, kBarRise));
            bar->runAction(Sequence::create(
                EaseInOut::create(MoveBy::create(kBarSlideSeconds, Vec2(0, -kBarRise)), kBarEaseRate),
                DelayTime::create(kBarStaySeconds),
                EaseInOut::create(MoveBy::create(kBarSlideSeconds, Vec2(0, kBarRise)), kBarEaseRate),
                RemoveSelf::create()));
            // Measured while the bar is still raised, so the 500 it is about to descend is taken
            // off to get the place where the icons should land.
            target = rewardPopup::positionOn(title, _layout.node(bar->ndTopBar, look->barIcon), start) -
                     Vec2(0, kBarRise);
        }
        // The bar may be gone before the last icon lands, so the callback holds it weakly. The
        // flight also outlasts this page, which closes below; its callbacks therefore capture the
        // type and the weak reference but not the page.
        WeakPtr<TopBar> barRef(bar);
        RewardFlight::launch(
            title, {look->sprite, std::min(amount, RewardFlight::kMaxIcons), amount, start, target},
            [barRef, type](Node* icon) {
                TopBar* landedOn = barRef.get();
                if (!landedOn) {
                    // With the bar gone, the share in the icon's tag is credited directly.
                    addResource(type, icon->getTag());
                } else if (type == rewardPopup::kGold) {
                    landedOn->addGold(icon);
                } else if (type == rewardPopup::kLumber) {
                    landedOn->addLumber(icon);
                } else {
                    landedOn->addGem(icon);
                }
                icon->removeFromParent();
            },
            [type](int left) { addResource(type, left); }, nullptr);
    }
    stopAndClose();
}

void RoulettePopup::onRewardUnitOkClick() {
    // Cleared before the roulette closes, so that onExit() finds nothing left to pay.
    _prize = nullptr;
    HeroPage::addToStoredInventory(HeroPage::readHeroList(strUnitReward, "the roulette"));
    stopAndClose();
}

void RoulettePopup::grant(const Sector& sector) {
    if (sector.hero) {
        UnitInfo hero;
        hero.unitType = heroType;
        HeroPage::addToStoredInventory({hero});
    } else {
        addResource(sector.type, sector.amount);
    }
}

void RoulettePopup::stopAndClose() {
    // Stops update() first, so it no longer runs while the popups are being closed.
    unscheduleAllCallbacks();
    closePopup();
    closePopup();
}

void RoulettePopup::onExit() {
    if (_prize) {
        log("RoulettePopup: closed before its prize was taken; \"%s\" granted now", _prize->logLine);
        const Sector* prize = _prize;
        // Cleared before granting, so that the prize is already marked as paid if this page is
        // asked again during the grant.
        _prize = nullptr;
        grant(*prize);
    }
    PageBase::onExit();
}
