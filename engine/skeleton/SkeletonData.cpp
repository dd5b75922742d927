/*
 * Reads skeleton files into SkeletonData objects that several skeletons can share. load() resolves
 * the name, looks in a cache keyed by full path and, on a miss, hands the file's text to parse().
 * parse() checks each part as it goes and stops at the first broken rule, so a caller gets
 * complete data, or null with a reason. Refused files are not cached: the next load reads and
 * parses them again.
 */
#include "skeleton/SkeletonData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "base/Log.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> entries;
    return entries;
}

// A missing key is accepted when it is not required and leaves *out as the caller set it: a box
// without x keeps 0. Both bounds are inclusive, and *out is written only when the value passes.
bool readNumber(const rapidjson::Value& object, const char* key, float min, float max, float* out, bool required) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return !required;
    if (!it->value.IsNumber()) return false;
    double v = it->value.GetDouble();
    if (!std::isfinite(v) || v < min || v > max) return false;
    *out = static_cast<float>(v);
    return true;
}

}  // namespace

const SkeletonAnimationInfo* SkeletonData::findAnimation(const std::string& name) const {
    // The pointer returned points into _animations, so it lasts only as long as this SkeletonData
    // does.
    for (const auto& a : _animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool SkeletonData::hasSkin(const std::string& name) const {
    for (const auto& s : _skins) {
        if (s == name) return true;
    }
    return false;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& json, std::string* error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        *error = std::string("malformed JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                 std::to_string(doc.GetErrorOffset());
        return nullptr;
    }
    if (!doc.IsObject()) {
        *error = "the top level is not an object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();

    auto box = doc.FindMember("box");
    if (box == doc.MemberEnd() || !box->value.IsObject()) {
        *error = "no \"box\" object";
        return nullptr;
    }
    float x = 0, y = 0, w = 0, h = 0;
    if (!readNumber(box->value, "x", -kMaxBoxSide, kMaxBoxSide, &x, false) ||
        !readNumber(box->value, "y", -kMaxBoxSide, kMaxBoxSide, &y, false) ||
        !readNumber(box->value, "width", 0, kMaxBoxSide, &w, true) ||
        !readNumber(box->value, "height", 0, kMaxBoxSide, &h, true)) {
        *error = "\"box\" needs numbers width and height in 0..100000 (and x, y within +-100000)";
        return nullptr;
    }
    data->_box = Rect(x, y, w, h);

    auto skins = doc.FindMember("skins");
    if (skins != doc.MemberEnd()) {
        if (!skins->value.IsArray() || skins->value.Size() > kMaxSkins) {
            *error = "\"skins\" is not a list of at most 1000 names";
            return nullptr;
        }
        for (const auto& s : skins->value.GetArray()) {
            if (!s.IsString() || s.GetStringLength() == 0) {
                *error = "a skin name is not a non-empty string";
                return nullptr;
            }
            data->_skins.emplace_back(s.GetString(), s.GetStringLength());
        }
    }
    // A missing or empty list gives the one skin "default", so front() below has something to
    // return.
    if (data->_skins.empty()) data->_skins.push_back("default");
    data->_defaultSkin = data->_skins.front();
    auto defaultSkin = doc.FindMember("defaultSkin");
    if (defaultSkin != doc.MemberEnd()) {
        // Checked after the fallback above, so a file without skins may still name "default" here.
        if (!defaultSkin->value.IsString() || !data->hasSkin(defaultSkin->value.GetString())) {
            *error = "\"defaultSkin\" is not one of the skins";
            return nullptr;
        }
        data->_defaultSkin = defaultSkin->value.GetString();
    }

    auto animations = doc.FindMember("animations");
    if (animations != doc.MemberEnd()) {
        if (!animations->value.IsObject() || animations->value.MemberCount() > kMaxAnimations) {
            *error = "\"animations\" is not an object of at most 1000 animations";
            return nullptr;
        }
        for (const auto& a : animations->value.GetObject()) {
            SkeletonAnimationInfo info;
            info.name.assign(a.name.GetString(), a.name.GetStringLength());
            if (info.name.empty() || !a.value.IsObject() ||
                !readNumber(a.value, "duration", 0, kMaxDuration, &info.duration, true)) {
                *error = "animation \"" + info.name + "\" needs a \"duration\" in 0..3600 seconds";
                return nullptr;
            }
            // rapidjson keeps repeated member names, so a duplicate does arrive here. Each name is
            // compared with those before it, at most 499500 comparisons for 1000 animations.
            if (data->findAnimation(info.name)) {
                *error = "animation \"" + info.name + "\" appears twice";
                return nullptr;
            }
            data->_animations.push_back(std::move(info));
        }
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& jsonFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(jsonFile);
    if (full.empty()) {
        logOnce("skeleton-missing:" + jsonFile, "skeleton " + jsonFile + ": file not found; using a placeholder");
        return nullptr;
    }
    // Held for the lookup and for the insert, but not while parsing. Two threads may thus parse
    // the same file; the later result replaces the earlier one in the cache, and both pointers
    // stay valid.
    static std::mutex mutex;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = cache().find(full);
        if (it != cache().end()) return it->second;
    }
    std::string error;
    // An unreadable file comes back as empty text, which parse() refuses as malformed JSON.
    auto data = parse(files->getStringFromFile(full), &error);
    if (!data) {
        logOnce("skeleton-refused:" + full, "skeleton " + jsonFile + ": refused: " + error + "; using a placeholder");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex);
    cache()[full] = data;
    return data;
}

// Whoever holds the shared data keeps it; the next load() parses the file anew.
void SkeletonData::purgeCache() { cache().clear(); }

}  // namespace engine
