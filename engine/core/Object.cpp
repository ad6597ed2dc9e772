/*
 * Gives each engine object a rising instance id and a shared life record, and hands destruction
 * over to the engine. The destructor flips the record's flag, so a Ref that still holds the record
 * reads empty without touching freed memory.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"

namespace vessa {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine::QueueDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    Engine::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    // A component stands for its figment; null and other kinds of object end at the return below.
    Figment* f = dynamic_cast<Figment*>(obj);
    if (!f) {
        if (auto* c = dynamic_cast<Component*>(obj)) f = &c->figment();
    }
    if (!f) return;
    Figment& root = f->transform().root().figment();
    struct Marker {
        static void Mark(Figment& fig, Scene* scene) {
            fig.scene_ = scene;
            for (Transform* c : fig.transform().children()) Mark(c->figment(), scene);
        }
    };
    // The flag is set on the root alone, while the loop moves the whole subtree to the kept scene.
    root.keptAcrossScenes_ = true;
    std::vector<Figment*> stack{&root};
    while (!stack.empty()) {
        Figment* cur = stack.back();
        stack.pop_back();
        cur->scene_ = &Engine::KeptScene();
        for (Transform* c : cur->transform().children()) stack.push_back(&c->figment());
    }
}

}  // namespace vessa
