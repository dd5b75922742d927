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
// LegacyHud.cpp holds the status pieces, banner, boss bar and switches;
// LegacyHudStory.cpp the story pieces: the popping talk text, the letterbox
// bars and the intro's backdrop, story text and layout.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Vector.h"

namespace engine {
class Controller;
class DrawNode;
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
    virtual ~LegacyHud() = default;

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
};
