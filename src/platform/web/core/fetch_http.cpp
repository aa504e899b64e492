#include "platform/web/core/fetch_http.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace solvane {

// What the calls share with their client: whether it is still there to hear them.
struct FetchCalls {};

namespace {

// What one call keeps alive until it ends: the request's bytes and header texts must outlive it.
struct Call {
    std::weak_ptr<FetchCalls> owner;
    HttpRequest request;
    std::vector<std::string> header_texts;
    std::vector<const char*> header_pointers;
    HttpDone done;
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string content_type_of(emscripten_fetch_t* fetch) {
    std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    headers.resize(emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size()));
    // "Name: value" lines ending in CR LF; read here rather than by emscripten's unpacker, which
    // cannot take a line without a colon.
    std::size_t start = 0;
    while (start < headers.size()) {
        const std::size_t end = std::min(headers.find('\n', start), headers.size());
        const std::string line = headers.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && lower(trimmed(line.substr(0, colon))) == "content-type")
            return lower(trimmed(line.substr(colon + 1)));
        start = end + 1;
    }
    return "";
}

void ended(emscripten_fetch_t* fetch) {
    std::unique_ptr<Call> call(static_cast<Call*>(fetch->userData));
    const std::shared_ptr<FetchCalls> owner = call->owner.lock();
    wipe(call->request.body);
    HttpReply reply;
    // Only a whole answer counts: a time-out or a network failure never reached readyState 4.
    if (owner && fetch->readyState == 4 && fetch->status != 0 && fetch->numBytes <= call->request.max_reply_bytes) {
        reply.status = fetch->status;
        reply.content_type = content_type_of(fetch);
        reply.body.assign(fetch->data ? fetch->data : "", static_cast<std::size_t>(fetch->data ? fetch->numBytes : 0));
    }
    emscripten_fetch_close(fetch);
    if (owner) call->done(std::move(reply));
}

}  // namespace

FetchHttp::FetchHttp() : calls_(std::make_shared<FetchCalls>()) {}

// Running calls are left to end by themselves, unheard: closing one in flight frees it while its
// request goes on and later writes into the freed memory.
FetchHttp::~FetchHttp() = default;

void FetchHttp::send(HttpRequest request, HttpDone done) {
    if (request.method != "GET" && request.method != "POST") {
        done(HttpReply{});
        return;
    }
    auto call = std::make_unique<Call>();
    call->owner = calls_;
    call->request = std::move(request);
    call->done = std::move(done);
    for (const std::string& header : call->request.headers) {
        const auto colon = header.find(':');
        if (colon == std::string::npos) continue;
        call->header_texts.push_back(trimmed(header.substr(0, colon)));
        call->header_texts.push_back(trimmed(header.substr(colon + 1)));
    }
    for (const std::string& text : call->header_texts) call->header_pointers.push_back(text.c_str());
    call->header_pointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, call->request.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.001, call->request.timeout_seconds) * 1000.0);
    attr.requestHeaders = call->header_pointers.data();
    if (!call->request.body.empty()) {
        attr.requestData = call->request.body.data();
        attr.requestDataSize = call->request.body.size();
    }
    attr.onsuccess = ended;
    attr.onerror = ended;
    attr.userData = call.get();
    const std::string url = call->request.url;
    call.release();  // ended() takes it back, also when the call fails at once
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace solvane
