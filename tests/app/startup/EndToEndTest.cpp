// The real executable on the demo assets: its log file shows the start order, the logo held for its
// seconds before the game initialisation, "StartGame" and one "TickGame" a second of game time, the
// demo cutscene's script calls, the demo skill, perform, effect and sound, the demo's converted chat
// line (and the rich-text label it is shown in) and its device readings, and it exits 0 after the
// bounded frames (under the sanitizers: nothing leaked at exit, with the telemetry workers running
// for the whole run).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BootFixture.h"
#include "DemoRun.h"

namespace boot_test {
namespace {

// The text after the log line's "{date}: " prefix.
std::string Text(const std::string& line) {
    const size_t at = line.find(": ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

TEST(EndToEnd, TheClientStartsTheDemoAndLogsItsTicksOnceASecond) {
    const DemoRun demo("gc_boot_e2e_");
    ASSERT_TRUE(demo.MakeAssets());
    const fs::path& assets = demo.assets;
    const fs::path& out = demo.out;

    // Real-time frames at 60 a second: the logo holds the start for its 2 s (about 120 frames),
    // the rest of the run is the game's.
    const int frames = 150;
    ASSERT_EQ(demo.Run(frames), 0) << ReadFile(out);
    EXPECT_NE(ReadFile(out).find("ran " + std::to_string(frames) + " frames"), std::string::npos) << ReadFile(out);
    // The run's cost: start-up to the first frame, the average frame's work and the peak memory, each
    // a positive figure.
    {
        const std::string output = ReadFile(out);
        double startup = 0, frameMs = 0, fps = 0, peak = 0;
        const size_t at = output.find("game-client: start-up to the first frame ");
        ASSERT_NE(at, std::string::npos) << output;
        ASSERT_EQ(std::sscanf(output.c_str() + at,
                              "game-client: start-up to the first frame %lf s; frame work %lf ms a frame (%lf "
                              "frames/s without the frame-rate waits); peak memory %lf MiB",
                              &startup, &frameMs, &fps, &peak),
                  4)
            << output.substr(at, 200);
        EXPECT_GT(startup, 0.0);
        EXPECT_GT(frameMs, 0.0);
        EXPECT_GT(peak, 1.0);
    }

    // The demo's settings put the assets path at the assets folder itself ("./").
    const fs::path logFile = assets / "." / "logs" / "gamelog.txt";
    ASSERT_TRUE(fs::exists(logFile)) << ReadFile(out);
    std::vector<std::string> texts;
    for (const auto& line : Lines(ReadFile(logFile))) texts.push_back(Text(line));

    auto find = [&](const std::string& prefix, size_t from) {
        for (size_t i = from; i < texts.size(); ++i) {
            if (texts[i].rfind(prefix, 0) == 0) return i;
        }
        return texts.size();
    };
    size_t at = 0;
    for (const char* milestone : {"# After Init LuaState: ", "# After Update: ", "# Success to open pck",
                                  "# Before wLua.L.Preload: ", "# Lua Call preload ", "LUA: preload step 1",
                                  "LUA: preload step 3", "# After preload: ", "LUA: StartGame"}) {
        const size_t found = find(milestone, at);
        ASSERT_LT(found, texts.size()) << "missing or out of order: " << milestone;
        at = found;
    }
    // The demo's cutscene, started by "StartGame": its drama's script calls in order. The trap reports
    // three frames and the scripts finish it; the greeting runs; the drama finishes and the scripts
    // release its events, last started first.
    size_t cutsceneAt = at;
    for (const char* call : {"LUA: cutscene: Drama_Init DemoCutscene",
                             "LUA: cutscene: DramaEvent_Start CGLuaEventTrapTrigger in DemoCutscene",
                             "LUA: cutscene: DramaEvent_Update CGLuaEventTrapTrigger 1",
                             "LUA: cutscene: DramaEvent_Update CGLuaEventTrapTrigger 2",
                             "LUA: cutscene: DramaEvent_Update CGLuaEventTrapTrigger 3",
                             "LUA: cutscene: DramaEvent_Start CGLuaEventHeadDisplay in DemoCutscene",
                             "LUA: cutscene: Drama_Finish DemoCutscene",
                             "LUA: cutscene: DramaEvent_Release CGLuaEventHeadDisplay in DemoCutscene",
                             "LUA: cutscene: DramaEvent_Release CGLuaEventTrapTrigger in DemoCutscene"}) {
        const size_t found = find(call, cutsceneAt);
        ASSERT_LT(found, texts.size()) << "missing or out of order: " << call;
        cutsceneAt = found;
    }
    EXPECT_EQ(find("LUA: cutscene: DramaEvent_Update CGLuaEventTrapTrigger 4", 0), texts.size());
    EXPECT_EQ(find("LUA: cutscene: DramaEvent_Release", cutsceneAt + 1), texts.size()) << "a second release";
    // The demo's scripts read a skill and its first perform, request an effect and play a sound
    // through the bindings, after "StartGame".
    for (const char* line : {"LUA: demo skills: skill 1001 Slash, 2 performs, range 0 to 3",
                             "LUA: demo skills: first perform 10011, 0.4 s, animation attack01, next 10012",
                             "LUA: demo effect: fx/demo_slash handed out, playing true",
                             "LUA: demo sound: sound/demo_hit handed out, playing true"}) {
        EXPECT_GT(find(line, 0), at) << "missing or before StartGame: " << line;
        EXPECT_LT(find(line, 0), texts.size()) << "missing: " << line;
    }
    // The demo's chat line, converted by ECChatUtility after "StartGame": the colour code becomes a
    // font span, the item tag a link through the scripts' callbacks, and the markup characters of
    // the line itself are escaped; the plain form keeps the colour code and the item's name.
    EXPECT_NE(find("LUA: chat: html <font color=#FF8800>Trader</font>: selling "
                   "<a href=item#ECTextItemComponent#1001>Iron Sword</a> now &amp; cheap &lt;b&gt;",
                   at),
              texts.size());
    EXPECT_NE(find("LUA: chat: plain [FF8800]Trader[-]: selling Iron Sword now & cheap <b>", at), texts.size());
    // The HTML shown in a rich-text label below the UI root: laid out within the label's 640 units
    // into labels of its own.
    const std::string shown = "LUA: chat: label ";
    const size_t labelLine = find(shown, at);
    ASSERT_LT(labelLine, texts.size());
    int width = 0, height = 0, pieces = 0;
    ASSERT_EQ(std::sscanf(texts[labelLine].c_str() + shown.size(), "%d x %d, %d pieces", &width, &height, &pieces), 3)
        << texts[labelLine];
    EXPECT_GT(width, 0) << texts[labelLine];
    EXPECT_LE(width, 640) << texts[labelLine];
    EXPECT_GT(height, 0) << texts[labelLine];
    EXPECT_GE(pieces, 2) << texts[labelLine];  // the words before the link and the link's own
    // The demo's device readings through the application, screen and time bindings at "StartGame":
    // the persistent data path the executable set, the headless screen's size, a frame count past
    // the logo's frames.
    EXPECT_NE(find("LUA: demo device: persistent data path " + assets.string() + "/persistent", at), texts.size());
    EXPECT_NE(find("LUA: demo device: screen 1280x720", at), texts.size());
    const size_t frameLine = find("LUA: demo device: frame count ", at);
    ASSERT_LT(frameLine, texts.size());
    EXPECT_GT(std::stoi(texts[frameLine].substr(std::string("LUA: demo device: frame count ").size())), 0);
    // The demo's skill tables, shops and material-layer map are read at start-up.
    for (const char* counts : {"# Skill tables: 3 skills, 4 performs, 3 skill effects, 1 sub-object skills",
                               "# Shop tables: 2 items in 2 tabs, 1 gold items in 1 tabs",
                               "# Material-layer map Maps/demo.mlm: 8 x 8 cells, 4 layers"}) {
        EXPECT_NE(find(counts, 0), texts.size()) << "missing: " << counts;
    }
    // The demo's camera: the follow camera's current values read back through the main camera, and the
    // cinematic bloom's settings written back and read again (DemoCamera.lua).
    for (const char* camera :
         {"LUA: demo camera: param 8 30 20 0", "LUA: demo camera: bloom true, intensity 3, sun 1.5, default 2"}) {
        EXPECT_NE(find(camera, 0), texts.size()) << "missing: " << camera;
    }
    // The demo's walk map came with its pack, so the client's walk-map queries answer from it. It is
    // read once, though the pack is opened on the main and the backup layer.
    const size_t walkMap = find("walk map AutoMove/walkmap.vwm: 64 x 64 cells", 0);
    EXPECT_NE(walkMap, texts.size());
    EXPECT_EQ(find("walk map AutoMove/walkmap.vwm: ", walkMap + 1), texts.size()) << "the walk map was read twice";
    // The demo's logo and update-background template load.
    for (const std::string& text : texts) {
        for (const char* failure : {"logo1.png", "failed to load ui/prefab/panel_updatebackground"}) {
            EXPECT_EQ(text.find(failure), std::string::npos) << text;
        }
    }
    // The logo showed for its 2 s of game time between the wake and the game initialisation; game
    // time runs on the real-time frame deltas, so at least as much real time passed.
    auto seconds = [&](const std::string& prefix) {
        const size_t line = find(prefix, 0);
        return line < texts.size() ? std::stod(texts[line].substr(prefix.size())) : -1.0;
    };
    const double woken = seconds("# After Init LuaState: ");
    const double initialising = seconds("# After Update: ");
    ASSERT_GE(woken, 0.0);
    EXPECT_GE(initialising - woken, 2.0 - 1e-3);
    // The game is ticked every frame after the start, and the log shows one tick a second of game
    // time: the first frame's, then one per whole second, never one per frame.
    std::vector<std::string> ticks;
    for (size_t i = at; i < texts.size(); ++i) {
        if (texts[i].rfind("LUA: TickGame ", 0) == 0) ticks.push_back(texts[i]);
    }
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().rfind("LUA: TickGame 1 ", 0), 0u) << ticks.front();
    const double gameSeconds = std::stod(ticks.back().substr(ticks.back().rfind('(') + 1));
    EXPECT_LE(ticks.size(), static_cast<size_t>(gameSeconds) + 1);
    EXPECT_LT(ticks.size(), static_cast<size_t>(frames) / 10);
    EXPECT_EQ(find("LUA: TickGame ", 0) > at, true) << "no TickGame before StartGame";

    std::error_code ec;
    fs::remove_all(assets, ec);
}

// A script stuck in a loop does not keep the client from stopping: on SIGTERM or SIGINT the VM's stop
// hook ends the script, the frame loop ends, the quit runs and the log file holds the whole story.
class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsTheClientWhileAScriptLoops) {
    const DemoRun demo("gc_boot_stop_");
    ASSERT_TRUE(demo.MakeAssets());
    const fs::path& assets = demo.assets;
    const fs::path& out = demo.out;
    // The debug directory's loose files win over the packs: the demo game, whose every tick loops.
    fs::create_directories(assets / "pck" / "Lua");
    {
        std::ofstream game(assets / "pck" / "Lua" / "Game.lua", std::ios::binary);
        game << ReadFile(fs::path(GC_SOURCE_DIR) / "demo" / "scripts" / "Game.lua")
             << "\nfunction TickGame(deltaTime)\n    print('looping for ever')\n    while true do end\nend\n";
    }
    const std::string client = demo.Client();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) _exit(126);
        dup2(fd, 1);
        dup2(fd, 2);
        execl(client.c_str(), client.c_str(), "--assets", assets.c_str(), "--headless", "-noresourceupdate",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    auto exited = [&] {
        ended = ended || waitpid(pid, &status, WNOHANG) == pid;
        return ended;
    };
    const bool looping =
        WaitFor([&] { return exited() || ReadFile(out).find("LUA: looping for ever") != std::string::npos; },
                std::chrono::seconds(60));
    EXPECT_TRUE(looping && !ended) << ReadFile(out);
    if (!ended) kill(pid, GetParam());
    const bool stopped = WaitFor(exited, std::chrono::seconds(60));
    if (!stopped) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(stopped) << "the client did not end on the signal\n" << ReadFile(out);
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(out);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(out);
    const std::string output = ReadFile(out);
    EXPECT_NE(output.find("game-client: ran "), std::string::npos) << output;
    const std::string logFile = ReadFile(assets / "." / "logs" / "gamelog.txt");
    EXPECT_NE(logFile.find("Game.lua:"), std::string::npos) << logFile;
    // One error for the interrupted script, none for the late tick that would have followed it.
    size_t interrupted = 0;
    for (size_t at = logFile.find("the client is stopping: script interrupted"); at != std::string::npos;
         at = logFile.find("the client is stopping: script interrupted", at + 1)) {
        ++interrupted;
    }
    EXPECT_EQ(interrupted, 1u) << logFile;

    std::error_code ec;
    fs::remove_all(assets, ec);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

}  // namespace
}  // namespace boot_test
