/*
 * Schedules the whole credits roll once, in init. Each line gets its own delayed rise, and the
 * layer itself carries the timer that leads to goToMain. The start times all count from the same
 * moment, so no line waits for another.
 */
#include "common/EndingCredit.h"

#include "actions/Actions.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "render/Label.h"
#include "title/Title.h"

using namespace engine;

// Start times step by a gap of 1.5 s: two gaps before a heading, one before the line under it.
const EndingCredit::Line EndingCredit::kLines[kLineCount] = {
    {"MOSSBRAND", 0},
    {"Quorvel in 1506", 3.0f},
    {"", 4.5f},
    {"Programing", 7.5f},
    {"The Mossbrand team", 9.0f},
    {"Art", 12.0f},
    {"The Mossbrand artists", 13.5f},
    {"Music & Sound", 16.5f},
    {"The Mossbrand team", 18.0f},
    {"Lobby music: \"tunewell-epic\"", 19.5f},
    {"Special Thanks to", 22.5f},
    {"Our players and testers", 24.0f},
    {"And of course you", 27.0f},
    {"Thanks for playing", 30.0f},
};

EndingCredit* EndingCredit::create() { return createNode<EndingCredit>(); }

bool EndingCredit::init() {
    if (!Layer::init()) return false;
    size = Director::getInstance()->getVisibleSize();
    const Vec2 start(size.width / 2, -50);
    const Vec2 end(size.width / 2, size.height + 100);
    for (const Line& line : kLines) {
        Label* label = Label::createWithTTF(line.text, "BMDOHYEON.ttf", 27, Size::ZERO, TextHAlignment::LEFT,
                                            TextVAlignment::TOP);
        // A label that could not be made is left out, and the other lines keep their times.
        if (!label) continue;
        label->setScale(4);
        label->setPosition(start);
        // Hidden while it waits: the waiting lines share the start, whose top edge is inside the screen.
        label->setVisible(line.startsAt <= 0);
        label->runAction(Sequence::create(DelayTime::create(line.startsAt), Show::create(),
                                          MoveTo::create(kRiseSeconds, end)));
        addChild(label);
    }
    // The last line starts at 30 s and rises for 20 s, so the return at 50 s comes just as it
    // ends; a later start time in kLines needs a larger kReturnSeconds.
    runAction(Sequence::create(DelayTime::create(kReturnSeconds), CallFunc::create([this] { goToMain(); })));
    GameManager::getInstance()->playSoundEffect(1, 1.0f, 0.0f);
    return true;
}

void EndingCredit::goToMain() {
    // Only the first call starts the transition; a second one during the fade would replace the
    // scene again.
    if (_leaving) return;
    _leaving = true;
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, Title::scene()));
}
