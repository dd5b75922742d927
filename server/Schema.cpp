#include "server/Schema.h"

namespace server {

namespace {
// Version 1: players and the fields of their records. Every field the game
// saves ("name", "gold", "hdck", "post", ...) is one row of `fields`, its
// value as the text the game sent; "password" holds a salted hash.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY,          -- the player id the game keeps ("KEY_SAVED_ID"), from 1001
    rid TEXT NOT NULL UNIQUE,        -- the record id ("KEY_RID")
    created TEXT NOT NULL            -- server time text of the registration
);
CREATE TABLE fields (
    player INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (player, name)
) WITHOUT ROWID;
CREATE UNIQUE INDEX fields_by_player_name ON fields(value) WHERE name = 'name';
CREATE INDEX fields_by_playid ON fields(value) WHERE name = 'playid';
)sql";

// Version 2: trophies by number, for the rank answers.
constexpr const char* kVersion2 = R"sql(
CREATE INDEX fields_by_trophy ON fields(CAST(value AS INTEGER)) WHERE name = 'trophy';
)sql";

// Version 3: the colosseum, the hero arena and the league service. Each
// ranking period (a colosseum day, a hero arena week) is closed once: its
// rewards are written into the players' records and the period is noted in
// closed_periods.
constexpr const char* kVersion3 = R"sql(
CREATE TABLE colosseum_entries (
    rid TEXT PRIMARY KEY,            -- the entry id the game keeps ("KEY_ARENA_RID", "arenarid")
    player INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    day INTEGER NOT NULL,            -- the league's UTC day, days since 1970
    name TEXT NOT NULL,
    score INTEGER NOT NULL,          -- the day's best clear time in seconds, lower is better
    posted TEXT NOT NULL,            -- server time of that score; the earlier wins a tie
    UNIQUE (player, day)
);
CREATE INDEX colosseum_by_rank ON colosseum_entries(day, score, posted);
CREATE TABLE hero_arena_entries (
    player INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    size INTEGER NOT NULL,           -- heroes a side: 6 or 12
    week INTEGER NOT NULL,           -- the ranking's UTC week, weeks since the Sunday before 1970-01-01
    name TEXT NOT NULL,
    trophy INTEGER NOT NULL,
    deck TEXT NOT NULL,              -- the hero deck posted with the trophies, the opponent others meet
    posted TEXT NOT NULL,
    PRIMARY KEY (player, size, week)
) WITHOUT ROWID;
CREATE INDEX hero_arena_by_rank ON hero_arena_entries(size, week, trophy DESC, posted);
CREATE TABLE closed_periods (
    kind TEXT NOT NULL,              -- "colosseum", "arena6", "arena12"
    period INTEGER NOT NULL,         -- its day or week
    PRIMARY KEY (kind, period)
) WITHOUT ROWID;
CREATE TABLE league_seasons (
    season INTEGER PRIMARY KEY,      -- the latest is the one running
    started TEXT NOT NULL
);
INSERT INTO league_seasons VALUES (1, '');
CREATE TABLE league_entries (
    season INTEGER NOT NULL,
    tier INTEGER NOT NULL,
    number INTEGER NOT NULL,         -- the league of the tier the user plays in, from 1
    user TEXT NOT NULL,
    name TEXT NOT NULL,
    result INTEGER NOT NULL,
    time INTEGER NOT NULL,           -- hundredths of a second
    kill INTEGER NOT NULL,
    weapon INTEGER NOT NULL,
    posted TEXT NOT NULL,
    PRIMARY KEY (season, tier, user)
) WITHOUT ROWID;
CREATE INDEX league_by_number ON league_entries(season, tier, number);
CREATE TABLE league_users (
    id TEXT PRIMARY KEY,
    record TEXT NOT NULL,            -- the fields the game posted, as a form
    message_box TEXT NOT NULL
) WITHOUT ROWID;
)sql";

// Version 4: the maps players share from the map editor. "wins" are the
// plays won on a map (its trophies in the list), "losses" the plays lost.
constexpr const char* kVersion4 = R"sql(
CREATE TABLE user_maps (
    id INTEGER PRIMARY KEY,          -- the map's id in the lists, downloads and results
    name TEXT NOT NULL UNIQUE,
    uploader TEXT NOT NULL,          -- the "userid" it was uploaded with (the game's player id, "-1" for none)
    uploader_name TEXT NOT NULL,     -- separators blanked
    data TEXT NOT NULL,              -- the user map text, as uploaded
    likes INTEGER NOT NULL DEFAULT 0,
    dislikes INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    losses INTEGER NOT NULL DEFAULT 0,
    uploaded TEXT NOT NULL           -- server time text
);
CREATE INDEX user_maps_by_wins ON user_maps(wins DESC, id DESC);
CREATE INDEX user_maps_by_likes ON user_maps(likes DESC, id DESC);
)sql";

// Version 5: what keeps one player from acting for another. The raids a
// search or a chosen visit opened (each attacker's latest; its defence
// record is taken once, within the raid's time, its losses within the
// pool); who has counted a like and a result on which shared map; and the
// ranking by trophies, most first and ties by id, read straight off an index.
constexpr const char* kVersion5 = R"sql(
CREATE TABLE open_raids (
    attacker INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    defender INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    opened INTEGER NOT NULL,         -- server time of the search, seconds since 1970
    gold_pool INTEGER NOT NULL,      -- the most gold and lumber the raid may take from the defender
    tree_pool INTEGER NOT NULL
);
CREATE TABLE user_map_plays (
    map INTEGER NOT NULL REFERENCES user_maps(id) ON DELETE CASCADE,
    player INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    opinion INTEGER NOT NULL DEFAULT 0,  -- 1 liked, -1 disliked, 0 none yet
    outcome INTEGER NOT NULL DEFAULT 0,  -- 1 won, -1 lost, 0 none yet
    PRIMARY KEY (map, player)
) WITHOUT ROWID;
CREATE INDEX fields_by_trophy_rank ON fields(CAST(value AS INTEGER) DESC, player) WHERE name = 'trophy';
)sql";

const std::vector<Database::Migration> kPlayerStoreSteps = {
    {1, kVersion1},
    {2, kVersion2},
    {3, kVersion3},
    {4, kVersion4},
    {5, kVersion5},
};
}  // namespace

const std::vector<Database::Migration>& playerStoreSchema() { return kPlayerStoreSteps; }

}  // namespace server
