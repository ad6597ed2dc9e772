/*
 * Runs content from catalog address to live objects: files become templates, data assets, text,
 * meshes and materials, and templates become figments whose references are resolved. The small
 * Test components are registered with the names and member lists that the fixtures and the inline
 * JSON rely on. A test sets up a world, points the catalog at fixtures or a temporary folder,
 * loads by address, and puts the catalog back to an empty path, since that setting is shared by
 * the whole process. Async loads finish in a world step, so those tests call Step before they read
 * a result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/RefJson.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace AssetTest {
// Shows whether a component was woken and how often. The count stays out of the registered
// members, as it is a result of running and not content.
class Probe : public Behaviour {
public:
    std::string label;
    int awakes = 0;
    void Awake() override { ++awakes; }
};
class Tuning : public DataAsset {
public:
    float roadWidth = 4.f;
    std::vector<std::string> names;
    // Left out of the registered member list on purpose of the check: a load must leave it at 7.
    int untouched = 7;
};
class Linker : public Behaviour {
public:
    float speed = 1.f;
    Ref<Figment> wheel;
    Ref<Probe> probe;
    AssetRef<Tuning> tuning;
    // A snapshot taken in Awake. It turns true only if wheel was already resolved and its Probe
    // already attached at that moment, so it records build order, which a check made after
    // Instantiate could not see.
    bool sawWheelInAwake = false;
    void Awake() override { sawWheelInAwake = wheel && wheel->GetComponent<Probe>() != nullptr; }
};
// Both members have the base type Object, so the declared type can't say whether a figment or one
// of its components is meant. The reference record has to say it.
class AnyHolder : public Behaviour {
public:
    Ref<Object> node;
    Ref<Object> probe;
};
// Components with and without a field named as the member that names the component.
class KindField : public Behaviour {
public:
    // The default differs from the registered name "Test.KindField", so a component name read into
    // this field by mistake would show.
    std::string type = "authored";
    int size = 0;
};
class CasedKindField : public Behaviour {
public:
    std::string TYPE = "authored";
    int size = 0;
};
class NoKindField : public Behaviour {
public:
    int size = 0;
};
}  // namespace AssetTest
// The string is what a content record gives as its "type", and the list holds the members that
// content may fill. Renaming either means changing the fixtures and the inline JSON too.
VESSA_COMPONENT(AssetTest::AnyHolder, "Test.AnyHolder", (node, probe))
VESSA_COMPONENT(AssetTest::KindField, "Test.KindField", (type, size))
VESSA_COMPONENT(AssetTest::CasedKindField, "Test.CasedKindField", (TYPE, size))
VESSA_COMPONENT(AssetTest::NoKindField, "Test.NoKindField", (size))
VESSA_COMPONENT(AssetTest::Probe, "Test.Probe", (label))
VESSA_COMPONENT(AssetTest::Linker, "Test.Linker", (speed, wheel, probe, tuning))
VESSA_DATA_ASSET(AssetTest::Tuning, "Test.Tuning", (roadWidth, names))

namespace {
// The base world is built before the catalog is set, and the destructor body runs before the base
// is torn down, so the catalog is only switched while a world exists.
struct AssetWorld : vessa::testing::World {
    AssetWorld() { Assets::UseCatalog(std::string(HARROWDALE_FIXTURE_DIR) + "/engine/catalog.json"); }
    ~AssetWorld() { Assets::UseCatalog(""); }
};
}  // namespace

TEST(Assets, TemplateWithInternalReferencesInstantiatedTwicePointsIntoEachCopy) {
    AssetWorld world;
    auto tpl = Assets::LoadNow<Template>("Test/Rig.prefab");
    Figment* a = Instantiate(*tpl);
    Figment* b = Instantiate(*tpl);
    // The checks start after both copies exist, so a second Instantiate that disturbed the first
    // copy would be caught as well.
    for (Figment* copy : {a, b}) {
        auto* linker = copy->GetComponent<AssetTest::Linker>();
        ASSERT_NE(linker, nullptr);
        EXPECT_FLOAT_EQ(linker->speed, 2.5f);
        ASSERT_TRUE(linker->wheel);
        EXPECT_TRUE(linker->wheel->transform().IsChildOf(copy->transform())) << "reference points into its own copy";
        ASSERT_TRUE(linker->probe);
        // Two references of different kinds must agree: one names the figment, the other a
        // component, and both have to land on the same node of the same copy.
        EXPECT_EQ(linker->probe.get(), linker->wheel->GetComponent<AssetTest::Probe>());
        EXPECT_EQ(linker->probe->label, "front");
        EXPECT_TRUE(linker->sawWheelInAwake) << "Awake runs once the whole copy is built";
        EXPECT_EQ(linker->probe->awakes, 1);
        EXPECT_EQ(copy->tag(), "Player");
        EXPECT_EQ(copy->layer(), 3);
        EXPECT_FLOAT_EQ(linker->wheel->transform().position().x, 1.f);
        EXPECT_FLOAT_EQ(linker->wheel->transform().position().y, 1.f);
        ASSERT_TRUE(linker->tuning);
        EXPECT_FLOAT_EQ(linker->tuning->roadWidth, 9.f);
        // The path goes down by child names, here Body and then Hidden, and an inactive figment is
        // still found.
        auto* hidden = copy->transform().Find("Body/Hidden");
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->figment().activeSelf());
        EXPECT_EQ(hidden->figment().GetComponent<AssetTest::Probe>()->awakes, 0) << "inactive nodes are not awoken";
    }
    EXPECT_NE(a->GetComponent<AssetTest::Linker>()->wheel.get(), b->GetComponent<AssetTest::Linker>()->wheel.get());
}

// The live object is edited after it was built, with speed 8 in place of the loaded 2.5, so the
// copy proves to come from the object's present state and not from its template.
TEST(Assets, CopyOfLiveObjectRemapsInsideAndKeepsOutsideReferences) {
    AssetWorld world;
    Figment* outside = Figment::Create("Outside");
    Figment* orig = Instantiate(*Assets::LoadNow<Template>("Test/Rig.prefab"));
    auto* linker = orig->GetComponent<AssetTest::Linker>();
    linker->speed = 8.f;
    Ref<Figment> keepWheel = linker->wheel;
    // After this the linker holds one reference out of the rig and one, probe, still inside it, so
    // a single copy covers both rules.
    linker->wheel = outside;
    Figment* copy = Instantiate(*orig);
    auto* cl = copy->GetComponent<AssetTest::Linker>();
    EXPECT_FLOAT_EQ(cl->speed, 8.f);
    // The target is not part of the copied tree and has no counterpart in the copy, so the
    // reference must stay as it is.
    EXPECT_EQ(cl->wheel.get(), outside);
    EXPECT_TRUE(cl->probe->transform().IsChildOf(copy->transform()));
    EXPECT_FLOAT_EQ(copy->transform().position().y, 1.f);
}

TEST(Assets, LoadsCompleteInLaterFrameInRequestOrderAndFailuresReport) {
    AssetWorld world;
    std::vector<std::string> order;
    // Forces this address to fail, while Test/Unknown below fails without help, so both kinds of
    // failure pass through the same queue.
    Assets::FailAddress("Test/Note.txt");
    auto h1 = Assets::LoadAssetAsync<Template>("Test/Rig.prefab");
    auto h2 = Assets::LoadAssetAsync<TextAsset>("Test/Note.txt");
    auto h3 = Assets::LoadAssetAsync<DataAsset>("Test/Tuning.asset");
    auto h4 = Assets::LoadAssetAsync<Template>("Test/Unknown");
    for (auto* h : {&h1}) h->Completed([&](auto& x) { order.push_back(x.Address()); });
    // The callbacks take auto& because each handle type differs, and they hold order by reference,
    // so it has to live until the step that runs them.
    h2.Completed([&](auto& x) { order.push_back(x.Address() + (x.Status() == LoadStatus::Failed ? ":failed" : "")); });
    h3.Completed([&](auto& x) { order.push_back(x.Address()); });
    h4.Completed([&](auto& x) { order.push_back(x.Address() + (x.Status() == LoadStatus::Failed ? ":failed" : "")); });
    EXPECT_TRUE(order.empty()) << "nothing completes inside the request";
    EXPECT_FALSE(h1.IsDone());
    // One step settles all four requests. The failure in second place must neither hold back nor
    // overtake the two after it.
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Test/Rig.prefab", "Test/Note.txt:failed", "Test/Tuning.asset",
                                               "Test/Unknown:failed"}));
    EXPECT_NE(h1.Result(), nullptr);
    EXPECT_EQ(h2.Result(), nullptr);
    // A callback added after completion runs at once.
    bool late = false;
    h3.Completed([&](auto&) { late = true; });
    EXPECT_TRUE(late);
    // Release empties the handle's result even though the load had succeeded, so a result is to be
    // read before its handle is released.
    Assets::Release(h1);
    EXPECT_EQ(h1.Result(), nullptr);
}

TEST(Assets, SceneLoadReplacesCurrentSceneAndKeepsSurvivors) {
    AssetWorld world;
    // Held by Ref because the scene load destroys this figment: the Ref then tests false, where a
    // raw pointer would dangle.
    Ref<Figment> old = Figment::Create("OldThing");
    Ref<Figment> kept = Figment::Create("Kept");
    Object::DontDestroyOnLoad(kept.get());
    auto h = SceneManager::LoadSceneAsync("Test/Scene.vessa");
    world.Step();
    ASSERT_EQ(h.Status(), LoadStatus::Succeeded);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    // The scene's name is not its address, so code that looks for a scene by name can't use the
    // string it was loaded with.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    Figment* mgr = Figment::Find("Manager");
    ASSERT_NE(mgr, nullptr);
    // References in a scene resolve across its nodes: the one on Manager reaches the wheel under
    // World.
    EXPECT_EQ(mgr->GetComponent<AssetTest::Linker>()->wheel.get(), Figment::Find("World/Wheel"));
}

TEST(Assets, BadContentNamesFileNodeAndField) {
    AssetWorld world;
    // The fragments are searched one by one, so the wording and order of a message may change as
    // long as file, node and field stay named.
    struct Case {
        const char* address;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"Test/BadField.prefab", {"BadField.prefab.json", "node \"Body\"", "Test.Linker", "speed", "expected number"}},
        {"Test/BadRef.prefab", {"BadRef.prefab.json", "node \"\"", "wheel", "Nowhere"}},
        {"Test/BadData.asset", {"BadData.asset.json", "roadWidth", "expected number"}},
        {"Test/Missing.prefab", {"Test/Missing.prefab", "missing"}},
    };
    for (const auto& c : cases) {
        try {
            auto a = Assets::LoadNow(c.address);
            // Loading gives a general asset, hence the cast. Bad fields and references may come to
            // light only when the tree is built, so Instantiate has to sit in the same try.
            if (auto* t = dynamic_cast<Template*>(a.get())) Instantiate(*t);
            ADD_FAILURE() << c.address << " loaded without an error";
        } catch (const AssetError& e) {
            for (auto& f : c.fragments) EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what() << " lacks " << f;
        }
    }
    // Counts figments in the whole engine, so this test must not create one of its own before this
    // point.
    EXPECT_EQ(Engine::FigmentCount(), 0u) << "a failed build leaves nothing behind";
    // A scene load does not throw to the caller: the handle turns Failed in the step and carries
    // the message in Error.
    auto h = SceneManager::LoadSceneAsync("Test/BadScene.vessa");
    world.Step();
    EXPECT_EQ(h.Status(), LoadStatus::Failed);
    EXPECT_NE(h.Error().find("Test.NoSuchComponent"), std::string::npos);
}

// Content the build makes lives in the build's folder, not beside the shipped content; the catalog
// marks it and the loader looks there, while every other entry stays beside the catalog.
TEST(Assets, GeneratedEntriesLoadFromTheGeneratedFolderOthersFromBesideTheCatalog) {
    vessa::testing::World world;
    vessa::testing::TempDir shipped, generated;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything loads it.
    auto write = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
    // Two entries share the name greeting.txt and differ only in the generated mark, so the text
    // that comes back tells which folder was read.
    write(shipped.path() + "/catalog.json", R"({"resources": {
        "Texts/Authored": {"file": "greeting.txt", "kind": "text"},
        "Texts/Made": {"file": "greeting.txt", "kind": "text", "generated": true},
        "Texts/MadeMissing": {"file": "absent.txt", "kind": "text", "generated": true}}})");
    write(shipped.path() + "/greeting.txt", "authored");
    write(generated.path() + "/greeting.txt", "made");
    write(shipped.path() + "/absent.txt", "only beside the catalog");
    // The generated path is process-wide, so the earlier value is kept here and set again at the
    // end for later tests.
    const std::string before = Application::generatedPath();
    Application::SetGeneratedPath(generated.path());
    Assets::UseCatalog(shipped.path() + "/catalog.json");

    auto* authored = Resources::Load<TextAsset>("Texts/Authored");
    auto* made = Resources::Load<TextAsset>("Texts/Made");
    ASSERT_NE(authored, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(authored->text, "authored");
    EXPECT_EQ(made->text, "made");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/MadeMissing"), nullptr)
        << "a generated entry never falls back to a file beside the catalog";

    Assets::UseCatalog("");
    Application::SetGeneratedPath(before);
}

// Content files are parsed once while unchanged: a template comes back as it was; a data asset
// is each load's own record (a change to one leaves the next load alone); a rewritten file is
// read again.
TEST(Assets, UnchangedFilesAreParsedOnceAndEachDataLoadIsItsOwnRecord) {
    vessa::testing::World world;
    vessa::testing::TempDir dir;
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir.path() + "/" + file) << text; };
    write("catalog.json", R"({"addresses": {
        "Piece": {"file": "piece.json", "kind": "template"},
        "Ground": {"file": "ground.mesh", "kind": "mesh"},
        "Paint": {"file": "paint.mat", "kind": "material"},
        "Tuning": {"file": "tuning.json", "kind": "data"}}})");
    write("piece.json", R"({"name": "Piece"})");
    write("ground.mesh", R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "triangles": [0, 1, 2]})");
    write("paint.mat", R"({"color": [0.5, 0.5, 0.5]})");
    write("tuning.json", R"({"type": "Test.Tuning", "roadWidth": 6, "names": ["a"]})");
    Assets::UseCatalog(dir.path() + "/catalog.json");

    // Kept only as an address to compare and not to be dereferenced, since the test holds no owner
    // for it.
    const Template* first = Assets::LoadNow<Template>("Piece").get();  // released at once
    auto again = Assets::LoadNow<Template>("Piece");
    EXPECT_EQ(again.get(), first) << "an unchanged template is not parsed again";
    EXPECT_EQ(again->address(), "Piece");
    // Held weakly: a mesh or material that were not kept would be gone before the second load.
    std::weak_ptr<const Mesh> ground = Assets::LoadNow<Mesh>("Ground");
    auto groundAgain = Assets::LoadNow<Mesh>("Ground");
    EXPECT_EQ(groundAgain, ground.lock()) << "an unchanged mesh is handed out again";
    std::weak_ptr<const Material> paint = Assets::LoadNow<Material>("Paint");
    auto paintAgain = Assets::LoadNow<Material>("Paint");
    EXPECT_EQ(paintAgain, paint.lock()) << "an unchanged material is handed out again";

    auto tuning = Assets::LoadNow<AssetTest::Tuning>("Tuning");
    // Were the record shared between loads, the next one would show 1 and no names instead of the
    // file's 6 and "a".
    tuning->roadWidth = 1;
    tuning->names.clear();
    tuning.reset();
    auto fresh = Assets::LoadNow<AssetTest::Tuning>("Tuning");
    EXPECT_EQ(fresh->roadWidth, 6.f);
    EXPECT_EQ(fresh->names, std::vector<std::string>{"a"});
    fresh.reset();

    // Each new text differs from the old in length as well as content, so the files differ even if
    // two quick writes get the same timestamp.
    write("piece.json", R"({"name": "Piece", "children": [{"name": "Child"}]})");
    write("tuning.json", R"({"type": "Test.Tuning", "roadWidth": 8.5})");
    write("ground.mesh", R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 1, 3]})");
    write("paint.mat", R"({"color": [0.25, 0.5, 0.5, 1]})");
    // Lets go of the test's own pointers to the old versions before the new ones are asked for.
    again.reset();
    groundAgain.reset();
    paintAgain.reset();
    auto rewritten = Assets::LoadNow<Template>("Piece");
    EXPECT_TRUE(rewritten->tree.contains("children"));
    // Twelve numbers at three per vertex make 4 vertices, where the first version had nine and so
    // 3.
    EXPECT_EQ(Assets::LoadNow<Mesh>("Ground")->vertexCount(), 4);
    EXPECT_EQ(Assets::LoadNow<Material>("Paint")->color.r, 0.25f);
    EXPECT_EQ(Assets::LoadNow<AssetTest::Tuning>("Tuning")->roadWidth, 8.5f);

    // A file that no longer parses fails every load, and its mended version loads again.
    write("tuning.json", R"({"type": "Test.Tuning", "roadWidth": )");
    // Loaded twice so that a failed parse can't leave something behind for the next load to
    // return, be it a half-read record or the earlier 8.5.
    EXPECT_THROW(Assets::LoadNow<AssetTest::Tuning>("Tuning"), AssetError);
    EXPECT_THROW(Assets::LoadNow<AssetTest::Tuning>("Tuning"), AssetError);
    write("tuning.json", R"({"type": "Test.Tuning", "roadWidth": 2})");
    EXPECT_EQ(Assets::LoadNow<AssetTest::Tuning>("Tuning")->roadWidth, 2.f);
    Assets::UseCatalog("");
}

TEST(Assets, BuiltInResourcesBySynchronousPath) {
    AssetWorld world;
    auto* t = Resources::Load<TextAsset>("Texts/Greeting");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "hello");
    // An unknown path gives null here, while LoadNow throws AssetError, so callers of the two need
    // different checks.
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Nothing"), nullptr);
    auto data = Assets::LoadNow<AssetTest::Tuning>("Test/Tuning.asset");
    EXPECT_EQ(data->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data->untouched, 7) << "absent members keep constructor values";
}

TEST(Assets, AnObjectReferenceNamesTheComponentOfItsType) {
    AssetWorld world;
    Template tpl;
    // Both references name the same child. Without a "type" the reference means the figment
    // itself, and with "Test.Probe" it means that component on it.
    tpl.tree = json::Parse(R"({"name": "Root", "components": [{"type": "Test.AnyHolder",
        "node": {"ref": "Child"}, "probe": {"ref": "Child", "type": "Test.Probe"}}],
        "children": [{"name": "Child", "components": [{"type": "Test.Probe"}]}]})");
    Figment* root = Instantiate(tpl);
    auto* holder = root->GetComponent<AssetTest::AnyHolder>();
    Figment* child = &root->transform().Find("Child")->figment();
    EXPECT_EQ(holder->node.get(), child);
    EXPECT_EQ(holder->probe.get(), child->GetComponent<AssetTest::Probe>());
}

// The "type" member of a component record names the component: a field of that name, in any
// letter case, keeps its value, and the record's other members are read all the same.
TEST(Assets, AComponentsTypeNameIsNotReadIntoItsFields) {
    AssetWorld world;
    Template tpl;
    tpl.tree = json::Parse(R"({"name": "Root", "components": [
        {"type": "Test.KindField", "size": 2}, {"type": "Test.CasedKindField", "size": 3},
        {"type": "Test.NoKindField", "size": 4}]})");
    struct Case {
        const char* type;
        // Hides the three component types behind one signature. NoKindField has no such field, so
        // its reader returns "authored" itself and only the size check counts there.
        std::function<std::pair<std::string, int>(Figment&)> read;  // the kind field (if any), size
        int size;
    };
    const Case cases[] = {
        {"Test.KindField", [](Figment& f) { auto* c = f.GetComponent<AssetTest::KindField>(); return std::pair{c->type, c->size}; }, 2},
        {"Test.CasedKindField", [](Figment& f) { auto* c = f.GetComponent<AssetTest::CasedKindField>(); return std::pair{c->TYPE, c->size}; }, 3},
        {"Test.NoKindField", [](Figment& f) { auto* c = f.GetComponent<AssetTest::NoKindField>(); return std::pair{std::string("authored"), c->size}; }, 4},
    };
    // The second copy comes from the same template, so anything wrongly kept or altered by the
    // first build would show.
    for (int copy = 0; copy < 2; ++copy) {
        Figment* root = Instantiate(tpl);
        for (const auto& c : cases) {
            auto [kind, size] = c.read(*root);
            EXPECT_EQ(kind, "authored") << c.type;
            EXPECT_EQ(size, c.size) << c.type;
        }
    }
}
