// The hero page's first-visit tutorial: a text box with the big worker, a
// bobbing green arrow on the button to press next, and 100 gems at the end.
// Steps move on by a touch on the box and by three actions other topics
// handle: closing a draw result, opening a hero's detail, moving a hero into
// the deck.
#include "actions/Actions.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "heroes/HeroPage.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {

constexpr int kBoxZOrder = 200;
// Centred on its position, the box spans y 80 to 580. The text area runs from 550 left of the
// box's centre to 950 right of it, inside the half-width of 1000, which leaves the left 450 to the
// worker.
const Size kBoxSize(2000, 500);
constexpr float kBoxY = 330;
const Vec2 kTextFromBox(200, 0);
const Size kTextArea(1500, 450);
constexpr float kWorkerFromCentre = -750, kWorkerY = 210, kWorkerScale = 1.5f;
constexpr float kArrowBob = 40, kArrowBobSeconds = 0.5f;

}  // namespace

// Builds the box under a node of its own and keeps that node in heroPageTutorialNode, so
// onHeroPageTutorialBoxClick can close dim, box, text and worker together. The pointer holds one
// box, so an open one has to be closed before this is called. A piece that fails to load is left
// out and the others still show.
void HeroPage::showHeroPageTutorial(const std::string& shown) {
    const Size window = Director::getInstance()->getVisibleSize();
    Node* node = Node::create();
    node->setName("heroPageTutorial");
    heroPageTutorialNode = node;
    addChild(node, kBoxZOrder);
    setAsPopup(node);

    const Vec2 centre(window.width / 2, window.height / 2);
    if (auto* dim = ui::ImageView::create("uiBox.png", ui::TextureResType::PLIST)) {
        dim->setName("imgDim");
        dim->setTouchEnabled(true);
        dim->setScale(100);
        dim->setColor(Color3B::BLACK);
        dim->setOpacity(50);
        dim->setPosition(centre);
        dim->addClickEventListener([this](Ref*) { onHeroPageTutorialBoxClick(); });
        node->addChild(dim, -1);
    }
    const Vec2 boxAt(window.width / 2, kBoxY);
    if (auto* box = ui::ImageView::create("uiBox.png", ui::TextureResType::PLIST)) {
        box->setName("imgBox");
        box->setScale9Enabled(true);
        box->ignoreContentAdaptWithSize(false);
        box->setContentSize(kBoxSize);
        box->setTouchEnabled(true);
        box->setPosition(boxAt);
        box->addClickEventListener([this](Ref*) { onHeroPageTutorialBoxClick(); });
        node->addChild(box);
    }
    if (Label* label = LanguageManager::getInstance()->getLocalizedLabel(shown.c_str(), Color4B::BLACK, 60)) {
        label->setName("lbl");
        label->setDimensions(kTextArea.width, kTextArea.height);
        label->setVerticalAlignment(TextVAlignment::CENTER);
        label->setPosition(boxAt + kTextFromBox);
        node->addChild(label);
    }
    if (auto* worker = SkeletonAnimation::createWithJsonFile("workerBigStand.json", "workerBigStand.atlas", 1.0f)) {
        worker->setName("workerBigStand");
        worker->setAnimation(0, "idle", true);
        worker->setScale(-kWorkerScale, kWorkerScale);
        worker->setPosition(Vec2(window.width / 2 + kWorkerFromCentre, kWorkerY));
        node->addChild(worker);
    }
}

// Raises the index, closes the open box, then acts on the new value. Starting from 0, the first
// touch gives 1 and puts the arrow on btnGacha0; 2 and 4 do nothing beyond the closing; 5 opens
// the last box, and a touch on that gives 6, the reward.
void HeroPage::onHeroPageTutorialBoxClick() {
    ++heroPageTutorialIndex;
    if (heroPageTutorialNode) {
        closePopup(heroPageTutorialNode);
        // Cleared at once, so a step taken with no box open does not close a node that is already
        // gone. The closing stands before the switch because case 5 stores a new box in this
        // pointer.
        heroPageTutorialNode = nullptr;
    }
    switch (heroPageTutorialIndex) {
        case 1:
            if (Node* wood = find(heroLayout(), "btnGacha0")) addGreenArrowToButton(wood);
            break;
        case 3:
            if (auto* view = find<ui::ScrollView>(heroLayout(), "svInventory"))
                if (Node* card = view->getChildByTag(0)) addGreenArrowToButton(card);
            break;
        case 5:
            showHeroPageTutorial(text("hero tutorial 3"));
            storeKey::set(storeKey::kHeroPageTutorialDone, true);
            break;
        case 6: {
            GameManager* gm = GameManager::getInstance();
            if (Node* popup = openPopup("GemRewardMessageBox.csb", "gemRewardMessageBox", 4)) {
                if (Node* back = find(popup, "imgBackground")) gm->rollOpenScroll(back);
                if (Node* ok = layout.onClick(popup, "btnOk", [this](Ref*) {
                        // Looked up by name at the click, so a popup that is no longer there is
                        // simply not found.
                        if (Node* open = getChildByName("gemRewardMessageBox")) closePopup(open);
                    }))
                    layout.setText(ok, "lbl", "ok");
                Node* count = find(popup, "lblGemCount");
                Node* gem = find(popup, "imgGem");
                if (count) LayoutLookup::setNodeText(count, std::to_string(kTutorialRewardGems));
                if (count && gem) gm->alignToCenter(gem, count, 50, popup->getContentSize().width / 2, 0);
                for (const char* name : {"lblGold", "imgGold", "lblTree", "imgTree"})
                    if (Node* hidden = find(popup, name)) hidden->setVisible(false);
                layout.setText(popup, "lblDescription", "battle tutorial reward");
            }
            // Outside the popup's block, so the gems are given even when the layout does not load,
            // and ahead of sendFields, so the gem field goes out after the change.
            gm->addGem(kTutorialRewardGems);
            sendFields({kGemField});
            break;
        }
        default: break;
    }
}

// Drops an earlier arrow by name first, so repeated calls leave one. As the button's child, the
// arrow is placed in the button's own coordinates, at the middle of its top edge, and moves with
// it.
void HeroPage::addGreenArrowToButton(Node* button) {
    if (!button) return;
    button->removeChildByName("arrow");
    Sprite* arrow = Sprite::createWithSpriteFrameName("greenArrow.png");
    if (!arrow) return;
    arrow->setName("arrow");
    const Size box = button->getContentSize();
    arrow->setPosition(Vec2(box.width / 2, box.height));
    arrow->setRotation(90);
    button->addChild(arrow);
    // 40 up and 40 down, half a second each, cancel out, so the arrow does not drift however long
    // it repeats.
    arrow->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kArrowBobSeconds, Vec2(0, kArrowBob)),
                                                            MoveBy::create(kArrowBobSeconds, Vec2(0, -kArrowBob)))));
}
