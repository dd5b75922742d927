// The action game's d-pad neighbour search over the buttons of a page, and the
// label shrinking of its popups. The search works in the parent's space and
// stops at the game manager's screen size.
#include "common/GameManager.h"
#include "render/Label.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// A sibling the d-pad can land on.
bool selectable(const Node* candidate, const Node* from) {
    if (candidate == from || !candidate->isVisible() || candidate->getTag() >= GameManager::kFirstUnselectableTag)
        return false;
    if (dynamic_cast<const ui::Button*>(candidate)) return true;
    const auto* text = dynamic_cast<const ui::Text*>(candidate);
    return text && text->isTouchEnabled();
}

// The first selectable sibling of `from` whose box holds `point`, or null.
Node* nodeAtThisPoint(const Node* from, const Vec2& point) {
    for (Node* candidate : from->getParent()->getChildren())
        if (selectable(candidate, from) && candidate->getBoundingBox().containsPoint(point)) return candidate;
    return nullptr;
}

bool onScreen(const Vec2& point, const Size& screen) {
    return point.x >= 0 && point.y >= 0 && point.x <= screen.width && point.y <= screen.height;
}

// Straight ahead in `ahead` steps, then across (`across` first, then its opposite) from every step ahead.
Node* search(Node* node, const Vec2& ahead, const Vec2& across, const Size& screen) {
    if (!node || !node->getParent()) return nullptr;
    const Vec2 start = node->getPosition();
    for (Vec2 point = start + ahead; onScreen(point, screen); point += ahead)
        if (Node* found = nodeAtThisPoint(node, point)) return found;
    // Across the way, a button that also spans the node's own column (or row) lies beside it, not ahead.
    const bool sideways = ahead.x != 0;
    auto besideTheNode = [&](const Node* found) {
        const Rect box = found->getBoundingBox();
        return sideways ? box.getMinX() <= start.x && start.x <= box.getMaxX()
                        : box.getMinY() <= start.y && start.y <= box.getMaxY();
    };
    for (Vec2 step = start + ahead; onScreen(step, screen); step += ahead) {
        for (const Vec2& way : {across, -across}) {
            for (Vec2 point = step + way; onScreen(point, screen); point += way) {
                Node* found = nodeAtThisPoint(node, point);
                if (found && !besideTheNode(found)) return found;
            }
        }
    }
    return nullptr;
}

constexpr float kStep = GameManager::kNeighbourStep;

}  // namespace

Node* GameManager::findLeft(Node* node) const { return search(node, Vec2(-kStep, 0), Vec2(0, kStep), size); }
Node* GameManager::findRight(Node* node) const { return search(node, Vec2(kStep, 0), Vec2(0, kStep), size); }
Node* GameManager::findUp(Node* node) const { return search(node, Vec2(0, kStep), Vec2(-kStep, 0), size); }
Node* GameManager::findDown(Node* node) const { return search(node, Vec2(0, -kStep), Vec2(-kStep, 0), size); }

void GameManager::makeLabelShrink(ui::Text* text) {
    if (text && text->getVirtualRenderer()) text->getVirtualRenderer()->setOverflow(Label::Overflow::SHRINK);
}
