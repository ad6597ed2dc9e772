#pragma once
// JSON of references between objects of one tree (templates and scenes): a reference is written
// as {"ref": "node/path", "type": "Full.Type", "index": n} relative to the tree being written or
// read, and resolved against the copy being built. Without a tree context a reference is null.
#include <functional>

#include "engine/core/Figment.h"
#include "engine/json/Json.h"

namespace vessa {

class RefContext : public json::Context {
public:
    // The value standing for `target` (null when it cannot be expressed).
    virtual json::Value WriteRef(const Object* target) = 0;
    // The node a written reference names; throws json::JsonError when it names nothing.
    virtual Figment* ResolveNode(const json::Value& ref) = 0;
    // The object a written reference names when it lies outside the tree (copies of live objects).
    virtual Object* ResolveExternal(const json::Value&) { return nullptr; }
};

}  // namespace vessa

namespace vessa::json {
template <class T> struct Adapter<Ref<T>> {
    static Value Write(const Ref<T>& r, Context* ctx) {
        auto* rc = dynamic_cast<RefContext*>(ctx);
        if (!r || !rc) return Value(nullptr);
        return rc->WriteRef(r.get());
    }
    static void Read(const Value& v, Ref<T>& out, Context* ctx) {
        out.Reset();
        auto* rc = dynamic_cast<RefContext*>(ctx);
        if (v.is_null() || !rc) return;
        if (!v.is_object()) throw JsonError("expected a reference object, found " + std::string(KindName(v)));
        if (v.contains("ext")) {
            out = Ref<T>(dynamic_cast<T*>(rc->ResolveExternal(v)));
            return;
        }
        Figment* node = rc->ResolveNode(v);
        if constexpr (std::is_same_v<T, Object>) {
            // A reference to any object names a component when it gives a type, else the node.
            if (!v.contains("type")) {
                out = Ref<T>(node);
                return;
            }
            std::string type = v["type"].get<std::string>();
            int index = v.contains("index") ? v["index"].get<int>() : 0;
            for (auto& c : node->components())
                if (reflect::Registry::IsInstance(c.get(), type) && index-- == 0) {
                    out = Ref<T>(c.get());
                    return;
                }
            throw JsonError("reference to \"" + v["ref"].get<std::string>() + "\" names no component \"" + type + "\"");
        } else if constexpr (std::is_same_v<T, Figment>) {
            out = Ref<T>(node);
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            out = Ref<T>(dynamic_cast<T*>(&node->transform()));
        } else {
            int index = v.contains("index") ? v["index"].get<int>() : 0;
            std::string type = v.contains("type") ? v["type"].get<std::string>() : "";
            T* found = nullptr;
            for (auto& c : node->components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (!t) continue;
                if (!type.empty() && !reflect::Registry::IsInstance(c.get(), type)) continue;
                if (index-- == 0) {
                    found = t;
                    break;
                }
            }
            if (!found) throw JsonError("reference to \"" + (v.contains("ref") ? v["ref"].get<std::string>() : "") +
                                        "\" names no component of the expected type");
            out = Ref<T>(found);
        }
    }
};
}  // namespace vessa::json
