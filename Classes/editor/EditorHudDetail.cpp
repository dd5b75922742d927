// The selection of the hand tool and what it opens: selection circles under
// the selected object and its double-tap group, two option buttons that
// slide up from the bottom edge, the unit detail popup (side, stance and
// attack minutes for the unit and its group) and the duplicate of a single
// unit on the nearest free tile.
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/UserMapText.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

constexpr float kOptionSlideSeconds = 0.3f;
constexpr float kOptionGap = 20;  // from the screen's middle, and above its bottom edge
constexpr int kOptionZOrder = 99;
constexpr int kDetailZOrder = 5;
constexpr int kCircleZOrder = 5;  // over the tile map, under the placed objects
constexpr float kBuildingCircleScale = 2;
const char* const kDetailButton = "btnDetail";
const char* const kDuplicateButton = "btnDuplicate";
const char* const kSelectedCircle = "sptSelectedCircle";
// The popup is looked up again by this name from the click handlers and changeAlliSide. When it is
// closed the lookup gives null, and widget, tint and show pass over that.
const char* const kDetailPopup = "editDetail";
const Vec2 kDuplicateMen[] = {{143, 128}, {123, 128}};

// The detail popup's side buttons: tag -> side.
struct SideButton {
    const char* widget;
    int side;
};
// The array index is the button's tag: showEditDetail sets it and onDetailSideClick turns it back
// into a side. A side added here must also be accepted by editableSide, or changeAlliSide refuses
// it.
const SideButton kSideButtons[] = {
    {"btnHero", Movable::kPlayerSide}, {"btnAlly", Movable::kWaitingAlly}, {"btnEnemy", Movable::kEnemySide}};
// Both pairs of tags use 0 and 1. They don't clash because each pair has a click handler of its
// own.
constexpr int kStayTag = 0, kAttackTag = 1;
constexpr int kDownTag = 0, kUpTag = 1;

// A null root gives null, so a search inside a panel that wasn't found simply finds nothing.
ui::Widget* widget(Node* root, const std::string& name) { return root ? ui::Helper::seekWidgetByName(root, name) : nullptr; }

void tint(Node* node, bool chosen) {
    if (node) node->setColor(chosen ? Color3B::GREEN : Color3B::WHITE);
}

void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Neutral objects fall outside this list, so they can neither be given a side nor be duplicated.
bool editableSide(int side) {
    return side == Movable::kPlayerSide || side == Movable::kEnemySide || side == Movable::kWaitingAlly;
}

}  // namespace

// Null when nothing is selected as well as when the selected node is no EnemyBase, so callers need
// this one test only.
EnemyBase* EditorHud::selectedObject() const { return dynamic_cast<EnemyBase*>(selectedUnitForEditDetail.get()); }

// ---------------------------------------------------------------- selecting

void EditorHud::showOptions(Vec2 pos, bool group) {
    if (!world || !world->spriteBatch) return;
    // Only a first guess: when an object is hit, the tile recorded in its tag replaces it, because
    // a sprite's box can reach over tiles other than its own.
    Vec2 tile = world->getCoordinateFromPosition(pos);
    EnemyBase* object = nullptr;
    for (Node* child : world->spriteBatch->getChildren()) {
        auto* candidate = dynamic_cast<EnemyBase*>(child);
        // The loop goes on after a hit, so where boxes overlap the later child of the batch is
        // chosen.
        if (!candidate || !candidate->getBoundingBox().containsPoint(pos)) continue;
        tile = world->tileOfTag(candidate->getTag());
        object = candidate;
    }
    const int brush = world->getPlacedUnit(tile);
    if (!object) {
        hideOptions();
        // hideOptions removes the main circle only; the circles of the group go with this call.
        if (selectedUnitForEditDetail) showSelectedCircle(false);
        clearSelection();
        return;
    }

    selectedUnitForEditDetail = object;
    selectedUnitGroup.clear();
    if (group) {
        // Only the hero and enemy lists are searched. A waiting ally gets no list, and its group
        // stays empty. The match is by unitType, so the tapped object is normally a member of its
        // own group, and what is applied to both the object and the group reaches it twice with
        // the same value.
        const Vector<EnemyBase*>* list = object->alliSide == Movable::kPlayerSide  ? &world->heroArray
                                         : object->alliSide == Movable::kEnemySide ? &world->enemyArray
                                                                                   : nullptr;
        if (list)
            for (EnemyBase* unit : *list)
                if (unit->unitType == object->unitType) selectedUnitGroup.pushBack(unit);
    }
    showSelectedCircle(true);

    if (brush == EditorWorld::kTreeBrush || brush == EditorWorld::kMineBrush) return;
    if (object->alliSide == Movable::kNeutralSide) {
        hideOptions();
        // hideOptions has just taken away the circle drawn above, so it is drawn again.
        showSelectedCircle(true);
        return;
    }

    const float bottom = kOptionGap;
    ui::Button* detail = optionButton(kDetailButton);
    if (detail) {
        const Size s = detail->getContentSize();
        // An earlier slide may still be running; it would pull against the new one. The button
        // then starts below the screen's edge, whatever its last position.
        detail->stopAllActions();
        detail->setPosition(Vec2(size.width / 2, -s.height));
        // On a screen 1000 wide, a button 200 wide ends with its centre at 500 - 100 - 20 = 380,
        // so its right edge stands 20 left of the middle. The duplicate button mirrors this at
        // 620.
        detail->runAction(
            MoveTo::create(kOptionSlideSeconds, Vec2(size.width / 2 - s.width / 2 - kOptionGap, s.height / 2 + bottom)));
    }
    ui::Button* duplicate = optionButton(kDuplicateButton);
    if (duplicate) {
        const Size s = duplicate->getContentSize();
        duplicate->stopAllActions();
        duplicate->setPosition(Vec2(size.width / 2, -s.height));
        // A group or a building can't be duplicated. The button has been put below the edge by
        // then and just stays there, out of sight.
        if (!group && !object->isBuilding)
            duplicate->runAction(MoveTo::create(
                kOptionSlideSeconds, Vec2(size.width / 2 + s.width / 2 + kOptionGap, s.height / 2 + bottom)));
    }
}

// Removes the main circle and slides the buttons out. They remain children of the HUD, where
// optionButton finds them for the next selection.
void EditorHud::hideOptions() {
    if (world)
        if (Node* circle = world->getChildByName(kSelectedCircle)) circle->removeFromParent();
    for (const char* name : {kDetailButton, kDuplicateButton}) {
        Node* button = getChildByName(name);
        if (!button) continue;
        button->stopAllActions();
        button->runAction(
            MoveTo::create(kOptionSlideSeconds, Vec2(size.width / 2, -button->getContentSize().height)));
    }
}

// Drops the references only. Circles and buttons stay on screen until showSelectedCircle(false)
// and hideOptions remove them.
void EditorHud::clearSelection() {
    selectedUnitForEditDetail = nullptr;
    selectedUnitGroup.clear();
}

// Takes one object out of the selection. A group member leaves with its own circle; the main
// object ends the whole selection, group included. As the main object can also be a member, both
// parts may run in one call.
void EditorHud::forgetObject(EnemyBase* object) {
    if (!object) return;
    // The one index serves both lists, so it is taken before either changes. Erasing member 2 of 5
    // moves members 3 and 4 down in the group and in the circles alike, which keeps them paired.
    const ssize_t member = selectedUnitGroup.getIndex(object);
    if (member >= 0) {
        selectedUnitGroup.erase(size_t(member));
        if (Sprite* circle = circleListForSelectedGroup.at(size_t(member))) {
            circle->removeFromParent();
            circleListForSelectedGroup.erase(size_t(member));
        }
    }
    if (selectedUnitForEditDetail.get() != object) return;
    // The selection ends with its object: no circle, button or group stays behind it.
    hideOptions();
    showSelectedCircle(false);
    clearSelection();
}

// Makes the button on first use and finds it by name afterwards, so its click listener is attached
// once and a tap runs the action once.
ui::Button* EditorHud::optionButton(const char* name) {
    if (auto* existing = dynamic_cast<ui::Button*>(getChildByName(name))) return existing;
    const bool detail = std::string(name) == kDetailButton;
    const char* frame = detail ? "btnInfo.png" : "btnBlack.png";
    ui::Button* button = ui::Button::create(frame, frame, "", ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setName(name);
    if (detail) {
        button->addClickEventListener([this](Ref*) { showEditDetail(); });
    } else {
        for (const Vec2& at : kDuplicateMen) {
            if (Sprite* man = Sprite::createWithSpriteFrameName("manIcon.png")) {
                man->setPosition(at);
                button->addChild(man);
            }
        }
        button->addClickEventListener([this](Ref*) { onDuplicateClick(); });
    }
    button->setPosition(Vec2(size.width / 2, -button->getContentSize().height));
    addChild(button, kOptionZOrder);
    return button;
}

// Reads world untested; showSelectedCircle has checked it. The position is taken once, so a circle
// does not follow an object that moves later.
Sprite* EditorHud::makeSelectionCircle(const EnemyBase* object) {
    const bool building = GameManager::getInstance()->isThisBuilding(object->unitType);
    Sprite* circle = Sprite::createWithSpriteFrameName(building ? "selectedCircleBuilding.png" : "selectedCircle.png");
    if (!circle) return nullptr;
    if (building) circle->setScale(kBuildingCircleScale);
    circle->setPosition(object->getPosition());
    world->addChild(circle, kCircleZOrder);
    return circle;
}

// Rebuilds the circles instead of updating them: the old ones go before the argument is looked at,
// so repeated calls with true leave one set, and false only clears.
void EditorHud::showSelectedCircle(bool show) {
    if (!world) return;
    if (Node* circle = world->getChildByName(kSelectedCircle)) circle->removeFromParent();
    for (Sprite* circle : circleListForSelectedGroup) circle->removeFromParent();
    circleListForSelectedGroup.clear();
    EnemyBase* selected = selectedObject();
    if (!show || !selected) return;
    // Only the main circle gets the name by which it is removed; the group's circles are reached
    // through their list.
    if (Sprite* circle = makeSelectionCircle(selected)) circle->setName(kSelectedCircle);
    for (EnemyBase* member : selectedUnitGroup) {
        Sprite* circle = makeSelectionCircle(member);
        // Kept in step with the group, one circle a member, so a member leaves with its own circle.
        if (!circle) circle = Sprite::create();
        circleListForSelectedGroup.pushBack(circle);
    }
}

// ---------------------------------------------------------------- the unit detail popup

void EditorHud::showEditDetail() {
    EnemyBase* unit = selectedObject();
    if (!unit) {
        log("EditorHud::showEditDetail: nothing is selected");
        return;
    }
    Node* popup = openPopup("EditDetail.csb", kDetailZOrder, kDetailPopup);
    if (!popup) return;
    popup->setAnchorPoint(Vec2(0.5f, 0.5f));
    popup->setPosition(Vec2(size.width / 2, size.height / 2));
    ddiyong(popup);

    // imgIcon serves as a place mark. The icon joins the mark's own parent because the copied
    // position is only right in that parent's coordinates.
    if (Node* mark = widget(popup, "imgIcon")) {
        if (Sprite* icon = EditorWorld::getSpriteForIcon(unit->unitType)) {
            icon->setName("unitIcon");
            icon->setPosition(mark->getPosition());
            (mark->getParent() ? mark->getParent() : popup)->addChild(icon);
        }
    }
    if (ui::Widget* close = widget(popup, "btnClose")) close->addClickEventListener([this](Ref*) { closePopup(); });
    if (auto* name = dynamic_cast<ui::Text*>(widget(popup, "lblName"))) {
        std::string text = LanguageManager::getInstance()->getText(EditorWorld::getUnitName(unit->unitType));
        // A group shows its size after the name, such as "name(5)" for five members. A text longer
        // than the buffer is cut at 159 bytes.
        if (!selectedUnitGroup.empty()) {
            char counted[160];
            std::snprintf(counted, sizeof counted, "%s(%d)", text.c_str(), int(selectedUnitGroup.size()));
            text = counted;
        }
        name->setString(text);
    }
    for (int tag = 0; tag < int(sizeof kSideButtons / sizeof kSideButtons[0]); ++tag) {
        if (ui::Widget* button = widget(popup, kSideButtons[tag].widget)) {
            button->setTag(tag);
            button->addClickEventListener([this](Ref* sender) { onDetailSideClick(sender); });
        }
    }
    // The stance buttons are sought inside this panel and the minute buttons inside pnlAttack
    // within it, so a layout lacking a panel leaves its buttons out without failing.
    Node* stance = widget(popup, "pnlUnit");
    for (auto [name, tag] : {std::pair{"btnStay", kStayTag}, std::pair{"btnAttack", kAttackTag}}) {
        if (ui::Widget* button = widget(stance, name)) {
            button->setTag(tag);
            button->addClickEventListener([this](Ref* sender) { onDetailEnemyActionClick(sender); });
        }
    }
    Node* minutes = widget(stance, "pnlAttack");
    for (auto [name, tag] : {std::pair{"btnDown", kDownTag}, std::pair{"btnUp", kUpTag}}) {
        if (ui::Widget* button = widget(minutes, name)) {
            button->setTag(tag);
            button->addClickEventListener([this](Ref* sender) { onDetailEnemyActionTimeClick(sender); });
        }
    }
    tintSideButtons(popup, unit->alliSide);
    if (unit->alliSide == Movable::kEnemySide) {
        // Runs the enemy button's handler with the side the unit already has, because
        // changeAlliSide is what shows the stance panel and sets it to the unit's action.
        onDetailSideClick(widget(popup, "btnEnemy"));
        if (auto* label = dynamic_cast<ui::Text*>(widget(popup, "lblMin")))
            label->setString(std::to_string(unit->scheduledAttackTime));
    }
}

void EditorHud::tintSideButtons(Node* popup, int side) {
    for (const SideButton& b : kSideButtons) tint(widget(popup, b.widget), b.side == side);
}

// Any action other than kActAttack is shown as staying. The minutes panel appears with the attack
// stance alone, the one that uses a time.
void EditorHud::showStance(Node* popup, int act) {
    const bool attacks = act == Movable::kActAttack;
    tint(widget(popup, "btnStay"), !attacks);
    tint(widget(popup, "btnAttack"), attacks);
    show(widget(popup, "pnlAttack"), attacks);
}

void EditorHud::onDetailSideClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    EnemyBase* unit = selectedObject();
    if (!button || !unit || !world) return;
    const int tag = button->getTag();
    if (tag < 0 || tag >= int(sizeof kSideButtons / sizeof kSideButtons[0])) {
        log("EditorHud::onDetailSideClick: no side button %d; refused", tag);
        return;
    }
    const int side = kSideButtons[tag].side;
    changeAlliSide(unit, side);
    const Vector<EnemyBase*> group = selectedUnitGroup;  // the lists change under the loop
    for (EnemyBase* member : group) changeAlliSide(member, side);
    // Tinted from the unit's own side, not from the button pressed, so the popup shows what
    // actually took effect. The two minimap updates follow once, after the whole group has
    // changed.
    tintSideButtons(getChildByName(kDetailPopup), unit->alliSide);
    world->updateMiniMapForMoving();
    world->updateMiniMapForNonMoving();
}

void EditorHud::changeAlliSide(EnemyBase* unit, int to) {
    if (!unit || !world) return;
    if (!editableSide(to)) {
        log("EditorHud::changeAlliSide: side %d cannot be chosen; refused", to);
        return;
    }
    // A unit made a moment ago is filed by the next step, by its side: listing it now would list it twice.
    if (!world->unitsToCreateArray.contains(unit)) {
        // Erasing releases the list's hold on the unit. Without this extra hold it could be
        // destroyed while it is in no list, before pushBack takes it again.
        unit->retain();
        // Erased from all three lists, whatever its present side, so the unit can't end up in two
        // of them.
        for (auto* list : {&world->heroArray, &world->readyHeroArray, &world->enemyArray}) list->eraseObject(unit);
        auto* list = to == Movable::kPlayerSide  ? &world->heroArray
                     : to == Movable::kEnemySide ? &world->enemyArray
                                                 : &world->readyHeroArray;
        list->pushBack(unit);
        unit->release();
    }
    // The popup may be closed, since duplicating a unit comes through here too. When it is open,
    // its stance panel follows the new side and reads the unit's present action.
    if (Node* popup = getChildByName(kDetailPopup)) {
        Node* stance = widget(popup, "pnlUnit");
        show(stance, to == Movable::kEnemySide);
        if (to == Movable::kEnemySide) showStance(popup, unit->unitAct);
    }
    // The two fields must change together. For a unit still waiting in unitsToCreateArray they are
    // the whole change, and the next step files it by them.
    unit->alliSide = to;
    unit->isEnemy = to == Movable::kEnemySide;
}

void EditorHud::onDetailEnemyActionClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    EnemyBase* unit = selectedObject();
    if (!button || !unit) return;
    const int tag = button->getTag();
    if (tag != kStayTag && tag != kAttackTag) {
        log("EditorHud::onDetailEnemyActionClick: no stance button %d; refused", tag);
        return;
    }
    const int act = tag == kAttackTag ? Movable::kActAttack : Movable::kActIdle;
    // Choosing to stay leaves scheduledAttackTime alone, so a later return to attacking takes up
    // the same minutes. A time of 0 counts as set and is kept.
    auto apply = [act](EnemyBase* u) {
        // Attacking needs a time: one minute for a unit that has none yet.
        if (act == Movable::kActAttack && u->scheduledAttackTime < 0) u->scheduledAttackTime = 1;
        u->unitAct = act;
    };
    apply(unit);
    for (EnemyBase* member : selectedUnitGroup) apply(member);
    showStance(getChildByName(kDetailPopup), unit->unitAct);
}

void EditorHud::onDetailEnemyActionTimeClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    EnemyBase* unit = selectedObject();
    if (!button || !unit) return;
    const int tag = button->getTag();
    if (tag != kDownTag && tag != kUpTag) {
        log("EditorHud::onDetailEnemyActionTimeClick: no time button %d; refused", tag);
        return;
    }
    auto* label = dynamic_cast<ui::Text*>(widget(getChildByName(kDetailPopup), "lblMin"));
    // The number on the label is the starting point, not each unit's own time. With 3 shown, Up
    // gives 4 to the unit and to the whole group, even to members that had another value.
    const int shown = label ? std::atoi(label->getString().c_str()) : unit->scheduledAttackTime;
    int minutes = shown + (tag == kUpTag ? 1 : -1);
    // Keeps the time from going negative: Down turns 1 into 0, and 0 into -1, which is set back to
    // 0.
    if (minutes < 1) minutes = 0;
    // The battle refuses a map that waits longer than this.
    if (minutes > UserMap::kMaxMinutes) minutes = UserMap::kMaxMinutes;
    unit->scheduledAttackTime = minutes;
    for (EnemyBase* member : selectedUnitGroup) member->scheduledAttackTime = minutes;
    if (label) label->setString(std::to_string(minutes));
}

// ---------------------------------------------------------------- duplicating

void EditorHud::onDuplicateClick() {
    EnemyBase* unit = selectedObject();
    if (!unit || !world) return;
    if (unit->isBuilding || !editableSide(unit->alliSide)) {
        log("EditorHud::onDuplicateClick: a type %d of side %d is not copied", unit->unitType, unit->alliSide);
        return;
    }
    // The copy is of the unit's own type: a loaded unit has no brush entry on its tile.
    const int brush = EditorWorld::getBrushForUnitType(unit->unitType);
    if (brush < 1) {
        log("EditorHud::onDuplicateClick: no brush paints type %d; no copy", unit->unitType);
        return;
    }
    const Vec2 home = world->getCoordinateFromPosition(unit->getPosition());
    Vec2 free;
    if (!world->findFreeTile(home, free)) {
        log("EditorHud::onDuplicateClick: no free tile around %d,%d; no copy", int(home.x), int(home.y));
        return;
    }
    EnemyBase* copy = world->brushTile(brush, free);
    if (!copy) return;
    // The action is copied before changeAlliSide runs, because that method redraws an open detail
    // popup from it.
    copy->unitAct = unit->unitAct;
    copy->scheduledAttackTime = unit->scheduledAttackTime;
    // Setting alliSide directly would leave isEnemy and the unit lists on the side the brush gave
    // the copy; this call brings all of them to the side of the unit that was copied.
    changeAlliSide(copy, unit->alliSide);
}
