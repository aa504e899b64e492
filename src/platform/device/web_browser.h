// Opening a web page in the system browser (the download page, the licence of the music).
// Only plain http and https addresses are handed on: anything else could start another app.
#pragma once

#include <string>
#include <string_view>

namespace solvane {

// Whether `address` is an http or https address with a host and nothing a browser would have to
// guess at: no blanks, control characters, quotes or other bytes an address never holds unescaped.
bool safe_web_address(std::string_view address);

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // False with the reason in `error` for an unsafe address or when no browser could open it.
    virtual bool open(const std::string& address, std::string& error) = 0;
};

class SdlWebBrowser final : public WebBrowser {
public:
    bool open(const std::string& address, std::string& error) override;
};

}  // namespace solvane
