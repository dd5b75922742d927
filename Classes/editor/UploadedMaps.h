// UploadedMaps: the browser of the maps players share, opened as a popup by
// the title's uploaded-maps button. It lists the game server's maps in one of
// three orders (newest, most won plays, most likes), shows the most liked map
// of the list as the map of the week, and plays a map: it downloads the map's
// text, checks it, and leaves the title for the user-map battle. It offers no
// deletion. Replies reach it through the server client's state fields, which
// its one-second poll reads and sets back.
#pragma once
#include <string>
#include <vector>

#include "common/LayoutLookup.h"
#include "common/PageBase.h"
#include "editor/ReplyWait.h"

namespace engine {
class Ref;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

class UploadedMaps : public PageBase {
public:
    // The fields of a map of the list text, by position.
    enum MapField : int { kMapId = 0, kMapName = 1, kMapLikes = 2, kMapTrophies = 3, kMapUploader = 6, kMapFields = 7 };
    static constexpr float kRowGap = 5;

    static UploadedMaps* create();
    UploadedMaps() = default;
    bool init() override;

    // Ask for list 0 (newest), 1 (most trophies) or 2 (most likes).
    void loadRecent();
    void loadByTrohpy();
    void loadLike();
    // Rebuilds the rows and the map of the week from strMapList.
    void updateMapList();
    // Plays the map of the row whose index is the button's tag.
    void onPlayClick(engine::Ref* sender);
    void oneSecUpdate(float dt);

    // A count of the list ("likes", "trophies"): a whole number, else 0.
    static int readCount(const std::string& field);
    // The pieces of a list text between separators, empty pieces kept (quotes mean nothing here).
    static std::vector<std::string> splitList(const std::string& text, char separator);

    std::string strMapList;  // the map list text on show
    int shownRows = 0;       // rows the list gave (maps of fewer than seven fields are skipped)

private:
    void askForList(int order);
    // Fills a row (or the map-of-the-week box) with map `index`.
    void fillRow(engine::Node* row, const std::vector<std::string>& fields, int index, float fontSize);
    // The downloaded map is checked and played: the title is left for the user-map battle.
    void startMap();

    engine::Node* _root = nullptr;  // the "uploadedMap" layout
    ReplyWait _wait;
    LayoutLookup _layout{"UploadedMaps"};
};
