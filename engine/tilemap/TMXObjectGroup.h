// TMXObjectGroup: a named group of map objects. Each object is a ValueMap with
// "name", "type", "x", "y", "width", "height" (and "id", "gid", "rotation" when
// the file has them) plus its own properties. Positions are in the map node's
// space, y up: "x", "y" are the bottom-left corner of the object's rectangle,
// that is y = map height in pixels - file y - height (for tile objects, whose file
// y is already their bottom edge, y = map height in pixels - file y).
#pragma once
#include <string>

#include "base/Ref.h"
#include "base/Value.h"

namespace engine {

class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create();

    const std::string& getGroupName() const { return _groupName; }
    void setGroupName(const std::string& name) { _groupName = name; }

    const ValueMap& getProperties() const { return _properties; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    // Value::Null when the group has no such property.
    Value getProperty(const std::string& name) const;

    const ValueVector& getObjects() const { return _objects; }
    ValueVector& getObjects() { return _objects; }
    // The first object with this name, or an empty map.
    ValueMap getObject(const std::string& name) const;

private:
    TMXObjectGroup() = default;
    std::string _groupName;
    ValueMap _properties;
    ValueVector _objects;
};

}  // namespace engine
