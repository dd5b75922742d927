// fuzz_replay: the fuzz targets run without libFuzzer, as ordinary tests.
//
//   fuzz_replay TARGET FOLDER...
//
// feeds every file of the folders (in name order) to TARGET once, after the
// target's own set-up. A crash, a trap or a sanitizer report fails the run, as
// it would fail the fuzzer; so does a folder without a single input, so that
// every target keeps at least one known input. The targets are compiled into
// this program under names of their own (see fuzz/CMakeLists.txt).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ReplayTargets.inc"  // kTargets: {name, run one input, set-up or null}

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FOLDER...\n");
        return 2;
    }
    const ReplayTarget* target = nullptr;
    for (const ReplayTarget& t : kTargets)
        if (std::strcmp(t.name, argv[1]) == 0) target = &t;
    if (!target) {
        std::fprintf(stderr, "fuzz_replay: no fuzz target \"%s\"\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        const size_t before = inputs.size();
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], ec))
            if (entry.is_regular_file(ec)) inputs.push_back(entry.path());
        if (ec || inputs.size() == before) {
            std::fprintf(stderr, "fuzz_replay: %s holds no input for %s%s%s\n", argv[i], target->name,
                         ec ? ": " : "", ec ? ec.message().c_str() : "");
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (target->init) target->init(&argc, &argv);
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", path.c_str());
            return 1;
        }
        std::fprintf(stderr, "fuzz_replay: %s <- %s (%zu bytes)\n", target->name, path.c_str(), data.size());
        target->run(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    }
    std::fprintf(stderr, "fuzz_replay: %s replayed %zu inputs\n", target->name, inputs.size());
    return 0;
}
