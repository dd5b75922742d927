// ScreenCatalogue: every page and popup the game can show, each with the way
// to open it on a fresh session (ScreenSession::begin). The audit opens them
// all in every window; `make screens` draws them. Screens come in three
// groups of about equal cost (the title and what it opens, the home base and
// the army, the battles and the editor), so the audit runs as one test per
// group and window, in parallel.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace screens {

class ScreenSession;

struct Screen {
    std::string name;   // "title-settings": the picture's file name too
    std::string group;  // "title", "campaign", "base", ...
    std::string what;   // one line for the index of pictures
    // Opens the screen; returns the popup under audit, or the running scene when the whole page is (null: it
    // did not open).
    std::function<engine::Node*(ScreenSession&)> open;
    // A popup that leaves the page's buttons beside it at work by design (the audit then does not ask that
    // nothing beneath takes a tap).
    bool modal = true;
};

const std::vector<Screen>& catalogue();
// The groups, each once, in the order of their first screen.
std::vector<std::string> groups();

}  // namespace screens
