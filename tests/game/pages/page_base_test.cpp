/*
 * Tests what pages have in common: the popup stack, the indicator that blocks touches, the toast,
 * and the toasts about a troubled settings store. A bare page sits in a running scene, so its tick
 * and its actions move on as the tests advance the frames. Some effects come straight from a call;
 * others, such as the hide request and the store's problems, wait for the page to notice them,
 * which is why those tests advance 0.1 s before they look.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "PagesFixture.h"
#include "common/CreateNode.h"
#include "common/PageBase.h"
#include "render/Label.h"
#include "support/Input.h"
#include "title/Title.h"
#include "ui/Button.h"

using engine::Node;
using engine::Vec2;

namespace {

// Adds nothing to PageBase but a way to create it, so what the tests see is the behaviour of the
// base class.
class Page : public PageBase {
public:
    static Page* create() { return createNode<Page>(); }
};

// Counts, because a lookup by name would not tell one match from several.
int childrenNamed(Node* parent, const std::string& name) {
    int n = 0;
    for (Node* child : parent->getChildren()) n += child->getName() == name;
    return n;
}

class PageBaseTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        scene = runScene();
        page = Page::create();
        scene->addChild(page);
    }
    engine::Scene* scene = nullptr;
    Page* page = nullptr;
};

TEST_F(PageBaseTest, PopupsStackAtTwoHundredPlusDepth) {
    EXPECT_EQ(page->getPopup(), nullptr);
    Node* first = Node::create();
    Node* second = Node::create();
    page->addPopup(first);
    page->addPopup(second);
    // The order is 200 plus the depth after the push. Closing the second popup frees 202, and the
    // third one takes it over.
    EXPECT_EQ(first->getLocalZOrder(), 201);
    EXPECT_EQ(second->getLocalZOrder(), 202);
    EXPECT_EQ(page->getPopup(), second);

    page->closePopup();
    EXPECT_EQ(second->getParent(), nullptr);
    Node* third = Node::create();
    page->addPopup(third);
    EXPECT_EQ(third->getLocalZOrder(), 202);

    // A popup may live under any node of the page.
    Node* layout = Node::create();
    page->addChild(layout);
    Node* nested = Node::create();
    layout->addChild(nested);
    // Puts a node on the stack without moving it in the tree, here as the third entry with order
    // 203. Closing it takes it out of its own parent and leaves the layout in place.
    page->setAsPopup(nested);
    EXPECT_EQ(nested->getLocalZOrder(), 203);
    page->closePopup();
    EXPECT_EQ(nested->getParent(), nullptr);
    EXPECT_EQ(page->getPopup(), third);

    // Two popups are left, third and first, so the last of these three calls meets an empty stack.
    page->closePopup();
    page->closePopup();
    page->closePopup();  // an empty stack closes nothing
    EXPECT_EQ(page->getPopup(), nullptr);
    EXPECT_EQ(layout->getParent(), page);
}

// A popup page closing itself takes only itself off the stack, even when
// another popup was opened above it.
TEST_F(PageBaseTest, CloseThisRemovesExactlyThisPopup) {
    Page* popupPage = Page::create();
    page->addPopup(popupPage);
    Node* above = Node::create();
    page->addPopup(above);
    popupPage->closeThis();
    EXPECT_EQ(popupPage->getParent(), nullptr);
    EXPECT_EQ(above->getParent(), page);
    EXPECT_EQ(page->getPopup(), above);
    EXPECT_EQ(page->popupArray.size(), 1u);

    // Held under a layout node of its page.
    Node* layout = Node::create();
    page->addChild(layout);
    Page* nested = Page::create();
    layout->addChild(nested);
    page->setAsPopup(nested);
    // The parent here is the layout and not the page that holds the stack, so the entry has to be
    // found further up the tree.
    nested->closeThis();
    EXPECT_EQ(nested->getParent(), nullptr);
    EXPECT_EQ(page->getPopup(), above);

    // Not in any stack: it only leaves its parent.
    Page* loose = Page::create();
    page->addChild(loose);
    loose->closeThis();
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(page->getPopup(), above);
    Page* orphan = Page::create();
    orphan->closeThis();  // no parent: nothing happens
}

// Every show adds a cover and a label of its own, and one hide removes at most eleven pairs: 12
// shows and 1 hide leave 1, a second hide leaves 0.
struct IndicatorCase {
    int shows, hides, left;
};

class IndicatorTest : public PageBaseTest, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(IndicatorTest, OneHideClearsUpToElevenIndicators) {
    const IndicatorCase& c = GetParam();
    for (int i = 0; i < c.shows; ++i) page->showIndicator();
    EXPECT_EQ(childrenNamed(page, "btnIndicator"), c.shows);
    for (int i = 0; i < c.hides; ++i) page->hideIndicator();
    EXPECT_EQ(childrenNamed(page, "btnIndicator"), c.left);
    EXPECT_EQ(childrenNamed(page, "lblIndicator"), c.left);
}

INSTANTIATE_TEST_SUITE_P(Counts, IndicatorTest,
                         ::testing::Values(IndicatorCase{3, 1, 0}, IndicatorCase{11, 1, 0},
                                           IndicatorCase{12, 1, 1}, IndicatorCase{12, 2, 0}));

TEST_F(PageBaseTest, IndicatorSwallowsTouchesUntilTheTickHidesIt) {
    auto* button = engine::ui::Button::create("uiBox.png", "", "", engine::ui::TextureResType::PLIST);
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    button->setPosition(Vec2(300, 300));
    page->addChild(button);
    page->showIndicator();
    Node* cover = page->getChildByName("btnIndicator");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), 1000);
    EXPECT_EQ(page->getChildByName("lblIndicator")->getLocalZOrder(), 1001);
    EXPECT_EQ(cover->getOpacity(), 150);
    h.frames(1);
    harness::tap(Vec2(300, 300));
    EXPECT_EQ(clicks, 0);

    // Sets the flag instead of calling hideIndicator, so the page's tick has to do the work. The
    // tick also clears the flag; left set, it would take away the next indicator as soon as it
    // appeared.
    page->hideIndicatorRequested = true;
    h.advance(0.1);
    EXPECT_FALSE(page->hideIndicatorRequested);
    EXPECT_EQ(page->getChildByName("btnIndicator"), nullptr);
    harness::tap(Vec2(300, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PageBaseTest, ToastRisesStaysAndGoes) {
    page->showInstanceMessage("network fail play offline", 0);
    Node* text = page->getChildByName("lblInstanceMessage");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTag(), 77);
    EXPECT_EQ(text->getLocalZOrder(), 3000);
    EXPECT_NEAR(text->getPositionY(), -100, 1e-3);
    EXPECT_NEAR(text->getPositionX(), page->size.width / 2, 1e-3);
    EXPECT_EQ(static_cast<engine::Label*>(text)->getString(), "network fail play offline");
    // Taken while the toast is up, so it includes the label and its backdrop; that is why two
    // fewer are expected at the end.
    const auto childrenBefore = page->getChildrenCount();
    // The text rises from -100 to 260 in 0.3 s, stays for 2 s and needs another 0.3 s to go. The
    // two extra frames further down leave time for the removal.
    h.advance(0.3);
    EXPECT_NEAR(text->getPositionY(), 260, 1e-2);
    h.advance(2.0);
    EXPECT_NEAR(text->getPositionY(), 260, 1e-2);
    EXPECT_EQ(page->getChildrenCount(), childrenBefore);
    h.advance(0.3 + 2 * harness::Harness::kFrame);
    EXPECT_EQ(page->getChildByName("lblInstanceMessage"), nullptr);
    EXPECT_EQ(page->getChildrenCount(), childrenBefore - 2);  // the backdrop went too
}

// The title page is a page: its indicator is hidden through the flag the server replies set.
TEST_F(PageBaseTest, TitleKeepsThePageTick) {
    Title* title = Title::create();
    scene->addChild(title);
    title->showIndicator();
    title->hideIndicatorRequested = true;
    h.advance(0.1);
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
}

// The settings store's problems reach the player as one toast on the page
// that is up, once per run, however many pages come after.
struct StoreProblemCase {
    // The cause is a plain function pointer, so its lambdas can't capture anything; the store's
    // path and the slot for a lock descriptor are passed in instead.
    const char* name;
    const char* textKey;
    // Brings the problem about; the store is made again afterwards where needed.
    void (*cause)(const std::string& storePath, int* heldLock);
};

void PrintTo(const StoreProblemCase& c, std::ostream* os) { *os << c.name; }

const StoreProblemCase kStoreProblems[] = {
    {"Unreadable", PageBase::kStoreUnreadableText,
     [](const std::string& path, int*) {
         // A directory in the file's place can't be read as a file by any user, whereas missing
         // access rights would not stop root.
         engine::UserDefault::simulateCrashForTests();
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     }},
    {"InUse", PageBase::kStoreInUseText,
     [](const std::string& path, int* heldLock) {
         // Has to come before the lock below: LOCK_NB doesn't wait, so the attempt would fail at
         // once against a lock the store still held.
         engine::UserDefault::simulateCrashForTests();
         // Another game process's lock; flock locks of two open files conflict within one process too.
         *heldLock = ::open((path + engine::UserDefault::kLockSuffix).c_str(), O_RDWR | O_CREAT, 0600);
         ::flock(*heldLock, LOCK_EX | LOCK_NB);
     }},
    {"SaveFailed", PageBase::kStoreSaveFailedText,
     [](const std::string& path, int*) {
         // A directory with something in it can neither be opened for writing nor be cleared by a
         // plain remove, so the save can't use its temporary path.
         std::filesystem::create_directories(path + ".tmp/blocker");
         engine::UserDefault* store = engine::UserDefault::getInstance();
         store->setIntegerForKey("coins", 1);
         store->flush();
         // Gives the write up to 200 ms to fail before the test starts to look for the toast.
         store->waitForWrites(std::chrono::milliseconds(200));
     }},
};

class StoreProblemToastTest : public PageBaseTest, public ::testing::WithParamInterface<StoreProblemCase> {
protected:
    void TearDown() override {
        // Closing the descriptor also releases the flock; it stays -1 in the cases that take no
        // lock. The blocking directory goes before the base class tears down, while the store can
        // still be asked for its path.
        if (heldLock >= 0) ::close(heldLock);
        std::filesystem::remove_all(store()->getFilePath() + ".tmp");
        PageBaseTest::TearDown();
    }
    int heldLock = -1;
};

TEST_P(StoreProblemToastTest, IsToldOnceOnThePageThatIsUp) {
    const StoreProblemCase& c = GetParam();
    const std::string text = LanguageManager::getInstance()->getText(c.textKey);
    // A text that is missing comes back as its own key, and the comparison further down would then
    // pass with the bare key on screen.
    ASSERT_NE(text, c.textKey) << "the language sheet has no text for it";
    c.cause(h.tempDir() + "/" + engine::UserDefault::kFileName, &heldLock);
    h.advance(0.1);
    auto* toast = dynamic_cast<engine::Label*>(page->getChildByName("lblInstanceMessage"));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), text);
    EXPECT_EQ(childrenNamed(page, "lblInstanceMessage"), 1);

    // Gone after its time, and not shown again on this page or the next.
    h.advance(3);
    // The toast is gone after 2.6 s, so 3 s are enough.
    EXPECT_EQ(page->getChildByName("lblInstanceMessage"), nullptr);
    Page* next = Page::create();
    scene->addChild(next);
    h.advance(1);
    EXPECT_EQ(page->getChildByName("lblInstanceMessage"), nullptr);
    EXPECT_EQ(next->getChildByName("lblInstanceMessage"), nullptr);
}

// The case names become part of the test names, so one problem can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Problems, StoreProblemToastTest, ::testing::ValuesIn(kStoreProblems),
                         [](const ::testing::TestParamInfo<StoreProblemCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
