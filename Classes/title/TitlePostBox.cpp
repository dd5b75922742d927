// Title: the post box and the title's reward popups. The post box lists the
// server's reward notice and the gifts the server holds for the player; a row
// opens a reward popup, whose OK grants the gift and closes both popups, one
// gift per opening. The gifts stay on the server until they are taken: taking
// one sends what is left, so a restart in between loses nothing. Gems fly to a
// temporary top bar; the totals are saved once the last one is in, or at once
// when the title leaves with gems still in the air.
#include <algorithm>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/RewardFlight.h"
#include "common/StoreKeys.h"
#include "common/TopBar.h"
#include "heroes/HeroPage.h"
#include "heroes/RewardPopup.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
// Reads the post text, lists its gifts as rows and hands out the one the player confirms. The text
// is a row of items joined by "|", each with three fields joined by "-": kind, value and title. A
// row's click remembers the item's place and text; the OK handler uses both to cut the item from
// the stored copy and send the rest. Gem amounts travel in node tags, from row to popup to flying
// icon. gemRewardCount holds the gems still on their way: it rises when a gem popup closes and
// falls as they are added to the player's total.
constexpr int kItemFields = 3;
constexpr float kRowTopGap = 180;
const Vec2 kBarFromNotice(-98, 3);
constexpr float kBarRise = 500, kBarSlideSeconds = 1, kBarEaseRate = 3;
constexpr int kBarZOrderAbovePopups = 201;
constexpr int kGemIcons = RewardFlight::kMaxIcons;

// Leaves out one piece, or none when skipped equals the number of pieces. The first flag, not the
// index, decides on the separator, because the skipped piece may be the leading one: a, b, c
// without index 0 gives "b|c".
std::string join(const ValueVector& pieces, size_t skipped) {
    std::string out;
    bool first = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == skipped) continue;
        if (!first) out += "|";
        out += pieces[i].asString();
        first = false;
    }
    return out;
}

bool positiveWholeNumber(const std::string& text, int& out) {
    // Nine digits at most keep std::stoi in range: 999999999 still fits a 32-bit int, while ten
    // digits might not, and stoi would throw.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    // Signs and spaces have failed the digit test already, so what is left to refuse here is zero,
    // such as "0" or "000".
    return out > 0;
}
}  // namespace

// ---------------------------------------------------------------- the post box string

std::vector<Title::PostItem> Title::readPostBox(const std::string& post) {
    std::vector<PostItem> items;
    const ValueVector pieces = GameManager::split(post, "|");
    for (size_t place = 0; place < pieces.size(); ++place) {
        const std::string& text = pieces[place].asString();
        // An emptied box is a lone "|", which holds no items. The piece is passed over, but place
        // goes on counting.
        if (text.empty()) continue;
        const ValueVector fields = GameManager::split(text, "-");
        // The fields have no escape for "-": a title with a dash in it makes a fourth field, and
        // the item is not listed.
        if (fields.size() != kItemFields) {
            log("Title: post item \"%s\" has %zu fields, not 3; not listed", text.c_str(), fields.size());
            continue;
        }
        PostItem item;
        // The index among the split pieces, including those passed over, because withoutPostItem
        // splits the text in the same way and looks there.
        item.place = static_cast<int>(place);
        item.text = text;
        item.title = fields[2].asString();
        const std::string& kind = fields[0].asString();
        const std::string& value = fields[1].asString();
        if (kind == "gem") {
            if (!positiveWholeNumber(value, item.gems)) {
                log("Title: post item \"%s\": \"%s\" is no positive whole number of gems; not listed", text.c_str(),
                    value.c_str());
                continue;
            }
            item.kind = PostItem::kGemItem;
        } else if (kind == "unit") {
            // The parsed list serves only as a test here; the item keeps the text, which the
            // reward popup and the inventory step receive later.
            if (HeroPage::readHeroList(value, "the post box").empty()) {
                log("Title: post item \"%s\" holds no hero; not listed", text.c_str());
                continue;
            }
            item.kind = PostItem::kUnitItem;
            item.units = value;
        }
        items.push_back(item);
    }
    return items;
}

// Removes one item by place and text together. In "gem-5-A|gem-5-A|gem-9-B" the place tells the
// two equal gifts apart, and the text guards against a box that has changed since the row was
// made.
std::string Title::withoutPostItem(const std::string& post, int place, const std::string& item) {
    const ValueVector pieces = GameManager::split(post, "|");
    size_t at = pieces.size();
    if (place >= 0 && static_cast<size_t>(place) < pieces.size() && pieces[place].asString() == item) {
        at = static_cast<size_t>(place);
    } else {
        // Falls back to the first piece with the same text; the loop stops there, because at no
        // longer equals the number of pieces.
        for (size_t i = 0; i < pieces.size() && at == pieces.size(); ++i)
            if (pieces[i].asString() == item) at = i;
        // Nothing was found, so at stays past the end and join returns the post with no piece
        // removed.
        if (at == pieces.size()) log("Title: post item \"%s\" is no longer in the post box", item.c_str());
    }
    std::string rest = join(pieces, at);
    // An emptied box is written as "|" instead of an empty text; updateNoticeDot counts a text
    // that short as no gifts.
    return rest.empty() ? "|" : rest;
}

bool Title::isRewardNoticeOnOffer() {
    GameManager* gm = GameManager::getInstance();
    // Codes below 1 mean no notice. Taking the reward makes both codes equal, which withdraws the
    // offer.
    return gm->rewardCode >= 1 && gm->rewardCode != gm->rewardedCode;
}

// ---------------------------------------------------------------- the post box

void Title::showPostPopup() {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (Node* dot = layout.node(titleLayer, "btnNotice", "imgRedDot")) dot->setVisible(false);
    Node* popup = openPopup("NoticePopup.csb", kPostPopupName, kSmallPopupZOrder, true);
    if (!popup) return;
    layout.onClick(popup, "btnClose", [this](Ref*) { closePopup(); });
    layout.onClick(popup, "imgBack", [this](Ref*) { closePopup(); });
    layout.setText(popup, "lblNoNotice", "no notice");
    if (Node* caption = layout.node(popup, "imgTitle", "lbl")) layout.setText(caption, "lbl", "postbox");
    log("rewardedCode: %d, GM->rewardCode: %d", gm->rewardedCode, gm->rewardCode);

    auto* list = dynamic_cast<ui::ScrollView*>(layout.node(popup, "sv"));
    auto* gemTemplate = dynamic_cast<ui::Widget*>(layout.node(popup, "btnGemTemp"));
    auto* unitTemplate = dynamic_cast<ui::Widget*>(layout.node(popup, "btnUnitTemp"));
    std::vector<Node*> rows;
    int slots = 0;
    // Returns null without a template or a list, and callers then skip the row. slots is captured
    // by reference, so a row lands at the slot count of the moment.
    auto addRow = [&](ui::Widget* from, const std::string& title) -> ui::Widget* {
        ui::Widget* row = from && list ? from->clone() : nullptr;
        if (!row) return nullptr;
        list->addChild(row);
        row->setVisible(true);
        // Provisional: rows go down from 0 into negative y, because the final height is known only
        // after the last one.
        row->setPosition(Vec2(kPostRowX, -kPostRowStep * float(slots)));
        if (Node* label = layout.node(row, "lblTitle")) LayoutLookup::setNodeText(label, title);
        rows.push_back(row);
        return row;
    };

    if (isRewardNoticeOnOffer()) {
        const ValueVector fields = GameManager::split(gm->rewardMsg, "|");
        if (ui::Widget* row = addRow(gemTemplate, fields.empty() ? "" : fields[0].asString()))
            row->addClickEventListener([this](Ref*) { onRewardNoticeClick(); });
        ++slots;
    }
    if (!server->postBoxConent.empty()) {
        // The gifts stay on the server until one is taken; only the device's copy is written here.
        storeKey::set(storeKey::kPostMessage, server->postBoxConent);
        for (const PostItem& item : readPostBox(server->postBoxConent)) {
            ui::Widget* row = nullptr;
            if (item.kind == PostItem::kGemItem) {
                row = addRow(gemTemplate, item.title);
                // onPostItemGemClick reads the amount back from this tag.
                if (row) row->setTag(item.gems);
            } else if (item.kind == PostItem::kUnitItem) {
                row = addRow(unitTemplate, item.title);
            }
            if (row) {
                // The name carries the whole item text, which choosePostRow splits again after the
                // click.
                row->setName(item.text);
                // Copied into locals because the listener outlives the loop's item.
                const int place = item.place;
                const bool gems = item.kind == PostItem::kGemItem;
                row->addClickEventListener([this, place, gems](Ref* sender) {
                    selectedPostPlace = place;
                    if (gems)
                        onPostItemGemClick(sender);
                    else
                        onPostItemUnitClick(sender);
                });
            }
            ++slots;
        }
    }
    if (list) {
        // The inner area is never lower than the visible one, so a short list still starts at the
        // top.
        const float height = std::max(float(int(list->getContentSize().height)), kPostRowStep * float(slots));
        list->setInnerContainerSize(Size(list->getContentSize().width, height));
        // Lifts the rows from the negative side. With a height of 1000 and a row step of 200, the
        // first row lands at 1000 - 180 = 820 and the second at 620.
        for (Node* row : rows) row->setPositionY(row->getPositionY() + height - kRowTopGap);
    }
    // Goes by the rows made, not by the text: a box holding nothing but unreadable items also
    // shows the empty notice.
    if (Node* none = layout.node(popup, "lblNoNotice")) none->setVisible(rows.empty());
}

void Title::onRewardNoticeClick() {
    GameManager* gm = GameManager::getInstance();
    const ValueVector fields = GameManager::split(gm->rewardMsg, "|");
    const std::string description = fields.size() >= 2 ? fields[1].asString() : kDefaultNoticeText;
    if (ui::Button* ok = showGemRewardPopup(gm->rewardGemCount, description.c_str()))
        ok->addClickEventListener([this](Ref*) { onRewardNoticeOkClick(); });
}

ValueVector Title::choosePostRow(Ref* sender) {
    auto* row = dynamic_cast<ui::Widget*>(sender);
    if (!row) return {};
    // A disabled row takes no second click, so one gift cannot open two reward popups.
    row->setEnabled(false);
    selectedPostItem = row->getName();
    ValueVector fields = GameManager::split(selectedPostItem, "-");
    // An empty result tells the callers to stop; past that test, fields[1] and fields[2] exist.
    return fields.size() == kItemFields ? fields : ValueVector();
}

void Title::onPostItemGemClick(Ref* sender) {
    const ValueVector fields = choosePostRow(sender);
    if (fields.empty()) return;
    // The cast cannot fail here: choosePostRow returned fields, so the sender is a widget.
    if (ui::Button* ok = showGemRewardPopup(dynamic_cast<Node*>(sender)->getTag(), fields[2].asString().c_str()))
        ok->addClickEventListener([this](Ref*) { onPostItemGemOkClick(); });
}

void Title::onPostItemUnitClick(Ref* sender) {
    const ValueVector fields = choosePostRow(sender);
    if (fields.empty()) return;
    if (ui::Button* ok = showUnitRewardPopup(fields[1].asString(), fields[2].asString().c_str()))
        ok->addClickEventListener([this](Ref*) { onPostItemUnitOkClick(); });
}

void Title::takeSelectedPostItem() {
    // Works on the device's copy, which showPostPopup wrote when it listed the rows, so the
    // remembered place refers to this text.
    const std::string stored = storeKey::get(storeKey::kPostMessage);
    log("post %s: ", stored.c_str());
    const std::string rest = withoutPostItem(stored, selectedPostPlace, selectedPostItem);
    storeKey::set(storeKey::kPostMessage, rest);
    log("after post %s: ", rest.c_str());
    log("saved post %s: ", storeKey::get(storeKey::kPostMessage).c_str());
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // The client's copy changes at once, without waiting for the save to be answered; the notice
    // dot and the next opening read it.
    server->postBoxConent = rest;
    server->saveUserData("post=" + TolvaneServerManager::formEncode(rest));
    // A negative place matches nothing, so a stale one cannot pick a piece by position.
    selectedPostPlace = -1;
}

void Title::onRewardNoticeOkClick() {
    GameManager* gm = GameManager::getInstance();
    gm->rewardedCode = gm->rewardCode;
    log("GM->rewardedCode %d", gm->rewardedCode);
    TolvaneServerManager::getInstance()->saveUserData("rewarded_index=" + std::to_string(gm->rewardedCode));
    closeGemRewardPopup();
}

void Title::onPostItemGemOkClick() {
    takeSelectedPostItem();
    closeGemRewardPopup();
}

void Title::onPostItemUnitOkClick() {
    const ValueVector fields = GameManager::split(selectedPostItem, "-");
    takeSelectedPostItem();
    if (fields.size() >= 2) HeroPage::addToStoredInventory(HeroPage::readHeroList(fields[1].asString(), "the post box"));
    log("strInventory: %s", storeKey::get(storeKey::kHeroInventoryText).c_str());
    // One call for the reward popup and one for the post box beneath it.
    closePopup();
    closePopup();
}

// ---------------------------------------------------------------- reward popups and flying gems

ui::Button* Title::showUnitRewardPopup(std::string units, const char* text) {
    return rewardPopup::showUnits(this, layout, units, text, false);
}

ui::Button* Title::showGemRewardPopup(int amount, const char* text) {
    ui::Button* ok = rewardPopup::showResource(this, layout, kGemPopupName, rewardPopup::kGems, amount, text);
    // closeGemRewardPopup reads the amount from this tag, because the OK listeners pass none.
    if (Node* popup = getChildByName(kGemPopupName)) popup->setTag(amount);
    return ok;
}

void Title::closeGemRewardPopup() {
    Node* popup = getChildByName(kGemPopupName);
    if (!popup) return;
    const int amount = popup->getTag();
    // Counted before the flight starts; the callbacks below subtract the same gems as they reach
    // the total.
    gemRewardCount += amount;
    // The gem picture's place on this page; the popup's own position serves when the picture is
    // missing.
    const Vec2 start = rewardPopup::positionOn(this, layout.node(popup, "imgGem"), popup->getPosition());

    // A bar of its own slides in beside the notice button; it leaves when the last gem is in.
    TopBar* bar = TopBar::create();
    // Without a bar the gems have nowhere to fly, so they end where they start, yet they are still
    // counted.
    Vec2 target = start;
    if (bar && titleLayer) {
        bar->setName("ndTopBar");
        titleLayer->addChild(bar, static_cast<int>(popupArray.size()) + kBarZOrderAbovePopups);
        Node* notice = layout.node(titleLayer, "btnNotice");
        // Starts kBarRise above its resting place, so the slide down by the same distance ends
        // beside the notice button.
        bar->setPosition((notice ? notice->getPosition() : Vec2()) + kBarFromNotice + Vec2(0, kBarRise));
        bar->runAction(EaseInOut::create(MoveBy::create(kBarSlideSeconds, Vec2(0, -kBarRise)), kBarEaseRate));
        // Measured while the bar is still raised, so the slide is taken off: an icon now at y 1100
        // will rest at 600.
        target = rewardPopup::positionOn(this, layout.node(bar->ndTopBar, "imgGemIcon"), start) - Vec2(0, kBarRise);
    }
    // The first callback credits a single icon, the second credits a remaining amount in one sum,
    // and the last one saves. The bar is held weakly, because it may be gone before the flight
    // ends.
    RewardFlight::launch(
        this, {"gem.png", kGemIcons, amount, start, target}, [this](Node* icon) { gemMoveToTopBarDone(icon); },
        [this](int left) {
            GameManager::getInstance()->addGem(left);
            gemRewardCount -= left;
        },
        [this, barRef = WeakPtr<Node>(bar)](bool pageLeaving) { onGemFlightLanded(pageLeaving, barRef.get()); });
    // The popups close last, since the start position was read from one of them.
    closePopup();
    closePopup();
}

void Title::gemMoveToTopBarDone(Node* icon) {
    if (!icon) return;
    // An icon's tag is its share of the amount. It is read before the removal, which may free the
    // icon.
    GameManager::getInstance()->addGem(icon->getTag());
    gemRewardCount -= icon->getTag();
    icon->removeFromParent();
}

void Title::onGemFlightLanded(bool pageLeaving, Node* bar) {
    GameManager* gm = GameManager::getInstance();
    char body[96];
    // Three ints of up to 11 characters and 16 of field names make 49 at most, well within 96.
    std::snprintf(body, sizeof body, "gem=%d&gold=%d&tree=%d", gm->getGem(), gm->getCoin(), gm->getTree());
    TolvaneServerManager::getInstance()->saveUserData(std::string(body));
    if (pageLeaving) return;  // the bar leaves with the page
    // The weak reference gives null when the bar no longer exists or was never created.
    if (bar)
        bar->runAction(Sequence::create(
            EaseInOut::create(MoveBy::create(kBarSlideSeconds, Vec2(0, kBarRise)), kBarEaseRate), RemoveSelf::create()));
}
