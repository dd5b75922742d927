// Title: the title screen.
// Stand-in until Title and menus I lands: a page with only the hooks that the
// application, GameManager and the server client call; the title screen
// itself replaces this class. (hideIndicatorRequested is the page base's.)
#pragma once
#include <string>

#include "core/PageBase.h"

namespace engine {
class Scene;
}

class Title : public PageBase {
public:
    static Title* create();
    // A new scene holding a new title page.
    static engine::Scene* scene();

    // Background hook of the title screen; there is nothing to save here, by design.
    void onEnterBackground() {}
    // Reward hook of a watched video: index 7 grants one colosseum ticket.
    void onVideoDone();

    bool isTicketVideoDone = false;

    // Restarts the game from the intro page (account change, login).
    void restartTheGame();

    // --- states and flags the game server client's replies set
    // nameHandleState, renameHandleState: the server client sets kNameAnswered once it has
    // handled a name registration or rename reply; the page moves it on.
    enum NameHandleState : int { kNameNotAnswered = 0, kNameAnswered = 3 };
    int nameHandleState = kNameNotAnswered;
    int renameHandleState = kNameNotAnswered;
    bool isNameRequested = false;
    bool isSendingPassword = false;
    bool isUserIDExistCheckRequested = false;
    bool isUserIDExistCheckArrived = false;
    bool isHeroInfoRequested = false;
    bool isHeroInfoArrived = false;
    bool isAllUserDataRequested = false;
    bool isAllUserDataArrived = false;
    bool isGameInfoRecieved = false;
    int iv = -1;
    int av = -1;
    int rewardIndex = -1;
    bool isRewardInfoReceived = false;
    std::string rewardInfo;
};
