// solvane-server: the reference backend for accounts, runs and leaderboards, and the
// distribution host's feed and pages. Stateless over PostgreSQL; HTTPS only.
#include "server/config.h"
#include "server/database.h"
#include "server/routes.h"
#include "server/schema.h"
#include "server/service.h"

#include <sodium.h>

#include <pthread.h>

#include <csignal>
#include <iostream>
#include <thread>

namespace {

const char* const USAGE =
    "usage: solvane-server --cert FILE --key FILE --database CONNINFO --publishable-key KEY\n"
    "       [--listen 127.0.0.1] [--port 0] [--release-file FILE] [--web FOLDER] [--auth-per-minute 30]\n"
    "       [--calls-per-minute 1200] [--threads 32] [--database-connections 8] [--fast-hash]\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace solvane::server;
    // SIGINT and SIGTERM are taken by one thread with sigwait, so the stop runs as ordinary
    // code rather than inside a signal handler. Blocked first, so every later thread inherits it.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-reply is an error return, not a crash

    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << USAGE;
        return 0;
    }
    std::string error;
    const auto config = parse_arguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!config) {
        std::cerr << "solvane-server: " << error << "\n" << USAGE;
        return 2;
    }
    if (sodium_init() < 0) {
        std::cerr << "solvane-server: libsodium could not start\n";
        return 1;
    }
    Database database(config->database, config->database_connections, error);
    if (!error.empty() || !create_schema(database)) {
        std::cerr << "solvane-server: the database is unavailable: " << error << "\n";
        return 1;
    }

    httplib::SSLServer server(config->certificate.c_str(), config->private_key.c_str());
    if (!server.is_valid()) {
        std::cerr << "solvane-server: the certificate or key could not be loaded\n";
        return 1;
    }
    const int threads = config->threads;
    // The library takes ownership of the queue it is handed. A kept-alive connection holds
    // a thread, so the pool is sized for the clients expected at once.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server.set_keep_alive_max_count(100);
    // Headers and body go out as separate writes; without this, Nagle holds the body back
    // until the client's delayed acknowledgement, some 40 ms per call.
    server.set_tcp_nodelay(true);
    Service service(*config, database);
    Routes routes(*config, service);
    routes.install(server);

    const int port = config->port == 0 ? server.bind_to_any_port(config->listen)
                                       : (server.bind_to_port(config->listen, config->port) ? config->port : -1);
    if (port <= 0) {
        std::cerr << "solvane-server: cannot listen on " << config->listen << "\n";
        return 1;
    }
    std::thread([&server, stop_signals] {
        int received = 0;
        sigwait(&stop_signals, &received);
        server.stop();
    }).detach();
    std::cout << "listening on https://" << config->listen << ":" << port << std::endl;
    server.listen_after_bind();
    return 0;
}
