// Movable: every object on a battle map (worker, soldier, hero, building,
// gold mine, tree, missile) is one sprite of this class; units, buildings,
// mines and trees are EnemyBase, missiles plain Movable. One type carries
// identity, side, order state, statistics, route, gathering, construction,
// production and look, so every part of the world reads the same fields.
//
// References to other map objects are weak: an object that has been
// destroyed reads as absent instead of dangling. The world's removal of a dead
// object (HelloWorld::removeDeadUnit) also clears the references it knows of.
//
// The work of this class is split by topic:
//   Movable.cpp            construction, position, visibility and the physics hooks
//   MovableLook.cpp        animation, facing, skeleton, blink, rings, visibility, smoke
//   MovableOrders.cpp      orders, route planning and following, stop/rest
//   MovableGathering.cpp   gold and lumber trips
//   MovableBuilding.cpp    construction and the production queue
//   MovableApproach.cpp    approach points around objects
//   MovableAttack.cpp      attack cycle and per-type hits
//   MovableMissile.cpp     missiles
//   MovableSkill.cpp       hero skills and auras
//   MovableDamage.cpp      damage, healing, energy bar and death
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/PointArray.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"
#include "render/Sprite.h"

namespace engine {
class Node;
class ProgressTimer;
class SkeletonAnimation;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class Movable;
using MovableRef = engine::WeakPtr<Movable>;

class Movable : public engine::Sprite {
public:
    // Codes of the int fields below; the fields keep their stored ints.
    // alliSide: the side an object fights for.
    enum Side : int { kPlayerSide = 0, kEnemySide = 1, kNeutralSide = 2, kWaitingAlly = 3 };
    // unitAct: the order an object carries out.
    enum UnitAct : int { kActIdle = 0, kActMove, kActAttackMove, kActAttack, kActRest, kActGatherGold, kActGatherTree };
    // unitActDetail: how far the order has got.
    enum ActDetail : int { kNotPlanned = 0, kStraightWalk = 1, kRouteWalk = 2, kWorkingAtTarget = 3 };
    // unitState: what a base object is busy with.
    enum UnitState : int { kStateNormal = 0, kStateUpgrading = 1, kStateBeingBuilt = 2, kStateTreeBeingCut = 3 };
    // attackType: how an object strikes.
    enum AttackType : int { kMeleeAttack = 0, kRangedAttack = 1, kNoAttack = 2 };
    // attackTargetType: what a shot hurts where it lands.
    enum AttackTargetType : int { kSingleTarget = 0, kAreaTarget = 1 };
    // currentAnimationType: the animation that plays (-1 none yet).
    enum AnimationType : int { kStandAnimation = 0, kRunAnimation = 1, kAttackAnimation = 2 };

    static constexpr int kApproachPoints = 20;
    static constexpr int kRouteCapacity = 200;

    static Movable* createMovable(int unitType, int energy, float speed, const char* frameName);
    using engine::Sprite::init;  // the sprite's own set-up stays callable beside the unit's
    virtual bool init(int unitType, int energy, float speed, const char* frameName);
    ~Movable() override;

    // ---- identity and side
    int unitID = 0;
    int unitType = 0;
    int level = 0;
    int rank = 0;
    int unitState = kStateNormal;  // UnitState, on the base screens
    bool isEnemy = false;
    int alliSide = kPlayerSide;  // Side
    bool isAlli = false;
    bool isBuilding = false;
    bool isFlying = false;
    std::string unitName;
    std::string sptName;

    // ---- order state
    int unitAct = kActIdle;           // UnitAct
    int unitActDetail = kNotPlanned;  // ActDetail
    float restingTime = 0;
    engine::Vec2 moveToPos;
    engine::Vec2 moveFlagPos;
    engine::Vec2 attackDdangPos;
    bool isInAttackMotion = false;
    MovableRef target;
    bool canFindTarget = false;
    bool forceAttackTarget = false;
    bool isTemporaryFlying = false;
    engine::Vec2 targetMoveTilePos;
    engine::Vec2 attackFlagPos;
    engine::Vec2 attackFlagTilePos;
    engine::Vec2 failedAttackFlagPos;
    engine::Vec2 failedFindPathStart;
    engine::Vec2 failedFindPathEnd;
    MovableRef unreachableTarget;
    std::vector<MovableRef> UnreachableUnitList;
    uint8_t targetGridMarks = 0;  // the world's target grids this unit was filed in (TargetGrid)
    bool canRevengeAttack = true;
    bool wantToEli = false;
    bool isZombie = false;
    bool canMove = true;
    MovableRef dummyTarget;          // the action game's placeholder target; counts as no target when looking for one
    engine::Vec2 targetCoordinate;   // the action game's target tile; (0, 0) for none
    float moveInterval = 0;          // seconds since the route toward a moving target was last planned

    // ---- route
    engine::PointArray* routePositionArray = nullptr;  // retained, created with room for 200 points
    bool isArrived = true;
    int movePointCounter = 0;
    bool isRouteSet = false;
    engine::Vec2 approachingPoints[kApproachPoints];
    int approachPointCount = 0;
    engine::Vec2 buildingStartCoordinate;
    engine::Size buildingOccupySize;

    // ---- statistics and combat
    int energy = 0;
    int maxEnergy = 0;
    int skillRate = 0;
    int ap = 5;
    int dp = 1;
    int currentAnimationType = -1;  // AnimationType, -1 none yet
    bool freezed = false;
    int extraSpeed = 10;  // pixels per step x 100
    int attackType = kMeleeAttack;         // AttackType
    int attackTargetType = kSingleTarget;  // AttackTargetType
    int attackRange = 300;  // squared pixels
    int monitoringDistance = 500;
    bool untouchable = false;
    bool immortal = false;
    bool isDead = false;
    int effectType = 0;     // timed effect on the unit: 1-4 play effects 5, 1, 6, 7 on the world's effect tick
    bool isHurting = true;  // a missile that does damage
    bool isDamaging = false;  // an action-game enemy that hurts what it touches
    int secondTag = 0;      // a breakable object's score weight
    engine::Vector<Movable*> missileQueue;  // missiles a firing object has made and not yet released
    float attackCoolTime = 0;
    float attackCoolTimeMax = 1.5f;
    float attackHappenTime = 0;
    int attackTag = 78;
    static constexpr int kConstructionTag = 79;  // the builder's action that completes its building
    bool isSkillOn = false;
    int selectedSkillAura = -1;
    int skillEffectIndex = -1;
    MovableRef skillTarget;
    MovableRef shooter;
    bool isOnFire = false;
    float energyBarY = -1.0f;
    engine::Sprite* energyBar = nullptr;
    engine::Sprite* energyBarContent = nullptr;
    engine::Sprite* energyBarBack = nullptr;

    // ---- gathering
    bool isGatheringGold = false;
    bool isInMine = false;
    float gatheringTimer = 0;
    MovableRef currentMine;
    bool isCarryingGold = false;
    bool isGatheringTree = false;
    MovableRef currentTree;
    bool isCarryingTree = false;
    MovableRef returningPlace;
    engine::Vec2 lastTreePos;
    std::vector<MovableRef> ExcludeTreeList;
    MovableRef nextTree;

    // ---- construction
    bool isBuildingComplete = false;
    bool isGoingToBuild = false;
    engine::Vec2 builderCoordinate;
    engine::Size builderSize;
    std::string builderSpriteName;
    int builderBuildingIndex = 0;
    MovableRef builderBuilding;
    double buildingCompleteTime = 0;
    double buildingCompleteTimeLeft = 0;
    engine::ProgressTimer* processTimer = nullptr;
    bool isBuildingABuilding = false;

    // ---- production
    engine::Vector<engine::ui::Button*> btns;
    float productCompleteTimer = 0;
    int scheduledProductTime = -1;
    int scheduledProductUnit = -1;
    int scheduledProductUnitCount = -1;
    int scheduledAttackTime = -1;
    float timeCollapse = 0;

    // ---- look
    engine::SkeletonAnimation* spine = nullptr;
    bool isTowardLeft = false;
    float blinkingTime = 0;
    engine::Sprite* sptSelectedCircle = nullptr;
    engine::Node* ndLevelCircle = nullptr;
    engine::Vec2 smokePoint;
    std::vector<engine::Sprite*> childrenSprite;
    engine::Sprite* sptUpgradeArrow = nullptr;
    engine::ui::Text* lblTimeLeft = nullptr;
    bool isInScreen = true;
    bool isUnderFog = false;
    bool isDetected = false;
    float oneSec = 1.0f;
    float oneSecTimeChecker = 0;

    // ---- missile flight and collision
    engine::Vec2 velocity{0, -100};
    engine::Vec2 desiredPosition;
    int movingAngle = 0;
    int extraJump = 0;
    engine::Vec2 lastMissilePosition;
    bool onGround = true;
    bool jumped = false;
    bool inWater = false;
    bool exitingVehicle = false;
    bool wantsToGoLeft = false, wantsToGoRight = false, wantsToGoUp = false, wantsToGoDown = false;
    float waterAccelX = 100, waterMaxX = 50, waterAccelYN = 100, waterAccelYP = 90, waterMinY = 60;
    bool isDropping = false;
    float weight = 0;        // fall weight of a flying coin or piece of debris
    bool isFregile = false;  // a missile that breaks on any wall
    engine::Sprite* sptWeapon = nullptr;  // the action game's weapon picture beside the unit; null for none

    // ---- virtual operations
    void setFlippedX(bool flip) override;
    virtual void tumbleAnimation() {}
    virtual void setInWater(bool water) { inWater = water; }
    virtual void updatePosition(float dt);
    virtual float getCurrentY() { return getPositionY(); }
    virtual void onLanded();
    virtual void onJumped() {}
    virtual void onDropping() { isDropping = true; }
    virtual void onDead() {}
    virtual void onHit() {}
    virtual void encounteredWall() {}
    virtual void encounteredCliff(int) {}
    virtual engine::Rect damageBoundingBox();
    virtual engine::Rect collisionBoundingBox();
    virtual engine::Rect collectBoundingBox();
    virtual engine::Vec2 getGravityPosition();
    virtual void runSchedule() {}
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    void setVisible(bool visible) override;

    // ---- look (MovableLook.cpp)
    void runAnimation(const char* name, bool repeat);
    void runAnimation(int animationType);
    void checkVisible();
    void blinkForAWhile();
    void blinking(float dt);
    void showSelectedCircle(bool show);
    void blinkSelectedCircle();
    engine::Vec2 getEffectStartPosition();
    void makingSmoke(float dt);

    // ---- orders and route (MovableOrders.cpp)
    void moveNew(float dt);
    void stopNew();
    void stop(bool ignored = true);
    // One tick along the route at the unit's speed (extraSpeed hundredths of a pixel of |dx| + |dy|), whatever
    // dt: a reached point is dropped, and the unit has arrived when none is left.
    void move(float dt);
    void moveToTarget(Movable* target);
    void moveToTarget(engine::Vec2 position);
    void attackDdangTo(engine::Vec2 point);
    void addRoute(engine::Vec2 point);
    void resetRoute();
    void updatePositionForStraight(float dt);
    void updatePositionToFlyToFollowTarget(float dt);

    // ---- gathering (MovableGathering.cpp)
    void gatherGold(Movable* mine);
    void gatherTree(Movable* tree);
    void attackTree();
    void playTreeSound();

    // ---- construction and production (MovableBuilding.cpp)
    void onBuildComplete();
    void resetProcessTimer();
    void queueUnit(int unitType);
    void cancelProduct(engine::ui::Button* button);
    void productUpdate(float dt);
    void startProductSchedule();
    void updateProductButtons();
    void pauseProcess();
    void resumeProcess();

    // ---- approach points (MovableApproach.cpp)
    void refreshApproachPoints();
    engine::Vec2 getApproachingPoint(engine::Vec2 from);
    engine::Rect getBoundingBoxForIntersect();
    static engine::Rect RectInset(engine::Rect r, float dx, float dy);

    // ---- attack cycle (MovableAttack.cpp)
    void attack();
    void attackUpdate(float dt);
    bool checkAttackTargetReturnSuccess(float dt);
    void cancelAttackSchedule();

    // ---- missiles (MovableMissile.cpp)
    // The ranged hit: throws this unit's missile at its target; false when the type has none.
    bool launchMissile();
    void onMissileMoveDone();
    void updateMissileAngle(float dt);

    // ---- hero skills and auras (MovableSkill.cpp)
    void startSkillAuraAndSkillEffect(int index);
    void updateSkillAura();
    void stopSkillAura();
    void showSkillEffect();
    // The stronger hit of a skill swing, at the skill target.
    void skillHit();
    void showEffect(int effect, float delay);

    // ---- damage, healing, energy bar and death (MovableDamage.cpp)
    bool getHitAndIsDead(int damage, Movable* attacker);
    void updateEnergy();
    void healNearFriend();
    void visibleLater(float dt);

protected:
    Movable();
};
