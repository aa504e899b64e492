// Text fields typing into the game's window: its text input and IME, and the system clipboard.
#pragma once

#include "platform/device/clipboard.h"
#include "platform/ui/tree.h"
#include "platform/window/window.h"

namespace solvane::ui {

class WindowTextInput final : public TextInputHost {
public:
    WindowTextInput(Window& window, Clipboard& clipboard) : window_(window), clipboard_(clipboard) {}

    void start_text_input(const PixelRect& f) override {
        window_.start_text_input(int(f.x), int(f.y), int(f.w), int(f.h));
    }
    void stop_text_input() override { window_.stop_text_input(); }
    std::string clipboard() override { return clipboard_.text(); }
    void set_clipboard(const std::string& text) override {
        std::string ignored;  // a clipboard that refuses leaves the field as it was
        clipboard_.set_text(text, ignored);
    }

private:
    Window& window_;
    Clipboard& clipboard_;
};

}  // namespace solvane::ui
