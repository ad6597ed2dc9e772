#pragma once
// Game helpers of the race: the entity lookup the services use, the restoring of a placed track
// piece's stored child transforms, and a byte write to a file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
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
    // Draws a level other than currentId (the only level when the list holds one), saves it as
    // current and returns its list key "ScenesResource_{id}".
    static std::string RandomLevel(int32_t currentId);
    static const VehicleDetailsSO* GetMoto(int32_t id);
    static const Ferno::Harrowdale::CharacterDetailsSO* GetCharacter(int32_t id);
    // The saved current level when the level list holds it; otherwise (an id that names no
    // level, from an old or edited archive) the first level of the list, logged and saved as
    // current. The rest of the record is left as it is.
    static int32_t CheckedCurrentLevelId();
    // The level list of the blackboard, else the map loader's; nullptr when neither has one.
    static const AllScenesResources* LevelList();

    // Applies the stored local transforms to the descendants of `parent` in depth-first pre-order,
    // from entry `index` on, until the list is used up; `index` ends past the last entry used.
    static void RestoreChildTransforms(vessa::Transform& parent, const std::vector<ChildData>* childDataList,
                                       int32_t& index);
    // True only when the engine reports internet reachability through a local area network
    // (carrier data and no network give false).
    static bool NetworkConnectState();
    // Local position zero, local scale one, the object deactivated.
    static void InitialTransformState(vessa::Transform& transform);
    // The parent first (local values kept), then local position, scale and rotation, then the active flag.
    static void SetTransformState(vessa::Transform& transform, const vessa::Vector3& pos, const vessa::Vector3& scale,
                                  const vessa::Quaternion& rotation, vessa::Transform* parent, bool isActive);
    // The registered type of that full name, or nullptr.
    static const vessa::reflect::TypeInfo* ReflectionType(const std::string& fullName);
    // The cached type, looked up through ReflectionType while the cache is empty.
    static const vessa::reflect::TypeInfo* ReflectionTypeRef(const std::string& fullName,
                                                             const vessa::reflect::TypeInfo*& input);
    // Whole seconds from 1970-01-01 00:00 to now, both read as local times of the device clock.
    static int64_t GetCurrentTimestamp();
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
