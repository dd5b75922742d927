// Decorations of a finished building: the farm's chimney smoke and the
// looping flag or propeller of castles, orc halls and airports.
#include "battle/HelloWorld.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr float kSmokeInterval = 1.7f;
const Vec2 kSmokeOffset(-18, 110);

// One row per decorated building type. The loop in addDecoToBuilding does not stop at a match, so
// a second row with the same unitType would add a second decoration.
struct BuildingDeco {
    int unitType;
    const char* frame;
    const char* animation;
    Vec2 offset;
};
const BuildingDeco kBuildingDecos[] = {
    {UnitType::kAirport, "airportPropeller0.png", "propeller", Vec2(134, 206)},
    {UnitType::kCastle, "blueFlag0.png", "blueFlag", Vec2(192, 255)},
    {UnitType::kOrcHq, "redFlag0.png", "redFlag", Vec2(232, 335)},
};

}  // namespace

void HelloWorld::addDecoToBuilding(Movable* building) {
    if (!building) return;
    if (building->unitType == UnitType::kFarm) {
        // Worked out once from the current position, so a farm moved later keeps the old point. At
        // imageScale 0.5 the offset is (-9, 55).
        building->smokePoint = building->getPosition() + kSmokeOffset * imageScale;
        building->schedule(&Movable::makingSmoke, kSmokeInterval);
        return;
    }
    // Farms have returned by now, so only table decorations need an EnemyBase.
    EnemyBase* decorated = dynamic_cast<EnemyBase*>(building);
    if (!decorated) return;
    for (const BuildingDeco& deco : kBuildingDecos)
        if (deco.unitType == building->unitType) addBuildingDeco(decorated, deco.frame, deco.animation, deco.offset);
}
