// Asynchronous HTTPS for the game's few web calls. A call never blocks: its reply is
// handed to the caller's function later, on the thread that pumps the client (the
// main loop). Every reply is bounded in time and size, and anything but a plain
// answer from a verified peer (a failure, a time-out, a redirect, an over-long body)
// arrives as status 0.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace solvane {

struct HttpRequest {
    std::string method = "POST";       // "POST" or "GET"
    std::string url;                   // https only
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // wiped from memory once the call is over
    double timeout_seconds = 8.0;
    std::size_t max_reply_bytes = 64000;
};

struct HttpReply {
    int status = 0;            // the HTTP status, or 0 for no usable reply
    std::string content_type;  // lower case, as the server sent it
    std::string body;
};

using HttpDone = std::function<void(HttpReply)>;

class Http {
public:
    virtual ~Http() = default;
    // Starts the call; `done` runs exactly once, never inside `send` unless the call
    // could not be started at all.
    virtual void send(HttpRequest request, HttpDone done) = 0;
};

// Overwrites a text that held a secret before its memory is released.
void wipe(std::string& secret);

}  // namespace solvane
