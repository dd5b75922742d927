/*
 * Drives skeleton animations frame by frame through a test harness and checks when they start,
 * complete and end. Helpers put a skeleton into the running scene, whose updates advance its
 * tracks, and a recorder turns listener calls into an ordered list of strings to compare. Frames
 * last 1/60 s, and the counts stop one frame short of an event and then step onto it, which pins
 * timing exactly. The remaining tests load missing or malformed files and expect a placeholder
 * with the reason logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Makes a skeleton inside the running scene, so it outlives the frame.
SkeletonAnimation* onStage(harness::Harness& h, const std::string& json, const std::string& atlas, float scale) {
    // A scene is made just when none is running, so a second skeleton in the same test joins the
    // first one's scene.
    if (!Director::getInstance()->getRunningScene()) h.run(Scene::create());
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(json, atlas, scale);
    if (s) Director::getInstance()->getRunningScene()->addChild(s);
    return s;
}

SkeletonAnimation* hero(harness::Harness& h, float scale = 1) {
    return onStage(h, "skeleton/hero.json", "skeleton/hero.atlas", scale);
}

// Records listener calls as "kind:animation" in order.
struct Recorder {
    // The listeners capture this, so a Recorder must stay at its address after attach, and no
    // listener may run once it is gone. Attaching replaces nothing but the skeleton-wide
    // listeners; an entry can have its own besides.
    std::vector<std::string> events;
    void attach(SkeletonAnimation* s) {
        s->setStartListener([this](TrackEntry* e) { events.push_back("start:" + e->getAnimationName()); });
        s->setCompleteListener([this](TrackEntry* e) { events.push_back("complete:" + e->getAnimationName()); });
        s->setEndListener([this](TrackEntry* e) { events.push_back("end:" + e->getAnimationName()); });
    }
    int count(const std::string& event) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : events) n += e == event;
        return n;
    }
};

}  // namespace

TEST(Skeleton, LoadsSkinsAnimationsAndBox) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->getSkin(), "default");
    EXPECT_TRUE(s->setSkin("crazy_bear"));
    EXPECT_EQ(s->getSkin(), "crazy_bear");
    // An unknown skin is refused with false and the skin chosen before stays on.
    EXPECT_FALSE(s->setSkin("lion"));
    EXPECT_EQ(s->getSkin(), "crazy_bear");
    ASSERT_NE(s->findAnimation("attack"), nullptr);
    EXPECT_FLOAT_EQ(s->findAnimation("attack")->duration, 0.5f);
    EXPECT_EQ(s->findAnimation("dance"), nullptr);
    EXPECT_EQ(s->getAnimations().size(), 4u);

    // This box already includes the load scale of 0.5. The node's position and scale, set below,
    // enter through getBoundingBox.
    EXPECT_EQ(s->getLocalBoundingBox().origin, Vec2(-30, 0));
    EXPECT_EQ(s->getLocalBoundingBox().size, Size(60, 90));
    s->setPosition(100, 200);
    s->setScale(-2, 2);  // mirrored heroes keep the same box
    Rect box = s->getBoundingBox();
    // Across, 100 - 30 * 2 = 40 and 100 + 30 * 2 = 160; the minus sign swaps the edges, which must
    // come back sorted. Upwards, 200 + 90 * 2 = 380.
    EXPECT_FLOAT_EQ(box.getMinX(), 40);
    EXPECT_FLOAT_EQ(box.getMaxX(), 160);
    EXPECT_FLOAT_EQ(box.getMinY(), 200);
    EXPECT_FLOAT_EQ(box.getMaxY(), 380);
    // Through a plain node pointer too.
    EXPECT_FLOAT_EQ(static_cast<Node*>(s)->getBoundingBox().size.height, 180);
}

TEST(Skeleton, LoopingAnimationCompletesOncePerLoopExactly) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Recorder r;
    r.attach(s);
    TrackEntry* idle = s->setAnimation(0, "idle", true);
    ASSERT_NE(idle, nullptr);
    // The start listener has already run when setAnimation returns, before any frame.
    EXPECT_EQ(r.events, std::vector<std::string>{"start:idle"});
    // One loop of idle lasts 1 s, or 60 frames. Frames 59 and 60 are checked apart, in the second
    // loop too, so rounding that builds up over frames would show as an early or late call.
    h.frames(59);
    EXPECT_EQ(r.count("complete:idle"), 0);
    h.frames(1);
    EXPECT_EQ(r.count("complete:idle"), 1);
    h.frames(59);
    EXPECT_EQ(r.count("complete:idle"), 1);
    h.frames(1);
    EXPECT_EQ(r.count("complete:idle"), 2);
    // Three more seconds hold three more loops, so 2 + 3 = 5. Looping around completes an entry
    // but does not end it.
    h.advance(3.0);
    EXPECT_EQ(r.count("complete:idle"), 5);
    EXPECT_EQ(r.count("end:idle"), 0);
    EXPECT_EQ(s->getCurrentAnimationName(0), "idle");
    EXPECT_EQ(s->getCurrent(0)->getCompletedCount(), 5);
}

TEST(Skeleton, OnceAnimationCompletesOnceAndStaysCurrent) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Recorder r;
    r.attach(s);
    int own = 0;
    TrackEntry* attack = s->setAnimation(0, "attack", false);
    // This listener belongs to the one entry, beside the skeleton-wide one that the recorder set.
    s->setTrackCompleteListener(attack, [&](TrackEntry*) { ++own; });
    // attack lasts 0.5 s, so it completes on frame 30 and not on frame 29.
    h.frames(29);
    EXPECT_EQ(own, 0);
    h.frames(1);
    EXPECT_EQ(own, 1);
    // An entry that does not loop stays current after its end, and the extra time must not
    // complete it again.
    h.advance(2);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(r.count("complete:attack"), 1);
    EXPECT_EQ(s->getCurrentAnimationName(), "attack");
    // Replacing it ends it; the entry's own listener runs before the skeleton's.
    s->setAnimation(0, "idle", true);
    EXPECT_EQ(r.events, (std::vector<std::string>{"start:attack", "complete:attack", "end:attack", "start:idle"}));
}

TEST(Skeleton, QueuedAnimationsFollowInOrderWithTheLeftOverTime) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Recorder r;
    r.attach(s);
    s->setAnimation(0, "attack", false);
    TrackEntry* run = s->addAnimation(0, "run", false);
    TrackEntry* idle = s->addAnimation(0, "idle", true, 0);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(idle, nullptr);
    // Without a delay, or with 0, an entry starts when the one before it ends. The stored delay is
    // then the length of that one: 0.5 s for attack and 0.25 s for run.
    EXPECT_FLOAT_EQ(run->getDelay(), 0.5f);
    EXPECT_FLOAT_EQ(idle->getDelay(), 0.25f);
    h.frames(29);
    EXPECT_EQ(s->getCurrentAnimationName(), "attack");
    h.frames(1);  // 0.5 s
    EXPECT_EQ(s->getCurrentAnimationName(), "run");
    h.frames(15);  // 0.75 s
    EXPECT_EQ(s->getCurrentAnimationName(), "idle");
    h.frames(60);  // 1.75 s: one loop of idle
    // idle began at 0.75 s, so its first loop closes at 1.75 s, on the last of these frames. At
    // each handover the old entry completes and ends before the next one starts.
    EXPECT_EQ(r.events, (std::vector<std::string>{"start:attack", "complete:attack", "end:attack", "start:run",
                                                  "complete:run", "end:run", "start:idle", "complete:idle"}));
}

TEST(Skeleton, DelaysOnBusyAndEmptyTracks) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Recorder r;
    r.attach(s);
    // A positive delay counts from the start of the entry before; a looping one is cut there.
    s->setAnimation(0, "idle", true);
    s->addAnimation(0, "run", true, 0.25f);
    // 0.25 s is 15 frames, so the switch comes on the fifteenth. idle has then played a quarter of
    // its loop, which is why it never completes.
    h.frames(14);
    EXPECT_EQ(s->getCurrentAnimationName(0), "idle");
    h.frames(1);
    EXPECT_EQ(s->getCurrentAnimationName(0), "run");
    EXPECT_EQ(r.count("complete:idle"), 0);
    // A negative delay overlaps the end of the entry before; on an empty track a delay waits.
    s->clearTracks();
    // Clearing ends the current entry and tells the listeners, unlike destroying the skeleton.
    EXPECT_EQ(r.count("end:run"), 1);
    EXPECT_EQ(s->getCurrent(0), nullptr);
    TrackEntry* later = s->addAnimation(1, "attack", false, 0.5f);
    // On an empty track the new entry is current at once, even while it still waits out its delay.
    EXPECT_EQ(s->getCurrent(1), later);
    // 30 frames of delay plus 30 frames of attack put the completion on frame 60.
    h.frames(59);
    EXPECT_EQ(r.count("complete:attack"), 0);
    h.frames(1);
    EXPECT_EQ(r.count("complete:attack"), 1);
    // The start would be 0.5 - 0.25 = 0.25 s into attack, a moment that has already passed.
    s->addAnimation(1, "idle", true, -0.25f);
    h.frames(1);  // attack ended long ago: idle takes over at once
    EXPECT_EQ(s->getCurrentAnimationName(1), "idle");
}

TEST(Skeleton, TimeScalesOfSchedulerSkeletonAndEntryMultiply) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Recorder r;
    r.attach(s);
    Director::getInstance()->getScheduler()->setTimeScale(2);
    s->setAnimation(0, "idle", true);
    // At double speed, 30 frames make 1 s of animation, one loop.
    h.frames(30);
    EXPECT_EQ(r.count("complete:idle"), 1);
    s->setTimeScale(0.5f);
    // 2 * 0.5 = 1, so a loop takes 60 frames again.
    h.frames(60);
    EXPECT_EQ(r.count("complete:idle"), 2);
    s->getCurrent(0)->setTimeScale(4);
    // 2 * 0.5 * 4 = 4, so 15 frames are enough for a loop.
    h.frames(15);
    EXPECT_EQ(r.count("complete:idle"), 3);
    s->setTimeScale(-1);  // refused
    EXPECT_FLOAT_EQ(s->getTimeScale(), 0.5f);
    // The scheduler is reached through the shared director, so the scale is set back rather than
    // left for whatever runs next.
    Director::getInstance()->getScheduler()->setTimeScale(1);
}

TEST(Skeleton, ListenersMayReplaceTheAnimationOrRemoveTheSkeleton) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Scene* scene = Director::getInstance()->getRunningScene();
    // The game's pattern: play once, then go back to idle from the complete listener.
    s->setCompleteListener([s](TrackEntry* e) {
        if (e->getAnimationName() == "attack") s->setAnimation(0, "idle", true);
    });
    s->setAnimation(0, "attack", false);
    // The listener replaces the entry while the skeleton is in the middle of updating that same
    // entry.
    h.frames(30);
    EXPECT_EQ(s->getCurrentAnimationName(), "idle");

    SkeletonAnimation* dying = hero(h);
    dying->setAnimation(0, "attack", true);
    dying->addAnimation(0, "idle", true);
    int ends = 0;
    dying->setEndListener([&ends](TrackEntry*) { ++ends; });
    dying->setCompleteListener([dying](TrackEntry*) { dying->removeFromParent(); });
    // Completion comes on frame 30; the ten further frames run with the skeleton gone, so a
    // leftover update would show up here.
    h.frames(40);  // removed inside its own update, destroyed at its end
    // The first hero is the one child left.
    EXPECT_EQ(scene->getChildrenCount(), 1);
    // The update that removed it still handed over to the queued idle; destruction fires nothing.
    EXPECT_EQ(ends, 1);
}

TEST(Skeleton, ZeroLengthAnimationsDoNotSpin) {
    harness::Harness h;
    SkeletonAnimation* s = hero(h);
    Recorder r;
    r.attach(s);
    s->setAnimation(0, "blink", false);
    h.frames(3);
    // An animation of no length completes on one update and then stays quiet, as any other that
    // does not loop.
    EXPECT_EQ(r.count("complete:blink"), 1);
    s->setAnimation(0, "blink", true);
    h.frames(3);
    // When looping, it completes once per update, 1 + 3 = 4 in total. Looping for as long as time
    // is left would not terminate at length zero.
    EXPECT_EQ(r.count("complete:blink"), 4);
}

TEST(Skeleton, BadRequestsAreRefusedAndLogged) {
    harness::Harness h;
    harness::LogCapture logs;
    SkeletonAnimation* s = hero(h);
    s->setAnimation(0, "idle", true);
    EXPECT_EQ(s->setAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(logs.contains("no animation \"dance\""));
    // A refused request leaves the track playing what it had.
    EXPECT_EQ(s->getCurrentAnimationName(0), "idle");
    EXPECT_EQ(s->addAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(s->setAnimation(-1, "idle", true), nullptr);
    // kMaxTracks itself is already out of range.
    EXPECT_EQ(s->setAnimation(SkeletonAnimation::kMaxTracks, "idle", true), nullptr);
    EXPECT_TRUE(logs.contains("track -1 refused"));
    // Asking about a track with nothing on it gives null and an empty name.
    EXPECT_EQ(s->getCurrent(7), nullptr);
    EXPECT_EQ(s->getCurrentAnimationName(7), "");
}

TEST(Skeleton, MissingFilesGiveAPlaceholder) {
    harness::Harness h;
    harness::LogCapture logs;
    SkeletonAnimation* s =
        onStage(h, "skeleton/nobody.json", "skeleton/nobody.atlas", 2);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_TRUE(logs.contains("skeleton/nobody.json: file not found"));
    EXPECT_TRUE(s->getAnimations().empty());
    EXPECT_EQ(s->getLocalBoundingBox().origin, Vec2(-100, 0));
    EXPECT_EQ(s->getLocalBoundingBox().size, Size(200, 200));
    EXPECT_EQ(s->setAnimation(0, "idle", true), nullptr);
    // A placeholder sits in the scene like any other skeleton, so updating it must work without
    // animations.
    h.frames(5);
    // A good skeleton with a missing atlas still plays.
    SkeletonAnimation* noAtlas =
        onStage(h, "skeleton/hero.json", "skeleton/missing.atlas", 1);
    EXPECT_FALSE(noAtlas->isPlaceholder());
    EXPECT_TRUE(logs.contains("atlas skeleton/missing.atlas not found"));
    EXPECT_NE(noAtlas->setAnimation(0, "idle", true), nullptr);
}

// One broken fixture and a part of the log line that must explain its refusal.
struct BrokenSkeleton {
    const char* file;
    const char* reason;
};

class SkeletonRefusal : public ::testing::TestWithParam<BrokenSkeleton> {};

TEST_P(SkeletonRefusal, BecomesAPlaceholderWithTheReasonLogged) {
    harness::Harness h;
    harness::LogCapture logs;
    std::string file = std::string("skeleton/") + GetParam().file;
    // The atlas is the good one, so the refusal can come from the JSON alone. No scene is needed,
    // since loading does all the work tested here.
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(file, "skeleton/hero.atlas", 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_TRUE(s->getAnimations().empty());
    EXPECT_TRUE(logs.contains(file + ": refused")) << file;
    EXPECT_TRUE(logs.contains(GetParam().reason)) << file << " lacks: " << GetParam().reason;
    EXPECT_EQ(s->getLocalBoundingBox().size, Size(100, 100));
}

// The reasons are matched as parts of the logged text, so rewording a loader message means
// changing its row here.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, SkeletonRefusal,
    ::testing::Values(BrokenSkeleton{"bad_malformed.json", "malformed JSON"},
                      BrokenSkeleton{"bad_empty.json", "malformed JSON"},
                      BrokenSkeleton{"bad_toplevel.json", "top level is not an object"},
                      BrokenSkeleton{"bad_nobox.json", "no \"box\""},
                      BrokenSkeleton{"bad_box.json", "\"box\" needs"},
                      BrokenSkeleton{"bad_duration.json", "animation \"hi\" needs a \"duration\""},
                      BrokenSkeleton{"bad_duration_type.json", "animation \"hi\" needs a \"duration\""},
                      BrokenSkeleton{"bad_duplicate.json", "appears twice"},
                      BrokenSkeleton{"bad_skin.json", "skin name"},
                      BrokenSkeleton{"bad_default_skin.json", "\"defaultSkin\""}));
