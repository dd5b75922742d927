// Picture: where a picture named in a table comes from, an image file of its
// own or a frame of the loaded sprite sheets, and the two ways of showing it.
// tools/assetgen/scan.py reads the source written beside a name
// ({"eventItem%d.png", PictureSource::kFile, ...}), so the pack ships every
// such picture in the form the table loads it.
#pragma once
#include <string>

#include "ui/Widget.h"

namespace engine {
class Sprite;
}

enum class PictureSource { kFile, kFrame };

namespace picture {

// A sprite of `name` from its source; the engine's placeholder when the pack lacks it.
engine::Sprite* sprite(const std::string& name, PictureSource source);
// The texture kind a widget loads `source` pictures with.
engine::ui::TextureResType resType(PictureSource source);

}  // namespace picture
