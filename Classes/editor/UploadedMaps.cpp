// The uploaded-map browser: its layout, the three list orders, the rows and
// the map of the week, the play button and the one-second poll of the
// server client's list and map states.
#include "editor/UploadedMaps.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/FieldText.h"
#include "battle/HelloWorld.h"
#include "battle/UserMapText.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "editor/EditorWorld.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr float kPollSeconds = 1.0f;
// Kept as long as the poll period, though the two run separately: this one is a delay on the
// pressed button.
constexpr float kPlayLockSeconds = 1.0f;
const char* const kHeartImage = "eventItem4.png";
const char* const kRowFont = "arial";
// The user-map battle plays on the 70 x 70 template, as the editor paints on it.
const Size kUserMapTemplate{float(EditorWorld::kGridTiles), float(EditorWorld::kGridTiles)};

using State = TolvaneServerManager::MapTransferState;

}  // namespace

UploadedMaps* UploadedMaps::create() { return createNode<UploadedMaps>(); }

// The parser's success flag decides, so whatever a failed parse left in the value is not used.
int UploadedMaps::readCount(const std::string& field) {
    int value = 0;
    return parseWholeInt(field, value) ? value : 0;
}

std::vector<std::string> UploadedMaps::splitList(const std::string& text, char separator) {
    return splitAt(text, separator);
}

// A missing layout still counts as success: the page opens empty, with no poll scheduled and no
// list asked for. Past that check, _root is set for the click handlers and the poll.
bool UploadedMaps::init() {
    if (!PageBase::init()) return false;
    _root = ui::LayoutLoader::createNode("UploadedMap.csb");
    if (!_root) {
        log("UploadedMaps: no \"UploadedMap.csb\"; the browser shows nothing");
        return true;
    }
    addChild(_root, 0, "uploadedMap");
    // Half of the spare width goes to the left: a page 1920 wide with a layout of 1720 gives x =
    // 100.
    _root->setPositionX((size.width - _root->getContentSize().width) / 2);

    _layout.setText(_root, "lblMapOfWeek", "map of week");
    _layout.onClick(_root, "btnRecent", [this](Ref*) { loadRecent(); });
    _layout.onClick(_root, "btnTrophy", [this](Ref*) { loadByTrohpy(); });
    _layout.onClick(_root, "btnHeart", [this](Ref*) { loadLike(); });
    if (auto* icon = dynamic_cast<ui::ImageView*>(_layout.node(_root, "btnHeart", "imgIcon")))
        icon->loadTexture(kHeartImage, ui::TextureResType::PLIST);
    if (Node* week = _layout.node(_root, "imgWeek")) {
        _layout.onClick(week, "btnPlay", [this](Ref* sender) { onPlayClick(sender); });
        if (Node* remove = _layout.node(week, "btnDelete")) remove->setVisible(false);
    }
    for (const char* close : {"btnClose", "btnBlock"}) _layout.onClick(_root, close, [this](Ref*) { closeThis(); });

    schedule([this](float dt) { oneSecUpdate(dt); }, kPollSeconds, "oneSecUpdate");
    loadRecent();
    return true;
}

// ---------------------------------------------------------------- the lists

void UploadedMaps::loadRecent() { askForList(TolvaneServerManager::kMapsByRecent); }
void UploadedMaps::loadByTrohpy() { askForList(TolvaneServerManager::kMapsByTrophy); }
void UploadedMaps::loadLike() { askForList(TolvaneServerManager::kMapsByLike); }

// Returns before any list is there; oneSecUpdate picks the reply up later. Starting the wait sets
// its count to 0, so a press on another order gives the new request its full time.
void UploadedMaps::askForList(int order) {
    showIndicator();
    _wait.start();
    TolvaneServerManager::getInstance()->downloadMapList(order);
}

// Serves the scroll rows and the map-of-the-week box alike. The fields are indexed without a
// check, so callers must pass at least kMapFields of them, as updateMapList makes sure.
void UploadedMaps::fillRow(Node* row, const std::vector<std::string>& fields, int index, float fontSize) {
    if (auto* play = dynamic_cast<ui::Widget*>(_layout.node(row, "btnPlay"))) {
        // updateMapList switches the week box's button off before it fills anything, so a filled
        // box needs this to become playable.
        play->setEnabled(true);
        play->setTag(index);
    }
    for (auto [name, field] : {std::pair{"lblName", kMapName}, std::pair{"lblUploader", kMapUploader}}) {
        if (auto* label = dynamic_cast<ui::Text*>(_layout.node(row, name))) {
            label->setFontName(kRowFont);
            label->setFontSize(fontSize);
            label->setString(fields[size_t(field)]);
        }
    }
    // A count that is no number reads 0.
    const std::string& likes = fields[kMapLikes];
    // The server's own text is kept when it reads as a non-zero number or is exactly "0"; "abc"
    // and "00" both show "0".
    _layout.setPlainText(row, "lblHeart", readCount(likes) == 0 && likes != "0" ? "0" : likes);
    _layout.setPlainText(row, "lblTrophy", std::to_string(readCount(fields[kMapTrophies])));
}

void UploadedMaps::updateMapList() {
    Node* week = _layout.node(_root, "imgWeek");
    auto* list = dynamic_cast<ui::ScrollView*>(_layout.node(_root, "scrollView"));
    if (!week || !list) return;
    if (auto* heart = dynamic_cast<ui::ImageView*>(_layout.node(week, "imgHeart")))
        heart->loadTexture(kHeartImage, ui::TextureResType::PLIST);
    // Old rows go before the new text is looked at, so an empty list leaves the view empty.
    list->removeAllChildren();
    auto* weekPlay = dynamic_cast<ui::Widget*>(_layout.node(week, "btnPlay"));
    // Stays off when no map of the list has a like, since fillRow is then not called for the week
    // box.
    if (weekPlay) weekPlay->setEnabled(false);
    if (Node* remove = _layout.node(week, "btnDelete")) remove->setVisible(false);
    auto* nameLabel = dynamic_cast<ui::Text*>(_layout.node(week, "lblName"));
    // Taken from the week box before any fill, so its rows and the box share one size; 40 stands
    // in when the label is missing.
    const float fontSize = nameLabel ? nameLabel->getFontSize() : 40;
    auto* box = dynamic_cast<ui::Widget*>(week);
    if (!box) return;

    // An empty list text holds no map.
    const std::vector<std::string> maps = strMapList.empty() ? std::vector<std::string>() : splitList(strMapList, ',');
    std::vector<std::vector<std::string>> rows;
    // Runs parallel to rows and keeps each map's place in the full list text. If map 1 of three is
    // skipped, rows has two entries and indices holds 0 and 2, so a button's tag still finds its
    // map in strMapList.
    std::vector<int> indices;
    for (size_t i = 0; i < maps.size(); ++i) {
        std::vector<std::string> fields = splitList(maps[i], '_');
        // More than seven fields are accepted; the extra ones are ignored.
        if (fields.size() < kMapFields) {
            log("UploadedMaps: map %d of the list has %d fields, not %d; skipped", int(i), int(fields.size()),
                int(kMapFields));
            continue;
        }
        rows.push_back(std::move(fields));
        indices.push_back(int(i));
    }
    shownRows = int(rows.size());

    const float boxHeight = box->getContentSize().height;
    const float step = boxHeight + kRowGap;
    // Cut to a whole number. A box 200 high gives a step of 205, so three rows need 615.
    const float innerHeight = float(int(step * float(rows.size())));
    const float width = list->getContentSize().width;
    int bestLikes = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& fields = rows[r];
        log("map: %s", fields[kMapId].c_str());
        ui::Widget* row = box->clone();
        // A failed clone leaves its slot empty, and that map is not considered for the week box.
        if (!row) continue;
        list->addChild(row);
        // y grows upwards, so the first row gets the highest place: with a height of 615, a step
        // of 205 and a box of 200 the rows sit at 515, 310 and 105.
        row->setPosition(Vec2(width / 2, innerHeight - step * float(r) - boxHeight / 2));
        if (Node* remove = _layout.node(row, "btnDelete")) {
            remove->setTag(indices[r]);
            remove->setVisible(false);
        }
        _layout.onClick(row, "btnPlay", [this](Ref* sender) { onPlayClick(sender); });
        fillRow(row, fields, indices[r], fontSize);
        // The map of the week: the first of the most liked, with one like at least.
        const int likes = readCount(fields[kMapLikes]);
        // Strictly greater, so a tie keeps the earlier map: likes of 3, 5, 5 fill the week box
        // with the first map, then the second, and leave it there.
        if (likes > bestLikes) {
            bestLikes = likes;
            fillRow(week, fields, indices[r], fontSize);
        }
    }
    list->setInnerContainerSize(Size(width, innerHeight));
}

// ---------------------------------------------------------------- playing a map

void UploadedMaps::onPlayClick(Ref* sender) {
    // Handles the week box and the rows alike; the sender's tag alone tells which map is meant.
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button || !button->isEnabled()) return;
    // One request a press: the button rests for a second.
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(kPlayLockSeconds), CallFunc::create([button] {
                                           GameManager::getInstance()->enableButton(button);
                                       })));
    // The tag is a position in this text, so it must still be the text the rows were built from;
    // the poll replaces it and rebuilds the rows in the same step.
    const std::vector<std::string> maps = splitList(strMapList, ',');
    const int index = button->getTag();
    std::vector<std::string> fields;
    if (index >= 0 && size_t(index) < maps.size()) fields = splitList(maps[size_t(index)], '_');
    // Also catches a tag out of range, which leaves the fields empty. The button's one-second rest
    // is already running and ends as usual.
    if (fields.size() < kMapFields) {
        log("UploadedMaps::onPlayClick: no map %d in the list; nothing asked", index);
        return;
    }
    // Stored before the reply is known; startMap clears it again if the map's text is refused.
    GameManager::getInstance()->playedMapID = fields[kMapId];
    TolvaneServerManager::getInstance()->downloadMap(fields[kMapId]);
    showIndicator();
    _wait.start();
}

void UploadedMaps::startMap() {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    log("map  download success: %s", server->mapData.c_str());
    UserMap map;
    std::string why;
    // Parsing serves as the check alone: the battle is handed the raw text below, not the parsed
    // map.
    if (!parseUserMap(server->mapData, kUserMapTemplate, map, why)) {
        log("UploadedMaps: map %s refused: %s", GameManager::getInstance()->playedMapID.c_str(), why.c_str());
        GameManager::getInstance()->playedMapID.clear();
        showInstanceMessage(LanguageManager::getInstance()->getText("map data error"), 0);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    gm->loadMapData = server->mapData;
    // The battle reads its mode while it is built.
    gm->nextScene = GameManager::kCampaignScene;
    Scene* battle = HelloWorld::scene(-5, 0, false);
    // With a title present, the title does the launch; returning here keeps the scene from being
    // replaced a second time.
    if (Title* title = gm->titleLayer) {
        title->launchScene(GameManager::kCampaignScene, battle, 0);
        return;
    }
    Director::getInstance()->replaceScene(battle);
}

// ---------------------------------------------------------------- the poll

void UploadedMaps::oneSecUpdate(float) {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Checked first but without a return, so a list or map state that is set in the same second is
    // still handled below.
    if (ReplyWait::takeClientFailure()) {
        hideIndicator();
        _wait.stop();
    }
    if (server->downloadMapListState >= 0) {
        hideIndicator();
        _wait.stop();
        if (server->downloadMapListState == State::kMapDone) {
            log("map data load success: %s", server->mapList.c_str());
            // Must be copied before updateMapList, which reads strMapList and not the server
            // client's text.
            strMapList = server->mapList;
            updateMapList();
        }
        // Marks the reply as consumed, whether it brought a list or an error.
        server->downloadMapListState = State::kMapAsked;
    }
    if (server->downloadMapState >= 0) {
        hideIndicator();
        _wait.stop();
        // The result is read before the state is set back, and the state is set back before
        // startMap, which may leave this page.
        const bool received = server->downloadMapState == State::kMapDone;
        server->downloadMapState = State::kMapAsked;
        if (received) startMap();
        return;
    }
    // A reply or failure handled above has already stopped the wait, and this then returns false.
    // With a client time-out of 10 seconds and the grace of 5, the 15th poll without a reply ends
    // it.
    if (_wait.secondPassed()) {
        log("UploadedMaps: no usable reply came; the wait ends");
        hideIndicator();
    }
}
