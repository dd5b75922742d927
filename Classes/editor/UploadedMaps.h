// UploadedMaps: the list of user maps shared on the game server, opened as a
// popup by the title's "use map" button. For now the page is built and
// pushed as the title does it; the list itself comes with the map sharing
// screens.
#pragma once
#include <string>

#include "core/LayoutLookup.h"
#include "core/PageBase.h"

class UploadedMaps : public PageBase {
public:
    static UploadedMaps* create();
    UploadedMaps() = default;
    bool init() override;

    std::string strMapList;  // the map list text of the last download

private:
    LayoutLookup _layout{"UploadedMaps"};
};
