// mossbrand: the desktop host program (see Host.h and HostOptions.h).
#include <cstdio>
#include <string>

#include "Host.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    desktop::HostOptions options;
    std::string error;
    if (!desktop::HostOptions::parse(argc, argv, &options, &error)) {
        std::fprintf(stderr, "mossbrand: %s\n%s", error.c_str(), desktop::HostOptions::usage());
        return 2;
    }
    desktop::Host host(options);
    return host.run();
}
