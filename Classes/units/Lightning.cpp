/*
 * Lays out the whole bolt inside create; afterwards its pieces, sparks and lights run their own
 * timed actions and remove themselves. The range march fixes the length first, then a loop chains
 * segments, each starting where the previous one ended, and gathers enemies at their ends. The
 * bolt itself is never positioned here, so the points given to its children match its parent's
 * coordinates only while it stays at the origin.
 */
#include "units/Lightning.h"

#include <cmath>
#include <cstdlib>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "render/BlendFunc.h"
#include "render/Texture2D.h"
#include "units/EnemyBase.h"
#include "units/Laser.h"

using namespace engine;

namespace {

constexpr float kFadeDelay = 0.01f, kFadeTime = 0.6f, kFadeEase = 2;
constexpr int kShortestStep = 5, kStepRange = 5, kJitterRange = 10, kJitterShift = 5;
const Color3B kBoltLight(50, 86, 250);
constexpr float kLightTime = 0.05f;
constexpr float kSparkScale = 2, kSparkTime = 0.5f, kSparkEase = 3;

// The segment pieces fade out and go.
void fadeAway(Sprite* piece) {
    // Removal comes last in the sequence, so a piece is gone 0.61 s after its creation.
    piece->runAction(Sequence::create(DelayTime::create(kFadeDelay), EaseOut::create(FadeOut::create(kFadeTime), kFadeEase),
                                      RemoveSelf::create()));
}

void smooth(Sprite* piece) {
    // The filter belongs to the texture, so it also applies to other sprites that share it.
    if (piece->getTexture()) piece->getTexture()->setAntiAliasTexParameters();
}

}  // namespace

void LightningLine::createLine(const std::string& str, const std::string& tip, Vec2 startPos, Vec2 endPos,
                               Node* parent) {
    if (!parent) return;
    // Negated because rotation is clockwise: a segment going (10, 10) up and right gets about -45
    // degrees.
    const float theta =
        float(std::atan2(double(endPos.y - startPos.y), double(endPos.x - startPos.x)) * 180 / -beamMarch::kPi);

    auto* startCap = new LightningLine();
    if (startCap->initWithFile(tip)) {
        startCap->autorelease();
        smooth(startCap);
        // Anchored at its right edge, the cap lies behind the start point, and the body begins
        // where it stops. The end cap uses the same anchor turned by 180 degrees, so it reaches
        // beyond the end point.
        startCap->setAnchorPoint(Vec2(1, 0.5f));
        startCap->setPosition(startPos);
        startCap->setRotation(theta);
        parent->addChild(startCap);
        fadeAway(startCap);
    } else {
        delete startCap;
    }

    if (Sprite* body = Sprite::create(str)) {
        smooth(body);
        body->setAnchorPoint(Vec2(0, 0.5f));
        body->setPosition(startPos);
        body->setRotation(theta);
        const float width = body->getContentSize().width;
        // A segment of 7 points with a picture 14 wide is scaled to 0.5.
        if (width > 0) body->setScaleX(startPos.distance(endPos) / width);
        parent->addChild(body);
        fadeAway(body);
    }

    if (Sprite* endCap = Sprite::create(tip)) {
        smooth(endCap);
        endCap->setAnchorPoint(Vec2(1, 0.5f));
        endCap->setRotation(theta + 180);
        endCap->setPosition(endPos);
        parent->addChild(endCap);
        fadeAway(endCap);
    }
}

Lightning* Lightning::create(const std::string& lineName, const std::string& tipName, Vec2 startPos, float angle,
                             Vector<EnemyBase*> enemyArray, std::vector<Rect> rectArray) {
    auto* bolt = new Lightning();
    if (!bolt->init()) {
        delete bolt;
        return nullptr;
    }
    bolt->autorelease();
    // No enemy list is passed, so only rectangles shorten the bolt and it can run through several
    // enemies.
    const float length = beamMarch::march(startPos, angle, bolt->maxLength, rectArray, nullptr, nullptr);
    bolt->hitPointArray = PointArray::create(kPointCapacity);
    // Keeps the array alive beyond the autorelease pool; the destructor releases it.
    bolt->hitPointArray->retain();
    bolt->hitPointArray->addControlPoint(startPos);

    const Vec2 along = beamMarch::direction(angle);
    // The axis turned by a quarter, so jitter moves a point sideways without changing its distance
    // along the bolt.
    const Vec2 across(-along.y, along.x);
    float reached = 0;
    Vec2 from = startPos;
    for (int k = 0;; ++k) {
        reached += float(kShortestStep + rand() % kStepRange);
        // Ranges from -5 to 4 points.
        int jitter = rand() % kJitterRange - kJitterShift;
        // With a length of 30, a step of 6 from 28 reaches 34 and is cut back to 30. Both values
        // are whole numbers, so the exact comparison that ends the loop is reliable.
        if (reached > length) {
            reached = length;
            jitter = 0;  // the last point lies on the axis
        }
        const Vec2 to = startPos + along * reached + across * float(jitter);
        // Only the segment's end point is tested, not the line leading to it.
        for (EnemyBase* enemy : enemyArray)
            if (enemy->getBoundingBox().containsPoint(to) && !bolt->hitEnemyArray.contains(enemy))
                bolt->hitEnemyArray.pushBack(enemy);
        LightningLine::createLine(lineName, tipName, from, to, bolt);
        if (k % kLightEvery == 0) bolt->flash(to);
        from = to;
        if (reached == length) break;
    }
    bolt->endPos = from;

    for (int i = 0; i < kSparks; ++i) {
        Sprite* spark = Sprite::create("smallLight.png");
        // A missing picture ends the sparks, but the bolt is still returned.
        if (!spark) break;
        spark->setBlendFunc(BlendFunc::ADDITIVE);
        spark->setScale(kSparkScale);
        spark->setPosition(from);
        bolt->addChild(spark);
        const Vec2 drift(float(rand() % 30 - 15), float(rand() % 10 - 5));
        spark->runAction(Sequence::create(
            Spawn::create(FadeOut::create(kSparkTime), EaseOut::create(MoveBy::create(kSparkTime, drift), kSparkEase)),
            RemoveSelf::create()));
    }
    // The ends: the start, and where the range march stopped (its whole length when nothing stopped it).
    bolt->flash(startPos);
    // When nothing stopped the march this lies 201 points out, one past maxLength.
    bolt->flash(startPos + along * length);
    return bolt;
}

Lightning::~Lightning() {
    if (hitPointArray) hitPointArray->release();
}

void Lightning::flash(Vec2 at) {
    Sprite* light = HelloWorld::getLight();
    if (!light) return;
    light->setColor(kBoltLight);
    light->setPosition(at);
    addChild(light);
    light->runAction(Sequence::create(DelayTime::create(kLightTime), RemoveSelf::create()));
}
