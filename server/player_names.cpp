#include "server/player_names.h"

namespace solvane::server {

std::string folded_name(const std::string& name) {
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        switch (lower) {
            case 'i':
            case '1': key += 'l'; break;
            case '0': key += 'o'; break;
            case '-':
            case ' ': key += '_'; break;
            default: key += lower;
        }
    }
    return key;
}

bool key_player_names(Database& database, std::ostream& report) {
    const QueryResult unkeyed = database.run(
        "SELECT id, player_name FROM accounts WHERE player_name IS NOT NULL AND name_key IS NULL "
        "ORDER BY created_at, id");
    if (!unkeyed.ok) return false;
    for (const auto& row : unkeyed.rows) {
        const std::string key = folded_name(*row[1]);
        const QueryResult keyed =
            database.run("UPDATE accounts SET name_key = $2 WHERE id = $1 AND name_key IS NULL", {*row[0], key});
        if (keyed.ok) continue;
        if (!keyed.unique_violation("accounts_name_fold_key")) return false;
        const QueryResult holder = database.run("SELECT player_name FROM accounts WHERE name_key = $1", {key});
        report << "solvane-server: the player name \"" << *row[1] << "\" (account " << *row[0] << ") looks like \""
               << (holder.ok && holder.rows.size() == 1 ? holder.rows[0][0].value_or("") : std::string("?"))
               << "\"; both stay as they are, and no new name may look like either\n";
    }
    return true;
}

}  // namespace solvane::server
