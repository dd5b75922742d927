// LegacyHud: the status widgets and button switches of the earlier side-scrolling
// action game that both HUDs still carry: the experience and hit-point bars,
// the info line, the heart row with its fly-in and energy effects, bullets,
// keys and stars, the achievement banner, the boss bar, the pot-soul counter's
// arrival, the touch buttons' switch and the shop suggestions.
//
// A HUD names where things go: its own node (pieces are added to it), the node
// whose children carry the named layout widgets ("pbExp", "lblLevel", "pbHP",
// "lblHP", "potCounter"; the battle HUD's hudLayer, the editor HUD itself) and
// the screen size it is laid out for. A widget that is not there is skipped.
//
// Topics: LegacyHud.cpp the status pieces, banner, boss bar, buttons and shops;
// LegacyHudStory.cpp the story pieces: the popping talk text, the letterbox
// bars and the intro's backdrop, story text and layout; LegacyHudDialog.cpp
// the typewriter dialog box's glue (legacy/AwesomeDialogBox);
// LegacyHudStageTitle.cpp the stage title of a warp and the name typing box.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Vector.h"

class AwesomeDialogBox;

namespace engine {
class Controller;
class DrawNode;
class FiniteTimeAction;
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class TextBMFont;
}  // namespace ui
}  // namespace engine

class BrinholtButton;

class LegacyHud {
public:
    virtual ~LegacyHud();

    // ---- status counters
    // "pbExp" at exp * 100 / expMax percent and "lblLevel" the level; an expMax of 0 or less shows 0 % (logged).
    void setExp(int level, int exp, int expMax);
    // "pbHP" at hp * 100 / max percent, blinking below 30 %, and "lblHP" "hp/max"; max 0 or less shows 0 % (logged).
    void setEnergy(int hp, int max);
    void showInfo(const std::string& info);
    void hideInfo();
    // A heart flies from `from` to the end of the heart row (the row itself is the caller's).
    void addHeartAnimated(const engine::Vec2& from);
    void addHeartDone();
    static void spriteMoveDone(engine::Node* node);
    void reduceLife();
    // Particles converge on the next heart slot; 1.25 s later a heart swells there.
    void addEnergyEffect();
    void addEnergyDone();
    void reduceBulletCount();
    void keyCollected(int count);
    void starCollected(int count);
    // The heart slot `index` (0-based) of the row.
    engine::Vec2 heartSlot(int index) const;
    // Operations the earlier game filled and this one keeps empty.
    void initializeSreen(int) {}
    void setWeapon(int) {}
    void setTotalBulletCount(int, int) {}
    void setBulletCount(int, int) {}
    void starCollectedFancy(int, const engine::Vec2&) {}
    void starChange(float) {}
    void updateCoin(int) {}
    void setButtonSize(float) {}

    // ---- banner, boss bar, pot souls
    void showAchievementComplete(const char* text);
    void achievementEffect(engine::Node* banner);
    static void nodeMoveDone(engine::Node* node);
    // A second call adds a second name and bar; the last made are the ones setBossEnergy draws.
    void displayBossEnergy(const char* name);
    void setBossEnergy(int percent);
    // The pot-soul counter's label shows the stored count and pops.
    void onPotSoulMoveDone();

    // ---- buttons, controllers and shops
    // Every button moves by (0, dy) in 0.1 s: up 1,300 to show, down to hide.
    static constexpr float kButtonSlide = 1300, kButtonSlideSeconds = 0.1f;
    static void slideButtons(const std::vector<engine::ui::Button*>& buttons, float dy);
    // A controller's key release: the pad's tag, device id and name, then the key.
    static void logPadKeyUp(engine::Controller* pad, int key);
    // Sets or clears the GameManager key flag of a key code; other codes are ignored.
    static void setKeyFlag(int keyCode, bool down);
    void enableJoystick(bool enable);
    void suggestBombShop();
    void suggestPotionShop();
    void buyPotion() {}
    // Slides the HUD's on-screen buttons away (the dialog and the stage title make room with it).
    virtual void hideBtns() = 0;

    // ---- the typewriter dialog box (LegacyHudDialog.cpp); no screen opens one
    // Opens the box (made on first use, a child of the HUD) on `text`, "|" between lines, and hides the
    // buttons; when the last line is dismissed the HUD runs onDialogDone.
    void showDialog(const std::string& text);
    // Removes the box and forgets it (the next showDialog makes a new one); also the Y key's skip.
    void onDialogDone();
    // The open box's advance; nothing without a box.
    void showNextTalk();
    // A key press the HUD's handler accepts goes to an open box and no further: true when there was one.
    bool forwardKeyToDialog();
    AwesomeDialogBox* dialogBox = nullptr;  // the open box, a child of the HUD; null when none

    // ---- the stage title of a warp and the typing box (LegacyHudStageTitle.cpp)
    static constexpr int kStageTitleZ = 10000;
    static constexpr size_t kStageNameBytes = 49, kStageTitleBytes = 99;  // the texts' room
    static constexpr size_t kTypingBytes = 10;
    static constexpr const char* kTypingErase = "<-";
    static constexpr int kTypingNameLevel = -200;  // the level that asks for the player's name
    // The two texts of the title of level `level` (the warp's target) from the language sheet: the
    // lower line names the stage, the upper one is its title. Each is cut to its room at a character
    // boundary (logged).
    struct StageTitleTexts {
        std::string stageName, title;
        bool asksName = false;  // the typing box opens with it
    };
    static StageTitleTexts stageTitleTexts(int level, int stageIndex, bool isBossMap);
    // The iris, the spinning pistol and its shot, the line drawn under the title and the two texts, all
    // gone after 4 s but the iris; level -200 opens the typing box too. Runs on actions and the HUD's
    // schedule; nothing without a world to read the warp from (logged).
    void showStageTitle();
    void whiteGunFired();
    // Every frame from the shot: the line grows to full length in 0.5 s, fading with the pistol; pistol
    // and line go when the pistol has faded out.
    void stageTitleLineUpdate(float dt);
    // The name typing box under the title, its cursor blinking every second.
    void showTyping();
    void typingCursorBlinking(float dt);
    // One key into the typed name: "<-" takes the last byte off, anything else is added while the name
    // holds fewer than 10 bytes.
    void typing(const std::string& key);
    // The Enter key's result confirmation: the earlier game left it empty.
    void tryResultOK() {}
    engine::DrawNode* dnTitleLine = nullptr;  // the line under the title while it shows
    float lineLength = 0;                     // its full length: the wider text's width
    float currentLineLength = 0;
    engine::Sprite* sptWhiteGun = nullptr;    // the pistol while it shows; its opacity fades the line
    engine::Label* lblTyping = nullptr;       // the typing box's text, once opened
    std::string originalString;               // the name typed so far (bytes)

    // ---- story pieces (LegacyHudStory.cpp; no screen of the game reaches them but the battle HUD's story events)
    static constexpr float kLetterboxHeight = 200;
    // Pops `text` at the screen's centre for 2 s; a second call restarts the pop with the new text.
    void showTalk(const char* text);
    // Fades the talk text out while it rises by 40, over 0.5 s.
    void hideTalk();
    // The intro's backdrop (darkening after 1 s) and its story text ("intro story desc"), which rises
    // from below the screen and leaves at the top over 50 s.
    void showIntroStory();

    engine::Label* talkLabel = nullptr;  // the popping talk text, made on first use, then reused
    engine::Sprite* blackTop = nullptr;  // the letterbox bars while shown, else null
    engine::Sprite* blackBottom = nullptr;

    static constexpr int kAchievementTextTag = 722;
    static constexpr int kBlinkActionTag = 1240;

    engine::Vector<engine::Sprite*> lifeArray;    // the heart row, left to right
    engine::Vector<engine::Sprite*> bulletArray;  // the bullet row; the last goes first
    int starCount = 0;
    engine::ui::TextBMFont* lblKeyCollected = nullptr;
    engine::Label* lblInfo = nullptr;
    std::vector<BrinholtButton*> buttonArray;  // non-owning; the buttons are the HUD's children
    engine::Label* bossName = nullptr;
    engine::DrawNode* bossEnergyBarBack = nullptr;
    engine::DrawNode* bossEnergyBar = nullptr;
    int bossEnergyBarWidth = 0;

protected:
    // The HUD node, the node holding the named widgets (null: none), the screen size.
    virtual engine::Node* legacyHost() = 0;
    virtual engine::Node* legacyWidgets() = 0;
    virtual engine::Size legacySize() const = 0;
    // Makes the hidden info line; the HUD's init calls it.
    void makeInfoLine();
    // The black bars slide over the top and bottom 200 pixels in 0.6 s; the bottom one carries "SKIP"
    // (an invisible touch target running `onSkip`, when given, under a visible white caption drawn
    // from the glyph atlas or, with systemFontCaption, in a font label).
    void slideLetterboxIn(const std::function<void()>& onSkip, bool systemFontCaption);
    // The bars slide 80 further out in 1 s and go; false (nothing happens) when none are shown.
    bool slideLetterboxOut();
    // Flips a world's auto-targeting switch, stores it and, with showMessage, says which it now is.
    void flipAutoTargeting(bool& switchOn, bool showMessage);
    // A named widget of the layout, or null.
    engine::Node* legacyWidget(const char* name);
    // The warp the stage title announces, read from the HUD's world; false when it has no world.
    struct WarpStage {
        int indexToWarp = 0, stageIndex = 0;
        bool isBossMap = false;
    };
    virtual bool warpStage(WarpStage& out) const = 0;

private:
    engine::FiniteTimeAction* dialogDoneAction = nullptr;  // retained while a box may still run it
};
