// AnimationCache: named animations, loaded from animation property lists.
// Two forms are read: format 1, "animations" of name -> {"frames": [frame
// names], "delay": seconds}, and format 2 ("properties" {"format": 2,
// "spritesheets": [...]}, whose sheets are loaded first), "animations" of name
// -> {"frames": [{"spriteframe", "delayUnits"}], "delayPerUnit", "loops",
// "restoreOriginalFrame"}. Frame names are looked up in the SpriteFrameCache
// when the file is read: an unknown frame is skipped with a log line, and an
// animation left with no frame (or with a bad delay) is not added.
#pragma once
#include <string>
#include <unordered_map>

#include "base/Value.h"

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null (logged once per name) when there is no such animation.
    Animation* getAnimation(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return _animations.count(name) != 0; }
    size_t getAnimationCount() const { return _animations.size(); }
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

    // True when the file was read; single bad animations in it are skipped.
    bool addAnimationsWithFile(const std::string& plist);
    bool addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& source);

private:
    AnimationCache() = default;
    ~AnimationCache();
    Animation* parseAnimation(const std::string& name, const ValueMap& entry, int format,
                              const std::string& source) const;

    std::unordered_map<std::string, Animation*> _animations;
};

}  // namespace engine
