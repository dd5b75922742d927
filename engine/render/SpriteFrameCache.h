// SpriteFrameCache: sprite frames by name, loaded from sprite-sheet property
// lists (formats 0 to 3 of the common XML form: a "frames" dictionary of frame
// name -> geometry, and "metadata" naming the texture). The sheet's texture is
// found next to the sheet or through the search path; when the image is missing
// the frames keep their real sizes on a placeholder texture. A frame may name an
// atlas of its own ("texture", relative to the sheet like the sheet's texture),
// so one sheet can spread its families over several images.
// A frame with a broken rectangle (negative or non-finite sizes, outside its
// texture) is skipped with a log line; a broken sheet is refused as a whole.
// When two sheets name the same frame, the first one loaded keeps the name.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // True when the sheet is (now, or already) loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of an already-read sheet dictionary; `source` names it in logs and for removal.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture, const std::string& source);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged once per name) when the cache holds no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Forgets every frame and every loaded sheet.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::string textureFileFor(const std::string& plist, const ValueMap& metadata) const;
    SpriteFrame* frameFromDictionary(const ValueMap& frameDict, int format, Texture2D* texture,
                                     const std::string& name, const std::string& source) const;

    std::unordered_map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::string> _aliases;  // alias -> frame name
    std::unordered_map<std::string, std::vector<std::string>> _framesByFile;
    std::unordered_set<std::string> _loadedFiles;
};

}  // namespace engine
