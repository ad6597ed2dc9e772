#pragma once
// Authored data assets that map string keys to engine assets of one kind, so code can ask for an
// icon or a sound by name.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Sprite.h"
#include "engine/json/Json.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/common/Errors.h"

namespace BrindleAssetsGroup {

// Assets that editor tooling can refresh.
class IUpdateAssetsGroup {
public:
    virtual ~IUpdateAssetsGroup() = default;
};

class AssetsGroupProto : public vessa::DataAsset, public IUpdateAssetsGroup {
public:
    using Map = vessa::json::OrderedMap<std::string, vessa::Asset*>;

    std::vector<std::string> m_Folders;
    std::vector<vessa::AssetRef<vessa::Asset>> m_Objects;
    std::vector<std::string> m_Paths;  // m_Paths[i] is the key of m_Objects[i]
    bool OnlyTopDirectory = true;
    bool KeyUseFullPath = false;
    std::string ErrorInfo;

    // Built on first read (keys in order of first occurrence; a repeated key takes its last asset);
    // a none (empty) key fails with ArgumentNullException and leaves the map unbuilt.
    virtual const Map& AssetsMap();
    virtual bool Has(const std::string& key);
    virtual vessa::Asset* GetObject(const std::string& key);
    virtual vessa::Asset* GetObjectOrDefault(const std::string& key);
    virtual void UpdateAssetsGroup() {}
    virtual const std::vector<std::string>& Folders() const { return m_Folders; }
    virtual void SetFolders(std::vector<std::string> folders) { m_Folders = std::move(folders); }
    void ClearAssetsMap();

private:
    Map _assetsMap;
    bool built_ = false;
};

template <class T> class AssetsGroup : public AssetsGroupProto {
public:
    void UpdateAssetsGroup() override {}
    // None when the asset is not a T; an absent key fails.
    T* Get(const std::string& key) { return dynamic_cast<T*>(GetObject(key)); }
    T* GetOrDefault(const std::string& key) { return dynamic_cast<T*>(GetObjectOrDefault(key)); }
    const std::type_info& GetAssetsObjectClassType() const { return typeid(T); }
};

// One group per asset kind; each only fixes the kind. The engine's textures are its 2D pictures,
// so a texture group and a 2D-texture group hold the same kind.
class FigmentGrouping : public AssetsGroup<vessa::Template> {};
class MaterialGrouping : public AssetsGroup<vessa::Material> {};
class MeshGrouping : public AssetsGroup<vessa::Mesh> {};
class QuiddityGrouping : public AssetsGroup<vessa::DataAsset> {};
class SpriteGrouping : public AssetsGroup<vessa::Sprite> {};
class TextAssetGrouping : public AssetsGroup<vessa::TextAsset> {};
class Texture2DGrouping : public AssetsGroup<vessa::Texture2D> {};
class TextureGrouping : public AssetsGroup<vessa::Texture2D> {};
// The game's own kinds.
class AnimationClipGrouping : public AssetsGroup<vessa::AnimationClip> {};
class AudioClipGrouping : public AssetsGroup<vessa::AudioClip> {};
class PhysicMaterialGrouping : public AssetsGroup<vessa::PhysicMaterial> {};

}  // namespace BrindleAssetsGroup
