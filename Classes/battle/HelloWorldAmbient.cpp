// The action game's ambient pieces that the battle world carries like the
// editor world: dirt off a tile, wrapping clouds, the bobbing ride, the
// pooled rising labels and the light burst. No battle screen calls them;
// the code is the editor's own (battle/WorldPieces).
#include "battle/HelloWorld.h"
#include "battle/WorldPieces.h"
#include "render/Label.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

void HelloWorld::addDirtToTile(TMXTiledMap* map, Vec2 tile) {
    if (!map) return;
    worldPieces::throwDirtOffTile(batch, map->getPosition(), int(map->getMapSize().height), tile);
}

void HelloWorld::cloudSchedule(float) { worldPieces::wrapClouds(cloudArray); }

void HelloWorld::addRide(int type, Vec2 position) { worldPieces::placeRide(batch, helperArray, type, position); }

Label* HelloWorld::showLabelFromPool(Node* parent, Vec2 position, const std::string& text, int moveHeight,
                                     float delay) {
    // The battle's set-up makes no pool: the first label shown makes it, with the editor's look.
    if (labelPool.empty()) worldPieces::fillLabelPool(labelPool, labelPoolCount);
    return worldPieces::showPooledLabel(labelPool, labelPoolIndex, labelPoolCount, parent, position, text, moveHeight,
                                        delay);
}

void HelloWorld::backToLabelPool(Ref* label) { worldPieces::returnPooledLabel(label); }

Sprite* HelloWorld::getLightSpin(float persistTime) { return worldPieces::makeLightSpin(persistTime); }
