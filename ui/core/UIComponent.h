#pragma once
// Base of every view script: attached to a view root's UIObject, registered with the event kit,
// and usable as a scroll-view cell.
#include <memory>
#include <vector>

#include "engine/core/Figment.h"
#include "framework/event/EventOperation.h"
#include "ui/core/UIObject.h"
#include "ui/scroll/IScrollCell.h"

namespace BrindleUI {

class UIManagerImpl;
class UIPanel;

class UIComponent : public vessa::Behaviour, public BrindleEvent::IEventOperation, public IScrollCell {
public:
    UIObject* ViewObject() const { return viewObject_.get(); }

    BrindleEvent::EventOperation eventOperation() const override { return eventOperation_; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { eventOperation_ = op; }
    // The script's message handlers, fresh on each read; none by default.
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override { return {}; }

    // Scroll-cell hooks.
    void UpdateContent(int, vessa::reflect::Dynamic*) override {}
    bool IsVisible() const override { return figment().activeSelf(); }
    void SetVisible(bool visible) override { figment().SetActive(visible); }
    vessa::Transform& Root() override { return transform(); }
    void OnCellInitialize() override {}
    void OnUpdatePosition(float, const vessa::Vector3& localPosition, UIScrollView&) override {
        transform().SetLocalPosition(localPosition);
    }

    void OnDestroy() override;

    // Binds the script to a view and registers its handlers, then OnInitialize. Called only by
    // the creating operations.
    virtual void Attach(UIObject& view);

protected:
    virtual void OnInitialize() = 0;

    void EnableAllEvent() { eventOperation_.EnableAll(); }
    void DisableAllEvent() { eventOperation_.DisableAll(); }
    template <class M> void EnableEvent() { eventOperation_.Enable<M>(); }
    template <class M> void DisableEvent() { eventOperation_.Disable<M>(); }
    void ReleaseEventOperation() { eventOperation_.Release(); }

    // Adds item script T to the root of `view` and attaches it.
    template <class T> T& CreateSubComponent(UIObject& view) {
        T& c = view.figment().AddComponent<T>();
        static_cast<UIComponent&>(c).Attach(view);
        return c;
    }
    // Adds panel script T, attaches it and hides it; not registered with the manager.
    template <class T> T& CreateSubPanel(UIObject& view);

private:
    friend class UIManagerImpl;
    vessa::Ref<UIObject> viewObject_;
    BrindleEvent::EventOperation eventOperation_;
};

}  // namespace BrindleUI
