#include "engine/canvas/ComponentKinds.h"

#include <array>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Inkline.h"
#include "engine/canvas/Mask.h"

namespace vessa::canvas_detail {

uint32_t KindsOf(const Component* c) {
    struct Entry {
        const std::type_info* type;
        uint32_t kinds;
    };
    static std::vector<Entry> cache;
    // A small table in front of the list, slotted by the type's address: a walk over thousands of
    // components finds nearly every kind at its first look.
    static std::array<Entry, 256> recent{};
    const std::type_info* t = &typeid(*c);
    Entry& slot = recent[(reinterpret_cast<uintptr_t>(t) >> 4) & 255];
    if (slot.type == t) return slot.kinds;
    for (const Entry& e : cache)
        if (e.type == t) {
            slot = e;
            return e.kinds;
        }
    uint32_t k = 0;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroup;
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<const MaskBase*>(c)) k |= kMask;
    if (dynamic_cast<const Mask*>(c)) k |= kMaskShape;
    if (dynamic_cast<const IMeshModifier*>(c)) k |= kMeshModifier;
    if (dynamic_cast<const Inkline*>(c)) k |= kInkline;
    cache.push_back({t, k});
    slot = {t, k};
    return k;
}

}  // namespace vessa::canvas_detail
