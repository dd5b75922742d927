/*
 * Drives the input and display widgets through their setters and through simulated taps and drags,
 * then compares their state, their renderers and the events they sent. Widgets are created in
 * code, and those that take touches are added to the scene before the harness touches their
 * position. Event listeners push into local vectors or counters, so the tests can check both which
 * actions report something and which stay silent.
 */
#include <vector>

#include "UiTestSupport.h"
#include "render/Label.h"
#include "ui/CheckBox.h"
#include "ui/LoadingBar.h"
#include "ui/Scale9Sprite.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

// The limit works on UTF-8 characters. Each Hangul syllable takes three bytes, so a maximum of 5
// keeps 15 of the 18 bytes, where a byte limit would cut into the second syllable.
TEST_F(UiTest, TextFieldMaxLengthCountsCharactersNotBytes) {
    auto* tf = TextField::create("name", "Arial", 20);
    tf->setMaxLengthEnabled(true);
    tf->setMaxLength(5);
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"abcdefgh", "abcde"},
        {"\xEA\xB0\x80\xEA\xB0\x81\xEA\xB0\x82\xEA\xB0\x83\xEA\xB0\x84\xEA\xB0\x85",
         "\xEA\xB0\x80\xEA\xB0\x81\xEA\xB0\x82\xEA\xB0\x83\xEA\xB0\x84"},  // six Hangul syllables -> five
        {"ab\xEA\xB0", "ab"},  // cut inside a character: only the valid prefix
        {"", ""},
    };
    for (const Case& c : cases) {
        tf->setString(c.in);
        EXPECT_EQ(tf->getString(), c.out) << c.in;
    }
    // Lowering the maximum cuts what is there; turning the limit off lets long text in.
    tf->setString("abcde");
    tf->setMaxLength(2);
    EXPECT_EQ(tf->getString(), "ab");
    // A negative maximum becomes 0, and 0 means no characters at all rather than no limit, so the
    // text already there is emptied.
    tf->setMaxLength(-3);
    EXPECT_EQ(tf->getMaxLength(), 0);
    EXPECT_EQ(tf->getString(), "");
    tf->setMaxLengthEnabled(false);
    tf->setString("a long name indeed");
    EXPECT_EQ(tf->getString(), "a long name indeed");
}

TEST_F(UiTest, TextFieldPasswordPlaceholderAndEvents) {
    auto* tf = TextField::create("password", "Arial", 20);
    // With no text entered, the placeholder passed to create() is what shows.
    EXPECT_EQ(tf->getDisplayedString(), "password");
    tf->setPasswordEnabled(true);
    tf->setString("s3cr\xC3\xA9t");
    EXPECT_EQ(tf->getString(), "s3cr\xC3\xA9t");
    // The mask has one sign per character: the accented letter takes two bytes, so seven bytes
    // give six stars. getString() keeps returning the real text.
    EXPECT_EQ(tf->getDisplayedString(), "******");
    tf->setPasswordStyleText("#");
    EXPECT_EQ(tf->getDisplayedString(), "######");
    tf->setPasswordEnabled(false);
    EXPECT_EQ(tf->getDisplayedString(), "s3cr\xC3\xA9t");

    std::vector<TextField::EventType> events;
    tf->addEventListener([&](Ref*, TextField::EventType e) { events.push_back(e); });
    // Empties the field so that the maximum of 3 set next starts from nothing. The listener is
    // already bound, so the expected event list starting with ATTACH_WITH_IME also shows that this
    // call reports nothing.
    tf->setString("");
    tf->setMaxLengthEnabled(true);
    tf->setMaxLength(3);
    tf->setPosition(Vec2(400, 400));
    scene->addChild(tf);
    harness::tap(Vec2(400, 400));
    EXPECT_TRUE(tf->isAttachedWithIME());
    tf->insertText("ab");
    tf->insertText("cd");  // only "c" fits
    tf->insertText("e");   // full: no change, no event
    EXPECT_EQ(tf->getString(), "abc");
    tf->deleteBackward();
    EXPECT_EQ(tf->getString(), "ab");
    tf->detachWithIME();
    using E = TextField::EventType;
    // Three insertText() calls give two INSERT_TEXT events: the partly accepted "cd" still counts
    // as a change, while "e" changes nothing.
    EXPECT_EQ(events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                      E::DETACH_WITH_IME}));
    // Setting text directly sends nothing.
    tf->setString("xyz");
    EXPECT_EQ(events.size(), 5u);

    // One field at a time takes the keyboard; leaving the scene lets it go.
    auto* other = TextField::create("other", "Arial", 20);
    tf->attachWithIME();
    other->attachWithIME();
    EXPECT_EQ(TextField::getAttachedField(), other);
    EXPECT_FALSE(tf->isAttachedWithIME());
    // The field holds the keyboard before it has a parent. It is added only so that
    // removeFromParent() can take it out of the scene again.
    scene->addChild(other);
    other->removeFromParent();
    EXPECT_EQ(TextField::getAttachedField(), nullptr);
}

TEST_F(UiTest, LoadingBarClampsItsPercentAndCutsItsPicture) {
    auto* bar = LoadingBar::create("ui/bar.png", 50);
    EXPECT_EQ(bar->getContentSize(), Size(400, 20));
    // NaN needs its own row because every comparison with it is false, so a clamp made of plain
    // comparisons could let it through.
    const struct {
        float in, out;
    } cases[] = {{50, 50}, {-5, 0}, {0, 0}, {100, 100}, {250, 100}, {NAN, 0}, {37.5f, 37.5f}};
    for (const auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out) << c.in;
    }
    bar->setPercent(25);
    // The picture is cut, not squeezed: 25 percent of 400 is 100, and the texture rectangle
    // shrinks together with the drawn size.
    EXPECT_EQ(bar->getBarRenderer()->getContentSize(), Size(100, 20));
    EXPECT_EQ(bar->getBarRenderer()->getTextureRect(), Rect(0, 0, 100, 20));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    // Filling from the right keeps the right end of the picture, so the cut starts at 400 - 100 =
    // 300 and the renderer is placed at the bar's right end.
    EXPECT_EQ(bar->getBarRenderer()->getTextureRect(), Rect(300, 0, 100, 20));
    EXPECT_EQ(bar->getBarRenderer()->getPosition(), Vec2(400, 10));
    // The bar's own size does not follow the fill.
    EXPECT_EQ(bar->getContentSize(), Size(400, 20));
}

TEST_F(UiTest, CheckBoxTogglesOnClickAndSliderFollowsTheFinger) {
    auto* box = CheckBox::create("ui/btn.png", "icon.png", TextureResType::LOCAL);
    box->loadTextureFrontCross("icon.png", TextureResType::PLIST);
    box->setPosition(Vec2(300, 300));
    scene->addChild(box);
    std::vector<CheckBox::EventType> events;
    box->addEventListener([&](Ref*, CheckBox::EventType e) { events.push_back(e); });
    harness::tap(Vec2(300, 300));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    harness::tap(Vec2(300, 300));
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                         CheckBox::EventType::UNSELECTED}));
    box->setSelected(true);  // no event
    EXPECT_EQ(events.size(), 2u);

    auto* slider = Slider::create("ui/bar.png", "icon.png", TextureResType::LOCAL);
    slider->setPosition(Vec2(600, 600));  // spans x 400..800
    scene->addChild(slider);
    // Values outside 0 to 100 are clamped to the nearer end. This happens before the listener is
    // added, so the count below covers the drag alone.
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-1);
    EXPECT_EQ(slider->getPercent(), 0);
    int changes = 0;
    slider->addEventListener([&](Ref*, Slider::EventType e) {
        if (e == Slider::EventType::ON_PERCENTAGE_CHANGED) ++changes;
    });
    harness::drag(0, Vec2(500, 600), Vec2(700, 600), 4);
    // The percent comes from the finger's place along the slider: (700 - 400) / 400 is 75 percent.
    // The event count is only a lower bound, since it depends on how the drag is split into moves.
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_GE(changes, 2);
}

TEST_F(UiTest, TextSizesToItsStringUnlessGivenAnArea) {
    auto* text = Text::create("Hi", "Arial", 20);
    Size small = text->getContentSize();
    EXPECT_GT(small.width, 0);
    text->setString("Hi there, a longer line");
    EXPECT_GT(text->getContentSize().width, small.width);
    // A fixed area overrides the measured size, and its width of 60 forces the long string onto
    // several lines.
    text->setTextAreaSize(Size(60, 200));
    EXPECT_EQ(text->getContentSize(), Size(60, 200));
    EXPECT_GT(text->getLabel()->getStringNumLines(), 1);
    // Going back to sizing by content also drops the wrapping width, so the same string is one
    // line again.
    text->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(text->getLabel()->getStringNumLines(), 1);
    text->setFontSize(text->getFontSize() * 1.5f);
    EXPECT_EQ(text->getFontSize(), 30);
}
