#pragma once
// Sprites cut from textures (engine/render/RenderTexture.h, render targets too) for UI graphics.
// Content sprites come from sprite sheets: a JSON file naming its atlas pages (PNG) and, per
// sprite, its page, its rectangle (pixels, origin at the page's bottom-left), its nine-slice
// border and its pixels per unit. A catalog entry of kind "sprite" points at the sheet; the
// sprite is the one named like the address's file stem ("Assets/.../icon_coin.png" is
// "icon_coin"). Every sprite of one page shares one texture, so the renderer draws them in one
// batch.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/RenderTexture.h"

namespace vessa {

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                   // pixels inside the texture, from its bottom-left corner
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100.f;

    // A sprite over a texture of its own size without pixels (tests, placeholders).
    static std::shared_ptr<Sprite> Create(std::string name, float width, float height, Vector4 border = {0, 0, 0, 0});
    // A sprite over `rect` of `texture`.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                          Vector4 border = {0, 0, 0, 0}, float pixelsPerUnit = 100.f);
    // Texture coordinates of the sprite's rectangle (x min, y min, x max, y max).
    Vector4 outerUV() const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
        float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
    }
    // Whether the texture holds pixels to draw (content sprites do; Create's placeholders not).
    // Pixels still to be decoded are not decoded to answer.
    bool hasPixels() const {
        if (!texture || !texture->pixels) return false;
        if (!texture->pixels.ready()) return true;
        const auto* bytes = texture->pixels.get();
        return bytes && !bytes->empty();
    }

    // Reads the named sprite of a sheet file; throws AssetError naming the sheet and the sprite.
    // Sheets are read once per file and kept for the run; a page's pixels are decoded when they
    // are first read (to be drawn), once.
    static std::shared_ptr<Sprite> FromSheet(const std::string& sheetFile, const std::string& spriteName);
};

}  // namespace vessa
