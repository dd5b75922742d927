// HostOptions: the command line of the mossbrand program.
//
//   --headless          draw off-screen (no display needed): frames follow each
//                       other at once with steps of 1/60 s of game time
//   --frames N          stop after N frames (headless default: 120)
//   --screenshot FILE   save the last frame (frame N, default 120) as PNG, then stop
//   --script FILE       timed taps and keys (see InputScript)
//   --server HOST:PORT  the game server to use instead of the configured one
//   --size WxH          window or surface size in pixels (default: the design ratio)
//   --verbose           log frame counter, frame rate and draw time every second
//   --assets DIR        the asset pack (default: ./assets, else the one beside the program)
//   --stage N           open campaign stage N (0 to 95) right after the launch, skipping the pages before it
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
    int stage = -1;  // -1: the launch's own first page
    bool help = false;

    // False with `error` set on an unknown option or a bad value.
    static bool parse(int argc, const char* const* argv, HostOptions* out, std::string* error);
    static const char* usage();
};

}  // namespace desktop
