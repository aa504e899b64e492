// solvane-seed-board: fills a test database with players for trying the boards at scale,
//   solvane-seed-board --database CONNINFO --players 1000000 [--seed 1]
// Never for a database with real players: it adds accounts that nobody can sign in to.
#include "board_seed.h"

#include <chrono>
#include <iostream>
#include <string>

namespace {

// The plan from the command line, or nothing.
bool read_arguments(int argc, char** argv, std::string& database, solvane::board_seed::Plan& plan) {
    if (argc % 2 == 0) return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        try {
            if (name == "--database") database = value;
            else if (name == "--players") plan.players = std::stoll(value);
            else if (name == "--seed") plan.seed = std::stoull(value);
            else return false;
        } catch (...) {
            return false;
        }
    }
    return !database.empty() && plan.players > 0 && plan.players <= 100000000;
}

}  // namespace

int main(int argc, char** argv) {
    std::string database;
    solvane::board_seed::Plan plan;
    if (!read_arguments(argc, argv, database, plan)) {
        std::cerr << "usage: solvane-seed-board --database CONNINFO --players N (up to 100000000) [--seed 1]\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!solvane::board_seed::seed_players(database, plan, error)) {
        std::cerr << "solvane-seed-board: " << error << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << plan.players << " players seeded in " << seconds << " s\n";
    return 0;
}
