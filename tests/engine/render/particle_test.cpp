/*
 * Follows particle systems through their whole life: emitting, running dry, and then leaving the
 * scene or waiting there to be reset. Systems come from a property list, a built-in style or a
 * particle count. They have to be children of the running scene for the harness's steps to move
 * them. Other tests only read back settings, to check that bad files and bad values still leave a
 * usable, bounded system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/WeakPtr.h"
#include "core/Scene.h"
#include "render/ParticleSystem.h"
#include "render/Texture2D.h"
#include "RenderTest.h"

using namespace engine;

namespace {

struct ParticleTest : rendertest::RenderTest {
    void SetUp() override {
        RenderTest::SetUp();
        scene = Scene::create();
        h.run(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleTest, FromAPlistItStopsAfterItsDurationAndRemovesItself) {
    ParticleSystem* system = ParticleSystem::create("burst.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 20);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(system->getLife(), 0.25f);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(3, 5));
    system->setAutoRemoveOnFinish(true);
    system->setPosition(100, 200);
    scene->addChild(system);

    size_t most = 0;
    // Covers the emitting time step by step. The system must turn inactive in exactly the last of
    // these steps.
    for (int frame = 1; frame <= harness::framesFor(0.5); ++frame) {
        h.frames(1);
        // Particles live 0.25 s and the system emits for 0.5 s, so the number alive changes along
        // the way. The peak shows that it emitted at all.
        most = std::max(most, system->getParticleCount());
        EXPECT_LE(system->getParticleCount(), 20u);
        EXPECT_EQ(system->isActive(), frame < harness::framesFor(0.5)) << frame;
    }
    EXPECT_GT(most, 0u);
    // Inactive only means that no more particles are emitted. Auto-remove waits for those still
    // alive.
    EXPECT_EQ(system->getParent(), scene);
    // The last particles live a quarter of a second more, then the system goes.
    WeakPtr<ParticleSystem> watch(system);
    h.frames(harness::framesFor(0.25) + 1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    // Leaving the scene and being destroyed are checked apart: the object may last one frame
    // longer. The weak pointer is used because the plain one must not be touched any more.
    h.frames(1);
    EXPECT_EQ(watch.get(), nullptr);
}

TEST_F(ParticleTest, AnExplosionByStyleWithTheGamesSettings) {
    ParticleSystem* burst = ParticleSystem::createWithStyle(ParticleSystem::Style::EXPLOSION, 15);
    ASSERT_NE(burst, nullptr);
    burst->setLife(0.4f);
    // A life of 0.4 s give or take 0.3 s runs from 0.1 to 0.7 s, which is where the longest wait
    // below comes from.
    burst->setLifeVar(0.3f);
    burst->setSpeed(70);
    burst->setStartSize(2);
    burst->setStartColor(Color4F(205 / 255.f, 205 / 255.f, 0, 155 / 255.f));
    burst->setEndColor(Color4F(205 / 255.f, 205 / 255.f, 0, 0));
    burst->setTexture(TextureCache::getInstance()->addImage("tiny.png"));
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    h.frames(1);
    EXPECT_GT(burst->getParticleCount(), 0u);
    // Duration 0.1 s, then at most 0.7 s of particle life.
    h.advance(0.1 + 0.7 + 0.05);
    EXPECT_EQ(scene->getChildrenCount(), 0);

    // Without auto-remove a finished system stays, empty.
    ParticleSystem* kept = ParticleSystem::createWithStyle(ParticleSystem::Style::EXPLOSION, 5);
    scene->addChild(kept);
    h.advance(3);
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_FALSE(kept->isActive());
    EXPECT_EQ(kept->getParticleCount(), 0u);
    // The system never left the scene, so a reset is enough to make it emit again without adding
    // it a second time.
    kept->resetSystem();
    h.frames(1);
    EXPECT_TRUE(kept->isActive());
    EXPECT_GT(kept->getParticleCount(), 0u);

    // Streams never stop by themselves.
    for (auto style : {ParticleSystem::Style::FIRE, ParticleSystem::Style::SMOKE}) {
        ParticleSystem* stream = ParticleSystem::createWithStyle(style);
        EXPECT_EQ(stream->getDuration(), ParticleSystem::DURATION_INFINITY);
        EXPECT_GT(stream->getTotalParticles(), 0);
    }
}

TEST_F(ParticleTest, BrokenFilesGiveAPlaceholderBurst) {
    // Creation never gives null for these files, so a caller can add the result without a check.
    for (const char* file : {"burst_absurd.plist", "garbage.plist", "absentParticles.plist"}) {
        ParticleSystem* system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr) << file;
        ASSERT_NE(system->getTexture(), nullptr) << file;
        EXPECT_TRUE(system->getTexture()->isPlaceholder()) << file;
        EXPECT_LE(system->getTotalParticles(), ParticleSystem::kMaxParticles) << file;
        EXPECT_NE(system->getDuration(), ParticleSystem::DURATION_INFINITY) << file;
    }
    ParticleSystem* escaping = ParticleSystem::create("burst_escape.plist");
    // The file itself is sound and its settings count. Only the texture it names is replaced.
    EXPECT_EQ(escaping->getTotalParticles(), 20);
    EXPECT_TRUE(escaping->getTexture()->isPlaceholder());
    // Nothing may be cached under the outside path either, since a later request by that key would
    // find it.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("/etc/hostname"), nullptr);

    ParticleSystem* system = ParticleSystem::createWithTotalParticles(10);
    system->setTotalParticles(-5);
    system->setTotalParticles(ParticleSystem::kMaxParticles + 1);
    // Both counts, below zero and one over the limit, are ignored and not clamped, so the 10
    // stays.
    EXPECT_EQ(system->getTotalParticles(), 10);
    system->setLife(NAN);
    // Unlike the particle count, a life that is not a number is replaced by 0 and does not keep
    // the old value.
    EXPECT_FLOAT_EQ(system->getLife(), 0);
}

}  // namespace
