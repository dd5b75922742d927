// Experience of the editor world's hero record: the level-up rule over the
// curve and the evolution sheet's maximum level (the getters are ItemSheets').
// The editor loads no evolution sheet, so every maximum reads 0 and
// experience only gathers up to one below the first threshold.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

using namespace engine;

namespace {

// The four effects a level-up plays on the hero, and their delays after the level's own second.
struct LevelUpEffect {
    int effect;
    float delay;
};
const LevelUpEffect kLevelUpEffects[] = {{12, 0}, {11, 0.1f}, {13, 0.2f}, {14, 0.1f}};
const Vec2 kLevelUpLabelOffset(0, 10);
constexpr int kLevelUpLabelRise = 15;
constexpr float kLevelUpLabelDelay = 0.2f;

int toInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

void EditorWorld::addHeroExp(int slot, int gained) {
    const int level = getHeroLevel(slot);
    int64_t experience = int64_t(getHeroExp(slot)) + gained;
    if (level >= getHeroMaxLevel(slot)) {
        // At the top level experience stops one short of the threshold.
        const int threshold = getMaxExp(level);
        if (experience >= threshold) experience = int64_t(threshold) - 1;
        setHeroExp(slot, toInt(experience));
        return;
    }

    // The maximum is tested only before the climb: one large gain can carry the hero past it.
    int reached = level, climbed = 0;
    while (climbed < kMostLevelsAGain && reached < INT_MAX && experience >= getMaxExp(reached)) {
        experience -= getMaxExp(reached);
        ++reached;
        ++climbed;
        setHeroLevel(slot, reached);
    }

    GameManager* gm = GameManager::getInstance();
    EditorHud* hud = gm->getEditorHud();
    Movable* unit = hero.get();
    if (climbed > 0 && unit) {
        HelloWorld* world = gm->getWorld();
        for (int i = 0; i < climbed; ++i) {
            for (const LevelUpEffect& e : kLevelUpEffects) unit->showEffect(e.effect, float(i) + e.delay);
            if (world)
                showLabelFromPool(world, getPosition() + kLevelUpLabelOffset, "LEVEL UP", kLevelUpLabelRise,
                                  float(i) + kLevelUpLabelDelay);
        }
        unit->maxEnergy = getHeroMaxHP(0);
        unit->energy = unit->maxEnergy;
        if (hud) hud->setEnergy(unit->energy, unit->maxEnergy);
    }
    const int stored = getHeroLevel(slot);
    if (hud) hud->setExp(stored, toInt(experience), getMaxExp(stored));
    setHeroExp(slot, toInt(experience));
}
