#include "engine/canvas/ComponentKinds.h"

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
    const std::type_info* t = &typeid(*c);
    for (const Entry& e : cache)
        if (e.type == t) return e.kinds;
    uint32_t k = 0;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroup;
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<const MaskBase*>(c)) k |= kMask;
    if (dynamic_cast<const Mask*>(c)) k |= kMaskShape;
    if (dynamic_cast<const IMeshModifier*>(c)) k |= kMeshModifier;
    if (dynamic_cast<const Inkline*>(c)) k |= kInkline;
    cache.push_back({t, k});
    return k;
}

}  // namespace vessa::canvas_detail
