/*
 * Sets a node's scale outright: room / width when too wide, otherwise 1, also for a room of 0 or
 * less.
 */
#include "common/TextFit.h"

#include "core/Node.h"

namespace textFit {

void toWidth(engine::Node* text, float width, float room) {
    if (!text) return;
    text->setScale(width > room && room > 0 ? room / width : 1.0f);
}

}  // namespace textFit
