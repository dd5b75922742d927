// Shared set-up of the gift tests (post box, reward popups and flying icons,
// roulette): the title tests' set-up (asset pack, language sheet, a real
// loopback game server) with a returning player, plus what these tests ask of
// it: the saves the server received, the widgets of an open popup, taps.
#pragma once
#include <string>
#include <vector>

#include "../title/TitleFixture.h"
#include "common/RewardFlight.h"
#include "heroes/RewardPopup.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

class GiftsTest : public TitleTest {
protected:
    // A returning player's title with its own poll stopped; `fields` go into the player's server record.
    void openPausedTitle(const std::map<std::string, std::string>& fields = {}) {
        const auto player = server.players().add("Ann", fields);
        playerId = player.id;
        storeKey::set(storeKey::kPlayerName, "Ann");
        storeKey::set(storeKey::kSavedId, playerId);
        storeKey::set(storeKey::kRecordId, player.rid);
        openTitle();
        ASSERT_NE(title, nullptr);
        // The poll asks for the player's data (the post box among it) once; then the test runs the title.
        ASSERT_TRUE(waitFor([this] { return tsm()->isInitUserDataReceived; }));
        title->pause();
        ASSERT_TRUE(settle());
    }
    // The bodies of the saves sent since the start that hold `piece`.
    std::vector<std::string> savesWith(const std::string& piece) {
        std::vector<std::string> found;
        for (const auto& request : requestsFor("/mb/saveuser/"))
            if (request.body.find(piece) != std::string::npos) found.push_back(request.body);
        return found;
    }
    // The player's field as the server keeps it ("" when never saved).
    std::string serverField(const std::string& field) {
        server::PlayerStore::Record record;
        if (!server.players().find(playerId, record)) return "";
        auto at = record.fields.find(field);
        return at == record.fields.end() ? "" : at->second;
    }
    engine::Node* popup(const std::string& name) { return title->getChildByName(name); }
    // The rows a post box lists, top first.
    std::vector<engine::Node*> postRows() {
        std::vector<engine::Node*> rows;
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find(popup(Title::kPostPopupName), "sv"));
        if (!list) return rows;
        for (engine::Node* child : list->getInnerContainer()->getChildren()) rows.push_back(child);
        std::sort(rows.begin(), rows.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        return rows;
    }
    void tapOk(const std::string& popupName) { tapWidget(find(popup(popupName), "btnOk")); }

    std::string playerId;
};
