// EndingCredit: the credits scene shown after the last story stage. Fourteen
// lines rise one after the other from below the screen to above it over 20 s
// each while the music plays; 50 s after the start the game returns to the
// title page through a 2 s fade.
#pragma once
#include "base/Geometry.h"
#include "core/Layer.h"

class EndingCredit : public engine::Layer {
public:
    static constexpr int kLineCount = 14;
    static constexpr float kRiseSeconds = 20.0f;
    static constexpr float kReturnSeconds = 50.0f;
    static constexpr float kFadeSeconds = 2.0f;

    struct Line {
        const char* text;
        float startsAt;
    };
    static const Line kLines[kLineCount];

    static EndingCredit* create();
    bool init() override;
    void goToMain();

    engine::Size size;

private:
    bool _leaving = false;
};
