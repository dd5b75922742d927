// Sequence: runs actions one after another. Each child starts when the one
// before it ends, within the same step: the overshoot of a step goes on into the
// next child, and instants at a boundary fire in the step that reaches it, so a
// run of instants completes in one step. The first child starts with the
// sequence itself. Null and endless (RepeatForever) children are refused.
#pragma once
#include <type_traits>
#include <vector>

#include "actions/Action.h"
#include "base/Vector.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c): no terminating null is needed (or allowed).
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((!std::is_null_pointer_v<Rest> && ...), "Sequence::create takes no null terminator");
        return createWithList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    template <class T>
    static Sequence* create(const Vector<T>& actions) {
        return createWithList(std::vector<FiniteTimeAction*>(actions.begin(), actions.end()));
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateTime(static_cast<double>(t) * _duration); }
    void updateTime(double time) override;

private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<double> _starts;
    size_t _next = 0;       // first child not finished
    bool _started = false;  // whether _actions[_next] has started
};

}  // namespace engine
