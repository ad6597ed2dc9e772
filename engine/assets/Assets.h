#pragma once
// Content by address: the catalog (assets/catalog.json maps each address to a file and a kind),
// asynchronous loads completed on the main thread in a later frame in request order, built-in
// resources by path, templates and their instantiation, scenes, and data assets.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/core/MathJson.h"

namespace vessa {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of every loaded asset.
class Asset : public Object {
public:
    const std::string& address() const { return address_; }

private:
    friend class Assets;
    friend class Resources;
    std::string address_;
};

class TextAsset : public Asset {
public:
    std::string text;
};

// A record asset authored as JSON ({"type": "Full.Name", ...fields}); subclasses register with
// VESSA_DATA_ASSET.
class DataAsset : public Asset {};

// An object tree that can be instantiated (scenes share its format).
class Template : public Asset {
public:
    json::Value tree;
    std::string source;  // the file it came from, for error messages
};

enum class LoadStatus { None, Succeeded, Failed };

namespace detail {
struct LoadOp {
    std::string address;
    LoadStatus status = LoadStatus::None;
    bool done = false;
    std::string error;
    std::shared_ptr<Asset> asset;
    std::vector<std::function<void()>> completed;
    bool released = false;
};
}  // namespace detail

// The handle of one asynchronous load. Completed callbacks run on the main thread; one added
// after completion runs at once.
template <class T> class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<detail::LoadOp> op) : op_(std::move(op)) {}
    bool IsValid() const { return op_ != nullptr; }
    bool IsDone() const { return op_ && op_->done; }
    LoadStatus Status() const { return op_ ? op_->status : LoadStatus::None; }
    const std::string& Error() const { return op_->error; }
    const std::string& Address() const { return op_->address; }
    T* Result() const { return op_ && op_->asset ? dynamic_cast<T*>(op_->asset.get()) : nullptr; }
    void Completed(std::function<void(LoadHandle<T>&)> fn) {
        if (op_->done) {
            auto self = *this;
            fn(self);
            return;
        }
        // The waiting callback must not own its load: a load dropped before it completes (an engine
        // reset) would otherwise keep itself, and everything its callbacks hold, alive for ever.
        std::weak_ptr<detail::LoadOp> weak = op_;
        op_->completed.push_back([weak, fn = std::move(fn)]() mutable {
            if (auto op = weak.lock()) {
                LoadHandle<T> self(std::move(op));
                fn(self);
            }
        });
    }
    std::shared_ptr<detail::LoadOp> op() const { return op_; }

private:
    std::shared_ptr<detail::LoadOp> op_;
};

class Assets {
public:
    // Starts loading the asset at `address`; the handle completes in a later frame.
    template <class T> static LoadHandle<T> LoadAssetAsync(std::string_view address) {
        return LoadHandle<T>(StartLoad(address));
    }
    template <class T> static void Release(LoadHandle<T>& handle) { ReleaseOp(handle.op()); }
    // Loads a scene by address, replacing the current one (objects kept across loads survive).
    static LoadHandle<Asset> LoadSceneAsync(std::string_view address);

    // Loads at once (content referenced from other content); throws AssetError.
    static std::shared_ptr<Asset> LoadNow(std::string_view address);
    template <class T> static std::shared_ptr<T> LoadNow(std::string_view address) {
        auto a = LoadNow(address);
        auto t = std::dynamic_pointer_cast<T>(a);
        if (!t) throw AssetError("asset \"" + std::string(address) + "\" is not of the requested kind");
        return t;
    }

    static bool HasAddress(std::string_view address);
    static std::vector<std::string> Addresses();
    // Uses another catalog (tests point at fixtures); folder = where its files are.
    static void UseCatalog(const std::string& catalogFile);
    // Test hook: loads of `address` fail.
    static void FailAddress(std::string address);
    static void ClearFailures();

    // Loaders of further kinds ("sprite", "audio", ...): build an asset from its file.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& address)>;
    static void RegisterKind(const std::string& kind, Loader loader);

private:
    static std::shared_ptr<detail::LoadOp> StartLoad(std::string_view address);
    static void ReleaseOp(const std::shared_ptr<detail::LoadOp>& op);
};

// Built-in resources by path ("TableTool/allInOne"), loaded synchronously.
class Resources {
public:
    template <class T> static T* Load(std::string_view path) { return dynamic_cast<T*>(LoadAny(path)); }
    static Asset* LoadAny(std::string_view path);  // nullptr when absent
    static void UnloadAsset(Asset* asset);
};

// Builds a copy of a template (or of a live figment) under `parent`. References inside the tree
// point into the copy. Awake runs for the whole copy once it is built.
Figment* Instantiate(const Template& original, Transform* parent = nullptr, bool worldPositionStays = false);
Figment* Instantiate(const Figment& original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T> T* Instantiate(const T& component, Transform* parent = nullptr) {
    Figment* copy = Instantiate(component.figment(), parent);
    return copy->GetComponent<T>();
}

// Reads and parses a JSON content file; failures throw AssetError("<kind> \"<path>\": why").
json::Value ReadJsonFile(const std::string& path, const std::string& kind);

// Serialises a live tree to the template format (used for copies and tests).
json::Value SerializeTree(const Figment& root);

class SceneManager {
public:
    static LoadHandle<Asset> LoadSceneAsync(std::string_view address) { return Assets::LoadSceneAsync(address); }
    static Scene& GetActiveScene() { return Engine::ActiveScene(); }
};

// A field that names another asset by address; loaded on first use. Written as the address text.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string address) : address_(std::move(address)) {}
    // A reference to an asset already in memory (made at run time or loaded elsewhere).
    static AssetRef Of(std::shared_ptr<T> asset) {
        AssetRef r(asset ? asset->address() : std::string());
        r.cache_ = std::move(asset);
        return r;
    }
    const std::string& address() const { return address_; }
    // The asset shared with its holders, or none as for get().
    std::shared_ptr<T> shared() const {
        get();
        return cache_;
    }
    bool empty() const { return address_.empty(); }
    // The asset, or nullptr (logged once) when the address names nothing loadable of kind T.
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Set(std::string address) {
        address_ = std::move(address);
        cache_.reset();
        failed_ = false;
    }
    bool operator==(const AssetRef& o) const { return address_ == o.address_; }

private:
    std::string address_;
    mutable std::shared_ptr<T> cache_;
    mutable bool failed_ = false;
};

namespace detail {
void LogMissingAsset(const std::string& address, const std::string& why);
}

template <class T> T* AssetRef<T>::get() const {
    if (cache_ || failed_ || address_.empty()) return cache_.get();
    try {
        cache_ = Assets::LoadNow<T>(address_);
    } catch (const std::exception& e) {
        failed_ = true;
        detail::LogMissingAsset(address_, e.what());
    }
    return cache_.get();
}

}  // namespace vessa

namespace vessa::json {
// A shared asset field (a mesh, a material, ...) is written as the asset's address (null for one
// made at run time) and read by loading that address at once.
template <class T> struct Adapter<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static Value Write(const std::shared_ptr<T>& a, Context*) {
        return a && !a->address().empty() ? Value(a->address()) : Value(nullptr);
    }
    static void Read(const Value& v, std::shared_ptr<T>& out, Context*) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string()) throw JsonError(std::string("expected an asset address, found ") + KindName(v));
        try {
            out = Assets::LoadNow<T>(v.get<std::string>());
        } catch (const AssetError& e) {
            throw JsonError(e.what());
        }
    }
};

template <class T> struct Adapter<AssetRef<T>> {
    static Value Write(const AssetRef<T>& r, Context*) { return r.empty() ? Value(nullptr) : Value(r.address()); }
    static void Read(const Value& v, AssetRef<T>& out, Context*) {
        if (v.is_null()) {
            out.Set("");
            return;
        }
        if (!v.is_string()) throw JsonError(std::string("expected an asset address, found ") + KindName(v));
        out.Set(v.get<std::string>());
    }
};
}  // namespace vessa::json

// A data asset type: VESSA_DATA_ASSET(Ns::Type, "Ns.Type", (fields)); files name it in "type".
#define VESSA_DATA_ASSET(T, fullName, fields)                                                     \
    VESSA_FIELDS(T, fields)                                                                       \
    namespace {                                                                                   \
    [[maybe_unused]] const bool VESSA_DETAIL_UNIQUE(vessa_data_asset_registered_, __LINE__) =     \
        (::vessa::json::RegisterJsonHooks<T>(::vessa::reflect::RegisterType<T>(fullName)), true); \
    }
