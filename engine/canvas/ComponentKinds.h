#pragma once
// What a component is to the canvas, looked up once per C++ type: the canvas walk runs over every
// component each update, and repeated dynamic casts through the widgets' interfaces are slow.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace vessa::canvas_detail {

enum Kind : uint32_t {
    kCanvas = 1, kCanvasGroup = 2, kGraphic = 4, kMask = 8, kMeshModifier = 16, kInkline = 32, kMaskShape = 64,
    kLayoutElement = 128, kLayoutGroup = 256, kSizeFitter = 512, kRaycastFilter = 1024,
};

// Works out and stores the answer the first time a component is asked.
uint32_t ClassifyAndKeep(const Component* c);
// Marks a stored answer, so that a component of no canvas kind is not asked again.
constexpr uint32_t kKnown = 1u << 31;

inline uint32_t KindsOf(const Component* c) {
    if (uint32_t k = c->moduleKinds()) return k & ~kKnown;
    return ClassifyAndKeep(c);
}

// The first T on an owner's figment, looked up again only when the rect tree's count moved
// (components made on or destroyed from rect objects move it).
template <class T> class KeptComponent {
public:
    T* Get(const Component& owner) const {
        if (tree_ != Transform::rectTreeVersion()) {
            found_ = owner.GetComponent<T>();
            tree_ = Transform::rectTreeVersion();
        }
        return found_;
    }

private:
    mutable T* found_ = nullptr;
    mutable uint64_t tree_ = ~0ull;  // no lookup yet
};

}  // namespace vessa::canvas_detail
