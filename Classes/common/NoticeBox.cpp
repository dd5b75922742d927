/*
 * Turns a loaded two-button box into a notice with a single answer, using the caller's
 * LayoutLookup so that absent widgets are logged under the caller's name.
 */
#include "common/NoticeBox.h"

#include "common/LayoutLookup.h"
#include "ui/Widget.h"

using namespace engine;

namespace noticeBox {

void fill(LayoutLookup& layout, Node* box, const std::string& text, std::function<void()> onOk) {
    if (!box) return;
    layout.setPlainText(box, "lblDescription", text);
    if (Node* no = layout.node(box, "btnNo")) no->removeFromParent();
    // Holds its own copy of onOk, which outlives this call; an empty onOk makes a tap do nothing.
    auto run = [onOk](Ref*) {
        if (onOk) onOk();
    };
    if (ui::Widget* yes = layout.onClick(box, "btnYes", run)) {
        layout.setText(yes, "lbl", "ok");
        // Alone in the box now: in its middle.
        if (Node* holder = yes->getParent()) yes->setPositionX(holder->getContentSize().width / 2);
    }
    layout.onClick(box, "btnBlock", run);
}

}  // namespace noticeBox
