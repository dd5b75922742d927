// The result popup's pieces both HUDs build.
#include "hud/ResultPopupLook.h"

#include "actions/Actions.h"
#include "common/PopupFrame.h"
#include "common/QuilLabel.h"
#include "core/Node.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "common/TextColours.h"

using namespace engine;

namespace resultPopupLook {

// Builds a result popup whose rows start hidden and are then uncovered piece by piece. The node
// names in this table are the link between the functions: build gives them to the labels and
// icons, and revealRow and showRowValue find the nodes again by them, so a name changed on a node
// alone would make its row stay hidden or keep its first value. build must therefore run on the
// popup before the other two are of use. The order of the entries is the order on screen and must
// match the row titles passed to build.
const Row kRows[kRowCount] = {
    {"lblTimeTitle", "sptTime", "lblTime", "iconTime.png", "00:00:00"},
    {"lblGoldTitle", "sptGold", "lblGold", "iconGold.png", "0/0"},
    {"lblLumberTitle", "sptLumber", "lblLumber", "iconLumber.png", "0/0"},
    {"lblProduceTitle", "sptPopulation", "lblProduce", "iconPopulation.png", "0"},
    {"lblKillTitle", "sptKilled", "lblKill", "iconKilled.png", "0"},
};
// The title and the rows stand on the dark panel, the buttons' captions on light small buttons.
const Color3B kTextGrey = textColour::kOnPanel, kCaptionGrey = textColour::kOnLight;

namespace {

// Layout of the popup, relative to the screen centre.
const Size kPanelSize(1300, 850);
constexpr float kPanelRise = 100, kTitleRise = 400, kTitleSize = 70;
// Rows stand at 250, 150, 50, -50 and -150 from the screen centre, all inside the panel, which
// spans -325 to 525 after its rise of 100.
constexpr float kFirstRowRise = 250, kRowStep = 100, kRowTextSize = 40;
constexpr float kRowTitleX = -350, kRowIconX = -450, kRowValueX = 500;
const Size kOkSize(300, 200);
// With a height of 200 the button's top edge is at -350, 25 below the panel.
const Vec2 kOkOffset(500, -450);
// The anchor is also the point the flag turns about, so it tips over near its lower left corner
// and not about its middle.
const Vec2 kFlagAnchor(0.18f, 0.1f);
constexpr float kFlagRise = 535;
constexpr float kFlagFallDelay = 1.5f, kFlagFallSeconds = 0.5f, kFlagFallAngle = -90, kFlagFallRate = 2;
constexpr int kBackdropOpacity = 100;
constexpr float kBackdropScale = 20;

// Accepts null, so the result of addLabel or of a child lookup can be passed straight in.
void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// Returns null, with nothing added, when the label cannot be made. A null name leaves the label
// unnamed, and then it cannot be found by name later.
QuilLabel* addLabel(Node* parent, const std::string& value, float fontSize, int align, const Vec2& at,
                    const char* name) {
    QuilLabel* label = QuilLabel::create(value, int(fontSize), kTextGrey, false, false, align, false);
    if (!label) return nullptr;
    label->setPosition(at);
    if (name) label->setName(name);
    parent->addChild(label);
    return label;
}

void addBackdropAndPanel(Node* parent, const Size& screen) {
    const Vec2 centre(screen.width / 2, screen.height / 2);
    if (auto* backdrop = ui::ImageView::create("uiBox.png", ui::TextureResType::PLIST)) {
        backdrop->setPosition(centre);
        backdrop->setColor(Color3B::BLACK);
        backdrop->setOpacity(kBackdropOpacity);
        // At least its usual scale, more on a window wider than the design: no tap reaches the battle.
        popupFrame::scaleToCover(backdrop, kBackdropScale, screen);
        backdrop->setTouchEnabled(true);
        // The negative z order keeps the backdrop behind the panel and the rows, which are added
        // at the default order.
        parent->addChild(backdrop, -1);
    }
    if (auto* panel = ui::ImageView::create("uiBox.png", ui::TextureResType::PLIST)) {
        panel->setScale9Enabled(true);
        panel->setContentSize(kPanelSize);
        panel->setPosition(centre + Vec2(0, kPanelRise));
        parent->addChild(panel);
    }
}

// Returns the OK button still hidden, or null if it could not be made; showing it and giving it a
// listener is left to the caller. The panel goes in first so that the labels and icons, added
// after it, are drawn on top.
ui::Button* build(Node* popup, const Size& screen, const std::string& title, const std::string (&rowTitles)[kRowCount],
                  bool won) {
    const Vec2 centre(screen.width / 2, screen.height / 2);
    addBackdropAndPanel(popup, screen);
    addLabel(popup, title, kTitleSize, QuilLabel::kAlignCenter, centre + Vec2(0, kTitleRise), "lblResultTitle");
    for (int i = 0; i < kRowCount; ++i) {
        const Row& row = kRows[i];
        const float y = centre.y + kFirstRowRise - kRowStep * float(i);
        setShown(addLabel(popup, rowTitles[i], kRowTextSize, QuilLabel::kAlignLeft, Vec2(centre.x + kRowTitleX, y),
                          row.title),
                 false);
        if (Sprite* icon = Sprite::createWithSpriteFrameName(row.iconFrame)) {
            icon->setName(row.icon);
            icon->setPosition(Vec2(centre.x + kRowIconX, y));
            icon->setVisible(false);
            popup->addChild(icon);
        }
        setShown(addLabel(popup, row.firstValue, kRowTextSize, QuilLabel::kAlignRight,
                          Vec2(centre.x + kRowValueX, y), row.value),
                 false);
    }
    ui::Button* ok = HudLayer::addSmallButton(popup, kOkSize, centre + kOkOffset, "btnOk");
    if (ok) ok->setVisible(false);
    if (Sprite* flag = Sprite::createWithSpriteFrameName("redFlag.png")) {
        flag->setName("sptFlag");
        flag->setAnchorPoint(kFlagAnchor);
        flag->setPosition(Vec2(centre.x, centre.y + kFlagRise - flag->getContentSize().height / 2));
        popup->addChild(flag);
        // Only a lost battle drops the flag: it stands for 1.5 s, then turns 90 degrees in 0.5 s.
        // The ease rate of 2 makes it speed up as it falls, with 22.5 degrees done at half time.
        if (!won)
            flag->runAction(Sequence::create(
                DelayTime::create(kFlagFallDelay),
                EaseIn::create(RotateBy::create(kFlagFallSeconds, kFlagFallAngle), kFlagFallRate)));
    }
    return ok;
}

// Uncovers one piece per call and returns whether it did. For a fresh row the first call shows the
// title with its icon, the second the value, and the third returns false, which tells the caller
// the row is complete. A missing popup or a row out of range also gives false.
bool revealRow(Node* popup, int row) {
    if (!popup || row < 0 || row >= kRowCount) return false;
    Node* title = popup->getChildByName(kRows[row].title);
    if (title && !title->isVisible()) {
        title->setVisible(true);
        setShown(popup->getChildByName(kRows[row].icon), true);
        return true;
    }
    Node* value = popup->getChildByName(kRows[row].value);
    if (value && !value->isVisible()) {
        value->setVisible(true);
        return true;
    }
    return false;
}

// Changes the text only: a value still hidden stays hidden until revealRow reaches it, so it can
// be set beforehand. A missing node or a row out of range is ignored.
void showRowValue(Node* popup, int row, const std::string& text) {
    if (!popup || row < 0 || row >= kRowCount) return;
    if (auto* value = dynamic_cast<QuilLabel*>(popup->getChildByName(kRows[row].value))) value->setString(text);
}

}  // namespace resultPopupLook
