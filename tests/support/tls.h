// A self-signed certificate for 127.0.0.1 and localhost, made once per test process
// with the openssl tool, so loopback servers can be reached with verification on.
#pragma once

#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace solvane::testing {

struct TestCertificate {
    std::string certificate;  // PEM; also the CA file the client trusts
    std::string key;
    bool ok = false;
};

// A fresh self-signed key pair named `name` in `folder`.
inline TestCertificate make_certificate(const TempDir& folder, const std::string& name) {
    TestCertificate c;
    c.certificate = folder.file(name + ".crt");
    c.key = folder.file(name + ".key");
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
        c.key + " -out " + c.certificate + " >/dev/null 2>&1";
    c.ok = std::system(command.c_str()) == 0 && std::ifstream(c.certificate).good();
    return c;
}

inline const TestCertificate& test_certificate() {
    static TempDir folder;
    static const TestCertificate made = make_certificate(folder, "server");
    return made;
}

// A second, unrelated certificate: a server using it must not be trusted.
inline const TestCertificate& stranger_certificate() {
    static TempDir folder;
    static const TestCertificate made = make_certificate(folder, "stranger");
    return made;
}

}  // namespace solvane::testing
