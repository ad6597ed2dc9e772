/*
 * Works out which canvas kinds a component belongs to as a bit mask, by dynamic casts once per
 * concrete type, then stores the mask on the component so that later KindsOf calls only read it.
 */
#include "engine/canvas/ComponentKinds.h"

#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Inkline.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"

namespace vessa::canvas_detail {

namespace {
uint32_t Classify(const Component* c) {
    struct Entry {
        const std::type_info* type;
        uint32_t kinds;
    };
    // Asked once per component (the answer is kept on it), so a short list by type suffices.
    static std::vector<Entry> cache;
    const std::type_info* t = &typeid(*c);
    // Compares type_info addresses; a type met under a second address would merely be worked out
    // again, with the same bits.
    for (const Entry& e : cache)
        if (e.type == t) return e.kinds;
    // Kinds are not exclusive: an Inkline is also a Graphic, so it carries at least 4 + 32 = 36.
    uint32_t k = 0;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroup;
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<const MaskBase*>(c)) k |= kMask;
    if (dynamic_cast<const Mask*>(c)) k |= kMaskShape;
    if (dynamic_cast<const IMeshModifier*>(c)) k |= kMeshModifier;
    if (dynamic_cast<const Inkline*>(c)) k |= kInkline;
    if (dynamic_cast<const LayoutElement*>(c)) k |= kLayoutElement;
    if (dynamic_cast<const LayoutGroup*>(c)) k |= kLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(c)) k |= kSizeFitter;
    if (dynamic_cast<const ICanvasRaycastFilter*>(c)) k |= kRaycastFilter;
    cache.push_back({t, k});
    return k;
}
}  // namespace

uint32_t ClassifyAndKeep(const Component* c) {
    uint32_t k = Classify(c);
    c->SetModuleKinds(k | kKnown);
    // Returned without kKnown, matching KindsOf, which masks that bit off stored answers.
    return k;
}

}  // namespace vessa::canvas_detail
