#include "server/schema.h"

#include "server/ranks.h"

namespace solvane::server {

bool create_schema(Database& database) {
    static const char* const STATEMENTS[] = {
        R"(CREATE TABLE IF NOT EXISTS accounts (
             id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
             email text NOT NULL CONSTRAINT accounts_email_key UNIQUE,
             password_hash text NOT NULL,
             player_name text,
             created_at timestamptz NOT NULL DEFAULT now()))",
        // Names are unique by their folded key (player_names.h), so "Ravu" and "ravu", or
        // "AIice_one" and "Alice_one", cannot both stand on a board.
        "ALTER TABLE accounts ADD COLUMN IF NOT EXISTS name_key text",
        "CREATE UNIQUE INDEX IF NOT EXISTS accounts_name_fold_key ON accounts (name_key)",
        "DROP INDEX IF EXISTS accounts_name_key",
        // The few names left without a key are still found by the challenge lookup (board_queries.h).
        "CREATE INDEX IF NOT EXISTS accounts_unkeyed_names ON accounts (lower(player_name)) "
        "WHERE name_key IS NULL AND player_name IS NOT NULL",
        // Failed sign-ins per address typed, in the last minutes (sign_in_failures.h).
        R"(CREATE TABLE IF NOT EXISTS sign_in_failures (
             email text PRIMARY KEY,
             failures integer NOT NULL,
             since timestamptz NOT NULL))",
        "CREATE INDEX IF NOT EXISTS sign_in_failures_since ON sign_in_failures (since)",
        R"(CREATE TABLE IF NOT EXISTS signup_tickets (
             ticket text CONSTRAINT signup_tickets_pkey PRIMARY KEY,
             account_id uuid NOT NULL REFERENCES accounts (id)))",
        R"(CREATE TABLE IF NOT EXISTS sessions (
             id bigserial PRIMARY KEY,
             account_id uuid NOT NULL REFERENCES accounts (id),
             revoked boolean NOT NULL DEFAULT false,
             created_at timestamptz NOT NULL DEFAULT now()))",
        // Only hashes of tokens are kept: a copy of the database hands out no sessions.
        R"(CREATE TABLE IF NOT EXISTS refresh_tokens (
             token_hash text PRIMARY KEY,
             session_id bigint NOT NULL REFERENCES sessions (id),
             used boolean NOT NULL DEFAULT false))",
        // A refresh token is good for 30 days from when it was handed out (rotated on each use).
        R"(ALTER TABLE refresh_tokens ADD COLUMN IF NOT EXISTS
             expires_at timestamptz NOT NULL DEFAULT now() + interval '30 days')",
        "CREATE INDEX IF NOT EXISTS refresh_tokens_expiry ON refresh_tokens (expires_at)",
        R"(CREATE TABLE IF NOT EXISTS access_tokens (
             token_hash text PRIMARY KEY,
             session_id bigint NOT NULL REFERENCES sessions (id),
             expires_at timestamptz NOT NULL))",
        "CREATE INDEX IF NOT EXISTS access_tokens_expiry ON access_tokens (expires_at)",
        R"(CREATE TABLE IF NOT EXISTS runs (
             run_id text CONSTRAINT runs_pkey PRIMARY KEY,
             account_id uuid NOT NULL REFERENCES accounts (id),
             score integer NOT NULL,
             duration_ms integer NOT NULL,
             water integer NOT NULL,
             assisted boolean NOT NULL,
             rules integer NOT NULL,
             seed bigint,
             created_at timestamptz NOT NULL DEFAULT now(),
             verified boolean NOT NULL DEFAULT false,
             ending text))",
        // Whether the run was replayed to its figures, and how it ended when it was. A database
        // from before replays gains the columns here; its runs count as unverified.
        "ALTER TABLE runs ADD COLUMN IF NOT EXISTS verified boolean NOT NULL DEFAULT false",
        "ALTER TABLE runs ADD COLUMN IF NOT EXISTS ending text",
        R"(CREATE TABLE IF NOT EXISTS bests (
             account_id uuid NOT NULL REFERENCES accounts (id),
             assisted boolean NOT NULL,
             score integer NOT NULL,
             achieved_at timestamptz NOT NULL,
             PRIMARY KEY (account_id, assisted)))",
        // Old runs are trimmed oldest first, a few at a time (statements.h).
        "CREATE INDEX IF NOT EXISTS runs_age ON runs (created_at)",
        // Board pages and positions are range scans on this index.
        "CREATE INDEX IF NOT EXISTS bests_rank ON bests (assisted, score DESC, achieved_at, account_id)",
    };
    for (const char* statement : STATEMENTS)
        if (!database.run(statement).ok) return false;
    return create_rank_counts(database);
}

}  // namespace solvane::server
