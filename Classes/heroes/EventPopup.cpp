// The event list: the layout and its closers, the two banners cloned from the
// templates, the one-second countdowns and the close on a lost connection,
// and the two event popups the banners open.
#include "heroes/EventPopup.h"

#include <algorithm>

#include "base/Log.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "heroes/MidMonthHeroes.h"
#include "heroes/MonthlyEventPopup.h"
#include "heroes/RoulettePopup.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kLayoutFile = "EventPopup.csb";
constexpr int kLayoutZOrder = 4;
constexpr int kEventPopupZOrder = 200;
constexpr int kDaySeconds = 86400;

// The monthly banner by month (1-12): its template and, for the salamander's, the month's banner image.
struct MonthlyBanner {
    const char* templateName;
    const char* image;  // "" keeps the template's
};
const MonthlyBanner kMonthlyBanners[12] = {
    {"btnSalamanderTemp", ""},
    {"btnSalamanderTemp", "eventBannerUndine.png"},
    {"btnSalamanderTemp", "eventBannerLadyWerewolf.png"},
    {"btnSalamanderTemp", "eventBannerLadyBear.png"},
    {"btnSalamanderTemp", "eventBannerLadyLion.png"},
    {"btnSalamanderTemp", "eventBannerSavageArcher.png"},
    {"btnSalamanderTemp", "eventBannerMemeat.png"},
    {"btnSalamanderTemp", "eventBannerWatermelon.png"},
    {"btnSalamanderTemp", "eventBannerMino.png"},
    {"btnSalamanderTemp", "eventBannerLamia.png"},
    {"btnEntTemp", ""},
    {"btnSantaTemp", ""},
};
constexpr const char* kMidMonthTemplate = "btnRudolphTemp";

// Where the mid-month banner shows its hero: one big, two small (the second upside down).
struct BannerFigure {
    Vec2 position;
    float scale;
    float rotation;
};
const BannerFigure kMidMonthFigures[] = {{Vec2(200, 170), 1.0f, 0}, {Vec2(454, 250), 0.2f, 0},
                                         {Vec2(460, 110), 0.2f, 180}};

// The end of the server day `daysOn` days after the one of `t`: the events end at a day's end.
std::time_t endOfDay(std::time_t t, int daysOn) { return t - t % kDaySeconds + std::time_t(daysOn + 1) * kDaySeconds; }

}  // namespace

EventPopup* EventPopup::create() { return createNode<EventPopup>(); }

const char* EventPopup::monthlyBannerTemplate(int m) {
    return m >= 1 && m <= 12 ? kMonthlyBanners[m - 1].templateName : "";
}

const char* EventPopup::monthlyBannerImage(int m) { return m >= 1 && m <= 12 ? kMonthlyBanners[m - 1].image : ""; }

int EventPopup::monthlySecondsLeft(int m, int d, std::time_t openedAt, std::time_t now) {
    return int(endOfDay(openedAt, TolvaneServerManager::getLastDayOfMonth(m) - d) - now);
}

int EventPopup::midMonthSecondsLeft(int m, int d, std::time_t openedAt, std::time_t now) {
    // What is left of the opening's day now, then the roulette's days.
    return RoulettePopup::timeLeft(d, m, int(endOfDay(openedAt, 0) - now));
}

bool EventPopup::init() {
    // The title holds no battle HUD, and nothing may reach a stale one from here.
    GameManager::getInstance()->setHudLayer(nullptr);
    if (!PageBase::init()) return false;
    size = Director::getInstance()->getVisibleSize();

    layer = ui::LayoutLoader::createNode(kLayoutFile);
    if (layer) {
        addChild(layer, kLayoutZOrder, "eventPopup");
        setAsPopup(layer);
        const Size box = layer->getContentSize();
        layer->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
        for (const char* name : {"btnClose", "imgBack"}) _layout.onClick(layer, name, [this](Ref*) { closeThis(); });
        _layout.setText(layer, "lblNoEvent", "no event");
    } else {
        log("EventPopup: no layout \"%s\"; the list shows nothing", kLayoutFile);
    }

    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    openedAt = server->getCurrentTimeT();
    month = server->getMonth();
    day = server->getDay();
    addMonthlyEvent();

    // The countdowns are filled before the first frame, then once a second in place of the 0.1 s tick.
    update(0);
    setTickInterval(kListTickSeconds);
    return true;
}

void EventPopup::addMonthlyEvent() {
    auto* sv = layer ? dynamic_cast<ui::ScrollView*>(_layout.node(layer, "sv")) : nullptr;
    if (!sv) return;
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    float y = 0;

    auto cloneOf = [&](const char* templateName, const char* name) -> ui::Widget* {
        auto* model = dynamic_cast<ui::Widget*>(_layout.node(layer, templateName));
        ui::Widget* banner = model ? model->clone() : nullptr;
        if (!banner) return nullptr;
        banner->setName(name);
        sv->addChild(banner);
        // A template the layout hides still gives a banner that shows.
        banner->setVisible(true);
        return banner;
    };
    auto fillTexts = [&](ui::Widget* banner, int heroType) {
        if (auto* title = dynamic_cast<ui::Text*>(_layout.node(banner, "lblTitle")))
            language->setLocalizedString(title, gm->getUnitName(heroType));
        _layout.setPlainText(banner, "lblTimeLeft", "");
    };

    const int monthlyHero = gm->getMonthlyHeroType();
    if (monthlyHero >= 1) {
        if (ui::Widget* banner = cloneOf(monthlyBannerTemplate(month), "btnMonthly")) {
            const std::string image = monthlyBannerImage(month);
            if (!image.empty()) {
                if (auto* icon = dynamic_cast<ui::ImageView*>(_layout.node(banner, "imgIcon"))) icon->loadTexture(image);
            }
            banner->setPosition(Vec2(kBannerX, y));
            log("btn1: %f, %f", banner->getPositionX(), banner->getPositionY());
            _layout.onClick(banner, "btnMonthly", [this](Ref*) { onMonthlyEventClick(); });
            fillTexts(banner, monthlyHero);
        }
        y -= kBannerStep;
    }

    const int midMonthHero = gm->getMidMonthHeroType();
    if (midMonthHero >= 1) {
        if (ui::Widget* banner = cloneOf(kMidMonthTemplate, "btnMidMonth")) {
            log("btn2: %f, %f", banner->getPositionX(), banner->getPositionY());
            banner->setPosition(Vec2(kBannerX, y));
            _layout.onClick(banner, "btnMidMonth", [this](Ref*) { onMidMonthEventClick(); });
            fillTexts(banner, midMonthHero);
            const char* picture = midMonthHeroSprite(midMonthHero);
            for (const BannerFigure& figure : kMidMonthFigures) {
                Sprite* sprite = picture ? Sprite::create(picture) : nullptr;
                if (!sprite) continue;
                sprite->setPosition(figure.position);
                sprite->setScale(figure.scale);
                sprite->setRotation(figure.rotation);
                banner->addChild(sprite);
            }
        }
        y -= kBannerStep;
    }

    // The content is at least the view; the banners keep 180 and 540 below its top.
    const int height = std::max(int(sv->getContentSize().height), int(-y));
    sv->setInnerContainerSize(Size(sv->getContentSize().width, float(height)));
    for (Node* banner : sv->getChildren()) {
        banner->setPositionY(banner->getPositionY() + float(height) - kBannerStep / 2);
        log("btn: %f, %f", banner->getPositionX(), banner->getPositionY());
    }
    if (Node* none = _layout.node(layer, "lblNoEvent")) none->setVisible(sv->getChildrenCount() == 0);
}

void EventPopup::showTimeLeft(const char* banner, int seconds) {
    auto* sv = layer ? dynamic_cast<ui::ScrollView*>(_layout.node(layer, "sv")) : nullptr;
    Node* button = sv ? sv->getChildByName(banner) : nullptr;
    if (!button) return;
    if (seconds < 0) {
        button->setVisible(false);
        return;
    }
    _layout.setPlainText(button, "lblTimeLeft", "(" + GameManager::getInstance()->getTimeLeftInString(seconds) + ")");
}

void EventPopup::update(float dt) {
    PageBase::update(dt);
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (server->isOffline) {
        // The event popup on top (or the list's own layout) goes first, then the list leaves the title.
        unschedule(kTickKey);
        closePopup();
        closeThis();
        return;
    }
    // While a new time request is out the clock reads nothing: the countdowns keep their last texts.
    const std::time_t now = server->getCurrentTimeT();
    if (now < 0 || openedAt < 0) return;
    GameManager* gm = GameManager::getInstance();
    if (gm->getMonthlyHeroType() >= 1) showTimeLeft("btnMonthly", monthlySecondsLeft(month, day, openedAt, now));
    if (gm->getMidMonthHeroType() >= 1) showTimeLeft("btnMidMonth", midMonthSecondsLeft(month, day, openedAt, now));
}

void EventPopup::onMonthlyEventClick() {
    MonthlyEventPopup* popup = MonthlyEventPopup::create();
    if (!popup) return;
    addChild(popup, kEventPopupZOrder);
    popup->setName("monthlyEventPopup");
    setAsPopup(popup);
}

void EventPopup::onMidMonthEventClick() {
    RoulettePopup* popup = RoulettePopup::create();
    if (!popup) return;
    addChild(popup, kEventPopupZOrder);
    popup->setName("midMonthEventPopup");
    setAsPopup(popup);
}
