// A raw TLS connection on loopback, for speaking to a server the way no well-behaved client
// would: old protocol versions, chosen suites, a chosen source address, half a request.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace solvane::testing {

class TlsSocket {
public:
    struct Options {
        const char* source = "127.0.0.1";  // any address of 127.0.0.0/8
        int max_version = TLS1_3_VERSION;
        const char* ciphers = "ALL:@SECLEVEL=0";  // offers even what the host's policy forbids
    };

    TlsSocket(int port, const Options& options) {
        context_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_security_level(context_, 0);
        SSL_CTX_set_min_proto_version(context_, TLS1_VERSION);
        SSL_CTX_set_max_proto_version(context_, options.max_version);
        SSL_CTX_set_cipher_list(context_, options.ciphers);
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, options.source, &source.sin_addr);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(static_cast<std::uint16_t>(port));
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0)
            return;
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, fd_);
        connected_ = SSL_connect(ssl_) == 1;
    }
    ~TlsSocket() {
        if (ssl_) SSL_free(ssl_);
        if (fd_ >= 0) close(fd_);
        SSL_CTX_free(context_);
    }
    TlsSocket(const TlsSocket&) = delete;
    TlsSocket& operator=(const TlsSocket&) = delete;

    // Whether the handshake went through.
    bool connected() const { return connected_; }
    bool write(const std::string& data) {
        const int size = static_cast<int>(data.size());
        return connected_ && SSL_write(ssl_, data.data(), size) == size;
    }
    // Whether the server has sent data (or closed), waiting up to `timeout_ms`. Records that
    // carry no data, such as TLS 1.3 session tickets, do not count.
    bool readable(int timeout_ms) {
        if (!connected_) return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (SSL_pending(ssl_) > 0) return true;
            pollfd p{fd_, POLLIN, 0};
            using std::chrono::duration_cast, std::chrono::milliseconds;
            const auto left = duration_cast<milliseconds>(until - std::chrono::steady_clock::now());
            if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return false;
            const int flags = fcntl(fd_, F_GETFL);
            fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
            char byte;
            const int n = SSL_peek(ssl_, &byte, 1);
            const int error = SSL_get_error(ssl_, n);
            fcntl(fd_, F_SETFL, flags);
            if (n > 0 || (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)) return true;
        }
    }
    // What the server has sent, up to `limit` bytes or until it closes.
    std::string read(std::size_t limit = 65536) {
        std::string got;
        char buffer[4096];
        while (connected_ && got.size() < limit) {
            const int n = SSL_read(ssl_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

private:
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool connected_ = false;
};

// Which handshakes a server takes: TLS 1.1; TLS 1.2 with CBC suites only; TLS 1.2 with an AEAD
// suite; TLS 1.3.
inline std::array<bool, 4> tls_handshakes(int port) {
    const auto handshake = [port](int max_version, const char* ciphers) {
        return TlsSocket(port, {"127.0.0.1", max_version, ciphers}).connected();
    };
    return {handshake(TLS1_1_VERSION, "ALL:@SECLEVEL=0"),
            handshake(TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA:ECDHE-ECDSA-AES256-SHA384:AES128-SHA"),
            handshake(TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256"), handshake(TLS1_3_VERSION, "ALL")};
}

}  // namespace solvane::testing
