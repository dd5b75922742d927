// MultiplayLobby: the ready room of a two-player online match, a popup of the
// title. Its start button connects the multiplay channel and asks the relay for
// a quick match; once paired it shows the opponent's name, trophies and race,
// lets the player choose a race and send emoticons, and when both players have
// pressed start it counts 3 s down and hands over to the multiplayer stage
// (Title::goToMultiplayStage).
//
// The lobby owns no connection: it pumps MultiplayManager every frame while it
// is open, takes the channel's lobby notices in the order they arrived, and
// reads the flags the channel raises. However it goes before the start (its
// close button, the opponent's quit, a lost connection, the title's back key,
// the title scene replaced), it leaves the channel: the quit goes to the peer
// and the connection is closed. At the start it leaves the channel open for the
// match.
#pragma once
#include <string>

#include "common/LayoutLookup.h"
#include "common/PageBase.h"

namespace engine {
class Ref;
namespace ui {
class TextField;
}
}  // namespace engine

struct LobbyNotice;

class MultiplayLobby : public PageBase {
public:
    // The stage every match is played on.
    static constexpr int kMultiplayStage = 7777;
    static constexpr float kCountDownSeconds = 3.0f;
    static constexpr int kLayoutZOrder = 4;
    enum Race : int { kHuman = 0, kOrc = 1 };
    static constexpr int kEmoticonCount = 4;
    // The animations of "emoticons.json", by emoticon index.
    static const char* const kEmoticonNames[kEmoticonCount];

    static MultiplayLobby* create();
    MultiplayLobby();
    ~MultiplayLobby() override;

    bool init() override;
    void update(float dt) override;
    void closeThis() override;
    void onExit() override;

    // --- buttons
    void onCloseRoom();
    void onStartClick(engine::Ref* sender);
    void onSelectedRace(engine::Ref* sender);
    void onSelectedEmoticon(engine::Ref* sender);
    // Named rooms: no widget is bound to these (the lobby offers the quick match only).
    void onEnterRoomClick(engine::Ref* sender);
    void showReadyRoom(const std::string& room);
    void updateUI();

    // --- the panels
    void InitUI();
    void resetEnemyInfo();
    void updateEnemyInfo();
    void updateEnemyRace(int race);
    void updateUserInfo();
    void showEmoticon(int index, bool isHero);
    void setHeroBackground(int index);
    void setEnemyBackground(int index);

    float countDown = kCountDownSeconds;
    bool isGameStarted = false;  // this player pressed start while an opponent was present
    int dotCounter = 0;
    float oneSecTimer = 0;
    bool isFindingMatch = false;
    engine::ui::TextField* tfRoomName = nullptr;
    std::string waitingMsg = "-1";
    bool isInRoom = false;

    engine::Node* layout = nullptr;  // "multiplayReady"
    LayoutLookup lookup{"MultiplayLobby"};

private:
    // Acts on one notice of the channel; false when the lobby closed on it.
    bool actOn(const LobbyNotice& notice);
    // The countdown's frame (step 5 of the update); true when the stage has started.
    bool runCountDown(float dt);
    // The quit to the peer and the channel closed, once.
    void leaveChannel();
    // A new figure of `frame` in place of the layout's node `name`.
    engine::Node* replaceFigure(const char* name, const char* frame, float scaleX, float scaleY);
    void showOneOf(const char* const names[4], int index);
    engine::Node* node(const char* name);

    bool _leftChannel = false;
    bool _handedOver = false;  // the stage started: the channel carries the match now
};
