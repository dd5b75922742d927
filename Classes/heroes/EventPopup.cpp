#include "heroes/EventPopup.h"

#include "core/CreateNode.h"
#include "core/NoticeBox.h"

EventPopup* EventPopup::create() { return createNode<EventPopup>(); }

bool EventPopup::init() {
    if (!PageBase::init()) return false;
    // Stand-in until Heroes and events II lands: the page says so and closes on OK.
    noticeBox::addComingSoon(this, _layout);
    return true;
}
