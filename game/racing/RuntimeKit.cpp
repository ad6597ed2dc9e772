#include "game/racing/RuntimeKit.h"

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "game/racing/AllScenesResources.h"

namespace Harrowdale {

void RuntimeKit::RestoreChildTransforms(vessa::Transform& parent, const std::vector<ChildData>* childDataList,
                                        int32_t& index) {
    if (!childDataList || childDataList->empty()) return;
    for (vessa::Transform* child : parent.children()) {
        if (index < 0 || index >= static_cast<int32_t>(childDataList->size())) return;
        const ChildData& data = (*childDataList)[index];
        child->SetLocalPosition(data.childPos);
        child->SetLocalEulerAngles(data.childEulerAngles);
        child->SetLocalScale(data.childScale);
        ++index;
        if (child->childCount() > 0) RestoreChildTransforms(*child, childDataList, index);
    }
}

void RuntimeKit::WriteBytesFilesAsync(const std::string& filePath, const std::vector<uint8_t>& bytes) {
    // The new bytes replace the whole file: a shorter write over a longer file leaves no tail.
    std::string content(bytes.begin(), bytes.end());
    vessa::File::WriteAllTextAsync(filePath, std::move(content), [filePath](bool ok, const std::string& error) {
        if (!ok) vessa::Debug::LogError("write of " + filePath + " failed: " + error);
    });
}

}  // namespace Harrowdale
