// Shared text, time, geometry and counter helpers. None keeps state.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
// Objective codes of the campaign stages that have one; every other stage is 0.
struct StageObjective {
    int stage;
    int objective;
};
const StageObjective kStageObjectives[] = {{0, 1}, {3, 4}, {4, 5}, {5, 5}, {8, 5}};

constexpr float kPi = 3.14f;  // the game's own rounding of pi, kept for identical angles
}  // namespace

// Every character of `separators` ends a cell; the next cell starts after the
// whole separator string (so "\r\n" skips a two-character line end). Only for
// "," a cell that begins with a double quote runs to the first comma after its
// closing quote, and loses its quotes when that comma directly follows.
ValueVector GameManager::split(const std::string& text, const std::string& separators) {
    ValueVector cells;
    if (separators.empty()) {
        cells.emplace_back(text);
        return cells;
    }
    const size_t n = text.size();
    const bool csv = separators == ",";
    size_t start = 0;
    while (true) {
        size_t sep = text.find_first_of(separators, start);
        if (sep == std::string::npos) {
            cells.emplace_back(text.substr(start));
            break;
        }
        bool quoted = false;
        if (csv && text[start] == '"') {
            ++start;  // the opening quote is never part of the cell
            size_t close = text.find('"', start);
            if (close != std::string::npos) {
                sep = text.find_first_of(separators, close);
                quoted = sep == close + 1;
            }
        }
        if (sep == std::string::npos) {
            cells.emplace_back(text.substr(start));
            break;
        }
        size_t end = quoted ? sep - 1 : sep;
        cells.emplace_back(text.substr(start, end - start));
        // A lone first character of a longer separator at the very end must
        // not move the start past the text.
        start = std::min(sep + separators.size(), n);
    }
    return cells;
}

namespace {
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

void GameManager::ltrim(std::string& text) {
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
}

void GameManager::rtrim(std::string& text) {
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
}

void GameManager::trim(std::string& text) {
    rtrim(text);
    ltrim(text);
}

std::string GameManager::trim_copy(std::string text) {
    trim(text);
    return text;
}

const char* GameManager::getFont(int fontIndex) const {
    switch (fontIndex) {
        case 0: {
            int language = LanguageManager::getInstance()->getLanguageType();
            if (language == 8) return "NotoSansCJKjp-Bold.otf";
            if (language == 0) return "visitor1.ttf";
            return "SourceHanSansKR-Bold.otf";
        }
        case 1: return "bitdust1.ttf";
        case 2: return "bitdust2.ttf";
        case 3: return "Arial";
        case 4: return "visitor1.ttf";
        default: return "BMDOHYEON.ttf";
    }
}

int GameManager::getStageObjective(int stage) const {
    if (isColosseum) return 0;
    for (const StageObjective& entry : kStageObjectives)
        if (entry.stage == stage) return entry.objective;
    return 0;
}

namespace {
constexpr int kDay = 86400, kHour = 3600;

// The day forms shared by both time strings; "" below one day.
std::string dayString(int seconds, const char* oneDayWithHours) {
    char buf[48];
    if (seconds >= 2 * kDay) {
        std::snprintf(buf, sizeof buf, "%dD %dH", seconds / kDay, seconds % kDay / kHour);
        return buf;
    }
    if (seconds >= kDay) {
        int hours = (seconds - kDay) / kHour;
        if (hours == 0) return "1D";
        std::snprintf(buf, sizeof buf, oneDayWithHours, hours);
        return buf;
    }
    return "";
}
}  // namespace

// A negative time left (a timer already past) shows as zero.
std::string GameManager::getTimeLeftInString(int seconds) const {
    seconds = std::max(seconds, 0);
    if (seconds >= kDay) return dayString(seconds, "1D %dH");
    char buf[32];
    if (seconds < kHour)
        std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / kHour, seconds % kHour / 60, seconds % 60);
    return buf;
}

std::string GameManager::getTimeLeftInStringHMS(int seconds) const {
    seconds = std::max(seconds, 0);
    if (seconds >= kDay) return dayString(seconds, "1D%dH");
    char buf[32];
    const char* format = seconds % 2 == 0 ? "%02d:%02d:%02d" : "%02d %02d %02d";
    std::snprintf(buf, sizeof buf, format, seconds / kHour, seconds % kHour / 60, seconds % 60);
    return buf;
}

float GameManager::getAngle(const Vec2& a, const Vec2& b) const {
    return std::atan2(a.y - b.y, a.x - b.x) * 180.0f / kPi;
}

float GameManager::getDistance(const Vec2& a, const Vec2& b) const {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void GameManager::alignToCenter(Node* first, Node* second, float gap, float centreX, float offsetX) const {
    if (!first || !second) return;
    float firstWidth = first->getContentSize().width * first->getScaleX();
    float secondWidth = second->getContentSize().width * second->getScaleX();
    float left = centreX - (firstWidth + gap + secondWidth) / 2;
    first->setPositionX(left + firstWidth / 2 + offsetX);
    second->setPositionX(left + firstWidth + gap + secondWidth / 2 + offsetX);
}

int GameManager::makeNumberCloseTo(int shown, int target) const {
    static const long long kSteps[] = {10000, 1000, 100, 10};
    const long long s = shown, t = target;
    if (s < t) {
        for (long long step : kSteps)
            if (s + step < t) return static_cast<int>(s + step);
        return static_cast<int>(s + 1);
    }
    if (s > t) {
        for (long long step : kSteps)
            if (s - step > t) return static_cast<int>(s - step);
        return static_cast<int>(s - 1);
    }
    return target;
}

void GameManager::enableButton(Ref* sender) const {
    if (auto* widget = dynamic_cast<ui::Widget*>(sender)) widget->setEnabled(true);
}
