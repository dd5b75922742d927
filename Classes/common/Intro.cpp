/*
 * Builds the opening page and picks its path from the stored server slot: a known slot leads to
 * the logo animation, a negative one to the panels. A new player gets a slot at once, while an
 * existing one goes on to a second panel and taps a server. Handlers that settle the choice store
 * it before they leave the page. Every path ends in goToNextScene, whose _leaving flag lets only
 * the first request through and makes the tap handlers ignore later presses.
 */
#include "common/Intro.h"

#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {


// Adds a loaded panel to the page, centred horizontally.
Node* addPanel(Intro* page, const char* file, const char* name) {
    // A layout that cannot be loaded gives null, and each caller decides how to go on without its
    // panel.
    Node* panel = ui::LayoutLoader::createNode(file);
    if (!panel) return nullptr;
    page->addChild(panel, Intro::kPanelZOrder, name);
    // Treats the x position as the panel's left edge: a panel 600 wide on a page 720 wide goes to
    // 60. The height position stays as the layout set it.
    panel->setPositionX((page->size.width - panel->getContentSize().width) / 2);
    return panel;
}

}  // namespace

Intro* Intro::create() { return createNode<Intro>(); }

bool Intro::init() {
    if (!PageBase::init()) return false;
    addChild(LayerColor::create(Color4B(51, 51, 51, 255)), -1);
    center = Vec2(size.width / 2, size.height / 2);

    // A negative slot means that no server has been chosen yet; 0 and 1 are the real slots.
    int server = storeKey::get(storeKey::kServerSlot);
    if (server < 0 && !storeKey::get(storeKey::kPlayerName).empty()) {
        // An account from before the server choice existed lives on the first server.
        storeKey::set(storeKey::kServerSlot, 0);
        server = 0;
    }
    // The zero delay moves the start out of init to the page's first action update.
    if (server >= 0)
        runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this] { startAnimation(); })));
    else
        showUserSelect();
    return true;
}

void Intro::showUserSelect() {
    Node* panel = addPanel(this, "UserSelect.csb", "userSelect");
    if (!panel) {
        // Without the panel nobody could choose: go on without storing a
        // choice, so the next start asks again.
        log("Intro: no user select panel; going on without a server choice");
        goToNextScene();
        return;
    }
    if (Node* titleBack = _layout.node(panel, "titleBack")) setTitle(titleBack, "new user");
    _layout.setText(panel, "lblDesc", "is new user");
    struct Choice {
        const char* button;
        const char* key;
        void (Intro::*handler)(Ref*);
    };
    // Pairs each button with its text key and member function, so another choice needs only one
    // more row here.
    static const Choice kChoices[] = {{"btnNew", "new user", &Intro::onNewUserSelect},
                                      {"btnExist", "existing user", &Intro::onOldUserSelect}};
    for (const Choice& choice : kChoices) {
        // The lambda outlives the loop, so it captures its own copy of the member pointer.
        auto handler = choice.handler;
        ui::Widget* button = _layout.onClick(panel, choice.button, [this, handler](Ref* ref) { (this->*handler)(ref); });
        if (button) _layout.setText(button, "lbl", choice.key);
    }
}

// The user panel is not removed. This one has the same z-order and is added later, so it lies on
// top.
void Intro::showServerSelect(bool isNewUser) {
    Node* panel = addPanel(this, "ServerSelect.csb", "serverSelect");
    if (!panel) return;
    _layout.setText(panel, "lblTitle", "server select");
    _layout.setText(panel, "lblDescription", "server tip");
    static const char* const kServerNames[] = {"alfred", "bungee"};
    for (int slot = 0; slot < 2; ++slot) {
        // The names "btn0" and "btn1" carry the slot: onServerSelected reads it back from the
        // pressed button's name, so renaming the buttons in the layout breaks the choice.
        ui::Widget* button =
            _layout.onClick(panel, "btn" + std::to_string(slot), [this](Ref* ref) { onServerSelected(ref); });
        if (!button) continue;
        _layout.setText(button, "lbl", kServerNames[slot]);
        if (slot == 0 && isNewUser) button->setEnabled(false);
    }
    // On this page the choice is a tap on a server; the title's server page uses these.
    static const char* const kHidden[] = {"imgCheck", "btnMoveServer", "btnOk"};
    for (const char* name : kHidden)
        if (Node* node = ui::Helper::seekNodeByName(panel, name)) node->setVisible(false);
}

// The re-enabling action runs on the button itself, so it ends with the button and the captured
// pointer is not used after that. For the existing-user button this keeps a quick second tap from
// adding a second server panel.
void Intro::guardDoublePress(Ref* ref) {
    auto* button = dynamic_cast<ui::Widget*>(ref);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(1),
                                       CallFunc::create([button] { GameManager::getInstance()->enableButton(button); })));
}

// The slot is written before setServerUrl, which is passed no slot, so anything it reads from the
// store is already the new choice. The flush comes last, before the callers leave the page.
void Intro::storeServer(int slot) {
    storeKey::set(storeKey::kServerSlot, slot);
    TolvaneServerManager::getInstance()->setServerUrl();
    storeKey::store()->flush();
}

void Intro::onNewUserSelect(Ref* ref) {
    if (_leaving) return;
    guardDoublePress(ref);
    // A new player always starts on the second server.
    storeServer(1);
    goToNextScene();
}

void Intro::onOldUserSelect(Ref* ref) {
    if (_leaving) return;
    guardDoublePress(ref);
    showServerSelect(false);
}

int Intro::serverSlotOfButton(const std::string& name) {
    // At least four characters are needed for a non-empty rest after the three-character prefix,
    // which is skipped without being compared.
    if (name.size() < 4) return -1;
    const std::string digits = name.substr(3);
    char* end = nullptr;
    long slot = std::strtol(digits.c_str(), &end, 10);
    // Refuses names without digits, with trailing characters or with a slot other than 0 and 1:
    // "btn1" gives 1, while "btn1a" and "btn12" give -1. A number too large for long is clamped by
    // strtol and fails the range test too.
    if (end == digits.c_str() || *end != '\0' || slot < 0 || slot > 1) return -1;
    return static_cast<int>(slot);
}

void Intro::onServerSelected(Ref* ref) {
    if (_leaving) return;
    auto* button = dynamic_cast<Node*>(ref);
    const int slot = button ? serverSlotOfButton(button->getName()) : -1;
    if (slot < 0) {
        log("Intro: \"%s\" is no server button", button ? button->getName().c_str() : "(null)");
        return;
    }
    storeServer(slot);
    goToNextScene();
}

void Intro::setTitle(Node* titleBack, const std::string& menuKey) { _layout.setTitlePlate(titleBack, menuKey); }

// The cover sets the length: 0.5 s to reveal, 1.5 s open and 0.5 s to close make 2.5 s. The eyes
// need 2.1 s and the mouth 2.15 s, so both are at rest before the cover has closed; longer moves
// would be cut off.
void Intro::startAnimation() {
    Sprite* face = Sprite::createWithSpriteFrameName("quorvelMouthEmpty.png");
    addChild(face);
    face->setPosition(center);
    face->setScale(0.8f);

    Sprite* eyes = Sprite::createWithSpriteFrameName("quorvelEyes.png");
    // As children of the face, the eyes and mouth use its unscaled coordinates and shrink with it:
    // the eyes' move of 10 shows as 8 at scale 0.8.
    face->addChild(eyes);
    eyes->setAnchorPoint(Vec2(0, 0));
    eyes->setPosition(364, 191);
    eyes->runAction(Sequence::create(EaseInOut::create(MoveBy::create(1, Vec2(0, 10)), 1.5f), DelayTime::create(0.1f),
                                     EaseInOut::create(MoveBy::create(1, Vec2(0, -10)), 1.5f)));

    Sprite* mouth = Sprite::createWithSpriteFrameName("quorvelMouth.png");
    face->addChild(mouth);
    // Anchored at the middle of its lower edge, the mouth grows upwards and sideways while that
    // edge stays in place.
    mouth->setAnchorPoint(Vec2(0.5f, 0));
    mouth->setPosition(407, 141);
    mouth->runAction(Sequence::create(EaseInOut::create(ScaleTo::create(1, 1.2f), 1.5f), DelayTime::create(0.15f),
                                      EaseInOut::create(ScaleTo::create(1, 1.0f), 1.5f)));

    Sprite* cover = Sprite::createWithSpriteFrameName("uiBox.png");
    addChild(cover);
    cover->setPosition(center);
    cover->setScale(100);
    cover->runAction(Sequence::create(FadeOut::create(0.5f), DelayTime::create(1.5f), FadeIn::create(0.5f),
                                      CallFunc::create([this] { goToNextScene(); })));
}

void Intro::goToNextScene() {
    if (_leaving) return;
    // Never reset, since the page is being replaced. During the fade it can still receive taps,
    // and without the flag these could store another server or start a second transition.
    _leaving = true;
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, Title::scene()));
}
