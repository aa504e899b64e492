// What scripts/backend.sh starts, for tests and benchmarks: nginx in front of solvane-server
// and PostgreSQL, on a free loopback port, with the server of this build. Stopped, and all
// of it removed, when the object goes.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace solvane::testing {

// The constructor picks a port and hands start() the script's arguments and environment; start()
// waits for the script and stores the settings it prints. The accessors read those settings, and
// the pid files are found through the folder of the CA file. Call ok() first: after a failed start
// the settings may be empty and the paths built from them lead nowhere.
class Front {
public:
    // `environment`: extra settings of the script, e.g. "SOLVANE_FRONT_RATE=100000";
    // `options`: its options, e.g. {"--instances", "3"}.
    explicit Front(const std::vector<std::string>& environment = {}, const std::vector<std::string>& options = {}) {
        port_ = free_port();
        // The server binary is expected beside the running test binary, so the link to the
        // executable gives the build folder. The error code keeps a failed lookup from throwing.
        std::error_code ignored;
        const auto build = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
        std::vector<std::string> env = {"SOLVANE_SERVER=" + (build / "solvane-server").string()};
        env.insert(env.end(), environment.begin(), environment.end());
        // The spawned script gets just this list as its environment, so the test's own variables,
        // PATH among them, have to be copied in.
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<std::string> arguments = {"bash", std::string(SOLVANE_TEST_SOURCE_DIR) + "/scripts/backend.sh"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(std::to_string(port_));
        start(arguments, env);
    }
    ~Front() {
        // Without a child there is nothing to stop, and kill() with pid 0 would signal the test's
        // own process group.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);  // the script stops what it started and removes its folder
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        // A result of 0 means the script is still running. Once it has ended, the same call reaps
        // it, so no zombie is left. The loop looks every 20 ms for up to 20 seconds before it
        // turns to force.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                // A negative pid means the whole process group. The script was started as the
                // leader of its own group, so this reaches the processes still in that group but
                // not the test. The wait after it can block, as SIGKILL cannot be ignored.
                kill(-pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    int port() const { return port_; }
    const std::string& origin() const { return setting("online/base_url"); }
    const std::string& publishable_key() const { return setting("online/publishable_key"); }
    const std::string& ca_file() const { return setting("online/ca_file"); }
    // The script's temporary folder.
    std::string folder() const { return std::filesystem::path(ca_file()).parent_path().string(); }

    // The pid of solvane-server instance `i` (from 1).
    pid_t server(int i) const { return read_pid(folder() + "/server-" + std::to_string(i) + ".pid"); }

    // The processes behind the front: solvane-server, then nginx's master and workers.
    std::vector<pid_t> processes() const {
        std::vector<pid_t> found = {server(1)};
        const pid_t master = read_pid(folder() + "/nginx/nginx.pid");
        found.push_back(master);
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", missing)) {
            // The line begins with pid, name in brackets, state and parent pid, so the fourth
            // field tells whose child a process is. Entries of /proc that are not processes, or
            // that vanish meanwhile, fail to read and are passed over.
            std::ifstream stat(entry.path() / "stat");
            std::string pid, name, state;
            pid_t parent = 0;
            if (stat >> pid >> name >> state >> parent && parent == master) found.push_back(std::stoi(pid));
        }
        return found;
    }

private:
    // The address is zeroed, so it asks for port 0 and the kernel chooses a free one.
    // getsockname() then reads the choice back, and ntohs() turns it from network to host byte
    // order. The socket is closed so that the script can listen there.
    static int free_port() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        close(fd);
        return ntohs(address.sin_port);
    }
    // Gives 0 when the file is missing or does not begin with a number.
    static pid_t read_pid(const std::string& file) {
        pid_t pid = 0;
        std::ifstream(file) >> pid;
        return pid;
    }
    const std::string& setting(const std::string& key) const {
        // The accessors return references, so an unknown key needs an empty string that outlives
        // the call.
        static const std::string none;
        for (const auto& [name, value] : settings_)
            if (name == key) return value;
        return none;
    }

    // The vectors are not const because posix_spawnp() takes arrays of char*, which point straight
    // into these strings. Both arrays must end in a null pointer.
    void start(std::vector<std::string>& arguments, std::vector<std::string>& env) {
        std::vector<char*> argv, envp;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return void(problem_ = "no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only the standard output goes into the pipe; the script's error output stays with that
        // of the test.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // one group, to end it all if need be
        const int spawned = posix_spawnp(&pid_, "bash", &actions, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its writing end, or it would hold the pipe open itself and
        // read() would never report the end after the script died.
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            // The pid is not defined after a failed spawn, and the destructor takes 0 to mean that
            // no child exists.
            pid_ = 0;
            return void(problem_ = "cannot run scripts/backend.sh");
        }
        // The settings lines, then "Serving until Ctrl-C".
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (text.find("Serving until") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            // Waiting at most 100 ms at a time lets the loop check its deadline even when the
            // script prints nothing.
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        // Only complete lines are taken, and each is split at its first " = ", three characters
        // long. So "a = b = c" gives the name "a" and the value "b = c". Lines without it are
        // skipped.
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = text.substr(at, end - at);
            const std::size_t equals = line.find(" = ");
            if (equals != std::string::npos) settings_.emplace_back(line.substr(0, equals), line.substr(equals + 3));
        }
        // The CA file is required as well, since folder() is derived from it. The pid is kept on
        // this failure, so the destructor still stops a script that was too slow.
        if (text.find("Serving until") == std::string::npos || ca_file().empty())
            problem_ = "scripts/backend.sh did not start: " + text;
    }

    pid_t pid_ = 0;
    int port_ = 0;
    std::vector<std::pair<std::string, std::string>> settings_;
    std::string problem_;
};

}  // namespace solvane::testing
