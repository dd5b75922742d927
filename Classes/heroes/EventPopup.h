// EventPopup: the monthly event page, opened as the popup "eventPopup" by the
// title's event button. For now the page is built as the title does it; its
// calendar and rewards come with the events screens.
#pragma once
#include "core/LayoutLookup.h"
#include "core/PageBase.h"

namespace engine {
class Sprite;
}

class EventPopup : public PageBase {
public:
    static EventPopup* create();
    EventPopup() = default;
    bool init() override;

    int month = 0;
    int day = 0;
    engine::Sprite* sptBackground = nullptr;
    engine::Sprite* sptTitle = nullptr;
    engine::Node* layer = nullptr;

private:
    LayoutLookup _layout{"EventPopup"};
};
