// Title: the account popup (a new player's name and password, or a rename
// for 100 gems), random names, and the user selection popups that no screen
// opens yet. The server's answers are the poll's (TitlePoll.cpp).
#include <cstdlib>
#include <ctime>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/TextField.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr float kDoublePressGuardSeconds = 1.0f;
constexpr float kBlockerScale = 2;

// Returns the wording for a language key, so callers pass keys such as "input name" rather than
// finished sentences.
std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// The cast makes this a no-op for a null node or one that is not a text field, so callers can pass
// a layout lookup straight in.
void setPlaceholder(Node* node, const std::string& key) {
    if (auto* field = dynamic_cast<ui::TextField*>(node)) field->setPlaceHolder(text(key));
}
}  // namespace

// The array size is fixed by kRandomWordCount and getRandomWord picks an index below that count.
// Change the constant and the list together: a shorter list would leave null entries that could be
// picked, and a longer one does not compile.
const char* const Title::kRandomWords[kRandomWordCount] = {
    "Cat",     "Kitten", "Kitty",  "Doggy", "Puppy",   "Darling", "Sweety", "Goblin", "Ogre",    "Orc",
    "Oak",     "Worrior", "Max",   "Archer", "Brave",  "Awesome", "Mighty", "Red",    "Purple",  "Super",
    "Yellow",  "Blue",   "Sky",    "Orange", "Green",  "Tree",    "Moon",   "Indigo", "Board",   "Gamer",
    "Maker",   "Breaker", "Rule",  "House", "Home",    "Beer",    "Lover",  "Crazy",  "General", "Star",
    "Pet",     "Hero",   "RPG",    "Slow",  "Fast",    "Crown",   "Sunny",  "Breeze", "Summer",  "Winter"};

// Disables the pressed button and lets it back in after one second, so a quick second tap cannot
// send the same request twice. The delay runs as an action on the button itself, which ties the
// wait to the button's own lifetime. A sender that is not a widget is ignored.
void Title::guardDoublePress(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(kDoublePressGuardSeconds), CallFunc::create([button] {
                                           GameManager::getInstance()->enableButton(button);
                                       })));
}

void Title::setTitle(Node* titleBar, const std::string& key) { layout.setTitlePlate(titleBar, key); }

// ---------------------------------------------------------------- the name popup

void Title::showRegisterName() {
    // Read before openPopup, because afterwards the top popup is the name popup itself.
    // closeRegistrationPopups needs this older one to close both.
    Node* below = getPopup();
    Node* popup = openPopup("RegisterName.csb", "namePopup", kPopupZOrder, true);
    if (!popup) return;
    _namePopup = popup;
    _underNamePopup = below;
    if (Node* blocker = layout.node(popup, "btnBlock")) blocker->setScale(kBlockerScale);
    // The close button shows only for a rename; a new player gets the same popup without it.
    if (Node* close = layout.onClick(popup, "btnClose", [this](Ref*) { closePopup(); })) close->setVisible(isRename);
    setTitle(layout.node(popup, "titleBack"), "name");
    layout.setText(popup, "lblAlert", "change name alert");
    Node* box = layout.node(popup, "imgBackground");
    if (!box) return;
    layout.setText(box, "lblDescription", "input name");
    layout.setText(box, "lblName", "name");
    layout.setText(box, "lblPassword", "password");
    layout.setText(box, "lblConfirm", "confirm password");
    setPlaceholder(layout.node(box, "tfName"), "name");
    setPlaceholder(layout.node(box, "tfPassword"), "password");
    setPlaceholder(layout.node(box, "tfConfirm"), "password");
    // One row per button: the node's name, the key of its caption and the member function its
    // click runs. A further button needs only another row.
    struct Action {
        const char* button;
        const char* key;
        void (Title::*handler)(Ref*);
    };
    static const Action kActions[] = {{"btnOk", "ok", &Title::onOkNameClick},
                                      {"btnRandom", "random", &Title::onRandomNameClick},
                                      {"btnApple", "Apple ID", &Title::onSignInWithAppleID}};
    for (const Action& action : kActions) {
        // Copied out of the row so that the lambda holds the member pointer itself and not the
        // loop's reference.
        auto handler = action.handler;
        if (ui::Widget* button = layout.onClick(box, action.button, [this, handler](Ref* ref) { (this->*handler)(ref); }))
            layout.setText(button, "lbl", action.key);
    }
    if (Node* apple = layout.node(box, "btnApple")) apple->setVisible(false);
}

// Looks up a field of the name popup, or returns null. _namePopup can still point at a popup that
// has been closed, so being set is not enough: it must also be in popupArray.
Node* Title::nameField(const char* name) {
    Node* popup = _namePopup.get();
    if (!popup || !popupArray.contains(popup)) return nullptr;
    Node* box = layout.node(popup, "imgBackground");
    return box ? layout.node(box, name) : nullptr;
}

void Title::onOkNameClick(Ref* sender) {
    guardDoublePress(sender);
    const std::string name = LayoutLookup::nodeText(nameField("tfName"));
    if (name.empty()) {
        showInstanceMessage(text("input name"), 0);
        return;
    }
    // The three separators are refused anywhere in the name, so "Red_Cat" and "a/b" both stop
    // here, before any request is made.
    if (name.find_first_of(",_/") != std::string::npos) {
        showInstanceMessage(text("do not use special character") + " ( _ , / )", 0);
        return;
    }
    // Shown only once the name has passed both checks; a refused name returns earlier and leaves
    // the popup usable.
    showIndicator();
    // The request carries the name alone, so the typed password is kept in a field of its own
    // before the request goes out.
    _typedPassword = LayoutLookup::nodeText(nameField("tfPassword"));
    requestRegisterName(name);
}

void Title::onRandomNameClick(Ref* sender) {
    guardDoublePress(sender);
    showIndicator();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::string name;
    // The first draw picks upper case, lower case or digit with about equal chance, the second
    // picks the character. A first draw giving 0 and a second of 27 yields 'A' + 1, which is 'B'.
    for (int i = 0; i < kRandomNameLength; ++i) {
        switch (std::rand() % 3) {
            case 0: name += static_cast<char>('A' + std::rand() % 26); break;
            case 1: name += static_cast<char>('a' + std::rand() % 26); break;
            default: name += static_cast<char>('0' + std::rand() % 10); break;
        }
    }
    _typedPassword = LayoutLookup::nodeText(nameField("tfPassword"));
    // The generated name is sent at once and is not written into the text field.
    requestRegisterName(name);
}

void Title::onSignInWithAppleID(Ref* sender) {
    guardDoublePress(sender);
    // The platform's player id itself serves as the name to register, so nothing is read from the
    // name field.
    const std::string playerId = GameManager::getInstance()->playerGPSID;
    if (playerId.empty()) {
        showInstanceMessage("Log-in Game Center, first.", 0);
        return;
    }
    showIndicator();
    requestRegisterName(playerId);
}

// Common end of the three name buttons. isRename chooses between renaming the present account and
// registering a new one, and each path has its own state variable.
void Title::requestRegisterName(const std::string& name) {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (isRename) {
        // The state is set before the server call, here and in the registration below, so that an
        // answer is not matched against the previous state.
        renameHandleState = kRenameSent;
        server->rename(name);
        return;
    }
    nameToRegister = name;
    nameHandleState = kNameInFlight;
    isNameRequested = true;
    server->registerName(name);
}

void Title::closeRegistrationPopups() {
    // Only these two, and only while open: the back key may have closed either.
    for (Node* popup : {_namePopup.get(), _underNamePopup.get()})
        if (popup) closePopup(popup);
    // Clearing both pointers makes nameField return null and a repeated call here do nothing.
    _namePopup = nullptr;
    _underNamePopup = nullptr;
}

// ---------------------------------------------------------------- random names

std::string Title::getRandomWord() { return kRandomWords[std::rand() % kRandomWordCount]; }

// Joins four words with spaces, for example "Red Cat Moon Hero". The draws are independent, so a
// word may repeat.
std::string Title::getRandomName() {
    std::string name = getRandomWord();
    for (int i = 0; i < 3; ++i) name += " " + getRandomWord();
    return name;
}

// The number runs from 0 to 99999 without padding, so 42 is appended as "42".
std::string Title::getRandomID() { return getRandomName() + " " + std::to_string(std::rand() % 100000); }

// ---------------------------------------------------------------- league service callbacks

void Title::onCreateUserFailed() { log("onCreateUserFailed"); }

void Title::onCreateUserCreated() {
    isUserInfoCreatedOrNotKnow = true;
    isWaitingForUserInfoCreated = false;
    isUserInfoReceived = false;
    isWaitingForUserInfo = false;
}

void Title::onUserInfoNotFound() {
    isUserInfoCreatedOrNotKnow = false;
    isWaitingForUserInfoCreated = false;
}

// ---------------------------------------------------------------- user selection

void Title::showUserSelect() {
    Node* popup = openPopup("UserSelect.csb", "userSelect", kPopupZOrder, false);
    if (!popup) return;
    setTitle(layout.node(popup, "titleBack"), "new user");
    if (Node* box = layout.node(popup, "imgBackground")) layout.setText(box, "lblDesc", "is new user");
    if (ui::Widget* button = layout.onClick(popup, "btnNew", [this](Ref* ref) { onNewUserSelect(ref); }))
        layout.setText(button, "lbl", "new user");
    if (ui::Widget* button = layout.onClick(popup, "btnExist", [this](Ref* ref) { onOldUserSelect(ref); }))
        layout.setText(button, "lbl", "existing user");
}

void Title::onNewUserSelect(Ref* sender) {
    guardDoublePress(sender);
    // Opens above the selection popup, which showRegisterName remembers as the one below;
    // closeRegistrationPopups then closes both.
    showRegisterName();
}

void Title::onOldUserSelect(Ref* sender) {
    guardDoublePress(sender);
    showInputUserIDAndName();
}

void Title::showInputUserIDAndName() {
    Node* popup = openPopup("ExistNameAndID.csb", "accountChange", kPopupZOrder, false);
    if (!popup) return;
    if (Node* close = layout.node(popup, "btnClose")) close->setVisible(false);
    setTitle(layout.node(popup, "titleBack"), "existing user");
    Node* box = layout.node(popup, "imgBackground");
    if (!box) return;
    layout.setText(box, "lblName", "name");
    layout.setText(box, "lblPassword", "password");
    setPlaceholder(layout.node(box, "tfName"), "name");
    setPlaceholder(layout.node(box, "tfPassword"), "password");
    layout.onClick(box, "btnOk", [this](Ref* ref) { onCheckExistingUser(ref); });
}

void Title::onCheckExistingUser(Ref* sender) {
    guardDoublePress(sender);
    // Finds the popup by the name showInputUserIDAndName gave it; the two strings must stay equal.
    Node* popup = getChildByName("accountChange");
    Node* box = popup ? layout.node(popup, "imgBackground") : nullptr;
    const std::string name = box ? LayoutLookup::nodeText(layout.node(box, "tfName")) : "";
    const std::string password = box ? LayoutLookup::nodeText(layout.node(box, "tfPassword")) : "";
    TolvaneServerManager::getInstance()->changeAccount(name, password);
}
