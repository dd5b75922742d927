// A battle world of the real shape for unit tests: a small tile map (soil and
// deco layers, 50-pixel tiles), the path grid built from it, the units filed
// into the side lists as the game step does, and a step that runs one frame of
// engine actions followed by the world's unit pass.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/AStar.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

namespace unittest {

using Tile = std::pair<int, int>;

// A width x height map: soil gid 1 everywhere except `soilBlocks` (gid 141), deco gid 49 on `trees`.
inline std::string mapXml(int width, int height, const std::set<Tile>& trees = {},
                          const std::set<Tile>& soilBlocks = {}) {
    auto layer = [&](const char* name, auto gidAt) {
        std::string data;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                data += std::to_string(gidAt(x, y));
                if (x + 1 < width || y + 1 < height) data += ",";
            }
        return std::string("<layer name=\"") + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\"><data encoding=\"csv\">" + data + "</data></layer>";
    };
    std::string xml = "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\" tilewidth=\"50\" tileheight=\"50\"><tileset firstgid=\"1\" name=\"ground\" "
                      "tilewidth=\"50\" tileheight=\"50\" tilecount=\"200\" columns=\"20\"><image "
                      "source=\"ground.png\" width=\"1000\" height=\"500\"/></tileset>";
    xml += layer("soil", [&](int x, int y) { return soilBlocks.count({x, y}) ? 141 : 1; });
    xml += layer("deco", [&](int x, int y) { return trees.count({x, y}) ? 49 : 0; });
    return xml + "</map>";
}

struct UnitWorld : ::testing::Test {
    harness::Harness h;
    GameManager* gm = nullptr;
    HelloWorld* world = nullptr;

    void SetUp() override {
        harness::freshGame();
        gm = GameManager::getInstance();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("units/units.plist");
        engine::AnimationCache::getInstance()->addAnimationsWithFile("units/animations.plist");
        world = HelloWorld::create();
        world->retain();
    }
    void TearDown() override {
        world->release();
        harness::freshGame();
    }

    void loadMap(int width, int height, const std::set<Tile>& trees = {}, const std::set<Tile>& soilBlocks = {}) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(mapXml(width, height, trees, soilBlocks), "");
        ASSERT_NE(map, nullptr);
        world->theMap = map;
        world->addChild(map, 0);
        world->mapSize = map->getMapSize();
        world->mapWidth = width * 50;
        world->mapHeight = height * 50;
        world->decoLayer = map->getLayer("deco");
        world->soilLayer = map->getLayer("soil");
        gm->mapSize = world->mapSize;
        gm->astar->setMap(width, height);
        world->resetPathState();
    }

    engine::Vec2 centre(int x, int y) { return world->getPositionFromTileCoordinate(x, y); }

    // Files new objects into the side lists, as the game step does.
    void file() {
        const engine::Vector<EnemyBase*> fresh = world->unitsToCreateArray;
        world->unitsToCreateArray.clear();
        for (EnemyBase* unit : fresh) {
            switch (unit->alliSide) {
                case 0: world->heroArray.pushBack(unit); break;
                case 1: world->enemyArray.pushBack(unit); break;
                case 2: world->mutualArray.pushBack(unit); break;
                default: world->readyHeroArray.pushBack(unit); break;
            }
        }
    }

    EnemyBase* unit(int type, engine::Vec2 pos, int side = 0, const char* name = "worker") {
        EnemyBase* u = world->createUnit(type, side, false, pos, name, 1, "workerAxeStand0.png");
        file();
        return u;
    }

    // A building whose footprint's first tile is (x, y), marked on the map and in the path grid.
    EnemyBase* building(int type, int x, int y, int side, const char* frame) {
        const engine::Size footprint = gm->getBuildingOccupySize(type);
        const engine::Vec2 first = centre(x, y);
        const engine::Vec2 middle = first + engine::Vec2((footprint.width - 1) * 25, -(footprint.height - 1) * 25);
        EnemyBase* b = world->createUnit(type, side, true, middle, frame, 1, frame);
        world->setOccupy(first, int(footprint.width), int(footprint.height), true, b);
        world->resetPathState();
        file();
        return b;
    }

    // A map tree (type 22) on tile (x, y), which must carry deco gid 49.
    EnemyBase* tree(int x, int y, int wood) {
        EnemyBase* t = world->createUnit(UnitType::kMapTree, 2, false, centre(x, y), "tree", 1, "tree.png");
        t->energy = t->maxEnergy = wood;
        t->refreshApproachPoints();
        file();
        return t;
    }

    // The player's move order for one unit.
    void move(EnemyBase* u, engine::Vec2 pos) {
        engine::Vector<EnemyBase*> troop;
        troop.pushBack(u);
        world->moveTo(troop, pos);
    }

    // One game step: a frame of engine time (timed actions), then the world's unit pass.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            h.frames(1);
            file();
            world->updateUnitMoveNew(harness::Harness::kFrame);
        }
    }
    // Steps until `done` holds or `limit` steps have run; returns the steps taken.
    template <class Done>
    int stepUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step();
        }
        return done() ? limit : -1;
    }
};

}  // namespace unittest
