/*
 * Builds scene objects, carries their activation state down the transform tree, and looks them up
 * by name, path or tag. A figment owns its components through components_, where slot 0 holds the
 * transform that transform_ also points to. Attach registers behaviours with the engine, and
 * RefreshActiveInHierarchy starts or stops them when a figment's effective state flips, first its
 * own and then its children's. The searches walk the engine's figment list and pass over objects
 * being destroyed.
 */
#include "engine/core/Figment.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace vessa {

Figment::Figment() = default;
Figment::~Figment() = default;

Figment* Figment::Create(std::string name) {
    auto* f = new Figment();
    f->name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    // Taken before the move below empties t. ReplaceTransform counts on this entry being slot 0.
    f->transform_ = t.get();
    t->figment_ = f;
    f->components_.push_back(std::move(t));
    f->scene_ = &Engine::ActiveScene();
    Engine::Register(f);  // takes ownership
    return f;
}

bool Figment::keptAcrossScenes() const {
    // Only the root's flag counts; a child's own flag has no effect while it has a parent.
    const Transform& r = const_cast<Transform&>(*transform_).root();
    return r.figment().keptAcrossScenes_;
}

void Figment::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->figment_ = this;
    if (transform_ && transform_->isRect()) Transform::NoteRectTreeChange();
    components_.push_back(std::move(component));
    // Stored before activation, so a callback that looks for the component finds it. On an
    // inactive figment the behaviour is only registered, and RefreshActiveInHierarchy activates it
    // later.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Engine::RegisterBehaviour(b);
        if (activeInHierarchy_) Engine::ActivateBehaviour(b);
    }
}

Component* Figment::AddComponent(std::string_view typeName) {
    const reflect::TypeInfo* info = reflect::Registry::Get().Find(typeName);
    if (!info || !info->create) return nullptr;
    std::unique_ptr<reflect::Dynamic> obj(info->create());
    auto* c = dynamic_cast<Component*>(obj.get());
    // A transform is refused because the figment already has one in slot 0. On this return obj
    // still owns the object and deletes it.
    if (!c || dynamic_cast<Transform*>(c)) return nullptr;
    obj.release();
    Attach(std::unique_ptr<Component>(c));
    return c;
}

void Figment::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void Figment::RefreshActiveInHierarchy() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (!p || p->figment().activeInHierarchy_);
    // An unchanged result ends the walk, since the children depend on this flag alone. Under an
    // inactive parent, SetActive(true) therefore changes activeSelf_ but runs no callbacks.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    NoteActivationChange();
    if (transform_->isRect()) Transform::NoteRectTreeChange();
    // Components may be added or removed by the callbacks; walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || b->IsDestroying()) continue;
        if (now) Engine::ActivateBehaviour(b);
        else Engine::DeactivateBehaviour(b, true);
    }
    // The children as they are now (callbacks may reparent them), on one list shared by the
    // whole walk so that activating a tree allocates nothing once the list has grown.
    static std::vector<Transform*> walk;
    const size_t from = walk.size();
    walk.insert(walk.end(), transform_->children().begin(), transform_->children().end());
    const size_t to = walk.size();
    // Nested calls append above `to` and shrink back, so this slice stays put: with three children
    // at 0 to 2, the first child's own children start at 3. Indexing survives the reallocation
    // that such growth can cause.
    for (size_t i = from; i < to; ++i) walk[i]->figment().RefreshActiveInHierarchy();
    walk.resize(from);
}

Transform& Figment::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    Transform* t = replacement.get();
    t->figment_ = this;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    // Overwriting the entry in place keeps the sibling order.
    if (t->parent_)
        for (auto& c : t->parent_->children_)
            if (c == old) c = t;
    for (Transform* c : t->children_) c->parent_ = t;
    t->Dirty(true);  // the children's cached poses were computed through the old transform
    // Cleared while the old transform still exists; the next assignment destroys it, so its pose
    // and links must be copied before this point.
    old->life()->alive = false;
    components_[0] = std::move(replacement);
    transform_ = t;
    Transform::NoteRectTreeChange();
    t->OnParentChanged();
    return *t;
}

static Figment* FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    Figment* found = nullptr;
    Engine::ForEachFigment([&](Figment& f) {
        if (found || f.IsDestroying() || f.transform().parent() || f.name() != rootName) return;
        if (slash == std::string_view::npos) {
            if (f.activeInHierarchy()) found = &f;
            return;
        }
        // A root whose path leads nowhere, or to an inactive figment, does not end the search;
        // another root of the same name may still match.
        if (Transform* t = f.transform().Find(path.substr(slash + 1)))
            if (t->figment().activeInHierarchy()) found = &t->figment();
    });
    return found;
}

Figment* Figment::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A leading slash limits the search to roots: "/Canvas" finds only a parentless Canvas,
        // while "Canvas" matches at any depth.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        return FindByPath(nameOrPath);
    }
    Figment* found = nullptr;
    Engine::ForEachFigment([&](Figment& f) {
        if (!found && !f.IsDestroying() && f.activeInHierarchy() && f.name() == nameOrPath) found = &f;
    });
    return found;
}

Figment* Figment::FindWithTag(std::string_view tag) {
    Figment* found = nullptr;
    Engine::ForEachFigment([&](Figment& f) {
        if (!found && !f.IsDestroying() && f.activeInHierarchy() && f.tag() == tag) found = &f;
    });
    return found;
}

std::vector<Figment*> Figment::FindFigmentsWithTag(std::string_view tag) {
    std::vector<Figment*> out;
    Engine::ForEachFigment([&](Figment& f) {
        if (!f.IsDestroying() && f.activeInHierarchy() && f.tag() == tag) out.push_back(&f);
    });
    return out;
}

}  // namespace vessa
