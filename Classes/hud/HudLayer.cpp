// The battle HUD's construction by mode: keyboard and controller listeners,
// the six command buttons on the world layer, the resource bar, the price
// panel, the raid deck bar, the left block (menu button, opponent labels, time
// box) and the two right-hand panels; then the tutorial of stage 0 and the
// periodic updates.
#include "hud/HudLayer.h"

#include <cmath>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/TextFit.h"
#include "common/StoreKeys.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "net/MultiplayManager.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "common/TextColours.h"

using namespace engine;

namespace {

const Color3B kWhite(255, 255, 255);
// The menu's caption and the clock stand on blue buttons.
const Color3B kOnBlue = textColour::kOnPanel;
const Color3B kStarGrey(128, 128, 128);  // a raid star not yet earned

// The command buttons: on the world layer, right-aligned on the bottom edge, 200 apart.
constexpr int kCommandButtonZOrder = 10000;
// The x of the first button is measured back from the right edge. On a screen 1920 wide the
// buttons stand at 910, 1110, 1310 and so on.
constexpr float kCommandButtonsLeft = 1010, kCommandButtonGap = 200, kCommandButtonY = 10;

// Resource bar along the top right.
constexpr float kResourceBarWidth = 950, kResourceBarHeight = 105;
constexpr int kResourceBarOpacity = 150;
constexpr int kResourceFontSize = 40;
// Offsets are taken from the right edge, so the slots keep their distance to it on every screen
// width.
struct ResourceSlot {
    float fromRight;     // the label's x from the right edge
    float iconOffset;    // the icon's x from its label
    const char* icon;
    const char* iconName;
};
// The order must match the labels array in buildResourceBar, which pairs the two by index. On a
// screen 1920 wide the gold label stands at 1120 and its icon at 1060.
const ResourceSlot kResourceSlots[] = {
    {800, -60, "goldIcon.png", "iconGold"},
    {500, -50, "lumberIcon.png", "iconLumber"},
    {200, -50, "manIcon.png", "iconFood"},
};

// The price panel's rows: label, icon and their x in the panel.
struct PriceRow {
    const char* label;
    const char* sprite;
    const char* frame;
    float x;
};
// The x values are relative to the panel's middle, as the panel itself is placed at half the
// screen width.
const PriceRow kPriceRows[] = {
    {"lblGold", "sptGold", "goldIcon.png", -300},
    {"lblLumber", "sptLumber", "lumberIcon.png", 0},
    {"lblFood", "sptFood", "manIcon.png", 300},
};
constexpr float kPriceInfoY = 260;

// Deck bar cards.
constexpr float kCardLeft = 137.05f, kCardStep = 267.3f, kCardY = 122.38f;
// Twenty blinks over twenty seconds, one a second.
constexpr float kDeckHintSeconds = 20;
constexpr int kDeckHintBlinks = 20;

// Left block.
const Vec2 kMenuButtonPosition(447, 480);
const Size kMenuButtonSize(220, 100);
constexpr int kLeftBlockZOrder = 99;
const Vec2 kTimeBoxPosition(245, 480);
const Size kTimeBoxSize(250, 100);
// In a raid no menu button is built beside the clock, so the box can be wider and stand further
// right.
constexpr float kRaidTimeBoxWidth = 440, kRaidTimeBoxX = 340;
const Vec2 kEnemyIdPosition(120, 525), kEnemyNamePosition(120, 575);
// A button's caption keeps a tenth of the button's height clear of either side.
constexpr float kCaptionMarginDivisor = 10;
// The notice of a multiplayer world that waits for the other player: under the top edge, centred.
constexpr float kPeerWaitDrop = 160;
constexpr int kPeerWaitTextSize = 50;
// Added on both sides in width but only once in height: a text of 600 by 60 gets a panel of 680 by
// 100.
constexpr float kPeerWaitPadding = 40;
constexpr int kPeerWaitBackOpacity = 220;

// Right-hand panels.
constexpr float kCampaignPanelOffsetRight = 100;
constexpr int kRightBottomPanelZOrder = 5;
constexpr float kSurrenderY = 560;
constexpr float kNextMatchPriceGap = 20;

// Fixes the system font flag to false and adds the label to its parent, which then owns it. Take
// care with the argument order: here align comes before border, while QuilLabel::create takes
// border first. Returns null when no label could be made.
QuilLabel* addGlyphLabel(Node* parent, const std::string& text, int size, const Color3B& color, int align,
                         bool border, bool shadow, int z = 0) {
    QuilLabel* label = QuilLabel::create(text, size, color, false, border, align, shadow);
    if (label) parent->addChild(label, z);
    return label;
}

// Accepts null, so callers can pass the result of a lookup straight in.
void hide(Node* node) {
    if (node) node->setVisible(false);
}

// Binds a click to a member handler of the HUD (nothing when the widget is missing).
void onClick(ui::Widget* widget, HudLayer* hud, void (HudLayer::*handler)(Ref*)) {
    // The callback keeps a plain pointer to the HUD, so a widget bound here must not be pressed
    // once the HUD is gone.
    if (widget) widget->addClickEventListener([hud, handler](Ref* sender) { (hud->*handler)(sender); });
}

// The next match's gold price: 2^(count + 1) x 10 (20, 40, 80, ...).
int nextMatchPrice(int matchFindCount) { return int(std::pow(2.0, matchFindCount + 1) * 10); }

}  // namespace

HudLayer* HudLayer::create() { return createNode<HudLayer>(); }

HudLayer::~HudLayer() {
    // Never leave GameManager pointing at a HUD that is gone.
    GameManager* gm = GameManager::existingInstance();
    // Another HUD may have registered itself by now; only a pointer to this one is cleared.
    if (gm && gm->getHudLayer() == this) gm->setHudLayer(nullptr);
}

// Finds a named node below root, or returns null. The log key joins file and name, so each missing
// node has a message of its own.
Node* HudLayer::layoutNode(Node* root, const char* file, const std::string& name) {
    // A missing parent has been reported already.
    if (!root) return nullptr;
    Node* node = ui::Helper::seekNodeByName(root, name);
    if (!node) logOnce(std::string("hud-layout:") + file + ":" + name, std::string("HUD layout ") + file + " lacks " + name);
    return node;
}

// Loads a layout and names its root from the pattern: "btnMenu%d" with index 2 gives "btnMenu2".
// The result has no parent yet, so the caller must add it to one. The pattern needs exactly one
// %d, and the name is cut at 31 characters.
Node* HudLayer::numberedLayout(const char* file, const char* pattern, int index) {
    Node* root = ui::LayoutLoader::createNode(file);
    if (!root) {
        logOnce(std::string("hud-layout-missing:") + file, std::string("HUD layout ") + file + " could not be loaded");
        return nullptr;
    }
    char name[32];
    std::snprintf(name, sizeof name, pattern, index);
    root->setName(name);
    return root;
}

// Keyed apart from the missing-node message, so a widget of the wrong type doesn't hide behind an
// earlier report.
void HudLayer::reportWrongKind(const char* file, const std::string& name) {
    logOnce(std::string("hud-layout-kind:") + file + ":" + name,
            std::string("HUD layout ") + file + ": " + name + " is not the kind of widget the HUD needs; skipped");
}

// Builds the parts in an order that matters: the later builders read size and isRaid, so both must
// be set before them. The world may be null, and the parts that need it are then left out.
bool HudLayer::init() {
    if (!Layer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    const int mode = gm->nextScene;
    size = Director::getInstance()->getVisibleSize();
    gm->page = kHudSetUpPage;

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Kept without a retain of its own; the reference belongs to the dispatcher.
    listener = keys;
    registerControllerListener();
    makeInfoLine();

    draw = DrawNode::create(2);
    addChild(draw, 10);

    schedule(&HudLayer::oneSecUpdate, 1.0f);

    buildCommandButtons();
    // Local battles and raids share one HUD. This has to be set before the resource bar is built,
    // which hides itself by it, and before the panels choose what to show.
    isRaid = mode == GameManager::kLocalBattleScene || mode == GameManager::kRaidScene;
    buildResourceBar();
    buildPriceInfo();
    if (isRaid) buildDeckBar();
    // Other modes get no left block, and so no clock and no right-hand panels either.
    if (mode == GameManager::kCampaignScene || isRaid) buildLeftBlock(mode);

    // The tutorial belongs to the campaign's first stage only; the colosseum and hell mode are
    // excluded below even when their stage index is 0.
    const bool campaignStageZero = world && world->stageIndex == 0 && mode == GameManager::kCampaignScene;
    if (campaignStageZero && !gm->isColosseum && world->difficultyMode != HelloWorld::kHellMode) buildTutorial();

    // Scheduled after the builders, so the first update finds the parts in place.
    schedule(&HudLayer::update, 0.1f);
    if (world && world->isMultiplay) scheduleOnce(&HudLayer::hackerReportAlert, 3.0f);
    log("init done");
    return true;
}

// ---------------------------------------------------------------- command buttons and resource bar

void HudLayer::buildCommandButtons() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    // The buttons are children of the world layer, so without a world there is nowhere to put
    // them.
    if (!world) return;
    for (int i = 0; i < kMenuSlots; ++i) {
        Node* button = numberedLayout(kMenuButtonLayout, "btnMenu%d", i);
        // Every slot uses the same layout file, so when one fails to load the rest would fail too.
        if (!button) return;
        // The tag is the slot's index, set on the layout's root and not on the inner button that
        // receives the click.
        button->setTag(i);
        // The ring fades the whole button in.
        button->setCascadeOpacityEnabled(true);
        onClick(layoutWidget<ui::Button>(button, kMenuButtonLayout, "btn"), this, &HudLayer::onCommandClick);
        // Anchored at the bottom right corner, so the x computed below is the button's right edge.
        button->setAnchorPoint(Vec2(1, 0));
        button->setPosition(Vec2(size.width - kCommandButtonsLeft + kCommandButtonGap * float(i), kCommandButtonY));
        world->addChild(button, kCommandButtonZOrder);
    }
}

// In a raid the bar is still built and only hidden, so the three label members are set in every
// mode and can be written to without asking for the mode.
void HudLayer::buildResourceBar() {
    auto* back = ui::ImageView::create("uiBoxSmall.png", ui::TextureResType::PLIST);
    if (back) {
        back->setName("imgResourceBack");
        back->setScale9Enabled(true);
        back->setTouchEnabled(true);
        back->setContentSize(Size(kResourceBarWidth, kResourceBarHeight));
        back->setAnchorPoint(Vec2(1, 1));
        back->setOpacity(kResourceBarOpacity);
        back->setPosition(Vec2(size.width, size.height));
        addChild(back);
        if (isRaid) back->setVisible(false);
    }
    // Same order as kResourceSlots: gold, lumber, food. The loop stores each new label in the
    // member at the same index.
    QuilLabel** labels[] = {&lblGold, &lblLumber, &lblFood};
    for (size_t i = 0; i < 3; ++i) {
        const ResourceSlot& slot = kResourceSlots[i];
        // Bordered: the bar lets the map show through.
        QuilLabel* label = addGlyphLabel(this, "0", kResourceFontSize, kWhite, QuilLabel::kAlignLeft, true, true);
        // Without its label a slot gets no icon either, and its member is left as it was.
        if (!label) continue;
        const Vec2 at(size.width - slot.fromRight, size.height - 50);
        label->setPosition(at);
        // The gold label keeps the label's own anchor.
        if (i > 0) label->setAnchorPoint(Vec2(0, 0.5f));
        *labels[i] = label;
        if (Sprite* icon = Sprite::createWithSpriteFrameName(slot.icon)) {
            icon->setName(slot.iconName);
            icon->setPosition(at + Vec2(slot.iconOffset, 0));
            addChild(icon);
            if (isRaid) icon->setVisible(false);
        }
        if (isRaid) label->setVisible(false);
    }
}

// Builds one line of three prices with a message 100 above it, under a single node, so that the
// whole panel is moved and shown as one. The children have names, by which they can be found and
// filled later.
void HudLayer::buildPriceInfo() {
    priceInfo = Node::create();
    priceInfo->setName("priceInfo");
    priceInfo->setPosition(Vec2(size.width / 2, kPriceInfoY));
    addChild(priceInfo);
    for (const PriceRow& row : kPriceRows) {
        QuilLabel* label = addGlyphLabel(priceInfo, "0", kResourceFontSize, kWhite, QuilLabel::kAlignLeft, true, false);
        if (label) {
            label->setName(row.label);
            label->setAnchorPoint(Vec2(0, 0.5f));
            label->setPosition(Vec2(row.x, 0));
        }
        if (Sprite* icon = Sprite::createWithSpriteFrameName(row.frame)) {
            icon->setName(row.sprite);
            // The icon stands 50 to the left of its label, which puts the gold icon at -350.
            icon->setPosition(Vec2(row.x - 50, 0));
            priceInfo->addChild(icon);
        }
    }
    // Created directly and not through addGlyphLabel, because this text uses the system font.
    QuilLabel* description =
        QuilLabel::create(LanguageManager::getInstance()->getText("not enough food"), 50, kWhite, true, true,
                          QuilLabel::kAlignCenter, false);
    if (description) {
        description->setName("lblDescription");
        description->setPosition(Vec2(0, 100));
        priceInfo->addChild(description);
    }
    // Starts hidden; the texts so far are only placeholders.
    priceInfo->setVisible(false);
}

// The text size is a third of the button's height, and a caption that is too wide is fitted to the
// width left between the margins. On the 220 by 100 menu button this gives size 33 and at most 200
// of width.
void HudLayer::addLabelToButton(const std::string& key, ui::Button* button, bool systemFont, const Color3B& color,
                                bool border) {
    if (!button) return;
    const Size box = button->getContentSize();
    QuilLabel* label = QuilLabel::create(LanguageManager::getInstance()->getText(key), int(box.height * 2 / 6),
                                         color, systemFont, border, QuilLabel::kAlignCenter, false);
    if (!label) return;
    label->setPosition(Vec2(box.width / 2, box.height / 2));
    textFit::toWidth(label, label->getSize().width, box.width - 2 * box.height / kCaptionMarginDivisor);
    // Added to the button, so the caption moves and hides with it; its position is therefore in
    // the button's own coordinates.
    button->addChild(label);
}

// ---------------------------------------------------------------- the raid deck bar

void HudLayer::buildDeckBar() {
    // Without the layout the method ends before the decks are read, so deckUnitList is not filled
    // either.
    bottomUnitBar = ui::LayoutLoader::createNode(kDeckBarLayout);
    if (!bottomUnitBar) {
        logOnce("hud-layout-missing:BottomUnitBar", "HUD layout BottomUnitBar.csb could not be loaded");
        return;
    }
    addChild(bottomUnitBar, 5);
    bottomUnitBar->setPositionX(size.width / 2);

    if (auto* hint = layoutWidget<ui::Text>(bottomUnitBar, kDeckBarLayout, "lbl")) {
        LanguageManager::getInstance()->setLocalizedString(hint, "select ground to place soldiers");
        hint->runAction(Blink::create(kDeckHintSeconds, kDeckHintBlinks));
    }

    // The stored decks are outside input: the record reader skips (and logs) what does not decode.
    GameManager* gm = GameManager::getInstance();
    deckUnitList = gm->getUnitListFromString(storeKey::get(storeKey::kUnitDeckText));
    // Taken before the heroes are appended: only the soldiers get cards, and the scroll width
    // below must count just those.
    const size_t cards = deckUnitList.size();

    auto* deck = layoutWidget<ui::ScrollView>(bottomUnitBar, kDeckBarLayout, "svDeck");
    auto* templ = layoutWidget<ui::Button>(bottomUnitBar, kDeckBarLayout, "btnTemp");
    HelloWorld* world = gm->getWorld();
    if (deck && templ) {
        for (size_t k = 0; k < cards; ++k) {
            // Each card is a copy of the layout's template button, so the template has to stay
            // until the loop is done.
            auto* card = dynamic_cast<ui::Button*>(templ->clone());
            // A failed copy leaves a gap, because positions and tags follow k and not the number
            // of cards made.
            if (!card) continue;
            deck->addChild(card);
            onClick(card, this, &HudLayer::onUnitInBottomDeckClick);
            // The tag is the card's index in deckUnitList. It stays valid because the heroes are
            // added behind the soldiers.
            card->setTag(int(k));
            // Card 0 stands at 137.05 and card 2 at 671.65.
            card->setPosition(Vec2(kCardLeft + kCardStep * float(k), kCardY));
            const std::string frame = world ? world->getSpriteNameForUnit(deckUnitList[k].unitType) : "";
            if (Sprite* icon = Sprite::createWithSpriteFrameName(frame)) {
                icon->setScale(2);
                const Size box = card->getContentSize();
                icon->setPosition(Vec2(box.width / 2, box.height / 2));
                card->addChild(icon);
            }
        }
    }
    // The heroes join the deck after the soldiers' cards: they are dropped with the soldiers.
    for (const UnitInfo& hero : gm->getUnitListFromString(storeKey::get(storeKey::kHeroDeckText)))
        deckUnitList.push_back(hero);

    // The template has served its purpose and would otherwise show as an extra card.
    if (templ) templ->removeFromParent();
    // One step of width for each card, so five cards make the inner area 1336.5 wide. The height
    // stays that of the view, which leaves nothing to scroll vertically.
    if (deck) deck->setInnerContainerSize(Size(float(cards) * kCardStep, deck->getContentSize().height));
}

// ---------------------------------------------------------------- left block and right-hand panels

void HudLayer::buildLeftBlock(int mode) {
    // Runs for the campaign and for raids. It also builds both right-hand panels, whatever the
    // mode, and then hides the one that doesn't belong to it.
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    LanguageManager* language = LanguageManager::getInstance();

    if (mode == GameManager::kCampaignScene) {
        auto* menu = ui::Button::create("uiBoxSmallBlue.png", "", "", ui::TextureResType::PLIST);
        if (menu) {
            addChild(menu, kLeftBlockZOrder);
            menu->setScale9Enabled(true);
            menu->setContentSize(kMenuButtonSize);
            menu->setName("btnMenu");
            menu->addClickEventListener([this](Ref*) { onMenuClick(); });
            menu->setPosition(kMenuButtonPosition);
            addLabelToButton("menu", menu, false, kOnBlue, true);
        }
    }

    if (world && world->isMultiplay) {
        // The opponent's id and name come from the server: shown, never read further.
        MultiplayManager* mm = MultiplayManager::getInstance();
        // Pointers to the manager's strings, so the loop can treat both lines alike without
        // copying them.
        const std::pair<const std::string*, Vec2> lines[] = {{&mm->enemyID, kEnemyIdPosition},
                                                             {&mm->enemyName, kEnemyNamePosition}};
        for (const auto& [text, at] : lines) {
            Label* label = language->getLocalizedLabel(text->c_str(), Color4B(255, 255, 255, 255), 40);
            if (!label) continue;
            label->enableOutline(Color4B(0, 0, 0, 255), 2);
            label->setAnchorPoint(Vec2(0, 0));
            label->setPosition(at);
            addChild(label);
        }
        // Shown by update while the world stands at its lead for want of the other player's frames.
        lblPeerWait = language->getLocalizedLabel(language->getText("waiting for other player").c_str(),
                                                  Color4B(255, 255, 255, 255), kPeerWaitTextSize);
        if (lblPeerWait) {
            lblPeerWait->setName("lblPeerWait");
            lblPeerWait->enableOutline(Color4B(0, 0, 0, 255), 3);
            lblPeerWait->setPosition(Vec2(size.width / 2, size.height - kPeerWaitDrop));
            lblPeerWait->setVisible(false);
            // Just below the popups, so that an open popup covers the notice.
            addChild(lblPeerWait, kPopupBaseZOrder - 1);
            // On a panel of its own, under it: readable over any part of the map; update shows both.
            imgPeerWait = ui::ImageView::create("uiBox.png", ui::TextureResType::PLIST);
            if (imgPeerWait) {
                // The panel takes its size from the text, so the label must exist first. A longer
                // translation widens the panel with it.
                const Size text = lblPeerWait->getContentSize();
                imgPeerWait->setName("imgPeerWait");
                imgPeerWait->setScale9Enabled(true);
                imgPeerWait->setContentSize(Size(text.width + 2 * kPeerWaitPadding, text.height + kPeerWaitPadding));
                imgPeerWait->setPosition(lblPeerWait->getPosition());
                imgPeerWait->setOpacity(kPeerWaitBackOpacity);
                imgPeerWait->setVisible(false);
                addChild(imgPeerWait, kPopupBaseZOrder - 2);
            }
        }
    }

    auto* box = ui::ImageView::create("uiBoxSmallBlue.png", ui::TextureResType::PLIST);
    if (box) {
        addChild(box, kLeftBlockZOrder);
        box->setName("imgTimeBack");
        box->setScale9Enabled(true);
        box->setContentSize(kTimeBoxSize);
        box->setPosition(kTimeBoxPosition);
    }
    // Has the same z-order as the box and is added after it, so it is drawn on top; the order of
    // the two must stay.
    lblTimer = addGlyphLabel(this, "00:00:00", 50, kOnBlue, QuilLabel::kAlignCenter, false, false, kLeftBlockZOrder);
    if (lblTimer) {
        lblTimer->setPosition(kTimeBoxPosition);
        lblTimer->setScaleX(0.8f);
    }
    // Box and clock move together, so the time stays in the middle of the wider box.
    if (isRaid && box) {
        box->setContentSize(Size(kRaidTimeBoxWidth, kTimeBoxSize.height));
        box->setPositionX(kRaidTimeBoxX);
        if (lblTimer) lblTimer->setPositionX(box->getPositionX());
    }

    buildCampaignPanel();
    buildRightBottomPanel(mode);

    // Both panels have an imgDrawSelected node. The member must point to the one in the panel that
    // stays visible, or the drag mark would change where nobody sees it.
    if (mode == GameManager::kCampaignScene) {
        hide(rightBottomPanel);
        imgDragSelected = layoutWidget<Node>(rightBottomPanelForCampaign, kCampaignPanelLayout, "imgDrawSelected");
    } else {
        hide(rightBottomPanelForCampaign);
        imgDragSelected = layoutWidget<Node>(rightBottomPanel, kRightBottomPanelLayout, "imgDrawSelected");
    }
    // Drag selection starts switched off, so its mark is hidden.
    hide(imgDragSelected);
}

// Wires the campaign's selection and speed buttons. Each widget is looked up on its own, so one
// that the layout lacks costs only its own function.
void HudLayer::buildCampaignPanel() {
    rightBottomPanelForCampaign = ui::LayoutLoader::createNode(kCampaignPanelLayout);
    Node* panel = rightBottomPanelForCampaign;
    if (!panel) {
        logOnce("hud-layout-missing:RightBottomPanelForCampaign",
                "HUD layout RightBottomPanelForCampaign.csb could not be loaded");
        return;
    }
    addChild(panel, kLeftBlockZOrder);
    offsetRight = int(kCampaignPanelOffsetRight);
    panel->setPosition(Vec2(size.width - kCampaignPanelOffsetRight, 0));

    const char* file = kCampaignPanelLayout;
    onClick(layoutWidget<ui::Widget>(panel, file, "btnSelectAll"), this, &HudLayer::onSelectAllForces);
    onClick(layoutWidget<ui::Widget>(panel, file, "btnSelectDrag"), this, &HudLayer::onDragSelectClick);
    onClick(layoutWidget<ui::Widget>(panel, file, "btn2xFast"), this, &HudLayer::on2xFastClick);
    onClick(layoutWidget<ui::Widget>(panel, file, "btn3xFast"), this, &HudLayer::on3xFastClick);
    // Both speed marks start hidden, as the battle begins with neither fast mode chosen.
    hide(layoutWidget<Node>(panel, file, "img2xSelected"));
    hide(layoutWidget<Node>(panel, file, "img3xSelected"));
    onClick(layoutWidget<ui::Widget>(panel, file, "btnSelectScreen"), this, &HudLayer::onSelectForcesInScreen);
    auto* showHide = layoutWidget<ui::Widget>(panel, file, "btnShowHide");
    onClick(showHide, this, &HudLayer::onShowMoreMenuClick);

    HelloWorld* world = GameManager::getInstance()->getWorld();
    // A multiplayer game has no extra menu, so its button goes and the select-all button takes the
    // free place.
    if (world && world->isMultiplay && showHide) {
        showHide->setVisible(false);
        if (Node* selectAll = layoutWidget<Node>(panel, file, "btnSelectAll"))
            selectAll->setPosition(showHide->getPosition());
    }

    hide(layoutWidget<Node>(panel, file, "ndInfo"));
    if (auto* sv = layoutWidget<ui::ScrollView>(panel, file, "sv")) {
        // Clears what the layout file put into the view before the description label is added.
        sv->removeAllChildrenWithCleanup(true);
        // Nothing in the running game fills the description; it is kept for the info page.
        Label* description = LanguageManager::getInstance()->getLocalizedLabel("", Color4B(77, 77, 77, 255), 30);
        if (description) {
            description->setName("lblDescription");
            // A fixed width makes a long text wrap inside the view instead of running out at the
            // side.
            description->setWidth(sv->getContentSize().width);
            description->setAnchorPoint(Vec2(0.5f, 1));
            description->setPosition(Vec2(sv->getContentSize().width / 2, 0));
            sv->addChild(description);
        }
    }
}

// Builds the raid's panel: stars, next match button and surrender button. It is also built for the
// campaign, where the raid parts are hidden at the end and the caller hides the whole panel.
void HudLayer::buildRightBottomPanel(int mode) {
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    rightBottomPanel = ui::LayoutLoader::createNodeWithVisibleSize(kRightBottomPanelLayout);
    Node* panel = rightBottomPanel;
    if (!panel) {
        logOnce("hud-layout-missing:RightBottomPanel", "HUD layout RightBottomPanel.csb could not be loaded");
        return;
    }
    addChild(panel, kRightBottomPanelZOrder);
    const char* file = kRightBottomPanelLayout;
    onClick(layoutWidget<ui::Widget>(panel, file, "btnSelectAll"), this, &HudLayer::onSelectAllForces);
    onClick(layoutWidget<ui::Widget>(panel, file, "btnSelectDrag"), this, &HudLayer::onDragSelectClick);
    onClick(layoutWidget<ui::Widget>(panel, file, "btnSelectScreen"), this, &HudLayer::onSelectForcesInScreen);
    panel->setContentSize(size);

    // May be null when the layout lacks it; the lookups below then find nothing and their parts
    // are skipped.
    Node* battle = layoutWidget<Node>(panel, file, "ndBattle");
    // All three stars start grey, as none has been earned when the battle begins.
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "imgStar%d", i);
        if (Node* star = layoutWidget<Node>(battle, file, name)) star->setColor(kStarGrey);
    }
    if (auto* findMatch = layoutWidget<ui::Button>(battle, file, "btnFindMatch")) {
        onClick(findMatch, this, &HudLayer::onNextMatchClick);
        // A visit to another base is no search, so it offers no next match.
        if (gm->isVisiting) findMatch->setVisible(false);
        auto* price = layoutWidget<ui::Text>(findMatch, file, "lblGold");
        Node* coin = layoutWidget<Node>(findMatch, file, "imgGold");
        // Shows the price for the current number of searches: 20 at a count of 0 and 80 at a count
        // of 2.
        if (price) price->setString(std::to_string(nextMatchPrice(gm->matchFindCount)));
        // Must come after the price text is set, because coin and price are centred as a pair and
        // the text's width depends on its digits.
        gm->alignToCenter(coin, price, kNextMatchPriceGap, findMatch->getContentSize().width / 2, 0);
        if (auto* caption = layoutWidget<ui::Text>(findMatch, file, "lbl"))
            language->setLocalizedString(caption, "next match");
        // A local battle has no opponent from the server, so there is no next one to search for.
        if (mode == GameManager::kLocalBattleScene) findMatch->setVisible(false);
    }
    // These buttons were given their handlers above but start hidden in every mode that builds
    // this panel.
    for (const char* name : {"btnSelectDrag", "btnSelectScreen", "btnSelectAll"}) hide(layoutWidget<Node>(panel, file, name));

    auto* surrender = layoutWidget<ui::Button>(panel, file, "btnSurrender");
    if (surrender) {
        onClick(surrender, this, &HudLayer::onSurrenderClick);
        surrender->setPositionY(kSurrenderY);
        if (auto* caption = layoutWidget<ui::Text>(surrender, file, "lbl"))
            language->setLocalizedString(caption, "surrender");
    }

    // Raids keep the battle node and the surrender button and lose the mission node; the campaign
    // gets the reverse.
    if (isRaid) {
        hide(layoutWidget<Node>(panel, file, "ndMission"));
    } else {
        hide(battle);
        hide(surrender);
    }
}

// ---------------------------------------------------------------- the scene's hooks

void HudLayer::showCredit() {}
