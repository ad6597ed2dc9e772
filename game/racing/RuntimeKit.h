#pragma once
// Game helpers of the race: the entity lookup the services use, the restoring of a placed track
// piece's stored child transforms, and a byte write to a file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/entity/ESContext.h"

class VehicleDetailsSO;
namespace Ferno::Harrowdale {
class CharacterDetailsSO;
}

namespace Harrowdale {

struct ChildData;
class AllScenesResources;

class RuntimeKit {
public:
    // The next-level path: loading panel, the next level placed, the track re-planned and the race
    // rebuilt once the loading queue completes.
    static void GameStart();
    // True only when the device reaches the internet over a local area network (Wi-Fi).
    static bool NetworkConnectState();
    // Draws a level other than currentId (the only level when the list holds one), saves it as
    // current and returns its list key "ScenesResource_{id}".
    static std::string RandomLevel(int32_t currentId);
    static const VehicleDetailsSO* GetMoto(int32_t id);
    static const Ferno::Harrowdale::CharacterDetailsSO* GetCharacter(int32_t id);
    // The level list of the blackboard, else the map loader's; nullptr when neither has one.
    static const AllScenesResources* LevelList();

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
