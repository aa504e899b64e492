#include "server/database.h"

#include <thread>

namespace solvane::server {
namespace {

struct ClearResult { void operator()(PGresult* r) const { PQclear(r); } };

constexpr const char* QUERY_CANCELED = "57014";  // the statement time-out struck
constexpr std::chrono::milliseconds RECONNECT_PAUSE{100};

}  // namespace

Database::Database(const std::string& conninfo, int size, std::string& error, Role role)
    : conninfo_(conninfo), role_(role) {
    for (int i = 0; i < size; ++i) {
        Connection connection{std::unique_ptr<PGconn, Close>(PQconnectdb(conninfo.c_str())), {}};
        const bool opened = connection.handle && PQstatus(connection.handle.get()) == CONNECTION_OK &&
                            open_session(connection.handle.get());
        if (!opened && role == Role::REPLICA && connection.handle &&
            PQstatus(connection.handle.get()) != CONNECTION_OK) {
            idle_.push_back(std::move(connection));  // reopened when first used
            continue;
        }
        if (!opened) {
            error = connection.handle ? PQerrorMessage(connection.handle.get()) : "out of memory";
            return;
        }
        idle_.push_back(std::move(connection));
    }
}

Database::~Database() = default;

bool Database::open_session(PGconn* pg) {
    // Notices ("index … does not exist, skipping") are for a person at psql, not the log.
    PQsetNoticeProcessor(pg, [](void*, const char*) {}, nullptr);
    // Our statements are small and their best plan does not depend on the values; a
    // statement that runs longer than the time-out is stuck and holds a connection. Compiling
    // a statement to machine code pays only for long scans: a lookup whose estimate is high
    // (the challenge's, over a million players) spent some 8 ms compiling to read a few rows.
    const std::string setup = "SET plan_cache_mode = force_generic_plan; SET jit = off; SET statement_timeout = " +
                              std::to_string(STATEMENT_TIMEOUT_MS);
    std::unique_ptr<PGresult, ClearResult> result(PQexec(pg, setup.c_str()));
    return result && PQresultStatus(result.get()) == PGRES_COMMAND_OK;
}

bool Database::reconnect(Connection& connection) const {
    connection.prepared.clear();
    const auto patience = role_ == Role::REPLICA ? std::chrono::milliseconds(0) : RECONNECT_WITHIN;
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        PQreset(connection.handle.get());
        if (PQstatus(connection.handle.get()) == CONNECTION_OK && open_session(connection.handle.get())) return true;
        if (std::chrono::steady_clock::now() + RECONNECT_PAUSE > until) return false;
        std::this_thread::sleep_for(RECONNECT_PAUSE);
    }
}

std::optional<Database::Connection> Database::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!available_.wait_for(lock, POOL_WAIT, [this] { return !idle_.empty(); })) return std::nullopt;
    Connection connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void Database::give_back(Connection connection) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

QueryResult Database::execute(Connection& connection, const std::string& sql,
                              const std::vector<std::optional<std::string>>& values) {
    PGconn* pg = connection.handle.get();
    std::vector<const char*> pointers;
    for (const auto& value : values) pointers.push_back(value ? value->c_str() : nullptr);
    auto name = connection.prepared.find(sql);
    if (name == connection.prepared.end()) {
        const std::string fresh = "s" + std::to_string(connection.prepared.size());
        std::unique_ptr<PGresult, ClearResult> prepared(
            PQprepare(pg, fresh.c_str(), sql.c_str(), static_cast<int>(pointers.size()), nullptr));
        // Preparing waits for the tables' locks too, and may run out of time as the statement would.
        if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) return read_result(prepared.get());
        name = connection.prepared.emplace(sql, fresh).first;
    }
    std::unique_ptr<PGresult, ClearResult> result(PQexecPrepared(
        pg, name->second.c_str(), static_cast<int>(pointers.size()), pointers.data(), nullptr, nullptr, 0));
    return read_result(result.get());
}

QueryResult Database::read_result(PGresult* result) {
    QueryResult out;
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    out.ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    if (!out.ok && result) {
        if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE)) out.sqlstate = state;
        if (const char* name = PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME)) out.constraint = name;
    }
    out.busy = out.sqlstate == QUERY_CANCELED;
    if (status == PGRES_TUPLES_OK) {
        const int rows = PQntuples(result), columns = PQnfields(result);
        out.rows.resize(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) out.rows[r].push_back(std::nullopt);
                else out.rows[r].push_back(std::string(PQgetvalue(result, r, c)));
            }
        }
    }
    return out;
}

QueryResult Database::run(const std::string& sql, const std::vector<std::optional<std::string>>& values) {
    std::optional<Connection> connection = take();
    QueryResult out;
    out.busy = true;
    if (!connection) return out;
    // A statement that failed because its connection broke (a database restart) never ran to
    // its end, so it is run once more on a reopened connection; the caller sees no failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (PQstatus(connection->handle.get()) != CONNECTION_OK && !reconnect(*connection)) {
            out = QueryResult{};
            out.busy = true;
            break;
        }
        out = execute(*connection, sql, values);
        if (out.ok || PQstatus(connection->handle.get()) == CONNECTION_OK) break;
    }
    give_back(std::move(*connection));
    return out;
}

}  // namespace solvane::server
