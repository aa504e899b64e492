// A whole shell on in-memory files, a hand-moved clock and a network that never answers:
// what the shell tests and benchmarks drive without a window. The files outlive the shell,
// so `restart` shows what a new start of the game reads back; the assets outlive it too, as a
// GL context's do.
#pragma once

#include <optional>
#include <string>

#include "platform/files/memory_files.h"
#include "platform/settings/project_settings.h"
#include "support/player_moves.h"
#include "presentation/shell/tovrin_shell.h"
#include "presentation/world/assets.h"
#include "support/device_fakes.h"
#include "support/fakes.h"

namespace solvane::testing {

// `FilesType` lets a test hand the shell a folder that fails on purpose.
template <class FilesType>
struct BasicShellRig {
    static constexpr const char* FOLDER = "/data";

    // Without an asset root the assets are found beside the test binary.
    explicit BasicShellRig(ShellSetup shell_setup = {}, std::string asset_root = {})
        : assets(std::move(asset_root)), setup(std::move(shell_setup)) {
        restart();
    }

    void restart() {
        shell.reset();
        distribution.reset();
        online.reset();
        online.emplace(settings, http, files, clock, random, FOLDER);
        distribution.emplace(distribution_host, http, clock, android);
        shell.emplace(
            assets, ShellServices{files, FOLDER, random, clock, *online, *distribution, &clipboard, &browser, &sharing}, setup);
    }

    TovrinAssets assets;
    FilesType files;
    FakeClock clock;
    CountingRandom random;
    FakeHttp http;
    FakeClipboard clipboard;
    FakeWebBrowser browser;
    FakeSharing sharing;  // offers no share sheet unless a test says so
    ProjectSettings settings;
    std::string distribution_host;       // none: no links, no update checks
    AndroidActivity* android = nullptr;  // the activity whose intent may carry a challenge link
    ShellSetup setup;
    std::optional<SolvaneOnline> online;
    std::optional<TovrinDistribution> distribution;
    std::optional<TovrinShell> shell;
};

using ShellRig = BasicShellRig<MemoryFiles>;

}  // namespace solvane::testing
