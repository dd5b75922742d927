// The screen audit of the whole game: every page and popup of the catalogue,
// opened on a fresh launch, in each of the nine languages at the design size
// and in English in a 4:3 and a 19.5:9 window. One test per group of screens
// and window, so the audit runs in parallel; each finding fails the test with
// a line naming page, size, language, widget and rule.
//
// With MOSSBRAND_SCREENS_DIR set (`make screens`), each screen audited in
// English at the design size is also drawn into that folder as
// <screen>.png (at MOSSBRAND_SCREENS_SCALE of the window's pixels), and
// README.md there lists them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "screens/ScreenAudit.h"
#include "screens/ScreenCatalogue.h"
#include "screens/ScreenSession.h"
#include "support/LogCapture.h"

namespace {

const screens::Window kWindows[] = {
    {"english", "2368x1334", 2368, 1334, 0, "english"},
    {"korean", "2368x1334", 2368, 1334, 8, "korean"},
    {"russian", "2368x1334", 2368, 1334, 7, "russian"},
    {"spanish", "2368x1334", 2368, 1334, 5, "spanish"},
    {"french", "2368x1334", 2368, 1334, 2, "french"},
    {"german", "2368x1334", 2368, 1334, 4, "german"},
    {"turkish", "2368x1334", 2368, 1334, 15, "turkish"},
    {"japanese", "2368x1334", 2368, 1334, 9, "japanese"},
    {"portuguese", "2368x1334", 2368, 1334, 11, "pt"},
    {"english_4x3", "2048x1536 (4:3)", 2048, 1536, 0, "english"},
    {"english_19x9", "2340x1080 (19.5:9)", 2340, 1080, 0, "english"},
};

// Findings not mended yet, one "page<TAB>rule<TAB>widget" a line (in every window): they are reported, not failed.
std::set<std::string> knownFindings() {
    std::set<std::string> known;
    std::ifstream in(std::string(MOSSBRAND_SOURCE_DIR) + "/tests/screens/known_findings.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    return known;
}

const char* screensDir() {
    const char* dir = std::getenv("MOSSBRAND_SCREENS_DIR");
    return dir && *dir ? dir : nullptr;
}

// The pictures' share of the window's pixels (MOSSBRAND_SCREENS_SCALE, default 1).
float screensScale() {
    const char* scale = std::getenv("MOSSBRAND_SCREENS_SCALE");
    const float value = scale ? std::strtof(scale, nullptr) : 1;
    return value > 0 && value <= 1 ? value : 1;
}

struct AuditCase {
    std::string group;
    screens::Window window;
};

void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.group << " in " << c.window.name; }

std::vector<AuditCase> cases() {
    std::vector<AuditCase> out;
    for (const std::string& group : screens::groups())
        for (const screens::Window& window : kWindows) out.push_back(AuditCase{group, window});
    return out;
}

class ScreenAuditTest : public ::testing::TestWithParam<AuditCase> {};

TEST_P(ScreenAuditTest, EveryScreenOfTheGroupPasses) {
    const AuditCase& c = GetParam();
    screens::ScreenSession session(c.window);
    screens::ScreenAudit audit;
    const std::set<std::string> known = knownFindings();
    const bool draw = screensDir() && std::string(c.window.name) == "english";
    int audited = 0;
    for (const screens::Screen& screen : screens::catalogue()) {
        if (screen.group != c.group) continue;
        SCOPED_TRACE(screen.name);
        harness::LogCapture log;
        session.begin();
        engine::Node* shown = screen.open(session);
        for (const std::string& line : log.lines()) audit.noteLogLine(line);
        const screens::Where where{screen.name, c.window.size, c.window.column};
        if (!shown) {
            ADD_FAILURE() << "page " << screen.name << ", " << c.window.size << ", " << c.window.column
                          << ": the screen did not open";
            continue;
        }
        engine::Node* popup = shown == screens::ScreenSession::page() ? nullptr : shown;
        for (const screens::Finding& finding : audit.audit(popup, screen.modal)) {
            if (known.count(screen.name + "\t" + finding.rule + "\t" + finding.widget))
                std::printf("known finding: %s\n", finding.line(where).c_str());
            else
                ADD_FAILURE() << finding.line(where);
        }
        if (draw) {
            EXPECT_TRUE(screens::ScreenAudit::screenshot(std::string(screensDir()) + "/" + screen.name + ".png",
                                                         screensScale()))
                << screen.name;
        }
        ++audited;
    }
    EXPECT_GT(audited, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAuditTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<AuditCase>& info) {
                             return info.param.group + "_" + info.param.window.name;
                         });

// Every screen has a name of its own (its picture's file name) and a way to open it.
TEST(ScreenCatalogueTest, NamesAreUniqueAndEachScreenOpens) {
    std::vector<std::string> names;
    for (const screens::Screen& screen : screens::catalogue()) {
        EXPECT_TRUE(screen.open) << screen.name;
        EXPECT_EQ(std::count(names.begin(), names.end(), screen.name), 0) << screen.name;
        names.push_back(screen.name);
    }
}

// `make screens`: the index of the pictures, page -> image.
class ScreensIndex : public ::testing::Environment {
public:
    void TearDown() override {
        if (!screensDir()) return;
        std::ofstream index(std::string(screensDir()) + "/README.md");
        index << "# Screens\n\nEvery page and popup of the screen audit (tests/screens), in English at the design\n"
                 "size 2368 x 1334, drawn by the headless renderer. Written by `make screens`.\n\n"
                 "| screen | what | picture |\n|---|---|---|\n";
        for (const screens::Screen& screen : screens::catalogue())
            index << "| " << screen.name << " | " << screen.what << " | [" << screen.name << ".png](" << screen.name
                  << ".png) |\n";
    }
};
const auto* const kIndex = ::testing::AddGlobalTestEnvironment(new ScreensIndex);

}  // namespace
