/*
 * Splits a prize into integer shares, sends one icon per share across the page, and makes sure
 * each share is paid through one of two callbacks. A normal landing takes the icon's entry off the
 * in-flight list and passes the icon to the arrival call. Leaving the page or settling sums the
 * remaining entries into one credit instead. Both paths end in finish, whose flag keeps the
 * closing callback to a single run.
 */
#include "common/RewardFlight.h"

#include <algorithm>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "render/Sprite.h"

using namespace engine;

std::vector<int> RewardFlight::shares(int amount, int icons) {
    if (icons < 1) return {};
    std::vector<int> out(static_cast<size_t>(icons), amount / icons);
    // Integer division drops a remainder, so 25 over 10 icons gives nine shares of 2 and a last
    // one of 2 + 5 = 7.
    out.back() += amount - icons * (amount / icons);
    return out;
}

RewardFlight* RewardFlight::launch(Node* page, const Course& course, Arrival arrive, Credit creditLeft,
                                   Landed onLanded) {
    if (!page) return nullptr;
    RewardFlight* flight = createNode<RewardFlight>();
    if (!flight) return nullptr;
    flight->setName(kNodeName);
    flight->_arrive = std::move(arrive);
    flight->_creditLeft = std::move(creditLeft);
    flight->_onLanded = std::move(onLanded);
    page->addChild(flight);
    // At least one icon flies even for a count of 0, because the normal end is reached only
    // through a landing.
    const int icons = std::clamp(course.icons, 1, kMaxIcons);
    const std::vector<int> tags = shares(std::max(course.amount, 0), icons);
    for (int i = 0; i < icons; ++i) {
        Sprite* icon = Sprite::createWithSpriteFrameName(course.sprite);
        if (!icon) icon = Sprite::create();
        page->addChild(icon, kIconZOrder);
        icon->setPosition(course.start);
        icon->setTag(tags[static_cast<size_t>(i)]);
        const float dx = float(std::rand() % kJumpSpread - kJumpSpread / 2);
        const float dy = float(std::rand() % kJumpSpread - kJumpSpread / 2);
        WeakPtr<RewardFlight> watcher(flight);
        // The tenth icon waits 0.07 x 9 = 0.63 s and lands at 0.63 + 0.3 + 0.5 + 0.6 = 2.03 s.
        icon->runAction(Sequence::create(
            DelayTime::create(kStagger * float(i)), EaseInOut::create(MoveBy::create(kJumpSeconds, Vec2(dx, dy)), kEaseRate),
            DelayTime::create(kRestSeconds), EaseInOut::create(MoveTo::create(kFlySeconds, course.target), kEaseRate),
            CallFunc::create([watcher, icon] {
                if (RewardFlight* f = watcher.get()) f->land(icon);
            })));
        flight->_inFlight.push_back({WeakPtr<Node>(icon), icon->getTag()});
    }
    return flight;
}

std::vector<int> RewardFlight::sharesInFlight() const {
    std::vector<int> out;
    for (const Icon& icon : _inFlight) out.push_back(icon.share);
    return out;
}

int RewardFlight::amountInFlight() const {
    int sum = 0;
    for (const Icon& icon : _inFlight) sum += icon.share;
    return sum;
}

void RewardFlight::land(Node* icon) {
    auto at = std::find_if(_inFlight.begin(), _inFlight.end(), [icon](const Icon& i) { return i.node.get() == icon; });
    if (at == _inFlight.end() || _finished) return;
    // The entry goes before the arrival call, so a page exit triggered by that call cannot credit
    // this share a second time.
    _inFlight.erase(at);
    // The arrival call lets the icon go; keep it until the call is done with it.
    icon->retain();
    if (_arrive) _arrive(icon);
    if (icon->getParent()) icon->removeFromParent();
    icon->release();
    if (_inFlight.empty()) finish(false);
}

void RewardFlight::onExit() {
    // The page leaves (or this flight, once finished): shares still in the air are credited now.
    if (!_finished) {
        log("RewardFlight: the page left with %d icons in the air; %d credited at once", iconsInFlight(),
            amountInFlight());
        creditInFlight();
    }
    Node::onExit();
}

void RewardFlight::settle() {
    if (_finished) return;
    retain();  // leaving the page may drop the last reference
    for (const Icon& icon : _inFlight)
        if (Node* node = icon.node.get()) node->removeFromParent();
    // This sets the finished flag before the flight is removed below, so the onExit that follows
    // credits nothing more.
    creditInFlight();
    if (getParent()) removeFromParent();
    release();
}

void RewardFlight::creditInFlight() {
    // The sum must be taken before the list is cleared.
    const int left = amountInFlight();
    _inFlight.clear();
    if (_creditLeft) _creditLeft(left);
    finish(true);
}

void RewardFlight::finish(bool pageLeaving) {
    if (_finished) return;
    // Set before the callback runs, so a nested settle or exit returns at once.
    _finished = true;
    Landed landed = std::move(_onLanded);
    _arrive = nullptr;
    _creditLeft = nullptr;
    if (landed) landed(pageLeaving);
    if (!pageLeaving && getParent()) removeFromParent();
}
