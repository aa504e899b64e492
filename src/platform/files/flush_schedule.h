// When to copy the data folder out to slower, safer storage (the browser's IndexedDB): one copy
// at a time, since two at once would race; a request during a copy asks for exactly one more
// after it, which takes in everything written meanwhile.
#pragma once

namespace solvane {

class FlushSchedule {
public:
    // A save wants to reach storage; true when a copy should start now.
    bool request();
    // The running copy ended; true when another should start now.
    bool finished(bool ok);
    // Everything saved so far is in storage.
    bool settled() const { return !running_ && !again_ && !failed_; }

private:
    bool running_ = false;
    bool again_ = false;
    bool failed_ = false;  // stays until a later copy succeeds
};

}  // namespace solvane
