// Lightning: the action game's one-shot bolt. It marches along its angle like
// the laser (legacy range march), then lays jagged segments of 5 to 9 points
// with a sideways jitter up to that length (the last point on the axis),
// collects every enemy a segment end touches (each once), flashes a blue light
// every fourth segment and at both ends, and throws eight sparks where it
// ends. Each segment (LightningLine) fades out by itself. Nothing in the game
// makes one.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/PointArray.h"
#include "base/Vector.h"
#include "render/Sprite.h"

class EnemyBase;

class LightningLine : public engine::Sprite {
public:
    // One segment from `startPos` to `endPos` in `parent`: a cap of the image `tip` at each end and the body
    // of the image `str` stretched between them; all three fade out in 0.6 s and go.
    static void createLine(const std::string& str, const std::string& tip, engine::Vec2 startPos, engine::Vec2 endPos,
                           engine::Node* parent);

protected:
    LightningLine() = default;
};

class Lightning : public engine::Sprite {
public:
    static constexpr int kPointCapacity = 200, kSparks = 8, kLightEvery = 4;
    static Lightning* create(const std::string& lineName, const std::string& tipName, engine::Vec2 startPos,
                             float angle, engine::Vector<EnemyBase*> enemyArray, std::vector<engine::Rect> rectArray);
    ~Lightning() override;

    engine::Vector<LightningLine*> lineArray;
    engine::PointArray* hitPointArray = nullptr;  // retained; holds the start point
    float mainAngle = 0;
    float scaleY = 1.0f;
    engine::Vector<EnemyBase*> hitEnemyArray;  // every enemy the bolt touched, each once
    float maxLength = 200;
    engine::Vec2 endPos;  // the bolt's last point

protected:
    Lightning() = default;

private:
    // A blue light on the bolt at `at` for 0.05 s.
    void flash(engine::Vec2 at);
};
