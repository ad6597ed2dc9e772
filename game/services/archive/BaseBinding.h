#pragma once
// The table of registered record versions: how to create each one, how to upgrade to it from the
// version before, and which record type reads a stored text of it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/common/Errors.h"
#include "framework/common/TypeName.h"
#include "game/services/archive/ArchiveData.h"

namespace BrindleArchive {

using ArchivePtr = std::shared_ptr<ArchiveData>;

template <class T> class ICreateArchive {
public:
    virtual ~ICreateArchive() = default;
    virtual std::shared_ptr<T> CreateArchive() = 0;
};

struct ArchiveBindingItem {
    int32_t Version = 0;
    std::function<ArchivePtr()> Creator;
    // Takes the record of the previous registered version; may be empty.
    std::function<ArchivePtr(ArchivePtr)> Updater;
    std::string DataType;  // registered full name of the record type
};

class BaseBinding : public vessa::reflect::Dynamic {
public:
    std::map<int32_t, ArchiveBindingItem> Items;

    const std::vector<int32_t>& VersionHistory();
    int32_t LatestVersion() {
        if (VersionHistory().empty()) throw Brindle::InvalidOperationException("Binding 未注册任何存档版本");
        return VersionHistory().back();
    }
    const ArchiveBindingItem& GetVersionBinding(int32_t version) const;
    const ArchiveBindingItem& GetLatestVersionBindingItem() { return GetVersionBinding(LatestVersion()); }

    template <class TData, class TCreator> void Register(int32_t version) {
        Register<TData, TCreator>(version, nullptr);
    }
    // A version with its upgrade step from the version registered before it.
    template <class TData, class TCreator>
    void Register(int32_t version, std::function<std::shared_ptr<TData>(ArchivePtr previous)> updater) {
        if (Items.count(version)) throw Brindle::DuplicateKeyException(std::to_string(version));
        ArchiveBindingItem item;
        item.Version = version;
        item.Creator = [] { return ArchivePtr(TCreator().CreateArchive()); };
        if (updater) item.Updater = [updater](ArchivePtr previous) { return ArchivePtr(updater(std::move(previous))); };
        item.DataType = Brindle::FullTypeName<TData>();
        Items.emplace(version, std::move(item));
    }

private:
    std::vector<int32_t> _versionHistroy;
    bool _historyBuilt = false;
};

}  // namespace BrindleArchive
