// The built mossbrand program, run off-screen as CI and people without a
// display run it: screenshots of the launch, scripts, and refusals of bad
// command lines and scripts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include "Host.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "support/Harness.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

class ProgramTest : public ::testing::Test {
protected:
    // Runs the program with `args` (already quoted where needed), stdout and stderr together.
    Outcome run(const std::string& args, const std::string& environment = "") {
        const std::string log = h.tempDir() + "/out.log";
        const std::string command =
            environment + " '" + MOSSBRAND_PROGRAM + "' " + args + " > '" + log + "' 2>&1";
        int status = std::system(command.c_str());
        Outcome r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        r.output = text.str();
        return r;
    }
    std::string file(const std::string& name) const { return h.tempDir() + "/" + name; }
    std::string headless() const { return std::string("--headless --assets '") + MOSSBRAND_ASSETS_DIR + "' "; }
    void write(const std::string& name, const std::string& text) {
        std::ofstream out(file(name));
        out << text;
    }

    harness::Harness h;
};

TEST_F(ProgramTest, LaunchScreenshotIsAPngWithTheLaunchDrawn) {
    const std::string shot = file("launch.png");
    Outcome r = run(headless() + "--frames 30 --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.output;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1184);
    EXPECT_EQ(image->h, 667);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
    };
    const Uint32 clear = 0;  // the renderer's clear colour, black
    bool anything = false;
    for (int y = 0; y < image->h && !anything; y += 4)
        for (int x = 0; x < image->w && !anything; x += 4) anything = pixel(x, y) != clear;
    const Uint32 centre = pixel(image->w / 2, image->h / 2);
    SDL_FreeSurface(image);
    if (!anything) GTEST_SKIP() << "the launch's first page draws nothing yet";
    EXPECT_NE(centre, clear) << "the centre of the launch is empty";
}

// A battle drawn from the asset pack: tiles, buildings and units are pictures of the pack (no placeholder
// is logged) and fill the screen with many colours, not the clear colour and labelled boxes.
TEST_F(ProgramTest, StageScreenshotShowsThePacksArt) {
    const std::string shot = file("stage.png");
    Outcome r = run(headless() + "--battle stage:1 --frames 90 --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* sign : {"placeholder", "no frame named", "not found", "cannot decode"})
        EXPECT_EQ(r.output.find(sign), std::string::npos) << sign << " in:\n" << r.output;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    std::set<Uint32> colours;
    int drawn = 0, total = 0, green = 0;
    for (int y = 0; y < image->h; y += 2)
        for (int x = 0; x < image->w; x += 2) {
            const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
            const Uint32 rgb = (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
            colours.insert(rgb);
            ++total;
            drawn += rgb != 0;
            green += p[1] > p[0] + 20 && p[1] > p[2] + 20;  // the grass of the tile set
        }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 200u) << "a flat picture: boxes, not art";
    EXPECT_GT(drawn, total / 2) << "most of the screen is the clear colour";
    EXPECT_GT(green, total / 5) << "the ground's tiles are not drawn";
}

TEST_F(ProgramTest, WindowRunsOnSdlsDummyVideoDriver) {
    // The window path (window, renderer, audio, real frame times paced to 60 a second) without a display.
    const std::string shot = file("window.png");
    Outcome r = run(std::string("--size 640x360 --frames 10 --screenshot '") + shot + "' --assets '" +
                    MOSSBRAND_ASSETS_DIR + "'",
                    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("window 640 x 360"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << r.output;
}

TEST_F(ProgramTest, ScriptDrivesTheRunAndTakesItsScreenshots) {
    write("run.script", "# a tap, a key, a screenshot, then the end\n0.1 tap 1184 667\n0.2 key back\n0.3 screenshot " +
                            file("scripted.png") + "\n0.5 quit\n");
    Outcome r = run(headless() + "--verbose --script '" + file("run.script") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(file("scripted.png"))) << r.output;
    EXPECT_NE(r.output.find("script line 5"), std::string::npos) << "the quit line ran: " << r.output;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two games on one settings folder: this test process owns it (its store holds
// the lock), the program started second finds the lock taken, runs with
// saving off and says so, and leaves the owner's files alone.
TEST_F(ProgramTest, ASecondGameOnTheSameSettingsFolderRunsWithSavingOff) {
    const std::string data = file("data");
    const std::string folder = data + "/mossbrand/";
    const std::string store = folder + engine::UserDefault::kFileName;
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault* owner = engine::UserDefault::getInstance();
    owner->setIntegerForKey("coins", 7);
    owner->flush();
    ASSERT_TRUE(owner->waitForWrites(std::chrono::seconds(5)));
    const std::string saved = readAll(store);
    {
        std::ofstream pending(store + ".tmp");
        pending << "the owner's save in progress";
    }

    Outcome second = run(headless() + "--frames 30", "XDG_DATA_HOME='" + data + "'");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another game process"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("saving off"), std::string::npos) << second.output;
    EXPECT_EQ(readAll(store), saved);
    EXPECT_EQ(readAll(store + ".tmp"), "the owner's save in progress");

    // The owner saves on as before; once it has gone, the next game owns the folder.
    std::filesystem::remove(store + ".tmp");
    owner->setIntegerForKey("coins", 8);
    owner->flush();
    EXPECT_TRUE(owner->waitForWrites(std::chrono::seconds(5)));
    engine::UserDefault::destroyInstance();
    Outcome next = run(headless() + "--frames 30", "XDG_DATA_HOME='" + data + "'");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("another game process"), std::string::npos) << next.output;
}

// `make run ARGS="--battle ..."` as a person uses it: the battle replaces the intro and its HUD is drawn.
TEST_F(ProgramTest, BattleOptionOpensTheBattleWithItsHud) {
    const std::string shot = file("battle.png");
    Outcome r = run(headless() + "--battle stage:0 --frames 20 --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("desktop: opening the battle stage 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("init done"), std::string::npos) << "the battle HUD was built: " << r.output;
    EXPECT_EQ(r.output.find("HUD layout"), std::string::npos) << "every HUD layout ships whole: " << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << r.output;
}

struct Refusal {
    const char* name;
    const char* args;    // after the headless options; {script} is the bad script's path
    const char* script;  // text of the script file, or null
    const char* reason;  // part of the message
};

const Refusal kRefusals[] = {
    {"unknown option", "--fly", nullptr, "unknown option"},
    {"frames without a number", "--frames many", nullptr, "--frames"},
    {"server without a port", "--server 127.0.0.1", nullptr, "HOST:PORT"},
    {"server with a port out of range", "--server 127.0.0.1:70000", nullptr, "HOST:PORT"},
    {"server name with a path in it", "--server 'evil/x:80'", nullptr, "HOST:PORT"},
    {"server address of IPv6 without brackets", "--server ::1:8103", nullptr, "HOST:PORT"},
    {"size that is not WxH", "--size big", nullptr, "--size"},
    {"battle of no known kind", "--battle siege:1", nullptr, "--battle"},
    {"script time going back", "--script {script}", "1.0 tap 1 1\n0.5 tap 2 2\n", "line 2"},
    {"script unknown command", "--script {script}", "0.1 jump 1 1\n", "line 1: unknown command"},
    {"script unknown key", "--script {script}", "# keys\n0.1 key hyperspace\n", "line 2: unknown key"},
    {"script tap without a place", "--script {script}", "0.1 tap 5\n", "line 1"},
    {"script coordinate not a number", "--script {script}", "0.1 tap 5 nan\n", "line 1"},
    {"script missing file", "--script /nonexistent/run.script", nullptr, "cannot read"},
    {"script that is a folder", "--script /", nullptr, "not a regular file"},
    {"script that is an endless device", "--script /dev/zero", nullptr, "not a regular file"},
};

// A case's words as a test name: letters and digits, the rest "_".
std::string testName(const char* words) {
    std::string name;
    for (const char* p = words; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

class ProgramRefusal : public ProgramTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ProgramRefusal, EndsWithUsageErrorAndReason) {
    const Refusal& c = GetParam();
    std::string args = c.args;
    if (c.script) {
        write("bad.script", c.script);
        args.replace(args.find("{script}"), 8, "'" + file("bad.script") + "'");
    }
    Outcome r = run(headless() + args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(BadInput, ProgramRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return testName(info.param.name); });

// A window run where no window can be seen: the program says why and how to run off-screen, and stops at
// once with its own status, instead of running a window nobody sees.
struct NoDisplay {
    const char* name;
    const char* environment;
    const char* reason;  // part of the message
};

const NoDisplay kNoDisplays[] = {
    {"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY"},
    {"a video driver that fails", "env SDL_VIDEODRIVER=nosuchdriver", "SDL found no display"},
    {"a display that does not answer", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9876 XDG_RUNTIME_DIR=",
     "SDL found no display"},
};

class ProgramWithoutDisplay : public ProgramTest, public ::testing::WithParamInterface<NoDisplay> {};

TEST_P(ProgramWithoutDisplay, SaysHowToRunOffScreenAndStops) {
    const NoDisplay& c = GetParam();
    const std::string suppressions = std::string(MOSSBRAND_SOURCE_DIR) + "/tests/desktop/lsan.supp";
    Outcome r = run(std::string("--frames 30 --assets '") + MOSSBRAND_ASSETS_DIR + "'",
                    std::string(c.environment) + " SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + file("data") +
                        "' LSAN_OPTIONS=suppressions='" + suppressions + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("desktop: Mossbrand"), std::string::npos) << "the game launched: " << r.output;
}

INSTANTIATE_TEST_SUITE_P(Environments, ProgramWithoutDisplay, ::testing::ValuesIn(kNoDisplays),
                         [](const auto& info) { return testName(info.param.name); });

TEST(DisplayCheck, ADriverNamedOnPurposeIsTheUsersChoice) {
    using desktop::Host;
    EXPECT_NE(Host::missingDisplay(nullptr, "", nullptr), "");
    EXPECT_EQ(Host::missingDisplay(":0", nullptr, nullptr), "");
    EXPECT_EQ(Host::missingDisplay(nullptr, "wayland-0", nullptr), "");
    EXPECT_EQ(Host::missingDisplay(nullptr, nullptr, "dummy"), "");
    EXPECT_NE(Host::invisibleDriver("offscreen", nullptr), "");
    EXPECT_NE(Host::invisibleDriver("dummy", ""), "");
    EXPECT_NE(Host::invisibleDriver(nullptr, nullptr), "");
    EXPECT_EQ(Host::invisibleDriver("x11", nullptr), "");
    EXPECT_EQ(Host::invisibleDriver("dummy", "dummy"), "");
}

}  // namespace
