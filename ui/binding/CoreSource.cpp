/*
 * Loads the UI core asset on first use and hands out the same object from then on, loading again
 * only if the cached reference has become empty.
 */
#include "ui/binding/CoreSource.h"

#include "ui/binding/AbstractBinding.h"

namespace BrindleUI {

vessa::Ref<CoreSource>& CoreSource::Cached() {
    static vessa::Ref<CoreSource> cached;
    return cached;
}

CoreSource& CoreSource::Default() {
    auto& cached = Cached();
    if (!cached) cached = vessa::Resources::Load<CoreSource>(RESOURCE_NAME);
    if (!cached) throw UIException(std::string("找不到 ") + PATH + " 请先执行 BrindleUI/安装 生成核心资源");
    return *cached;
}

}  // namespace BrindleUI

VESSA_DATA_ASSET(BrindleUI::CoreSource, "BrindleUI.CoreSource", (UICamera, EventSystem, Canvases))
