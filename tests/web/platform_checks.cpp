// Checks of HTTP through the browser's fetch, against the host that served the page: a plain
// answer, a refusal, an over-long body, an unknown method, and a client gone before its reply.
// Prints "N passed, N failed" and sets Module.solvaneChecks with the same line once all are in.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/web/core/fetch_http.h"

namespace solvane {
namespace {

EM_JS(void, report, (const char* line), { Module.solvaneChecks = UTF8ToString(line); });

struct Checks {
    FetchHttp http;
    int passed = 0, failed = 0, waiting = 0;
    bool orphan_answered = false;

    void check(const char* name, bool ok, const std::string& detail) {
        std::printf("%s %s%s\n", ok ? "ok  " : "FAIL", name, ok ? "" : (": " + detail).c_str());
        ++(ok ? passed : failed);
    }

    void expect(const char* name, HttpRequest request, std::function<bool(const HttpReply&)> good) {
        ++waiting;
        http.send(std::move(request), [this, name, good](HttpReply reply) {
            check(name, good(reply), "status " + std::to_string(reply.status) + " " + reply.content_type);
            if (--waiting == 0) finish();
        });
    }

    void finish() {
        check("a client gone before its reply never hears it", !orphan_answered, "its callback ran");
        const std::string line = std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
        std::printf("%s\n", line.c_str());
        report(line.c_str());
    }
};

HttpRequest get(const std::string& url) {
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    return request;
}

}  // namespace
}  // namespace solvane

int main() {
    using namespace solvane;
    // The replies come after main has returned: the checks live on the heap for the page's life.
    auto* checks = new Checks;
    {
        auto orphan = std::make_unique<FetchHttp>();
        orphan->send(get("/web/settings.cfg"), [checks](HttpReply) { checks->orphan_answered = true; });
    }
    checks->expect("a file comes back whole with its type", get("/web/settings.cfg"), [](const HttpReply& r) {
        return r.status == 200 && r.content_type.rfind("text/plain", 0) == 0 &&
               r.body.find("online/publishable_key") != std::string::npos;
    });
    checks->expect("a missing file is a 404 answer", get("/web/no-such-file"),
                   [](const HttpReply& r) { return r.status == 404; });
    HttpRequest small = get("/web/index.html");
    small.max_reply_bytes = 100;
    checks->expect("an over-long body is no answer", small,
                   [](const HttpReply& r) { return r.status == 0 && r.body.empty(); });
    HttpRequest post;
    post.url = "/rest/v1/rpc/sv_challenge_rank";
    post.headers = {"Content-Type: application/json", "apikey: not-a-key"};
    post.body = R"({"p_alias":"Ravu K","p_assisted":true,"p_rules":0})";
    checks->expect("a POST with a wrong key is refused by the backend", post,
                   [](const HttpReply& r) { return r.status >= 400 && r.status < 500; });
    HttpRequest odd = get("/web/settings.cfg");
    odd.method = "DELETE";
    checks->expect("an unknown method is no answer", odd, [](const HttpReply& r) { return r.status == 0; });
    return 0;
}
