// TextureStore: the decoded images of one SDL renderer, by full path. An
// image is decoded with SDL_image the first time it is drawn; one that cannot
// be decoded is logged once and remembered as missing, so the renderer draws
// its placeholder instead and never tries the file again. So is an image whose
// header claims more than kMaxSide pixels a side: it is not decoded at all.
#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Texture2D;
}

namespace desktop {

class TextureStore {
public:
    static constexpr int kMaxSide = 16384;

    explicit TextureStore(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null: missing or undecodable
        int width = 0, height = 0;
    };
    // Never throws; an empty path is missing.
    const Entry& get(const std::string& path, bool antiAlias = true);
    // The picture of an engine texture (missing for placeholders and oversized images).
    const Entry& get(const engine::Texture2D* texture);
    void clear();
    size_t size() const { return _entries.size(); }

private:
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace desktop
