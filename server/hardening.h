// What the process does to itself before it serves: modern TLS only, and no root.
#pragma once

#include <openssl/ssl.h>

#include <string>

namespace solvane::server {

// TLS 1.2 and later, and on TLS 1.2 only forward-secret AEAD suites (1.3 has no others).
bool require_modern_tls(SSL_CTX* context);

// Started as root, the process becomes `user` for good (its own group, no others); started
// as anyone else it stays as it is. False with `error` set when it could not.
bool drop_root(const std::string& user, std::string& error);

}  // namespace solvane::server
