/*
 * Builds the tutorials' talk box and how-to box and works out what their timed steps show next.
 * The typing helpers keep no state: a caller holds the byte count, advances it with
 * nextTypedLength and draws it with showTyped. The picture loop works the same way, with the tick
 * counter passed in by reference.
 */
#include "common/TalkBox.h"

#include "base/Utf8.h"
#include "common/LanguageManager.h"
#include "common/TextColours.h"
#include "core/Node.h"
#include "render/Label.h"
#include "ui/ImageView.h"

using namespace engine;

ui::ImageView* talkBox::addBox(Node* parent, const Vec2& at, int z, std::function<void()> onTap) {
    auto* box = ui::ImageView::create("uiBox.png");
    // Without a parent the box is returned as created: no size, no touch and no tap listener.
    if (!box || !parent) return box;
    box->setScale9Enabled(true);
    box->setTouchEnabled(true);
    box->setContentSize(kBoxSize);
    box->setPosition(at);
    // An empty std::function throws when called, so a box without an action gets no listener.
    if (onTap) box->addClickEventListener([onTap](Ref*) { onTap(); });
    parent->addChild(box, z);
    return box;
}

Label* talkBox::addText(Node* parent, const Vec2& at, const std::string& text, int fontSize) {
    Label* label =
        LanguageManager::getInstance()->getLocalizedLabel(text.c_str(), Color4B(textColour::kOnPanel), fontSize);
    if (!label || !parent) return label;
    label->setName("lbl");
    label->setPosition(at + Vec2(kTextOffset, 0));
    label->setDimensions(kTextArea.width, kTextArea.height);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    parent->addChild(label);
    return label;
}

void talkBox::showTyped(Label* label, const std::string& text, int bytes) {
    // A negative count becomes 0 here; cast straight to size_t it would turn huge and show the
    // whole text.
    if (!label) return;
    // A partly typed character waits for its last byte.
    label->setString(text.substr(0, utf8::prefixLength(text, bytes < 0 ? 0 : size_t(bytes))));
}

size_t talkBox::nextTypedLength(const std::string& text, size_t bytes) {
    // With a 5-byte text, 5 gives 6, so a count above the size means the end was already reached.
    if (bytes >= text.size()) return bytes + 1;
    return bytes + utf8::leadLength(text, bytes);
}

// ---------------------------------------------------------------- the how-to box

namespace {

// The loops of the animated steps: at counter value `value` of step `step` the picture changes.
struct HowToFrame {
    int step, value;
    const char* picture;
};
const HowToFrame kHowToFrames[] = {
    {1, 0, "tutorial1_1.png"},  {1, 2, "tutorial1.png"},      {10, 0, "tutorial1_1.png"},
    {10, 1, "tutorial1.png"},   {10, 2, "tutorial10_0.png"}, {10, 3, "tutorial10_1.png"},
};
// Lies well past the last frame value, 3, so the final picture holds before the loop restarts.
constexpr int kHowToLastValue = 13;

}  // namespace

Node* talkBox::makeHowTo(const Size& screen) {
    Node* howTo = Node::create();
    howTo->setName("tutorialHowTo");
    const Vec2 at(screen.width / 2, screen.height - kHowToFrameFromTop);
    if (auto* frame = ui::ImageView::create("uiBox.png")) {
        frame->setName("imgFrame");
        frame->setScale9Enabled(true);
        frame->setContentSize(kHowToFrameSize);
        frame->setPosition(at);
        howTo->addChild(frame);
    }
    if (auto* picture = ui::ImageView::create()) {
        picture->setName("imgContent");
        picture->setPosition(at);
        howTo->addChild(picture);
    }
    return howTo;
}

bool talkBox::isAnimatedHowTo(int step) { return step == 1 || step == 10; }

// The count moves before the lookup, so a loop must start at -1 to get its frame 0. In step 10,
// counts 0 to 3 each return a picture, 4 to 13 return null, and 13 also resets the count to -1.
// Other steps match no frame and just keep counting.
const char* talkBox::nextHowToPicture(int step, int& count) {
    ++count;
    const char* picture = nullptr;
    for (const HowToFrame& frame : kHowToFrames)
        if (frame.step == step && frame.value == count) picture = frame.picture;
    if (isAnimatedHowTo(step) && count >= kHowToLastValue) count = -1;
    return picture;
}
