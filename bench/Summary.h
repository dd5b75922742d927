// The closing line `make bench` shows for a benchmark program: each case's time
// per iteration and its share of a 60 fps frame (or its rate, for a case that
// counts items), or why it did not run. Used
// by the programs that have no peer to compare with (A* and the game step
// print lines of their own: a ratio against Boost, a budget).
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: `make bench` keeps the tables in files.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            char part[256];
            if (run.error_occurred) {
                std::snprintf(part, sizeof part, " %s did not run (%s);", run.benchmark_name().c_str(),
                              run.error_message.c_str());
                ++failures;
            } else if (auto rate = run.counters.find("items_per_second"); rate != run.counters.end()) {
                std::snprintf(part, sizeof part, " %s %.0f per second;", run.benchmark_name().c_str(),
                              double(rate->second));
            } else {
                const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
                std::snprintf(part, sizeof part, " %s %.3f ms (%.1f%% of a 60 fps frame);", run.benchmark_name().c_str(),
                              ms, 100.0 * ms / (1000.0 / 60.0));
            }
            line += part;
        }
    }
    std::string line;
    int failures = 0;
};

// Runs the registered benchmarks, then prints "<program>: <cases>"; non-zero when a case failed.
inline int runWithSummary(int argc, char** argv, const char* program) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%s:%s\n", program, reporter.line.empty() ? " no case ran" : reporter.line.c_str());
    benchmark::Shutdown();
    return reporter.failures ? 1 : 0;
}

}  // namespace bench
