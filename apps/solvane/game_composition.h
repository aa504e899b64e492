// The one way the game is put together, on the desktop and in the browser alike: from the
// platform's services, the online client, the distribution checker and the shell on them. The
// two roots differ only in the services they pass.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "infrastructure/distribution.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/audio/mixer.h"
#include "platform/device/clipboard.h"
#include "platform/device/sharing.h"
#include "platform/device/vibration.h"
#include "platform/device/web_browser.h"
#include "platform/files/files.h"
#include "platform/http/http.h"
#include "platform/settings/project_settings.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "platform/ui/tree.h"
#include "presentation/shell/game_loop.h"
#include "presentation/shell/game_options.h"
#include "presentation/shell/tovrin_shell.h"
#include "presentation/world/assets.h"

namespace solvane {

// What a platform offers the game; every service outlives the game made on it. A pointer left
// empty is a service this platform lacks.
struct PlatformServices {
    Files& saves;
    std::string data_folder;     // where the profiles live among `saves`
    bool saves_in_memory_only;   // the player's saves have no folder: the player is told so
    const ProjectSettings& settings;
    Http& http;
    const Clock& clock;
    SecureRandom& random;
    Mixer* mixer = nullptr;
    Vibration* vibration = nullptr;
    Clipboard* clipboard = nullptr;
    WebBrowser* browser = nullptr;
    Sharing* sharing = nullptr;
    OpeningLink* opening_link = nullptr;   // the link the game was opened with, where links open it
    ui::TextInputHost* text_input = nullptr;
    bool handheld = false;       // a phone or tablet: swipes, and a buzz that is felt
    float display_dpi = 0.0f;    // 0 when unknown
};

class ComposedGame {
public:
    // `traced` sees every diagnostic line of the shell (a script waits on them); may be empty.
    // The assets, like the services, outlive the game.
    ComposedGame(TovrinAssets& assets, const GameOptions& options, const PlatformServices& platform,
                 std::function<void(const std::string&)> traced);
    ComposedGame(const ComposedGame&) = delete;
    ComposedGame& operator=(const ComposedGame&) = delete;

    TovrinShell& shell() { return *shell_; }
    // What the loop plays: the shell, or the haze scene over it.
    LoopApp& app() { return scene_ ? *scene_ : static_cast<LoopApp&>(*shell_); }

private:
    SolvaneOnline online_;
    TovrinDistribution distribution_;
    std::unique_ptr<TovrinShell> shell_;
    std::unique_ptr<LoopApp> scene_;
};

}  // namespace solvane
