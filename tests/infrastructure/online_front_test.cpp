// The game's online client against the backend as scripts/backend.sh starts it: through
// nginx, trusting nginx's certificate, as a player on this machine would play.
#include "infrastructure/online/online_texts.h"
#include "infrastructure/online/server_numbers.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/files/posix_files.h"
#include "platform/http/curl_http.h"
#include "support/front.h"
#include "support/memory_ledger.h"
#include "support/played_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace solvane {
namespace {

TEST(OnlineThroughTheFront, SignsUpSyncsARunAndReadsTheBoard) {
    testing::Front front({"SOLVANE_SERVER_OPTIONS=--fast-hash"});
    ASSERT_TRUE(front.ok()) << front.problem();
    ProjectSettings settings;
    settings.set("online/base_url", front.origin());
    settings.set("online/publishable_key", front.publishable_key());
    settings.set("online/registration_enabled", "true");
    testing::TempDir dir;
    PosixFiles files;
    SystemClock clock;
    SystemRandom random;
    testing::MemoryLedger ledger;
    CurlHttp http(front.ca_file());
    SolvaneOnline online(settings, http, files, clock, random, dir.path());
    online.attach_ledger(&ledger);
    testing::RunStyle clean;  // a minute the autopilot runs without a crash, for the board without rewinds
    clean.rest_every = clean.max_ticks + 1;
    ledger.history.push_back(testing::played_record(4, 1, clean));  // replayed by the server before it counts

    const auto settle = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((http.in_flight() > 0 || online.busy() || online.board_tab().loading) &&
               std::chrono::steady_clock::now() < deadline)
            http.pump(10);
    };
    online.authenticate("", "correct horse", true, true, "Front Player");
    settle();
    EXPECT_EQ(online.status(), online_texts::REGISTERED);
    EXPECT_EQ(ledger.acknowledged.size(), 1u);
    const auto rows = showable_rows(online.stored_boards()["false"]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].alias, "Front Player");
    EXPECT_TRUE(online.board_tab().live);
}

}  // namespace
}  // namespace solvane
