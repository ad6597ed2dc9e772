/*
 * Creates the single UI manager on demand and takes panels from creation to destruction.
 * Instance() makes the host object, and Build() gives it the queue, binding table, camera, event
 * system and canvases. A panel's key is its script's full type name: the binding table turns it
 * into a row and a layer, the row leads to a template in a loaded package, and the layer to the
 * parent canvas. CreatePanel and DestroyPanel change Panels and LayerPanels together. A package
 * must be loaded before anything is created from it.
 */
#include "ui/core/UIManagerImpl.h"
#include "engine/core/ComponentRegistration.h"
#include "ui/core/UIManagerMonitor.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/assets/Assets.h"
#include "framework/common/Errors.h"
#include "ui/binding/CoreSource.h"

namespace BrindleUI {

namespace {
// How an engine object is written into a message: its name and its type.
std::string Describe(const vessa::Object& o, const char* type) { return o.name() + " (" + type + ")"; }

std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
}  // namespace

bool OrderedKeySet::Add(const std::string& key) {
    if (Contains(key)) return false;
    keys_.push_back(key);
    return true;
}
bool OrderedKeySet::Remove(const std::string& key) {
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return false;
    keys_.erase(it);
    return true;
}
bool OrderedKeySet::Contains(const std::string& key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

UIManagerImpl::~UIManagerImpl() = default;

vessa::Ref<UIManagerImpl>& UIManagerImpl::Stored() {
    static vessa::Ref<UIManagerImpl> instance;
    return instance;
}

// A manager that is being destroyed counts as absent, so Instance() builds a new one instead of
// returning it.
bool UIManagerImpl::HasInstance() {
    UIManagerImpl* m = Stored().get();
    return m && !m->IsDestroying();
}

UIManagerImpl& UIManagerImpl::Instance() {
    if (HasInstance()) return *Stored();
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // Checked again because another thread may have stored a manager while this one waited for the
    // lock.
    if (HasInstance()) return *Stored();
    vessa::Figment* host = vessa::Figment::Create("UIManager");
    UIManagerImpl& impl = host->AddComponent<UIManagerImpl>();
    // Stored before Build(), so code reached from Build() that asks for Instance() gets this
    // object and does not start a second one.
    Stored() = &impl;
    try {
        impl.Build();
    } catch (...) {
        // A manager that could not start is not kept: the next use tries again from the start.
        Stored().Reset();
        vessa::Object::DestroyImmediate(host);
        throw;
    }
    return impl;
}

// The camera has to exist before the canvases, since each canvas is handed it below. A throw from
// any step goes to Instance(), which drops the manager and passes the exception on.
void UIManagerImpl::Build() {
    vessa::Object::DontDestroyOnLoad(&figment());
    auto& queue = figment().AddComponent<UIOperationQueue>();
    queue.Initialize();
    OperationQueue = &queue;

    const vessa::reflect::TypeInfo* bindingType = vessa::reflect::Registry::Get().FindFull("BrindleUI.UIBinding");
    if (!bindingType) throw UIException("未找到BrindleUI.UIBinding,请先执行BrindleUI/安装,生成资源绑定类UIBinding");
    Binding = vessa::reflect::Registry::Get().CreateAs<AbstractBinding>("BrindleUI.UIBinding");
    if (!Binding) throw UIException("未找到BrindleUI.UIBinding,请先执行BrindleUI/安装,生成资源绑定类UIBinding");
    // Runs before the core asset is read, so a script bound twice stops the start before any
    // camera or canvas object is made.
    Binding->Initialize();

    CoreSource& core = CoreSource::Default();
    if (core.IsDestroying()) throw UIException("不存在画布资源,请从选项中导入预设...");
    std::string coreText = Describe(core, "BrindleUI.CoreSource");
    const vessa::Template* cameraTemplate = core.UICamera.get();
    if (!cameraTemplate) throw UIException(coreText + " 未配置UICamera");
    const vessa::Template* eventTemplate = core.EventSystem.get();
    if (!eventTemplate) throw UIException(coreText + " 未配置EventSystem");

    vessa::Figment* cameraObject = vessa::Instantiate(*cameraTemplate);
    UICamera = cameraObject->GetComponent<BrindleUI::UICamera>();
    if (!UICamera) throw UIException(Describe(*cameraTemplate, "vessa.Template") + "缺少UICamera组件");
    vessa::Object::DontDestroyOnLoad(cameraObject);

    vessa::Figment* eventObject = vessa::Instantiate(*eventTemplate);
    EventSystem = eventObject->GetComponent<vessa::EventSystem>();
    if (!EventSystem) throw UIException(Describe(*eventTemplate, "vessa.Template") + "缺少EventSystem组件");
    vessa::Object::DontDestroyOnLoad(eventObject);

    for (auto& ref : core.Canvases) {
        const vessa::Template* canvasTemplate = ref.get();
        if (!canvasTemplate) throw UIException(ref.address() + "缺少组件：UICanvas");
        vessa::Figment* canvasObject = vessa::Instantiate(*canvasTemplate);
        canvasObject->SetName(UIPackage::TemplateName(*canvasTemplate));
        UICanvas* canvas = canvasObject->GetComponent<UICanvas>();
        if (!canvas) throw UIException(Describe(*canvasTemplate, "vessa.Template") + "缺少组件：UICanvas");
        if (canvas->Canvas) canvas->Canvas->SetWorldCamera(UICamera->Camera.get());
        vessa::Object::DontDestroyOnLoad(canvasObject);
        // A layer has one canvas: two templates whose UICanvas carries the same Layer stop the
        // start here.
        if (Canvases.count(canvas->Layer))
            throw Brindle::DuplicateKeyException(vessa::reflect::EnumName(canvas->Layer));
        Canvases[canvas->Layer] = canvas;
        // Gives each layer that has a canvas a set, even an empty one, so CreatePanel and
        // OpenPanel can use at() once GetCanvas has succeeded.
        LayerPanels[canvas->Layer] = OrderedKeySet{};
    }
}

// Throws for a layer that never had a canvas and also for one whose canvas reference has become
// empty.
UICanvas& UIManagerImpl::GetCanvas(CanvasLayer layer) const {
    auto it = Canvases.find(layer);
    if (it == Canvases.end() || !it->second) throw Brindle::KeyNotFoundException(vessa::reflect::EnumName(layer));
    return *it->second;
}

UIPackage& UIManagerImpl::GetPackage(const std::string& packageName) const {
    auto it = UIPackages.find(packageName);
    if (it == UIPackages.end() || !it->second) throw UIException("未注入UIPackage:" + packageName);
    return *it->second;
}

const vessa::Template& UIManagerImpl::GetSourcePrefab(const std::string& package, const std::string& sourceName) const {
    UIPackage& p = GetPackage(package);
    const vessa::Template* t = nullptr;
    if (!p.TryGet(sourceName, t)) throw UIException("UIPackage不存在资源：" + sourceName);
    return *t;
}

void UIManagerImpl::LoadPackage(std::shared_ptr<UIPackage> package) {
    if (!package) return;
    std::string name = package->name();
    // A package whose name is already in the table takes the place of the earlier one.
    UIPackages[name] = std::move(package);
}

void UIManagerImpl::UnloadPackage(const std::string& packageName) {
    auto it = UIPackages.find(packageName);
    if (it == UIPackages.end()) return;
    // This copy keeps the package alive past the erase until UnloadAsset has returned.
    std::shared_ptr<UIPackage> package = it->second;
    UIPackages.erase(it);
    vessa::Resources::UnloadAsset(package.get());
}

// Gives null for an unknown key and also for an entry whose panel is gone, which is how
// CreatePanel knows to build a new one.
UIPanel* UIManagerImpl::FindPanel(const std::string& key) const {
    for (auto& [k, p] : Panels)
        if (k == key) return p.get();
    return nullptr;
}

// A live panel is returned as it is, so `add` runs only when a new instance is made. The key is
// listed last: a throw on the way leaves it out of both tables, and a lookup of the same key from
// inside Attach finds nothing.
UIPanel& UIManagerImpl::CreatePanel(const std::string& key, const PanelFactory& add) {
    if (UIPanel* existing = FindPanel(key)) return *existing;
    // A panel whose object was destroyed behind the manager's back is forgotten before a new one.
    Panels.erase(std::remove_if(Panels.begin(), Panels.end(), [&](auto& e) { return e.first == key; }), Panels.end());
    for (auto& [l, set] : LayerPanels) set.Remove(key);
    auto [row, layer] = Binding->GetPanelBindingOf(key);
    const vessa::Template& source = GetSourcePrefab(row.Package, row.SourceName);
    UICanvas& canvas = GetCanvas(layer);
    vessa::Transform* parent = canvas.Canvas ? &canvas.Canvas->transform() : &canvas.transform();
    vessa::Figment* instance = vessa::Instantiate(source, parent);
    // Clears whatever placement the template root carried, so the panel starts at its parent's
    // origin, unrotated and at scale 1.
    instance->transform().SetLocalPosition({0, 0, 0});
    instance->transform().SetLocalEulerAngles({0, 0, 0});
    instance->transform().SetLocalScale({1, 1, 1});
    UIPanel& panel = add(*instance);
    UIObject* view = instance->GetComponent<UIObject>();
    if (!view) throw UIException("view为null," + row.SourceName + "资源根节点不存在UIObject");
    panel.Attach(*view);
    panel.PanelScript = key;
    // A panel that is created but not opened is therefore invisible and does not catch pointer
    // input.
    panel.RootView->SetAlpha(0);
    panel.RootView->SetBlocksRaycasts(false);
    LayerPanels.at(layer).Add(key);
    Panels.emplace_back(key, &panel);
    return panel;
}

void UIManagerImpl::OpenPanel(const std::string& key, const PanelFactory& add, std::any data) {
    // An unbound key or a layer without a canvas throws here, before any other panel has been
    // closed.
    CanvasLayer layer = Binding->GetPanelBindingOf(key).second;
    UICanvas& canvas = GetCanvas(layer);
    if (canvas.Mode == UICanvas::PanelMode::Single) {
        // A copy: a hook may open or close panels while this walks.
        std::vector<std::string> keys = LayerPanels.at(layer).Keys();
        // With A and B created on a Single layer, opening B closes A and skips B itself; panels of
        // other layers are not touched. Each key is looked up anew because an earlier Close may
        // have destroyed its panel.
        for (auto& other : keys) {
            if (other == key) continue;
            if (UIPanel* p = FindPanel(other)) p->Close({});
        }
    }
    UIPanel& panel = CreatePanel(key, add);
    panel.Open(std::move(data));
}

void UIManagerImpl::ClosePanel(const std::string& key, std::any data) {
    if (UIPanel* p = FindPanel(key)) p->Close(std::move(data));
}

// A null argument adds no exceptions. With P1 on an ignored layer, P2 named in `panels` and P3 in
// neither, only P3 is closed. An ignored layer that has no canvas throws before anything is
// closed.
void UIManagerImpl::CloseAll(const std::vector<CanvasLayer>* ignoreLayers, const std::vector<std::string>* panels) {
    std::set<std::string> keep;
    if (ignoreLayers)
        for (CanvasLayer layer : *ignoreLayers) {
            auto it = LayerPanels.find(layer);
            if (it == LayerPanels.end()) throw Brindle::KeyNotFoundException(vessa::reflect::EnumName(layer));
            keep.insert(it->second.Keys().begin(), it->second.Keys().end());
        }
    if (panels) keep.insert(panels->begin(), panels->end());
    // Keys are copied because a Close may add or remove entries in Panels during the walk.
    std::vector<std::string> keys;
    for (auto& [k, p] : Panels) keys.push_back(k);
    for (auto& k : keys) {
        if (keep.count(k)) continue;
        if (UIPanel* p = FindPanel(k)) p->Close({});
    }
}

// The order is that in which panels joined the layer, not their order in the hierarchy. A layer
// without a canvas gives an empty list, not an exception.
std::vector<UIPanel*> UIManagerImpl::GetCanvasPanels(CanvasLayer layer) const {
    std::vector<UIPanel*> out;
    auto it = LayerPanels.find(layer);
    if (it == LayerPanels.end()) return out;
    for (auto& k : it->second.Keys())
        if (UIPanel* p = FindPanel(k)) out.push_back(p);
    return out;
}

// Both tables forget the key before Destroy is called, so a later CreatePanel builds a fresh
// panel. The result is true whenever an entry existed, even if its panel object was already gone.
bool UIManagerImpl::DestroyPanel(const std::string* key) {
    if (!key) return false;
    auto it = std::find_if(Panels.begin(), Panels.end(), [&](auto& e) { return e.first == *key; });
    if (it == Panels.end()) return false;
    vessa::Ref<UIPanel> panel = it->second;
    Panels.erase(it);
    for (auto& [layer, set] : LayerPanels) set.Remove(*key);
    if (panel) vessa::Object::Destroy(&panel->figment());
    return true;
}

// The new component is not recorded in the manager, so CloseAll and DestroyPanel do not reach it.
UIComponent& UIManagerImpl::CreateComponent(const std::string& script, const ComponentFactory& add, vessa::Transform* parent) {
    BindingItem row = Binding->GetComponentBinding(script);
    const vessa::Template& source = GetSourcePrefab(row.Package, row.SourceName);
    vessa::Figment* instance = vessa::Instantiate(source, parent);
    UIComponent& item = add(*instance);
    UIObject* view = instance->GetComponent<UIObject>();
    if (!view) throw UIException("view为null," + row.SourceName + "资源根节点不存在UIObject");
    item.Attach(*view);
    return item;
}

// Works on an existing object and checks for the view first, so a root without a UIObject gets no
// script added.
UIComponent& UIManagerImpl::CreateComponentOn(vessa::Figment& root, const ComponentFactory& add) {
    UIObject* view = root.GetComponent<UIObject>();
    if (!view) throw UIException(Describe(root, "vessa.Figment") + " 不存在 UIObject");
    UIComponent& item = add(root);
    item.Attach(*view);
    return item;
}

// Compares the panels in sibling order with the same panels in priority order. If A, B and C have
// priorities 1, 2 and 3 but stand as B, A, C, position 0 holds B where A is due, so `ordered`
// becomes false and all three are moved.
void UIManagerImpl::SortCanvasPanelsInHierarchy(CanvasLayer layer) {
    std::vector<std::pair<UIPanel*, BindingItem>> entries;
    for (UIPanel* p : GetCanvasPanels(layer))
        if (auto row = Binding->GetPanelBinding(p->PanelScript)) entries.emplace_back(p, *row);
    std::vector<UIPanel*> bySibling;
    for (auto& e : entries) bySibling.push_back(e.first);
    std::stable_sort(bySibling.begin(), bySibling.end(),
                     [](UIPanel* a, UIPanel* b) { return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex(); });
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.second.Priority < b.second.Priority; });
    bool ordered = true;
    for (size_t i = 0; i < entries.size(); ++i)
        if (bySibling[i]->PanelScript != entries[i].second.Script) ordered = false;
    if (ordered) return;
    // Moving each to the end in rising priority leaves the largest priority last; other children
    // of the same parent end up ahead of these panels.
    for (auto& e : entries) e.first->transform().SetAsLastSibling();
}

void UIManagerImpl::NoticeLanguageChanged() {
    // Walks copied references, so a hook may create or destroy panels; a reference that has become
    // empty by its turn is skipped.
    std::vector<vessa::Ref<UIPanel>> panels;
    for (auto& [k, p] : Panels) panels.push_back(p);
    for (auto& p : panels)
        if (p) p->OnLanguageChanged();
}

}  // namespace BrindleUI

VESSA_COMPONENT(BrindleUI::UIManagerImpl, "BrindleUI.UIManagerImpl")
VESSA_COMPONENT(BrindleUI::UIManagerMonitor, "BrindleUI.UIManagerMonitor")
