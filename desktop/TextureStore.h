// TextureStore: the decoded images of one SDL renderer, by full path. An
// image is decoded with SDL_image the first time it is drawn; one that cannot
// be decoded is logged once and remembered as missing, so the renderer draws
// its placeholder instead and never tries the file again.
#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

class TextureStore {
public:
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
    void clear();
    size_t size() const { return _entries.size(); }

private:
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace desktop
