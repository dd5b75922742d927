// Title: construction and start-up, the two ways out (scene launch and
// restart), the back key, the label helpers and the reply hooks.
#include "title/Title.h"

#include <algorithm>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/Intro.h"
#include "common/LanguageManager.h"
#include "common/NoticeBox.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "net/TolvaneServerManager.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "common/TextColours.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
const Color4B kBackdrop(235, 229, 210, 255);
// The menu's green, light on the dark buttons.
const Color3B kMenuLabelColor = textColour::kTitleMenu;
constexpr int kTitleMusic = 0;
constexpr int kLeagueIndexOfTheDay = 3;
constexpr float kGlideDelay = 0.5f;
constexpr float kEaseRate = 3;
// The background and the title picture glide for 1 s after a 0.5 s wait, so they come to rest at
// 1.5 s, just when the buttons start to fade in.
constexpr float kButtonFadeDelay = 1.5f;
constexpr float kButtonFadeSeconds = 0.5f;
constexpr float kCaptionMargin = 30;  // between a menu caption and its button's edge
// Types in the hero range that have no skeleton of their own.
constexpr int kSkippedHeroTypes[] = {UnitType::kHeroCrazyWerewolf, UnitType::kHeroCrazyBear, UnitType::kHeroCrazyLion};
const Vec2 kOffScreen(100, -1000);

// The main-menu buttons of "Title.csb": the handler, the label and whether it fades in.
struct MenuButton {
    const char* name;
    void (Title::*onClick)();
    const char* labelKey;  // null: no label
    int labelSize;
    Vec2 labelOffset;
    bool fades;
    bool hidden;
};

// Buttons are found by name, so the order here has no effect, and a name the layout lacks is
// passed over.
const MenuButton kMenuButtons[] = {
    {"btnPlay", &Title::showChapterSelect, "play", 60, Vec2(-110, 10), true, false},
    {"btnMap", &Title::onMapClick, "map editor", 60, Vec2(-110, 10), true, false},
    {"btnUploaded", &Title::onUploadedClick, "use map", 60, Vec2(-110, 10), true, false},
    {"btnHero", &Title::onHeroClick, "hero", 60, Vec2(-110, 10), true, true},
    {"btnEvent", &Title::onEventClick, nullptr, 0, Vec2(), false, false},
    {"btnServer", &Title::onServerSelect, nullptr, 0, Vec2(), false, false},
    {"btnChat", &Title::onChatClick, nullptr, 0, Vec2(), false, false},
    {"btnCommunity", &Title::onCommunityClick, nullptr, 0, Vec2(), true, false},
    {"btnFacebook", &Title::onFacebookClick, nullptr, 0, Vec2(), true, true},
    {"btnArena", &Title::onArenaClick, nullptr, 0, Vec2(), true, false},
    {"btnMultiplay", &Title::onMultiplayClick, "multiplay", 40, Vec2(0, 10), true, false},
    {"btnYoutube", &Title::onYoutubeChannelClick, nullptr, 0, Vec2(), true, false},
    {"btnBattle", nullptr, "battle", 60, Vec2(-110, 10), true, false},  // gets the button itself
    {"btnSetting", &Title::onSettingClick, nullptr, 0, Vec2(), true, false},
    {"btnNotice", &Title::showPostPopup, nullptr, 0, Vec2(), true, false},
};

// Moves by an offset from where the node stands, so its position has to be set before the action
// runs: the helicopter starts at h + 300 and, moved by -500, stops at h - 200.
ActionInterval* glide(const Vec2& by, float seconds) {
    return Sequence::create(DelayTime::create(kGlideDelay), EaseInOut::create(MoveBy::create(seconds, by), kEaseRate));
}
}  // namespace

Title* Title::create() { return createNode<Title>(); }

Scene* Title::scene() {
    Scene* scene = Scene::create();
    if (Title* title = Title::create()) scene->addChild(title);
    return scene;
}

Title::Title() = default;

// The pointer is cleared only when it still names this page, because a newer title may have put
// itself there already. existingInstance can return null, so the manager is tested before use.
Title::~Title() {
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->titleLayer == this) gm->titleLayer = nullptr;
    dropListener();
}

void Title::dropListener() {
    if (!listener) return;
    getEventDispatcher()->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

bool Title::init() {
    GameManager* gm = GameManager::getInstance();
    // Save replies look up the HUD and set a flag on it when there is one; with the pointer
    // cleared they act on the title alone.
    gm->setHudLayer(nullptr);
    if (!PageBase::init()) return false;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    difficultyMode = storedDifficulty();

    addChild(LayerColor::create(kBackdrop), -1);
    gm->titleLayer = this;

    // Two things share this name: the member here is the root node of the layout, while
    // gm->titleLayer is the page itself, which the reply handlers use.
    titleLayer = ui::LayoutLoader::createNodeWithVisibleSize("Title.csb");
    if (!titleLayer) {
        // Without its layout the title still runs: labels, poll and popups work.
        log("Title: no layout \"Title.csb\"; the menu has no buttons");
        titleLayer = Node::create();
        titleLayer->setContentSize(size);
    }
    addChild(titleLayer);
    titleLayer->setName("titleLayer");
    titleLayer->setPositionX(size.width / 2 - titleLayer->getContentSize().width / 2);
    const float w = size.width, h = size.height;

    if (Node* background = layout.node(titleLayer, "btnBackground")) background->runAction(glide(Vec2(0, -30), 1.0f));

    sptTitle = Sprite::create("title.png");
    if (sptTitle) {
        titleLayer->addChild(sptTitle);
        sptTitle->setPosition(w / 2 - 420, h / 2 + 280);
        sptTitle->setScale(defaultScale);
        sptTitle->runAction(glide(Vec2(-200, 100), 1.0f));
    }

    buildMenu();

    if (Sprite* helicopter = Sprite::createWithSpriteFrameName("helicopter0.png")) {
        titleLayer->addChild(helicopter);
        helicopter->setPosition(w / 2 + 740, h + 300);
        gm->runAnimation(helicopter, "helicopterStand", true, false);
        helicopter->setScale(3);
        helicopter->runAction(glide(Vec2(0, -500), 1.15f));
    }

    gm->playSoundEffect(kTitleMusic, 1.0f, 0.0f);
    gm->titleLayer = this;
    schedule([this](float dt) { titleUpdate(dt); }, kPollSeconds, "titleUpdate");

    listener = EventListenerKeyboard::create();
    listener->retain();  // the page removes it when it leaves, whoever else dropped it
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // The colosseum's daily league.
    if (storeKey::get(storeKey::kGoldenTicketFreeUsedDay) != server->getDay())
        storeKey::set(storeKey::kColosseumLeagueIndex, kLeagueIndexOfTheDay);
    // Either test is enough to put the league index back to 3 on this visit. Once the free
    // ticket's day equals the server's day and the free flag is off, the stored index is left
    // alone.
    if (storeKey::get(storeKey::kGoldenTicketFree))
        storeKey::set(storeKey::kColosseumLeagueIndex, kLeagueIndexOfTheDay);

    addCornerLabels();

    // This runs before the saved id is read below, so that requestedID and the registration test
    // both see "-1", no account, instead of the dropped id. The done flag is cleared so that the
    // lookup counts as still to do.
    if (storeKey::get(storeKey::kSavedId) == kBrokenSavedId) {
        storeKey::set(storeKey::kSavedId, "-1");
        storeKey::set(storeKey::kIdExistCheckDone, false);
        checkPlayerIDExist();
    }
    if (storeKey::get(storeKey::kFirstLaunch)) storeKey::set(storeKey::kFirstLaunch, false);

    // Back from a stage: its chapter's stage list again, once.
    if (gm->playedStageIndexForTitle >= 0) {
        showChapterSelect();
        // The index counts through the chapters with 12 stages in each: 25 / 12 is chapter 2, the
        // third. It goes back to -1 afterwards, so the list is not opened again on the next visit.
        selectedChapter = gm->playedStageIndexForTitle / 12;
        showStageSelect(selectedChapter);
        gm->playedStageIndexForTitle = -1;
    }

    const std::string name = storeKey::get(storeKey::kPlayerName);
    const std::string savedId = storeKey::get(storeKey::kSavedId);
    server->requestedID = savedId;
    // With the lock on and the limit at 3, a last cleared stage of 2 holds the name popup back and
    // 3 lets it open. With the lock off, as the field starts, the stage does not matter.
    const bool lockLetsThrough =
        storeKey::get(storeKey::kLastClearStage) >= _registerNameLimitStage || !isBeginnerLockOn;
    if (name.empty() && savedId == "-1" && lockLetsThrough) {
        // The state starts at kNameCheckAccount, which stands for checking a saved account. There
        // is none yet, so it is set to idle while the player types a name.
        nameHandleState = kNameIdle;
        showRegisterName();
    }

    // Hero figures made once here, off screen, so the pages that show them later find their skeletons loaded.
    for (int type = UnitType::kFirstHero; type <= UnitType::kLastHero; ++type) {
        bool skipped = false;
        for (int skip : kSkippedHeroTypes) skipped = skipped || type == skip;
        if (skipped) continue;
        if (SkeletonAnimation* figure = gm->getHeroSpine(type)) {
            addChild(figure);
            figure->setPosition(kOffScreen);
        }
    }

    // A new player registers first: this visit sends no version check.
    if (!name.empty() || savedId != "-1") server->checkServer();
    log("Title init done");
    return true;
}

void Title::buildMenu() {
    for (const MenuButton& entry : kMenuButtons) {
        ui::Widget* button = layout.widget(titleLayer, entry.name);
        if (!button) continue;
        if (entry.onClick) {
            auto handler = entry.onClick;
            button->addClickEventListener([this, handler](Ref*) { (this->*handler)(); });
        } else {
            button->addClickEventListener([this](Ref* sender) { onBattleClick(sender); });
        }
        if (entry.fades) {
            // Zero first, or the button would stand in full view through the 1.5 s delay; it is
            // fully shown at 2 s.
            button->setOpacity(0);
            button->runAction(
                Sequence::create(DelayTime::create(kButtonFadeDelay), FadeIn::create(kButtonFadeSeconds)));
        }
        if (entry.labelKey) {
            if (QuilLabel* label = addLabelToButton(button, entry.labelKey, entry.labelSize, kMenuLabelColor, false)) {
                // The offset goes on before fitInside, which measures the room from the caption's
                // final x. On a button 400 by 120 the centre (200, 60) becomes (90, 70).
                label->setPosition(label->getPosition() + entry.labelOffset);
                fitInside(label, button);
                // Runs without a look at entry.fades; every entry with a caption has it set, so
                // caption and button appear together.
                doLabelFadeInLater(label, kButtonFadeDelay, kButtonFadeSeconds);
            }
        }
        if (entry.hidden) button->setVisible(false);
    }
    if (ui::Widget* event = layout.widget(titleLayer, "btnEvent")) GameManager::getInstance()->addGlowBack(event);
    if (Node* img = layout.node(titleLayer, "btnMultiplay", "img0")) img->setVisible(false);
    if (Node* dot = layout.node(titleLayer, "btnNotice", "imgRedDot")) dot->setVisible(false);
}

// Each label may come back null, and its member then stays null, so code that writes to these
// labels has to test first. lblName starts out with the version text, not a name, and lblLoading
// stays hidden until something shows it.
void Title::addCornerLabels() {
    LanguageManager* language = LanguageManager::getInstance();
    const std::string version = GameManager::getInstance()->version;
    lblID = language->getLocalizedLabel();
    if (lblID) {
        addChild(lblID);
        lblID->setAnchorPoint(Vec2(0, 1));
        lblID->setPosition(130, size.height);
        lblID->setString("GAME ID: ");
        lblID->setTextColor(Color4B::BLACK);
    }
    lblName = language->getLocalizedLabel();
    if (lblName) {
        addChild(lblName);
        lblName->setAnchorPoint(Vec2(0, 0));
        lblName->setPosition(130, 0);
        lblName->setString("Ver. " + version);
        lblName->setTextColor(Color4B::WHITE);
    }
    lblLoading = language->getLocalizedLabel();
    if (lblLoading) {
        addChild(lblLoading);
        lblLoading->setPosition(size.width / 2, 100);
        lblLoading->setString("Ver." + version);
        lblLoading->setTextColor(Color4B::WHITE);
        lblLoading->enableOutline(Color4B::BLACK, 5);
        lblLoading->setVisible(false);
    }
}

// ---------------------------------------------------------------- leaving

void Title::clearAssets() {
    popupArray.clear();
    colosseumRankInfoName.clear();
    colosseumRankInfoResult.clear();
    colosseumRankInfoTime.clear();
    colosseumRankInfoKill.clear();
    colosseumRankInfoWeapon.clear();
}

// The first way out wins: once _leaving is set, later calls here or to restartTheGame return at
// once, while a null scene leaves the title running. The page lives on during a fade, so the
// manager's pointer and the key listener go before replaceScene; otherwise a late reply or the
// back key would still reach it. isColosseum is set to false here, so a caller that needs it true
// has to set it after this call.
void Title::launchScene(int mode, Scene* scene, float seconds) {
    if (_leaving || !scene) return;
    _leaving = true;
    clearAssets();
    GameManager* gm = GameManager::getInstance();
    if (gm->titleLayer == this) gm->titleLayer = nullptr;
    dropListener();
    gm->nextScene = mode;
    gm->isColosseum = false;
    Director::getInstance()->replaceScene(seconds > 0 ? static_cast<Scene*>(TransitionFade::create(seconds, scene)) : scene);
}

void Title::restartTheGame() {
    if (_leaving) return;
    _leaving = true;
    // What led here (a reset, a language, a move, another account) is on disk before the intro runs again:
    // a kill right after must not bring the old state back.
    storeKey::store()->flush();
    clearAssets();
    GameManager* gm = GameManager::getInstance();
    if (gm->titleLayer == this) gm->titleLayer = nullptr;
    dropListener();
    Scene* scene = Scene::create();
    if (Intro* intro = Intro::create()) scene->addChild(intro);
    Director::getInstance()->replaceScene(scene);
}

void Title::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode != EventKeyboard::KeyCode::KEY_BACK) return;
    if (popupArray.empty())
        showExitPopup();
    else
        closePopup();
}

// ---------------------------------------------------------------- labels

QuilLabel* Title::addLabelToButton(Node* button, const std::string& key, int, const Color3B& color, bool bordered) {
    if (!button) return nullptr;
    // The size argument is kept for the callers; the button's height decides.
    const int fontSize = static_cast<int>(button->getContentSize().height * 2 / 6);
    // The font size is a third of the button's height, cut to a whole number: a height of 100
    // gives 33.
    QuilLabel* label = QuilLabel::create(LanguageManager::getInstance()->getText(key), fontSize, color, true, bordered,
                                         QuilLabel::kAlignCenter, false);
    if (!label) return nullptr;
    label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(label);
    return label;
}

// The label must already stand at its final place, and both arguments must be non-null.
void Title::fitInside(QuilLabel* label, Node* button) {
    // A caption longer than its room (some languages' words are) is drawn smaller, centred where it was.
    const float x = label->getPositionX(), width = button->getContentSize().width;
    // The room is twice the shorter distance to a side, less both margins. At x = 90 on a width of
    // 400 that is 180 - 60 = 120, so a caption 150 wide is scaled to 0.8. A caption standing 30 or
    // less from a side has no room and keeps its size.
    const float room = 2 * std::min(x, width - x) - 2 * kCaptionMargin;
    const float shown = label->getSize().width;
    if (room > 0 && shown > room) label->setScale(room / shown);
}

void Title::doLabelFadeInLater(QuilLabel* label, float delay, float duration) {
    if (!label) return;
    // The nodes to fade hang under the label itself when lblNormal is set and under its sprite
    // batch otherwise; each of them gets its own action. With neither, nothing fades.
    Node* holder = label->lblNormal ? static_cast<Node*>(label) : static_cast<Node*>(label->spriteBatch);
    if (!holder) return;
    for (Node* child : holder->getChildren()) {
        child->setOpacity(0);
        child->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(duration)));
    }
}

// Returns null and leaves the node untouched when it is not a Text, has no parent or the new label
// cannot be made. The new label takes over the string, size, colour without alpha, border and
// position, but not the name or tag, so a later lookup by the old name will not find it.
QuilLabel* Title::replaceTextToQuilLabel(Node* node) {
    auto* text = dynamic_cast<ui::Text*>(node);
    if (!text || !text->getParent()) return nullptr;
    const Color4B c = text->getTextColor();
    const bool bordered = text->getLabel() && text->getLabel()->getOutlineSize() != 0;
    QuilLabel* label = QuilLabel::create(text->getString(), static_cast<int>(text->getFontSize()), Color3B(c.r, c.g, c.b),
                                         true, bordered, QuilLabel::kAlignCenter, false);
    if (!label) return nullptr;
    label->setPosition(text->getPosition());
    text->getParent()->addChild(label);
    text->removeFromParent();
    return label;
}

// ---------------------------------------------------------------- reply hooks

void Title::onNameAnswered() { nameHandleState = kNameAnswered; }

void Title::onRenameAnswered() { renameHandleState = kRenameAnswered; }

void Title::onPlayerIDChecked() {
    isUserIDExistCheckRequested = false;
    isUserIDExistCheckArrived = true;
}

// With both requests out, the first reply counts as the hero data and the second as the restore; a
// reply nobody waits for changes nothing.
void Title::onUserDataArrived() {
    if (isHeroInfoRequested) {
        isHeroInfoRequested = false;
        isHeroInfoArrived = true;
    } else if (isAllUserDataRequested) {
        isAllUserDataRequested = false;
        isAllUserDataArrived = true;
    }
}

void Title::onSaveAnswered() {
    hideIndicatorRequested = true;
    if (isNameRequested) nameHandleState = kNameAnswered;
}

// The state becomes kNameAnswered here just as after an accepted save; what marks the refusal is
// resultAccepted, which the save handler sets to false once this returns true. On false the
// handler reports a server failure instead.
bool Title::onSaveRefused() {
    hideIndicatorRequested = true;
    if (!isNameRequested) return false;
    // Not the password's confirmation: the poll shows the refusal and the player may try again.
    isSendingPassword = false;
    nameHandleState = kNameAnswered;
    return true;
}

// ---------------------------------------------------------------- popups

Node* Title::openPopup(const char* file, const char* name, int zOrder, bool centreY) {
    Node* popup = ui::LayoutLoader::createNode(file);
    if (!popup) {
        log("Title: no layout \"%s\"; \"%s\" not shown", file, name);
        return nullptr;
    }
    addChild(popup, zOrder);
    setAsPopup(popup);
    popup->setName(name);
    const Size box = popup->getContentSize();
    popup->setPositionX(size.width / 2 - box.width / 2);
    if (centreY) popup->setPositionY(size.height / 2 - box.height / 2);
    return popup;
}

Node* Title::openMessageBox(const char* name, const std::string& text) {
    Node* box = openPopup("MessageBox.csb", name, kPopupZOrder, true);
    // The callback closes whichever popup is on top, not this box by name.
    noticeBox::fill(layout, box, text, [this] { closePopup(); });
    return box;
}

// Yes runs onYes and nothing more, so the callback has to close the box itself unless it leaves
// the page. Each box made here has the same name, "messageBox".
Node* Title::openConfirmBox(const std::string& textKey, std::function<void()> onYes) {
    Node* box = openPopup("MessageBox.csb", "messageBox", kSmallPopupZOrder, true);
    if (!box) return nullptr;
    layout.onClick(box, "btnBlock", [this](Ref*) { closePopup(); });
    ui::Widget* no = layout.onClick(box, "btnNo", [this](Ref*) { closePopup(); });
    ui::Widget* yes = layout.onClick(box, "btnYes", [onYes](Ref*) {
        if (onYes) onYes();
    });
    if (no && yes) {
        // The layout has yes where the player expects no: they swap.
        const Vec2 at = yes->getPosition();
        yes->setPosition(no->getPosition());
        no->setPosition(at);
    }
    if (no) layout.setText(no, "lbl", "no");
    if (yes) layout.setText(yes, "lbl", "yes");
    layout.setText(box, "lblDescription", textKey);
    return box;
}

void Title::moveOnto(Node* mark, Node* target) {
    if (!mark || !target || !mark->getParent() || !target->getParent()) return;
    // The two positions are in different parents' coordinates, so the point goes through world
    // space. With unscaled parents at (100, 50) and (30, 0), a target at (20, 10) is at world
    // (120, 60), and the mark is set to (90, 60).
    const Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    mark->setPosition(mark->getParent()->convertToNodeSpace(world));
}
