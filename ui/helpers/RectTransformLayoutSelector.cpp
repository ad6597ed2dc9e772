#include "ui/helpers/RectTransformLayoutSelector.h"
#include "engine/core/ComponentRegistration.h"

#include "framework/common/Errors.h"
#include "ui/binding/AbstractBinding.h"

namespace BrindleUI {

const std::vector<RectTransformLayoutSelector::PropertyType>& RectTransformLayoutSelector::PropertyTypes() {
    static const std::vector<PropertyType> types = {PropertyType::AnchoredPosition3D, PropertyType::SizeDelta,
                                                    PropertyType::AnchorMin, PropertyType::AnchorMax, PropertyType::Pivot,
                                                    PropertyType::LocalEulerAngles, PropertyType::LocalScale};
    return types;
}

void RectTransformLayoutSelector::SetLayout(const LayoutData& layout) {
    if (!Root) throw UIException("缺少 Root");
    vessa::RectTransform& r = *Root;
    if (IsContain(PropertyType::AnchoredPosition3D)) r.SetAnchoredPosition3D(layout.AnchoredPosition3D);
    if (IsContain(PropertyType::SizeDelta)) r.SetSizeDelta(layout.SizeDelta);
    if (IsContain(PropertyType::AnchorMin)) r.SetAnchorMin(layout.AnchorMin);
    if (IsContain(PropertyType::AnchorMax)) r.SetAnchorMax(layout.AnchorMax);
    if (IsContain(PropertyType::Pivot)) r.SetPivot(layout.Pivot);
    if (IsContain(PropertyType::LocalEulerAngles)) r.SetLocalEulerAngles(layout.LocalEulerAngles);
    if (IsContain(PropertyType::LocalScale)) r.SetLocalScale(layout.LocalScale);
}

void RectTransformLayoutSelector::SetLayout(const std::string& layoutName) {
    for (auto& l : Layouts)
        if (l.Name == layoutName) {
            SetLayout(l);
            return;
        }
    throw UIException("找不到布局：" + layoutName);
}

void RectTransformLayoutSelector::SetLayout(int index) {
    if (index < 0 || index >= static_cast<int>(Layouts.size())) throw Brindle::ArgumentOutOfRangeException("index");
    SetLayout(Layouts[static_cast<size_t>(index)]);
}

RectTransformLayoutSelector::LayoutData RectTransformLayoutSelector::Capture() const {
    const vessa::RectTransform& r = *Root;
    LayoutData d;
    d.AnchoredPosition3D = r.anchoredPosition3D();
    d.SizeDelta = r.sizeDelta();
    d.AnchorMin = r.anchorMin();
    d.AnchorMax = r.anchorMax();
    d.Pivot = r.pivot();
    d.LocalEulerAngles = r.localEulerAngles();
    d.LocalScale = r.localScale();
    return d;
}

void RectTransformLayoutSelector::AddLayout() {
    if (!Root) throw UIException("缺少 Root");
    LayoutData d = Capture();
    d.Name = "UnKnown";
    Layouts.push_back(d);
}

void RectTransformLayoutSelector::UpdateLayout(int index) {
    if (index < 0) throw Brindle::ArgumentOutOfRangeException("index");
    if (index >= static_cast<int>(Layouts.size())) return;
    if (!Root) throw UIException("缺少 Root");
    std::string name = Layouts[static_cast<size_t>(index)].Name;
    Layouts[static_cast<size_t>(index)] = Capture();
    Layouts[static_cast<size_t>(index)].Name = name;
}

void RectTransformLayoutSelector::RemoveLayout(int index) {
    if (index < 0 || index >= static_cast<int>(Layouts.size())) throw Brindle::ArgumentOutOfRangeException("index");
    Layouts.erase(Layouts.begin() + index);
}

bool RectTransformLayoutSelector::IsContain(PropertyType type) const { return (static_cast<int32_t>(type) & CullingMask) > 0; }

void RectTransformLayoutSelector::SetMask(PropertyType type, bool isOn) {
    if (isOn) CullingMask |= static_cast<int32_t>(type);
    else CullingMask &= ~static_cast<int32_t>(type);
}

std::string RectTransformLayoutSelector::GetCullMaskString() const {
    if (CullingMask == -1) return "Everything";
    int count = 0;
    PropertyType only = PropertyType::AnchoredPosition3D;
    for (PropertyType t : PropertyTypes())
        if (IsContain(t)) {
            ++count;
            only = t;
        }
    if (count == 0) return "Nothing";
    if (count == 1) return vessa::reflect::EnumName(only);
    if (count == static_cast<int>(PropertyTypes().size())) return "Everything";
    return "Mixed...";
}

void RectTransformLayoutSelector::Reset() { Root = &vessa::RectTransform::Ensure(figment()); }

}  // namespace BrindleUI

VESSA_FIELDS(BrindleUI::RectTransformLayoutSelector::LayoutData,
             (Name, AnchoredPosition3D, SizeDelta, AnchorMin, AnchorMax, Pivot, LocalEulerAngles, LocalScale))
VESSA_COMPONENT(BrindleUI::RectTransformLayoutSelector, "BrindleUI.RectTransformLayoutSelector", (Root, CullingMask, Layouts))
