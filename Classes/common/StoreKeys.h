// StoreKeys: every key of the settings store that the game reads or writes,
// each with its type, its default (what a reader gets while the key is absent)
// and the class that writes it. The spellings are the stored ones, misspellings
// included: a player's saved settings are read with them, so never correct one.
//
// Readers and writers go through storeKey::get / set / has below, never through
// the store's own typed calls, so every reader uses the listed default and a
// key is spelled here alone. tests/game/core/store_keys_test.cpp walks kAllKeys
// (every name unique) and the game's sources (no key spelled, no typed store
// call outside this file). A new key goes into its group and into kAllKeys.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "storage/UserDefault.h"

namespace storeKey {

// One key, with the value a reader gets while it is absent.
template <class T>
struct Key {
    const char* name;
    T fallback;
};
using IntKey = Key<int>;
using FloatKey = Key<float>;
using BoolKey = Key<bool>;
using TextKey = Key<const char*>;

namespace detail {
// The name a family's printf format of int arguments spells.
template <class... Ints>
std::string spell(const char* format, Ints... numbers) {
    char name[128];
    std::snprintf(name, sizeof name, format, static_cast<int>(numbers)...);
    return name;
}
}  // namespace detail

// A family of keys spelled from a printf format of int arguments ("KEY_UNITS_DECK_%d").
template <class T>
struct KeyFamily {
    const char* format;
    T fallback;
    template <class... Ints>
    std::string nameOf(Ints... numbers) const {
        return detail::spell(format, numbers...);
    }
};

// A family of record names: each record is the int keys <name><field> of one
// field list below; a field never written reads 0.
struct RecordFamily {
    const char* format;
    std::string nameOf(int index) const { return detail::spell(format, index); }
};
inline constexpr int kFieldFallback = 0;
// One record of that kind under a fixed name.
struct TimeRecord {
    const char* name;
};
// Unit records (GameManager::saveUnitInfo): unit type, level + 100 x rank, x, y.
inline constexpr const char* kUnitTypeField = "_unitType";
inline constexpr const char* kLevelAndRankField = "_levelAndRank";
inline constexpr const char* kXField = "_x";
inline constexpr const char* kYField = "_y";
inline constexpr const char* kUnitRecordFields[] = {kUnitTypeField, kLevelAndRankField, kXField, kYField};
// Time records (GameManager::saveTime): years since 1900, month 0-11, day, hour, minute, second.
inline constexpr const char* kTimeRecordFields[] = {"_year", "_month", "_day", "_hour", "_min", "_sec"};

// --- Server choice and account (Intro, TolvaneServerManager) ---
// int; absent: never chosen (Intro asks). 1 is the second server, every other value the first. Set by Intro.
inline constexpr IntKey kServerSlot{"KEY_SERVER", -1};
// text; the player's name. Set by TolvaneServerManager (rename, change name, user data).
inline constexpr TextKey kPlayerName{"KEY_Name", ""};
// text; the id the server gave at registration, "-1": no account yet. Set by TolvaneServerManager
// (register, change account) and Title (the platform id's account, a broken id dropped).
inline constexpr TextKey kSavedId{"KEY_SAVED_ID", "-1"};
// text; the player's record id (shorter than 2 characters: none). Set by TolvaneServerManager and Title ("_" by the
// network reset).
inline constexpr TextKey kRecordId{"KEY_RID", ""};
// text; the id of the player's entry in the colosseum league, "": none yet. Set by TolvaneServerManager
// (the score post's reply).
inline constexpr TextKey kArenaRecordId{"KEY_ARENA_RID", ""};

// --- Player record, as the server's user data reply stores it (TolvaneServerManager) ---
// int; the player's raid trophies, 1000 at the start. Also read by the raid result (HudLayer).
inline constexpr IntKey kTrophy{"KEY_TROPHY", 1000};
// int; rises only. Also counted up by the battle world at each colosseum win.
inline constexpr IntKey kArenaClearCount{"KEY_ARENA_CLEAR_COUNT", 0};
// int; the last campaign stage cleared, -1 none; rises only.
inline constexpr IntKey kLastClearStage{"LastClearStage", -1};
// text; one character per worker slot 0-3, '1': that slot is open whatever its condition.
inline constexpr TextKey kSpecialUnits{"KEY_SPECIAL_UNITS", "1000"};
inline constexpr TextKey kBuildings{"KEY_BUILDINGS", ""};
inline constexpr TextKey kUnitInventoryText{"KEY_UNITS_INVENTORY", ""};
inline constexpr TextKey kUnitDeckText{"KEY_UNITS_DECK", ""};
inline constexpr TextKey kHeroDeckText{"KEY_UNITS_HERO_DECK", ""};
inline constexpr TextKey kHeroInventoryText{"KEY_UNITS_HERO_INVENTORY", ""};
inline constexpr TextKey kDefenceRecord{"KEY_DEFENCE_RECORD", ""};
// text; three digits.
inline constexpr TextKey kSearchState{"KEY_SEARCH_STATE", "000"};
// text; the unit types of the three hire slots, "%d,%d,%d". Set by hiring and TolvaneServerManager.
inline constexpr TextKey kSearchUnits{"KEY_SEARCH_UNITS", "1,2,1"};
inline constexpr TextKey kShieldEndTime{"KEY_SHIELD_END_TIME_STR", ""};
inline constexpr TextKey kLastLaunchDate{"KEY_LAST_LAUNCH_DATE", ""};
inline constexpr TextKey kFirstLaunchDate{"KEY_FIRST_LAUNCH_DATE", ""};
// int; days from the first launch to the server's day of the reply.
inline constexpr IntKey kDayCount{"DayCount", 0};
// int; the tile (column, row from the top) where hero %d of the hero deck stands on the base, -1: none
// saved. Also set by the base when the figures stop walking.
inline constexpr KeyFamily<int> kHeroPosX{"KEY_HERO_POS_X_FORMAT_%d", -1};
inline constexpr KeyFamily<int> kHeroPosY{"KEY_HERO_POS_Y_FORMAT_%d", -1};

// --- Monthly event (GameManager; the event info by TolvaneServerManager) ---
// bool; true lets the next user data reply replace the event info. Set by Title (an account switch).
inline constexpr BoolKey kMonthlyEventInvalidate{"KEY_MONTHLY_EVENT_INFO_INVALIDATE", false};
inline constexpr TextKey kMonthlyEventInfo{"KEY_MONTHLY_EVENT_INFO", ""};
// int; the server month (1-12) of the stored progress, -1 never reset.
inline constexpr IntKey kMonthlyEventMonth{"KEY_MONTHLY_EVENT_INFO_MONTH", -1};
inline constexpr IntKey kMonthlyEventReceiveCount{"KEY_MONTHLY_EVENT_INFO_RECEIVE_COUNT", 0};
// int; progress of mission %d, negative: closed.
inline constexpr KeyFamily<int> kMonthlyEventProgress{"KEY_MONTHLY_EVENT_INFO_PROGRESS_FORMAT_%d", 0};

// --- Currencies and volumes (GameManager) ---
inline constexpr IntKey kCoin{"coinCount", 0};
inline constexpr IntKey kGem{"KEY_GEM_COUNT", 0};
inline constexpr IntKey kTree{"KEY_TREE_COUNT", 0};
inline constexpr IntKey kWoodKey{"KEY_WOOD_KEY_COUNT", 0};
inline constexpr IntKey kGoldKey{"KEY_GOLD_KEY_COUNT", 0};
// float; the getter's default. The first launch stores kFirstLaunchMusicVolume (GameManager::initGameManager).
inline constexpr FloatKey kMusicVolume{"MusicVolumn", 1.0f};
inline constexpr float kFirstLaunchMusicVolume = 0.3f;
// float; 0 or less silences the effects.
inline constexpr FloatKey kSoundVolume{"SoundVolumn", 1.0f};

// --- Language (LanguageManager) ---
// int; the chosen language number, -1: follow the device. Set by Title (the language popup, from its first opening).
inline constexpr IntKey kSelectedLanguage{"SelectedLanguage", -1};

// --- Title ---
// int; golden tickets; one more after each ticket video (Title).
inline constexpr IntKey kGoldenTicket{"KEY_GOLDEN_TICKET", 1};
// bool; the platform id's account has been looked up for the current account. Set by Title.
inline constexpr BoolKey kIdExistCheckDone{"KEY_ID_EXIST_CHECK_DONE", false};
// text; the account id on the server before a server move, "-1": none pending. Set by the server
// move; Title's battle button uploads the whole record once and resets it.
inline constexpr TextKey kPreviousId{"KEY_PREVIOUS_ID", "-1"};
// int; the difficulty the chapter screen shows: 0 normal, 1 hell, 2 easy, 3 hard. Set by the chapter screen.
inline constexpr IntKey kDifficultyMode{"KEY_DIFFICULTY_MODE", 0};
// bool; true until the first title. Set by Title.
inline constexpr BoolKey kFirstLaunch{"KEY_FIRST_LAUNCH", true};
// int; the server day the free golden ticket was used. Set by the colosseum.
inline constexpr IntKey kGoldenTicketFreeUsedDay{"KEY_GOLDEN_TICKET_FREE_USED_DAY", 0};
// bool; the free golden ticket of the day is still there. Set by the colosseum.
inline constexpr BoolKey kGoldenTicketFree{"KEY_GOLDEN_TICKET_FREE", true};
// int; the colosseum league shown. Set by Title (3, the league of the day), the colosseum and the battle
// world (the league service's answer to a score).
inline constexpr IntKey kColosseumLeagueIndex{"KEY_CURRENT_COLOSSEUM_LEAGUE_INDEX", 3};
// bool; the hero data must be fetched again before the hero page opens. Set by Title (an account switch).
inline constexpr BoolKey kHeroInvalidate{"KEY_HERO_INVALIDATE", false};
// bool; the base must fetch its data again. Set by Title (an account switch).
inline constexpr BoolKey kBattleDataInvalidate{"KEY_BATTLE_DATA_INVALIDATE", false};
// int; the last server reward notice collected. Set by the post box.
inline constexpr IntKey kReceivedRewardIndex{"KEY_RECEIVED_REWARD_INDEX", 0};
// text; server time (19 characters) when the wood / gold hero chest is next free. Set by the hero page.
inline constexpr TextKey kWoodChestNextFree{"KEY_WOOD_CHEST_GACHA_NEXT_FREE_TIME2", ""};
inline constexpr TextKey kGoldChestNextFree{"KEY_GOLD_CHEST_GACHA_NEXT_FREE_TIME2", ""};
// int; the stage (0-11) of chapter %d that carries its campaign chest. Set by the campaign chest.
inline constexpr KeyFamily<int> kCampaignChestStage{"KEY_CAMPAIGN_CHEST_STAGE_INDEX_%d", 0};
// int; the server day the monthly attendance was last counted, -1 never. Set by Title.
inline constexpr IntKey kMonthlyEventAttendDay{"KEY_MONTHLY_EVENT_ATTEND_DAY", -1};
// text; the server date ("YYYY-MM-DD") of that attendance, "" before it was kept (the day alone then decides).
// Set by Title with the day.
inline constexpr TextKey kMonthlyEventAttendDate{"KEY_MONTHLY_EVENT_ATTEND_DATE", ""};

// --- Hero arena ---
// int; the player's trophies in the 6-hero and the 12-hero arena. Set by TolvaneServerManager (the ranking
// reply) and Title (1000 by the network reset). The opponent search sends 0 while never stored; the battle HUD's
// result reads the default.
inline constexpr IntKey kPvp6Trophy{"KEY_PVP6_TROPHY", 1000};
inline constexpr IntKey kPvp12Trophy{"KEY_PVP12_TROPHY", 1000};
// text; server time text of the last watched ticket video of the 6-hero and the 12-hero arena; the default lets
// the first video play at once. Set by the hero page.
inline constexpr TextKey kLastPvp6TicketVideo{"KEY_LAST_VIDEO_FOR_PVP6_TICKET_WATCHED_TIME", "2019-10-30T15:46:00"};
inline constexpr TextKey kLastPvp12TicketVideo{"KEY_LAST_VIDEO_FOR_PVP12_TICKET_WATCHED_TIME", "2019-10-30T15:46:00"};

// --- Hero page (HeroPage) ---
// int; the inventory's card order: 0 by slot (list order), 1 by rarity.
inline constexpr IntKey kHeroArrangeType{"KEY_HERO_ARRANGE_TYPE", 0};
// bool; the player chose "never show" in the hero alert.
inline constexpr BoolKey kHeroAlertNeverShow{"KEY_HERO_ALERT_NEVER_SHOW", false};
// bool; the hero page's tutorial was seen to its last text.
inline constexpr BoolKey kHeroPageTutorialDone{"KEY_HERO_PAGE_TUTORIAL_DONE", false};
// bool; hero type %d is known to the collection (the draw rates show its name). Nothing in the game sets it yet.
inline constexpr KeyFamily<bool> kCollectionUnlocked{"KEY_COLLECTION_UNLOCKED_FORMAT%d", false};

// --- Post box and roulette (Title's post box, RoulettePopup) ---
// text; the post box string the server last sent ("kind-value-text" items joined by "|"), less the gifts taken
// since. Set by Title (the post box).
inline constexpr TextKey kPostMessage{"KEY_POST_MESSAGE", ""};
// int; the server day of the month of the last free roulette roll, 0 never. Set by RoulettePopup.
inline constexpr IntKey kRouletteRollDay{"KEY_MID_MONTH_ROULETTE_ROLL_DAY", 0};
// text; the server date ("YYYY-MM-DD") of that roll; absent on installs that rolled before it was kept. Set by
// RoulettePopup.
inline constexpr TextKey kRouletteRollDate{"KEY_MID_MONTH_ROULETTE_ROLL_DATE", ""};
// time record; the server time the last roulette video ended, the start of its cool-down. Set by RoulettePopup.
inline constexpr TimeRecord kRouletteVideoWatchedTime{"KEY_MID_MONTH_ROULETTE_VIDEO_WATCHED_TIME"};
// bool; a watched video's roll is waiting to be used. Set by RoulettePopup.
inline constexpr BoolKey kRouletteVideoRollWaiting{"KEY_ROULETTE_VIDEO_BUTTON_ENABLED", false};

// --- Battle results (HelloWorld's end of battle, HudLayer's result popups) ---
// int; the last stage cleared at difficulty 1 (hell), 2 (easy) and 3 (hard), -1 none; rise only. Set by the
// win popup's OK (difficulty 0 is kLastClearStage).
inline constexpr IntKey kHellClearStage{"KEY_HARD_MODE_CLEAR_STAGE", -1};
inline constexpr IntKey kEasyClearStage{"KEY_EASY_MODE_CLEAR_STAGE", -1};
inline constexpr IntKey kHardClearStage{"KEY_HAD_MODE_CLEAR_STAGE", -1};
// bool; the player chose "never show" in the rate prompt. Set by the rate prompt.
inline constexpr BoolKey kRatePopupNeverShow{"KEY_RATE_POPUP_NEVER_SHOW", false};
// int; the seconds to the end of the server week noted at the last weekly trophy reset of the 6-hero and the
// 12-hero arena, -1 never. Set by the arena's result panel.
inline constexpr IntKey kPvp6LastTimeLeft{"KEY_PVP6_LAST_TIME_LEFT", -1};
inline constexpr IntKey kPvp12LastTimeLeft{"KEY_PVP12_LAST_TIME_LEFT", -1};
// bool; the day's missions done: a colosseum, a local battle, a raid and the day's campaign stage won. Set by
// the battle world's end of battle; the base's daily missions read them.
inline constexpr BoolKey kDailyMissionArena{"KEY_DAILY_MISSION_ARENA", false};
inline constexpr BoolKey kDailyMissionLocalBattle{"KEY_DAILY_MISSION_LOCAL_BATTLE", false};
inline constexpr BoolKey kDailyMissionNetworkBattle{"KEY_DAILY_MISSION_NETWORK_BATTLE", false};
inline constexpr BoolKey kDailyMissionCampaign{"KEY_DAILY_MISSION_CAMPAIGN", false};
// int; the best colosseum clear time in whole seconds (lower is better), 0 none. Set by the battle world.
inline constexpr IntKey kColosseumScore{"KEY_COLOSSEUM_SCORE", 0};

// --- Local battles (HudLayer's raid result) ---
// bool; local battle stage %d has paid its first-clear reward.
inline constexpr KeyFamily<bool> kSinglePlayClear{"KEY_SINGLE_PLAY_CLEAR_FORMAT_%d", false};
// int; the stars of the latest win of local battle stage %d. No reader yet.
inline constexpr KeyFamily<int> kSinglePlayStars{"KEY_SINGLE_PLAY_STAR_FORMAT_%d", 0};

// --- Multiplay (MultiplayManager; the lobby shows it) ---
// int; the player's multiplay trophies, sent with a quick match. No writer yet.
inline constexpr IntKey kMultiplayTrophy{"KEY_MULTIPLAY_TROPHY", 1000};

// --- Home base (BattleHud) ---
// int; the castle's level, read by the battle tables. Set by the base (loading, the castle's upgrade).
inline constexpr IntKey kCastleLevel{"KEY_CASTLE_LEVEL", 0};
// text, and a time record of the same name (GameManager::saveTime): what the collect button of the
// base's gold mine / lumbermill at (x / 50, y / 50) of its position stored; the button node bears the
// name too. The time record is the building's production clock, written by the base's collection
// (BattleHud); the text has no writer yet. The world copies both when it moves the building.
inline constexpr KeyFamily<const char*> kMineCollect{"newminebutton%d_%d", ""};
inline constexpr KeyFamily<const char*> kLumbermillCollect{"treeButton%d_%d", ""};
// bool; the base tutorial has been played. Set by the base tutorial; cleared by Title (the network reset).
inline constexpr BoolKey kBattleTutorialDone{"KEY_BATTLE_TUTORIAL_DONE", false};
// bool; all four workers have been bought; never false again. Set by the base's worker popup and by
// TolvaneServerManager (the record's "worker_bought").
inline constexpr BoolKey kWorkerBought{"KEY_WORKER_BOUGHT", false};
// int; the day of the month (1-31, UTC) of the server clock at the base's last refresh, 0 never.
inline constexpr IntKey kTodayInt{"KEY_TODAY_INT", 0};
// int; the day of the month (1-31, UTC) of the server clock at the last attendance claim, 0 never. Set by the
// attendance board.
inline constexpr IntKey kDailyRewardReceivedDay{"KEY_DAILY_REWARD_RECEIVED_DAY_INT", 0};
// bool; the reward of daily mission %d (0 arena, 1 campaign, 2 raid, 3 local battle) has been claimed. Set by
// the daily missions, cleared by them at the first refresh of a new server day.
inline constexpr KeyFamily<bool> kDailyMissionReceived{"KEY_DAILY_MISSION_RECEIVED_%d", false};
// text; the attendance cursor, the next of the board's 16 slots, written "%d_%d" with the cursor in both fields
// (only the first is read). Set by the attendance board.
inline constexpr TextKey kAttendCursor{"KEY_ATTEND_RCV_INFO_", "0_0"};
// int; the video store's step (0-11 the next to earn, 12 all taken) of the random, unit and gem tab. Set by the
// video grants; zeroed by the daily missions' reset at a new server day.
inline constexpr IntKey kVideoStoreRandomIndex{"KEY_VIDEO_STORE_RANDOM_INDEX", 0};
inline constexpr IntKey kVideoStoreUnitIndex{"KEY_VIDEO_STORE_UNIT_INDEX", 0};
inline constexpr IntKey kVideoStoreGemIndex{"KEY_VIDEO_STORE_GEM_INDEX", 0};
// time record; the server time of the last granted video of each video store tab; never written: far in the
// past. Set by the video grants.
inline constexpr TimeRecord kVideoStoreRandomWatchedTime{"KEY_VIDEO_STORE_RANDOM_WATCHED_TIME_STR"};
inline constexpr TimeRecord kVideoStoreUnitWatchedTime{"KEY_VIDEO_STORE_UNIT_WATCHED_TIME_STR"};
inline constexpr TimeRecord kVideoStoreGemWatchedTime{"KEY_VIDEO_STORE_GEM_WATCHED_TIME_STR"};
// int; units of the day the video store has granted, which picks the next one. Set by the unit tab's last step.
inline constexpr IntKey kVideoStoreUnitDay{"KEY_VIDEO_STORE_UNIT_DAY", 0};
// bool; set by every full load of the base (the deck is also kept as unit record keys).
inline constexpr BoolKey kDeckSaveReturnToIndividualSystem{"KEY_DECK_SAVE_RETURN_TO_INDIVIDUAL_SYSTEM", false};

// --- Army (BattleHud's train popup) ---
// int; the UTC day number (server seconds / 86400) of the last automatic renewal of the hire offer. Set by hiring.
inline constexpr IntKey kLastHireRefreshDay{"KEY_LAST_HIRE_REFRESH_DAY", 0};
// text; server time text of the next free single draw, "": free now. Set by the draws.
inline constexpr TextKey kGachaNextFreeTime{"KEY_GACHA_NEXT_FREE_TIME_STR", ""};
// time record; the server time of the last video draw; never written: far in the past. Set by the video grant.
inline constexpr TimeRecord kVideoGachaWatchedTime{"KEY_VIDEO_GACHA_WATCHED_TIME_STR"};
// int; pair code (unit type + 1000 x level) of the fusion running in slot %d (0-3), -1 idle. Set by fusion and by
// TolvaneServerManager (the record's "fusion").
inline constexpr KeyFamily<int> kFusionCode{"KEY_UPGRADE_UNIT_FORMAT%d", -1};
// time record; when the fusion of slot %d ends. Same writers.
inline constexpr RecordFamily kFusionEndTime{"KEY_UPGRADE_ENDTIME_FORMAT_STR%d"};

// --- Raids (BattleHud's defence record, Title's colosseum) ---
// bool; the defence record's one-time explanation has been shown. Set by the defence record popup.
inline constexpr BoolKey kDefenceRecordTutorialDone{"KEY_DEFENCE_RECORD_TUTORIAL_DONE", false};
// int; the colosseum league tier (0-9) whose word the colosseum shows; nothing writes it.
inline constexpr IntKey kColosseumLeague{"KEY_CURRENT_COLOSSEUM_LEAGUE", 0};
// time record; when the last ticket video was asked for (the next one waits an hour). Set by the colosseum.
inline constexpr TimeRecord kTicketVideoTime{"KEY_LAST_VIDEO_FOR_TICKET_WATCHED_TIME_STR"};
// text; the league placement last paid ("place_players"), "": none. The colosseum pays a placement once and
// forgets it when a reply carries none.
inline constexpr TextKey kArenaRewardPaid{"KEY_ARENA_REWARD_PAID", ""};

// --- Unit lists (GameManager): a count and that many unit records ---
inline constexpr IntKey kHeroInventoryCount{"KEY_UNITS_HERO_INVENTORY_COUNT", 0};
inline constexpr RecordFamily kHeroInventoryRecord{"KEY_UNITS_HERO_INVENTORY_FORMAT_%d"};
inline constexpr IntKey kHeroDeckCount{"KEY_UNITS_HERO_DECK_COUNT", 0};
inline constexpr RecordFamily kHeroDeckRecord{"KEY_UNITS_HERO_DECK_FORMAT_%d"};
inline constexpr IntKey kUnitInventoryCount{"KEY_UNITS_INVENTORY_COUNT", 0};
inline constexpr RecordFamily kUnitInventoryRecord{"KEY_UNITS_INVENTORY_%d"};
inline constexpr IntKey kUnitDeckCount{"KEY_UNITS_DECK_COUNT", 0};
inline constexpr RecordFamily kUnitDeckRecord{"KEY_UNITS_DECK_%d"};

// --- Time records (GameManager) ---
// The time the campaign chest of chapter %d was last offered (the battle HUD, at the offer); never written: far
// in the past.
inline constexpr RecordFamily kCampaignChestTime{"KEY_CAMPAIGN_CHEST_GET_TIME_%d"};

// --- Battle world (HelloWorld) ---
// text; the saved match of slot %d and its extra part. Written by HudLayer::saveCurrentStageData.
inline constexpr KeyFamily<const char*> kSavedMatch{"savedData%d", ""};
inline constexpr KeyFamily<const char*> kSavedMatchExtra{"savedDataExtra%d", ""};
// bool; whether blocker <index> of stage <a>_<b>_<c> stands on. Absent: off, but for blocker
// kBlockerOnWhenAbsent (read through blockerOn below). No writer yet.
inline constexpr KeyFamily<bool> kBlockerOn{"blocker_on_%d_%d_%d_%d", false};
inline constexpr int kBlockerOnWhenAbsent = 2;

// --- Map editor (EditorHud) ---
// text; the label of save slot %d (0-5): the save date "year/ m/ d", "EMPTY" while never saved. Set by the save.
inline constexpr KeyFamily<const char*> kMapSlotName{"KEY_MAP_SAVE_NAME_FORMAT%d", "EMPTY"};
// text; the user map text of save slot %d, "" while never saved. Set by the save.
inline constexpr KeyFamily<const char*> kMapSlotText{"KEY_MAP_SAVE_DATA_FORMAT%d", ""};

// --- Editor world (EditorWorld) ---
// text; the action game's stage to resume at, "%d_%d_%d". Set by the dungeon entrance and exit, the revive by
// death and the reset.
inline constexpr TextKey kLastSavePoint{"KEY_LAST_SAVE_POINT", ""};
// text; the action game's last check point, "%d_%d_%d"; nothing in this game writes it. A revive by death
// copies it into kLastSavePoint as stored (its readers take missing cells as 0).
inline constexpr TextKey kLastCheckPoint{"KEY_LAST_CHECK_POINT", "0_4_2"};
// int; the hero's health to resume the action game with. Written by the reset (EditorHud::processReset) alone.
inline constexpr IntKey kLastSaveHealth{"KEY_LAST_SAVE_HEALTH", 60};
// bool; pot <c> of room <b> of stage <a> has been broken. Cleared by the reset for a 0-9, b and c 0-4.
inline constexpr KeyFamily<bool> kPotBroken{"KEY_POT_BROKEN_FORMAT_%d_%d_%d", false};
// int; kills of one unit type, by its type id. Counted by EditorWorld::removeEnemy.
inline constexpr KeyFamily<int> kEnemyKillCount{"KEY_ENEMY_KILL_COUNT_FORMAT_%d", 0};

// --- Action game heroes and items (ItemSheets; both worlds) ---
// int; level of a hero slot, and its experience within the level. Written by addHeroExp.
inline constexpr KeyFamily<int> kHeroLevel{"KEY_HERO_LEVEL_%d", 0};
inline constexpr KeyFamily<int> kHeroExp{"KEY_HERO_EXP_%d", 0};
// text; a hero slot's name, and its row in the evolution sheet (its tier, raised by EditorHud::evolving).
inline constexpr KeyFamily<const char*> kHeroName{"KEY_HERO_NAME_%d", ""};
inline constexpr KeyFamily<const char*> kHeroTier{"hero_tier_%d", "0"};
// text; what a hero slot wears, empty for nothing. Written by equipping and the reset.
inline constexpr KeyFamily<const char*> kHeroWeapon{"KEY_HERO_WEAPON_%d", ""};
inline constexpr KeyFamily<const char*> kHeroHelmet{"KEY_HERO_HELMET_%d", ""};
inline constexpr KeyFamily<const char*> kHeroShield{"KEY_HERO_SHIELD_%d", ""};
inline constexpr KeyFamily<const char*> kHeroShoes{"KEY_HERO_SHOES_%d", ""};
// int; the weapon id of a weapon slot, -1 for an empty one.
inline constexpr KeyFamily<int> kWeaponInSlot{"WeaponInSlot%d", -1};
// int; a weapon slot's magazine and reserve counts. Written by the weapon row (legacy/WeaponRow).
inline constexpr KeyFamily<int> kLoadedBulletCountAtSlot{"LoadedBulletCountAtSlot%d", 0};
inline constexpr KeyFamily<int> kBulletCountAtSlot{"BulletCountAtSlot%d", 0};
// bool; a jewel's box has been opened. Written by the jewelry box; nothing reads it back.
inline constexpr KeyFamily<bool> kJewelCollected{"JewelCollectedFormat%d", false};
// text; the action game's bag, "type,name,count" per occupied slot, joined by commas. Written by Inventory.
inline constexpr TextKey kInventoryData{"inventory_data", ""};

// --- Action game stage records (both worlds' stage end, GameManager's progress) ---
// int; the best star count (0-3) of stage %d (the second) of theme %d (the first). Raised by showSuccessLayer.
inline constexpr KeyFamily<int> kStageStars{"T%dS%dC", 0};
// int; the sum of the best star counts. Moved with each raise of kStageStars.
inline constexpr IntKey kTotalStars{"Tt_SC", 0};
// int; enemies killed over all stages. Raised by saveCoinIfStarCollected.
inline constexpr IntKey kTotalKills{"KC", 0};
// int; mastery (0-7) of stage %d, counted over the themes (theme x 24 + stage). Raised by GameManager::addMastery.
inline constexpr KeyFamily<int> kStageMastery{"KEY_STAGE_MASTERY_%d", 0};
// int; interstitial-ad steps taken. Advanced by GameManager::showInterstitialAds.
inline constexpr IntKey kAdsCounter{"AdsCounter", 0};
// int; the action game's experience of the whole game. Raised by GameManager::addGameExp (the free-coin reward).
inline constexpr IntKey kGameExp{"GExp", 0};

// --- Action game stocks and switches (both HUDs) ---
// bool; the auto-targeting switch as last toggled. Written by toggleAuto; nothing reads it back.
inline constexpr BoolKey kAutoTargetSelected{"AUTO_TARGET_SELECTED", false};
// int; bombs and potions in stock. Read and written through GameManager's counts.
inline constexpr IntKey kBombCount{"Bomb_Count", 3};
inline constexpr IntKey kPotionCount{"Potion_Count", 3};
// int; pot souls collected. Raised by HudLayer::showPotSoul, set back to 0 by the reset.
inline constexpr IntKey kPotSoulCount{"KEY_POT_SOUL_COUNT", 0};
// text; the weapon the alchemy room combines and when it started, empty while none. Read by the alchemy
// page; nothing writes them but the reset.
inline constexpr TextKey kAlchyCombiningItemName{"KEY_ALCHY_COMBINING_ITEM_NAME", ""};
inline constexpr TextKey kAlchyCombineStartTime{"KEY_ALCHY_COMBINE_START_TIME_STR", ""};

// --- Access ---
inline engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// The store's typed calls, for the accessors below alone.
namespace detail {
inline int read(const std::string& name, int fallback) { return store()->getIntegerForKey(name, fallback); }
// A stored text that is no number (a hand-edited or foreign file) reads as the key's default, not as 0.
inline float read(const std::string& name, float fallback) {
    const float value = store()->getFloatForKey(name, fallback);
    if (value != 0) return value;
    const std::string text = store()->getStringForKey(name, "0");
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() ? fallback : value;
}
inline bool read(const std::string& name, bool fallback) { return store()->getBoolForKey(name, fallback); }
inline std::string read(const std::string& name, const char* fallback) {
    return store()->getStringForKey(name, fallback);
}
inline void write(const std::string& name, int value) { store()->setIntegerForKey(name, value); }
inline void write(const std::string& name, float value) { store()->setFloatForKey(name, value); }
inline void write(const std::string& name, bool value) { store()->setBoolForKey(name, value); }
inline void write(const std::string& name, const std::string& value) { store()->setStringForKey(name, value); }
}  // namespace detail

// Text keys read and take std::string; the others their own type.
template <class T>
using Stored = std::conditional_t<std::is_same_v<T, const char*>, std::string, T>;

template <class T>
Stored<T> get(const Key<T>& key) {
    return detail::read(key.name, key.fallback);
}
template <class T>
void set(const Key<T>& key, const Stored<T>& value) {
    detail::write(key.name, value);
}
template <class T>
bool has(const Key<T>& key) {
    return store()->hasKey(key.name);
}

template <class T, class... Ints>
Stored<T> get(const KeyFamily<T>& family, Ints... numbers) {
    return detail::read(family.nameOf(numbers...), family.fallback);
}
template <class T, class... Ints>
void set(const KeyFamily<T>& family, const Stored<T>& value, Ints... numbers) {
    detail::write(family.nameOf(numbers...), value);
}
template <class T, class... Ints>
bool has(const KeyFamily<T>& family, Ints... numbers) {
    return store()->hasKey(family.nameOf(numbers...));
}

// Fields of a record named `record` (a RecordFamily's name or a caller's own).
inline int getField(const std::string& record, const char* field) {
    return detail::read(record + field, kFieldFallback);
}
inline void setField(const std::string& record, const char* field, int value) { detail::write(record + field, value); }
inline bool hasField(const std::string& record, const char* field) { return store()->hasKey(record + field); }

// int; kills of one unit by its node name: the name itself is the key (names come from the game's own tables).
inline int getKillsByName(const std::string& name) { return detail::read(name, 0); }
inline void setKillsByName(const std::string& name, int kills) { detail::write(name, kills); }

inline bool blockerOn(int a, int b, int c, int index) {
    if (!has(kBlockerOn, a, b, c, index)) return index == kBlockerOnWhenAbsent;
    return get(kBlockerOn, a, b, c, index);
}

// --- The whole list, for the key-list test ---
struct Listed {
    const char* name;  // a key, or a family's format
    bool family;
};
template <class T>
constexpr Listed listed(const Key<T>& key) {
    return {key.name, false};
}
template <class T>
constexpr Listed listed(const KeyFamily<T>& family) {
    return {family.format, true};
}
constexpr Listed listed(const RecordFamily& family) { return {family.format, true}; }
constexpr Listed listed(const TimeRecord& record) { return {record.name, false}; }
inline constexpr Listed kAllKeys[] = {
    listed(kServerSlot),
    listed(kInventoryData),
    listed(kPlayerName),
    listed(kSavedId),
    listed(kRecordId),
    listed(kArenaRecordId),
    listed(kTrophy),
    listed(kArenaClearCount),
    listed(kLastClearStage),
    listed(kSpecialUnits),
    listed(kBuildings),
    listed(kUnitInventoryText),
    listed(kUnitDeckText),
    listed(kPvp6Trophy),
    listed(kPvp12Trophy),
    listed(kLastPvp6TicketVideo),
    listed(kLastPvp12TicketVideo),
    listed(kHeroArrangeType),
    listed(kHeroAlertNeverShow),
    listed(kHeroPageTutorialDone),
    listed(kCollectionUnlocked),
    listed(kPostMessage),
    listed(kRouletteRollDay),
    listed(kRouletteRollDate),
    listed(kRouletteVideoWatchedTime),
    listed(kRouletteVideoRollWaiting),
    listed(kHeroDeckText),
    listed(kHeroInventoryText),
    listed(kDefenceRecord),
    listed(kSearchState),
    listed(kSearchUnits),
    listed(kShieldEndTime),
    listed(kLastLaunchDate),
    listed(kFirstLaunchDate),
    listed(kDayCount),
    listed(kHeroPosX),
    listed(kHeroPosY),
    listed(kMonthlyEventInvalidate),
    listed(kMonthlyEventInfo),
    listed(kMonthlyEventMonth),
    listed(kMonthlyEventReceiveCount),
    listed(kMonthlyEventProgress),
    listed(kCoin),
    listed(kGem),
    listed(kTree),
    listed(kWoodKey),
    listed(kGoldKey),
    listed(kMusicVolume),
    listed(kSoundVolume),
    listed(kSelectedLanguage),
    listed(kGoldenTicket),
    listed(kIdExistCheckDone),
    listed(kPreviousId),
    listed(kDifficultyMode),
    listed(kFirstLaunch),
    listed(kGoldenTicketFreeUsedDay),
    listed(kGoldenTicketFree),
    listed(kColosseumLeagueIndex),
    listed(kHeroInvalidate),
    listed(kBattleDataInvalidate),
    listed(kReceivedRewardIndex),
    listed(kWoodChestNextFree),
    listed(kGoldChestNextFree),
    listed(kCampaignChestStage),
    listed(kMonthlyEventAttendDay),
    listed(kMonthlyEventAttendDate),
    listed(kCastleLevel),
    listed(kMineCollect),
    listed(kLumbermillCollect),
    listed(kBattleTutorialDone),
    listed(kSinglePlayClear),
    listed(kSinglePlayStars),
    listed(kHeroInventoryCount),
    listed(kHeroInventoryRecord),
    listed(kHeroDeckCount),
    listed(kHeroDeckRecord),
    listed(kUnitInventoryCount),
    listed(kUnitInventoryRecord),
    listed(kUnitDeckCount),
    listed(kUnitDeckRecord),
    listed(kCampaignChestTime),
    listed(kSavedMatch),
    listed(kSavedMatchExtra),
    listed(kBlockerOn),
    listed(kMapSlotName),
    listed(kMapSlotText),
    listed(kLastSavePoint),
    listed(kLastCheckPoint),
    listed(kLastSaveHealth),
    listed(kPotBroken),
    listed(kStageStars),
    listed(kTotalStars),
    listed(kTotalKills),
    listed(kStageMastery),
    listed(kAdsCounter),
    listed(kGameExp),
    listed(kEnemyKillCount),
    listed(kHeroLevel),
    listed(kHeroExp),
    listed(kHeroName),
    listed(kHeroTier),
    listed(kHeroWeapon),
    listed(kHeroHelmet),
    listed(kHeroShield),
    listed(kHeroShoes),
    listed(kWeaponInSlot),
    listed(kLoadedBulletCountAtSlot),
    listed(kBulletCountAtSlot),
    listed(kJewelCollected),
    listed(kAutoTargetSelected),
    listed(kBombCount),
    listed(kPotionCount),
    listed(kPotSoulCount),
    listed(kAlchyCombiningItemName),
    listed(kAlchyCombineStartTime),
    listed(kMultiplayTrophy),
    listed(kWorkerBought),
    listed(kTodayInt),
    listed(kDailyRewardReceivedDay),
    listed(kDailyMissionReceived),
    listed(kAttendCursor),
    listed(kVideoStoreRandomIndex),
    listed(kVideoStoreUnitIndex),
    listed(kVideoStoreGemIndex),
    listed(kVideoStoreRandomWatchedTime),
    listed(kVideoStoreUnitWatchedTime),
    listed(kVideoStoreGemWatchedTime),
    listed(kVideoStoreUnitDay),
    listed(kDeckSaveReturnToIndividualSystem),
    listed(kHellClearStage),
    listed(kEasyClearStage),
    listed(kHardClearStage),
    listed(kRatePopupNeverShow),
    listed(kPvp6LastTimeLeft),
    listed(kPvp12LastTimeLeft),
    listed(kDailyMissionArena),
    listed(kDailyMissionLocalBattle),
    listed(kDailyMissionNetworkBattle),
    listed(kDailyMissionCampaign),
    listed(kLastHireRefreshDay),
    listed(kGachaNextFreeTime),
    listed(kVideoGachaWatchedTime),
    listed(kDefenceRecordTutorialDone),
    listed(kColosseumLeague),
    listed(kTicketVideoTime),
    listed(kArenaRewardPaid),
    listed(kFusionCode),
    listed(kFusionEndTime),
    listed(kColosseumScore),
};

}  // namespace storeKey
