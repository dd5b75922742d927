// NoticeBox: a one-button box built from the "MessageBox.csb" layout (the
// layout every confirmation of the game uses): the text in "lblDescription",
// "btnNo" removed, "btnYes" (labelled "ok", moved to the middle) and the
// blocker "btnBlock" both run `onOk`.
#pragma once
#include <functional>
#include <string>

class LayoutLookup;

namespace engine {
class Node;
}

namespace noticeBox {
// Fills a loaded MessageBox layout.
void fill(LayoutLookup& layout, engine::Node* box, const std::string& text, std::function<void()> onOk);
}  // namespace noticeBox
