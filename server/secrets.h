// Passwords, tokens and Runner IDs. Passwords are kept only as Argon2id hashes, tokens
// only as BLAKE2b hashes; the texts handed to clients are random and never stored.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

namespace solvane::server {

// Argon2id with a bound on how many hashes run at once, since each takes tens of megabytes.
class PasswordHasher {
public:
    explicit PasswordHasher(bool fast, int at_once = 4);
    // The encoded hash, or empty when hashing failed (out of memory).
    std::string hash(const std::string& password);
    bool matches(const std::string& encoded, const std::string& password);
    // Takes as long as `matches` with a real account's hash, and matches nothing: an unknown
    // account must not answer faster than a wrong password.
    void match_none(const std::string& password);

private:
    void acquire();
    void release();

    const bool fast_;
    int free_slots_;
    std::string decoy_;
    std::mutex mutex_;
    std::condition_variable freed_;
};

// 32 random bytes as hexadecimal.
std::string random_token();
// The stored form of a token.
std::string token_hash(const std::string& token);
// "SV-" and 12 random characters of A–Z and 2–7.
std::string new_runner_id();
// Comparison whose time does not depend on where the texts differ.
bool same_secret(const std::string& a, const std::string& b);

}  // namespace solvane::server
