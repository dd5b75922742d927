/*
 * Plays the ending credits from their first frame to the title page and checks positions at chosen
 * moments. A line climbs from -50 to height + 100 at a steady pace in 20 s, so its expected place
 * follows from its start time. The moments build on one another: a changed advance shifts every
 * check after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "PagesFixture.h"
#include "common/EndingCredit.h"
#include "core/Transition.h"
#include "render/Label.h"
#include "title/Title.h"

using engine::Director;
using engine::Label;

namespace {

class CreditsTest : public PagesTest {};

TEST_F(CreditsTest, LinesRiseInTurnAndTheTitleFollowsAfterFiftySeconds) {
    engine::FileUtils::getInstance()->addSearchPath(MOSSBRAND_FIXTURES_DIR "/sounds");
    clearAudioCalls();
    engine::Scene* scene = engine::Scene::create();
    EndingCredit* credits = EndingCredit::create();
    scene->addChild(credits);
    h.run(scene);
    const engine::Size size = credits->size;
    bool music = false;
    for (const std::string& call : audioCalls()) music = music || call == "music mayday.mp3 loop";
    EXPECT_TRUE(music);
    ASSERT_EQ(credits->getChildrenCount(), EndingCredit::kLineCount);
    for (int i = 0; i < EndingCredit::kLineCount; ++i) {
        auto* line = static_cast<Label*>(credits->getChildren().at(i));
        EXPECT_EQ(line->getString(), EndingCredit::kLines[i].text);
        EXPECT_EQ(line->getScale(), 4);
        EXPECT_NEAR(line->getPositionX(), size.width / 2, 1e-3);
        // One frame has run, so the first line has covered 1/60 s of its 20 s: with a height of
        // 1050 that is 1200 / 20 / 60 = 1 point.
        EXPECT_NEAR(line->getPositionY(), i == 0 ? -50 + (size.height + 150) / 20 / 60 : -50, 1.0);
        // The waiting lines share the start, where their tops would show stacked.
        EXPECT_EQ(line->isVisible(), i == 0) << i;
    }
    // The last start, 30 s, plus the 20 s climb gives the 50 s at which the fade begins.
    const float starts[] = {0, 3, 4.5f, 7.5f, 9, 12, 13.5f, 16.5f, 18, 19.5f, 22.5f, 24, 27, 30};
    for (int i = 0; i < EndingCredit::kLineCount; ++i) EXPECT_FLOAT_EQ(EndingCredit::kLines[i].startsAt, starts[i]);

    // Line 1 starts at 3 s and is halfway up 10 s later.
    h.advance(13.0);
    Label* second = static_cast<Label*>(credits->getChildren().at(1));
    EXPECT_NEAR(second->getPositionY(), -50 + (size.height + 150) / 2, 3.0);
    EXPECT_TRUE(second->isVisible());
    // The last line reaches the top as the fade begins.
    h.advance(50.0 - 13.0 - 2.0 / 60);  // h.run ran the first frame
    // The clock stands one frame short of 50 s here, so the single frame that follows must be the
    // one that starts the transition.
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    Label* last = static_cast<Label*>(credits->getChildren().at(EndingCredit::kLineCount - 1));
    EXPECT_NEAR(last->getPositionY(), size.height + 100, 3.0);
    h.frames(1);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    h.advance(EndingCredit::kFadeSeconds + 1.0 / 60);
    engine::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<Title*>(running->getChildren().at(0)), nullptr);
}

}  // namespace
