// ActionEase: runs an interval action with its progress passed through an
// easing curve (Easing.h). The named eases are aliases of it:
//   EaseIn / EaseOut / EaseInOut::create(action, rate)
//   EaseSineIn/Out/InOut, EaseBackIn/Out/InOut, EaseExponentialIn/Out/InOut::create(action)
#pragma once
#include "actions/Action.h"
#include "actions/Easing.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    // A null action is refused (null with a log line); a rate that is not a
    // positive number is logged and taken as 1.
    static ActionEase* create(EaseKind kind, ActionInterval* action, float rate = 2);
    ~ActionEase() override;

    ActionEase* clone() const override;
    // The reversed action under the curve that mirrors this one.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseKind getKind() const { return _kind; }
    float getRate() const { return _rate; }
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;  // retained
    EaseKind _kind = EaseKind::In;
    float _rate = 2;
};

// The named eases: Ease<K>::create(action[, rate]).
template <EaseKind K>
struct Ease {
    static ActionEase* create(ActionInterval* action, float rate = 2) { return ActionEase::create(K, action, rate); }
};
using EaseIn = Ease<EaseKind::In>;
using EaseOut = Ease<EaseKind::Out>;
using EaseInOut = Ease<EaseKind::InOut>;
using EaseSineIn = Ease<EaseKind::SineIn>;
using EaseSineOut = Ease<EaseKind::SineOut>;
using EaseSineInOut = Ease<EaseKind::SineInOut>;
using EaseBackIn = Ease<EaseKind::BackIn>;
using EaseBackOut = Ease<EaseKind::BackOut>;
using EaseBackInOut = Ease<EaseKind::BackInOut>;
using EaseExponentialIn = Ease<EaseKind::ExponentialIn>;
using EaseExponentialOut = Ease<EaseKind::ExponentialOut>;
using EaseExponentialInOut = Ease<EaseKind::ExponentialInOut>;
using EaseBounceIn = Ease<EaseKind::BounceIn>;
using EaseBounceOut = Ease<EaseKind::BounceOut>;

}  // namespace engine
