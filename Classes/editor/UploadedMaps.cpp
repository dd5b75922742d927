#include "editor/UploadedMaps.h"

#include "core/CreateNode.h"
#include "core/NoticeBox.h"

UploadedMaps* UploadedMaps::create() { return createNode<UploadedMaps>(); }

bool UploadedMaps::init() {
    if (!PageBase::init()) return false;
    // Stand-in until Map editor and user maps II lands: the page says so and closes on OK.
    noticeBox::addComingSoon(this, _layout);
    return true;
}
