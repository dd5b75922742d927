// SkeletonAnimation: the stand-in for a skeletal animation runtime. It loads
// a skeleton file in our own JSON format (SKELETON_FORMAT.md) beside the name
// of its texture atlas, knows the skins, the animations and their durations
// and the figure's bounding box, and plays animations on numbered tracks.
//
// Time advances with the node's per-frame update (so the scheduler's time
// scale applies) times the skeleton's and the entry's own time scale. A looping
// entry fires its complete listeners once per finished loop; a non-looping one
// once when its duration has passed, and it stays current (holding its last
// pose) until it is replaced, a queued entry takes over or the track is cleared,
// which fires the end listeners. Listeners may set animations or remove the
// skeleton; the skeleton stays consistent.
//
// A missing or refused skeleton file gives a placeholder (logged once): no
// animations, the default skin only, a 100 x 100 box standing on the origin.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Vector.h"
#include "core/Node.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TrackEntry.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    using Listener = TrackEntry::Listener;
    static constexpr int kMaxTracks = 32;

    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);
    ~SkeletonAnimation() override;

    bool isPlaceholder() const { return _placeholder; }
    const std::string& getJsonFile() const { return _jsonFile; }
    const std::string& getAtlasFile() const { return _atlasFile; }

    // False (logged) for a skin the skeleton does not have; the skin stays.
    bool setSkin(const std::string& skinName);
    const std::string& getSkin() const { return _skin; }
    const std::vector<std::string>& getSkins() const;

    // Replaces the track's animation (its queue is dropped). Null, logged, for an unknown
    // animation or a bad track; the track then keeps what it plays.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues an animation after the track's last entry. delay > 0: seconds after that entry
    // started; delay <= 0: that entry's duration plus delay. On an empty track it starts now,
    // after `delay` when positive.
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    // Name of the track's current animation, "" when none.
    std::string getCurrentAnimationName(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }

    const SkeletonAnimationInfo* findAnimation(const std::string& name) const;
    const std::vector<SkeletonAnimationInfo>& getAnimations() const;

    // Listeners for every entry; an entry's own listener runs first.
    void setStartListener(Listener listener) { _onStart = std::move(listener); }
    void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
    void setEndListener(Listener listener) { _onEnd = std::move(listener); }
    void setTrackStartListener(TrackEntry* entry, Listener listener);
    void setTrackCompleteListener(TrackEntry* entry, Listener listener);
    void setTrackEndListener(TrackEntry* entry, Listener listener);

    // The file's box scaled by the creation scale, in the node's own space.
    Rect getLocalBoundingBox() const { return _box; }
    // That box in the parent's space (position, scale, rotation applied).
    Rect getBoundingBox() const override;

    void update(float dt) override;
    void onEnter() override;

protected:
    SkeletonAnimation() = default;

private:
    struct Track {
        TrackEntry* current = nullptr;      // retained
        std::vector<TrackEntry*> queue;     // retained
    };
    bool validTrack(int trackIndex, const char* operation) const;
    TrackEntry* makeEntry(int trackIndex, const SkeletonAnimationInfo& animation, bool loop);
    void advanceTrack(int trackIndex, double dt);
    // Fires completes for the runs finished between two track times; false when a listener
    // replaced the entry.
    bool fireCompletes(int trackIndex, TrackEntry* entry, double from, double to);
    void startEntry(TrackEntry* entry);
    void endEntry(TrackEntry* entry);
    void dropQueue(Track& track);
    void fire(TrackEntry* entry, const Listener& own, const Listener& global);

    std::shared_ptr<const SkeletonData> _data;
    bool _placeholder = false;
    std::string _jsonFile, _atlasFile;
    std::string _skin;
    Rect _box;
    float _timeScale = 1;
    std::map<int, Track> _tracks;
    Listener _onStart, _onComplete, _onEnd;
};

}  // namespace engine
