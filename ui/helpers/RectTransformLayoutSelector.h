#pragma once
// Named layouts of one rect transform, applied through a property mask.
#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/core/RefJson.h"

namespace BrindleUI {

class RectTransformLayoutSelector : public vessa::Behaviour {
public:
    enum class PropertyType : int32_t {
        AnchoredPosition3D = 1,
        SizeDelta = 2,
        AnchorMin = 4,
        AnchorMax = 8,
        Pivot = 16,
        LocalEulerAngles = 32,
        LocalScale = 64,
    };

    class LayoutData {
    public:
        std::string Name;
        vessa::Vector3 AnchoredPosition3D{0, 0, 0};
        vessa::Vector2 SizeDelta{0, 0};
        vessa::Vector2 AnchorMin{0, 0};
        vessa::Vector2 AnchorMax{0, 0};
        vessa::Vector2 Pivot{0, 0};
        vessa::Vector3 LocalEulerAngles{0, 0, 0};
        vessa::Vector3 LocalScale{1, 1, 1};
    };

    static const std::vector<PropertyType>& PropertyTypes();

    vessa::Ref<vessa::RectTransform> Root;
    int32_t CullingMask = -1;
    std::vector<LayoutData> Layouts;

    void SetLayout(const std::string& layoutName);
    void SetLayout(int index);
    void SetLayout(const LayoutData& layout);
    void AddLayout();
    void UpdateLayout(int index);
    void RemoveLayout(int index);
    bool IsContain(PropertyType type) const;
    void SetMask(PropertyType type, bool isOn);
    void Nothing() { CullingMask = 0; }
    void Everything() { CullingMask = -1; }
    std::string GetCullMaskString() const;
    // Root becomes the component's own rect transform (an authoring step).
    void Reset();

private:
    LayoutData Capture() const;
};

}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::RectTransformLayoutSelector::PropertyType, "BrindleUI.RectTransformLayoutSelector.PropertyType",
           (AnchoredPosition3D, SizeDelta, AnchorMin, AnchorMax, Pivot, LocalEulerAngles, LocalScale))
