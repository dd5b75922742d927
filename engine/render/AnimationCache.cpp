/*
 * Owns a map from names to retained animations and fills it from property lists. Loading runs from
 * the file to a dictionary, loads the sprite sheets it names, and then hands each entry to
 * parseAnimation, whose result is stored under the entry's name. Sheets have to come before
 * entries, because frame names are resolved against SpriteFrameCache during parsing. Faults in the
 * file or its outer structure refuse the whole load, while faults in one entry or frame cost only
 * that part.
 */
#include "render/AnimationCache.h"

#include <cmath>

#include "base/Log.h"
#include "render/Animation.h"
#include "render/PropertyList.h"
#include "render/SpriteFrameCache.h"

namespace engine {

namespace {
// Null gives false, so a missing key and a value of the wrong type are handled by one test. Texts
// are let through because a property list may hold its numbers as text.
bool isNumber(const Value* v) {
    return v && (v->getType() == Value::Type::INTEGER || v->getType() == Value::Type::FLOAT ||
                 v->getType() == Value::Type::DOUBLE || v->getType() == Value::Type::STRING);
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Null never enters the map, so the release calls in this class need no check and getAnimation
    // gives null only for an unknown name.
    if (!animation) {
        log("AnimationCache: null animation for \"%s\" refused", name.c_str());
        return;
    }
    // Retain must come before the release below. If the same animation is added again under its
    // name and the cache holds the last reference, releasing first would destroy it.
    animation->retain();
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        _animations.emplace(name, animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    // The pointer is borrowed from the cache. A caller that needs it after the name is removed or
    // replaced must retain it.
    if (it != _animations.end()) return it->second;
    logOnce("animation:" + name, "AnimationCache: no animation named \"" + name + "\"");
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it == _animations.end()) return;
    // Release first: erase invalidates the iterator that leads to the animation.
    it->second->release();
    _animations.erase(it);
}

void AnimationCache::removeAllAnimations() {
    for (auto& entry : _animations) entry.second->release();
    _animations.clear();
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    ValueMap dictionary;
    if (!PropertyList::readFile(plist, dictionary)) {
        log("AnimationCache: \"%s\" could not be read; no animations added", plist.c_str());
        return false;
    }
    return addAnimationsWithDictionary(dictionary, plist);
}

// Returns an autoreleased animation, or null after logging why. The caller stores it, which is
// what retains it; name and source serve the log lines only.
Animation* AnimationCache::parseAnimation(const std::string& name, const ValueMap& entry, int format,
                                          const std::string& source) const {
    const Value* frames = PropertyList::find(entry, "frames");
    const Value* delay = PropertyList::find(entry, format == 2 ? "delayPerUnit" : "delay");
    // The key that belongs to the other format is accepted as a second choice. If both are
    // present, the format decides: format 2 takes "delayPerUnit", format 1 takes "delay".
    if (!delay) delay = PropertyList::find(entry, format == 2 ? "delay" : "delayPerUnit");
    if (!frames || frames->getType() != Value::Type::VECTOR || !isNumber(delay)) {
        log("AnimationCache: animation \"%s\" of \"%s\" lacks its frames or delay; skipped", name.c_str(),
            source.c_str());
        return nullptr;
    }
    double delaySeconds = delay->asDouble();
    // Checked here because setDelayPerUnit would turn a bad delay into 0 and keep the animation,
    // whereas a bad delay in a file rejects it.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) {
        log("AnimationCache: animation \"%s\" of \"%s\" has delay %g; skipped", name.c_str(), source.c_str(),
            delaySeconds);
        return nullptr;
    }

    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    Animation* animation = Animation::create();
    for (const Value& item : frames->asValueVector()) {
        std::string frameName;
        // A plain name has no units of its own, so it lasts one unit. So does a map without
        // "delayUnits".
        float units = 1;
        // The type of the item, not the format number, decides how it is read, so one list may mix
        // plain names and maps.
        if (item.getType() == Value::Type::STRING) {
            frameName = item.asString();
        } else if (item.getType() == Value::Type::MAP) {
            const ValueMap& frameEntry = item.asValueMap();
            const Value* spriteFrame = PropertyList::find(frameEntry, "spriteframe");
            if (spriteFrame && spriteFrame->getType() == Value::Type::STRING) frameName = spriteFrame->asString();
            const Value* delayUnits = PropertyList::find(frameEntry, "delayUnits");
            if (delayUnits) units = delayUnits->asFloat();
        }
        // AnimationFrame::create would refuse these units as well, but this log line can tell
        // which animation they belong to.
        if (!std::isfinite(units) || units < 0) {
            log("AnimationCache: frame \"%s\" of animation \"%s\" has delay units %g; skipped", frameName.c_str(),
                name.c_str(), units);
            continue;
        }
        // Asking first means that getSpriteFrameByName is only called with names the cache holds.
        if (!frameCache->hasSpriteFrame(frameName)) {
            log("AnimationCache: animation \"%s\" of \"%s\" names the unknown frame \"%s\"; skipped", name.c_str(),
                source.c_str(), frameName.c_str());
            continue;
        }
        animation->addFrame(AnimationFrame::create(frameCache->getSpriteFrameByName(frameName), units));
    }
    // Returning null here leaks nothing, because the animation was autoreleased when it was
    // created.
    if (animation->getFrameCount() == 0) {
        log("AnimationCache: animation \"%s\" of \"%s\" has no usable frame; not added", name.c_str(),
            source.c_str());
        return nullptr;
    }
    animation->setDelayPerUnit(static_cast<float>(delaySeconds));
    const Value* loops = PropertyList::find(entry, "loops");
    if (isNumber(loops)) {
        int count = loops->asInt();
        // A count of 0 or less becomes 1. Without the test, -1 would turn into 4294967295 loops in
        // the cast. When the key is absent, the animation keeps its own default of 1.
        animation->setLoops(count >= 1 ? static_cast<unsigned>(count) : 1);
    }
    const Value* restore = PropertyList::find(entry, "restoreOriginalFrame");
    if (restore) animation->setRestoreOriginalFrame(restore->asBool());
    return animation;
}

// True means the structure was accepted, not that something was added: if each entry is skipped,
// the result is still true. The source is only used in log lines.
bool AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& source) {
    const Value* animations = PropertyList::find(dictionary, "animations");
    if (!animations || animations->getType() != Value::Type::MAP) {
        log("AnimationCache: \"%s\" has no \"animations\" dictionary; refused", source.c_str());
        return false;
    }
    // A dictionary without "properties", or without "format" in it, is read as format 1.
    int format = 1;
    const Value* properties = PropertyList::find(dictionary, "properties");
    if (properties && properties->getType() == Value::Type::MAP) {
        const ValueMap& props = properties->asValueMap();
        const Value* f = PropertyList::find(props, "format");
        if (f) format = f->asInt();
        const Value* sheets = PropertyList::find(props, "spritesheets");
        // Sheets are loaded whatever the format number is, so a format 1 file may list them too.
        if (sheets && sheets->getType() == Value::Type::VECTOR) {
            for (const Value& sheet : sheets->asValueVector())
                if (sheet.getType() == Value::Type::STRING)
                    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.asString());
        }
    }
    if (format != 1 && format != 2) {
        log("AnimationCache: \"%s\" has unknown format %d; refused", source.c_str(), format);
        return false;
    }
    for (const auto& entry : animations->asValueMap()) {
        if (entry.second.getType() != Value::Type::MAP) {
            log("AnimationCache: animation \"%s\" of \"%s\" is not a dictionary; skipped", entry.first.c_str(),
                source.c_str());
            continue;
        }
        Animation* animation = parseAnimation(entry.first, entry.second.asValueMap(), format, source);
        // An animation already cached under this name is replaced. When parsing gives null, the
        // earlier one stays.
        if (animation) addAnimation(animation, entry.first);
    }
    return true;
}

}  // namespace engine
