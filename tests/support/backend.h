// The real backend for tests: a throwaway PostgreSQL cluster reached only through a
// socket in a private folder (no TCP port to collide on), and solvane-server on
// 127.0.0.1 with a free port and the test certificate. The cluster is copied from a
// template made once per machine, so each test process pays for a start, not an initdb.
#pragma once

#include "support/temp_dir.h"
#include "support/tls.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace solvane::testing {

inline constexpr const char* TEST_PUBLISHABLE_KEY = "sv_publishable_test_0123456789abcdef";

// Runs a test makes up rather than plays: the server takes them as it takes an older client's,
// unverified and on the boards, for the tests of storage, limits and load.
inline const std::vector<std::string> MADE_UP_RUNS = {"--unverified-runs", "rank"};

// The path of a PostgreSQL program (psql, pg_ctl, …) of the installed version.
inline std::string postgres_tool(const std::string& tool) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", missing)) {
        const auto candidate = entry.path() / "bin" / tool;
        if (std::filesystem::exists(candidate)) return candidate.string();
    }
    return tool;
}

class Backend {
public:
    // Extra server options, e.g. {"--auth-per-minute", "3"}. `fast_hash`: the minimal password
    // hashing cost, for speed; a test of timing wants the real one.
    explicit Backend(std::vector<std::string> server_options = {}, bool fast_hash = true) : fast_hash_(fast_hash) {
        if (!test_certificate().ok) {
            error("no test certificate (is openssl installed?)");
            return;
        }
        if (!start_database()) return;
        options_ = server_options;
        start_server(server_options);
    }
    ~Backend() {
        stop_server();
        // What the server said on stderr (a sanitizer's report, say) is kept in the test's output.
        if (const std::string said = server_errors(); !said.empty()) std::cerr << "solvane-server said:\n" << said;
        if (database_started_) run(as_postgres() + bin("pg_ctl") + " -D " + data_ + " -m immediate -s stop");
    }
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    std::string database() const { return "host=" + folder_.path() + " port=5432 dbname=postgres user=postgres"; }

    // Runs SQL with psql against the test database; gives the unaligned output.
    std::string sql(const std::string& statement) const {
        const std::string in_file = folder_.file("statement.sql"), out = folder_.file("psql.out");
        std::ofstream(in_file) << statement << ";\n";
        run(bin("psql") + " -X -A -t -q -d '" + database() + "' -f " + in_file + " > " + out + " 2>&1");
        std::ifstream in(out);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    pid_t server_pid() const { return server_pid_; }
    // Everything the server has written to stderr so far.
    std::string server_errors() const {
        std::ifstream in(folder_.file("server.err"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Restarts PostgreSQL as an operator would, ending every open connection; false if it failed.
    bool restart_database() const {
        return run(as_postgres() + bin("pg_ctl") + " -D " + data_ + " -m fast -w -s restart >/dev/null 2>&1") == 0;
    }

    // Kills the server as a crash would; the database stays.
    void kill_server() { stop_server(); }
    // Starts the server again on the same port.
    bool restart_server() {
        stop_server();
        std::vector<std::string> options = options_;
        options.insert(options.end(), {"--port", std::to_string(port_)});
        problem_.clear();
        start_server(options);
        return ok();
    }

private:
    static int run(const std::string& command) { return std::system(command.c_str()); }
    static std::string as_postgres() { return getuid() == 0 ? "runuser -u postgres -- " : ""; }
    static std::string bin(const std::string& tool) { return postgres_tool(tool); }
    void error(const std::string& text) { problem_ = text; }

    bool start_database() {
        const std::string tmp = std::filesystem::temp_directory_path().string();
        const std::string owner = getuid() == 0 ? "root" : std::to_string(getuid());
        const std::string template_dir = tmp + "/solvane-pg-template-" + owner;
        {
            // One process makes the template; the others wait for it.
            const int lock = open((template_dir + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
            if (lock < 0 || flock(lock, LOCK_EX) != 0) return error("cannot lock the database template"), false;
            if (!std::filesystem::exists(template_dir + "/PG_VERSION")) {
                const std::string making = template_dir + ".making";
                run("rm -rf " + making + " && mkdir -p " + making + (getuid() == 0 ? " && chown postgres " + making : ""));
                if (run(as_postgres() + bin("initdb") + " -D " + making +
                        " -A trust -U postgres --no-sync -E UTF8 --locale=C.UTF-8 >" + making + ".log 2>&1") != 0 ||
                    run("mv " + making + " " + template_dir) != 0) {
                    close(lock);
                    return error("initdb failed; see " + making + ".log"), false;
                }
            }
            close(lock);
        }
        data_ = folder_.file("data");
        if (run("cp -a " + template_dir + " " + data_) != 0) return error("cannot copy the database template"), false;
        // The server, started as root, becomes nobody and must still reach the socket here.
        if (getuid() == 0 && run("chown -R postgres " + folder_.path() + " && chgrp \"$(id -gn nobody)\" " +
                                 folder_.path() + " && chmod 0750 " + folder_.path()) != 0)
            return error("cannot chown"), false;
        const std::string options = "-k " + folder_.path() +
                                    " -c listen_addresses= -c fsync=off -c full_page_writes=off"
                                    " -c synchronous_commit=off -c max_connections=200";
        if (run(as_postgres() + bin("pg_ctl") + " -D " + data_ + " -l " + folder_.file("postgres.log") + " -o '" +
                options + "' -w -s start >/dev/null 2>&1") != 0)
            return error("PostgreSQL did not start; see " + folder_.file("postgres.log")), false;
        database_started_ = true;
        return true;
    }

    void start_server(const std::vector<std::string>& extra) {
        // Every binary of a build lands in the build folder's top, beside this test.
        std::error_code ignored;
        const std::string binary =
            (std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "solvane-server").string();
        std::vector<std::string> arguments = {binary,           "--cert", test_certificate().certificate,
                                              "--key",          test_certificate().key,
                                              "--database",     database(),
                                              "--publishable-key", TEST_PUBLISHABLE_KEY,
                                              "--threads",      "16"};
        if (fast_hash_) arguments.push_back("--fast-hash");
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) return error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, folder_.file("server.err").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        const int spawned = posix_spawn(&server_pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            server_pid_ = 0;
            return error("cannot start " + binary);
        }
        // The server prints "listening on https://127.0.0.1:PORT" once it accepts calls.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        const std::size_t colon = line.rfind(':');
        if (line.rfind("listening on https://", 0) != 0 || colon == std::string::npos)
            return error("solvane-server did not start: " + line);
        port_ = std::atoi(line.c_str() + colon + 1);
    }

    // Killed outright: a graceful stop would wait for the clients' idle keep-alive connections.
    void stop_server(int signal = SIGKILL) {
        if (server_pid_ <= 0) return;
        kill(server_pid_, signal);
        int status = 0;
        waitpid(server_pid_, &status, 0);
        server_pid_ = 0;
    }

    TempDir folder_;
    bool fast_hash_ = true;
    std::vector<std::string> options_;
    std::string data_;
    std::string problem_;
    bool database_started_ = false;
    pid_t server_pid_ = 0;
    int port_ = 0;
};

}  // namespace solvane::testing
