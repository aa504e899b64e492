/*
 * Keeps counts of bests per score and per band in the database and builds the SQL that turns them
 * into a position. create_rank_counts makes both tables, fills them through count_ranks_sql and
 * leaves a trigger to keep them current; position_sql only reads them. All three must divide by
 * the same band width.
 */
#include "server/ranks.h"

namespace solvane::server {
namespace {

// The width is written into the stored trigger and band rows. Where rank_scores already exists
// create_rank_counts returns early, so a new width needs the counts remade.
const std::string BAND = std::to_string(RANK_BAND_POINTS);

}  // namespace

std::string count_ranks_sql() {
    // Integer division picks the band: 257 / 100 is band 2. These are plain inserts, so rows
    // already counted would violate the primary key.
    return "INSERT INTO rank_scores SELECT assisted, score, count(*) FROM bests GROUP BY 1, 2; "
           "INSERT INTO rank_bands SELECT assisted, score / " + BAND + ", count(*) FROM bests GROUP BY 1, 2";
}

// A second server waits on the advisory lock, then finds rank_scores and returns. The SHARE lock
// holds back writes to bests from before the count until the trigger is committed, so none goes
// uncounted. An update from 250 to 270 moves the score counts but leaves band 2 alone.
bool create_rank_counts(Database& database) {
    // Scores only ever rise on an update, and the rows are locked table by table, lower first,
    // so two submissions never wait on each other's counts in opposite order. The bands of ten
    // points counted alone before are replaced.
    const std::string statement =
        "DO $make$ BEGIN "
        "PERFORM pg_advisory_xact_lock(hashtext('rank_counts')); "
        "IF to_regclass('rank_scores') IS NOT NULL THEN RETURN; END IF; "
        "DROP TRIGGER IF EXISTS bests_rank_bands ON bests; "
        "DROP FUNCTION IF EXISTS count_rank_band(); "
        "DROP TABLE IF EXISTS rank_bands; "
        "CREATE TABLE rank_scores (assisted boolean NOT NULL, score integer NOT NULL, players bigint NOT NULL, "
        "                          PRIMARY KEY (assisted, score)); "
        "CREATE TABLE rank_bands (assisted boolean NOT NULL, band integer NOT NULL, players bigint NOT NULL, "
        "                         PRIMARY KEY (assisted, band)); "
        "LOCK TABLE bests IN SHARE MODE; " + count_ranks_sql() + "; "
        "CREATE FUNCTION count_rank() RETURNS trigger LANGUAGE plpgsql AS $count$ BEGIN "
        "  IF TG_OP = 'UPDATE' AND OLD.assisted = NEW.assisted AND OLD.score = NEW.score THEN RETURN NULL; END IF; "
        "  IF TG_OP <> 'INSERT' THEN "
        "    UPDATE rank_scores SET players = players - 1 WHERE assisted = OLD.assisted AND score = OLD.score; "
        "  END IF; "
        "  IF TG_OP <> 'DELETE' THEN "
        "    INSERT INTO rank_scores VALUES (NEW.assisted, NEW.score, 1) "
        "    ON CONFLICT (assisted, score) DO UPDATE SET players = rank_scores.players + 1; "
        "  END IF; "
        "  IF TG_OP = 'UPDATE' AND OLD.assisted = NEW.assisted AND OLD.score / " + BAND + " = NEW.score / " + BAND +
        "  THEN RETURN NULL; END IF; "
        "  IF TG_OP <> 'INSERT' THEN "
        "    UPDATE rank_bands SET players = players - 1 "
        "    WHERE assisted = OLD.assisted AND band = OLD.score / " + BAND + "; "
        "  END IF; "
        "  IF TG_OP <> 'DELETE' THEN "
        "    INSERT INTO rank_bands VALUES (NEW.assisted, NEW.score / " + BAND + ", 1) "
        "    ON CONFLICT (assisted, band) DO UPDATE SET players = rank_bands.players + 1; "
        "  END IF; "
        "  RETURN NULL; "
        "END $count$; "
        "CREATE TRIGGER bests_rank_counts AFTER INSERT OR DELETE OR UPDATE OF score, assisted ON bests "
        "FOR EACH ROW EXECUTE FUNCTION count_rank(); "
        "END $make$";
    return database.run(statement).ok;
}

// Both arguments are pasted in as SQL text. Qualify column names with the outer table: a bare
// `score` would resolve to rank_scores' own column. For 257 this adds bands 3 and up to scores 258
// to 299; equal scores share a position, and coalesce makes an empty sum 0.
std::string position_sql(const std::string& assisted, const std::string& score) {
    const std::string band = "(" + score + ") / " + BAND;
    return "(1 + (SELECT coalesce(sum(k.players), 0) FROM rank_bands k WHERE k.assisted = " + assisted +
           " AND k.band > " + band + ") + (SELECT coalesce(sum(e.players), 0) FROM rank_scores e WHERE e.assisted = " +
           assisted + " AND e.score > " + score + " AND e.score < (" + band + " + 1) * " + BAND + "))";
}

}  // namespace solvane::server
