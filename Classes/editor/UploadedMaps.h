// UploadedMaps: the list of user maps shared on the game server, opened as a
// popup by the title's "use map" button, constructed with its members' start values.
// Stand-in until Map editor and user maps II lands: the list itself.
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
