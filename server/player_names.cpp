#include "server/player_names.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace solvane::server {
namespace {

struct Rekeying {
    std::string id;
    std::string name;
    std::optional<std::string> key;  // nothing: left unkeyed
    bool held_a_key;
};

void report_clash(std::ostream& report, const std::string& name, const std::string& id, const std::string& holder) {
    report << "solvane-server: the player name \"" << name << "\" (account " << id << ") looks like \"" << holder
           << "\"; both stay as they are, and no new name may look like either\n";
}

}  // namespace

std::string folded_name(const std::string& name) {
    std::string key;
    key.reserve(2 * name.size());
    for (const char c : name) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        switch (lower) {
            case 'i':
            case '1': key += 'l'; break;
            case '0': key += 'o'; break;
            // A letter that two others pass for is written as those two, so that every way of
            // reading "rnm" or "vvv" gives the same key.
            case 'm': key += "rn"; break;
            case 'w': key += "vv"; break;
            case 'd': key += "cl"; break;
            case '-':
            case ' ':
            case '_':
                if (key.empty() || key.back() != '_') key += '_';
                break;
            default: key += lower;
        }
    }
    return key;
}

bool key_player_names(Database& database, std::ostream& report) {
    const QueryResult named = database.run(
        "SELECT id, player_name, name_key FROM accounts WHERE player_name IS NOT NULL ORDER BY created_at, id");
    if (!named.ok) return false;
    std::unordered_map<std::string, std::string> holders;  // key to the name that holds it
    std::vector<Rekeying> changes;
    for (const auto& row : named.rows) {
        const std::string& id = *row[0];
        const std::string& name = *row[1];
        const auto [holder, fresh] = holders.try_emplace(folded_name(name), name);
        if (!fresh) report_clash(report, name, id, holder->second);
        const std::optional<std::string> key = fresh ? std::optional<std::string>(holder->first) : std::nullopt;
        if (key != row[2]) changes.push_back({id, name, key, row[2].has_value()});
    }
    // Keys that move are first taken away, so that no key is wanted by two accounts on the way.
    for (const Rekeying& change : changes)
        if (change.held_a_key && !database.run("UPDATE accounts SET name_key = NULL WHERE id = $1", {change.id}).ok)
            return false;
    for (const Rekeying& change : changes) {
        if (!change.key) continue;
        const QueryResult keyed =
            database.run("UPDATE accounts SET name_key = $2 WHERE id = $1", {change.id, *change.key});
        if (keyed.ok) continue;
        if (!keyed.unique_violation("accounts_name_fold_key")) return false;
        // Taken meanwhile through another instance of the server.
        const QueryResult holder =
            database.run("SELECT player_name FROM accounts WHERE name_key = $1", {*change.key});
        report_clash(report, change.name, change.id,
                     holder.ok && holder.rows.size() == 1 ? holder.rows[0][0].value_or("") : std::string("?"));
    }
    return true;
}

}  // namespace solvane::server
