// TextFit: a text drawn smaller to keep inside the width it has (a long translation on a button).
#pragma once

namespace engine {
class Node;
}

namespace textFit {

// Scales `text`, `width` wide at scale 1, to fit `room`: down when it is wider, back to 1 otherwise
// (so a shorter text set later is drawn at its size again).
void toWidth(engine::Node* text, float width, float room);

}  // namespace textFit
