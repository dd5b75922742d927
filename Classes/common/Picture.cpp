/*
 * Maps a picture's source to the sprite factory and to the widget texture kind that load it; both
 * functions must treat the sources alike.
 */
#include "common/Picture.h"

#include "render/Sprite.h"

namespace picture {

engine::Sprite* sprite(const std::string& name, PictureSource source) {
    return source == PictureSource::kFile ? engine::Sprite::create(name)
                                          : engine::Sprite::createWithSpriteFrameName(name);
}

engine::ui::TextureResType resType(PictureSource source) {
    return source == PictureSource::kFile ? engine::ui::TextureResType::LOCAL : engine::ui::TextureResType::PLIST;
}

}  // namespace picture
