// The monthly event popup: the month's layout and decoration, the header and
// the hero, the six mission rows, their refresh, the two kinds of reward and
// the month's countdown.
#include "heroes/MonthlyEventPopup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/Picture.h"
#include "common/StoreKeys.h"
#include "common/TopBar.h"
#include "common/UnitInfo.h"
#include "heroes/EventPopup.h"
#include "heroes/HeroPage.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr int kLayoutZOrder = 200;
constexpr int kTopBarZOrder = 200;
// The top bar's place in the layout: beside the close button, (2273.42, 1235.74) moved by (-98, 3).
const Vec2 kTopBarPosition(2175.42f, 1238.74f);
constexpr int kHeroZOrder = 1, kShadowZOrder = 0;
constexpr float kShadowScale = 2;
constexpr float kDescriptionHeightFactor = 1.5f;
constexpr float kLargeDecoration = 30;  // content widths above this are the large pieces

// The missions' icons: a sprite frame or an image file, and its scale. Missions 9 to 11 show two crossed swords.
struct MissionIcon {
    const char* picture;  // "eventItem%d.png" takes the month
    PictureSource source;
    float scale;
};
// Indexed by mission number, not by row; missionOfRow turns one into the other.
const MissionIcon kMissionIcons[GameManager::kMonthlyMissionCount] = {
    {"iconCalendar.png", PictureSource::kFile, 1.0f},    {"eventItem%d.png", PictureSource::kFile, 1.0f},
    {"goblinStand0.png", PictureSource::kFrame, 1.2f},   {"swordmanStand0.png", PictureSource::kFrame, 1.2f},
    {"trollStand0.png", PictureSource::kFrame, 1.2f},    {"orcSpearStand0.png", PictureSource::kFrame, 1.2f},
    {"orcAxeStand0.png", PictureSource::kFrame, 1.2f},   {"zombieHuman0.png", PictureSource::kFrame, 1.2f},
    {"swordIcon.png", PictureSource::kFile, 0.4f},       {"swordIcon.png", PictureSource::kFile, 0.4f},
    {"swordIcon.png", PictureSource::kFile, 0.4f},       {"swordIcon.png", PictureSource::kFile, 0.4f},
};
constexpr int kFirstCrossedSwords = 9;

// The decoration pieces' picture by month (2-10): the first three are sprite frames.
struct Decoration {
    const char* picture;  // "eventItem%d.png" takes the month
    PictureSource source;
};
const Decoration kDecorations[] = {
    {"waterSplash0.png", PictureSource::kFrame},
    {"werewolfFurball.png", PictureSource::kFrame},
    {"heart.png", PictureSource::kFrame},
    {"eventItem%d.png", PictureSource::kFile},
};
constexpr int kFirstEventItemMonth = 5, kLastDecoratedMonth = 10;
constexpr const char* kStoneBox = "uiBoxStoneWhite.png";
const Color3B kPinkTint(255, 177, 223);
const Color4B kPinkTitle(255, 52, 181, 255);
const Color3B kGoldTint(240, 193, 103);

// Fills the number into a pattern with at most one %d. A pattern without one comes back unchanged,
// so plain picture names can go through here too. Results longer than 63 characters are cut.
std::string formed(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The stored counter doubles as a flag: from 0 up it is progress, below 0 it means the mission's
// reward has been taken.
int counterOf(int mission) { return storeKey::get(storeKey::kMonthlyEventProgress, mission); }
int heroesTaken() { return storeKey::get(storeKey::kMonthlyEventReceiveCount); }

}  // namespace

MonthlyEventPopup* MonthlyEventPopup::create() { return createNode<MonthlyEventPopup>(); }

const char* MonthlyEventPopup::layoutFor(int m) {
    if (m == 11) return "EntPopup.csb";
    if (m == 12) return "SantaPopup.csb";
    return "SalamanderPopup.csb";
}

// With six rows, an odd month shows missions 0, 1, 3, 5, 7, 9 and an even one 0, 1, 2, 4, 6, 8.
// Row 3 in month 7, for example, gives 1 + 6 - 2 = 5.
int MonthlyEventPopup::missionOfRow(int row, int m) {
    // Attendance and event items every month, then the month's parity picks the kills and battles.
    return row < 2 ? row : m % 2 + 2 * row - 2;
}

// Reads the server's clock once, builds the layout for that month and fills it. Without a layout
// it still returns true, so the page exists but stays empty; layer is then null, which is why
// updateLayer, showReceivedCount, rowNamed and update test it.
bool MonthlyEventPopup::init() {
    if (!PageBase::init()) return false;
    size = Director::getInstance()->getVisibleSize();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // These three stay as they were at opening: the layout, the choice of missions and the start
    // of the countdown rest on them, even if the month turns while the popup is open.
    openedAt = server->getCurrentTimeT();
    month = server->getMonth();
    day = server->getDay();

    layer = ui::LayoutLoader::createNode(layoutFor(month));
    if (!layer) {
        log("MonthlyEventPopup: no layout \"%s\"; the event shows nothing", layoutFor(month));
        return true;
    }
    // Compared as a std::string, because comparing two char pointers would compare addresses and
    // not the text. The layouts of months 11 and 12 are not decorated.
    if (std::string(layoutFor(month)) == "SalamanderPopup.csb") decorate();
    layer->setPositionY(size.height / 2 - layer->getContentSize().height / 2);
    if (TopBar* bar = TopBar::create()) {
        layer->addChild(bar, kTopBarZOrder);
        bar->setPosition(kTopBarPosition);
    }
    _layout.onClick(layer, "imgBack", [this](Ref*) { closeThis(); });
    addChild(layer, kLayoutZOrder);
    setAsPopup(layer);
    layer->setPositionX(size.width / 2 - layer->getContentSize().width / 2);
    _layout.onClick(layer, "btnClose", [this](Ref*) { closeThis(); });
    _layout.setText(layer, "lblBuff", "month buff");
    addMissions();

    // Every frame, in place of the page base's 0.1 s tick.
    tickEveryFrame();
    return true;
}

// ---------------------------------------------------------------- decoration

void MonthlyEventPopup::decorate() {
    Node* deco = _layout.node(layer, "ndDeco");
    if (!deco || month < 1 || month > kLastDecoratedMonth) return;
    GameManager* gm = GameManager::getInstance();
    for (Node* piece : deco->getChildren()) {
        const bool large = piece->getContentSize().width > kLargeDecoration;
        if (month == 1) {
            int k = 0;
            float half = 0;
            if (large) {
                piece->setRotation(float(rand() % 360));
                // Large pieces swing 20 to 69 degrees and small ones 10 to 19. The time grows with
                // the angle, so the speed is fixed: 20 degrees a second for large pieces, 100 for
                // small. The swing back is equally long, so a piece returns to where it began.
                k = rand() % 50 + 20;
                half = float(k) * 0.05f;
            } else {
                k = rand() % 10 + 10;
                half = float(k) * 0.01f;
            }
            piece->runAction(RepeatForever::create(
                Sequence::create(RotateBy::create(half, float(k)), RotateBy::create(half, float(-k)))));
            continue;
        }
        // Month 2 takes entry 0, month 3 entry 1 and month 4 entry 2; months 5 to 10 share entry
        // 3, whose pattern then receives the real month. Month 1 has left the loop body above, so
        // the index does not go below 0.
        const Decoration& look = kDecorations[std::min(month, kFirstEventItemMonth) - 2];
        // Taken before the new picture is loaded, since loading can change the piece's content
        // size; the small pieces are squared to this width below.
        const float width = piece->getContentSize().width;
        if (auto* image = dynamic_cast<ui::ImageView*>(piece))
            image->loadTexture(formed(look.picture, month), picture::resType(look.source));
        if (large) {
            piece->setRotation(0);
            const float side = float(rand() % 30 + 70);
            piece->setContentSize(Size(side, side));
            // Drawn in a statement of its own, so it takes its random number first: C++ does not
            // fix the order in which a call's arguments are evaluated. It ranges from 0 to 0.9,
            // the argument after it from 0.2 to 1.1.
            const float unused = float(rand() % 10) * 0.1f;
            gm->makeItSiluk(piece, unused, float(rand() % 10) * 0.1f + 0.2f);
        } else {
            // Square by the layout's width, bobbing up and down.
            piece->setContentSize(Size(width, width));
            // 10 to 19 units in 0.5 to 0.95 seconds, so the small pieces all move at 20 units a
            // second over different heights.
            const int k = rand() % 10 + 10;
            const float step = float(k) * 0.05f;
            piece->runAction(RepeatForever::create(Sequence::create(MoveBy::create(step, Vec2(0, float(k))),
                                                                    MoveBy::create(step, Vec2(0, float(-k))))));
        }
    }
    if (month == 4) {
        tintBoxes(kPinkTint);
        if (auto* title = dynamic_cast<ui::Text*>(_layout.node(layer, "lblTitle"))) title->setTextColor(kPinkTitle);
    } else if (month >= kFirstEventItemMonth) {
        tintBoxes(kGoldTint);
    }
}

// Swaps the picture before colouring, because a node's colour is multiplied into its texture and
// the layout's own picture would mix with the tint. The content back is an ImageView and the two
// plates are Buttons, hence the different load calls; a node of another type is skipped.
void MonthlyEventPopup::tintBoxes(const Color3B& tint) {
    if (auto* back = dynamic_cast<ui::ImageView*>(_layout.node(layer, "imgContentBack"))) {
        back->loadTexture(kStoneBox);
        back->setColor(tint);
    }
    for (const char* name : {"imgTitle", "imgDescription"}) {
        if (auto* plate = dynamic_cast<ui::Button*>(_layout.node(layer, name))) {
            plate->loadTextureNormal(kStoneBox);
            plate->setColor(tint);
        }
    }
}

// ---------------------------------------------------------------- header, hero and rows

void MonthlyEventPopup::placeHero() {
    GameManager* gm = GameManager::getInstance();
    Node* icon = _layout.node(layer, "imgIcon");
    if (!icon || !icon->getParent()) return;
    Node* parent = icon->getParent();
    if (SkeletonAnimation* hero = gm->getHeroSpine(gm->getMonthlyHeroType())) {
        hero->setAnimation(0, "idle", true);
        hero->setScaleX(-1);
        hero->setPosition(icon->getPosition());
        parent->addChild(hero, kHeroZOrder);
    }
    if (Sprite* shadow = Sprite::createWithSpriteFrameName("shadow.png")) {
        shadow->setScale(kShadowScale);
        shadow->setPosition(icon->getPosition());
        parent->addChild(shadow, kShadowZOrder);
    }
    icon->removeFromParent();
}

// Replaces the row's imgIcon in the same way as placeHero. Only the pattern with %d changes with
// the month: in month 7, mission 1 shows eventItem7.png.
void MonthlyEventPopup::addMissionIcon(Node* row, int mission) {
    Node* placeholder = _layout.node(row, "imgIcon");
    if (!placeholder || !placeholder->getParent()) return;
    const MissionIcon& look = kMissionIcons[mission];
    const std::string shown = formed(look.picture, month);
    Sprite* icon = picture::sprite(shown, look.source);
    if (icon) {
        icon->setPosition(placeholder->getPosition());
        icon->setScale(look.scale);
        placeholder->getParent()->addChild(icon);
        if (mission >= kFirstCrossedSwords) {
            if (Sprite* second = picture::sprite(look.picture, look.source)) {
                const Size box = icon->getContentSize();
                // The second sword is a child of the first, so the middle of the first one's
                // content box lays it exactly on top, and it inherits the 0.4 scale. Mirroring it
                // makes the cross.
                second->setPosition(Vec2(box.width / 2, box.height / 2));
                second->setScaleX(-1);
                icon->addChild(second);
            }
        }
    }
    placeholder->removeFromParent();
}

// Fills the header, then clones one row per shown mission from imgTemp. Titles and descriptions
// are looked up by keys built from the hero's unit name and the mission number. If the template is
// missing, the header and the accept button are still brought up to date.
void MonthlyEventPopup::addMissions() {
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    const std::string heroName = gm->getUnitName(gm->getMonthlyHeroType());
    if (auto* title = dynamic_cast<ui::Text*>(_layout.node(layer, "lblTitle")))
        language->setLocalizedString(title, heroName);
    if (auto* description = dynamic_cast<ui::Text*>(_layout.node(layer, "lblDescription"))) {
        language->setLocalizedString(description, heroName + " desc");
        const Size box = description->getContentSize();
        description->setContentSize(Size(box.width, box.height * kDescriptionHeightFactor));
    }
    _layout.setText(layer, "lblMission", "mission");
    if (auto* accept = _layout.onClick(layer, "btnAccept", [this](Ref* sender) { onReceiveHeroClick(sender); })) {
        // Starts disabled; showReceivedCount enables it once enough rewards have been taken.
        accept->setEnabled(false);
        _layout.setText(accept, "lbl", "receive");
    }
    placeHero();

    // Last month's counters go before any is read.
    gm->checkIsNewMonthlyEvent();

    auto* sv = dynamic_cast<ui::ScrollView*>(_layout.node(layer, "sv"));
    auto* rowTemplate = sv ? dynamic_cast<ui::Widget*>(sv->getChildByName("imgTemp")) : nullptr;
    if (!rowTemplate) {
        log("MonthlyEventPopup: no row template \"sv\" > \"imgTemp\"; no missions shown");
        updateLayer();
        return;
    }
    int received = 0;
    for (int i = 0; i < kShownMissions; ++i) {
        const int mission = missionOfRow(i, month);
        ui::Widget* row = rowTemplate->clone();
        row->setName(formed("imgItem%d", i));
        sv->addChild(row);
        // Rows are first laid downwards from 0, since the container's height is settled only after
        // the loop; the shift below brings them into view.
        row->setPosition(Vec2(rowTemplate->getPositionX(), -kRowStep * float(i)));
        _layout.setText(row, "lblTitle", formed("monthly event mission %d", mission));
        addMissionIcon(row, mission);
        _layout.setPlainText(row, "lblGemCount", std::to_string(kMissionGems));

        const int progress = counterOf(mission);
        const int goal = gm->getMonthlyEventProgressMax(mission);
        const bool taken = progress < 0;
        // The shown number is held to the goal. With a goal of 10, a counter of 4 shows 4/10,
        // while 12 and a taken mission's -1 both show 10/10.
        showProgress(row, progress > goal || taken ? goal : progress, goal);
        if (Node* check = _layout.node(row, "imgCheck")) check->setVisible(taken);
        if (auto* receive = _layout.onClick(row, "btnReceive", [this](Ref* sender) { onReceiveRewardForItem(sender); })) {
            // The tag carries the mission number to onReceiveRewardForItem and updateLayer, which
            // have no other link from a button to its mission.
            receive->setTag(mission);
            receive->setEnabled(!taken && progress >= goal);
            receive->setVisible(!taken);
        }
        received += taken;
        if (Node* test = _layout.node(row, "btnTest")) test->setVisible(false);
    }
    // Has to go before the shift below, which runs over the scroll view's children and would
    // otherwise move the template too.
    rowTemplate->removeFromParent();

    // Never lower than the view itself, so a few rows still start at its top. With a step of 100
    // and a height of 600, say, six rows end up centred at 550, 450 and so on down to 50.
    const int height = std::max(int(sv->getContentSize().height), int(kRowStep) * kShownMissions);
    sv->setInnerContainerSize(Size(sv->getContentSize().width, float(height)));
    for (Node* row : sv->getChildren()) row->setPositionY(row->getPositionY() + float(height) - kRowStep / 2);

    showReceivedCount(received);
    updateLayer();
}

// Finds a row by the name addMissions gave it, so it returns null before the rows exist, as well
// as without a layout or scroll view.
ui::Widget* MonthlyEventPopup::rowNamed(int row) {
    auto* sv = layer ? dynamic_cast<ui::ScrollView*>(_layout.node(layer, "sv")) : nullptr;
    return sv ? dynamic_cast<ui::Widget*>(sv->getChildByName(formed("imgItem%d", row))) : nullptr;
}

// The bar's width is the shown share of kProgressWidth: 3 of 4 gives three quarters. The goal must
// not be 0, as it is the divisor, and callers pass a number no higher than the goal so the bar
// stays within its full width.
void MonthlyEventPopup::showProgress(Node* row, int shown, int goal) {
    _layout.setPlainText(row, "lblProgress", std::to_string(shown) + "/" + std::to_string(goal));
    if (Node* bar = _layout.node(row, "imgProgress"))
        bar->setContentSize(Size(kProgressWidth * float(shown) / float(goal), kProgressHeight));
}

// The argument only feeds the text. Whether the button is enabled comes from the stored counters,
// so a wrong count here cannot unlock the hero.
void MonthlyEventPopup::showReceivedCount(int received) {
    Node* accept = layer ? _layout.node(layer, "btnAccept") : nullptr;
    if (!accept) return;
    if (auto* button = dynamic_cast<ui::Widget*>(accept)) button->setEnabled(isAllMissionClearAndReceived());
    char text[128];
    std::snprintf(text, sizeof text, "(%s %d/%d)", LanguageManager::getInstance()->getText("mission complete").c_str(),
                  received, kShownMissions);
    _layout.setPlainText(accept, "lblMission", text);
}

// Brings rows, count and accept button in line with the store; called after building, after a
// refused claim and after the hero is taken. It does not change whether a btnReceive is enabled:
// addMissions sets that and a click clears it.
void MonthlyEventPopup::updateLayer() {
    if (!layer) return;
    GameManager* gm = GameManager::getInstance();
    const int heroes = heroesTaken();
    // Once the month's heroes are all taken, the rows show as complete whatever their counters
    // say, and the accept button is hidden.
    const bool monthDone = heroes >= kHeroesPerMonth;
    int received = 0;
    for (int i = 0; i < kShownMissions; ++i) {
        ui::Widget* row = rowNamed(i);
        Node* receive = row ? _layout.node(row, "btnReceive") : nullptr;
        if (!receive) continue;
        const int mission = receive->getTag();
        if (mission < 0 || mission >= GameManager::kMonthlyMissionCount) continue;
        const int progress = counterOf(mission);
        const int goal = gm->getMonthlyEventProgressMax(mission);
        receive->setVisible(progress >= 0 && !monthDone);
        if (Node* check = _layout.node(row, "imgCheck")) check->setVisible(!receive->isVisible());
        received += !receive->isVisible();
        showProgress(row, progress > goal || progress < 0 || monthDone ? goal : progress, goal);
    }
    showReceivedCount(received);
    if (Node* accept = _layout.node(layer, "btnAccept")) accept->setVisible(!monthDone);
    _layout.setPlainText(layer, "lblRewardDescription",
                         LanguageManager::getInstance()->getText("two time for the account") + "(" +
                             std::to_string(heroes) + "/" + std::to_string(kHeroesPerMonth) + ")");
}

// Counts taken rewards over the whole range of missions and not over the rows, so it works without
// a layout. It asks for kShownMissions of them, because the other missions have no button this
// month.
bool MonthlyEventPopup::isAllMissionClearAndReceived() const {
    int taken = 0;
    for (int i = 0; i < GameManager::kMonthlyMissionCount; ++i) taken += counterOf(i) < 0;
    return taken >= kShownMissions;
}

// ---------------------------------------------------------------- rewards

void MonthlyEventPopup::onReceiveRewardForItem(Ref* sender) {
    auto* receive = dynamic_cast<ui::Widget*>(sender);
    if (!receive) return;
    receive->setEnabled(false);
    const int mission = receive->getTag();
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (mission < 0 || mission >= GameManager::kMonthlyMissionCount) return;
    // The row may be older than the counters: the title's poll resets them in a new server month.
    gm->checkIsNewMonthlyEvent();
    const int progress = counterOf(mission);
    // Also turns away a mission already paid, since its -1 lies below any positive goal.
    if (progress < gm->getMonthlyEventProgressMax(mission)) {
        log("MonthlyEventPopup: mission %d stands at %d now; no reward", mission, progress);
        updateLayer();
        return;
    }
    storeKey::set(storeKey::kMonthlyEventProgress, -1, mission);
    receive->setVisible(false);
    if (Node* check = receive->getParent() ? _layout.node(receive->getParent(), "imgCheck") : nullptr)
        check->setVisible(true);
    // Counted after the -1 is stored, so the reward just taken is included.
    int received = 0;
    for (int i = 0; i < GameManager::kMonthlyMissionCount; ++i) received += counterOf(i) < 0;

    gm->addGem(kMissionGems);
    // Raised before saveUserData, so it is already set when that call runs.
    server->isThereSomethingToSaveForMonthlyEventProgress = true;
    server->saveUserData("gem=" + std::to_string(gm->getGem()));
    showReceivedCount(received);
}

// Gives the month's hero after testing the conditions again at the click. Resetting the missions
// comes before the hero is stored, and the closing updateLayer shows the rows for the next round,
// or as complete if this was the last hero.
void MonthlyEventPopup::onReceiveHeroClick(Ref* sender) {
    if (auto* accept = dynamic_cast<ui::Widget*>(sender)) accept->setEnabled(false);
    GameManager* gm = GameManager::getInstance();
    // As for the rewards: the month may have turned since the button was enabled.
    gm->checkIsNewMonthlyEvent();
    // Read after the month check, so that a reset made there is seen.
    const int heroes = heroesTaken();
    if (heroes >= kHeroesPerMonth || !isAllMissionClearAndReceived()) {
        log("MonthlyEventPopup: the monthly hero is not earned now (%d taken); nothing given", heroes);
        updateLayer();
        return;
    }
    gm->resetMonthlyEventProgress(heroes + 1);
    UnitInfo hero;
    hero.unitType = gm->getMonthlyHeroType();
    // Called on the class, so it needs no open HeroPage.
    HeroPage::addToStoredInventory({hero});
    updateLayer();
}

// ---------------------------------------------------------------- countdown

void MonthlyEventPopup::update(float dt) {
    PageBase::update(dt);
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    // While a new time request is out the clock reads nothing: the countdown keeps its last text.
    if (!layer || now < 0 || openedAt < 0) return;
    _layout.setPlainText(layer, "lblTimeLeft",
                         GameManager::getInstance()->getTimeLeftInString(EventPopup::monthlySecondsLeft(month, day, openedAt, now)));
}
