// Title: the campaign road. The chapter screen (difficulty, hero button,
// chapters and their chests), a chapter's stage list (twelve stages, locks by
// the clear index, hint-video buttons, the chest), the stage-ready popup (the
// world map's zoom and pan, the mission board, the story rolling like end
// credits) and the launches into a stage.
#include <algorithm>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "core/Layer.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "title/Title.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "common/TextColours.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
constexpr int kButtonSound = 5;

// How one difficulty looks on the chapter screen. The position in the table below is the
// difficulty code, which is also the value kept in storage, so rows cannot be reordered: hard,
// code 3, reads the fourth row.
struct DifficultyRow {
    const char* nameKey;
    const char* icon;
    Color3B colour;
};
// By difficulty code; the button shows the hell row for any other code.
const DifficultyRow kDifficultyRows[] = {
    {"normal mode", "manIcon.png", Color3B(255, 255, 255)},
    {"hell mode", "evilIcon.png", Color3B(213, 0, 0)},
    {"easy mode", "manSmileIcon.png", Color3B(0, 255, 0)},
    {"hard mode", "manSurpriseIcon.png", Color3B(255, 127, 0)},
};
// Language keys in chapter order, not finished titles; the chapter screen passes them to setText,
// which is why they stay lower case.
const char* const kChapterNames[Title::kChapters] = {"human", "orc", "khalan"};
// The clear index a chapter needs outside normal difficulty.
const int kChapterOpensAt[Title::kChapters] = {-1, 11, 23};
constexpr float kDifficultyTitleGrowth = 1.5f;
// The hero button's three figures, and the khalan chapter's.
const int kHeroButtonFigures[] = {UnitType::kHeroLizardman, UnitType::kHeroSpearman, UnitType::kHeroWerewolf};
// Handed to getHeroSpine just as the three figures above are.
constexpr int kKhalanFigure = 47;
constexpr float kHeroButtonFigureScale = 0.75f;
constexpr float kLabelFadeDelay = 0.3f, kLabelFadeSeconds = 0.5f;

// Hint-video positions by chapter.
struct VideoStages {
    // Both numbers count from 0, and a position is counted within its chapter. Chapter 1 with
    // position 4 is therefore the game's stage 16, shown to the player as the fifth row.
    int chapter;
    std::vector<int> positions;
};
const VideoStages kHintVideoStages[] = {
    {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {1, {4, 7, 8, 10, 11}},
    {2, {0, 1}},
};

// The stage list's rows.
const Size kStageButtonSize(1240, 224);
constexpr float kStageButtonX = 30;
constexpr float kStageZoomScale = 0.01f;
const Size kChestSize(116.52f, 99.65f);
// Chest position inside a stage row. With a video button in the row the chest moves 160 to the
// left, from x 1100 to 940, and its countdown sits 50 below it, at y 70.
constexpr float kChestX = 1100, kChestY = 120, kChestBesideVideo = -160, kChestTimeDrop = -50;
constexpr int kChestTimeFontSize = 30, kChestTimeOutline = 3;
constexpr int kStageTitleSize = 50;
const Color3B kLockedTitle(74, 72, 68), kOpenTitle(29, 28, 26);
const Color3B kLoadLabel = textColour::kOnPanel;

// The stage-ready popup's timeline.
constexpr float kTimeA = 2.0f, kTimeB = 3.5f, kFadeSeconds = 2.0f;
// The same map picture is used twice: blackened and hugely enlarged as the backdrop, and in
// colour, growing from the second scale to the third.
constexpr float kBackdropScale = 10.859375f, kMapScale = 1.303125f, kMapZoomed = 2.063281f;
constexpr float kEaseRate = 2;
constexpr int kEarlyStages = 3;  // stages 0 to 2 lie on the map's left: it pans right
constexpr int kDimmerOpacity = 100;
const Size kPlayButtonSize(550, 234);
const Color3B kReadyText(142, 45, 29);
const Size kBoardSize(700, 600), kStoryBackSize(1400, 1030), kStoryViewSize(1350, 855);
constexpr int kObjectiveSize = 50, kStorySize = 70;
constexpr float kSurvivalWidth = 600, kStoryWidth = 1200;
// Terms of the story's rolling time and distance; showStageReady combines them where the text is
// created.
constexpr float kStoryRollBase = 40, kStoryRollHeight = 1500, kStoryRollPerSecond = 100, kStoryGap = 50;

// Scroll opening.
constexpr float kScrollClosedWidth = 308, kScrollSeconds = 0.3f, kScrollFadeDelay = 0.2f;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// Builds a button from an atlas frame and stretches it to the given size as a nine-slice, so its
// corners keep their shape. Returns null when the button cannot be created, and the callers test
// for that.
ui::Button* nineButton(const char* frame, const Size& size) {
    ui::Button* button = ui::Button::create(frame, "", "", ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(size);
    return button;
}

// The image counterpart of nineButton, with the same null result on failure.
ui::ImageView* nineImage(const char* frame, const Size& size) {
    ui::ImageView* image = ui::ImageView::create(frame, ui::TextureResType::PLIST);
    if (!image) return nullptr;
    image->setScale9Enabled(true);
    image->setContentSize(size);
    return image;
}

// Puts a delay in front of an action. Most entries of the popup timelines are built with it, each
// starting from the moment its node runs it.
ActionInterval* after(float delay, FiniteTimeAction* action) {
    return Sequence::create(DelayTime::create(delay), action);
}

// A figure in place of a layout's marker image: at its position, under the same parent, with a shadow.
void replaceWithFigure(Node* marker, SkeletonAnimation* figure, float scale) {
    // The marker's parent is needed to place the figure, so a marker that is not in the tree is
    // left as it is.
    if (!marker || !figure || !marker->getParent()) return;
    figure->setPosition(marker->getPosition());
    figure->setScale(scale);
    // The shadow is a child at z -1: it draws behind the figure and takes on the figure's scale
    // and position.
    if (Sprite* shadow = Sprite::createWithSpriteFrameName("shadow.png")) figure->addChild(shadow, -1);
    marker->getParent()->addChild(figure, 0);
    // Removed last, since the position and parent are both read from the marker before this.
    marker->removeFromParent();
}
}  // namespace

// ---------------------------------------------------------------- rules

int Title::storedDifficulty() {
    // A value outside 0 to 3 would match no difficulty, so it is logged and read as normal.
    // Storage is not rewritten here; the next change of difficulty does that.
    const int stored = storeKey::get(storeKey::kDifficultyMode);
    if (stored >= kNormal && stored <= kHard) return stored;
    log("Title: stored difficulty %d is none of 0 to 3; normal is used", stored);
    return kNormal;
}

// The button walks a ring: easy, normal, hard, hell and back to easy. An unknown mode returns
// itself, which onDifficultyClick takes as nothing to change.
int Title::nextDifficulty(int mode) {
    switch (mode) {
        case kEasy: return kNormal;
        case kNormal: return kHard;
        case kHard: return kHell;
        case kHell: return kEasy;
        default: return mode;
    }
}

// Each difficulty has its own progress, so clearing a stage in one opens nothing in another. The
// result is a stage number running through all chapters; with twelve stages each, 11 is the last
// stage of chapter 0.
int Title::clearIndex(int mode) {
    switch (mode) {
        case kHell: return storeKey::get(storeKey::kHellClearStage);
        case kEasy: return storeKey::get(storeKey::kEasyClearStage);
        case kHard: return storeKey::get(storeKey::kHardClearStage);
        default: return storeKey::get(storeKey::kLastClearStage);
    }
}

// The first chapter is open in every mode and normal opens them all; elsewhere the previous
// chapter must be finished. In hard mode with 10 cleared, chapter 1 stays shut because 10 is below
// 11; at 11 it opens, and chapter 2 waits for 23.
bool Title::chapterOpens(int mode, int chapter) {
    if (chapter < 0 || chapter >= kChapters) return false;
    if (chapter == 0 || mode == kNormal) return true;
    // The chapter screen reads these with 0 for nothing stored; the lock compares with 11 and 23 alike.
    const storeKey::IntKey& key =
        mode == kEasy ? storeKey::kEasyClearStage : mode == kHard ? storeKey::kHardClearStage : storeKey::kHellClearStage;
    const int cleared = storeKey::has(key) ? storeKey::get(key) : 0;
    return cleared >= kChapterOpensAt[chapter];
}

// Brings a stored chest position into the range of a chapter's rows. A stored -1 or 12 becomes 0,
// which in chapter 0 becomes 1 in turn; in chapter 1 it stays 0. A valid 7 is returned unchanged.
int Title::normalisedChestPlace(int chapter, int stored) {
    int place = stored;
    if (place >= kStagesPerChapter || place < 0) place = 0;
    if (chapter == 0 && place == 0) place = 1;  // the chest never stands on the game's first stage
    return place;
}

bool Title::hasHintVideo(int stage) {
    if (stage < 0) return false;
    // Splits the running stage number: stage 16 is chapter 1, position 4, and has a video, while
    // stage 12 is chapter 1, position 0, and has none.
    const int chapter = stage / kStagesPerChapter, position = stage % kStagesPerChapter;
    for (const VideoStages& entry : kHintVideoStages)
        if (entry.chapter == chapter)
            for (int p : entry.positions)
                if (p == position) return true;
    return false;
}

// Turns an objective code into translated lines for the mission board, one string per line. Code 1
// gives three lines and code 5 two; a code without a case gives an empty list, and the board then
// stays blank.
std::vector<std::string> Title::objectiveLines(int objective) {
    auto with = [](const char* key, int n) { return LanguageManager::withNumber(text(key), n); };
    switch (objective) {
        case 0: return {text("objective destroy them all")};
        case 1:
            return {with("objective build farm", 2), with("objective build barracks", 1),
                    with("objective train swordsman", 4)};
        case 3: return {with("objective survive", 10)};
        case 4: return {with("objective survive", 20)};
        case 5: return {with("objective protect all", 2), with("objective destroy them all", 1)};
        default: return {};
    }
}

// ---------------------------------------------------------------- chapter screen

void Title::showChapterSelect() {
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    Node* popup = openPopup("ChapterSelect.csb", "chapterSelect", kSmallPopupZOrder, true);
    if (!popup) return;
    layout.onClick(popup, "btnBlock", [this](Ref*) { closePopup(); });
    layout.onClick(popup, "btnClose", [this](Ref*) { closePopup(); });

    // Hell is left out on purpose of the test: it and any unknown mode both reach the kHell row,
    // which keeps the table index in range.
    const bool known = difficultyMode == kNormal || difficultyMode == kEasy || difficultyMode == kHard;
    const DifficultyRow& row = kDifficultyRows[known ? difficultyMode : kHell];
    if (Node* button = layout.onClick(popup, "btnHardMode", [this](Ref*) { onDifficultyClick(); })) {
        if (auto* icon = dynamic_cast<ui::ImageView*>(layout.node(button, "imgIcon")))
            icon->loadTexture(row.icon, ui::TextureResType::PLIST);
        if (auto* name = dynamic_cast<ui::Text*>(layout.node(button, "lblTitle"))) {
            name->setString(text(row.nameKey));
            name->setTextColor(Color4B(row.colour.r, row.colour.g, row.colour.b, 255));
            // Enlarges whatever size the layout gives the title, so a layout size of 40 becomes
            // 60.
            name->setFontSize(name->getFontSize() * kDifficultyTitleGrowth);
        }
    }

    if (Node* hero = layout.onClick(popup, "btnHero", [this](Ref*) { onHeroClick(); })) {
        layout.setText(hero, "lbl", "hero");
        if (Node* lock = layout.node(hero, "imgLock")) {
            lock->setVisible(false);
            lock->setLocalZOrder(10);
        }
        // The layout marks the three places with img0 to img2, and each marker gives way to the
        // hero figure of the same index.
        for (int j = 0; j < 3; ++j)
            replaceWithFigure(layout.node(hero, "img" + std::to_string(j)), gm->getHeroSpine(kHeroButtonFigures[j]),
                              kHeroButtonFigureScale);
    }

    if (Node* label = layout.node(popup, "imgTitle", "lbl")) {
        LayoutLookup::setNodeText(label, text("chapter") + " (" + text(row.nameKey) + ")");
        doLabelFadeInLater(replaceTextToQuilLabel(label), kLabelFadeDelay, kLabelFadeSeconds);
    }

    if (Node* collection = layout.onClick(popup, "btnCollection", [this](Ref*) { onCollectionClick(); }))
        collection->setVisible(false);

    Node* list = layout.node(popup, "sv");
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(list)) scroll->setClippingEnabled(true);
    // The list test sits in the loop condition, so a layout without "sv" skips the chapters and
    // still reaches the opening animation below.
    for (int chapter = 0; list && chapter < kChapters; ++chapter) {
        auto* button = dynamic_cast<ui::Widget*>(layout.node(list, "btnChapter" + std::to_string(chapter)));
        if (!button) continue;
        const bool opens = chapterOpens(difficultyMode, chapter);
        // The layout's own "or" is English; the card reads in the player's language.
        layout.setText(button, "lblOr", "or");
        if (chapter == 2) {
            if (SkeletonAnimation* figure = gm->getHeroSpine(kKhalanFigure)) {
                figure->setAnimation(0, "idle", true);
                replaceWithFigure(layout.node(button, "img"), figure, 1.0f);
            }
            // The figure was just added at z 0 as the newest child, so it would draw over siblings
            // of equal z. Raising the condition texts and chest parts to 1 and above keeps them in
            // front, with the red dot topmost.
            const std::pair<const char*, int> orders[] = {{"imgConditionBack", 1}, {"lblCondition", 2},
                                                          {"lblOr", 2},            {"imgChestBack", 2},
                                                          {"imgChest", 3},         {"lblChestTimeLeft", 4},
                                                          {"imgRedDot", 5}};
            for (const auto& [name, z] : orders)
                if (Node* node = layout.node(button, name)) node->setLocalZOrder(z);
        }
        if (opens) {
            layout.setText(button, "lblTitle", kChapterNames[chapter]);
            if (chapter > 0)
                for (const char* gone : {"lblOr", "imgConditionBack", "lblCondition"})
                    if (Node* node = layout.node(button, gone)) node->setVisible(false);
            // Attached only to an open chapter; a shut one gets the condition text and has its
            // touch switched off instead.
            button->addClickEventListener([this](Ref* sender) { onChapterClick(sender); });
            if (chapter == 0)
                doLabelFadeInLater(replaceTextToQuilLabel(layout.node(button, "lblTitle")), kLabelFadeDelay,
                                   kLabelFadeSeconds);
        } else {
            layout.setText(button, "lblCondition", "chapter unlock condition");
            button->setTouchEnabled(false);
        }
        // The seconds left decide between two exclusive displays: at 90 the countdown shows and
        // the dot is hidden, at 0 the chest is ready and the dot shows alone.
        const int left = gm->getTimeLeftForCampaignChest(chapter);
        if (Node* dot = layout.node(button, "imgRedDot")) dot->setVisible(left < 1);
        if (Node* time = layout.node(button, "lblChestTimeLeft")) {
            time->setVisible(left >= 1);
            if (left >= 1) LayoutLookup::setNodeText(time, gm->getTimeLeftInString(left));
        }
    }
    // Comes last so that every node placed beside the background is already there to be faded in.
    rollOpenScroll(layout.node(popup, "imgBackground"));
}

void Title::onDifficultyClick() {
    const int next = nextDifficulty(difficultyMode);
    if (next == difficultyMode) return;
    difficultyMode = next;
    storeKey::set(storeKey::kDifficultyMode, difficultyMode);
    // The icon, title, locks and conditions all depend on the mode, so the screen is closed and
    // built afresh. The mode is set before that, because showChapterSelect reads it.
    closePopup();
    showChapterSelect();
}

void Title::onChapterClick(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    // The chapter number is the button's tag from the layout. A tag equal to kChapters stands for
    // a chapter still to come and only shows a message; other values outside the range do nothing.
    selectedChapter = node->getTag();
    if (selectedChapter >= 0 && selectedChapter < kChapters)
        showStageSelect(selectedChapter);
    else if (selectedChapter == kChapters)
        showInstanceMessage(text("coming soon"), 0);
}

// ---------------------------------------------------------------- stage list

int Title::openChapter() {
    // The open list carries its chapter as its tag, set in showStageSelect. With no list open the
    // answer is 0, the same as for the first chapter.
    Node* list = getChildByName("stageSelect");
    return list ? list->getTag() : 0;
}

void Title::showStageSelect(int chapter) {
    if (chapter < 0 || chapter >= kChapters) {
        log("Title: no chapter %d; no stage list", chapter);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    Node* popup = openPopup("StageSelect.csb", "stageSelect", kPopupZOrder, true);
    if (!popup) return;
    popup->setTag(chapter);
    layout.onClick(popup, "btnBlock", [this](Ref*) { closePopup(); });
    layout.onClick(popup, "btnClose", [this](Ref*) { closePopup(); });
    if (Node* load = layout.onClick(popup, "btnLoad", [this](Ref*) { onLoadClick(); }))
        addLabelToButton(load, "load", 0, kLoadLabel, false);
    layout.onClick(popup, "btnCampaignChestShop", [this](Ref*) { onCampaignChestShopClick(); });

    auto* scroll = dynamic_cast<ui::ScrollView*>(layout.node(popup, "sv"));
    // Started before the check on the scroll view, so the background still unrolls when the layout
    // has none. The rows added later fade in by themselves.
    rollOpenScroll(layout.node(popup, "imgBackground"));
    if (!scroll) return;
    scroll->setClippingEnabled(true);
    // The inner height is one step per row, so all twelve rows fit exactly whatever the height of
    // the visible window.
    scroll->setInnerContainerSize(Size(scroll->getContentSize().width, float(kStageRowStep * kStagesPerChapter)));

    const int stored = storeKey::get(storeKey::kCampaignChestStage, chapter);
    const int chestPlace = normalisedChestPlace(chapter, stored);
    // A repaired position is written back, so storage and the drawn list agree on where the chest
    // stands. A stored 0 in chapter 0 is saved as 1.
    if (chestPlace != stored) storeKey::set(storeKey::kCampaignChestStage, chestPlace, chapter);

    const int cleared = clearIndex(difficultyMode);
    for (int i = 0; i < kStagesPerChapter; ++i) {
        const int stage = chapter * kStagesPerChapter + i;
        // A stage opens once the one before it is cleared. With 13 cleared, stage 14 is open and
        // 15 is locked. A chapter's first row is exempt: whether the chapter may be entered is
        // decided by chapterOpens.
        const bool locked = i > 0 && stage > cleared + 1;
        ui::Button* button =
            nineButton(locked ? "btnHorizontalScrollItemHidden.png" : "btnHorizontalScrollItem.png", kStageButtonSize);
        if (!button) continue;
        button->setName("btn" + std::to_string(i));
        scroll->addChild(button);
        button->setAnchorPoint(Vec2(0, 1));
        // The anchor is the top left corner and y grows upwards, so row 0 hangs from the top of
        // the inner area at twelve steps and row 11 sits at one step.
        button->setPosition(Vec2(kStageButtonX, float((kStagesPerChapter - i) * kStageRowStep)));
        button->addClickEventListener([this](Ref* sender) { onStageClick(sender); });
        button->setPressedActionEnabled(false);
        button->setZoomScale(kStageZoomScale);
        // The tag is the running stage number, not the row: row 3 of chapter 1 carries 15.
        // onStageClick reads it back to know what to open.
        button->setTag(stage);
        button->setOpacity(0);
        button->runAction(after(kLabelFadeDelay, FadeIn::create(kLabelFadeSeconds)));

        const bool video = hasHintVideo(stage);
        if (video) {
            if (ui::Button* youtube = ui::Button::create("btnYoutube.png", "", "", ui::TextureResType::PLIST)) {
                youtube->setScale9Enabled(true);
                // Keeps the picture's own width but takes the full height of the row, then sits
                // flush in its upper right corner.
                youtube->setContentSize(Size(youtube->getContentSize().width, kStageButtonSize.height));
                youtube->setName("btnYoutube");
                youtube->setTag(stage);
                youtube->setAnchorPoint(Vec2(1, 1));
                youtube->setPosition(Vec2(kStageButtonSize.width, kStageButtonSize.height));
                youtube->addClickEventListener([this](Ref* sender) { onYoutubeClick(sender); });
                button->addChild(youtube);
            }
        }
        if (i == chestPlace) {
            const Vec2 at(kChestX + (video ? kChestBesideVideo : 0), kChestY);
            if (Sprite* chest = Sprite::createWithSpriteFrameName("campaignChest.png")) {
                chest->setName("imgCampaignChest");
                const Size own = chest->getContentSize();
                // Guards the divisions below against a frame without size; such a chest simply
                // keeps its natural scale.
                if (own.width > 0 && own.height > 0) {
                    chest->setScaleX(kChestSize.width / own.width);
                    chest->setScaleY(kChestSize.height / own.height);
                }
                chest->setPosition(at);
                button->addChild(chest);
            }
            // The text is a placeholder; it is replaced when time is left, and otherwise the label
            // stays hidden.
            if (Label* time = Label::createWithTTF("::", "BMDOHYEON.ttf", kChestTimeFontSize)) {
                time->enableOutline(Color4B(0, 0, 0, 255), kChestTimeOutline);
                time->setName("lblTimeLeft");
                time->setPosition(at + Vec2(0, kChestTimeDrop));
                const int left = gm->getTimeLeftForCampaignChest(chapter);
                time->setVisible(left > 0);
                if (left > 0) time->setString(gm->getTimeLeftInString(left));
                button->addChild(time);
            }
        }

        char key[40];
        std::snprintf(key, sizeof key, "stage title %d_%d", chapter, i);
        char line[256];
        // Rows are numbered from 1 for the player while the key counts from 0, so chapter 1, row 3
        // uses "stage title 1_3" and shows "4." before the title. A locked row hides its title.
        // The temporary string behind c_str lives until the call ends, and an overlong title is
        // cut to fit the buffer.
        std::snprintf(line, sizeof line, "%d.%s", i + 1, locked ? "???" : text(key).c_str());
        if (locked) button->setTouchEnabled(false);
        if (QuilLabel* title = QuilLabel::create(line, kStageTitleSize, locked ? kLockedTitle : kOpenTitle, true,
                                                 false, QuilLabel::kAlignLeft, false)) {
            title->setName("lblTitle");
            title->setPosition(Vec2(kStageButtonX, kStageButtonSize.height / 2));
            button->addChild(title);
            doLabelFadeInLater(title, kLabelFadeDelay, kLabelFadeSeconds);
        }
    }
}

void Title::onStageClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    button->setEnabled(false);
    const int stage = button->getTag();
    if (stage != 0) {
        showStageReady(stage);
        return;
    }
    // The first stage of the game starts at once, with its story.
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = GameManager::kStoryIntroScene;  // the world picks its map by the mode while it is built
    // Set before the next statement because the scene is built as an argument of launchScene,
    // ahead of the launch itself.
    gm->isColosseum = false;
    launchScene(GameManager::kStoryIntroScene, HelloWorld::scene(0, difficultyMode, false), kStageFadeSeconds);
}

// ---------------------------------------------------------------- stage-ready popup

void Title::showStageReady(int stage) {
    GameManager* gm = GameManager::getInstance();
    gm->playedStageIndexForTitle = stage;
    gm->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    // Built in code rather than from a layout, so it has to be added and registered as a popup by
    // hand. Later children draw over earlier ones: backdrop, map, dimmer, then the controls and
    // texts.
    Layer* popup = Layer::create();
    popup->setName("stageReady");
    addChild(popup);
    setAsPopup(popup);
    const float w = size.width, h = size.height;
    const Vec2 centre(w / 2, h / 2);

    if (ui::Button* backdrop = ui::Button::create("worldMap.png", "", "", ui::TextureResType::PLIST)) {
        backdrop->setName("backdrop");
        backdrop->setColor(Color3B::BLACK);
        backdrop->setPosition(centre);
        // A window wider or taller than the design gets the backdrop grown to cover it.
        const Size picture = backdrop->getContentSize();
        // The largest of the three factors wins, so the backdrop covers both directions. If the
        // picture were 200 wide, the fixed scale would cover about 2172; a window 2400 wide would
        // need 12, and 12 would be used.
        float scale = kBackdropScale;
        if (picture.width > 0 && picture.height > 0)
            scale = std::max({scale, size.width / picture.width, size.height / picture.height});
        backdrop->setScale(scale);
        popup->addChild(backdrop);
    }
    if (ui::Button* map = ui::Button::create("worldMap.png", "", "", ui::TextureResType::PLIST)) {
        map->setName("worldMap");
        map->setScale(kMapScale);
        map->setZoomScale(0);
        map->setPressedActionEnabled(false);
        map->setPosition(centre + Vec2(0, 100));
        // Starts invisible and fades in over half a second, before the zoom and pan begin at one
        // second.
        map->setOpacity(0);
        popup->addChild(map);
        map->runAction(FadeIn::create(0.5f));
        map->runAction(after(1.0f, EaseInOut::create(ScaleTo::create(1.0f, kMapZoomed), kEaseRate)));
        // Only the first leg depends on the stage. Stages 0 to 2 shift the picture 940 one way and
        // the others 940 the other way; the second leg brings both to the same resting place.
        const float panX = stage < kEarlyStages ? 940.0f : -940.0f;
        // Runs beside the zoom: the first leg, from 1.0 to 2.0 seconds, coincides with it, and the
        // second lasts until 3.0.
        map->runAction(Sequence::create(DelayTime::create(1.0f),
                                        EaseInOut::create(MoveTo::create(1.0f, Vec2(w / 2 + panX, h / 2 - 500)), kEaseRate),
                                        EaseInOut::create(MoveTo::create(1.0f, Vec2(w / 2 - 200, h / 2 + 400)), kEaseRate)));
    }
    if (ui::Button* dimmer = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST)) {
        dimmer->setName("dimmer");
        dimmer->setColor(Color3B::BLACK);
        dimmer->setScale(20);
        dimmer->setOpacity(0);
        dimmer->setPosition(centre);
        popup->addChild(dimmer);
        // Stops at an opacity of 100 out of 255, so the map stays visible in muted form behind the
        // board and story.
        dimmer->runAction(after(kTimeB, FadeTo::create(kFadeSeconds, kDimmerOpacity)));
    }
    if (ui::Button* play = nineButton("uiBox.png", kPlayButtonSize)) {
        play->setName("btnPlay");
        // The tag carries the stage to goToStage, which has no other way of knowing it.
        play->setTag(stage);
        play->addClickEventListener([this](Ref* sender) { goToStage(sender); });
        play->setPosition(Vec2(w - 400, 180));
        play->setOpacity(0);
        popup->addChild(play);
        play->runAction(after(kTimeB, FadeIn::create(kFadeSeconds)));
        // The board and the scroll are paper, the button is not: its caption is light.
        doLabelFadeInLater(addLabelToButton(play, "play", 0, textColour::kOnPanel, false), kTimeB, kFadeSeconds);
    }
    if (ui::ImageView* board = nineImage("missionBoard.png", kBoardSize)) {
        board->setName("missionBoard");
        board->setAnchorPoint(Vec2(1, 1));
        board->setPosition(Vec2(w - 100, h - 100));
        board->setOpacity(0);
        popup->addChild(board);
        board->runAction(after(kTimeB, FadeTo::create(kFadeSeconds, 255)));
    }

    const int objective = gm->getStageObjective(stage);
    const std::vector<std::string> lines = objectiveLines(objective);
    // Codes 0, 3 and 4 give exactly one line, and that line is anchored at its left middle, so
    // wrapping to several rows spreads evenly above and below its position.
    const bool single = objective == 0 || objective == 3 || objective == 4;
    for (size_t j = 0; j < lines.size(); ++j) {
        QuilLabel* line = QuilLabel::create(lines[j], kObjectiveSize, kReadyText, true, false, QuilLabel::kAlignLeft, false);
        if (!line) continue;
        line->setName("lblObjective" + std::to_string(j));
        if (single) line->setAnchorPoint(Vec2(0, 0.5f));
        // A line longer than the board's room (a translation) wraps as the survival lines do.
        if (objective == 3 || objective == 4 || line->getSize().width > kSurvivalWidth)
            line->setWidth(kSurvivalWidth, true);
        // Lines start 60 inside the board's left edge and follow each other 100 apart: for a
        // window 1500 high, at 1140, 1040 and 940. The casts keep the coordinates whole.
        line->setPosition(Vec2(float(int(w - 740)), float(int(h - 260) - 100 - 100 * int(j))));
        popup->addChild(line);
        doLabelFadeInLater(line, kTimeB, kFadeSeconds);
    }

    if (ui::ImageView* back = nineImage("verticalScrollBackground.png", kStoryBackSize)) {
        back->setName("storyBackground");
        back->setAnchorPoint(Vec2(0, 1));
        back->setPosition(Vec2(100, h - 100));
        back->setOpacity(0);
        popup->addChild(back);
        back->runAction(after(kTimeB, FadeTo::create(kFadeSeconds, 255)));
    }
    ui::ScrollView* view = ui::ScrollView::create();
    view->setName("storyView");
    view->setContentSize(kStoryViewSize);
    // The inner area equals the visible one, so there is nothing to scroll by hand; the story
    // moves by its own action and the view serves as its window.
    view->setInnerContainerSize(kStoryViewSize);
    view->setScrollBarEnabled(false);
    view->setAnchorPoint(Vec2(0, 1));
    view->setPosition(Vec2(150, h - 190));
    popup->addChild(view);

    char key[48];
    std::snprintf(key, sizeof key, "stage title story %d_%d", stage / kStagesPerChapter, stage % kStagesPerChapter);
    if (QuilLabel* story = QuilLabel::create(text(key), kStorySize, kReadyText, true, false, QuilLabel::kAlignLeft, false)) {
        story->setName("lblStory");
        story->setWidth(kStoryWidth, true);
        story->setAnchorPoint(Vec2(0, 1));
        // With the anchor at the top, the text begins 50 below the view's lower edge, out of
        // sight, and rises into it like end credits.
        story->setPosition(Vec2(50, -50));
        view->addChild(story);
        const float height = story->getSize().height;
        // Longer texts get more time. A height of 2500 gives (2500 - 1500) / 100 + 40 = 50
        // seconds, a height of 500 gives 30. Even a text of no height keeps 25, so the duration
        // stays positive.
        const float seconds = (height - kStoryRollHeight) / kStoryRollPerSecond + kStoryRollBase;
        // The distance is the text's height, the starting gap and the height of the view. A text
        // 2500 high travels 3405, which leaves its lower edge exactly at the view's top, so the
        // last line has just rolled out.
        story->runAction(after(kTimeA, MoveBy::create(seconds, Vec2(0, height + kStoryGap + kStoryViewSize.height))));
        doLabelFadeInLater(story, kTimeB, kFadeSeconds);
    }
}

void Title::goToStage(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    // Once the title is leaving for another scene a further press is ignored, so a second scene is
    // not built.
    if (!button || _leaving) return;
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    button->setEnabled(false);
    // Both flags precede the launch, since HelloWorld::scene builds the stage while the arguments
    // of launchScene are evaluated.
    gm->nextScene = GameManager::kCampaignScene;
    gm->isColosseum = false;
    launchScene(GameManager::kCampaignScene, HelloWorld::scene(button->getTag(), difficultyMode, false),
                kStageFadeSeconds);
}

// ---------------------------------------------------------------- shared by the title's popups

void Title::rollOpenScroll(Node* image) {
    if (!image) return;
    // The full size has to be read before the image is narrowed, as it is the target the animation
    // returns to.
    const Size own = image->getContentSize();
    image->setContentSize(Size(kScrollClosedWidth, own.height));
    // The width grows from 308 to its full value in 0.3 seconds while the height stays. The
    // contents wait 0.2 seconds and then fade in, so they appear when the paper is nearly open and
    // are complete at 0.5.
    image->runAction(EaseInOut::create(ResizeTo::create(kScrollSeconds, own), kEaseRate));
    Node* parent = image->getParent();
    if (!parent) return;
    for (Node* child : parent->getChildren()) {
        // The blocker keeps its opacity, so the area behind the popup does not flicker while the
        // scroll opens.
        if (child == image || child->getName() == "btnBlock") continue;
        child->setOpacity(0);
        // The fade ends at full opacity whatever the node had before, so a sibling meant to stay
        // translucent has to be skipped like the blocker.
        child->runAction(after(kScrollFadeDelay, FadeIn::create(kScrollSeconds)));
    }
}

void Title::addLabelToButtonFromHud(const std::string& key, ui::Button* button, bool bordered, const Color3B& colour,
                                    bool systemFont) {
    if (!button) return;
    const Size box = button->getContentSize();
    // The font size is a third of the button's height, so a button 234 high gets size 78. The
    // label is centred and becomes the button's child, which makes it move and scale with the
    // button.
    QuilLabel* label = QuilLabel::create(text(key), int(box.height / 3), colour, systemFont, bordered,
                                         QuilLabel::kAlignCenter, false);
    if (!label) return;
    label->setPosition(Vec2(box.width / 2, box.height / 2));
    button->addChild(label);
}
