// NoticeBox: a one-button box built from the "MessageBox.csb" layout (the
// layout every confirmation of the game uses): the text in "lblDescription",
// "btnNo" removed, "btnYes" (labelled "ok", moved to the middle) and the
// blocker "btnBlock" both run `onOk`. Screens still to come use it as their stand-in ("coming soon").
#pragma once
#include <functional>
#include <string>

class LayoutLookup;
class PageBase;

namespace engine {
class Node;
}

namespace noticeBox {
// Fills a loaded MessageBox layout.
void fill(LayoutLookup& layout, engine::Node* box, const std::string& text, std::function<void()> onOk);
// A page that stands in for a screen still to come shows a "coming soon" box
// in its middle whose OK closes the page. False when the layout is missing.
bool addComingSoon(PageBase* page, LayoutLookup& layout);
}  // namespace noticeBox
