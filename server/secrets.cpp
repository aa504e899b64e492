/*
 * Turns passwords into salted Argon2id strings and checks them, and makes and digests random
 * tokens through libsodium. Hashing and verifying both take a slot from one counter guarded by a
 * mutex, so sign-ins beyond the limit wait their turn rather than fail.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <vector>

namespace solvane::server {
namespace {

std::string hex(const unsigned char* bytes, std::size_t count) {
    // sodium_bin2hex also writes a closing NUL: 32 bytes need 65 characters here, of which 64 are
    // returned.
    std::vector<char> text(count * 2 + 1);
    sodium_bin2hex(text.data(), text.size(), bytes, count);
    return std::string(text.data(), count * 2);
}

}  // namespace

PasswordHasher::PasswordHasher(bool fast, int at_once) : fast_(fast), free_slots_(at_once) {
    // Runs in the body because hash() locks mutex_, which is declared after decoy_ and so is built
    // later; at_once must be at least 1, or this waits forever.
    decoy_ = hash(random_token());
}

void PasswordHasher::match_none(const std::string& password) { matches(decoy_, password); }

void PasswordHasher::acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock, [this] { return free_slots_ > 0; });
    --free_slots_;
}

void PasswordHasher::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++free_slots_;
    }
    freed_.notify_one();
}

std::string PasswordHasher::hash(const std::string& password) {
    char encoded[crypto_pwhash_STRBYTES];
    const unsigned long long ops = fast_ ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::size_t memory = fast_ ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    acquire();
    const int result = crypto_pwhash_str_alg(encoded, password.data(), password.size(), ops, memory,
                                             crypto_pwhash_ALG_ARGON2ID13);
    release();
    return result == 0 ? std::string(encoded) : std::string();
}

bool PasswordHasher::matches(const std::string& encoded, const std::string& password) {
    acquire();
    // The encoded text carries its own salt and cost, so hashes made under either fast_ setting
    // verify.
    const bool ok = crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
    release();
    return ok;
}

std::string random_token() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string token_hash(const std::string& token) {
    // Unsalted, so the same token always gives the same 64 characters.
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return hex(digest, sizeof digest);
}

std::string new_runner_id() {
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    std::string id = "SV-";
    // The bound equals the alphabet's 32 letters; twelve draws give 60 random bits.
    for (int i = 0; i < 12; ++i) id += ALPHABET[randombytes_uniform(32)];
    return id;
}

bool same_secret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace solvane::server
