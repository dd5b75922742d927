// RolePages: the role-playing pages of the earlier action game that both HUDs
// carry on top of their item pages: the alchemy room, the doctor who evolves
// the hero, the transport popup to a quest character, Peter's insurance plans,
// and the d-pad that moves the selection of whichever page is open (with the
// menu page's marker). No screen of the game opens any of them.
//
// Both HUDs open the pages, price the alchemy, select ingredients, run the
// transport and choose plans here. Only the editor HUD fills the alchemy and
// doctor pages, confirms an evolution, runs the evolving sequence and opens
// the insurance shop (EditorHudRoles.cpp); the battle HUD's copies are empty.
//
// Every payment checks its price again when it is taken (the gold, the bag or
// the gems may have changed while the page blinked or counted), takes nothing
// when short, and is taken once however often the page is confirmed meanwhile.
#pragma once
#include <string>

#include "base/WeakPtr.h"
#include "legacy/ItemPages.h"

namespace engine {
class Ref;
}  // namespace engine

class GameManager;

class RolePages : public ItemPages {
public:
    static constexpr int kPageZOrder = 5;
    static constexpr int kFullPercent = 100;
    static constexpr float kTransportTickSeconds = 0.09f, kEvolvingTickSeconds = 0.07f;
    static constexpr int kDoctorIngredients = 4;
    static constexpr float kDoctorCoinScale = 4.5f;
    // The insurance plans, by their texts' tags; the second costs gems.
    enum InsurancePlan : int { kFreePlan = 0, kGemPlan = 1 };
    static constexpr int kGemPlanPrice = 5;
    static constexpr float kPlanBlinkSeconds = 0.5f;
    // The alchemy room's ingredient when the bag holds no weapon of a price.
    static constexpr const char* kDefaultIngredient = "dagger";
    static constexpr int kIngredientsToCombine = 2;
    static constexpr int kDimmedOpacity = 100;

    // ---- page members: a page is open exactly while its member is set
    engine::Node* alchyShopLayer = nullptr;
    bool isReadyCombineInAlchyShop = false;  // the shown combination can start
    int alchyNextWeaponLevel = -1;           // the resulting weapon's rank
    std::string alchyIngredientWeaponName, alchyIngredientNextWeaponName;
    engine::Node* doctorShopLayer = nullptr;
    engine::Node* selectedDoctorShopItem = nullptr;
    engine::Node* goToNPCLayer = nullptr;  // its tag holds the transport percentage
    engine::Node* peterShopLayer = nullptr;
    engine::Node* selectedPeterItem = nullptr;
    int evolvingPercent = 0;  // written by the evolving sequence only
    bool isPlanPaymentPending = false;  // a confirmed plan blinks; its payment follows
    bool isCursorReadyToMove = true;    // one d-pad step a press: cleared by a press, set by any release
    engine::Node* menuLayer = nullptr;  // nothing opens a menu page
    engine::Node* selectedMenu = nullptr;

    // ---- the alchemy room
    void showAlchyShop();
    virtual void updateAlchyShop() {}
    // Gems for a waiting time: minutes over a divisor that grows with the time, + 2; at least 1.
    static int getGemForMinute(int minutes);
    // Combining minutes of a weapon rank: 5 a rank to rank 5, an hour a rank to 17, then a day a rank.
    static int getAlchyWeaponCombineMinutes(int level);

    // ---- the doctor
    void showDoctorShop();
    virtual void updateDoctorShop() {}
    // Puts the selection frame on the ingredient button and names the ingredient of its tag; null does nothing.
    void selectDoctorShopItem(engine::Node* button);

    // ---- the transport popup: one percent a tick, then "press a"
    void showGoToNPC() override;
    void showGoToNPCProgress(float dt);

    // ---- the insurance plans
    // Moves the cursor to the plan; a plan already under it is confirmed (it blinks, then is paid).
    void selectPeterInsurancePlan(int index);
    void onChoosedInsurancePlan(engine::Ref* plan);
    // Pays for the plan: the gem plan takes 5 gems when they are still there, else says so.
    void onConfirmInsurancePlan(engine::Ref* plan);
    void showPVP() {}
    // The gems stay a picture.
    static engine::Sprite* changeGemToAnimation(engine::Node*) { return nullptr; }

    // ---- the d-pad over the open page
    void onLeftPress();
    void onRightPress();
    void onUpPress();
    void onDownPress();
    void onLeftRelease() { isCursorReadyToMove = true; }
    void onRightRelease() { isCursorReadyToMove = true; }
    void onUpRelease() { isCursorReadyToMove = true; }
    void onDownRelease() { isCursorReadyToMove = true; }
    void selectMenu(engine::Node* entry);
    // The item pages' selections the d-pad drives; only the editor HUD opens those pages.
    virtual void selectShopItem(engine::Node*) {}
    virtual void selectInventorySlot(engine::Node*) {}
    virtual void selectSamShopItem(engine::Node*) {}

protected:
    // Clears the world's event and pauses it (nothing without a world), once a page has opened over it.
    virtual void pausePageWorld() = 0;
    virtual int transportZOrder() const = 0;
    // "A.<a>   B.<b>" with the two keys' texts.
    static std::string tipText(const char* a, const char* b);
    // The text widget of that name under `root`, or null.
    static engine::ui::Text* textNamed(engine::Node* root, const std::string& name);
    // `pattern` with one int put in ("btnSlot%d", "%d%%").
    static std::string numbered(const char* pattern, int number);

    // One tier's row of the evolution sheet; texts are kept as stored, numbers read from them (empty: 0).
    struct Evolution {
        int tier = 0;
        std::string row, maxLevelText, feeText;
        int maxLevel = 0, fee = 0;
        std::string ingredient[kDoctorIngredients], countText[kDoctorIngredients];
        int count[kDoctorIngredients] = {};
    };
    // Hero 0's tier: a stored text that is no number reads as 0, one beyond the int range as the largest.
    static int storedTier();
    Evolution readEvolution(int tier) const;
    // The language key of the first unmet condition (gold, hero level, ingredients), or null when all hold.
    const char* missingForEvolution(const Evolution& evolution) const;
    // The page a scheduled step belongs to; gone when the page was closed under it.
    engine::WeakPtr<engine::Node> transportPage, evolvingPage;

private:
    // One d-pad step: the first open page of `order` takes it.
    enum Page : int { kAbcPage, kSamPage, kPeterPage, kShopPage, kInventoryPage, kDoctorPage, kMenuPage };
    using Finder = engine::Node* (GameManager::*)(engine::Node*) const;
    void press(const Page* order, int count, Finder find, bool sideways);
    bool step(Page page, Finder find);
};
