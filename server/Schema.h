// The schema of the game server's player store, as a list of steps.
//
// Adding tables or columns for a new feature: append one step at the end of
// kPlayerStoreSteps in Schema.cpp with the next version number and the SQL
// that takes the previous version to it (CREATE TABLE ..., ALTER TABLE ...
// ADD COLUMN ..., CREATE INDEX ...). Never edit a step that has been
// released: stores in use are at that version already and would not run it
// again. Database::open applies the missing steps in order, each in one
// transaction, when the server starts.
#pragma once
#include <vector>

#include "server/Database.h"

namespace server {

const std::vector<Database::Migration>& playerStoreSchema();

}  // namespace server
