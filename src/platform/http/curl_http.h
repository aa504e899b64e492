// The HTTP client on libcurl's multi interface. `pump` moves every transfer on and
// runs the callbacks of finished ones; the main loop calls it once a frame.
// Peer and host verification are always on; an extra CA file can be trusted
// (a self-hosted backend with its own certificate), but nothing switches checks off.
#pragma once

#include "platform/http/http.h"

#include <memory>
#include <string>
#include <vector>

namespace solvane {

class CurlHttp final : public Http {
public:
    explicit CurlHttp(std::string ca_file = {});
    ~CurlHttp() override;  // drops unfinished calls without running their callbacks
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void send(HttpRequest request, HttpDone done) override;
    // Waits at most `wait_ms` for network activity, then delivers finished replies.
    void pump(int wait_ms = 0);
    std::size_t in_flight() const { return transfers_.size(); }

    struct Transfer;

private:
    void finish(Transfer& transfer, bool transport_ok);

    std::string ca_file_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header so only this file sees curl
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace solvane
