// EventPopup: the monthly event page, opened as the popup "eventPopup" by the
// title's event button, constructed with its members' start values.
// Stand-in until Heroes and events II lands: its calendar and rewards.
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
