/*
 * Narrows what the process may do at startup: which TLS handshakes it accepts and, once the port
 * is bound, which user it runs as.
 */
#include "server/hardening.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace solvane::server {
namespace {

const char* const AEAD_SUITES =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

}  // namespace

bool require_modern_tls(SSL_CTX* context) {
    return context && SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) == 1 &&
           SSL_CTX_set_cipher_list(context, AEAD_SUITES) == 1;
}

bool drop_root(const std::string& user, std::string& error) {
    if (geteuid() != 0) return true;
    const passwd* account = getpwnam(user.c_str());
    // An account with uid 0 is root under another name.
    if (!account || account->pw_uid == 0) {
        error = "started as root, and there is no unprivileged user " + user + " to become (--user)";
        return false;
    }
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    // The groups go first, because after setuid the process could no longer change them. The last
    // call has to fail: if setuid(0) works, root can be regained, and that counts as an error.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || setuid(0) == 0) {
        error = "could not become " + user;
        return false;
    }
    return true;
}

}  // namespace solvane::server
