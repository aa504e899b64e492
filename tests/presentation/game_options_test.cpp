/*
 * Feeds argument lists to parse_game_options and checks the options that come back or, on refusal,
 * the text left in the error string passed by reference. What the command line alone can't settle
 * is asked of the parsed options afterwards: a renderer's name goes into samples_to_use and
 * samples_dropped_for, and a script's steps go with the options into unwritten_outputs. Headless
 * runs, scripts and plain windowed starts differ in who steers, whether progress is kept and when
 * pictures are written, and the tests pin those combinations. One more test checks which renderer
 * names count as drawing on the CPU.
 */
#include <gtest/gtest.h>

#include "platform/gfx/software_renderer.h"
#include "presentation/shell/game_options.h"

namespace solvane {
namespace {

TEST(GameOptions, ScreenshotRun) {
    std::string error;
    // "-4" starts with a dash yet is the seed: the word after an option that takes a value has to
    // be read as that value before it could be taken for an option.
    const auto o = parse_game_options({"--frames", "30", "--screenshot", "a.png", "--scene", "art", "--seed", "-4",
                                       "--size", "640x360"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->scene, "art");
    EXPECT_EQ(o->seed, -4);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    // The arguments name neither headless nor autopilot. Both follow from a run with a set number
    // of frames, where nobody sits at the controls.
    EXPECT_TRUE(o->headless());
    EXPECT_TRUE(o->autopilot);
    // The renderer here is a GPU, so the 0 comes from the run being headless; in a window the same
    // kind of renderer gets 4, as the Samples test shows.
    EXPECT_EQ(o->samples_to_use("AMD Radeon"), 0);
    const auto later = parse_game_options({"--scene", "street", "--advance", "900", "--frames", "2"}, error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->advance, 900);
    EXPECT_EQ(later->scene, "street");
    const auto dump = parse_game_options({"--scene", "shop", "--dump-ui", "ui.json"}, error);
    ASSERT_TRUE(dump) << error;
    EXPECT_EQ(dump->dump_ui, "ui.json");
    EXPECT_EQ(dump->frames, 1);  // like a screenshot: one frame, then the dump
}

// An explicit --samples wins on CPU and GPU, headless or not. Without it a headless run gets 0,
// and a window gets 4 on a GPU and 0 on a CPU renderer. Only that last case counts as dropped,
// because there the renderer lowered the default; the headless row on the CPU had no samples to
// lose and reports false.
TEST(GameOptions, Samples) {
    const std::string gpu = "Mali-G78";
    const std::string cpu = "llvmpipe (LLVM 15.0.6, 256 bits)";
    struct Case {
        std::vector<std::string> args;
        std::string renderer;
        int samples;
        bool dropped;
    };
    for (const Case& c : std::vector<Case>{{{}, gpu, 4, false},
                                           {{}, cpu, 0, true},
                                           {{"--samples", "4"}, cpu, 4, false},
                                           {{"--samples", "0"}, gpu, 0, false},
                                           {{"--frames", "2"}, cpu, 0, false},
                                           {{"--frames", "2", "--samples", "4"}, gpu, 4, false}}) {
        std::string error;
        const auto o = parse_game_options(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->samples_to_use(c.renderer), c.samples) << c.renderer << " " << c.args.size();
        EXPECT_EQ(o->samples_dropped_for(c.renderer), c.dropped) << c.renderer << " " << c.args.size();
    }
    std::string error;
    // 16 is the highest count accepted, so 17 is the first one refused.
    EXPECT_FALSE(parse_game_options({"--samples", "17"}, error));
}

TEST(SoftwareRenderer, KnownCpuDriversAndGpus) {
    // Some of these names carry versions and device details around the telling word, so the check
    // has to find it inside a longer string rather than compare whole names.
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                             "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
                             "Software Rasterizer", "Mesa DRI swrast"})
        EXPECT_TRUE(is_software_renderer(name)) << name;
    // Parts shared with the CPU names must not be enough: the radeonsi string contains "LLVM
    // 15.0.6" just as llvmpipe's does, and "Mesa" begins a name in both lists. An empty name
    // counts as a GPU.
    for (const char* name : {"Mali-G78", "Adreno (TM) 640", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)",
                             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "PowerVR Rogue GE8320", ""})
        EXPECT_FALSE(is_software_renderer(name)) << name;
}

TEST(GameOptions, Rejections) {
    // The numbers sit just outside their ranges where they can: 0 and 61 around the 1 to 60 ticks,
    // -1 below the lowest advance. "12x900" fails on its width alone, since a side must be at
    // least 16, and "100" has no second side. The options that stand alone lack the value they
    // need.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--scene", "moon"}, {"--frames", "0"}, {"--frames", "x"}, {"--size", "12x900"}, {"--size", "100"},
             {"--seed"}, {"--bogus"}, {"--bench-frames", "-3"}, {"--advance", "-1"}, {"--advance", "x"},
             {"--frame-ticks", "0"}, {"--frame-ticks", "61"}, {"--frame-ticks"}, {"--graphics", "ultra"},
             {"--graphics"}}) {
        // A fresh string for each row, so that a message left by an earlier row can't pass the
        // check that this row explained itself.
        std::string error;
        EXPECT_FALSE(parse_game_options(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The texts are compared whole, so a change of wording or of a range in the parser has to be made
// here too. A missing value and an empty one are told apart: "--seed" at the end needs a value,
// while --script with "" wants a path. In the --autopilot row the complaint is about 9x9, which
// shows that --autopilot takes no value and leaves "--size" to be read as an option. The last row
// holds two options that are valid alone and refused together.
TEST(GameOptions, RejectionsSayWhatIsWrong) {
    struct Case { std::vector<std::string> args; const char* error; };
    for (const Case& c : std::vector<Case>{
             {{"--bogus", "1"}, "unknown option --bogus"},
             {{"--seed"}, "--seed needs a value"},
             {{"--frames", "0"}, "--frames wants a whole number from 1 to 1000000, not 0"},
             {{"--bench-frames", "x"}, "--bench-frames wants a whole number from 1 to 1000000, not x"},
             {{"--samples", "17"}, "--samples wants a whole number from 0 to 16, not 17"},
             {{"--frame-ticks", "61"}, "--frame-ticks wants a whole number from 1 to 60, not 61"},
             {{"--script", ""}, "--script wants a path"},
             {{"--screenshot", ""}, "--screenshot wants a path"},
             {{"--safe-area", "1,2,3"}, "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), not 1,2,3"},
             {{"--autopilot", "--size", "9x9"}, "--size wants WIDTHxHEIGHT (16 to 8192 each), not 9x9"},
             {{"--script", "p.txt", "--scene", "shop"},
              "--script plays from the home screen, as a player starts: leave out --scene shop"}}) {
        SCOPED_TRACE(c.args[0]);
        std::string error;
        EXPECT_FALSE(parse_game_options(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// The six values all differ, so an option stored in another one's field shows up as a wrong
// string.
TEST(GameOptions, EachPathGoesToItsOwnOption) {
    std::string error;
    const auto o = parse_game_options({"--screenshot", "s.png", "--dump-ui", "d.json", "--data-dir", "dir",
                                       "--settings", "x.cfg", "--script", "p.txt", "--variant", "lost"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->dump_ui, "d.json");
    EXPECT_EQ(o->data_dir, "dir");
    EXPECT_EQ(o->settings, "x.cfg");
    EXPECT_EQ(o->script, "p.txt");
    EXPECT_EQ(o->variant, "lost");
}

// A scene's picture or dump comes after one frame; a script's when it quits, so a script must quit
// unless --frames ends it.
TEST(GameOptions, AScriptDecidesWhenItsPictureAndDumpAreTaken) {
    std::string error;
    const auto scripted = parse_game_options({"--script", "p.txt", "--dump-ui", "d.json", "--screenshot", "s.png"}, error);
    ASSERT_TRUE(scripted) << error;
    // 0 means no frame limit. Without a script, --dump-ui alone set frames to 1 in the first test;
    // here that would end the run before the script had played, so the limit stays off and the run
    // isn't headless.
    EXPECT_EQ(scripted->frames, 0);
    EXPECT_FALSE(scripted->headless());

    // The steps are built by hand and passed in beside the options; only their kind is set, as the
    // check turns on whether a QUIT is among them.
    ScriptStep press;
    press.kind = ScriptStep::Kind::PRESS;
    ScriptStep quit;
    quit.kind = ScriptStep::Kind::QUIT;
    struct Case {
        std::vector<std::string> args;
        std::vector<ScriptStep> steps;
        std::string problem;
    };
    const std::string advice = " would be written when the script quits, and it has no quit step: end it with "
                               "\"<ms> quit\" or give --frames";
    // The first three rows ask for output that would never be written: no quit step, no --frames,
    // and an empty script counts as having no quit. With both outputs asked for, one message names
    // the two. The last three give an empty string, because the script quits, because --frames 30
    // ends the run, or because there is nothing to write.
    for (const Case& c : std::vector<Case>{
             {{"--script", "p.txt", "--dump-ui", "d.json"}, {press}, "--dump-ui" + advice},
             {{"--script", "p.txt", "--screenshot", "s.png"}, {}, "--screenshot" + advice},
             {{"--script", "p.txt", "--screenshot", "s.png", "--dump-ui", "d.json"}, {press},
              "--screenshot and --dump-ui" + advice},
             {{"--script", "p.txt", "--dump-ui", "d.json"}, {press, quit}, ""},
             {{"--script", "p.txt", "--dump-ui", "d.json", "--frames", "30"}, {press}, ""},
             {{"--script", "p.txt"}, {press}, ""}}) {
        SCOPED_TRACE(c.args.size());
        const auto o = parse_game_options(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(unwritten_outputs(*o, c.steps), c.problem);
    }
}

// With no arguments the defaults have to add up to a normal game: a window, the player steering
// and the home screen. graphics stays an empty optional rather than a default choice, so that a
// caller can tell "not given" from a choice made on the command line.
TEST(GameOptions, PlainStartPlaysInAWindow) {
    std::string error;
    const auto o = parse_game_options({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless());
    EXPECT_FALSE(o->autopilot);
    EXPECT_EQ(o->scene, "home");
    EXPECT_FALSE(o->hitboxes);
    EXPECT_FALSE(o->graphics);  // the player's preference decides
    const auto smooth = parse_game_options({"--graphics", "smooth"}, error);
    ASSERT_TRUE(smooth) << error;
    EXPECT_EQ(smooth->graphics, GraphicsChoice::SMOOTH);
}

// --frames 600 makes this run headless, which would otherwise switch the autopilot on; with a
// script it must stay off, or two players would steer at once. Fixed frames are independent of
// that: --fixed-frame gives one tick a frame in a window too, and --frame-ticks 12 turns them on
// without --fixed-frame.
TEST(GameOptions, AScriptIsThePlayer) {
    std::string error;
    const auto o = parse_game_options({"--script", "play.txt", "--fixed-frame", "--frames", "600",
                                       "--data-dir", "/tmp/d", "--settings", "s.cfg"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->script, "play.txt");
    EXPECT_FALSE(o->autopilot);  // headless, yet nobody but the script steers
    EXPECT_TRUE(o->fixed_frames());
    EXPECT_EQ(o->data_dir, "/tmp/d");
    EXPECT_EQ(o->settings, "s.cfg");
    const auto windowed = parse_game_options({"--fixed-frame"}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_FALSE(windowed->headless());
    EXPECT_TRUE(windowed->fixed_frames());
    EXPECT_EQ(windowed->frame_ticks, 1);
    const auto faster = parse_game_options({"--frame-ticks", "12"}, error);
    ASSERT_TRUE(faster) << error;
    EXPECT_TRUE(faster->fixed_frames());  // several ticks a frame are still the same ticks on any machine
    EXPECT_EQ(faster->frame_ticks, 12);
    EXPECT_FALSE(parse_game_options({"--script"}, error));
    EXPECT_FALSE(parse_game_options({"--script", ""}, error));
}

TEST(GameOptions, OnlyTheGameItselfKeepsProgress) {
    struct Case { std::vector<std::string> args; bool keeps; };
    // A script keeps progress even with --frames, because it stands in for the player. A chosen
    // scene, a bare frame count, a benchmark and the autopilot don't, and naming a --data-dir
    // changes nothing about that. Naming Case in the first row is enough to fix the type of the
    // whole list.
    for (const Case& c : {Case{{}, true},
                          {{"--script", "play.txt", "--frames", "600", "--data-dir", "/tmp/d"}, true},
                          {{"--scene", "shop", "--data-dir", "/tmp/d"}, false},  // in a window too
                          {{"--scene", "run"}, false},
                          {{"--frames", "3", "--data-dir", "/tmp/d"}, false},
                          {{"--bench-frames", "30"}, false},
                          {{"--autopilot"}, false}}) {
        std::string error;
        const auto o = parse_game_options(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->keeps_progress(), c.keeps) << ::testing::PrintToString(c.args);
    }
}

TEST(GameOptions, BoardScenesAndTheHitboxSwitch) {
    // Both names have to pass the check that refuses "moon" in Rejections, and --hitboxes is a
    // switch that takes no value, so it can end the list.
    for (const std::string scene : {"items", "obstacles"}) {
        std::string error;
        const auto o = parse_game_options({"--scene", scene, "--hitboxes"}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->scene, scene);
        EXPECT_TRUE(o->hitboxes);
    }
}

}  // namespace
}  // namespace solvane
