/*
 * Steps the running actions of unpaused targets and lets actions be added, removed or moved while
 * a step is under way. The remove methods stop an entry and mark it; purge() later erases marked
 * entries and gives the references back, at once when idle or else at the end of update(). New
 * entries carry the current generation, by which update() passes over those added during its own
 * run. Paused marks are kept apart from the action lists, so a target can be paused before it has
 * an action.
 */
#include "core/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "base/Log.h"
#include "core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetActions* ActionManager::find(const Node* target) {
    for (TargetActions* t : _targets)
        if (t->target == target) return t;
    return nullptr;
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    for (const TargetActions* t : _targets)
        if (t->target == target) return t;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager::addAction: null action or target refused");
        return;
    }
    // The search covers the lists of all targets, because one action object may be live in just
    // one entry of this manager. An entry already marked removed does not count, so an action
    // stopped during a step can be added again before purge() runs.
    for (TargetActions* t : _targets)
        for (const Entry& e : t->actions)
            if (e.action == action && !e.removed) {
                log("ActionManager::addAction: action is already running; refused");
                return;
            }
    TargetActions* entry = find(target);
    if (!entry) {
        entry = new TargetActions{target, {}};
        target->retain();
        _targets.push_back(entry);
    }
    action->retain();
    // The entry is in the list before startWithTarget() runs, so code called from there already
    // finds the action. During the update that took generation 5 the counter stands at 6, so an
    // action added then gets 6 and waits for the next update.
    entry->actions.push_back(Entry{action, _generation, false});
    action->startWithTarget(target);
}

void ActionManager::moveTarget(const Node* target, ActionManager& to) {
    if (&to == this) return;
    // The paused mark moves first because a target may be paused without having any actions, and
    // the lookup below would then return early.
    if (_paused.erase(target)) to._paused.insert(target);
    TargetActions* from = find(target);
    if (!from) return;
    TargetActions* into = nullptr;
    for (Entry& e : from->actions) {
        if (e.removed) continue;
        if (!into) into = to.find(target);
        if (!into) {
            into = new TargetActions{from->target, {}};
            // The destination takes its own reference to the target here, before purge() gives
            // back the one held by this manager, so the count cannot reach zero in between.
            from->target->retain();
            to._targets.push_back(into);
        }
        // Already started: it goes on where it was, without a second start.
        e.action->retain();
        // The generation is the destination's: if that manager is in the middle of its own update,
        // the moved action waits for its next one.
        into->actions.push_back(Entry{e.action, to._generation, false});
        e.removed = true;  // not stopped: it runs on in the other manager
    }
    if (!_updating) purge();
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    // The mark is set before stop(), so a stop() that comes back to remove the same action finds
    // it marked and does nothing. The reference to the entry is not used after stop(), which
    // matters if the vector reallocates meanwhile.
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (TargetActions* t : _targets)
        for (size_t i = 0; i < t->actions.size(); ++i)
            if (t->actions[i].action == action && !t->actions[i].removed) {
                markRemoved(t->actions[i]);
                if (!_updating) purge();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    TargetActions* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->actions.size(); ++i) {
        if (!t->actions[i].removed && t->actions[i].action->getTag() == tag) {
            markRemoved(t->actions[i]);
            break;
        }
    }
    if (!_updating) purge();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (tag == Action::INVALID_TAG) return;
    TargetActions* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->actions.size(); ++i)
        if (!t->actions[i].removed && t->actions[i].action->getTag() == tag) markRemoved(t->actions[i]);
    if (!_updating) purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetActions* t = find(target);
    if (!t) return;
    // The index and the size are read again on each turn, so an action added from within stop()
    // does not break the loop and is removed as well.
    for (size_t i = 0; i < t->actions.size(); ++i) markRemoved(t->actions[i]);
    if (!_updating) purge();
}

void ActionManager::removeAllActions() {
    for (size_t k = 0; k < _targets.size(); ++k)
        for (size_t i = 0; i < _targets[k]->actions.size(); ++i) markRemoved(_targets[k]->actions[i]);
    if (!_updating) purge();
}

void ActionManager::reset() {
    removeAllActions();
    // removeAllActions() leaves paused marks alone, so they are cleared separately.
    _paused.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetActions* t = find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action;
    // A hit is returned without an added reference, so a caller that keeps the action beyond its
    // run has to retain it.
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* t = find(target);
    if (!t) return 0;
    return std::count_if(t->actions.begin(), t->actions.end(), [](const Entry& e) { return !e.removed; });
}

ssize_t ActionManager::getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const {
    const TargetActions* t = find(target);
    if (!t) return 0;
    return std::count_if(t->actions.begin(), t->actions.end(),
                         [tag](const Entry& e) { return !e.removed && e.action->getTag() == tag; });
}

ssize_t ActionManager::getNumberOfRunningActions() const {
    ssize_t n = 0;
    for (const TargetActions* t : _targets) n += getNumberOfRunningActionsInTarget(t->target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) { _paused.insert(target); }
void ActionManager::resumeTarget(const Node* target) { _paused.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return _paused.count(target) != 0; }

void ActionManager::forgetTarget(const Node* target) {
    // The set is keyed by address. A mark left behind would pause a later node that happens to be
    // allocated at the same place.
    _paused.erase(target);
    // A target with actions is retained here, so this only matters after a misuse of release().
    for (size_t k = 0; k < _targets.size(); ++k) {
        if (_targets[k]->target != target) continue;
        log("ActionManager: a target was destroyed while it still had actions");
        TargetActions* t = _targets[k];
        _targets.erase(_targets.begin() + static_cast<ssize_t>(k));
        // The actions are released without stop(), and the target gets no release here, because
        // this is called from the destructor of Node.
        for (Entry& e : t->actions) e.action->release();
        delete t;
        return;
    }
}

void ActionManager::update(float dt) {
    // The first update takes generation 0 and leaves the counter at 1. Actions added before it
    // carry 0 and step; those added during it carry 1 and are passed over.
    uint64_t generation = _generation++;
    _updating = true;
    for (size_t k = 0; k < _targets.size(); ++k) {
        TargetActions* t = _targets[k];
        if (_paused.count(t->target)) continue;
        for (size_t i = 0; i < t->actions.size(); ++i) {
            if (t->actions[i].removed || t->actions[i].generation > generation) continue;
            // The manager's reference lasts until purge(), so an action that removes itself inside
            // step() is still alive when step() returns.
            Action* action = t->actions[i].action;
            action->step(dt);
            // step() may have added actions (reallocating the vector) or removed this one.
            if (!t->actions[i].removed && action->isDone()) markRemoved(t->actions[i]);
            // A step may pause its own target; the remaining actions of that target then wait,
            // starting with this frame.
            if (_paused.count(t->target)) break;
        }
    }
    _updating = false;
    purge();
}

void ActionManager::purge() {
    std::vector<Ref*> toRelease;
    for (size_t k = 0; k < _targets.size();) {
        TargetActions* t = _targets[k];
        auto& actions = t->actions;
        for (auto it = actions.begin(); it != actions.end();) {
            if (it->removed) {
                // References are collected and given back after the loops, since a release in here
                // could change the lists under the iterators. Erasing in place keeps the surviving
                // actions in their order of arrival.
                toRelease.push_back(it->action);
                it = actions.erase(it);
            } else {
                ++it;
            }
        }
        if (actions.empty()) {
            toRelease.push_back(t->target);
            _targets.erase(_targets.begin() + static_cast<ssize_t>(k));
            delete t;
        } else {
            ++k;
        }
    }
    // Releasing may destroy nodes that call back into this manager; the lists are consistent by now.
    for (Ref* r : toRelease) r->release();
}

}  // namespace engine
