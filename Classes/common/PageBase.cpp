/*
 * Keeps a page's popups in a stack and runs one scheduled tick that reports store problems and
 * then calls update(). Popups enter through addPopup or setAsPopup and leave through either
 * closePopup, both of which end by checking whether the battle world must be shown again. A popup
 * that is a page leaves through closeThis, which looks upwards for the page holding it. The
 * indicator and the toast are placed by the size that init() reads, so init() must have run before
 * they are shown.
 */
#include "common/PageBase.h"

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/LoadingIndicator.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "storage/UserDefault.h"

using namespace engine;

PageBase::~PageBase() { popupArray.clear(); }

bool PageBase::init() {
    if (!Layer::init()) return false;
    size = Director::getInstance()->getVisibleSize();
    setTickInterval(kTickSeconds);
    return true;
}

void PageBase::setTickInterval(float seconds) {
    // Both kinds of schedule share this key; dropping the old one first leaves the page with a
    // single tick at the new rate.
    unschedule(kTickKey);
    // Outside update(), so that pages overriding it still tell the player.
    auto tick = [this](float dt) {
        tellStoreProblems();
        update(dt);
    };
    if (seconds > 0)
        schedule(tick, seconds, kTickKey);
    else
        schedule(tick, kTickKey);
}

void PageBase::tickEveryFrame() { setTickInterval(0); }

void PageBase::update(float) {
    // Other code only sets the flag, and the indicator goes at the next tick. A page that
    // overrides update() must call this one to keep that working.
    if (!hideIndicatorRequested) return;
    hideIndicatorRequested = false;
    hideIndicator();
}

void PageBase::tellStoreProblems() {
    std::string text;
    UserDefault::Problem problem;
    // Takes problems until none is left and joins them with line breaks. A toast for each would
    // not do, since showInstanceMessage removes the one before it.
    while (UserDefault::getInstance()->takeProblem(&problem)) {
        const char* key = problem == UserDefault::Problem::Unreadable ? kStoreUnreadableText
                          : problem == UserDefault::Problem::InUse    ? kStoreInUseText
                                                                      : kStoreSaveFailedText;
        if (!text.empty()) text += "\n";
        text += LanguageManager::getInstance()->getText(key);
    }
    if (!text.empty()) showInstanceMessage(text, 0);
}

Node* PageBase::getPopup() const { return popupArray.empty() ? nullptr : popupArray.back(); }

void PageBase::setAsPopup(Node* node) {
    if (!node) return;
    popupArray.pushBack(node);
    // Counted after the push, so the first popup gets 201 and the second 202.
    node->setLocalZOrder(kPopupBaseZOrder + static_cast<int>(popupArray.size()));
}

void PageBase::addPopup(Node* node) {
    if (!node) return;
    addChild(node, kPopupBaseZOrder);
    setAsPopup(node);
}

void PageBase::closePopup() {
    if (!popupArray.empty()) {
        Node* top = popupArray.back();
        // Kept alive until it has left its parent.
        top->retain();
        popupArray.popBack();
        top->removeFromParent();
        top->release();
    }
    showWorldWhenNoPopup();
}

bool PageBase::closePopup(Node* popup) {
    // The false answer matters to closeThis: it means this page does not hold the popup and the
    // search must go on.
    if (!popup || !popupArray.contains(popup)) return false;
    popup->retain();
    popupArray.eraseObject(popup);
    popup->removeFromParent();
    popup->release();
    showWorldWhenNoPopup();
    return true;
}

void PageBase::showWorldWhenNoPopup() {
    if (!popupArray.empty()) return;
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (world && !world->isVisible()) world->setVisible(true);
}

void PageBase::closeThis() {
    // The page holding this one in its stack may be any ancestor: a popup can
    // sit under a layout node of its page.
    for (Node* up = getParent(); up; up = up->getParent()) {
        if (auto* page = dynamic_cast<PageBase*>(up)) {
            // Returns at once, because closePopup may have released the last reference to this
            // object. An ancestor page that does not hold it answers false, and the climb
            // continues.
            if (page->closePopup(this)) return;
        }
    }
    removeFromParent();
}

void PageBase::showIndicator() { loadingIndicator::show(this, size); }

void PageBase::hideIndicator() { loadingIndicator::hide(this, kMaxIndicatorsHidden); }

void PageBase::showInstanceMessage(const std::string& msg, int offset) {
    // Two texts drawn over each other can be read as neither.
    for (int tag : {kToastTag, kToastBackdropTag})
        while (Node* earlier = getChildByTag(tag)) earlier->removeFromParentAndCleanup(true);
    // With an offset of 0 the toast starts at y -100, rises by 360 to 260, waits 2 s, sinks back
    // to -100 and removes itself.
    const Vec2 position(size.width / 2, static_cast<float>(offset) - 100);
    // Builds a new sequence at each call, because the text and the backdrop each need an action of
    // their own; equal timings keep them moving together.
    auto slide = [] {
        return Sequence::create(EaseInOut::create(MoveBy::create(0.3f, Vec2(0, 360)), 3), DelayTime::create(2),
                                EaseInOut::create(MoveBy::create(0.3f, Vec2(0, -360)), 3), RemoveSelf::create());
    };
    Label* text = LanguageManager::getInstance()->getLocalizedLabel(msg.c_str(), Color4B(255, 255, 255, 255), 50);
    if (text) {
        addChild(text, kToastZOrder);
        text->setName("lblInstanceMessage");
        text->enableShadow(Color4B::BLACK, Size(2, -2), 0);
        text->enableOutline(Color4B(28, 28, 28, 255), 3);
        text->setTag(kToastTag);
        text->setAlignment(TextHAlignment::CENTER);
        text->setPosition(position);
        text->runAction(slide());
    }
    Sprite* backdrop = Sprite::createWithSpriteFrameName("whiteBigCircle.png");
    if (backdrop) {
        backdrop->setColor(Color3B::BLACK);
        addChild(backdrop, kToastBackdropZOrder, kToastBackdropTag);
        backdrop->setPosition(position);
        // Stretched in x only, which makes a wide band of the circle.
        backdrop->setScale(10, 1);
        backdrop->setOpacity(150);
        backdrop->runAction(slide());
    }
}
