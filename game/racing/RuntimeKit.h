#pragma once
// Game helpers of the race: the entity lookup the services use, the restoring of a placed track
// piece's stored child transforms, and a byte write to a file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/entity/ESContext.h"

namespace Harrowdale {

struct ChildData;

class RuntimeKit {
public:
    // Applies the stored local transforms to the descendants of `parent` in depth-first pre-order,
    // from entry `index` on, until the list is used up; `index` ends past the last entry used.
    static void RestoreChildTransforms(vessa::Transform& parent, const std::vector<ChildData>* childDataList,
                                       int32_t& index);
    // Writes the bytes asynchronously as the whole new content of the file (created or truncated).
    static void WriteBytesFilesAsync(const std::string& filePath, const std::vector<uint8_t>& bytes);

    // The cached reference when it is still alive, else the first registered entity of T, which is
    // then cached. Fails like the registry when none is registered.
    template <class T> static T& GetEntityRef(vessa::Ref<T>& cache) {
        if (T* live = cache.get()) return *live;
        T& found = BrindleEntitySystem::ESContext::GetFirstEntityAs<T>();
        cache = vessa::Ref<T>(&found);
        return found;
    }
};

}  // namespace Harrowdale
