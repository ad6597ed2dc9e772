#pragma once
// Sprites cut from textures (engine/render/RenderTexture.h, render targets too) for UI graphics.
// The asset loader and the renderer give them pixels; the canvas needs only their geometry.
#include <memory>
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/render/RenderTexture.h"

namespace vessa {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                   // pixels inside the texture
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100.f;

    static std::shared_ptr<Sprite> Create(std::string name, float width, float height, Vector4 border = {0, 0, 0, 0}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->rect = {0, 0, width, height};
        s->border = border;
        s->texture = std::make_shared<Texture>(Texture{s->name, static_cast<int>(width), static_cast<int>(height)});
        return s;
    }
    // Texture coordinates of the sprite's rectangle (x min, y min, x max, y max).
    Vector4 outerUV() const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
        float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        return {rect.x / w, rect.y / h, rect.xMax() / w, rect.yMax() / h};
    }
};

}  // namespace vessa
