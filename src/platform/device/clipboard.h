// The system clipboard: the challenge message and the Runner ID are copied through it.
#pragma once

#include <string>

namespace solvane {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False with the reason in `error` when the system did not take the text.
    virtual bool set_text(const std::string& text, std::string& error) = 0;
    virtual std::string text() = 0;
};

// The clipboard through SDL; holds the video subsystem for its lifetime, which the clipboard needs.
class SdlClipboard final : public Clipboard {
public:
    SdlClipboard();
    ~SdlClipboard() override;
    SdlClipboard(const SdlClipboard&) = delete;
    SdlClipboard& operator=(const SdlClipboard&) = delete;

    bool set_text(const std::string& text, std::string& error) override;
    std::string text() override;

private:
    bool video_ = false;
};

}  // namespace solvane
