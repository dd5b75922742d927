// Both HUDs' glue of the typewriter dialog box: open it, advance it by a key,
// and take it away when its last line has been dismissed. The finish action is
// the HUD's to hold: it is retained until the box is gone.
#include "actions/CallFunc.h"
#include "core/Layer.h"
#include "legacy/AwesomeDialogBox.h"
#include "legacy/LegacyHud.h"
#include "render/Sprite.h"

using namespace engine;

LegacyHud::~LegacyHud() {
    if (dialogDoneAction) dialogDoneAction->release();
}

void LegacyHud::showDialog(const std::string& text) {
    Node* host = legacyHost();
    if (!dialogBox) {
        dialogBox = AwesomeDialogBox::create();
        if (!dialogBox) return;
        host->addChild(dialogBox);
    }
    FiniteTimeAction* done = CallFunc::create([this] { onDialogDone(); });
    done->retain();
    // A dialog started again on the open box takes the place of the first: its action is let go.
    if (dialogDoneAction) dialogDoneAction->release();
    dialogDoneAction = done;
    dialogBox->ShowDialog(text.c_str(), dynamic_cast<Layer*>(host), done);
    hideBtns();
}

void LegacyHud::onDialogDone() {
    if (dialogBox) {
        dialogBox->removeFromParentAndCleanup(true);
        dialogBox = nullptr;
    }
    // The action may be the one running this call: the action manager holds it until it is over.
    if (dialogDoneAction) {
        dialogDoneAction->release();
        dialogDoneAction = nullptr;
    }
}

void LegacyHud::showNextTalk() {
    if (dialogBox) dialogBox->showNextTalk();
}

bool LegacyHud::forwardKeyToDialog() {
    if (!dialogBox) return false;
    dialogBox->showNextTalk();
    return true;
}
