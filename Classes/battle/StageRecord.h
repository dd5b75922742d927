// StageRecord: the action game's end-of-stage bookkeeping and border arrows,
// which the battle world and the map editor's world both carry with the same
// behaviour: arrows at the screen border that point at objects out of view,
// the stars, star sum and mastery a cleared stage stores, the coins it banks
// under the cap, the spinning sandglass shown while results are handled and
// the end-of-move clean-up. Each world keeps its own members and calls these
// (HelloWorldRecord.cpp, EditorWorldRecord.cpp).
#pragma once
#include "base/Geometry.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}  // namespace engine

class Movable;

namespace stageRecord {

// A stage's coins reach the purse only while fewer than this were collected.
constexpr int kCoinCap = 691;
// The picture of the pointed-at object inside its arrow.
constexpr int kPictureTag = 79;
constexpr float kArrowMargin = 15;

// a + b, held at the ends of the int range.
int addWithin(int a, int b);

// The point on the border (margin 15, relative to the screen centre) in the direction (dx, dy): the top or
// bottom edge (by the sign of dy) unless that lies beyond a side, then that side. Finite for every direction.
engine::Vec2 borderPoint(float dx, float dy, const engine::Size& screen);

// Brings `arrows` ("blueArrow.png") up to date for the objects of `objects` outside the view of `world` (its scale and
// position give the view; arrows are added to its parent). Each arrow carries the tag of its object and a
// picture of it (tag 79); when fewer objects are out of view than there are arrows, all are rebuilt.
void updateBorderArrows(engine::Node* world, const engine::Size& screen, engine::Vector<engine::Sprite*>& arrows,
                        const engine::Vector<Movable*>& objects);

// The bookkeeping of a cleared stage: the coins under the cap, a better star count and the star sum, the
// sum read again and a mastery for three stars.
void bankSuccess(int collectedCoins, int stars);
// Leaving a stage early: the coins under the cap, the store flushed, the kills added to the total.
void bankCoins(int collectedCoins, int kills);

// The sandglass ("sandglass.png") at the screen centre, turning 360 degrees a second (not yet added anywhere); null, logged,
// without its image.
engine::Sprite* makeActivityIndicator(const engine::Size& screen);
// Hides, stops and removes the indicator, and forgets it.
void closeActivityIndicator(engine::WeakPtr<engine::Sprite>& indicator);
// The end of a move: the node's actions stop and it leaves its parent; null does nothing.
void removeMovedNode(engine::Ref* node);

}  // namespace stageRecord
