/*
 * Builds a table of the game's screens, each with a name, a group, a description and a function
 * that brings that screen up in a ScreenSession. Such a function usually opens a host page (title,
 * hero page, base, battle or editor), calls the handlers a player's taps would reach, lets the
 * scene settle and returns the node to look at, or null when it could not get there. Much of the
 * input travels through singletons and stored keys, so the order of setting a value, building the
 * scene and running it matters. Some entries reset what they changed, because those singletons
 * outlive the entry.
 */
#include "screens/ScreenCatalogue.h"

#include <algorithm>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "common/UnitInfo.h"
#include "core/Scene.h"
#include "common/EndingCredit.h"
#include "common/Intro.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "heroes/EventPopup.h"
#include "ui/UIHelper.h"
#include "hud/HudLayer.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"
#include "heroes/HeroPage.h"
#include "homebase/BattleHud.h"
#include "homebase/FindMatch.h"
#include "units/Movable.h"
#include "units/UnitType.h"
#include "core/Node.h"
#include "screens/ScreenSession.h"
#include "net/MultiplayLobby.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"

namespace screens {

namespace {

// Castle level 3, two farms, a barracks, two mines, a lumber mill, a tower and trees, placed by tile.
constexpr const char* kGrownVillage =
    "7/3/14/15_9/2/10/10_9/1/10/13_6/2/18/10_11/2/18/18_11/1/21/18_10/1/10/18_12/1/22/13_44/0/5/5_44/0/6/25_";

using Open = std::function<engine::Node*(ScreenSession&)>;

// A popup of the title, opened by `show` on a fresh title page.
Open titlePopup(std::function<void(Title*)> show) {
    // `show` is captured by value because the returned function runs long after titlePopup has
    // ended. A failed title returns before `show` is called, so the callbacks may use their Title
    // pointer unchecked.
    return [show](ScreenSession& s) -> engine::Node* {
        Title* title = s.openTitle(ScreenSession::kHostSeconds);
        if (!title) return nullptr;
        show(title);
        // The host page ran only for kHostSeconds; this longer-named wait comes after `show`, so
        // that the popup's own opening has run before the top popup is picked.
        s.settle();
        return ScreenSession::topPopup(title);
    };
}

// The hero lists a player of a few weeks has: a deck of five, an inventory of eight.
void storeSomeHeroes(bool fullDeck = false) {
    // Writes the lists to the game's storage and opens nothing itself. Call it before the page
    // that shows the heroes is made.
    GameManager* gm = GameManager::getInstance();
    // A record ends with an underscore and its fields are split by slashes. The third field counts
    // 1 to 5 here, and the seven records appended for a full deck carry on with 6 to 12, so no
    // number repeats in the joined text and 5 + 7 gives the twelve.
    std::string deckText = "50/203/1/1_55/102/2/1_60/1/3/1_66/305/4/1_70/4/5/1_";
    // The hero arena asks for a full deck of twelve.
    if (fullDeck) deckText += "52/2/6/1_53/2/7/1_54/2/8/1_56/2/9/1_57/2/10/1_59/2/11/1_61/2/12/1_";
    std::vector<UnitInfo> deck = gm->getUnitListFromString(deckText);
    std::vector<UnitInfo> inventory =
        gm->getUnitListFromString("51/2_51/2_51/2_58/101_63/204_72/3_80/402_88/1_");
    // Saving hands over whole lists made from fixed texts, so entries that call this start from
    // the same heroes whatever an earlier entry did to them.
    gm->saveHeroDeck(deck);
    gm->saveHeroInventory(inventory);
    // Both flags keep the first alert and the tutorial from covering the page. The entries that
    // want one of them must clear its flag after this call, since each call sets both again.
    storeKey::set(storeKey::kHeroAlertNeverShow, true);
    storeKey::set(storeKey::kHeroPageTutorialDone, true);
}

// The hero page over a fresh title, with the player's heroes.
HeroPage* openHeroPage(ScreenSession& s, bool fullDeck = false, double seconds = ScreenSession::kSettleSeconds) {
    // The heroes are stored before the title is opened, so neither the title nor the hero page can
    // be built from an earlier entry's lists.
    storeSomeHeroes(fullDeck);
    Title* title = s.openTitle(ScreenSession::kHostSeconds);
    if (!title) return nullptr;
    title->showHeroPage(false);
    s.settle(seconds);
    // showHeroPage gives nothing back here; the page is picked up from the GameManager's pointer,
    // after the wait, and callers check it for null.
    return GameManager::getInstance()->heroPage;
}

// A popup of the hero page, opened by `show`.
Open heroPopup(std::function<void(HeroPage*)> show, bool fullDeck = false) {
    // The page gets just kHostSeconds before `show` runs; the full settling time follows the
    // popup, not the page under it.
    return [show, fullDeck](ScreenSession& s) -> engine::Node* {
        HeroPage* page = openHeroPage(s, fullDeck, ScreenSession::kHostSeconds);
        if (!page) return nullptr;
        show(page);
        s.settle();
        // Without a popup on top, the hero page itself is the result. That happens, for example,
        // when a callback finds its hero list empty and opens nothing.
        return ScreenSession::topPopup(page) ? ScreenSession::topPopup(page) : page;
    };
}

// The own base with a grown village: castle, farms, barracks, mines, a lumber mill and trees.
BattleHud* openGrownBase(ScreenSession& s, double seconds = ScreenSession::kSettleSeconds) {
    // Village and gems are set before openBase, so the base is built from them. Setting the
    // buildings after that call would leave the village that was stored before.
    storeKey::set(storeKey::kBuildings, std::string(kGrownVillage));
    GameManager::getInstance()->setGem(350);
    return s.openBase(seconds);
}

// A popup of the base, opened by `show`.
Open basePopup(std::function<void(BattleHud*)> show) {
    // Same course as titlePopup, on the grown base: a base that fails to open ends the entry
    // before `show`, and the result is whatever popup is on top after settling. Unlike heroPopup
    // it has no fallback to the page.
    return [show](ScreenSession& s) -> engine::Node* {
        BattleHud* base = openGrownBase(s, ScreenSession::kHostSeconds);
        if (!base) return nullptr;
        show(base);
        s.settle();
        return ScreenSession::topPopup(base);
    };
}

// A tab of the train popup.
Open trainTab(const char* tab) {
    // The lambda keeps the `tab` pointer, not a copy of the text, so the name must live as long as
    // the catalogue. The string literals passed below do.
    return basePopup([tab](BattleHud* base) {
        base->onTrainClick();
        // The tab buttons are children of the train layer, so the train popup must be opened
        // first. The button found is handed to the click handler as its sender, which is how the
        // handler learns which tab was meant.
        if (engine::Node* train = base->getChildByName(BattleHud::kTrainLayer))
            base->onTrainTabClick(train->getChildByName(tab));
    });
}

// Returns the first building of `type` in the base's own list order, or null when there is none.
// The grown village has two mines, so the mine entries work with the one listed first.
Movable* villageObject(BattleHud* base, int type) {
    for (Movable* object : base->buildings)
        if (object->unitType == type) return object;
    return nullptr;
}

// A campaign stage's battle with its HUD, without the support offer's popup (a screen of its own).
HudLayer* openBattle(ScreenSession& s, int stage, double seconds = 2) {
    // The scene number and the stage index go into the GameManager before HelloWorld::scene is
    // called, so they already hold while the world is being built.
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = GameManager::kCampaignScene;
    gm->currentStageIndex = stage;
    engine::Scene* scene = HelloWorld::scene(stage, 0, false);
    // The world can be fetched as soon as scene() returns. The offer's action is stopped between
    // building and showing, before the scene has run for any of `seconds`; stopped later, it could
    // already have put its popup over the HUD.
    if (HelloWorld* world = gm->getWorld()) world->stopActionByTag(HelloWorld::kSupportOfferActionTag);
    s.show(scene, seconds);
    return gm->getHudLayer();
}

// A lobby match as the host, against an opponent whose frames never come: the world stands at its lead.
HudLayer* openMultiplayBattle(ScreenSession& s, double seconds) {
    GameManager* gm = GameManager::getInstance();
    MultiplayManager* mm = MultiplayManager::getInstance();
    // The match is described in the MultiplayManager before the world is built: who hosts, both
    // races and the opponent. No lobby is passed through, so these fields stand in for what it
    // would have agreed.
    mm->isHost = true;
    mm->heroRace = 0;
    mm->enemyRace = 1;
    mm->enemyID = "rival-7";
    mm->enemyName = "Rival";
    // The start lies ten seconds in the past: at server second 1000 it is 990. Both sides get the
    // same value, so the match counts as begun for each and neither is ahead.
    const double start = double(TolvaneServerManager::getInstance()->getCurrentTimeT()) - 10;
    mm->setOwnStartSecond(start);
    mm->setPeerStartSecond(start);
    gm->nextScene = GameManager::kCampaignScene;
    // Cleared here so that the lobby match does not depend on what an earlier colosseum battle
    // left in the flag.
    gm->isColosseum = false;
    s.show(HelloWorld::scene(MultiplayLobby::kMultiplayStage, 0, true), seconds);
    return gm->getHudLayer();
}

// A popup of a campaign battle's HUD, opened by `show`: the HUD's top popup, else its child `name`.
Open battlePopup(int stage, std::function<void(HudLayer*)> show, double seconds = 1.5, const char* name = nullptr) {
    // `seconds` is the wait after `show`, not the length of the battle before it, which is
    // kHostSeconds. `name` is kept as a pointer, so pass a string literal.
    return [stage, show, seconds, name](ScreenSession& s) -> engine::Node* {
        HudLayer* hud = openBattle(s, stage, ScreenSession::kHostSeconds);
        if (!hud) return nullptr;
        show(hud);
        s.settle(seconds);
        // A given name wins: the HUD's child of that name is returned, or null if there is none,
        // and getPopup is not asked. Use it for result popups, where the entry wants one
        // particular node.
        if (name) return hud->getChildByName(name);
        return hud->getPopup();
    };
}

// The battle's end as the world makes it: its step stops first, so nothing it does later can end the
// battle again and put a second result popup over the first.
void endBattle(bool win) {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->endGame(win);
}

// The player's first unit of `type` on the battle map (null when none).
EnemyBase* ownUnit(int type) {
    // Returns the first match in the order of heroArray. Castles are looked up here as well as
    // workers, so the array is not limited to units that walk.
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return nullptr;
    for (EnemyBase* unit : world->heroArray)
        if (unit->unitType == type) return unit;
    return nullptr;
}

// Makes the whole list in the order the entries are added. Nothing is opened here: each `open` is
// stored and runs when a caller invokes it with a session.
std::vector<Screen> build() {
    std::vector<Screen> screens;
    // Sets name, group, description and function; other fields of Screen keep their defaults. An
    // entry that needs a different one is changed through screens.back() right after its add, so
    // nothing may be added in between.
    auto add = [&](const char* name, const char* group, const char* what, Open open) {
        screens.push_back(Screen{name, group, what, std::move(open)});
    };

    // ---------------------------------------------------------------- title
    add("title", "title", "The title screen and its main menu", [](ScreenSession& s) -> engine::Node* {
        s.openTitle(2.5);  // the menu's buttons fade in from 1.5 s for 0.5 s
        // The whole page is returned, not a popup, because the main menu belongs to the title
        // itself.
        return ScreenSession::page();
    });
    add("intro-user-select", "title", "A new player's first screen: new or existing player",
        [](ScreenSession& s) -> engine::Node* {
            // A player who has chosen nothing yet; the session's player comes back afterwards.
            const std::string name = storeKey::get(storeKey::kPlayerName);
            // Both keys are changed before Intro::create, so the intro already finds a player
            // without a server and a name when it is made.
            storeKey::set(storeKey::kServerSlot, -1);
            storeKey::set(storeKey::kPlayerName, std::string());
            engine::Scene* scene = engine::Scene::create();
            Intro* intro = Intro::create();
            if (intro) scene->addChild(intro);
            s.show(scene, 1);
            // Put back after the scene has run for its second, not right after create, so the
            // intro also runs with the new player's values. The name comes from the copy taken
            // above; the slot is set to 0.
            storeKey::set(storeKey::kServerSlot, 0);
            storeKey::set(storeKey::kPlayerName, name);
            return intro ? intro->getChildByName("userSelect") : nullptr;
        });
    add("title-settings", "title", "Settings popup", titlePopup([](Title* t) { t->onSettingClick(); }));
    add("title-network-reset", "title", "Settings: the account reset question",
        titlePopup([](Title* t) {
            // The question is opened from the settings popup, so that one must be up first. Both
            // are then open, and topPopup picks the one on top.
            t->onSettingClick();
            t->onNetworkResetClick();
        }));
    add("title-rename", "title", "Settings: rename", titlePopup([](Title* t) {
            // Set before the popups are made, so the amount of gems they work with is the same in
            // each run.
            GameManager::getInstance()->setGem(500);
            t->onSettingClick();
            t->onRenameClick();
        }));
    add("title-language", "title", "Language popup", titlePopup([](Title* t) { t->onLanguageClick(); }));
    add("title-exit", "title", "Leave-the-game popup (back key)", titlePopup([](Title* t) { t->showExitPopup(); }));
    add("title-server", "title", "Server page", titlePopup([](Title* t) { t->showServerSelect(false); }));
    add("title-name", "title", "Name registration popup", titlePopup([](Title* t) { t->showRegisterName(); }));
    add("title-user-select", "title", "New or existing player", titlePopup([](Title* t) { t->showUserSelect(); }));
    add("title-user-id", "title", "An existing player's id and name",
        titlePopup([](Title* t) { t->showInputUserIDAndName(); }));
    add("title-community", "title", "Chat community popup", titlePopup([](Title* t) { t->showDiscordPopup(); }));
    add("title-update", "title", "Update notice", [](ScreenSession& s) -> engine::Node* {
        Title* title = s.openTitle(ScreenSession::kHostSeconds);
        // The notice is raised by the running title, not by a call: the value changes after the
        // title has opened, and the half second below gives the title frames in which to notice
        // it. The title pointer is not touched until the return, where it is checked.
        GameManager::getInstance()->receivedVersionCode = 999;
        s.settle(0.5);
        GameManager::getInstance()->receivedVersionCode = -1;  // the next title has no notice
        return title ? title->getChildByName("forceUpdate") : nullptr;
    });
    add("title-maintenance", "title", "Maintenance notice", [](ScreenSession& s) -> engine::Node* {
        Title* title = s.openTitle(ScreenSession::kHostSeconds);
        // Works like the update notice: the value is set under a running title, which then gets
        // half a second to react. Back at 0 afterwards, it does not reach the titles of later
        // entries.
        GameManager::getInstance()->serverMaintenance = 30;
        s.settle(0.5);
        GameManager::getInstance()->serverMaintenance = 0;
        return title ? title->getChildByName("underMaintenance") : nullptr;
    });
    add("title-ban", "title", "Blocked account notice", [](ScreenSession& s) -> engine::Node* {
        Title* title = s.openTitle(ScreenSession::kHostSeconds);
        // The flag lives in a singleton shared with the base, where base-ban uses it too. Left on,
        // it would carry the notice into other screens.
        TolvaneServerManager::getInstance()->isBannedUser = true;
        s.settle(0.5);
        TolvaneServerManager::getInstance()->isBannedUser = false;
        return title ? title->getChildByName("banBox") : nullptr;
    });
    add("title-post-box", "title", "Post box with a reward and two gifts", titlePopup([](Title* t) {
            // Gifts are parted by a vertical bar, and the fields of a gift by dashes: kind, value,
            // text. A unit's value is a hero record ending in an underscore, as in the deck texts,
            // so a gift's text should hold neither a bar nor a dash.
            TolvaneServerManager::getInstance()->postBoxConent =
                "gem-100-Season reward|unit-50/200_-A hero for you|gem-5-Daily gift";
            t->showPostPopup();
        }));
    add("title-gem-reward", "title", "A gift's gem reward popup",
        titlePopup([](Title* t) { t->showGemRewardPopup(100, "Season reward"); }));
    add("title-unit-reward", "title", "A gift's hero reward popup",
        titlePopup([](Title* t) { t->showUnitRewardPopup("50/200_", "A hero for you"); }));
    add("title-colosseum", "title", "Colosseum: the day's ranking", titlePopup([](Title* t) { t->showColosseum(); }));
    add("title-league-result", "title", "Colosseum: a league result", titlePopup([](Title* t) {
            // showLeagueResult takes no argument, so the record has to be in the title's field
            // before the call.
            t->arenaRecord = "3_100";
            t->showLeagueResult();
        }));
    add("title-collection", "title", "Unit collection", titlePopup([](Title* t) { t->onCollectionClick(); }));

    // ---------------------------------------------------------------- campaign
    add("campaign-chapters", "title", "Chapter list", titlePopup([](Title* t) { t->showChapterSelect(); }));
    // The stage list is reached by way of the chapter list, in the order a player goes. The
    // argument 0 is the first chapter, since chapters are counted from 0.
    add("campaign-stages", "title", "Stage list of the first chapter", titlePopup([](Title* t) {
            t->showChapterSelect();
            t->showStageSelect(0);
        }));
    add("campaign-stage-ready", "title", "Stage-ready popup: map, missions, story",
        [](ScreenSession& s) -> engine::Node* {
            Title* title = s.openTitle(ScreenSession::kHostSeconds);
            if (!title) return nullptr;
            title->showChapterSelect();
            title->showStageSelect(0);
            title->showStageReady(1);
            // The fade ends at 3.5 + 2 = 5.5 s, so six seconds leave half a second to spare. This
            // longer wait is why the entry does not use titlePopup, which settles for the default
            // time.
            s.settle(6);  // the board, the story and the play button fade in from 3.5 s for 2 s
            return ScreenSession::topPopup(title);
        });
    // The load, chest shop and chest entries all start from the first chapter's stage list, so
    // both calls before the last one are needed to have that list open.
    add("campaign-saved-games", "title", "Saved games of the stage list", titlePopup([](Title* t) {
            t->showChapterSelect();
            t->showStageSelect(0);
            t->onLoadClick();
        }));
    add("campaign-chest-shop", "title", "Campaign chest shop", titlePopup([](Title* t) {
            t->showChapterSelect();
            t->showStageSelect(0);
            t->onCampaignChestShopClick();
        }));
    add("campaign-chest", "title", "Campaign chest opening", titlePopup([](Title* t) {
            t->showChapterSelect();
            t->showStageSelect(0);
            t->openCampaignChest();
        }));
    // ---------------------------------------------------------------- heroes, events and gifts
    add("hero-page", "title", "Hero page: deck, inventory, chests", [](ScreenSession& s) -> engine::Node* {
        return openHeroPage(s);
    });
    add("hero-alert", "title", "Hero page: the first alert", [](ScreenSession& s) -> engine::Node* {
        storeSomeHeroes();
        // This must follow storeSomeHeroes, which sets the flag to true. For the same reason
        // openHeroPage cannot be used here: it would store the heroes again and switch the alert
        // off.
        storeKey::set(storeKey::kHeroAlertNeverShow, false);
        Title* title = s.openTitle(ScreenSession::kHostSeconds);
        if (!title) return nullptr;
        title->showHeroPage(false);
        s.settle();
        HeroPage* page = GameManager::getInstance()->heroPage;
        return ScreenSession::topPopup(page) ? ScreenSession::topPopup(page) : page;
    });
    add("hero-tutorial", "title", "Hero page: the first-visit tutorial", [](ScreenSession& s) -> engine::Node* {
        storeSomeHeroes();
        // Cleared after storeSomeHeroes, which has just marked the tutorial as done, and before
        // the page is made. The alert's flag stays set, so the alert does not get in the way.
        storeKey::set(storeKey::kHeroPageTutorialDone, false);
        Title* title = s.openTitle(ScreenSession::kHostSeconds);
        if (!title) return nullptr;
        title->showHeroPage(false);
        s.settle(3);
        return GameManager::getInstance()->heroPage;
    });
    add("hero-detail", "title", "Hero detail of a deck hero", heroPopup([](HeroPage* page) {
            // The list keeps ownership of its heroes; the detail gets a plain pointer. With an
            // empty deck nothing opens, and heroPopup returns the page.
            if (!page->unitInfoListHeroDeck.empty()) page->showHeroDetail(page->unitInfoListHeroDeck[0].get(), false);
        }));
    add("hero-detail-inventory", "title", "Hero detail of an inventory hero", heroPopup([](HeroPage* page) {
            // back() must not be called on an empty list, hence the check. The last hero is taken,
            // so this entry looks at the other end of a list than the deck entry does.
            if (!page->unitInfoListHeroInventory.empty())
                page->showHeroDetail(page->unitInfoListHeroInventory.back().get(), false);
        }));
    add("hero-chest-question", "title", "Hero page: open a chest for gems?",
        heroPopup([](HeroPage* page) { page->showChestOpenWithGemAskPopup(30); }));
    add("hero-draw", "title", "Hero page: a chest's draw show", heroPopup([](HeroPage* page) {
            // Replaces chance with the middle of the range, so the same heroes come up in each
            // run: n = 10 gives 5 and n = 7 gives 3, always inside 0 to n - 1. It must be set
            // before pickHero draws.
            page->randomSource = [](int n) { return n / 2; };
            page->pickHero(0, 2);
        }));
    add("hero-draw-rates", "title", "Hero page: draw rates",
        heroPopup([](HeroPage* page) { page->onHeroDrawRateInfoClick(); }));
    add("hero-fusion", "title", "Hero fusion", heroPopup([](HeroPage* page) { page->onFusionClick(); }));
    add("hero-arena", "title", "Hero arena: mode choice",
        heroPopup([](HeroPage* page) { page->onHeroPvpClick(); }, true));
    // The arena's panel is opened on top of the mode choice. The trailing `true` stores the full
    // deck of twelve.
    add("hero-arena-panel", "title", "Hero arena: the arena of 6", heroPopup(
            [](HeroPage* page) {
                page->onHeroPvpClick();
                page->showPvpInfo(6);
            },
            true));
    add("hero-arena-reward", "title", "Hero arena: the week's reward",
        heroPopup([](HeroPage* page) { page->showPvpReward("3_120_6"); }, true));
    add("events", "title", "Event list", titlePopup([](Title* t) { t->showEventPopup(); }));
    add("events-monthly", "title", "The monthly event's missions", titlePopup([](Title* t) {
            t->showEventPopup();
            // The cast gives null both when no child has that name and when it is of another
            // class. In either case the click is left out and the event list stays the popup on
            // top.
            if (auto* events = dynamic_cast<EventPopup*>(t->getChildByName("eventPopup"))) events->onMonthlyEventClick();
        }));
    add("events-roulette", "title", "The mid-month roulette", titlePopup([](Title* t) {
            t->showEventPopup();
            if (auto* events = dynamic_cast<EventPopup*>(t->getChildByName("eventPopup"))) events->onMidMonthEventClick();
        }));

    // ---------------------------------------------------------------- home base and army
    add("base", "base", "The own base", [](ScreenSession& s) -> engine::Node* {
        // The base pointer is not needed here; the page is asked for afterwards, with the village
        // and the HUD both in view.
        openGrownBase(s);
        return ScreenSession::page();
    });
    add("base-new-player", "base", "A new player's base with the base tutorial", [](ScreenSession& s) -> engine::Node* {
        // Set before the scene is built so that the tutorial starts. The entry goes straight to
        // HelloWorld::scene and not through openGrownBase, which would first store the grown
        // village.
        storeKey::set(storeKey::kBattleTutorialDone, false);
        GameManager::getInstance()->nextScene = GameManager::kOwnBaseScene;
        s.show(HelloWorld::scene(GameManager::kOwnBaseScene, 0, false), 3);
        return ScreenSession::page();
    });
    add("base-castle-selected", "base", "The castle selected: its buttons", [](ScreenSession& s) -> engine::Node* {
        BattleHud* base = openGrownBase(s);
        if (!base) return nullptr;
        // Selecting through the handler spares a tap at a place on the map. The buttons that
        // appear are part of the page and not a popup, so the page is returned after a short wait.
        base->onUnitSelected(villageObject(base, UnitType::kCastle));
        s.settle(0.5);
        return ScreenSession::page();
    });
    add("base-mine-selected", "base", "A mine selected: its buttons", [](ScreenSession& s) -> engine::Node* {
        BattleHud* base = openGrownBase(s);
        if (!base) return nullptr;
        base->onUnitSelected(villageObject(base, UnitType::kGoldMine));
        s.settle(0.5);
        return ScreenSession::page();
    });
    add("base-castle-info", "base", "Castle information", basePopup([](BattleHud* base) {
            // showInfoPopup is not told which building to show; it works on the selection, so the
            // castle must be selected first. Its argument chooses the form: false for information,
            // true for the upgrade.
            base->onUnitSelected(villageObject(base, UnitType::kCastle));
            base->showInfoPopup(false);
        }));
    add("base-castle-upgrade", "base", "Castle upgrade", basePopup([](BattleHud* base) {
            base->onUnitSelected(villageObject(base, UnitType::kCastle));
            base->showInfoPopup(true);
        }));
    add("base-mine-upgrade", "base", "Mine upgrade", basePopup([](BattleHud* base) {
            base->onUnitSelected(villageObject(base, UnitType::kGoldMine));
            base->showInfoPopup(true);
        }));
    add("base-workers", "base", "Workers popup", basePopup([](BattleHud* base) { base->onWorkerClick(); }));
    add("base-no-worker", "base", "No worker free: finish for gems",
        basePopup([](BattleHud* base) { base->showNotEnoughWorkerUseGem(); }));
    add("base-shop", "base", "Shop: buildings", basePopup([](BattleHud* base) { base->onShopClick(); }));
    add("base-shop-gold", "base", "Shop: gold packs", basePopup([](BattleHud* base) { base->onMoreGoldClick(); }));
    add("base-shop-lumber", "base", "Shop: lumber packs", basePopup([](BattleHud* base) { base->onMoreTreeClick(); }));
    add("base-gem-reward", "base", "Reward box: gems, gold and lumber",
        basePopup([](BattleHud* base) { base->showGemRewardMessageBox("Daily gift", 50, 1000, 500); }));
    add("base-battle", "base", "Battle popup: raids and local battles",
        basePopup([](BattleHud* base) { base->onBattleClick(); }));
    add("base-defence-record", "base", "Defence record", basePopup([](BattleHud* base) { base->onDefenceRecordClick(); }));
    add("base-missions", "base", "Daily missions", basePopup([](BattleHud* base) { base->onMissionClick(); }));
    add("base-attendance", "base", "Attendance board", basePopup([](BattleHud* base) { base->onDailyRewardClick(); }));
    add("base-video-store", "base", "Video store", basePopup([](BattleHud* base) { base->onVideoStoreClick(); }));
    add("base-big-worker", "base", "The big worker's explanation",
        basePopup([](BattleHud* base) { base->showTutorialWithBigWorker("Workers build and gather for you."); }));
    add("base-ban", "base", "Blocked account notice", [](ScreenSession& s) -> engine::Node* {
        BattleHud* base = openGrownBase(s);
        if (!base) return nullptr;
        // The same shared flag as in title-ban, here raised under a running base. It is cleared
        // before the return, whether or not the notice appeared.
        TolvaneServerManager::getInstance()->isBannedUser = true;
        s.settle(0.5);
        TolvaneServerManager::getInstance()->isBannedUser = false;
        return base->getChildByName("banNotice");
    });
    add("army-units", "base", "Train popup: units tab", trainTab("btnTab0"));
    add("army-fusion", "base", "Train popup: fusion tab", trainTab("btnTab1"));
    add("army-draws", "base", "Train popup: draws tab", trainTab("btnTab2"));
    add("army-unit-info", "base", "Unit info of a soldier", basePopup([](BattleHud* base) {
            base->onTrainClick();
            base->showUnitTrainInfo(0, 1, 2);
        }));
    // Three layers are stacked: the train popup, the unit's info and the question. Each call
    // relies on the one before it, and topPopup finds the question.
    add("army-fire", "base", "Unit info: fire the soldier?", basePopup([](BattleHud* base) {
            base->onTrainClick();
            base->showUnitTrainInfo(0, 1, 2);
            base->onFireUnitClick();
        }));
    add("army-draw-show", "base", "A draw of eleven soldiers", basePopup([](BattleHud* base) {
            base->onTrainClick();
            // A fixed list takes the place of a random draw: 1 to 5 twice and one more 1 make
            // eleven, so the show also has to cope with repeated soldiers.
            base->showItemGetAndAddToBag({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1});
        }));
    add("army-draw-rates", "base", "Draw rates", basePopup([](BattleHud* base) {
            base->onTrainClick();
            base->onTrainGachaInfoClick();
        }));
    add("army-hero-page", "base", "The hero page over the train popup", basePopup([](BattleHud* base) {
            // The base is already open when this runs, but the hero page is not: storing the
            // heroes before onHeroClick is early enough for it.
            storeSomeHeroes();
            base->onTrainClick();
            base->onHeroClick();
        }));
    add("raid-matchmaking", "base", "Matchmaking wait screen", [](ScreenSession& s) -> engine::Node* {
        GameManager::getInstance()->nextScene = GameManager::kRaidScene;
        engine::Scene* scene = engine::Scene::create();
        // The wait screen is put into an empty scene by hand, with no base beneath it. If create
        // fails, the scene is still shown, just without the screen.
        if (FindMatch* wait = FindMatch::create()) scene->addChild(wait);
        s.show(scene, 1);
        return ScreenSession::page();
    });
    // ---------------------------------------------------------------- battles
    add("battle-stage0", "battle", "Campaign stage 0: the tutorial's talk box over the HUD",
        [](ScreenSession& s) -> engine::Node* {
            // Four seconds instead of the usual two let the tutorial get as far as its talk box,
            // which is then looked up by name; the result is null if it has not come up.
            HudLayer* hud = openBattle(s, 0, 4);
            return hud ? hud->getChildByName("tutorialNode") : nullptr;
        });
    add("battle-stage1", "battle", "Campaign stage 1: the HUD", [](ScreenSession& s) -> engine::Node* {
        openBattle(s, 1);
        return ScreenSession::page();
    });
    add("battle-worker-selected", "battle", "A worker selected: the command ring", [](ScreenSession& s) -> engine::Node* {
        openBattle(s, 1);
        if (HelloWorld* world = GameManager::getInstance()->getWorld()) {
            // If the stage gives the player no worker, nothing is selected and the entry shows the
            // plain HUD.
            if (EnemyBase* worker = ownUnit(UnitType::kWorker)) world->selectUnit(worker);
            s.settle(0.5);
        }
        return ScreenSession::page();
    });
    add("battle-castle-selected", "battle", "The castle selected: training", [](ScreenSession& s) -> engine::Node* {
        openBattle(s, 1);
        if (HelloWorld* world = GameManager::getInstance()->getWorld()) {
            if (EnemyBase* castle = ownUnit(UnitType::kCastle)) world->selectUnit(castle);
            s.settle(0.5);
        }
        return ScreenSession::page();
    });
    add("battle-local", "battle", "A local battle", [](ScreenSession& s) -> engine::Node* {
        s.openStage(0, GameManager::kLocalBattleScene);
        return ScreenSession::page();
    });
    add("battle-arena", "battle", "Hero arena of 6", [](ScreenSession& s) -> engine::Node* {
        // The full deck must be stored before the scene is built, since the arena asks for twelve
        // heroes.
        storeSomeHeroes(true);
        GameManager* gm = GameManager::getInstance();
        gm->nextScene = 1;
        engine::Scene* scene = HelloWorld::scene(1, 6, false);
        // The mode is set on the finished world before the scene is shown, so it is in force from
        // the first frame run. Its 6 matches the 6 given to HelloWorld::scene; change both
        // together.
        if (HelloWorld* world = gm->getWorld()) world->setPvpMode(6);
        s.show(scene, 2);
        return ScreenSession::page();
    });
    add("battle-colosseum", "battle", "Colosseum battle", [](ScreenSession& s) -> engine::Node* {
        // openBattle leaves this flag alone, so it holds while the world is built and for the two
        // seconds it runs. It is cleared afterwards to keep later campaign battles from turning
        // into colosseum ones.
        GameManager::getInstance()->isColosseum = true;
        openBattle(s, 1);
        GameManager::getInstance()->isColosseum = false;
        return ScreenSession::page();
    });
    add("battle-raid", "battle", "A raid on another player's base", [](ScreenSession& s) -> engine::Node* {
        GameManager* gm = GameManager::getInstance();
        // The raid's target is read from these GameManager fields, so they are filled before the
        // scene is built. The three lists are emptied to drop troops and heroes an earlier raid
        // may have left there.
        gm->raidEnemyID = "rival-7";
        gm->raidEnemyName = "Rival";
        gm->raidEnemyBuildings = kGrownVillage;
        gm->raidEnemyDeck.clear();
        gm->raidEnemyHeroDeck.clear();
        gm->raidEnemyHeroPos.clear();
        gm->nextScene = GameManager::kRaidScene;
        s.show(HelloWorld::scene(GameManager::kRaidScene, 0, false), 2);
        return ScreenSession::page();
    });
    add("battle-raid-result", "battle", "A raid's result popup", [](ScreenSession& s) -> engine::Node* {
        GameManager* gm = GameManager::getInstance();
        gm->raidEnemyID = "rival-7";
        gm->raidEnemyName = "Rival";
        gm->raidEnemyBuildings = kGrownVillage;
        gm->nextScene = GameManager::kRaidScene;
        s.show(HelloWorld::scene(GameManager::kRaidScene, 0, false), 1);
        HudLayer* hud = gm->getHudLayer();
        if (!hud) return nullptr;
        // The result is asked for after a second of battle, without playing the raid to its end.
        // Three more seconds pass before the popup is looked up by name among the HUD's children.
        hud->showRaidResultWithSaveRecord();
        s.settle(3);
        return hud->getChildByName("raidResultPopup");
    });
    add("battle-menu", "battle", "Battle menu", battlePopup(1, [](HudLayer* hud) { hud->onMenuClick(); }));
    // The save and load buttons belong to the battle menu, so onMenuClick comes first in both slot
    // entries.
    add("battle-save-slots", "battle", "Battle menu: save slots", battlePopup(1, [](HudLayer* hud) {
            hud->onMenuClick();
            hud->onSaveClick();
        }));
    add("battle-load-slots", "battle", "Battle menu: load slots", battlePopup(1, [](HudLayer* hud) {
            hud->onMenuClick();
            hud->onLoadClick();
        }));
    add("battle-options", "battle", "Battle options", battlePopup(1, [](HudLayer* hud) { hud->onOptionClick(); }));
    // openBattle has stopped the world's own timed offer, so this call is what brings the offer
    // up, at a known moment.
    add("battle-support", "battle", "Support offer", battlePopup(1, [](HudLayer* hud) { hud->showSupportOffer(); }));
    // The six seconds leave time for the result's counting to finish; the default of 1.5 s is
    // meant for popups that are merely opened.
    add("battle-win", "battle", "Win popup after its count", battlePopup(1, [](HudLayer*) { endBattle(true); }, 6, "winPopup"));
    // A lost battle uses the same node name as a won one, so "winPopup" is right here as well.
    add("battle-lose", "battle", "Lose popup", battlePopup(1, [](HudLayer*) { endBattle(false); }, 6, "winPopup"));
    // The battle has to be won first, because the prompt follows the OK of the win popup. The
    // handler is called with a null sender, as no button was really pressed.
    add("battle-rate", "battle", "Rate prompt after a won stage", battlePopup(1, [](HudLayer* hud) {
            endBattle(true);
            hud->onOkFromWinPopup(nullptr);
        }, 2, "ratePopup"));
    add("battle-campaign-chest", "battle", "Campaign chest over the win popup", battlePopup(1, [](HudLayer* hud) {
            endBattle(true);
            // Stage 1 is the first chapter's chest turn, and its chest has rested long enough.
            GameManager* gm = GameManager::getInstance();
            // The index 0 stands for the first chapter and must be the same for the stage and the
            // time. Both are written after endBattle, so they replace anything the battle's end
            // stored there, and before the offer reads them.
            storeKey::set(storeKey::kCampaignChestStage, 1, 0);
            // Four hours are 4 * 3600 = 14400 seconds, taken from the server's clock and not the
            // machine's. The pointer from c_str() is needed just for the length of this call.
            gm->saveTime(storeKey::kCampaignChestTime.nameOf(0).c_str(),
                         TolvaneServerManager::getInstance()->getCurrentTimeT() - 4 * 3600);
            hud->offerCampaignChest();
        }, 2, "campaignChest"));
    add("battle-peer-wait", "battle", "A lobby match waiting for the other player's frames",
        [](ScreenSession& s) -> engine::Node* {
            openMultiplayBattle(s, 2);
            return ScreenSession::page();
        });
    add("battle-connection-lost", "battle", "A lobby match whose link was lost: the result without a winner",
        [](ScreenSession& s) -> engine::Node* {
            HudLayer* hud = openMultiplayBattle(s, ScreenSession::kHostSeconds);
            HelloWorld* world = GameManager::getInstance()->getWorld();
            if (!hud || !world) return nullptr;
            // The link is broken from the world's side, as a lost connection would do it. Both the
            // HUD and the world must exist, and the result then gets six seconds, like the other
            // battle results.
            world->breakMatch(HelloWorld::kDisconnected);
            s.settle(6);
            return hud->getChildByName("winPopup");
        });
    add("battle-arena-result", "battle", "Hero arena result", [](ScreenSession& s) -> engine::Node* {
        storeSomeHeroes(true);
        GameManager* gm = GameManager::getInstance();
        gm->nextScene = 1;
        engine::Scene* scene = HelloWorld::scene(1, 6, false);
        if (HelloWorld* world = gm->getWorld()) world->setPvpMode(6);
        s.show(scene, 1);
        HudLayer* hud = gm->getHudLayer();
        if (!hud) return nullptr;
        hud->showPvpResult(true);
        s.settle(2);
        // The result picture is searched for through the HUD's whole tree, since it need not be a
        // direct child as the popups fetched by getChildByName are.
        return engine::ui::Helper::seekNodeByName(hud, "imgResult");
    });
    // ---------------------------------------------------------------- story, rooms, editor
    add("story-stage0", "battle", "The story before stage 0: a speech box", [](ScreenSession& s) -> engine::Node* {
        // The scene asked for below is plain stage 0; it is nextScene, set beforehand, that makes
        // the story play ahead of the battle.
        GameManager::getInstance()->nextScene = GameManager::kStoryIntroScene;
        s.show(HelloWorld::scene(0, 0, false), 5);
        return ScreenSession::page();
    });
    add("credits", "battle", "End credits", [](ScreenSession& s) -> engine::Node* {
        engine::Scene* scene = engine::Scene::create();
        if (EndingCredit* credits = EndingCredit::create()) scene->addChild(credits);
        s.show(scene, 3);
        return ScreenSession::page();
    });
    add("chat", "title", "Chat room", titlePopup([](Title* t) { t->onChatClick(); }));
    add("lobby", "title", "Multiplay lobby: quick match", titlePopup([](Title* t) { t->onMultiplayClick(); }));
    add("uploaded-maps", "title", "Uploaded maps", titlePopup([](Title* t) { t->onUploadedClick(); }));
    add("editor", "battle", "Map editor with its brushes", [](ScreenSession& s) -> engine::Node* {
        s.openEditor();
        return ScreenSession::page();
    });
    add("editor-menu", "battle", "Map editor: menu and save slots", [](ScreenSession& s) -> engine::Node* {
        EditorHud* hud = s.openEditor();
        if (!hud) return nullptr;
        hud->onMenuClick();
        s.settle();
        return ScreenSession::topPopup(hud);
    });
    add("editor-upload", "battle", "Map editor: the upload form", [](ScreenSession& s) -> engine::Node* {
        EditorHud* hud = s.openEditor();
        if (!hud) return nullptr;
        hud->showUpload();
        s.settle();
        return ScreenSession::topPopup(hud);
    });
    add("editor-unit-detail", "battle", "Map editor: a unit's detail", [](ScreenSession& s) -> engine::Node* {
        EditorHud* hud = s.openEditor();
        // The world is taken from the HUD, so a failed editor gives null for both and the entry
        // ends before either is used.
        EditorWorld* world = hud ? hud->world : nullptr;
        if (!hud || !world) return nullptr;
        // The unit is placed on tile (20, 55), and the options are opened at the position of that
        // same tile, so the two must be kept alike. The single frame in between lets the world
        // take in the new unit before the HUD looks for it.
        world->brushTile(3, engine::Vec2(20, 55));
        s.frames(1);
        hud->showOptions(world->getPositionFromTileCoordinate(20, 55), false);
        hud->showEditDetail();
        s.settle();
        return ScreenSession::topPopup(hud);
    });
    // The detail stands under the HUD's top row and option buttons (its place in the HUD's order is fixed):
    // the menu and the unit's options stay at work beside it.
    screens.back().modal = false;
    add("editor-result", "battle", "Map editor: the result of a played map", [](ScreenSession& s) -> engine::Node* {
        EditorHud* hud = s.openEditor();
        if (!hud) return nullptr;
        // Shows the result straight from the editor's HUD, without playing the map. The popup is
        // fetched by name after three seconds for its opening.
        hud->showWinPopup(true);
        s.settle(3);
        return hud->getChildByName("winPopup");
    });
    return screens;
}

}  // namespace

// The list is built on the first call and shared by all later ones, so references to its screens
// stay valid until the program ends. Calling this opens no screen.
const std::vector<Screen>& catalogue() {
    static const std::vector<Screen> screens = build();
    return screens;
}

// Lists each group once, in the order of its first entry, which for this catalogue gives title,
// base, battle. Moving entries around in build can therefore change the order of the groups.
std::vector<std::string> groups() {
    std::vector<std::string> out;
    for (const Screen& s : catalogue())
        if (std::find(out.begin(), out.end(), s.group) == out.end()) out.push_back(s.group);
    return out;
}

}  // namespace screens
