// Spawn: runs actions at the same time; it lasts as long as the longest one.
// Null and endless (RepeatForever) children are refused.
#pragma once
#include <type_traits>
#include <vector>

#include "actions/Action.h"
#include "base/Vector.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((!std::is_null_pointer_v<Rest> && ...), "Spawn::create takes no null terminator");
        return createWithList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    template <class T>
    static Spawn* create(const Vector<T>& actions) {
        return createWithList(std::vector<FiniteTimeAction*>(actions.begin(), actions.end()));
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    // Shorter children are delayed so that the reversed ones all end together.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateTime(static_cast<double>(t) * _duration); }
    void updateTime(double time) override;

private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<bool> _running;
};

}  // namespace engine
