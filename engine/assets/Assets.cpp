/*
 * Resolves addresses through a JSON catalog, loads the files behind them and builds figment trees
 * from their JSON. LoadNow finds the entry and LoadEntry reads it by kind, with caches in one
 * shared state object. StartLoad and LoadSceneAsync post that work to the engine and report
 * through a shared operation. BuildTrees works in passes, nodes first, then components, then
 * fields and poses, so a field can refer to a node that comes later in the file. Copying a live
 * figment writes it to JSON and builds from that, using one context for both directions.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include <sys/stat.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/RefJson.h"

namespace vessa {
namespace {

struct Entry {
    std::string file;
    std::string kind;
    // Chooses the folder in FilePath: generated entries are looked up in the generated folder, the
    // others beside the catalog.
    bool generated = false;  // the file lies in the build's generated content folder
};

// When a file was last written and how long it is.
struct FileStamp {
    int64_t seconds = 0, nanoseconds = 0;
    // A regular file does not have this size, so a newly made KeptFile compares unequal at its
    // first look and is filled in.
    int64_t size = -1;
    bool operator==(const FileStamp&) const = default;
};

// A parsed content file kept while it stays unchanged (its time and size).
struct KeptFile {
    FileStamp stamp;
    std::shared_ptr<Asset> shared;              // an asset nothing changes, handed out again as it is
    std::shared_ptr<const json::Value> record;  // a data asset's JSON, bound afresh on each load
};

// Three stores with different lifetimes. cache holds weak references, so an addressed asset lives
// as long as its users or a kept file hold it; resourceCache and kept own what they hold until
// they are cleared. std::less<> permits look-ups by string_view without building a string.
struct CatalogState {
    bool loaded = false;
    std::string catalogFile;  // empty: <content>/catalog.json
    std::string folder;
    std::map<std::string, Entry, std::less<>> addresses, resources;
    std::set<std::string, std::less<>> failing;
    std::map<std::string, Assets::Loader> loaders;
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> cache;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> resourceCache;
    std::map<std::string, KeptFile, std::less<>> kept;  // by file and address
    bool hooked = false;
};

CatalogState& C() {
    // Never destroyed: what it keeps (parsed trees, meshes) would only be freed as the process ends.
    static CatalogState& c = *new CatalogState;
    if (!c.hooked) {
        // Set before the hook is added, so the hook is registered once. A reset drops the caches
        // and forced failures but keeps the catalog entries and the registered loaders.
        c.hooked = true;
        Engine::AddHook(Hook::Reset, [] {
            C().failing.clear();
            C().resourceCache.clear();
            C().cache.clear();
            C().kept.clear();
        });
    }
    return c;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("file \"" + path + "\" is missing or unreadable");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void LoadCatalog() {
    auto& c = C();
    if (c.loaded) return;
    std::string file = c.catalogFile.empty() ? Application::contentPath() + "/catalog.json" : c.catalogFile;
    // Entry files are found relative to the catalog in use, so a catalog set by UseCatalog brings
    // its own folder with it.
    c.folder = std::filesystem::path(file).parent_path().string();
    json::Value v;
    try {
        v = json::Parse(ReadFile(file));
    } catch (const std::exception& e) {
        throw AssetError("asset catalog \"" + file + "\": " + e.what());
    }
    auto readSection = [&](const char* name, std::map<std::string, Entry, std::less<>>& out) {
        // Emptied first, so entries of an earlier catalog do not remain; a section that is absent
        // simply stays empty.
        out.clear();
        if (!v.contains(name)) return;
        for (auto& [addr, e] : v[name].items()) {
            if (!e.is_object() || !e.contains("file") || !e.contains("kind"))
                throw AssetError("asset catalog \"" + file + "\": entry \"" + addr + "\" needs \"file\" and \"kind\"");
            bool generated = e.contains("generated") && e["generated"].is_boolean() && e["generated"].get<bool>();
            out[addr] = Entry{e["file"].get<std::string>(), e["kind"].get<std::string>(), generated};
        }
    };
    readSection("addresses", c.addresses);
    readSection("resources", c.resources);
    // Set last, so after an error the next call reads the catalog again instead of working with
    // half of it.
    c.loaded = true;
}

std::string FilePath(const Entry& e) { return (e.generated ? Application::generatedPath() : C().folder) + "/" + e.file; }
// The address is part of the key because a loaded asset carries its address. One file listed under
// two addresses gets two records, and so neither load renames the other's asset.
std::string KeptKey(const std::string& path, std::string_view address) { return path + "\n" + std::string(address); }

// One look at the file: whether it is there and, for a regular file, its stamp.
struct FileLook {
    bool exists = false;
    std::optional<FileStamp> stamp;
};
// A path that exists but is not a regular file gets no stamp, and LoadEntry then does not keep
// what it reads from it.
FileLook LookAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileLook{std::filesystem::exists(path), std::nullopt};
    FileLook look{true, std::nullopt};
    if (S_ISREG(st.st_mode)) look.stamp = FileStamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, static_cast<int64_t>(st.st_size)};
    return look;
}

std::shared_ptr<Asset> LoadEntry(const Entry& e, const std::string& address) {
    auto& c = C();
    std::string path = FilePath(e);
    // Taken before the file is read. If the file is rewritten in between, the older stamp is the
    // one stored, and the next look finds a difference and reads again.
    const FileLook look = LookAt(path);
    if (!look.exists) throw AssetError("asset \"" + address + "\": its file \"" + e.file + "\" is missing");
    // Templates, meshes, materials, animator controllers and data records are read once while
    // their file stays unchanged (levels load the same pieces race after race). Nothing changes
    // the first four once loaded (a mesh filter edits its own copy, as a renderer does its own
    // material; animators hold their controller as const), so the kept one is handed out again;
    // a data asset is bound afresh from its kept JSON, so each load is its own record, as a fresh
    // read would be.
    KeptFile* kept = nullptr;
    const bool isTemplate = e.kind == "template" || e.kind == "scene";
    const bool unchanging = isTemplate || e.kind == "mesh" || e.kind == "material" || e.kind == "animator";
    if ((unchanging || e.kind == "data") && look.stamp) {
        // The pointer refers to a map element, which stays where it is when other entries are
        // added while this one is being read.
        kept = &c.kept[KeptKey(path, address)];
        // A different time or size discards the finished asset and the parsed JSON together.
        if (!(kept->stamp == *look.stamp)) *kept = KeptFile{*look.stamp, nullptr, nullptr};
        if (kept->shared) return kept->shared;
    }
    std::shared_ptr<Asset> asset;
    // Both kinds deliver the raw text. JSON is not parsed here, so a syntax error in it does not
    // show at this point.
    if (e.kind == "text" || e.kind == "json") {
        auto t = std::make_shared<TextAsset>();
        t->text = ReadFile(path);
        asset = t;
    } else if (isTemplate) {
        auto t = std::make_shared<Template>();
        t->source = e.file;
        try {
            t->tree = json::Parse(ReadFile(path));
        } catch (const std::exception& ex) {
            throw AssetError(e.file + ": " + ex.what());
        }
        asset = t;
    } else if (e.kind == "data") {
        // Sharing the parsed record saves the read and the parse, while the object bound from it
        // below is new on each load.
        std::shared_ptr<const json::Value> record = kept ? kept->record : nullptr;
        if (!record) {
            try {
                record = std::make_shared<const json::Value>(json::Parse(ReadFile(path)));
            } catch (const std::exception& ex) {
                throw AssetError(e.file + ": " + ex.what());
            }
        }
        const json::Value& v = *record;
        if (!v.is_object() || !v.contains("type") || !v["type"].is_string())
            throw AssetError(e.file + ": a data asset names its \"type\"");
        std::string type = v["type"].get<std::string>();
        const reflect::TypeInfo* info = reflect::Registry::Get().Find(type);
        // A type needs both a factory and a JSON reader to serve as a data asset; a name
        // registered without them is reported as unknown too.
        if (!info || !info->create || !info->readJson) throw AssetError(e.file + ": unknown data asset type \"" + type + "\"");
        // Owned through its reflected base until the type check and the field reading have passed,
        // so an exception on the way frees the object.
        std::unique_ptr<reflect::Dynamic> obj(info->create());
        auto* da = dynamic_cast<Asset*>(obj.get());
        if (!da) throw AssetError(e.file + ": type \"" + type + "\" is not a data asset");
        try {
            info->readJson(obj.get(), &v, nullptr);
        } catch (const json::JsonError& ex) {
            std::string what = ex.what();
            // An error text starting with a dot, such as ".speed", is joined to the message
            // without the dot; a text that starts otherwise is used whole.
            throw AssetError(e.file + ": field " + (what[0] == '.' ? what.substr(1) : what));
        }
        // Ownership changes from the reflected base pointer to the Asset pointer of the same
        // object. Without the release it would have two owners.
        obj.release();
        asset.reset(da);
        // Kept only after the fields were read without error, so a record that cannot be bound is
        // parsed again on the next attempt.
        if (kept) kept->record = std::move(record);
    } else if (auto it = c.loaders.find(e.kind); it != c.loaders.end()) {
        // Registered loaders come after the built-in branches, so one registered for "text",
        // "json", "template", "scene" or "data" is not reached. A null result counts as a failed
        // load.
        asset = it->second(path, address);
        if (!asset) throw AssetError("asset \"" + address + "\": cannot be read as " + e.kind);
    } else {
        throw AssetError("asset \"" + address + "\": unknown kind \"" + e.kind + "\"");
    }
    // Loaders that cut several assets from one file (sprite sheets) name them themselves.
    if (asset->name().empty()) asset->SetName(std::filesystem::path(e.file).stem().string());
    // Meshes, materials and animator controllers come from registered loaders and are kept here as
    // well. Data assets are left out, since their users may change them.
    if (kept && unchanging) kept->shared = asset;
    return asset;
}

// ---- building trees ---------------------------------------------------------------------

class TreeContext : public RefContext {
public:
    std::string source;
    // Decides how node paths are written. A scene can have several roots, so its paths start with
    // the root's name: "Car/Wheel". In a template the root's path is empty and the same child is
    // "Wheel".
    bool scene = false;
    // Filled by CreateNodes and read by ResolveNode; the figments are not owned.
    std::map<std::string, Figment*, std::less<>> byPath;
    const Figment* writeRoot = nullptr;  // when writing
    std::vector<const Figment*> writeRoots;
    // Objects outside the copied tree, by instance id. WriteRef fills it and ResolveExternal reads
    // it, so both must use the same context.
    std::map<uint64_t, Ref<Object>> externals;

    // Takes a figment or a component and reduces it to its node. A target inside one of writeRoots
    // becomes a path, one outside becomes an instance id, and anything else, null included,
    // becomes JSON null.
    json::Value WriteRef(const Object* target) override {
        const Figment* node = dynamic_cast<const Figment*>(target);
        const Component* comp = dynamic_cast<const Component*>(target);
        if (comp) node = &comp->figment();
        if (!node) return json::Value(nullptr);
        std::string path;
        bool inside = false;
        for (const Figment* r : writeRoots) {
            if (node->transform().IsChildOf(r->transform())) {
                path = node->transform().PathFrom(&r->transform());
                if (scene) path = r->name() + (path.empty() ? "" : "/" + path);
                inside = true;
                break;
            }
        }
        json::Value v = json::Value::object();
        if (!inside) {
            externals[target->GetInstanceID()] = Ref<Object>(const_cast<Object*>(target));
            v["ext"] = target->GetInstanceID();
            return v;
        }
        v["ref"] = path;
        // A figment or a transform is found by its path alone; other components also need their
        // type, and an index when the node has several of them.
        if (comp && !dynamic_cast<const Transform*>(comp)) {
            if (auto* info = reflect::Registry::Get().Find(std::type_index(typeid(*comp)))) {
                v["type"] = info->fullName;
                // Counts components of exactly the same type that come before this one. The second
                // of two gets index 1; the first gets 0, which is left out.
                int index = 0;
                for (auto& c : node->components()) {
                    if (c.get() == comp) break;
                    if (typeid(*c) == typeid(*comp)) ++index;
                }
                if (index) v["index"] = index;
            }
        }
        return v;
    }

    Figment* ResolveNode(const json::Value& ref) override {
        if (!ref.contains("ref") || !ref["ref"].is_string()) throw json::JsonError("a reference needs a \"ref\" path");
        std::string path = ref["ref"].get<std::string>();
        // The map has to be complete by now, which is why fields are read after the nodes of the
        // whole tree exist.
        auto it = byPath.find(path);
        if (it == byPath.end()) throw json::JsonError("reference to \"" + path + "\" names no node of this tree");
        return it->second;
    }

    Object* ResolveExternal(const json::Value& v) override {
        auto it = externals.find(v["ext"].get<uint64_t>());
        // An unknown id gives null, whereas an unknown path in ResolveNode is an error.
        return it == externals.end() ? nullptr : it->second.get();
    }
};

// The members of a node the builder reads, found in one pass over the node.
struct NodeMembers {
    // These point into the node's JSON and are valid only as long as it is; null means the member
    // is absent.
    const json::Value *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *children = nullptr;
    const json::Value *position = nullptr, *rotation = nullptr, *scale = nullptr, *components = nullptr;
};

NodeMembers MembersOf(const json::Value& node) {
    NodeMembers m;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const json::Value* v = &it.value();
        const json::Value** slot = nullptr;
        // Sorting by length first means a key is compared with three names at most, and keys of
        // other lengths with none.
        switch (key.size()) {
        case 3: slot = key == "tag" ? &m.tag : nullptr; break;
        case 4: slot = key == "name" ? &m.name : nullptr; break;
        case 5: slot = key == "layer" ? &m.layer : key == "scale" ? &m.scale : nullptr; break;
        case 6: slot = key == "active" ? &m.active : nullptr; break;
        case 8: slot = key == "children" ? &m.children : key == "position" ? &m.position : key == "rotation" ? &m.rotation : nullptr; break;
        case 10: slot = key == "components" ? &m.components : nullptr; break;
        default: break;
        }
        if (slot && !*slot) *slot = v;  // the first of equal keys, as a look-up by key finds
    }
    return m;
}

struct PendingNode {
    // This pointer and those in members refer to the caller's JSON, which has to stay in place
    // until the build is over. The path is carried along for error messages.
    const json::Value* node;
    Figment* figment;
    std::string path;
    NodeMembers members;
};

// First pass of the build: makes the figments, depth first with a parent before its children, and
// records them in out. Components and poses are left to the later passes; tag, layer and active
// state are set here.
void CreateNodes(TreeContext& ctx, const json::Value& node, Transform* parent, const std::string& path,
                 std::vector<PendingNode>& out) {
    if (!node.is_object()) throw AssetError(ctx.source + ": node \"" + path + "\" is not an object");
    const NodeMembers m = MembersOf(node);
    std::string name = m.name && m.name->is_string() ? m.name->get<std::string>() : "New Figment";
    Figment* f = Figment::Create(name);
    if (parent) f->transform().SetParent(parent, false);
    std::string myPath = path;
    if (!parent && ctx.scene) myPath = name;
    else if (parent) myPath = path.empty() ? name : path + "/" + name;
    ctx.byPath.emplace(myPath, f);  // the first of equally named siblings keeps the path
    // Recorded before the recursion below, so a root comes first among the entries of its tree;
    // BuildTrees relies on that.
    out.push_back({&node, f, myPath, m});
    auto site = [&](const char* field) { return ctx.source + ": node \"" + myPath + "\" field " + field; };
    if (m.tag) {
        if (!m.tag->is_string()) throw AssetError(site("tag") + ": expected string");
        f->SetTag(m.tag->get<std::string>());
    }
    if (m.layer) {
        const auto& l = *m.layer;
        // A layer may be a number, passed on as it is, or a name, which must be known to Layers.
        if (l.is_number_integer()) f->SetLayer(l.get<int>());
        else if (l.is_string()) {
            int layer = Layers::NameToLayer(l.get<std::string>());
            if (layer < 0) throw AssetError(site("layer") + ": unknown layer \"" + l.get<std::string>() + "\"");
            f->SetLayer(layer);
        } else throw AssetError(site("layer") + ": expected a layer name or number");
    }
    // Only an explicit false has an effect; a missing member or one that is not a boolean leaves
    // the figment active.
    if (m.active && m.active->is_boolean() && !m.active->get<bool>()) f->SetActive(false);
    if (m.children) {
        if (!m.children->is_array()) throw AssetError(site("children") + ": expected array");
        for (auto& child : *m.children) CreateNodes(ctx, child, &f->transform(), myPath, out);
    }
}

void ReadPose(TreeContext& ctx, const PendingNode& p) {
    auto readVec = [&](const char* key, const json::Value* member, auto apply) {
        // An absent member leaves that part of the transform as it is.
        if (!member) return;
        Vector3 v{};
        try {
            json::Read(*member, v);
        } catch (const json::JsonError& e) {
            throw AssetError(ctx.source + ": node \"" + p.path + "\" field " + key + ": " + e.what());
        }
        apply(v);
    };
    // Fetched in this late pass because AddComponents may have replaced the transform since the
    // node was created.
    Transform& t = p.figment->transform();
    readVec("position", p.members.position, [&](Vector3 v) { t.SetLocalPosition(v); });
    readVec("rotation", p.members.rotation, [&](Vector3 v) { t.SetLocalEulerAngles(v); });
    readVec("scale", p.members.scale, [&](Vector3 v) { t.SetLocalScale(v); });
}

// What instances of a registered type are, found once per type from a probe instance.
enum class MadeKind { Transform, Component, Other };
MadeKind KindOf(const reflect::TypeInfo& info) {
    static std::unordered_map<const reflect::TypeInfo*, MadeKind> kinds;
    if (auto it = kinds.find(&info); it != kinds.end()) return it->second;
    // The type is only visible on a live object, so one is made and destroyed again; a component
    // type's constructor therefore runs one extra time. The caller has to check that create is
    // set.
    std::unique_ptr<reflect::Dynamic> probe(info.create());
    // Transform is tested first because a transform is a component too and would otherwise be
    // classed as an ordinary one.
    MadeKind kind = dynamic_cast<Transform*>(probe.get())   ? MadeKind::Transform
                    : dynamic_cast<Component*>(probe.get()) ? MadeKind::Component
                                                            : MadeKind::Other;
    kinds.emplace(&info, kind);
    return kind;
}

// Second pass: adds the components without reading their fields, and hands each one back with its
// JSON for the third pass.
void AddComponents(TreeContext& ctx, const PendingNode& p, std::vector<std::pair<Component*, const json::Value*>>& out) {
    const json::Value* components = p.members.components;
    if (!components) return;
    if (!components->is_array())
        throw AssetError(ctx.source + ": node \"" + p.path + "\" field components: expected array");
    for (auto& cj : *components) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            throw AssetError(ctx.source + ": node \"" + p.path + "\": a component needs its \"type\"");
        std::string type = cj["type"].get<std::string>();
        const reflect::TypeInfo* info = reflect::Registry::Get().Find(type);
        if (!info || !info->create)
            throw AssetError(ctx.source + ": node \"" + p.path + "\": unknown component type \"" + type + "\"");
        Component* c = nullptr;
        switch (KindOf(*info)) {
        case MadeKind::Transform: {
            std::unique_ptr<reflect::Dynamic> made(info->create());
            auto* t = dynamic_cast<Transform*>(made.get());
            made.release();
            // A node already has a transform, so a type derived from it takes the place of that
            // one instead of being added beside it.
            c = &p.figment->ReplaceTransform(std::unique_ptr<Transform>(t));
            break;
        }
        case MadeKind::Component: c = p.figment->AddComponent(type); break;
        // Leaves c null, which the check after the switch reports.
        case MadeKind::Other: break;
        }
        if (!c) throw AssetError(ctx.source + ": node \"" + p.path + "\": \"" + type + "\" is not a component type");
        out.emplace_back(c, &cj);
    }
}

void ReadComponentFields(TreeContext& ctx, const PendingNode& p, Component* c, const json::Value& cj) {
    const reflect::TypeInfo* info = reflect::Registry::Get().Find(std::type_index(typeid(*c)));
    // A type without a JSON reader is accepted, and its members in the file are passed over.
    if (!info || !info->readJson) return;
    try {
        // "type" names the component; components with a field of that name (spline kind, light
        // kind) must not read the type name as their field. The others pass over that member.
        if (info->readJsonTakesType && cj.contains("type") && cj["type"].is_string()) {
            json::Value fields = cj;
            fields.erase("type");
            info->readJson(c, &fields, &ctx);
        } else {
            // The context goes along so that reference fields can be resolved against this tree.
            info->readJson(c, &cj, &ctx);
        }
    } catch (const json::JsonError& e) {
        std::string what = e.what();
        throw AssetError(ctx.source + ": node \"" + p.path + "\" component \"" + info->fullName + "\" field " +
                         (what[0] == '.' ? what.substr(1) : what));
    }
}

// Builds the roots; returns them. Awake runs for the whole tree when the build is complete.
std::vector<Figment*> BuildTrees(TreeContext& ctx, const std::vector<const json::Value*>& roots, Transform* parent) {
    std::vector<Figment*> built;
    std::vector<PendingNode> nodes;
    try {
        // Local to the try block, so the batch ends before the function returns, and on an
        // exception before the handler runs.
        Engine::AwakeBatch batch;
        for (const json::Value* root : roots) {
            // CreateNodes appends a root ahead of its descendants, so the entry at the old size is
            // the root just made.
            size_t first = nodes.size();
            CreateNodes(ctx, *root, parent, "", nodes);
            built.push_back(nodes[first].figment);
        }
        // Runs parallel to nodes: element i holds the components of node i.
        std::vector<std::vector<std::pair<Component*, const json::Value*>>> comps(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) AddComponents(ctx, nodes[i], comps[i]);
        // A separate loop, because a field may refer to a component on a later node. The pose
        // comes after a node's fields, so position, rotation and scale from the node have the last
        // word.
        for (size_t i = 0; i < nodes.size(); ++i) {
            for (auto& [c, cj] : comps[i]) ReadComponentFields(ctx, nodes[i], c, *cj);
            ReadPose(ctx, nodes[i]);
        }
        if (built.empty()) return built;
    } catch (...) {
        for (Figment* f : built) Object::DestroyImmediate(f);
        throw;
    }
    return built;
}

// Writes the same shape that CreateNodes, AddComponents and ReadPose read. Tag, layer and active
// state are written only when they differ from "Untagged", 0 and true; children follow
// recursively.
json::Value SerializeNode(TreeContext& ctx, const Figment& f) {
    json::Value n = json::Value::object();
    n["name"] = f.name();
    if (f.tag() != "Untagged") n["tag"] = f.tag();
    if (f.layer() != 0) n["layer"] = f.layer();
    if (!f.activeSelf()) n["active"] = false;
    const Transform& t = f.transform();
    n["position"] = json::Write(t.localPosition());
    n["rotation"] = json::Write(t.localEulerAngles());
    n["scale"] = json::Write(t.localScale());
    json::Value comps = json::Value::array();
    for (auto& c : f.components()) {
        const reflect::TypeInfo* info = reflect::Registry::Get().Find(std::type_index(typeid(*c)));
        if (!info) {
            // An unregistered transform needs no warning, as its pose has been written above;
            // another unregistered component is lost from the copy, so that is logged.
            if (c.get() != &f.transform())
                Debug::LogWarning("copy of \"" + f.name() + "\" leaves out an unregistered component");
            continue;
        }
        // Tests for the exact type: a plain transform is covered by the pose, while a derived one
        // is written as a component so that the build can put it back.
        if (typeid(*c) == typeid(Transform)) continue;
        json::Value cj = json::Value::object();
        cj["type"] = info->fullName;
        if (info->writeJson) {
            // The fields go into a value of their own and are merged in, so a field named "type"
            // cannot overwrite the component's type.
            json::Value fields;
            info->writeJson(c.get(), &fields, &ctx);
            for (auto& [k, v] : fields.items())
                if (k != "type") cj[k] = v;  // "type" names the component (see ReadComponentFields)
        }
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) n["components"] = std::move(comps);
    if (t.childCount() > 0) {
        json::Value kids = json::Value::array();
        for (Transform* c : t.children()) kids.push_back(SerializeNode(ctx, c->figment()));
        n["children"] = std::move(kids);
    }
    return n;
}

// Marks a load done and runs its callbacks; one that throws is logged and the others still run.
void Complete(detail::LoadOp& op) {
    // Set before the callbacks, so that they see a finished operation.
    op.done = true;
    // Moved out first, because a callback may release the operation, which clears this list, and
    // that must not disturb the loop.
    auto callbacks = std::move(op.completed);
    op.completed.clear();
    for (auto& cb : callbacks) {
        try {
            cb();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

}  // namespace

namespace detail {
void LogMissingAsset(const std::string& address, const std::string& why) {
    Debug::LogError("asset \"" + address + "\" cannot be loaded: " + why);
}
}  // namespace detail

// ---- Assets -----------------------------------------------------------------------------

void Assets::UseCatalog(const std::string& catalogFile) {
    auto& c = C();
    c.catalogFile = catalogFile;
    // The new catalog is read when something next needs it. Assets already handed out live on with
    // their holders; registered loaders and forced failures remain.
    c.loaded = false;
    c.cache.clear();
    c.resourceCache.clear();
    c.kept.clear();
}

// Honoured by StartLoad and LoadSceneAsync; a direct LoadNow does not look at this set.
void Assets::FailAddress(std::string address) { C().failing.insert(std::move(address)); }
void Assets::ClearFailures() { C().failing.clear(); }
void Assets::RegisterKind(const std::string& kind, Loader loader) { C().loaders[kind] = std::move(loader); }

bool Assets::HasAddress(std::string_view address) {
    // Reads the catalog on first use, so an error in the catalog is thrown from here.
    LoadCatalog();
    return C().addresses.count(address) > 0;
}

std::vector<std::string> Assets::Addresses() {
    LoadCatalog();
    std::vector<std::string> out;
    // The map is ordered, so the addresses come out sorted.
    for (auto& [a, e] : C().addresses) out.push_back(a);
    return out;
}

std::shared_ptr<Asset> Assets::LoadNow(std::string_view address) {
    LoadCatalog();
    auto& c = C();
    auto it = c.addresses.find(address);
    if (auto held = c.cache.find(address); held != c.cache.end())
        if (auto a = held->second.lock()) {
            // Held by its users: the same asset. Held only as a kept file: the file is checked.
            if (a.use_count() != 2 || it == c.addresses.end()) return a;
            auto kept = c.kept.find(KeptKey(FilePath(it->second), address));
            bool keptOnly = kept != c.kept.end() && kept->second.shared == a;
            // The one other holder is a user, so the asset is shared with it. If it is the kept
            // file, LoadEntry below compares the stamp and gives back the same object when the
            // file is unchanged.
            if (!keptOnly) return a;
        }
    if (it == c.addresses.end()) throw AssetError("no asset at address \"" + std::string(address) + "\"");
    auto asset = LoadEntry(it->second, std::string(address));
    asset->address_ = std::string(address);
    // The cache stores a weak reference, so this entry does not keep the asset alive.
    c.cache[std::string(address)] = asset;
    return asset;
}

std::shared_ptr<detail::LoadOp> Assets::StartLoad(std::string_view address) {
    auto op = std::make_shared<detail::LoadOp>();
    op->address = std::string(address);
    Engine::Post([op] {
        // Released before its turn: nothing is loaded and no callback runs.
        if (op->released) return;
        try {
            if (C().failing.count(op->address)) throw AssetError("load of \"" + op->address + "\" failed (test hook)");
            op->asset = LoadNow(op->address);
            op->status = LoadStatus::Succeeded;
        } catch (const std::exception& e) {
            // A failure is recorded and the operation is still completed below, so those waiting
            // for it are told in both cases.
            op->status = LoadStatus::Failed;
            op->error = e.what();
            Debug::LogError(std::string("asset load failed: ") + e.what());
        }
        Complete(*op);
    });
    return op;
}

void Assets::ReleaseOp(const std::shared_ptr<detail::LoadOp>& op) {
    if (!op) return;
    // The flag stops a load that has not run yet. For a finished one this drops only the
    // operation's own reference; other holders keep the asset.
    op->released = true;
    op->asset.reset();
    op->completed.clear();
}

LoadHandle<Asset> Assets::LoadSceneAsync(std::string_view address) {
    auto op = std::make_shared<detail::LoadOp>();
    op->address = std::string(address);
    Engine::Post([op] {
        try {
            if (C().failing.count(op->address)) throw AssetError("load of \"" + op->address + "\" failed (test hook)");
            auto asset = LoadNow<Template>(op->address);
            const json::Value& tree = asset->tree;
            // Checked before the old scene is unloaded, so a missing file or one without roots
            // fails with the current scene in place. An error in a node or component comes up only
            // after the unloading.
            if (!tree.is_object() || !tree.contains("roots") || !tree["roots"].is_array())
                throw AssetError(asset->source + ": a scene holds a \"roots\" array");
            Engine::UnloadSceneObjects();
            // Without a name of its own, the scene takes the last part of its address without the
            // extension: "levels/dock.json" gives "dock".
            std::string name = tree.contains("name") && tree["name"].is_string()
                                   ? tree["name"].get<std::string>()
                                   : std::filesystem::path(op->address).stem().string();
            // Set before the build, so Awake code that runs with it already finds the new scene
            // active.
            Engine::SetActiveScene(name, op->address);
            TreeContext ctx;
            ctx.source = asset->source;
            ctx.scene = true;
            std::vector<const json::Value*> roots;
            // These point into the template's tree, which the local asset pointer holds through
            // the build.
            for (auto& r : tree["roots"]) roots.push_back(&r);
            BuildTrees(ctx, roots, nullptr);
            op->asset = asset;
            op->status = LoadStatus::Succeeded;
        } catch (const std::exception& e) {
            op->status = LoadStatus::Failed;
            op->error = e.what();
            Debug::LogError(std::string("scene load failed: ") + e.what());
        }
        Complete(*op);
    });
    return LoadHandle<Asset>(op);
}

// ---- Resources --------------------------------------------------------------------------

Asset* Resources::LoadAny(std::string_view path) {
    try {
        LoadCatalog();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
    auto& c = C();
    // A cached resource is returned without looking at its file, so a change on disk shows only
    // after the entry is dropped.
    if (auto it = c.resourceCache.find(path); it != c.resourceCache.end()) return it->second.get();
    auto it = c.resources.find(path);
    // An unknown path gives null without a log entry; a known one that fails to load is logged.
    if (it == c.resources.end()) return nullptr;
    try {
        auto asset = LoadEntry(it->second, std::string(path));
        asset->address_ = std::string(path);
        // This holds the strong reference behind the raw pointer returned to the caller.
        // UnloadAsset, UseCatalog and an engine reset drop it.
        c.resourceCache[std::string(path)] = asset;
        return asset.get();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("resource \"") + std::string(path) + "\": " + e.what());
        return nullptr;
    }
}

void Resources::UnloadAsset(Asset* asset) {
    auto& c = C();
    for (auto it = c.resourceCache.begin(); it != c.resourceCache.end(); ++it)
        if (it->second.get() == asset) {
            c.resourceCache.erase(it);
            return;
        }
}

// ---- instantiation ----------------------------------------------------------------------

Figment* Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
    TreeContext ctx;
    // A template without a source file is named by its address in error messages.
    ctx.source = original.source.empty() ? original.address() : original.source;
    std::vector<const json::Value*> roots{&original.tree};
    // Built without a parent and attached afterwards, so worldPositionStays applies to a root
    // whose pose has been read. One root went in and errors are thrown, so front exists.
    auto built = BuildTrees(ctx, roots, nullptr);
    Figment* root = built.front();
    if (parent) root->transform().SetParent(parent, worldPositionStays);
    return root;
}

// Reads straight from the given path, outside the catalog and its caches; kind serves only to
// label errors.
json::Value ReadJsonFile(const std::string& path, const std::string& kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(kind + " \"" + path + "\": the file is missing or unreadable");
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        return json::Parse(ss.str());
    } catch (const std::exception& e) {
        throw AssetError(kind + " \"" + path + "\": " + e.what());
    }
}

json::Value SerializeTree(const Figment& root) {
    TreeContext ctx;
    // References that leave the tree are written as instance ids, and the table that resolves them
    // ends with this context.
    ctx.writeRoots = {&root};
    return SerializeNode(ctx, root);
}

Figment* Instantiate(const Figment& original, Transform* parent, bool worldPositionStays) {
    TreeContext ctx;
    ctx.source = "copy of \"" + original.name() + "\"";
    // The same context writes and then reads: references inside the original lead to the matching
    // nodes of the copy, while those to outside objects lead to the same objects as before.
    ctx.writeRoots = {&original};
    json::Value tree = SerializeNode(ctx, original);
    // Without a parent, or keeping the world pose, the copy starts at the original's world pose;
    // under a parent otherwise, its local pose is the original's local pose.
    Transform& ot = const_cast<Figment&>(original).transform();
    // Take an original at local (1,0,0) under an unrotated, unscaled parent at (10,0,0). Without a
    // new parent, or keeping the world pose, the copy starts at (11,0,0); under a new parent
    // otherwise, it has local (1,0,0).
    bool world = !parent || worldPositionStays;
    if (world) {
        tree["position"] = json::Write(ot.position());
        tree["rotation"] = json::Write(EulerAngles(ot.rotation()));
        tree["scale"] = json::Write(ot.lossyScale());
    }
    std::vector<const json::Value*> roots{&tree};
    auto built = BuildTrees(ctx, roots, nullptr);
    Figment* root = built.front();
    if (parent) root->transform().SetParent(parent, world);
    return root;
}

}  // namespace vessa
