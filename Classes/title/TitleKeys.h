// Settings keys the title reads and writes (type, default; who writes them).
#pragma once

namespace titleKey {
constexpr const char* kSavedId = "KEY_SAVED_ID";            // string, "-1" = no account; the server client
constexpr const char* kName = "KEY_Name";                    // string, ""; the registration
constexpr const char* kIdExistCheckDone = "KEY_ID_EXIST_CHECK_DONE";  // bool, false; the poll
constexpr const char* kPreviousId = "KEY_PREVIOUS_ID";       // string, "-1"; the server move
constexpr const char* kDifficultyMode = "KEY_DIFFICULTY_MODE";  // int, 0; the chapter screen
constexpr const char* kLastClearStage = "LastClearStage";    // int, 0 here; the battle HUD
constexpr const char* kFirstLaunch = "KEY_FIRST_LAUNCH";     // bool, true; the title
constexpr const char* kGoldenTicketFreeUsedDay = "KEY_GOLDEN_TICKET_FREE_USED_DAY";  // int, 0; the colosseum
constexpr const char* kGoldenTicketFree = "KEY_GOLDEN_TICKET_FREE";                  // bool, true; the colosseum
constexpr const char* kColosseumLeagueIndex = "KEY_CURRENT_COLOSSEUM_LEAGUE_INDEX";  // int; the title
constexpr const char* kHeroInvalidate = "KEY_HERO_INVALIDATE";                       // bool, false
constexpr const char* kBattleDataInvalidate = "KEY_BATTLE_DATA_INVALIDATE";          // bool, false
constexpr const char* kMonthlyEventInfoInvalidate = "KEY_MONTHLY_EVENT_INFO_INVALIDATE";  // bool, false
constexpr const char* kReceivedRewardIndex = "KEY_RECEIVED_REWARD_INDEX";            // int, 0
constexpr const char* kWoodChestNextFree = "KEY_WOOD_CHEST_GACHA_NEXT_FREE_TIME2";   // server time text; hero page
constexpr const char* kGoldChestNextFree = "KEY_GOLD_CHEST_GACHA_NEXT_FREE_TIME2";   // server time text; hero page
constexpr const char* kCampaignChestStageFormat = "KEY_CAMPAIGN_CHEST_STAGE_INDEX_%d";  // int, 0; campaign chest
constexpr const char* kMonthlyEventAttendDay = "KEY_MONTHLY_EVENT_ATTEND_DAY";          // int, -1; the title
constexpr const char* kGoldenTicket = "KEY_GOLDEN_TICKET";                               // int, 1; ticket video
}  // namespace titleKey
