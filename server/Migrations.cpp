/*
 * Holds the schema as an ordered list of numbered steps, each a list of SQL statements. Step 1
 * makes accounts, tokens, players and saves, step 2 codes and their redemptions, step 3 the
 * analytics events. Order matters within a step and between steps, since a table must exist before
 * another refers to it: accounts before players, players before saves, redemptions and events.
 */
#include "server/Migrations.h"

namespace zoomix::cloud {

const std::vector<Migration>& Migrations() {
  // Built at the first call, once even when threads race for it, and kept until the program ends,
  // so callers may hold the reference.
  static const std::vector<Migration> steps = {
      {1,
       {
           "CREATE TABLE accounts (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
           " created_at BIGINT NOT NULL)",
           "CREATE TABLE tokens (hash TEXT PRIMARY KEY, kind TEXT NOT NULL, subject TEXT NOT NULL,"
           " expires_at BIGINT NOT NULL)",
           "CREATE INDEX tokens_by_expiry ON tokens (expires_at)",
           "CREATE TABLE players (user_id TEXT PRIMARY KEY, account_id TEXT NOT NULL UNIQUE REFERENCES accounts (id),"
           " created_at BIGINT NOT NULL, last_version BIGINT NOT NULL DEFAULT 0)",
           "CREATE TABLE saves (user_id TEXT NOT NULL REFERENCES players (user_id), version BIGINT NOT NULL,"
           " saved_at BIGINT NOT NULL, data TEXT NOT NULL, PRIMARY KEY (user_id, version))",
       }},
      {2,
       {
           "CREATE TABLE codes (code TEXT PRIMARY KEY, payouts TEXT NOT NULL, expires_at BIGINT, max_uses BIGINT,"
           " used BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL)",
           // The key that makes a code pay once per user, also for requests that race.
           "CREATE TABLE redemptions (code TEXT NOT NULL REFERENCES codes (code),"
           " user_id TEXT NOT NULL REFERENCES players (user_id), redeemed_at BIGINT NOT NULL,"
           " PRIMARY KEY (code, user_id))",
       }},
      {3,
       {
           "CREATE TABLE events (user_id TEXT NOT NULL REFERENCES players (user_id), name TEXT NOT NULL,"
           " occurred_at BIGINT NOT NULL, received_at BIGINT NOT NULL, parameters TEXT NOT NULL)",
           "CREATE INDEX events_by_name ON events (name)",
       }},
  };
  return steps;
}

}  // namespace zoomix::cloud
