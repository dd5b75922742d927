// ActionManager: runs the actions of every target, in order of arrival.
// It holds a reference to each running action and to each target that has one.
// Actions added while it steps start on the next frame. A finished action is
// stopped and dropped in the step in which it finishes.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    // Removes the first running action of the target with this tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // Drops every action and paused mark.
    void reset();
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;
    ssize_t getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const;
    ssize_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;
    void forgetTarget(const Node* target);
    // Hands a target's running actions (their progress kept) and its paused mark to `to`.
    // Safe inside this manager's own update: what moved no longer steps here.
    void moveTarget(const Node* target, ActionManager& to);

    void update(float dt);

private:
    struct Entry {
        Action* action;
        uint64_t generation;
        bool removed;
    };
    struct TargetActions {
        Node* target;
        std::vector<Entry> actions;
    };
    TargetActions* find(const Node* target);
    const TargetActions* find(const Node* target) const;
    void markRemoved(Entry& entry);
    void purge();

    std::vector<TargetActions*> _targets;  // in order of their first action
    std::unordered_set<const Node*> _paused;
    uint64_t _generation = 0;
    bool _updating = false;
};

}  // namespace engine
