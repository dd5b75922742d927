// Intro: the first page of every run and of every restart. On the very first
// run it asks whether the player is new or has an account (and then on which
// of the two game servers) and stores the answer in storeKey::kServerSlot; on every
// later run it plays the logo animation. Either way it ends by replacing
// itself with the title page through a 1 s fade.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "common/LayoutLookup.h"
#include "common/PageBase.h"

namespace engine {
class Ref;
}

class Intro : public PageBase {
public:
    static constexpr float kLogoSeconds = 2.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kPanelZOrder = 200;

    static Intro* create();
    bool init() override;

    void startAnimation();
    void showUserSelect();
    void showServerSelect(bool isNewUser);
    void onNewUserSelect(engine::Ref* ref);
    void onOldUserSelect(engine::Ref* ref);
    void onServerSelected(engine::Ref* ref);
    // Sizes the title plate `titleBack` to the text of `menuKey` in its child "lblTitle".
    void setTitle(engine::Node* titleBack, const std::string& menuKey);
    void goToNextScene();

    // The server slot a server button stands for: its name from the fourth character on ("btn1" -> 1), or -1.
    static int serverSlotOfButton(const std::string& name);

    engine::Vec2 center;


private:
    // Disables the pressed button and enables it again 1 s later.
    void guardDoublePress(engine::Ref* ref);
    void storeServer(int slot);
    bool _leaving = false;
    LayoutLookup _layout{"Intro"};
};
