/*
 * Turns JSON text into a complete AnimatorController, or throws an AssetError at the first fault
 * found. A registered loader for the "animator" kind leads from file to text to parsed document,
 * and a small reader object does the typed member lookups and words the errors. Order matters:
 * parameters come first because conditions are stored as parameter indices, then a layer's states,
 * then its transitions, because destinations are stored as state indices. The controller is handed
 * out only at the very end, so a caller never sees a half-filled one.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"

namespace vessa {

namespace {
// The flag exists for its initializer, which registers the loader as a side effect of static
// initialization. Nothing reads the value, hence the attribute that silences the unused warning.
[[maybe_unused]] const bool kRegistered = [] {
    Assets::RegisterKind("animator", [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
        return AnimatorController::FromFile(file);
    });
    return true;
}();

// Typed access to members of JSON objects. The optional readers treat an absent member and an
// explicit null alike and give the fallback, while a member of the wrong type is an error and is
// never converted. The `where` arguments say which part of the document is at fault.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Being noreturn lets functions such as ParseType end in this call without a return statement
    // after it.
    [[noreturn]] void Fail(const std::string& what) const {
        throw AssetError("animator controller \"" + source_ + "\": " + what);
    }

    // Walks the members instead of looking up the key, so that names are matched by
    // json::NameEquals; the first match in iteration order wins. The result points into `obj`, so
    // it lives only as long as the document does.
    const json::Value* Member(const json::Value& obj, std::string_view name) const {
        if (!obj.is_object()) return nullptr;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (json::NameEquals(it.key(), name)) return &it.value();
        return nullptr;
    }
    // `required` rules out only an absent or null member. An empty string still passes, so callers
    // that need a real name test for that themselves.
    std::string Text(const json::Value& obj, std::string_view name, const std::string& where, bool required,
                     std::string fallback = {}) const {
        const json::Value* v = Member(obj, name);
        if (!v || v->is_null()) {
            if (required) Fail(where + " has no \"" + std::string(name) + "\"");
            return fallback;
        }
        if (!v->is_string()) Fail(where + ": \"" + std::string(name) + "\" is not a text");
        return v->get<std::string>();
    }
    float Number(const json::Value& obj, std::string_view name, const std::string& where, float fallback) const {
        const json::Value* v = Member(obj, name);
        if (!v || v->is_null()) return fallback;
        if (!v->is_number()) Fail(where + ": \"" + std::string(name) + "\" is not a number");
        float f = v->get<float>();
        // Checked after narrowing to float, since a valid JSON number such as 1e39 lies beyond
        // float's range. Later range checks like `duration < 0` would let infinity through.
        if (!std::isfinite(f)) Fail(where + ": \"" + std::string(name) + "\" is not finite");
        return f;
    }
    bool Flag(const json::Value& obj, std::string_view name, const std::string& where, bool fallback) const {
        const json::Value* v = Member(obj, name);
        if (!v || v->is_null()) return fallback;
        if (!v->is_boolean()) Fail(where + ": \"" + std::string(name) + "\" is not true or false");
        return v->get<bool>();
    }
    // Null means absent, while an empty list gives a valid pointer. Parse relies on the
    // difference: without "layers" the document itself is the layer, but "layers": [] is refused.
    const json::Value* Array(const json::Value& obj, std::string_view name, const std::string& where) const {
        const json::Value* v = Member(obj, name);
        if (!v || v->is_null()) return nullptr;
        if (!v->is_array()) Fail(where + ": \"" + std::string(name) + "\" is not a list");
        return v;
    }

private:
    std::string source_;
};

AnimatorControllerParameterType ParseType(const Reader& r, const std::string& text, const std::string& where) {
    using T = AnimatorControllerParameterType;
    if (json::NameEquals(text, "Float")) return T::Float;
    if (json::NameEquals(text, "Int") || json::NameEquals(text, "Integer")) return T::Int;
    if (json::NameEquals(text, "Bool") || json::NameEquals(text, "Boolean")) return T::Bool;
    if (json::NameEquals(text, "Trigger")) return T::Trigger;
    r.Fail(where + ": unknown parameter type \"" + text + "\"");
}

AnimatorConditionMode ParseMode(const Reader& r, const std::string& text, const std::string& where) {
    using M = AnimatorConditionMode;
    static const std::pair<const char*, M> modes[] = {{"If", M::If},         {"IfNot", M::IfNot},
                                                      {"Greater", M::Greater}, {"Less", M::Less},
                                                      {"Equals", M::Equals}, {"NotEqual", M::NotEqual}};
    for (auto& [name, mode] : modes)
        if (json::NameEquals(text, name)) return mode;
    r.Fail(where + ": unknown condition mode \"" + text + "\"");
}

// Keeps conditions meaningful for their parameter type: a trigger can only be tested for being
// set, and floats get no equality test. For example, Equals fits an Int but is refused on a Float.
bool ModeFits(AnimatorConditionMode m, AnimatorControllerParameterType t) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (t) {
        case T::Trigger: return m == M::If;
        case T::Bool: return m == M::If || m == M::IfNot;
        case T::Int: return m == M::Greater || m == M::Less || m == M::Equals || m == M::NotEqual;
        case T::Float: return m == M::Greater || m == M::Less;
    }
    return false;
}

struct PendingTransition {
    AnimatorStateTransition* transition;
    std::string to, where;
};

// Needs the controller's parameters to be complete, as conditions are resolved against them here.
// `destination` is left at its default; the caller must set it from "to" once the transition is
// returned.
AnimatorStateTransition ParseTransition(const Reader& r, const AnimatorController& c, const json::Value& v,
                                        const std::string& where) {
    if (!v.is_object()) r.Fail(where + " is not an object");
    AnimatorStateTransition t;
    t.duration = r.Number(v, "duration", where, 0.f);
    if (t.duration < 0) r.Fail(where + ": negative duration");
    t.hasFixedDuration = r.Flag(v, "fixedDuration", where, true);
    t.hasExitTime = r.Flag(v, "hasExitTime", where, false);
    t.exitTime = r.Number(v, "exitTime", where, 1.f);
    if (t.exitTime < 0) r.Fail(where + ": negative exit time");
    t.offset = r.Number(v, "offset", where, 0.f);
    t.canTransitionToSelf = r.Flag(v, "canTransitionToSelf", where, false);
    if (const json::Value* conds = r.Array(v, "conditions", where)) {
        int i = 0;
        for (auto& cv : *conds) {
            std::string cw = where + ", condition " + std::to_string(i++);
            if (!cv.is_object()) r.Fail(cw + " is not an object");
            std::string pname = r.Text(cv, "parameter", cw, true);
            // The lookup goes by 32-bit hash, so the name is compared as well. Otherwise an
            // undeclared name whose hash equals that of a declared parameter would silently bind
            // to the wrong one.
            int index = c.FindParameter(Animator::StringToHash(pname));
            if (index < 0 || c.parameters[static_cast<size_t>(index)].name != pname)
                r.Fail(cw + ": unknown parameter \"" + pname + "\"");
            AnimatorCondition cond;
            cond.parameter = index;
            // A missing mode means If, which suits bools and triggers. A condition on an Int or
            // Float must therefore state its mode, or the fit check below refuses it.
            cond.mode = ParseMode(r, r.Text(cv, "mode", cw, false, "If"), cw);
            if (!ModeFits(cond.mode, c.parameters[static_cast<size_t>(index)].type))
                r.Fail(cw + ": mode does not fit parameter \"" + pname + "\"");
            cond.threshold = r.Number(cv, "threshold", cw, 0.f);
            t.conditions.push_back(cond);
        }
    }
    // With neither, nothing would hold the transition back and it could start as soon as its
    // source state was entered. {"to": "Jump"} alone is refused; adding "hasExitTime": true makes
    // it acceptable, with the exit time defaulting to 1.
    if (t.conditions.empty() && !t.hasExitTime) r.Fail(where + " has neither conditions nor an exit time");
    return t;
}

}  // namespace

// Both hashes are accepted, so "Idle" and "Base Layer.Idle" find the same state in a layer named
// "Base Layer". The lowest index wins.
int AnimatorControllerLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// Parse refuses two parameters with equal hashes, so in a parsed controller at most one entry can
// match.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const json::Value& doc, std::string_view source) {
    Reader r(source);
    if (!doc.is_object()) r.Fail("is not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->SetName(std::string(source));

    if (const json::Value* params = r.Array(doc, "parameters", "the controller")) {
        int i = 0;
        for (auto& pv : *params) {
            std::string where = "parameter " + std::to_string(i++);
            if (!pv.is_object()) r.Fail(where + " is not an object");
            AnimatorControllerParameter p;
            p.name = r.Text(pv, "name", where, true);
            if (p.name.empty()) r.Fail(where + " has an empty name");
            where = "parameter \"" + p.name + "\"";
            p.nameHash = Animator::StringToHash(p.name);
            p.type = ParseType(r, r.Text(pv, "type", where, true), where);
            // Scripts address parameters by hash alone, so hashes must be unique. The search
            // covers the parameters accepted so far, and comparing the names tells a repeated
            // declaration from two different names that collide.
            if (int other = c->FindParameter(p.nameHash); other >= 0) {
                const std::string& on = c->parameters[static_cast<size_t>(other)].name;
                if (on == p.name) r.Fail(where + " is declared twice");
                r.Fail("parameters \"" + on + "\" and \"" + p.name + "\" share an id");
            }
            if (const json::Value* d = r.Member(pv, "default"); d && !d->is_null()) {
                switch (p.type) {
                    case AnimatorControllerParameterType::Float: p.defaultFloat = r.Number(pv, "default", where, 0.f); break;
                    case AnimatorControllerParameterType::Int:
                        // A default of 3 is accepted, while 3.5 is refused rather than truncated.
                        if (!d->is_number_integer()) r.Fail(where + ": default is not an integer");
                        p.defaultInt = d->get<int>();
                        break;
                    case AnimatorControllerParameterType::Bool:
                    case AnimatorControllerParameterType::Trigger: p.defaultBool = r.Flag(pv, "default", where, false); break;
                }
            }
            c->parameters.push_back(std::move(p));
        }
    }

    // Pointers into `doc`, which outlives this call, so no layer is copied. Both document forms
    // then go through the same loop.
    std::vector<const json::Value*> layerDocs;
    if (const json::Value* layers = r.Array(doc, "layers", "the controller")) {
        for (auto& lv : *layers) layerDocs.push_back(&lv);
    } else {
        layerDocs.push_back(&doc);
    }
    if (layerDocs.empty()) r.Fail("has no layers");

    for (size_t li = 0; li < layerDocs.size(); ++li) {
        const json::Value& lv = *layerDocs[li];
        std::string where = "layer " + std::to_string(li);
        if (!lv.is_object()) r.Fail(where + " is not an object");
        AnimatorControllerLayer layer;
        // The fallback is "Base Layer" for index 0, "Layer 1" for index 1 and so on. The name also
        // goes into each state's full-path hash, so renaming a layer changes those ids.
        layer.name = r.Text(lv, "name", where, false, li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
        where = "layer \"" + layer.name + "\"";
        const json::Value* states = r.Array(lv, "states", where);
        // At least one state is required, which keeps the default index 0 valid.
        if (!states || states->empty()) r.Fail(where + " has no states");

        // States first, so that transitions can name any of them.
        for (auto& sv : *states) {
            if (!sv.is_object()) r.Fail(where + ": a state is not an object");
            AnimatorState s;
            s.name = r.Text(sv, "name", where + ", a state", true);
            std::string sw = "state \"" + s.name + "\"";
            if (s.name.empty()) r.Fail(where + ": a state has an empty name");
            s.nameHash = Animator::StringToHash(s.name);
            s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
            s.tagHash = Animator::StringToHash(r.Text(sv, "tag", sw, false));
            s.length = r.Number(sv, "length", sw, 1.f);
            // Must be positive because normalized times and fractional durations are measured
            // against this length.
            if (!(s.length > 0)) r.Fail(sw + ": length must be above 0");
            s.speed = r.Number(sv, "speed", sw, 1.f);
            s.loop = r.Flag(sv, "loop", sw, true);
            // FindState also compares full-path hashes, so in "Base Layer" a state named "Base
            // Layer.Idle" that follows "Idle" is refused here too.
            if (layer.FindState(s.nameHash) >= 0) r.Fail(where + ": state \"" + s.name + "\" is declared twice");
            layer.states.push_back(std::move(s));
        }
        // Gives the index of the state named by "to" within this layer. The name comparison guards
        // against hash collisions and also means the plain state name is expected: with a state
        // "Idle", "Base Layer.Idle" does not resolve to it.
        auto resolve = [&](const json::Value& tv, const std::string& tw) {
            std::string to = r.Text(tv, "to", tw, true);
            int d = layer.FindState(Animator::StringToHash(to));
            if (d < 0 || layer.states[static_cast<size_t>(d)].name != to) r.Fail(tw + ": no state \"" + to + "\"");
            return d;
        };
        // The first pass added exactly one state per list element or threw, so index `si` denotes
        // the same state in the JSON and in `layer.states`. That vector no longer grows, so the
        // reference `s` stays valid.
        for (size_t si = 0; si < states->size(); ++si) {
            const json::Value& sv = (*states)[si];
            AnimatorState& s = layer.states[si];
            if (const json::Value* ts = r.Array(sv, "transitions", "state \"" + s.name + "\"")) {
                int ti = 0;
                for (auto& tv : *ts) {
                    std::string tw = "state \"" + s.name + "\", transition " + std::to_string(ti++);
                    auto t = ParseTransition(r, *c, tv, tw);
                    t.destination = resolve(tv, tw);
                    // Appending keeps the authored order, which is the order in which transitions
                    // are tried and so decides which wins when several could start.
                    s.transitions.push_back(std::move(t));
                }
            }
        }
        if (const json::Value* ts = r.Array(lv, "anyState", where)) {
            int ti = 0;
            for (auto& tv : *ts) {
                std::string tw = where + ", any-state transition " + std::to_string(ti++);
                auto t = ParseTransition(r, *c, tv, tw);
                t.destination = resolve(tv, tw);
                layer.anyStateTransitions.push_back(std::move(t));
            }
        }
        // When absent or empty, the index stays 0, the first state. The lookup here is by hash
        // only, so the full path "Base Layer.Idle" works as well as "Idle".
        std::string def = r.Text(lv, "defaultState", where, false);
        if (!def.empty()) {
            layer.defaultState = layer.FindState(Animator::StringToHash(def));
            if (layer.defaultState < 0) r.Fail(where + ": default state \"" + def + "\" does not exist");
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, std::string_view source) {
    // The last argument turns parse exceptions off, so bad text yields a discarded value. The
    // check below turns it into an AssetError, leaving callers one exception type to handle for
    // malformed text.
    json::Value doc = json::Value::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw AssetError("animator controller \"" + std::string(source) + "\": not valid JSON");
    return Parse(doc, source);
}

// The path serves as the source name in errors and as the asset's name. An empty file opens
// normally, yields empty text and is then refused as invalid JSON.
std::shared_ptr<AnimatorController> AnimatorController::FromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError("animator controller \"" + file + "\": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), file);
}

}  // namespace vessa
