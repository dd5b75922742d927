// The editor HUD's construction, its brush list and tool palette, the stroke
// step that turns a point of the map into painting or erasing, the two popup
// slots, and the listeners with the teardown that ends the editor.
#include <algorithm>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "editor/EditorHud.h"

#include <algorithm>
#include "editor/EditorWorld.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerController.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "common/TextColours.h"

using namespace engine;

namespace {

// The menu's caption and the clock stand on blue buttons.
const Color3B kLabelGrey = textColour::kOnPanel;
// Windows flatter than this get the menu button and the clock 100 pixels further right.
constexpr float kWideWindowRatio = 700.0f / 1334.0f;
constexpr float kWideWindowShift = 100;
constexpr float kTopRowY = 480;
const Size kMenuButtonSize(220, 100);
const Size kClockBoxSize(250, 100);
constexpr float kMenuButtonX = 327;
constexpr int kTopRowZOrder = 99;
constexpr int kClockFontSize = 50;
constexpr float kClockWidthScale = 0.8f;
constexpr float kButtonGap = 5;
// The share of a brush button its picture may fill, inside the frame.
constexpr float kBrushIconShare = 0.8f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideEaseRate = 2;
const char* const kButtonFrame = "uiBox.png";
const char* const kSmallBlueFrame = "uiBoxSmallBlue.png";
const char* const kToolIcons[] = {"pencil.png", "eraser.png", "handIcon.png"};

ui::Button* makeFrameButton(const char* frame) {
    return ui::Button::create(frame, frame, "", ui::TextureResType::PLIST);
}

// Tints the chosen button of a row green and the others white.
void tintChosen(const Vector<ui::Button*>& buttons, const Node* chosen) {
    for (ui::Button* button : buttons) button->setColor(button == chosen ? Color3B::GREEN : Color3B::WHITE);
}

}  // namespace

EditorHud* EditorHud::create() { return createNode<EditorHud>(); }

EditorHud::~EditorHud() {
    // The touch listener has a fixed priority: it is tied to no node and would outlive the HUD.
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->getEditorHud() == this) gm->setEditorHud(nullptr);
}

bool EditorHud::init() {
    if (!PageBase::init()) return false;
    size = Director::getInstance()->getVisibleSize();
    GameManager::getInstance()->page = kHudSetUpPage;

    listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* e) { onKeyPressed(key, e); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* e) { onKeyReleased(key, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    registerControllerListener();
    makeInfoLine();
    schedule([this](float dt) { oneSecUpdate(dt); }, 1.0f, "oneSecUpdate");

    buildMenuButtonAndClock();
    GameManager::getInstance()->setEditorHud(this);
    buildBrushList();
    if (!brushMenuArray.empty()) onBrushClick(brushMenuArray.front());
    buildToolPalette();
    if (!menuArray.empty()) onLeftMenuClick(menuArray.front());
    log("init done");
    return true;
}

void EditorHud::buildMenuButtonAndClock() {
    const float x0 = size.width > 0 && size.height / size.width < kWideWindowRatio ? kWideWindowShift : 0;
    ui::Button* menu = makeFrameButton(kSmallBlueFrame);
    menu->setName("btnMenu");
    menu->setScale9Enabled(true);
    menu->setContentSize(kMenuButtonSize);
    menu->setPosition(Vec2(x0 + kMenuButtonX, kTopRowY));
    menu->addClickEventListener([this](Ref*) { onMenuClick(); });
    // Above the clock box, whose right end it covers.
    addChild(menu, kTopRowZOrder + 1);
    addLabelToButton("menu", menu, false, kLabelGrey);

    // The box starts at x0 (centred there, its left half would be off the screen) and the time stands in the
    // middle of what the menu button leaves of it.
    ui::ImageView* clock = ui::ImageView::create(kSmallBlueFrame, ui::TextureResType::PLIST);
    clock->setName("imgClock");
    clock->setScale9Enabled(true);
    clock->setContentSize(kClockBoxSize);
    clock->setAnchorPoint(Vec2(0, 0.5f));
    clock->setPosition(Vec2(x0, kTopRowY));
    addChild(clock, kTopRowZOrder);
    const float shownWidth = std::min(kClockBoxSize.width, kMenuButtonX - kMenuButtonSize.width / 2);
    lblTimer = QuilLabel::create("00:00:00", kClockFontSize, kLabelGrey, false, false, QuilLabel::kAlignCenter, false);
    if (lblTimer) {
        lblTimer->setName("lblTimer");
        lblTimer->setPosition(Vec2(x0 + shownWidth / 2, kTopRowY));
        lblTimer->setScaleX(kClockWidthScale);
        addChild(lblTimer, kTopRowZOrder);
    }
}

// ---------------------------------------------------------------- brush list and tools

void EditorHud::buildBrushList() {
    const float step = float(menuWidth) + kButtonGap;
    svBrushes = ui::ScrollView::create();
    svBrushes->setName("svBrushes");
    svBrushes->setDirection(ui::ScrollView::Direction::VERTICAL);
    svBrushes->setContentSize(Size(float(menuWidth), size.height));
    svBrushes->setInnerContainerSize(Size(float(menuWidth), step * float(brushCount)));
    svBrushes->setPosition(Vec2(size.width - float(menuWidth), 0));
    addChild(svBrushes);
    for (int i = 1; i <= brushCount; ++i) {
        ui::Button* button = makeFrameButton(kButtonFrame);
        button->setAnchorPoint(Vec2(0, 0));
        button->setPosition(Vec2(0, step * float(brushCount - i)));
        const float width = button->getContentSize().width;
        if (width > 0) button->setScale(float(menuWidth) / width);
        // The icon depends on the unit type alone: the HUD is built before it knows the world.
        if (Sprite* icon = EditorWorld::getSpriteForIcon(EditorWorld::getUnitIndexForBrush(i))) {
            icon->setName("icon");
            const Size face = button->getContentSize(), picture = icon->getContentSize();
            icon->setPosition(Vec2(face.width / 2, face.height / 2));
            // A building's picture (the gold mine) is larger than the button: drawn inside its frame.
            if (picture.width > 0 && picture.height > 0)
                icon->setScale(std::min({1.0f, face.width * kBrushIconShare / picture.width,
                                         face.height * kBrushIconShare / picture.height}));
            button->addChild(icon);
        }
        button->setTag(i);
        button->addClickEventListener([this](Ref* sender) { onBrushClick(sender); });
        svBrushes->addChild(button);
        brushMenuArray.pushBack(button);
    }
}

void EditorHud::onBrushClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    log("btn tag: %d", tag);
    if (tag < 1 || tag > int(brushMenuArray.size())) {
        log("EditorHud::onBrushClick: no brush %d; refused", tag);
        return;
    }
    selectedBrush = tag;
    tintChosen(brushMenuArray, brushMenuArray.at(size_t(selectedBrush - 1)));
}

void EditorHud::buildToolPalette() {
    const float step = float(menuWidth) + kButtonGap;
    for (int i = 0; i < 3; ++i) {
        ui::Button* button = makeFrameButton(kButtonFrame);
        button->setAnchorPoint(Vec2(0, 1));
        button->setPosition(Vec2(kButtonGap, size.height - step * float(i) - kButtonGap));
        const float width = button->getContentSize().width;
        if (width > 0) button->setScale(float(menuWidth) / width);
        addSpriteToButton(kToolIcons[i], button, ui::TextureResType::PLIST);
        button->setPressedActionEnabled(true);
        button->setTag(i);
        button->addClickEventListener([this](Ref* sender) { onLeftMenuClick(sender); });
        addChild(button);
        menuArray.pushBack(button);
    }
}

void EditorHud::onLeftMenuClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    if (tag < kPencil || tag > kHand) {
        log("EditorHud::onLeftMenuClick: no tool %d; refused", tag);
        return;
    }
    tintChosen(menuArray, button);
    svBrushes->stopAllActions();
    // The brush list slides out of view for the eraser and the hand.
    const float x = tag == kPencil ? size.width - float(menuWidth) : size.width;
    svBrushes->runAction(EaseInOut::create(MoveTo::create(kSlideSeconds, Vec2(x, 0)), kSlideEaseRate));
    selectedMode = tag;
}

// ---------------------------------------------------------------- the stroke step

void EditorHud::doBrush(Vec2 pos) {
    if (!world || !world->spriteBatch) return;
    const Vec2 tile = world->getCoordinateFromPosition(pos);
    if (selectedMode == kPencil) {
        if (!world->isInGrid(tile)) {
            log("EditorHud::doBrush: %.0f,%.0f is off the map; nothing painted", pos.x, pos.y);
            return;
        }
        // The same brush twice neither erases nor makes the object again.
        if (world->getPlacedUnit(tile) != selectedBrush) world->brushTile(selectedBrush, tile);
        return;
    }
    if (selectedMode != kEraser) return;  // the hand selects and moves units instead

    // Every object under the point goes, a building through its first tile wherever the point lies on it.
    std::vector<Vec2> tiles;
    for (Node* child : world->spriteBatch->getChildren()) {
        if (!dynamic_cast<EnemyBase*>(child) || !child->getBoundingBox().containsPoint(pos)) continue;
        tiles.push_back(world->tileOfTag(child->getTag()));
    }
    if (tiles.empty()) tiles.push_back(tile);
    for (const Vec2& t : tiles) {
        if (!world->isInGrid(t)) {
            log("EditorHud::doBrush: %.0f,%.0f is off the map; nothing erased", pos.x, pos.y);
            continue;
        }
        world->eraseTile(t);
    }
}

// ---------------------------------------------------------------- popups, labels and sprites

bool EditorHud::setAsPopup(Node* node) {
    if (!firstPopup) {
        firstPopup = node;
        return true;
    }
    if (!secondPopup) {
        secondPopup = node;
        return true;
    }
    return false;
}

Node* EditorHud::openPopup(const char* layout, int zOrder, const char* name) {
    Node* popup = ui::LayoutLoader::createNode(layout);
    if (!popup) {
        log("EditorHud: no layout \"%s\"; no %s", layout, name);
        return nullptr;
    }
    if (!setAsPopup(popup)) {
        log("EditorHud: both popup slots are taken; no %s", name);
        return nullptr;
    }
    addChild(popup, zOrder, name);
    return popup;
}

void EditorHud::closePopup() {
    Node*& newest = secondPopup ? secondPopup : firstPopup;
    if (!newest) return;
    newest->removeFromParent();
    newest = nullptr;
}

void EditorHud::addLabelToButton(const std::string& text, ui::Button* button, bool bordered, const Color3B& color) {
    if (!button) return;
    const Size box = button->getContentSize();
    QuilLabel* label = QuilLabel::create(text, int(box.height / 3), color, false, bordered, QuilLabel::kAlignCenter, false);
    if (!label) return;
    label->setName("lbl");
    label->setPosition(Vec2(box.width / 2, box.height / 2));
    button->addChild(label);
}

Sprite* EditorHud::addSpriteToButton(const std::string& name, ui::Button* button, ui::TextureResType type) {
    if (!button || name.empty()) return nullptr;
    const bool found = type == ui::TextureResType::PLIST ? SpriteFrameCache::getInstance()->hasSpriteFrame(name)
                                                          : FileUtils::getInstance()->isFileExist(name);
    if (!found) {
        log("EditorHud::addSpriteToButton: no picture \"%s\"", name.c_str());
        return nullptr;
    }
    Sprite* sprite =
        type == ui::TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!sprite) return nullptr;
    sprite->setName("sprite");
    sprite->setPosition(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    button->addChild(sprite);
    return sprite;
}

// ---------------------------------------------------------------- listeners and teardown

void EditorHud::addListener() {
    if (touchListener) return;
    touchListener = EventListenerTouchAllAtOnce::create();
    // Every touch is the action game's A button, and a tap on its tutorial box while there is one.
    touchListener->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
        onAClick();
        if (tutorialNode) onTutorialBoxClick();
    };
    touchListener->onTouchesMoved = [](const std::vector<Touch*>&, Event*) {};
    touchListener->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
    touchListener->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) { log("onTouchesCancelled"); };
    // Kept alive by the HUD too, so the destructor may always ask whether it is still registered.
    touchListener->retain();
    getEventDispatcher()->addEventListenerWithFixedPriority(touchListener, kHudTouchPriority);
}

void EditorHud::registerControllerListener() {
    _listener = EventListenerController::create();
    _listener->onConnected = [this](Controller* c, Event* e) { onConnectController(c, e); };
    _listener->onDisconnected = [this](Controller* c, Event* e) { onDisconnectedController(c, e); };
    _listener->onKeyDown = [this](Controller* c, int key, Event* e) { onKeyDown(c, key, e); };
    _listener->onKeyUp = [this](Controller* c, int key, Event* e) { onKeyUp(c, key, e); };
    _listener->onAxisEvent = [this](Controller* c, int axis, Event* e) { onAxisEvent(c, axis, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void EditorHud::removeListener() {
    removeTouchAndKeyListeners();
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    _listener = nullptr;
    unschedule("oneSecUpdate");
    if (world) world->removeUsedAssets();
}

void EditorHud::removeTouchAndKeyListeners() {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (touchListener) {
        dispatcher->removeEventListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
    if (listener) dispatcher->removeEventListener(listener);
    listener = nullptr;
}

// The action game's keys. None of them moves the map or changes what the player sees: the calls they make
// find no weapon, result, dialog or pause popup in the editor.
bool EditorHud::acceptsKeys() const { return !isInScene && world && world->indexToWarp == kNoWarp; }

void EditorHud::onKeyPressed(EventKeyboard::KeyCode key, Event*) {
    if (!acceptsKeys()) return;
    if (forwardKeyToDialog()) return;  // an open dialog box takes every key
    using Key = EventKeyboard::KeyCode;
    if (key >= Key::KEY_1 && key <= Key::KEY_9) {
        world->changeWeapon(int(key) - int(Key::KEY_1));
    } else if (key == Key::KEY_TAB) {
        world->showBigMiniMap(true);
    } else if (key == Key::KEY_ENTER) {
        tryResultOK();
    }
}

void EditorHud::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (!acceptsKeys()) return;
    using Key = EventKeyboard::KeyCode;
    if (key == Key::KEY_E) {
        world->reload();
    } else if (key == Key::KEY_BACK) {
        resumeGame(nullptr, ui::Widget::TouchEventType::ENDED);
    } else if (key == Key::KEY_TAB) {
        world->showBigMiniMap(false);
    } else if (key == Key::KEY_Y) {
        onDialogDone();  // the dialog's skip, with or without a box
    }
}

void EditorHud::onConnectController(Controller*, Event*) { log("Game controller connected"); }
void EditorHud::onDisconnectedController(Controller*, Event*) { log("Game controller disconnected"); }
void EditorHud::onKeyDown(Controller*, int key, Event*) { log("KeyDown:%d", key); }
void EditorHud::onKeyUp(Controller* pad, int key, Event*) { logPadKeyUp(pad, key); }
void EditorHud::onAxisEvent(Controller*, int, Event*) {}

