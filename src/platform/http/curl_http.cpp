/*
 * Runs HTTPS calls side by side on one curl multi handle. `send` sets up a Transfer and adds it to
 * the multi handle; `pump` drives the network, takes finished transfers out of the list, and
 * `finish` turns each into a reply and runs its callback. Data moves only while `pump` is called,
 * and callbacks run inside it, except when a call cannot start.
 */
#include "platform/http/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace solvane {

// Holds all that curl points into during a call: the request body, the header list and the receive
// buffer. It must stay at one address until its easy handle is removed, hence the unique_ptr in
// the list.
struct CurlHttp::Transfer {
    struct EasyCleanup { void operator()(CURL* easy) const { curl_easy_cleanup(easy); } };
    struct ListCleanup { void operator()(curl_slist* list) const { curl_slist_free_all(list); } };

    HttpRequest request;
    HttpDone done;
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::unique_ptr<curl_slist, ListCleanup> headers;
    std::string received;
    bool too_long = false;

    ~Transfer() { wipe(request.body); }
};

namespace {

CURLM* as_multi(void* multi) { return static_cast<CURLM*>(multi); }

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttp::Transfer*>(user);
    const size_t bytes = size * count;
    // A chunked reply gives no length up front, so the cap is also enforced here.
    if (transfer.received.size() + bytes > transfer.request.max_reply_bytes) {
        transfer.too_long = true;
        // Returning fewer bytes than were offered makes curl abort the transfer with a write
        // error.
        return 0;
    }
    transfer.received.append(data, bytes);
    return bytes;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

CurlHttp::CurlHttp(std::string ca_file) : ca_file_(std::move(ca_file)) {
    static std::once_flag initialised;
    // Global setup must come before other curl use, and runs once however many clients are made.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    // Handles leave the multi handle before they are freed, and the multi handle goes last.
    for (auto& transfer : transfers_) curl_multi_remove_handle(as_multi(multi_), transfer->easy.get());
    transfers_.clear();
    if (multi_) curl_multi_cleanup(as_multi(multi_));
}

void CurlHttp::send(HttpRequest request, HttpDone done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    const HttpRequest& r = transfer->request;
    const bool method_known = r.method == "GET" || r.method == "POST";
    if (!multi_ || !easy || !method_known) {
        // The callback is moved out first, so the transfer is gone and its body wiped before the
        // callback runs.
        HttpDone callback = std::move(transfer->done);
        transfer.reset();
        callback(HttpReply{});
        return;
    }

    // Curl takes 0 as no time limit, so zero or negative seconds become 1 ms; the default 8.0
    // gives 8000.
    const long timeout_ms = static_cast<long>(std::max(0.001, r.timeout_seconds) * 1000.0);
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file_.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Refuses a reply whose declared length is already over the cap.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.max_reply_bytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());

    curl_slist* list = nullptr;
    for (const std::string& header : r.headers) list = curl_slist_append(list, header.c_str());
    list = curl_slist_append(list, "Expect:");  // no 100-continue round trip for small bodies
    transfer->headers.reset(list);
    // Curl keeps only the pointer, so transfer->headers owns the list for as long as the call
    // lasts.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (r.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy the body either; it must stay unchanged until the transfer ends. The
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(as_multi(multi_), easy) != CURLM_OK) {
        HttpDone callback = std::move(transfer->done);
        transfer.reset();
        callback(HttpReply{});
        return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointer given as
    // CURLOPT_WRITEDATA stays valid.
    transfers_.push_back(std::move(transfer));
}

void CurlHttp::pump(int wait_ms) {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(as_multi(multi_), &running);
    // Waits only if something is still running; the second perform then handles what arrived
    // meanwhile.
    if (wait_ms > 0 && running > 0) {
        curl_multi_poll(as_multi(multi_), nullptr, 0, wait_ms, nullptr);
        curl_multi_perform(as_multi(multi_), &running);
    }

    // Collect first: a callback may start new calls, which must not disturb this pass.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(as_multi(multi_), &queued)) {
        // The handle and result are copied because a message does not outlive the removal of its
        // handle.
        if (message->msg == CURLMSG_DONE) finished.emplace_back(message->easy_handle, message->data.result);
    }
    for (const auto& [easy, result] : finished) {
        const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                        [easy = easy](const auto& t) { return t->easy.get() == easy; });
        if (found == transfers_.end()) continue;
        // Taken off the list before its callback runs, since a `send` from there may grow and move
        // transfers_. The callback must not destroy the client, which this loop is still using.
        std::unique_ptr<Transfer> transfer = std::move(*found);
        transfers_.erase(found);
        curl_multi_remove_handle(as_multi(multi_), easy);
        finish(*transfer, result == CURLE_OK);
    }
}

void CurlHttp::finish(Transfer& transfer, bool transport_ok) {
    // Starts as status 0 with an empty body, and stays so unless the reply passes the test below:
    // 200 and 404 are passed on with their bodies, 302 is not.
    HttpReply reply;
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // Redirects are never followed, and a 3xx is no answer to the request that was made.
    if (transport_ok && !transfer.too_long && status >= 100 && status <= 599 && (status < 300 || status >= 400)) {
        reply.status = static_cast<int>(status);
        const char* type = nullptr;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_TYPE, &type);
        // The text belongs to the easy handle, so the reply takes its own copy.
        if (type) reply.content_type = lower(type);
        reply.body = std::move(transfer.received);
    }
    HttpDone done = std::move(transfer.done);
    done(std::move(reply));
}

}  // namespace solvane
