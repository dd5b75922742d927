// The action game's tutorial box on the editor HUD: a talk box that types its
// text one character a step and, once dismissed, the how-to box with the
// step's picture or picture loop. Nothing in the editor builds the talk box or
// schedules its typing, so the HUD's touch listener never reaches the tap.
#include <string>

#include "base/Utf8.h"
#include "common/TalkBox.h"
#include "editor/EditorHud.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr int kLastHowToStep = 10;  // later steps only hide the talk box

}  // namespace

void EditorHud::talkBoxUpdate(float) {
    if (tutorialEnded) {
        unschedule(&EditorHud::talkBoxUpdate);
        if (tutorialNode) tutorialNode->removeFromParent();
        tutorialNode = nullptr;
        return;
    }
    if (!tutorialNode) return;
    if (talkIndex == 0) {
        tutorialNode->setVisible(true);
        if (tutorialHowTo) {
            tutorialHowTo->setVisible(false);
            unschedule(&EditorHud::updateTutorialHowTo);
        }
    }
    Node* label = tutorialNode->getChildByName("lbl");
    const int length = int(talkText.size());
    if (talkIndex >= 0 && talkIndex <= length) {
        // A character is typed whole: a text in any language never shows half of one.
        setNodeText(label, talkText.substr(0, utf8::prefixLength(talkText, size_t(talkIndex))));
        talkIndex = int(talkBox::nextTypedLength(talkText, size_t(talkIndex)));
    } else {
        setNodeText(label, talkText);
    }
}

void EditorHud::onTutorialBoxClick() {
    if (!tutorialNode) return;
    if (talkIndex < int(talkText.size())) {
        talkIndex = int(talkText.size());  // the next typing step shows the whole text
        return;
    }
    tutorialNode->setVisible(false);
    if (!tutorialHowTo) {
        tutorialHowTo = talkBox::makeHowTo(size);
        addChild(tutorialHowTo, kTutorialZOrder);
    }
    if (tutorialIndex > kLastHowToStep) return;

    tutorialHowTo->setVisible(true);
    if (talkBox::isAnimatedHowTo(tutorialIndex)) {
        schedule(&EditorHud::updateTutorialHowTo, talkBox::kHowToLoopSeconds);
    } else if (auto* picture = tutorialHowTo->getChildByName<ui::ImageView*>("imgContent")) {
        picture->loadTexture(numbered("tutorial%d.png", tutorialIndex));
    }
}

void EditorHud::updateTutorialHowTo(float) {
    if (!tutorialHowTo) return;
    const char* due = talkBox::nextHowToPicture(tutorialIndex, tutorialHowToIndex);
    if (auto* picture = tutorialHowTo->getChildByName<ui::ImageView*>("imgContent"); picture && due)
        picture->loadTexture(due);
}
