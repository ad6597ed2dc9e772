#pragma once
// The SDK layer's cloud-archive interface: keys with versions, one entry, a change, an upload.
#include <cstdint>
#include <string>

#include "sdk/core/BaseSdk.h"

namespace Ostra {

class ICloudArchive {
public:
    virtual ~ICloudArchive() = default;
    virtual void GetArchiveKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail) = 0;
    virtual void GetArchiveData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                                Fn<const std::string&> fail) = 0;
    virtual void SetArchiveData(const std::string& key, int64_t version, const std::string& content) = 0;
    virtual void UploadSyncArchive() = 0;
};

}  // namespace Ostra
