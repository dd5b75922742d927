/*
 * Shows a localized failure message in the middle of the view for two seconds, then fades to a
 * newly built own-base scene. init does all the set-up and arms the one-shot timer that calls
 * backToBase.
 */
#include "base/FindMatch.h"

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/CreateNode.h"
#include "core/Director.h"
#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "core/Transition.h"
#include "render/Label.h"

using namespace engine;

namespace {
constexpr float kMessageSeconds = 2.0f, kFadeSeconds = 1.0f;
}

FindMatch* FindMatch::create() { return createNode<FindMatch>(); }

bool FindMatch::init() {
    if (!Layer::init()) return false;
    log("FindMatch: matchmaking is not built yet; back to the base");
    const Size size = Director::getInstance()->getVisibleSize();
    LanguageManager* language = LanguageManager::getInstance();
    // Without a label the layer shows no text, but the return below is still scheduled.
    if (Label* message = language->getLocalizedLabel(language->getText("failed to find match").c_str(),
                                                     Color4B(255, 255, 255, 255), 60)) {
        message->setName("lblSearch");
        message->setPosition(Vec2(size.width / 2, size.height / 2));
        addChild(message);
    }
    scheduleOnce(&FindMatch::backToBase, kMessageSeconds);
    return true;
}

void FindMatch::backToBase(float) {
    // GameManager and the scene factory get the same stage; 0 is kNormalMode and false means no
    // multiplay.
    GameManager::getInstance()->nextScene = GameManager::kOwnBaseScene;
    Director::getInstance()->replaceScene(
        TransitionFade::create(kFadeSeconds, HelloWorld::scene(GameManager::kOwnBaseScene, 0, false)));
}
