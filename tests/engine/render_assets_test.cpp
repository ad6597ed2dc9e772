// Meshes and materials as content: their files, the catalog kinds, and the template fields of the
// mesh filter and mesh renderer that name them by address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// A throw-away content folder with its own catalog.
class ContentWorld : public vessa::testing::World {
public:
    // The files and the catalog naming them are written first and UseCatalog comes last, so
    // whatever it reads is already on disk. The catalog lists bare file names, which are found
    // beside it in the same folder.
    ContentWorld() {
        Write("catalog.json", R"({"addresses": {
            "Assets/Art/Meshes/cube.mesh": {"file": "cube.mesh", "kind": "mesh"},
            "Assets/Art/Meshes/strip.mesh": {"file": "strip.mesh", "kind": "mesh"},
            "Assets/Art/Meshes/broken.mesh": {"file": "broken.mesh", "kind": "mesh"},
            "Assets/Art/Materials/paint.mat": {"file": "paint.mat", "kind": "material"},
            "Assets/Art/Materials/road.mat": {"file": "road.mat", "kind": "material"},
            "Bike.prefab": {"file": "bike.prefab", "kind": "template"},
            "BadBike.prefab": {"file": "badbike.prefab", "kind": "template"}}})");
        // Two faces of a cube corner in two palette colours, faceted.
        Write("cube.mesh", R"({"vertices": [0,0,0, 1,0,0, 1,1,0, 0,1,0, 0,0,1, 0,1,1],
            "triangles": [0,2,1, 0,3,2, 0,4,5, 0,5,3], "flat": true,
            "palette": ["#ff0000", [0, 0, 1, 0.5]], "colorIndex": [0, 0, 0, 0, 1, 1]})");
        // Shared vertices with authored normals and texture coordinates.
        Write("strip.mesh", R"({"vertices": [0,0,0, 1,0,0, 1,0,1, 0,0,1],
            "normals": [0,1,0, 0,1,0, 0,1,0, 0,1,0], "uv": [0,0, 1,0, 1,1, 0,1],
            "colors": [1,1,1,1, 0.5,0.5,0.5,1, 0,0,0,1, 1,0,0,1], "triangles": [0,2,1, 0,3,2]})");
        // Three vertices give the valid indices 0 to 2, so index 7 names no vertex. The catalog
        // entry and the file both exist, which leaves the content as the sole reason for a load to
        // fail.
        Write("broken.mesh", R"({"vertices": [0,0,0, 1,0,0, 1,1,0], "triangles": [0,1,7]})");
        // Sets every member that the material test reads back. The texture address has no entry in
        // this catalog: the tests compare it as text and do not load it.
        Write("paint.mat", R"({"shader": "Vessa/VertexLit", "color": "#3366cc", "mainTexture": "Assets/Art/Textures/flake.png",
            "mainTextureScale": [4, 2], "renderQueue": 2450, "colors": {"_EmissionColor": [0.1, 0.2, 0.3, 1]},
            "floats": {"_Glossiness": 0.75}})");
        // Three colour numbers and nothing else, so that the fourth component and the shader have
        // to come from defaults.
        Write("road.mat", R"({"color": [0.3, 0.3, 0.32]})");
        // The order of the two components matters: the serialization checks below read the filter
        // as components[0] and the renderer as components[1].
        Write("bike.prefab", R"({"name": "Bike", "components": [
            {"type": "vessa.MeshFilter", "mesh": "Assets/Art/Meshes/cube.mesh"},
            {"type": "vessa.MeshRenderer", "materials": ["Assets/Art/Materials/paint.mat", "Assets/Art/Materials/road.mat"],
             "castShadows": false}]})");
        // The missing address sits on the child "Body" while the root is called "Bike", so an
        // error that named just the root would not pass.
        Write("badbike.prefab", R"({"name": "Bike", "children": [{"name": "Body", "components": [
            {"type": "vessa.MeshFilter", "mesh": "Assets/Art/Meshes/nothing.mesh"}]}]})");
        Assets::UseCatalog(dir_.path() + "/catalog.json");
    }
    // The catalog is static state that outlasts the fixture. A destructor body runs before the
    // members are destroyed, so the switch away from this folder happens while dir_ still exists.
    ~ContentWorld() { Assets::UseCatalog(""); }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next call reads it. Writing to an existing name replaces its content.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_.path() + "/" + file) << text; }

private:
    // Made after the World base and before the constructor body, which already needs its path.
    vessa::testing::TempDir dir_;
};
}  // namespace

// The file has six vertices and four triangles. With "flat" set, a vertex shared by several
// triangles is split into one corner per triangle, 4 x 3 = 12, and a corner's palette colour
// follows from the source vertex it came from.
TEST(MeshFile, FlatPaletteMeshGetsOwnCornersFaceNormalsAndPaletteColours) {
    ContentWorld world;
    auto mesh = Assets::LoadNow<Mesh>("Assets/Art/Meshes/cube.mesh");
    EXPECT_EQ(mesh->address(), "Assets/Art/Meshes/cube.mesh");
    // The address and the file both end in cube.mesh; the name is that last part without its
    // extension.
    EXPECT_EQ(mesh->name(), "cube");
    // Fatal, because the checks below index normals and colours up to 11.
    ASSERT_EQ(mesh->vertexCount(), 12) << "four triangles, three corners each";
    ASSERT_EQ(mesh->triangles.size(), 12u);
    EXPECT_EQ(mesh->Validate(), "");
    // First two triangles lie in z = 0 (normal along z), the other two in x = 0 (along x).
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(std::abs(mesh->normals[i].z), 1.f, 1e-5f) << i;
    // Corners 6 to 11 come from triangles 0,4,5 and 0,5,3, whose vertices have x = 0. Source
    // vertex 0 lies in both planes, and only its split corners let it carry a z normal in one and
    // an x normal in the other. The absolute value leaves the facing out of this check.
    for (int i = 6; i < 12; ++i) EXPECT_NEAR(std::abs(mesh->normals[i].x), 1.f, 1e-5f) << i;
    EXPECT_EQ(mesh->colors[0], (Color{1, 0, 0, 1}));
    // Triangle 0,4,5: corner 0 keeps red, corners 4 and 5 take the translucent blue.
    EXPECT_EQ(mesh->colors[6], (Color{1, 0, 0, 1}));
    // Corner 7 is the second corner of the third triangle, source vertex 4. Its colorIndex is 1,
    // which picks the palette entry written as four numbers, alpha 0.5 included.
    EXPECT_EQ(mesh->colors[7], (Color{0, 0, 1, 0.5f}));
    // The first pointer is still held here, so the second load has a live mesh to hand out again.
    EXPECT_EQ(mesh.get(), Assets::LoadNow<Mesh>("Assets/Art/Meshes/cube.mesh").get()) << "one shared mesh per address";
}

// Without "flat" the vertices stay shared: four in, four out, with the index list untouched. The
// flat arrays are cut into groups, so uv[2] is numbers 4 and 5 of "uv", and colors[1] is numbers 4
// to 7 of "colors".
TEST(MeshFile, SharedVerticesKeepAuthoredNormalsUvAndColours) {
    ContentWorld world;
    auto mesh = Assets::LoadNow<Mesh>("Assets/Art/Meshes/strip.mesh");
    ASSERT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(mesh->uv[2], Vector2(1, 1));
    EXPECT_EQ(mesh->normals[3], Vector3(0, 1, 0));
    EXPECT_EQ(mesh->colors[1], (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(MeshFile, DamagedFilesAreRefusedNamingFileAndFault) {
    // A row pairs a file's text with a fragment its error message must contain. Three vertices
    // allow indices 0 to 2, so 3 is the first one past the end, -1 lies below the range and 1.5
    // falls between two vertices. The last row is JSON cut off in the middle: a parse failure,
    // too, has to arrive as an AssetError that speaks of a mesh.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"triangles": []})", "has no \"vertices\""},
        {R"({"vertices": [0,0,0]})", "has no \"triangles\""},
        {R"({"vertices": [0,0,0, 1,0], "triangles": []})", "not a multiple of 3"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,3]})", "triangle index 3 is not a vertex"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,-1]})", "is not a vertex"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,1.5]})", "is not a vertex"},
        {R"({"vertices": [0,"a",0], "triangles": []})", "\"vertices\" holds a non-number"},
        {R"({"vertices": [0,0,0], "normals": [0,1,0, 0,1,0], "triangles": []})", "normal count differs"},
        {R"({"vertices": [0,0,0], "colors": [1,1,1,1, 1,1,1,1], "triangles": []})", "colour count differs"},
        {R"({"vertices": [0,0,0], "uv": [0,0,0,0], "triangles": []})", "uv count differs"},
        {R"({"vertices": [0,0,0], "palette": ["#ffffff"], "colorIndex": [], "triangles": []})", "one palette index per vertex"},
        {R"({"vertices": [0,0,0], "palette": ["#ffffff"], "colorIndex": [1], "triangles": []})", "not in the palette"},
        {R"({"vertices": [0,0,0], "palette": ["zz"], "colorIndex": [0], "triangles": []})", "palette[0] is not a colour"},
        {R"({"vertices": [0,0,0], "flat": 1, "triangles": []})", "\"flat\" is not true or false"},
        {R"([1, 2])", "expected an object"},
        {R"({"vertices": [0,0,0], )", "mesh \""},
    };
    // One path serves the whole table, so a result remembered by path alone would give the next
    // row the wrong fault.
    vessa::testing::TempDir dir;
    std::string file = dir.path() + "/bad.mesh";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        try {
            Mesh::FromFile(file);
            // Reached only when FromFile returned. ADD_FAILURE records that and lets the remaining
            // rows run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            std::string what = e.what();
            // The message must carry the full path as well as the fault, since the exception is
            // what tells an author which file to mend.
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }
    // A file that does not exist raises the same exception type as a malformed one, so callers
    // need a single handler.
    EXPECT_THROW(Mesh::FromFile(dir.path() + "/absent.mesh"), AssetError);
}

// A mesh file read again: each load is the caller's own copy (changing it leaves the next load
// alone), and a rewritten file is read afresh.
TEST(MeshFile, EachLoadIsItsOwnCopyAndARewrittenFileIsReadAgain) {
    vessa::testing::TempDir dir;
    std::string file = dir.path() + "/tri.mesh";
    std::ofstream(file) << R"({"vertices": [0,0,0, 1,0,0, 0,0,1], "triangles": [0,2,1]})";
    auto first = Mesh::FromFile(file);
    // One value is changed and one array emptied, so a second load that shared either with the
    // first would show it.
    first->vertices[1] = {5, 5, 5};
    first->triangles.clear();
    auto second = Mesh::FromFile(file);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->vertices[1], Vector3(1, 0, 0));
    EXPECT_EQ(second->triangles, (std::vector<int>{0, 2, 1}));
    // The vertex count and vertex 1 both differ from the first text, so a stale result would fail
    // both checks below.
    std::ofstream(file) << R"({"vertices": [0,0,0, 2,0,0, 0,0,2, 2,0,2], "triangles": [0,2,1, 1,2,3]})";
    auto rewritten = Mesh::FromFile(file);
    EXPECT_EQ(rewritten->vertexCount(), 4);
    EXPECT_EQ(rewritten->vertices[1], Vector3(2, 0, 0));
}

TEST(MaterialFile, ReadsSettingsAndNamedPropertiesAndRefusesBadValues) {
    ContentWorld world;
    auto paint = Assets::LoadNow<Material>("Assets/Art/Materials/paint.mat");
    EXPECT_EQ(paint->shader, "Vessa/VertexLit");
    // 0x33 is 51, and 51 / 255 = 0.2; 0xcc is 204, which gives 0.8. The tolerance covers the
    // rounding of the division.
    EXPECT_NEAR(paint->color.r, 0x33 / 255.f, 1e-6f);
    EXPECT_NEAR(paint->color.b, 0xcc / 255.f, 1e-6f);
    EXPECT_EQ(paint->mainTexture, "Assets/Art/Textures/flake.png");
    EXPECT_EQ(paint->mainTextureScale, Vector2(4, 2));
    EXPECT_EQ(paint->renderQueue, 2450);
    // An exact comparison: the numbers in the file must narrow to the same floats as the literals
    // here.
    EXPECT_EQ(paint->GetColor("_EmissionColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.75f);
    auto road = Assets::LoadNow<Material>("Assets/Art/Materials/road.mat");
    EXPECT_EQ(road->shader, "Standard") << "absent members keep their defaults";
    // The file gives three components; the missing alpha is filled in as 1, opaque.
    EXPECT_EQ(road->color, (Color{0.3f, 0.3f, 0.32f, 1}));

    // Caught by hand instead of with EXPECT_THROW because the wording is checked: the message has
    // to show the form that is expected.
    try {
        Material::FromJson(json::Parse(R"({"color": "#12345"})"), "short.mat");
        ADD_FAILURE() << "a five-digit colour was read";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("expected a colour \"#rrggbb\""), std::string::npos) << e.what();
    }
    // Different ways to be wrong: digits that are not hexadecimal, a value of another type, an
    // empty shader name, a document that is no object. "#ff0000 " has six good digits and then a
    // space, so a reader that stopped after the sixth would accept it.
    for (const char* bad : {R"({"color": "#zz"})", R"({"color": "#ff00zz"})", R"({"color": "#ff0000 "})", R"({"color": true})", R"({"renderQueue": "late"})", R"({"shader": ""})",
                            R"("red")"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Material::FromJson(json::Parse(bad), "bad.mat"), AssetError);
    }
}

TEST(MeshTemplates, FilterAndRendererTakeTheirMeshAndMaterialsByAddress) {
    ContentWorld world;
    auto tpl = Assets::LoadNow<Template>("Bike.prefab");
    // Two instances of one template, so that sharing between copies, and later the lack of it, can
    // be compared.
    Figment* a = Instantiate(*tpl);
    Figment* b = Instantiate(*tpl);
    auto* fa = a->GetComponent<MeshFilter>();
    auto* ra = a->GetComponent<MeshRenderer>();
    // Fatal, since both pointers are dereferenced right below.
    ASSERT_TRUE(fa && ra);
    ASSERT_TRUE(fa->sharedMesh);
    EXPECT_EQ(fa->sharedMesh->vertexCount(), 12);
    EXPECT_EQ(fa->sharedMesh.get(), b->GetComponent<MeshFilter>()->sharedMesh.get()) << "copies share the mesh";
    ASSERT_EQ(ra->sharedMaterials.size(), 2u);
    // sharedMaterial() is the first entry of the list, here paint.mat; road.mat follows at index
    // 1.
    EXPECT_EQ(ra->sharedMaterial()->shader, "Vessa/VertexLit");
    EXPECT_EQ(ra->sharedMaterials[1]->address(), "Assets/Art/Materials/road.mat");
    EXPECT_FALSE(ra->castShadows);

    // Editing one copy's mesh and material leaves the shared assets and the other copy alone.
    fa->mesh().vertices[0] = Vector3(9, 9, 9);
    // material() hands out a copy that belongs to this renderer, so the colour written here must
    // not reach paint.mat or the other instance.
    ra->material().color = Color{0, 1, 0, 1};
    EXPECT_EQ(ra->material().GetFloat("_Glossiness"), 0.75f) << "the instance keeps the named properties";
    // Loaded by address again, this is the mesh that both filters started with; its first vertex
    // must still be the origin of the file.
    auto shared = Assets::LoadNow<Mesh>("Assets/Art/Meshes/cube.mesh");
    EXPECT_EQ(shared->vertices[0], Vector3(0, 0, 0));
    EXPECT_NE(b->GetComponent<MeshRenderer>()->sharedMaterial()->color, (Color{0, 1, 0, 1}));

    // A live copy writes the addresses and reads them back.
    Figment* c = Instantiate(*b);
    // c was copied from the live object b, not from the template. The same pointer shows that its
    // address led back to the one shared mesh.
    EXPECT_EQ(c->GetComponent<MeshFilter>()->sharedMesh.get(), shared.get());
    EXPECT_EQ(c->GetComponent<MeshRenderer>()->sharedMaterials.size(), 2u);
    json::Value tree = SerializeTree(*b);
    EXPECT_EQ(tree["components"][0]["mesh"], "Assets/Art/Meshes/cube.mesh");
    EXPECT_EQ(tree["components"][1]["materials"][1], "Assets/Art/Materials/road.mat");
    // A mesh made at run time has no address and is written as null.
    EXPECT_TRUE(SerializeTree(*a)["components"][0]["mesh"].is_null());
}

TEST(MeshTemplates, BrokenAddressesFailTheBuildNamingNodeAndAddress) {
    ContentWorld world;
    // Load and build both sit inside the try, so the error may come from either step as long as it
    // names the node and the address.
    try {
        Instantiate(*Assets::LoadNow<Template>("BadBike.prefab"));
        ADD_FAILURE() << "built";
    } catch (const AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("node \"Body\""), std::string::npos) << what;
        EXPECT_NE(what.find("Assets/Art/Meshes/nothing.mesh"), std::string::npos) << what;
    }
    EXPECT_THROW(Assets::LoadNow<Mesh>("Assets/Art/Meshes/broken.mesh"), AssetError);
    // The address exists and its file is sound, but the catalog lists it as a material. The type
    // asked for has to match the kind.
    EXPECT_THROW(Assets::LoadNow<Mesh>("Assets/Art/Materials/road.mat"), AssetError) << "a material is not a mesh";
}

// The committed art: every mesh of the shipped catalog is consistent, coloured, small, and of a
// size that fits the road; the bikes and riders differ from one another.
TEST(ShippedArt, MeshesAreColouredSmallAndDistinct) {
    vessa::testing::World world;
    Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    int meshes = 0;
    // A set keeps equal vectors once, so its size is the number of distinct looks. Two bikes with
    // the same box and the same rounded colour would count as one.
    std::set<std::vector<float>> bikeLooks, riderLooks;
    for (const auto& address : Assets::Addresses()) {
        // rfind with position 0 can match at the very start only, which makes this a prefix test
        // that skips the other kinds of asset.
        if (address.rfind("Assets/Art/Meshes/", 0) != 0) continue;
        SCOPED_TRACE(address);
        ++meshes;
        auto mesh = Assets::LoadNow<Mesh>(address);
        EXPECT_EQ(mesh->Validate(), "");
        EXPECT_GT(mesh->triangles.size(), 0u);
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << "art is vertex coloured";
        Vector3 lo, hi;
        mesh->Bounds(lo, hi);
        // The longest side of the bounding box, so a flat or thin mesh is judged by its largest
        // dimension.
        float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
        EXPECT_GT(extent, 0.1f);
        EXPECT_LT(extent, 200.f);
        // A summary of the look: the mean colour and the bounding box.
        std::vector<float> look{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
        Color mean{0, 0, 0, 0};
        // Adds up the channels; the division by the vertex count follows below. Alpha is left out
        // of the look.
        for (auto& c : mesh->colors) mean.r += c.r, mean.g += c.g, mean.b += c.b;
        // Rounded to whole hundredths, so a mean of 0.314 is stored as 31 and a tiny difference in
        // shade does not make two looks distinct. The box sides are stored unrounded.
        look.push_back(std::round(mean.r / mesh->colors.size() * 100));
        look.push_back(std::round(mean.g / mesh->colors.size() * 100));
        look.push_back(std::round(mean.b / mesh->colors.size() * 100));
        if (address.find("/bike_") != std::string::npos) bikeLooks.insert(look);
        if (address.find("/rider_") != std::string::npos) riderLooks.insert(look);
    }
    // Guards the loop itself: with an empty catalog it would run no checks at all.
    EXPECT_GE(meshes, 30);
    EXPECT_EQ(bikeLooks.size(), 8u) << "eight motorcycles, each its own shape and paint";
    EXPECT_EQ(riderLooks.size(), 6u) << "six riders, each their own colours";
    // No ContentWorld is used here, so the test has to put the static catalog back by itself.
    Assets::UseCatalog("");
}
