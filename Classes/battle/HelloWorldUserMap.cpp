// A user map played in the battle world: the map text (sections by "_",
// entries by "|", fields by "/") is placed on the empty template map at the
// first one-second tick. The text comes from other players through the
// server, so all of it is checked before the first object is made; a text
// with any error is refused whole with a message and places nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "hud/HudLayer.h"
#include "render/Label.h"

using namespace engine;

namespace {

constexpr int kSections = 6;
constexpr int kTreeGid = 49;
constexpr int kLastUnitType = 91;
constexpr int kMaxMinutes = 120;  // the latest attack or wave interval a map may ask for
constexpr int kLastUnitAct = 6;
constexpr int kGoldMine = 11, kMapTree = 22, kBaseTree = 44, kOrcHq = 29, kCastle = 7;

// Section of the text -> side of its objects and the fields of an entry.
struct ObjectSection {
    int section;
    int side;
    size_t fields;  // type, [act, minutes,] x, y
};
const ObjectSection kObjectSections[] = {{2, 0, 3}, {3, 3, 3}, {4, 1, 5}, {5, 2, 3}};

struct Placed {
    int section, side, type, act, minutes, x, y;
};

// A whole decimal int, optionally negative, small enough to stay an int.
bool toInt(const std::string& text, int& value) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 9) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

std::vector<std::string> pieces(const std::string& text, const char* separator) {
    std::vector<std::string> out;
    for (const Value& v : GameManager::split(text, separator)) out.push_back(v.asString());
    return out;
}

// The fields of an entry as ints; false when one is not a number.
bool fieldsOf(const std::string& entry, std::vector<int>& fields) {
    fields.clear();
    for (const std::string& f : pieces(entry, "/")) {
        int v = 0;
        if (!toInt(f, v)) return false;
        fields.push_back(v);
    }
    return true;
}

bool neutralType(int type) {
    return type == kGoldMine || type == kMapTree || type == kBaseTree || GameManager::getInstance()->isThisBuilding(type);
}
bool sideType(int type) { return type != kGoldMine && type != kMapTree && type != kBaseTree; }

struct UserMap {
    int width = 0, height = 0;
    std::vector<int> deco;  // column by column
    std::vector<Placed> objects;
};

// Checks the whole text; on error `why` says what is wrong.
bool parseUserMap(const std::string& text, Size templateSize, UserMap& map, std::string& why) {
    std::vector<std::string> sections = pieces(text, "_");
    while (sections.size() > kSections && sections.back().empty()) sections.pop_back();
    if (sections.size() != kSections) {
        why = "expected " + std::to_string(kSections) + " sections, found " + std::to_string(sections.size());
        return false;
    }
    std::vector<int> f;
    if (!fieldsOf(sections[0], f) || f.size() != 2) {
        why = "the size section is not \"width/height\"";
        return false;
    }
    map.width = f[0];
    map.height = f[1];
    if (map.width < 1 || map.height < 1 || map.width > GameManager::kMaxMapTiles ||
        map.height > GameManager::kMaxMapTiles || float(map.width) > templateSize.width ||
        float(map.height) > templateSize.height) {
        why = "map size " + std::to_string(map.width) + " x " + std::to_string(map.height) + " does not fit " +
              std::to_string(int(templateSize.width)) + " x " + std::to_string(int(templateSize.height));
        return false;
    }

    const long cells = long(map.width) * map.height;
    long listed = 0;
    for (const std::string& run : pieces(sections[1], "|")) {
        if (run.empty()) continue;
        if (!fieldsOf(run, f) || f.size() != 2 || f[0] < 0 || f[1] < 0) {
            why = "bad deco run \"" + run + "\"";
            return false;
        }
        listed += f[1];
        if (listed > cells) {
            why = "deco runs cover more than the map's " + std::to_string(cells) + " cells";
            return false;
        }
        map.deco.insert(map.deco.end(), size_t(f[1]), f[0]);
    }
    if (listed != cells) {
        why = "deco runs cover " + std::to_string(listed) + " of the map's " + std::to_string(cells) + " cells";
        return false;
    }

    GameManager* gm = GameManager::getInstance();
    for (const ObjectSection& s : kObjectSections) {
        for (const std::string& entry : pieces(sections[size_t(s.section)], "|")) {
            if (entry.empty()) continue;
            if (!fieldsOf(entry, f) || f.size() != s.fields) {
                why = "bad entry \"" + entry + "\" in section " + std::to_string(s.section);
                return false;
            }
            Placed p{s.section, s.side, f[0], 0, 0, f[f.size() - 2], f[f.size() - 1]};
            if (s.fields == 5) {
                p.act = f[1];
                p.minutes = f[2];
            }
            const bool allowed = p.type >= 0 && p.type <= kLastUnitType &&
                                 (s.side == 2 ? neutralType(p.type) : sideType(p.type));
            if (!allowed) {
                why = "unit type " + std::to_string(p.type) + " is not allowed in section " + std::to_string(s.section);
                return false;
            }
            int w = 1, h = 1;
            if (gm->isThisBuilding(p.type)) {
                const Size footprint = gm->getBuildingOccupySize(p.type);
                w = std::max(1, int(footprint.width));
                h = std::max(1, int(footprint.height));
            }
            if (p.x < 0 || p.y < 0 || p.x + w > map.width || p.y + h > map.height) {
                why = "object \"" + entry + "\" lies outside the map";
                return false;
            }
            if (p.act < 0 || p.act > kLastUnitAct || p.minutes < -kMaxMinutes || p.minutes > kMaxMinutes) {
                why = "object \"" + entry + "\" has an unknown order or attack time";
                return false;
            }
            map.objects.push_back(p);
        }
    }
    return true;
}

void showRefusal() {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    if (!hud) return;
    Label* label = LanguageManager::getInstance()->getLocalizedLabel("map data error", Color4B(255, 255, 255, 255), 40);
    if (!label) return;
    const Size window = Director::getInstance()->getVisibleSize();
    label->setName("lblMapError");
    label->setPosition(Vec2(window.width / 2, window.height / 2));
    hud->addChild(label, 300);
    label->runAction(Sequence::create(DelayTime::create(3.0f), FadeOut::create(1.0f), RemoveSelf::create()));
}

}  // namespace

void HelloWorld::loadMapData() {
    GameManager* gm = GameManager::getInstance();
    const std::string text = gm->loadMapData;
    gm->loadMapData = "";
    UserMap map;
    std::string why;
    if (!parseUserMap(text, theMap ? mapSize : Size::ZERO, map, why)) {
        log("user map refused: %s", why.c_str());
        showRefusal();
        return;
    }

    int x = 0, y = 0;
    for (int gid : map.deco) {
        if (gid == kTreeGid) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "tree2_%d.png", rand() % 5);
            if (EnemyBase* tree = createUnit(kMapTree, 2, false, getPositionFromTileCoordinate(x, y), "tree", 1, frame)) {
                tree->canMove = false;
                tree->unitID = mutualID++;
            }
            setTileGID(decoLayer, kTreeGid, Vec2(float(x), float(y)));
        }
        if (++y == map.height) {
            y = 0;
            ++x;
        }
    }

    for (const Placed& p : map.objects) {
        const Vec2 at = getPositionFromTileCoordinate(p.x, p.y);
        const bool building = gm->isThisBuilding(p.type);
        EnemyBase* object =
            createUnit(p.type, p.side, building, at, gm->getUnitName(p.type), 1, getSpriteNameForUnit(p.type));
        if (!object) continue;
        const int seconds = std::abs(p.minutes * 60);
        if (p.section == 4 && !building) {
            object->unitAct = p.act;
            object->scheduledAttackTime = seconds;
        }
        object->setTag(p.x + p.y * map.width);
        if (!building) continue;
        const Size footprint = gm->getBuildingOccupySize(p.type);
        const int w = int(footprint.width), h = int(footprint.height);
        setOccupy(at, w, h, true, object);
        // An interval of 0 would make a unit every step: such an hq makes no waves.
        if (p.section == 4 && p.type == kOrcHq && seconds > 0) {
            object->scheduledProductUnit = 23;
            object->scheduledProductUnitCount = 2;
            object->scheduledProductTime = seconds;
        }
        setAfterBuildingProcess(object);
        if (p.section == 4) object->unitType = p.type;
        if (p.section == 2 && p.type == kCastle)
            setPosition(Vec2(size.width / 2 + 50 * layerScale - at.x * layerScale, size.height / 2 - at.y * layerScale));
        if (p.section != 5 || p.type == kGoldMine)
            object->setPosition(at + Vec2(float(w - 1) * kTileSize / 2, -float(h - 1) * kTileSize / 2));
        if (p.section == 5 && p.type == kGoldMine) {
            object->setTag(0);
            object->unitID = mutualID++;
        }
        object->refreshApproachPoints();
    }
    resetPathState();
}
