// PostgreSQL through libpq: a fixed pool of connections shared by the request threads,
// and one way to run a statement, with its values always sent as parameters. Each
// connection prepares a statement the first time it runs it, so the planning is paid once.
// Nothing waits without bound: not for a free connection, not for a statement, not for a
// database that is restarting; a connection that broke is reopened and the statement run again.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace solvane::server {

struct QueryResult {
    bool ok = false;
    bool busy = false;       // no connection or answer in time: worth trying again shortly
    std::string sqlstate;    // set when the statement failed, e.g. "23505" for a unique violation
    std::string constraint;  // the violated constraint's name, when there is one
    std::vector<std::vector<std::optional<std::string>>> rows;

    bool unique_violation(const std::string& name) const { return sqlstate == "23505" && constraint == name; }
};

class Database {
public:
    static constexpr std::chrono::milliseconds POOL_WAIT{2000};
    static constexpr std::chrono::milliseconds RECONNECT_WITHIN{4000};
    static constexpr int STATEMENT_TIMEOUT_MS = 3000;

    // A replica's pool opens even while the replica is away, and a statement gives up at once
    // when the replica cannot be reached, so that its caller can ask the primary instead.
    enum class Role { PRIMARY, REPLICA };

    // Opens `size` connections; `error` says why when any fails (a primary's only).
    Database(const std::string& conninfo, int size, std::string& error, Role role = Role::PRIMARY);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement; `$1`, `$2`, … in the text take the values in order.
    QueryResult run(const std::string& sql, const std::vector<std::optional<std::string>>& values = {});

private:
    struct Close { void operator()(PGconn* c) const { PQfinish(c); } };
    struct Connection {
        std::unique_ptr<PGconn, Close> handle;
        std::unordered_map<std::string, std::string> prepared;  // statement text to its name
    };

    std::optional<Connection> take();
    void give_back(Connection connection);
    static bool open_session(PGconn* pg);
    bool reconnect(Connection& connection) const;
    static QueryResult execute(Connection& connection, const std::string& sql,
                               const std::vector<std::optional<std::string>>& values);
    static QueryResult read_result(PGresult* result);

    std::string conninfo_;
    Role role_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<Connection> idle_;
};

}  // namespace solvane::server
