// SkeletonData: what a skeleton file holds for our stand-in runtime: skins,
// animations with their durations, and the bounding box of the figure at
// scale 1 (format: SKELETON_FORMAT.md). Files are outside input: a file that
// does not follow the format is refused with a log line naming the reason.
// Parsed files are cached by full path.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;
};

class SkeletonData {
public:
    static constexpr size_t kMaxAnimations = 1000;
    static constexpr size_t kMaxSkins = 1000;
    static constexpr float kMaxDuration = 3600;
    static constexpr float kMaxBoxSide = 100000;

    // The data of a file found through FileUtils, or null (logged once per file) when it is
    // missing or refused.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonFile);
    // Parses file text; null with `error` set when the text does not follow the format.
    static std::shared_ptr<const SkeletonData> parse(const std::string& json, std::string* error);
    static void purgeCache();

    // The box of the figure in its own space at scale 1 (origin = the figure's root).
    const Rect& getBox() const { return _box; }
    const std::vector<SkeletonAnimationInfo>& getAnimations() const { return _animations; }
    const SkeletonAnimationInfo* findAnimation(const std::string& name) const;
    const std::vector<std::string>& getSkins() const { return _skins; }
    bool hasSkin(const std::string& name) const;
    const std::string& getDefaultSkin() const { return _defaultSkin; }

private:
    Rect _box;
    std::vector<SkeletonAnimationInfo> _animations;
    std::vector<std::string> _skins;
    std::string _defaultSkin;
};

}  // namespace engine
