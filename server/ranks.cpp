#include "server/ranks.h"

namespace solvane::server {
namespace {

const std::string BAND = std::to_string(RANK_BAND_POINTS);

}  // namespace

std::string count_rank_bands_sql() {
    return "INSERT INTO rank_bands SELECT assisted, score / " + BAND + ", count(*) FROM bests GROUP BY 1, 2";
}

bool create_rank_bands(Database& database) {
    // Scores only ever rise on an update, so the lower band is always locked first and two
    // submissions never wait on each other's bands in opposite order.
    const std::string statement =
        "DO $make$ BEGIN "
        "PERFORM pg_advisory_xact_lock(hashtext('rank_bands')); "
        "IF to_regclass('rank_bands') IS NOT NULL THEN RETURN; END IF; "
        "CREATE TABLE rank_bands (assisted boolean NOT NULL, band integer NOT NULL, players bigint NOT NULL, "
        "                         PRIMARY KEY (assisted, band)); "
        "LOCK TABLE bests IN SHARE MODE; " + count_rank_bands_sql() + "; "
        "CREATE FUNCTION count_rank_band() RETURNS trigger LANGUAGE plpgsql AS $count$ BEGIN "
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
        "CREATE TRIGGER bests_rank_bands AFTER INSERT OR DELETE OR UPDATE OF score, assisted ON bests "
        "FOR EACH ROW EXECUTE FUNCTION count_rank_band(); "
        "END $make$";
    return database.run(statement).ok;
}

std::string position_sql(const std::string& assisted, const std::string& score) {
    const std::string band = "(" + score + ") / " + BAND;
    return "(1 + (SELECT coalesce(sum(k.players), 0) FROM rank_bands k WHERE k.assisted = " + assisted +
           " AND k.band > " + band + ") + (SELECT count(*) FROM bests o WHERE o.assisted = " + assisted +
           " AND o.score > " + score + " AND o.score < (" + band + " + 1) * " + BAND + "))";
}

}  // namespace solvane::server
