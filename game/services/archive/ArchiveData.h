#pragma once
// Base of every save record: the four fields the archive stamps.
#include <cstdint>

#include "engine/json/Json.h"

namespace BrindleArchive {

class ArchiveData : public vessa::reflect::Dynamic {
public:
    int64_t __WriteTimeStampMs = 0;   // archive clock (Unix ms) of the last write request
    int64_t __CreateTimeStampMs = 0;  // archive clock (Unix ms) at creation
    int32_t __Version = 0;            // version stamped at the last write request
    int32_t __InitialVersion = 0;     // version the record was created under
};

}  // namespace BrindleArchive

VESSA_FIELDS(BrindleArchive::ArchiveData, (__WriteTimeStampMs, __CreateTimeStampMs, __Version, __InitialVersion))
