// Scale9Sprite: the picture of a widget. With nine-slice on, the picture is
// stretched to its preferred size by the cap insets: the corners keep their
// size, the edges stretch along one axis and the centre along both. The cap
// insets are a rectangle of the picture (in its own pixels) that marks the
// stretchable centre; an empty rectangle means the middle third each way.
// A renderer draws the nine pieces from getCapInsets() and the content size.
#pragma once
#include "base/Geometry.h"
#include "render/Sprite.h"

namespace engine::ui {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // Insets outside the picture are clamped to it.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }
    // The size the picture is stretched to while nine-slice is on.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    // The picture's own (untrimmed) size, whatever the preferred size.
    const Size& getOriginalSize() const { return _originalSize; }
    bool hasPicture() const { return _hasPicture; }

    // Called after the picture changed: picks up its size and applies the preferred size again.
    void pictureChanged();

private:
    Scale9Sprite() = default;
    void apply();

    bool _scale9Enabled = false;
    bool _hasPicture = false;
    Rect _capInsets;
    Size _preferredSize;
    Size _originalSize;
};

}  // namespace engine::ui
