/*
 * Creates autoreleased object groups and looks up their properties and objects by name, answering
 * a miss with an empty value.
 */
#include "tilemap/TMXObjectGroup.h"

namespace engine {

TMXObjectGroup* TMXObjectGroup::create() {
    auto* group = new TMXObjectGroup();
    group->autorelease();
    return group;
}

Value TMXObjectGroup::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Value::Null : it->second;
}

// The result is a copy, so changing it leaves the group as it was.
ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : _objects) {
        if (object.getType() != Value::Type::MAP) continue;
        const ValueMap& map = object.asValueMap();
        auto it = map.find("name");
        if (it != map.end() && it->second.asString() == name) return map;
    }
    return ValueMap();
}

}  // namespace engine
