// solvane-server: the reference backend for accounts, runs and leaderboards, and the
// distribution host's feed and pages. Stateless over PostgreSQL, so several may serve one
// database; HTTPS, or plain HTTP on loopback behind a front that holds the TLS.
#include "server/config.h"
#include "server/database.h"
#include "server/hardening.h"
#include "server/password_quality.h"
#include "server/player_names.h"
#include "server/routes.h"
#include "server/schema.h"
#include "server/service.h"

#include <sodium.h>

#include <pthread.h>
#include <sys/socket.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <thread>

namespace {

const char* const USAGE =
    "usage: solvane-server --cert FILE --key FILE --database CONNINFO --publishable-key KEY\n"
    "       [--replica-database CONNINFO]\n"
    "       [--listen 127.0.0.1] [--port 0] [--release-file FILE] [--web FOLDER] [--auth-per-minute 30]\n"
    "       [--calls-per-minute 1200] [--threads 32] [--database-connections 8] [--fast-hash]\n"
    "       [--trusted-front ADDRESS --front-secret-file FILE] [--user nobody] [--replay-workers 4]\n"
    "       [--replay-queue 8] [--unverified-runs refuse|keep|rank] [--keep-runs-days 90]\n"
    "Without --cert and --key it serves plain HTTP, on a loopback address only, for a front\n"
    "that holds the TLS; --trusted-front names that front, whose X-Real-IP header then gives\n"
    "the client address when the request also carries X-Solvane-Front with the text of FILE\n"
    "(mode 0600). Started as root it becomes --user once listening. Boards and challenges\n"
    "are read from --replica-database while it answers and is at most 1 s behind, and from\n"
    "--database otherwise. --auth-per-minute and --calls-per-minute count per address in this\n"
    "process alone; behind a front, the front's limits are the ones that hold for every instance.\n"
    "Failed sign-ins are counted per e-mail address in the database.\n"
    "Every ranked run is replayed from its seed and inputs before it is stored; runs sent\n"
    "without inputs are refused, or with --unverified-runs kept unverified off the boards\n"
    "(keep) or on them (rank). Runs older than --keep-runs-days are deleted; the boards keep\n"
    "their bests.\n";

// SIGINT and SIGTERM are taken by one thread with sigwait, so the stop runs as ordinary code
// rather than inside a signal handler. Blocked first, so every later thread inherits it.
sigset_t block_stop_signals() {
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    return stop_signals;
}

// HTTPS with the configured certificate, or plain HTTP for a front; none once the reason is printed.
std::unique_ptr<httplib::Server> make_listener(const solvane::server::ServerConfig& config) {
    if (config.certificate.empty()) return std::make_unique<httplib::Server>();
    auto secure = std::make_unique<httplib::SSLServer>(config.certificate.c_str(), config.private_key.c_str());
    if (!secure->is_valid() || !solvane::server::require_modern_tls(secure->ssl_context())) {
        std::cerr << "solvane-server: the certificate or key could not be loaded\n";
        return nullptr;
    }
    return secure;
}

void tune(httplib::Server& server, int threads) {
    // The library takes ownership of the queue it is handed. A kept-alive connection holds
    // a thread, so the pool is sized for the clients expected at once.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server.set_keep_alive_max_count(100);
    // Headers and body go out as separate writes; without this, Nagle holds the body back
    // until the client's delayed acknowledgement, some 40 ms per call.
    server.set_tcp_nodelay(true);
}

// The port listened on, or 0 or less when it cannot be bound.
int bind_listener(httplib::Server& server, const solvane::server::ServerConfig& config) {
    // The library listens with a backlog of 5: a burst of new connections (a front opening
    // its pool, a class starting at once) would wait a second or more for a SYN retry.
    int listening = -1;
    server.set_socket_options([&listening](int fd) {
        httplib::default_socket_options(fd);
        listening = fd;
    });
    const int port = config.port == 0 ? server.bind_to_any_port(config.listen)
                                      : (server.bind_to_port(config.listen, config.port) ? config.port : -1);
    if (port > 0) listen(listening, SOMAXCONN);
    return port;
}

// Serves until a stop signal; the exit status.
int serve(const solvane::server::ServerConfig& config, const sigset_t& stop_signals) {
    using namespace solvane::server;
    std::string error;
    Database database(config.database, config.database_connections, error);
    if (!error.empty() || !create_schema(database) || !key_player_names(database, std::cerr)) {
        std::cerr << "solvane-server: the database is unavailable: " << error << "\n";
        return 1;
    }
    // A replica that is away is no reason not to start: the boards are read from the primary.
    std::unique_ptr<Database> replica;
    if (!config.replica_database.empty()) {
        replica = std::make_unique<Database>(config.replica_database, config.database_connections, error,
                                             Database::Role::REPLICA);
        if (!error.empty()) {
            std::cerr << "solvane-server: the replica refused the session: " << error << "\n";
            return 1;
        }
    }
    const std::unique_ptr<httplib::Server> listener = make_listener(config);
    if (!listener) return 1;
    httplib::Server& server = *listener;
    tune(server, config.threads);
    PasswordQuality password_quality;
    if (!password_quality.ready()) {
        std::cerr << "solvane-server: libpwquality cannot check passwords; is its dictionary installed "
                     "(cracklib-runtime)?\n";
        return 1;
    }
    Service service(config, database, password_quality, replica.get());
    Routes routes(config, service);
    routes.install(server);
    const int port = bind_listener(server, config);
    if (port <= 0) {
        std::cerr << "solvane-server: cannot listen on " << config.listen << "\n";
        return 1;
    }
    if (!drop_root(config.user, error)) {
        std::cerr << "solvane-server: " << error << "\n";
        return 1;
    }
    std::thread([&server, stop_signals] {
        int received = 0;
        sigwait(&stop_signals, &received);
        server.stop();
    }).detach();
    const bool tls = !config.certificate.empty();
    std::cout << "listening on " << (tls ? "https://" : "http://") << config.listen << ":" << port << std::endl;
    server.listen_after_bind();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const sigset_t stop_signals = block_stop_signals();
    std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-reply is an error return, not a crash
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << USAGE;
        return 0;
    }
    std::string error;
    const auto config = solvane::server::parse_arguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!config) {
        std::cerr << "solvane-server: " << error << "\n" << USAGE;
        return 2;
    }
    if (sodium_init() < 0) {
        std::cerr << "solvane-server: libsodium could not start\n";
        return 1;
    }
    return serve(*config, stop_signals);
}
