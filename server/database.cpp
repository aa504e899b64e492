#include "server/database.h"

namespace solvane::server {
namespace {

struct ClearResult { void operator()(PGresult* r) const { PQclear(r); } };

}  // namespace

Database::Database(const std::string& conninfo, int size, std::string& error) : conninfo_(conninfo) {
    for (int i = 0; i < size; ++i) {
        Connection connection{std::unique_ptr<PGconn, Close>(PQconnectdb(conninfo.c_str())), {}};
        if (!connection.handle || PQstatus(connection.handle.get()) != CONNECTION_OK) {
            error = connection.handle ? PQerrorMessage(connection.handle.get()) : "out of memory";
            return;
        }
        // Our statements are small and their best plan does not depend on the values.
        PQclear(PQexec(connection.handle.get(), "SET plan_cache_mode = force_generic_plan"));
        idle_.push_back(std::move(connection));
    }
}

Database::~Database() = default;

Database::Connection Database::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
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

QueryResult Database::run(const std::string& sql, const std::vector<std::optional<std::string>>& values) {
    Connection connection = take();
    PGconn* pg = connection.handle.get();
    // A connection lost to a database restart is reopened once rather than failing every call.
    if (PQstatus(pg) != CONNECTION_OK) {
        PQreset(pg);
        connection.prepared.clear();
        PQclear(PQexec(pg, "SET plan_cache_mode = force_generic_plan"));
    }

    std::vector<const char*> pointers;
    for (const auto& value : values) pointers.push_back(value ? value->c_str() : nullptr);
    auto name = connection.prepared.find(sql);
    if (name == connection.prepared.end()) {
        const std::string fresh = "s" + std::to_string(connection.prepared.size());
        std::unique_ptr<PGresult, ClearResult> prepared(
            PQprepare(pg, fresh.c_str(), sql.c_str(), static_cast<int>(pointers.size()), nullptr));
        if (prepared && PQresultStatus(prepared.get()) == PGRES_COMMAND_OK)
            name = connection.prepared.emplace(sql, fresh).first;
    }
    std::unique_ptr<PGresult, ClearResult> result(
        name != connection.prepared.end()
            ? PQexecPrepared(pg, name->second.c_str(), static_cast<int>(pointers.size()), pointers.data(), nullptr,
                             nullptr, 0)
            : PQexecParams(pg, sql.c_str(), static_cast<int>(pointers.size()), nullptr, pointers.data(), nullptr,
                           nullptr, 0));
    QueryResult out;
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    out.ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    if (!out.ok && result) {
        if (const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) out.sqlstate = state;
        if (const char* name = PQresultErrorField(result.get(), PG_DIAG_CONSTRAINT_NAME)) out.constraint = name;
    }
    if (status == PGRES_TUPLES_OK) {
        const int rows = PQntuples(result.get()), columns = PQnfields(result.get());
        out.rows.resize(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result.get(), r, c)) out.rows[r].push_back(std::nullopt);
                else out.rows[r].push_back(std::string(PQgetvalue(result.get(), r, c)));
            }
        }
    }
    result.reset();
    give_back(std::move(connection));
    return out;
}

}  // namespace solvane::server
