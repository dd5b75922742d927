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

const std::vector<Database::Migration> kPlayerStoreSteps = {
    {1, kVersion1},
    {2, kVersion2},
};
}  // namespace

const std::vector<Database::Migration>& playerStoreSchema() { return kPlayerStoreSteps; }

}  // namespace server
