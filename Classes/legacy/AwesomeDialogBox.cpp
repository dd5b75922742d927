/*
 * Runs a typed dialog as a small state machine driven by the scheduler and by taps. ShowDialog
 * cuts the text into lines and calls showNextTalk, which loads a line and schedules update; update
 * reveals it step by step, then hands over to blink until the next advance. Taps reach
 * showNextTalk through the touch listener made in init, and _isShowing decides whether an advance
 * hurries the current line or moves on. Progress is counted in bytes, so the display is trimmed to
 * whole UTF-8 characters. init has to succeed before ShowDialog, since it makes the labels used
 * there.
 */
#include "legacy/AwesomeDialogBox.h"

#include <algorithm>
#include <sstream>

#include "actions/Action.h"
#include "base/Utf8.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/LanguageManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "render/DrawNode.h"
#include "render/Label.h"

using namespace engine;

namespace {

const Color4B kTextColor(235, 235, 235, 255);
constexpr int kFontSize = 40;
constexpr float kMargin = 20;            // the text's and the prompt's distance from the screen's sides
constexpr float kSkipMargin = 2;         // the hidden "SKIP (Y)" caption's distance from the corner
constexpr float kBandAlpha = 0.5f;
constexpr int kTextZ = 1;
const char* const kPromptKey = "continue";

}  // namespace

AwesomeDialogBox* AwesomeDialogBox::create() { return createNode<AwesomeDialogBox>(); }

// Without a director there is no dispatcher to leave, so the removal is skipped.
AwesomeDialogBox::~AwesomeDialogBox() {
    // The listener's handlers point at this box: they must not outlive it.
    if (Director::peekInstance()) removeUsedAssets();
}

bool AwesomeDialogBox::init() {
    if (!Layer::init()) return false;
    // getLabel takes its wrap width from size, so this has to come before the first label is made.
    size = Director::getInstance()->getWinSize();
    const float w = size.width, h = size.height;

    _backgroundTop = DrawNode::create(2);
    _backgroundTop->setContentSize(Size(w, h / 4));
    _backgroundTop->setPosition(Vec2::ZERO);
    // The band runs from the top edge down a quarter of the height: for a window 640 high, from y
    // 640 to y 480.
    _backgroundTop->drawSolidRect(Vec2(0, h), Vec2(w, h - h / 4), Color4F(0, 0, 0, kBandAlpha));
    addChild(_backgroundTop);

    _labelTop = getLabel("        ");
    addChild(_labelTop, kTextZ);

    _blinkLabel = getLabel(LanguageManager::getInstance()->getText(kPromptKey).c_str());
    _blinkLabel->setWidth(0);  // one line, however long
    _blinkLabel->setAnchorPoint(Vec2(1, 0.5f));
    addChild(_blinkLabel, kTextZ);

    Label* skip = getLabel("SKIP (Y)");
    skip->setWidth(0);
    skip->setAnchorPoint(Vec2(1, 0));
    skip->setPosition(Vec2(w - kSkipMargin, kSkipMargin));
    skip->setVisible(false);  // the earlier game never showed it
    addChild(skip, kTextZ);

    _leftSide = nullptr;
    _rightSide = nullptr;
    isWaiting = false;
    isInitialized = false;
    touchCount = 0;

    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // The registration names no node, only a priority, so removeUsedAssets has to undo it by hand.
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, kTouchPriority);
    return true;
}

Label* AwesomeDialogBox::getLabel(const char* text) {
    Label* label = LanguageManager::getInstance()->getLocalizedLabel(text, kTextColor, kFontSize);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setWidth(size.width - 2 * kMargin);
    return label;
}

void AwesomeDialogBox::ShowDialog(const char* text, Layer* callingLayer, FiniteTimeAction* callback) {
    _talkIndex = -1;
    _charIndex = -1;
    _isShowing = false;
    _talkVec = split(text ? text : "", kLineBreak);
    _callingLayer = callingLayer;
    _callback = callback;
    isInitialized = true;
    showNextTalk();
}

void AwesomeDialogBox::showNextTalk() {
    if (_isShowing) {
        // The next step shows all but the last byte, the one after it the whole line.
        _charIndex = int(_currentTalk.size()) - 1;
        return;
    }
    ++_talkIndex;
    if (_talkIndex >= int(_talkVec.size())) {
        _blinkLabel->setVisible(false);
        unschedule(&AwesomeDialogBox::blink);
        // The listener goes before the action runs, so later taps cannot reach showNextTalk and
        // start it again. Without a callback the listener stays, and the box can take another
        // ShowDialog with taps still working.
        if (_callback) {
            removeUsedAssets();
            if (_callingLayer) _callingLayer->runAction(_callback);
        }
        return;
    }
    _isShowing = true;
    _charIndex = 0;
    _currentTalk = _talkVec[size_t(_talkIndex)];
    placeLine();
    _blinkLabel->setVisible(false);
    // A blink left over from the previous line would bring the prompt back while this one is being
    // typed.
    unschedule(&AwesomeDialogBox::blink);
    schedule(&AwesomeDialogBox::update, kTypeSeconds);
}

// With a height of 640 the text is centred at y 560, the middle of the band, and the prompt at y
// 480, on its lower edge.
void AwesomeDialogBox::placeLine() {
    _labelTop->setPosition(Vec2(kMargin, size.height - size.height / 8));
    _blinkLabel->setPosition(Vec2(size.width - kMargin, size.height - size.height / 4));
}

// Each step shows the bytes up to the old mark, then moves the mark on, so "Hi" takes three steps:
// an empty label, "H", and the whole line. Only that last step clears _isShowing, which is what
// lets the next advance change lines.
void AwesomeDialogBox::update(float) {
    const int length = int(_currentTalk.size());
    if (_charIndex < length) {
        // The mark is -1 when an empty line is hurried, as its size less one; it counts as 0 here.
        const int shown = _charIndex < 0 ? 0 : _charIndex;
        // A whole character a step, however many bytes its lead byte announces.
        const size_t step = utf8::leadLength(_currentTalk, size_t(shown));
        // A step of 0 would leave the mark in place and the line would never end, so it counts as
        // 1. The cap keeps a lead byte that announces more bytes than are left from passing the
        // end.
        _charIndex = std::min(shown + int(step == 0 ? 1 : step), length);
        // An advance may have put the mark inside a character: show only what is whole.
        _labelTop->setString(_currentTalk.substr(0, utf8::prefixLength(_currentTalk, size_t(shown))));
        return;
    }
    _labelTop->setString(_currentTalk);
    _isShowing = false;
    _blinkLabel->setVisible(true);
    schedule(&AwesomeDialogBox::blink, kBlinkSeconds);
    unschedule(&AwesomeDialogBox::update);
}

void AwesomeDialogBox::blink(float) { _blinkLabel->setVisible(!_blinkLabel->isVisible()); }

std::vector<std::string> AwesomeDialogBox::split(const std::string& text, char delimiter) {
    std::vector<std::string> out;
    // The reference that comes back is copied into the result while the local vector is still
    // alive.
    return split(text, delimiter, out);
}

// For example "a||b|" appends "a", an empty piece and "b"; in a dialog the empty piece is a blank
// line that needs its own advance. Pieces already in out stay.
std::vector<std::string>& AwesomeDialogBox::split(const std::string& text, char delimiter,
                                                  std::vector<std::string>& out) {
    std::stringstream lines(text);
    std::string piece;
    while (std::getline(lines, piece, delimiter)) out.push_back(piece);
    return out;
}

// Clearing the pointer makes a second call harmless, as when the destructor follows a finished
// dialog.
void AwesomeDialogBox::removeUsedAssets() {
    if (!listener) return;
    getEventDispatcher()->removeEventListener(listener);
    listener = nullptr;
}

bool AwesomeDialogBox::onTouchBegan(Touch*, Event*) {
    ++touchCount;
    return true;
}

void AwesomeDialogBox::onTouchMoved(Touch*, Event*) {}

void AwesomeDialogBox::onTouchEnded(Touch*, Event*) {
    // The count drops before the tests below, so it stays balanced for taps that are ignored. With
    // two fingers down, the first to lift leaves 1 and nothing happens; the second leaves 0 and
    // advances.
    --touchCount;
    if (isWaiting || !isInitialized) return;
    if (touchCount <= 0) showNextTalk();
}

void AwesomeDialogBox::onTouchCancelled(Touch*, Event*) { --touchCount; }
