// HostOptions: the command line of the mossbrand program.
//
//   --headless          draw off-screen (no display needed): frames follow each
//                       other at once with steps of 1/60 s of game time
//   --frames N          stop after N frames (headless default: 120)
//   --screenshot FILE   save the last frame (frame N, default 120) as PNG, then stop
//   --script FILE       timed taps and keys (see InputScript)
//   --server HOST:PORT  the game server to use instead of the configured one
//   --size WxH          window or surface size in pixels (default: the design ratio)
//   --verbose           log frame counter, frame rate and draw time every second, and the
//                       game's detail lines (every multiplay batch, removes of absent pieces)
//   --assets DIR        the asset pack (default: ./assets, else the one beside the program)
//   --battle KIND[:N]   start in a battle instead of the intro, for a look at it: stage:N (campaign
//                       stage N), local:N (local battle N), raid, arena:6 or arena:12 (hero arena)
#pragma once
#include <string>

namespace desktop {

struct HostOptions {
    bool headless = false;
    bool verbose = false;
    int frames = 0;  // 0: no limit given
    int width = 0, height = 0;
    std::string screenshot;
    std::string script;
    std::string serverHost;
    int serverPort = 0;
    std::string assets;
    bool help = false;

    // --battle: the kind of battle to open ("" for none) and its number.
    struct Battle {
        std::string kind;  // "stage", "local", "raid" or "arena"
        int number = 0;
    };
    Battle battle;

    // False with `error` set on an unknown option or a bad value.
    static bool parse(int argc, const char* const* argv, HostOptions* out, std::string* error);
    static const char* usage();
};

}  // namespace desktop
