// WorldPieces: the small visual pieces that the battle world and the map
// editor's world both carry with the same behaviour: the pooled rising labels,
// the spinning light burst, the pulsing light (each world with its own blend),
// the frost burst, the dust puff, the floating damage digits, dirt thrown off
// a tile, clouds that wrap around the scene, the bobbing ride platform and
// the speech box of a story line.
// Each world keeps its own lists and calls these.
#pragma once
#include <functional>
#include <string>

#include "base/Geometry.h"
#include "base/Vector.h"

namespace engine {
class Label;
class Node;
class Ref;
class Sprite;
struct BlendFunc;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

class EnemyBase;
class Movable;

namespace worldPieces {

// Fills `pool` with `count` labels of the pooled look ("YES!", grey with a white outline, scale 0.4).
void fillLabelPool(engine::Vector<engine::Label*>& pool, int count);
// Shows `text` with the label at `index` (detached from where it was), rising by `moveHeight` in 1.5 s and
// fading in and out after `delay`, then back in the pool; advances `index`, wrapping at `count`. Null when
// the pool has no label there.
engine::Label* showPooledLabel(engine::Vector<engine::Label*>& pool, int& index, int count, engine::Node* parent,
                               engine::Vec2 position, const std::string& text, int moveHeight, float delay);
// Detaches a pooled label from its parent without clean-up, so it can be shown again.
void returnPooledLabel(engine::Ref* label);
// Two "lightSpin.png" sprites turning apart for `persistTime` seconds, then fading out in 0.5 s and gone.
engine::Sprite* makeLightSpin(float persistTime);
// "whiteBigCircle.png" in orange, blended by `blend`, pulsing between 0.9 and 1.0 every 0.3 s forever.
engine::Sprite* makePulsingLight(const engine::BlendFunc& blend);
// The frost burst at `point` in `batch` (z `z`): ten quick flakes flying apart, a black flash turning
// white, fifteen slow grey flakes rising; each piece removes itself after its last move.
void frostBurst(engine::Node* batch, engine::Vec2 point, int z);
// The dust puff: a grey "whiteCircle.png" at z `z` that rises, drifts, darkens, grows and fades over
// 0.5 s; `riseDone` gets it at the end of its rise (it removes the puff); null removes it there.
void dustPuff(engine::Node* batch, engine::Vec2 point, int z, const std::function<void(engine::Node*)>& riseDone);
// The digits of `number` (0 or more) from the frames "0.png".."9.png": the first digit's sprite, with
// every further digit its child, each overlapping the one before by a pixel. Null below 0.
engine::Sprite* makeNumberSprite(int number);
// A floating damage number in `parent` at `point` (z 100, scale 1.5): it rises 25 in 1 s, fades
// after 0.7 s and is gone after 1 s. Nothing for a number below 1.
void showDamageNumber(engine::Node* parent, int damage, engine::Vec2 point);
// The end of an effect's or a bubble's action: `node` (null: nothing) stops, leaves `enemies` if it
// is there, and is removed from its parent with clean-up.
void removeFinishedNode(engine::Ref* node, engine::Vector<EnemyBase*>& enemies);
// Four dirt particles from the corners of `tile` of a map `mapHeightTiles` high whose origin is `mapOrigin`.
void throwDirtOffTile(engine::Node* batch, engine::Vec2 mapOrigin, int mapHeightTiles, engine::Vec2 tile);
// Clouds that drifted past the left edge start again beyond the right edge of their parent.
void wrapClouds(const engine::Vector<engine::Sprite*>& clouds);
// Stage tiles of the second floor that bodies walk on ("stage_high"), and tiles that break.
bool isHighWayGid(int gid);
bool isFregileGid(int gid);
// A "rideTop.png" platform tagged with `type` at `position`, bobbing 10 points up and down forever.
Movable* placeRide(engine::Node* batch, engine::Vector<Movable*>& helpers, int type, engine::Vec2 position);

// A story line's speech box: the nine-slice "talkBoxFrame.png" (10-pixel caps) anchored at its bottom centre,
// 100 x 10 until its text is laid out, and its pointer "talkBoxPointer.png" (null when that frame is missing),
// both added to `world` at z-order `z`. Null (nothing added) when no box can be made.
engine::ui::ImageView* openTalkBox(engine::Node* world, int z, engine::Sprite*& pointer);

}  // namespace worldPieces
