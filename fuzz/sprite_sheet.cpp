// Sprite sheets and animation files: property lists (XML or binary) from the asset pack.
#include "FuzzSupport.h"
#include "render/AnimationCache.h"
#include "render/PropertyList.h"
#include "render/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    engine::ValueMap map;
    if (engine::PropertyList::parse(fuzz::text(data, size), "fuzz", map)) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(map, nullptr, "fuzz.plist");
        engine::AnimationCache::getInstance()->addAnimationsWithDictionary(map, "fuzz.plist");
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    fuzz::drain();
    return 0;
}
