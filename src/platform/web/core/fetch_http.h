// HTTP in a browser, through its fetch machinery: the browser checks TLS and keeps the game to
// what the page's origin allows. Replies come between frames, on the page's one thread; a reply
// that is not a whole answer (a network failure, a time-out, an over-long body) arrives as
// status 0, as on a desktop.
#pragma once

#include <memory>

#include "platform/http/http.h"

namespace solvane {

struct FetchCalls;

class FetchHttp final : public Http {
public:
    FetchHttp();
    ~FetchHttp() override;  // unfinished calls end without running their callbacks
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void send(HttpRequest request, HttpDone done) override;

private:
    std::shared_ptr<FetchCalls> calls_;
};

}  // namespace solvane
