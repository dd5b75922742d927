/*
 * Plays named animations on numbered tracks by keeping time and calling listeners; nothing here
 * poses or draws the figure. Each track has a current entry and a queue, and holds a reference to
 * the entries in both. update passes scaled time to advanceTrack, which reports finished runs
 * through fireCompletes and moves queued entries up. Listeners run in the middle of these steps
 * and may call back into the node, so a track is updated before its end and start events fire, and
 * getCurrent is checked afterwards.
 */
#include "skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "core/Scheduler.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
// More completes than this in one update (a tiny loop and a huge dt) are dropped.
constexpr long kMaxCompletesPerUpdate = 1000;
// Entries that may start and finish within one update of a track.
constexpr int kMaxEntriesPerUpdate = 64;

// Parsed once and shared by the skeletons whose file did not load. The box is 100 wide and 100
// high, centred on the origin in x and standing on y = 0.
std::shared_ptr<const SkeletonData> placeholderData() {
    static std::shared_ptr<const SkeletonData> data = [] {
        std::string error;
        return SkeletonData::parse(R"({"box": {"x": -50, "y": 0, "width": 100, "height": 100}})", &error);
    }();
    return data;
}
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithJsonFile(jsonFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    _jsonFile = jsonFile;
    _atlasFile = atlasFile;
    // The negated test refuses NaN along with zero and negative scales.
    if (!(scale > 0) || std::isinf(scale)) {
        log("skeleton %s: scale %f refused; using 1", jsonFile.c_str(), scale);
        scale = 1;
    }
    _data = SkeletonData::load(jsonFile);
    if (!_data) {
        _placeholder = true;
        _data = placeholderData();
    } else if (!FileUtils::getInstance()->isFileExist(atlasFile)) {
        logOnce("skeleton-atlas:" + atlasFile, "skeleton " + jsonFile + ": atlas " + atlasFile +
                                                   " not found; the figure is drawn as a placeholder");
    }
    _skin = _data->getDefaultSkin();
    const Rect& box = _data->getBox();
    _box = Rect(box.origin.x * scale, box.origin.y * scale, box.size.width * scale, box.size.height * scale);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    scheduleUpdate();
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    // Listeners often capture this node; they are not called while it is destroyed.
    for (auto& [index, track] : _tracks) {
        for (TrackEntry* e : track.queue) e->release();
        if (track.current) track.current->release();
    }
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // A removal with cleanup drops the update; coming back into a scene restores it.
    if (!getScheduler()->hasUpdate(this)) scheduleUpdate();
}

const std::vector<std::string>& SkeletonAnimation::getSkins() const { return _data->getSkins(); }
const std::vector<SkeletonAnimationInfo>& SkeletonAnimation::getAnimations() const { return _data->getAnimations(); }
const SkeletonAnimationInfo* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data->findAnimation(name);
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!_data->hasSkin(skinName)) {
        log("skeleton %s: no skin \"%s\"; keeping \"%s\"", _jsonFile.c_str(), skinName.c_str(), _skin.c_str());
        return false;
    }
    _skin = skinName;
    return true;
}

// Zero is allowed and stops track time; NaN, negative and infinite scales leave the old value in
// place.
void SkeletonAnimation::setTimeScale(float scale) {
    if (!(scale >= 0) || std::isinf(scale)) {
        log("skeleton %s: time scale %f refused", _jsonFile.c_str(), scale);
        return;
    }
    _timeScale = scale;
}

bool SkeletonAnimation::validTrack(int trackIndex, const char* operation) const {
    if (trackIndex >= 0 && trackIndex < kMaxTracks) return true;
    log("skeleton %s: %s on track %d refused (tracks are 0..%d)", _jsonFile.c_str(), operation, trackIndex,
        kMaxTracks - 1);
    return false;
}

// The new entry's first reference passes to the caller, which puts it on a track or in its queue.
TrackEntry* SkeletonAnimation::makeEntry(int trackIndex, const SkeletonAnimationInfo& animation, bool loop) {
    auto* entry = new TrackEntry();
    entry->_animationName = animation.name;
    entry->_trackIndex = trackIndex;
    entry->_loop = loop;
    entry->_duration = animation.duration;
    return entry;
}

// The entry is retained around the calls because a listener may clear the track and drop its last
// reference. The entry's own listener runs before the node's.
void SkeletonAnimation::fire(TrackEntry* entry, const Listener& own, const Listener& global) {
    // Copies: a listener may replace itself or the other one.
    Listener first = own, second = global;
    entry->retain();
    if (first) first(entry);
    if (second) second(entry);
    entry->release();
}

// The flag is set before the listeners run, so a call back into the node cannot report the start
// twice; endEntry works the same way.
void SkeletonAnimation::startEntry(TrackEntry* entry) {
    if (entry->_started) return;
    entry->_started = true;
    fire(entry, entry->_onStart, _onStart);
}

void SkeletonAnimation::endEntry(TrackEntry* entry) {
    if (entry->_ended) return;
    entry->_ended = true;
    fire(entry, entry->_onEnd, _onEnd);
}

// Queued entries have not started, so they get no end event; _ended keeps endEntry silent about
// them. The swap empties the queue before the first release.
void SkeletonAnimation::dropQueue(Track& track) {
    std::vector<TrackEntry*> queued;
    queued.swap(track.queue);
    for (TrackEntry* e : queued) {
        e->_ended = true;
        e->release();
    }
}

// Replaces the current entry and empties the queue. The new entry is in place before the old one's
// end listeners run, so they see it as current.
TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!validTrack(trackIndex, "setAnimation")) return nullptr;
    const SkeletonAnimationInfo* animation = _data->findAnimation(name);
    if (!animation) {
        log("skeleton %s: no animation \"%s\"", _jsonFile.c_str(), name.c_str());
        return nullptr;
    }
    TrackEntry* entry = makeEntry(trackIndex, *animation, loop);
    Track& track = _tracks[trackIndex];
    dropQueue(track);
    TrackEntry* old = track.current;
    track.current = entry;
    entry->retain();  // the caller's pointer stays valid through the listeners below
    entry->autorelease();
    if (old) {
        endEntry(old);
        old->release();
    }
    // An end listener may have set or cleared this track already; the entry then never starts.
    if (_tracks[trackIndex].current == entry) startEntry(entry);
    return entry;
}

// A positive delay is the time on the preceding entry's clock at which this one takes over, or, on
// an empty track, the wait before it begins. Behind another entry, 0 or less counts from the end
// of that entry's run.
TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (!validTrack(trackIndex, "addAnimation")) return nullptr;
    const SkeletonAnimationInfo* animation = _data->findAnimation(name);
    if (!animation) {
        log("skeleton %s: no animation \"%s\"", _jsonFile.c_str(), name.c_str());
        return nullptr;
    }
    if (!std::isfinite(delay)) delay = 0;
    Track& track = _tracks[trackIndex];
    TrackEntry* entry = makeEntry(trackIndex, *animation, loop);
    if (!track.current) {
        track.current = entry;
        entry->_delay = std::max(delay, 0.0f);
        // Negative track time is the wait: with a delay of 0.5 the entry begins at -0.5, and no
        // complete is counted below 0. The start listeners still run at once.
        entry->_trackTime = -entry->_delay;
        entry->retain();
        entry->autorelease();
        startEntry(entry);
        return entry;
    }
    if (delay <= 0) {
        // After the last entry's run: the end of its current loop, or its end.
        const TrackEntry* last = track.queue.empty() ? track.current : track.queue.back();
        // With a loop of length 2 at time 3, at is 2 * (1 + floor(1.5)) = 4, and a delay of -0.5
        // gives 3.5. The epsilon treats a loop just short of its end as finished, so the switch
        // falls at the end of the next one.
        double d = last->_duration, t = std::max(last->_trackTime, 0.0);
        double at;
        if (d <= 0) at = t;
        else if (last->_loop) at = d * (1 + std::floor((t + kTimeEpsilon) / d));
        else at = std::max(d, t);
        delay = static_cast<float>(std::max(at + delay, 0.0));
    }
    entry->_delay = delay;
    track.queue.push_back(entry);
    return entry;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    auto it = _tracks.find(trackIndex);
    return it == _tracks.end() ? nullptr : it->second.current;
}

std::string SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
    TrackEntry* entry = getCurrent(trackIndex);
    return entry ? entry->getAnimationName() : std::string();
}

// The track is left empty before the end listeners run, so one of them can start a new animation
// on it. The track itself stays in the map.
void SkeletonAnimation::clearTrack(int trackIndex) {
    auto it = _tracks.find(trackIndex);
    if (it == _tracks.end()) return;
    dropQueue(it->second);
    TrackEntry* old = it->second.current;
    it->second.current = nullptr;
    if (old) {
        endEntry(old);
        old->release();
    }
}

void SkeletonAnimation::clearTracks() {
    // Listeners may add tracks during the clearing, so the loop runs over a copy of the indices.
    std::vector<int> indices;
    for (auto& [index, track] : _tracks) indices.push_back(index);
    for (int index : indices) clearTrack(index);
}

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setStartListener(std::move(listener));
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setCompleteListener(std::move(listener));
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, Listener listener) {
    if (entry) entry->setEndListener(std::move(listener));
}

Rect SkeletonAnimation::getBoundingBox() const { return getNodeToParentTransform().applyToRect(_box); }

// Counts the runs finished between two track times and fires once for each. Returns false as soon
// as a listener has replaced or cleared the entry; the caller must then leave the track alone.
bool SkeletonAnimation::fireCompletes(int trackIndex, TrackEntry* entry, double from, double to) {
    const double d = entry->_duration;
    long count = 0;
    if (to < 0) {
        count = 0;
    } else if (d <= 0) {
        // An entry without length completes once, or once per call when it loops.
        count = (entry->_loop || entry->_completed == 0) ? 1 : 0;
    } else if (entry->_loop) {
        // Takes the difference in whole loops: length 2 from 1.5 to 4.5 gives 2 - 0 = 2. The same
        // epsilon on both sides keeps a loop from counting in two updates when the time lands on
        // its end.
        long before = from < 0 ? 0 : static_cast<long>(std::floor((from + kTimeEpsilon) / d));
        long after = static_cast<long>(std::floor((to + kTimeEpsilon) / d));
        count = after - before;
    } else if (entry->_completed == 0 && to + kTimeEpsilon >= d) {
        count = 1;
    }
    if (count > kMaxCompletesPerUpdate) {
        log("skeleton %s: \"%s\" finished %ld loops in one update; reporting %ld", _jsonFile.c_str(),
            entry->_animationName.c_str(), count, kMaxCompletesPerUpdate);
        count = kMaxCompletesPerUpdate;
    }
    for (long n = 0; n < count; ++n) {
        ++entry->_completed;
        fire(entry, entry->_onComplete, _onComplete);
        if (getCurrent(trackIndex) != entry) return false;
    }
    return true;
}

void SkeletonAnimation::advanceTrack(int trackIndex, double dt) {
    double remaining = dt;
    // The bound ends the update when listeners keep queueing entries that take over at once; the
    // time still left is then dropped.
    for (int guard = 0; guard < kMaxEntriesPerUpdate; ++guard) {
        Track& track = _tracks[trackIndex];
        TrackEntry* entry = track.current;
        if (!entry) return;
        const double from = entry->_trackTime;
        // With the current entry at 0.9, time scale 2, 0.3 remaining and the next entry due at
        // 1.0, to is 1.5. The switch is at 1.0, and the 0.5 beyond it is divided by the scale
        // again, which leaves 0.25 for the next entry.
        const double to = from + remaining * entry->_timeScale;
        TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front();
        if (!next || to + kTimeEpsilon < next->_delay) {
            entry->_trackTime = to;
            entry->retain();
            fireCompletes(trackIndex, entry, from, to);
            entry->release();
            return;
        }
        // The queued entry takes over within this update; it gets the time left over.
        const double switchAt = std::max<double>(next->_delay, from);
        entry->_trackTime = switchAt;
        entry->retain();
        bool stillCurrent = fireCompletes(trackIndex, entry, from, switchAt);
        remaining = entry->_timeScale > 0 ? std::max(to - switchAt, 0.0) / entry->_timeScale : 0;
        // Looked up again because the complete listeners may have changed the track; the queue's
        // front is read again below for the same reason.
        Track& after = _tracks[trackIndex];
        if (!stillCurrent || after.current != entry || after.queue.empty()) {
            entry->release();
            if (!stillCurrent || after.current != entry) return;
            continue;
        }
        next = after.queue.front();
        after.queue.erase(after.queue.begin());
        after.current = next;
        // Fired once next is in place, so a listener that asks for the current entry gets it, and
        // before next's own start event.
        endEntry(entry);
        entry->release();  // ours
        entry->release();  // the track's
        if (getCurrent(trackIndex) != next) return;
        startEntry(next);
        if (getCurrent(trackIndex) != next) return;
    }
}

void SkeletonAnimation::update(float dt) {
    if (!(dt > 0) || _tracks.empty()) return;
    const double scaled = static_cast<double>(dt) * _timeScale;
    // The tracks to advance are chosen before any listener runs; a track that a listener adds
    // waits for the next update.
    std::vector<int> indices;
    for (auto& [index, track] : _tracks) {
        if (track.current) indices.push_back(index);
    }
    retain();  // a listener may remove this node from its parent
    for (int index : indices) advanceTrack(index, scaled);
    // Kept last, since it may destroy the node.
    release();
}

}  // namespace engine
