/*
 * Builds sprites over a given texture, or looks them up by name in a JSON sheet. A lookup goes
 * through a process-wide cache: on a miss the whole sheet is read and checked, and its page
 * textures are kept there for later sprites to share. The loader registered at the bottom connects
 * the same lookup to the asset system, so sprite assets and direct FromSheet calls use one cache.
 */
#include "engine/canvas/Sprite.h"

#include <filesystem>
#include <map>

#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"

namespace vessa {

std::shared_ptr<Sprite> Sprite::Create(std::string name, float width, float height, Vector4 border) {
    auto t = std::make_shared<Texture>();
    // The name is copied here and moved into the sprite below, so texture and sprite both carry
    // it.
    t->name = name;
    t->width = static_cast<int>(width);
    t->height = static_cast<int>(height);
    return Create(std::move(name), std::move(t), Rect{0, 0, width, height}, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector4 border,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->SetName(std::move(name));
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace {
// The defaults hold for whatever a sheet entry leaves out: first page, no border, 100 pixels per
// unit. Only the rectangle is required.
struct SheetEntry {
    int page = 0;
    Rect rect;
    Vector4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100.f;
};
struct Sheet {
    // SheetEntry::page is an index into this list, so the order in the JSON must be kept.
    std::vector<std::shared_ptr<Texture>> pages;
    std::map<std::string, SheetEntry, std::less<>> sprites;
};

// `where` names the sheet and sprite, so the error leads straight to the bad entry.
float Number(const json::Value& v, const std::string& where) {
    if (!v.is_number()) throw AssetError(where + " is not a number");
    return v.get<float>();
}

// The first bad page or sprite throws, so a sheet is returned whole or not at all.
std::shared_ptr<Sheet> ReadSheet(const std::string& file) {
    json::Value v = ReadJsonFile(file, "sprite sheet");
    const std::string what = "sprite sheet \"" + file + "\": ";
    // The tests run left to right, so each key is looked up only after it is known to exist.
    if (!v.is_object() || !v.contains("pages") || !v["pages"].is_array() || !v.contains("sprites") ||
        !v["sprites"].is_object())
        throw AssetError(what + "needs \"pages\" and \"sprites\"");
    auto sheet = std::make_shared<Sheet>();
    // Page names are relative to the sheet's own folder: page "a.png" of "ui/main.json" is read
    // from "ui/a.png".
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    for (const json::Value& page : v["pages"]) {
        if (!page.is_string()) throw AssetError(what + "a page is not a file name");
        // The page's size is known now; its pixels are decoded when first drawn.
        auto image = std::make_shared<const ImageFile>(ImageFile::Read((folder / page.get<std::string>()).string()));
        auto t = std::make_shared<Texture>();
        t->name = std::filesystem::path(page.get<std::string>()).stem().string();
        t->width = image->width;
        t->height = image->height;
        // The callback can run long after ReadSheet has returned, so it captures the image and the
        // message prefix by value. A failed decode is logged and gives null instead of throwing,
        // because by then the sheet has already been accepted.
        t->pixels = TexturePixels::Deferred([image, what]() -> std::shared_ptr<const std::vector<uint8_t>> {
            try {
                return std::make_shared<const std::vector<uint8_t>>(image->Decode());
            } catch (const std::exception& e) {
                Debug::LogError(what + "page not drawn: " + e.what());
                return nullptr;
            }
        });
        sheet->pages.push_back(std::move(t));
    }
    for (const auto& [name, e] : v["sprites"].items()) {
        const std::string where = what + "sprite \"" + name + "\"";
        if (!e.is_object() || !e.contains("rect") || !e["rect"].is_array() || e["rect"].size() != 4)
            throw AssetError(where + " needs a \"rect\" of four numbers");
        SheetEntry s;
        s.page = e.contains("page") ? static_cast<int>(Number(e["page"], where + " page")) : 0;
        // The default page is checked too, so a sprite in a sheet with no pages is refused: index
        // 0 is not below a size of 0.
        if (s.page < 0 || s.page >= static_cast<int>(sheet->pages.size())) throw AssetError(where + " names a missing page");
        const json::Value& r = e["rect"];
        s.rect = {Number(r[0], where), Number(r[1], where), Number(r[2], where), Number(r[3], where)};
        const Texture& page = *sheet->pages[static_cast<size_t>(s.page)];
        // A rectangle may touch the page's edge but not cross it. On a page 128 wide, x 96 with
        // width 32 ends at 128 and passes; width 33 is refused. Empty rectangles are refused as
        // well.
        if (s.rect.x < 0 || s.rect.y < 0 || s.rect.width <= 0 || s.rect.height <= 0 || s.rect.xMax() > page.width ||
            s.rect.yMax() > page.height)
            throw AssetError(where + " lies outside its page");
        if (e.contains("border")) {
            const json::Value& b = e["border"];
            if (!b.is_array() || b.size() != 4) throw AssetError(where + " has a \"border\" that is not four numbers");
            s.border = {Number(b[0], where), Number(b[1], where), Number(b[2], where), Number(b[3], where)};
        }
        if (e.contains("pixelsPerUnit")) s.pixelsPerUnit = Number(e["pixelsPerUnit"], where);
        sheet->sprites.emplace(name, s);
    }
    return sheet;
}

std::shared_ptr<Sheet> SheetAt(const std::string& file) {
    static std::map<std::string, std::shared_ptr<Sheet>> sheets;
    // Different spellings of one path share an entry: "ui/../ui/main.json" and "ui/main.json" give
    // the same key.
    std::string key = std::filesystem::weakly_canonical(file).string();
    auto it = sheets.find(key);
    if (it != sheets.end()) return it->second;
    auto sheet = ReadSheet(file);
    // Stored only after a successful read, so a sheet that threw is read again at the next
    // request.
    sheets.emplace(key, sheet);
    return sheet;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromSheet(const std::string& sheetFile, const std::string& spriteName) {
    std::shared_ptr<Sheet> sheet = SheetAt(sheetFile);
    auto it = sheet->sprites.find(spriteName);
    if (it == sheet->sprites.end())
        throw AssetError("sprite sheet \"" + sheetFile + "\" has no sprite \"" + spriteName + "\"");
    const SheetEntry& e = it->second;
    // Each call makes a new Sprite, but the texture pointer is the cached page's.
    return Create(spriteName, sheet->pages[static_cast<size_t>(e.page)], e.rect, e.border, e.pixelsPerUnit);
}

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation; its value is not read.
[[maybe_unused]] const bool g_registered = [] {
    Assets::RegisterKind("sprite", [](const std::string& file, const std::string& address) -> std::shared_ptr<Asset> {
        std::string name = std::filesystem::path(address).stem().string();
        return Sprite::FromSheet(file, name);
    });
    return true;
}();
}  // namespace

}  // namespace vessa
