// The renderer draws opaque meshes nearest first, the sky after them where they left the view
// uncovered, then what blends, and leaves out meshes wholly outside the view: the picture must be
// the one the scene's order would give, whatever order the meshes come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"

using namespace vessa;
using namespace vessa::gl;

namespace {

// A square of side 2 in the xy plane, facing -z.
struct Square {
    std::vector<Vector3> positions{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::vector<Vector3> normals{4, Vector3(0, 0, -1)};
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
};

class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = Window::OpenHidden(160, 160, why);
        if (!window_) GTEST_SKIP() << "no display: " << why;
        renderer_ = std::make_unique<Renderer>();
        frame_.width = window_->drawableWidth();
        frame_.height = window_->drawableHeight();
        // From the origin along +z, 90 degrees, far plane at 100.
        frame_.view = glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
        frame_.projection = glm::perspective(glm::radians(90.f), 1.f, 0.5f, 100.f);
        frame_.skyTop = frame_.skyBottom = {0, 0, 1, 1};
        frame_.ambient = {1, 1, 1, 1};
        frame_.lightIntensity = 0;
    }
    // A square `size` wide at depth `z` (x, y its centre), of `color`; `key` names its mesh.
    MeshDraw SquareAt(uint64_t key, float x, float y, float z, float size, Color color) {
        MeshDraw d;
        d.mesh = {key, 1, &square_.positions, &square_.normals, nullptr, nullptr, square_.indices.data(), square_.indices.size()};
        d.model = glm::scale(glm::translate(Matrix4x4(1.f), Vector3(x, y, z)), Vector3(size / 2, size / 2, 1));
        d.color = color;
        return d;
    }
    std::vector<uint8_t> Draw() {
        renderer_->Render(frame_);
        auto px = renderer_->ReadPixels(frame_.width, frame_.height);
        window_->Swap();
        return px;
    }
    std::array<int, 3> At(const std::vector<uint8_t>& px, int x, int y) const {
        size_t i = (static_cast<size_t>(y) * frame_.width + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    Square square_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    FrameSnapshot frame_;
};

TEST_F(DrawOrder, OpaqueMeshesGiveOnePictureInAnyOrder) {
    // Overlapping squares at several depths, one far out near the far plane, and the sky around.
    std::vector<MeshDraw> scene = {SquareAt(1, 0, 0, 10, 12, {1, 0, 0, 1}), SquareAt(2, 2, 2, 5, 4, {0, 1, 0, 1}),
                                   SquareAt(3, -1, -1, 20, 30, {1, 1, 0, 1}), SquareAt(4, -80, 80, 99.f, 40, {1, 0, 1, 1}),
                                   SquareAt(5, 1, -2, 4, 2, {0, 1, 1, 1})};
    frame_.meshes = scene;
    auto reference = Draw();
    // Looking along +z with y up, +x is to the left of the picture.
    EXPECT_EQ(At(reference, frame_.width - 3, 2), (std::array<int, 3>{255, 0, 255}))
        << "a mesh just inside the far plane shows over the sky";
    EXPECT_EQ(At(reference, 2, 2), (std::array<int, 3>{0, 0, 255})) << "the sky fills the rest";
    EXPECT_EQ(At(reference, frame_.width / 2 - 20, frame_.height / 2 - 20), (std::array<int, 3>{0, 255, 0}))
        << "the nearer square covers the farther one";
    std::vector<std::vector<int>> orders = {{4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {3, 1, 0, 4, 2}};
    for (const auto& order : orders) {
        frame_.meshes.clear();
        for (int i : order) frame_.meshes.push_back(scene[i]);
        EXPECT_EQ(Draw(), reference) << "order " << order[0] << order[1] << order[2] << order[3] << order[4];
    }
}

TEST_F(DrawOrder, TranslucentMeshBlendsWithTheOpaqueMeshBehindItWhicheverComesFirst) {
    MeshDraw back = SquareAt(1, 0, 0, 10, 40, {1, 0, 0, 1});
    MeshDraw glass = SquareAt(2, 0, 0, 5, 4, {0, 1, 0, 0.5f});
    for (bool glassFirst : {false, true}) {
        SCOPED_TRACE(glassFirst ? "translucent listed first" : "opaque listed first");
        frame_.meshes = glassFirst ? std::vector<MeshDraw>{glass, back} : std::vector<MeshDraw>{back, glass};
        auto px = Draw();
        auto mid = At(px, frame_.width / 2, frame_.height / 2);
        EXPECT_NEAR(mid[0], 128, 3);
        EXPECT_NEAR(mid[1], 128, 3);
        EXPECT_EQ(mid[2], 0) << "no sky behind the translucent square";
    }
}

TEST_F(DrawOrder, MeshesWhollyOutsideTheViewAreNotDrawn) {
    const struct {
        const char* what;
        MeshDraw draw;
        bool drawn;
    } cases[] = {
        {"in front", SquareAt(1, 0, 0, 10, 2, {1, 0, 0, 1}), true},
        {"behind the camera", SquareAt(2, 0, 0, -10, 2, {1, 0, 0, 1}), false},
        {"beyond the far plane", SquareAt(3, 0, 0, 150, 2, {1, 0, 0, 1}), false},
        {"off to the left", SquareAt(4, -40, 0, 10, 2, {1, 0, 0, 1}), false},
        {"corners all outside, face across the view", SquareAt(5, 0, 0, 10, 200, {1, 0, 0, 1}), true},
        {"partly in view", SquareAt(6, 10, 0, 10, 4, {1, 0, 0, 1}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame_.meshes = {c.draw};
        auto px = Draw();
        EXPECT_EQ(renderer_->meshDrawCalls(), c.drawn ? 1 : 0);
        EXPECT_EQ(renderer_->culledMeshes(), c.drawn ? 0 : 1);
        if (std::string(c.what) == "corners all outside, face across the view") {
            EXPECT_EQ(At(px, frame_.width / 2, frame_.height / 2), (std::array<int, 3>{255, 0, 0}));
        }
    }
}

TEST_F(DrawOrder, StretchedMeshIsLitByItsTrueSurfaceNormal) {
    // A square tilted 45 degrees about y, then stretched along x: the light along the camera's
    // view reaches the surface at the angle of the stretched face, not of the unstretched one.
    frame_.ambient = {0, 0, 0, 1};
    frame_.lightIntensity = 1;
    frame_.lightColor = Color::white();
    frame_.lightDirection = {0, 0, 1};
    MeshDraw d = SquareAt(1, 0, 0, 10, 4, {1, 1, 1, 1});
    d.model = glm::translate(Matrix4x4(1.f), Vector3(0, 0, 10)) * glm::scale(Matrix4x4(1.f), Vector3(4, 2, 1)) *
              glm::rotate(Matrix4x4(1.f), glm::radians(45.f), Vector3(0, 1, 0));
    frame_.meshes = {d};
    auto px = Draw();
    // Face normal after the model: the inverse transpose of (scale * rotate) applied to (0,0,-1).
    glm::mat3 m = glm::mat3(d.model);
    Vector3 n = glm::normalize(glm::transpose(glm::inverse(m)) * Vector3(0, 0, -1));
    float want = std::max(0.f, glm::dot(n, Vector3(0, 0, -1))) * 255.f;
    EXPECT_NEAR(At(px, frame_.width / 2, frame_.height / 2)[0], want, 3);
}

}  // namespace

namespace {

TEST_F(DrawOrder, LongMeshDrawsOnlyItsRunsInView) {
    // A floor strip 2 wide and 2000 long under the camera, from far behind it to far ahead, in
    // 2000 quads: the part ahead is drawn, most of the rest is left out.
    std::vector<Vector3> positions, normals;
    std::vector<uint32_t> indices;
    for (int i = 0; i <= 2000; ++i) {
        float z = -1000.f + static_cast<float>(i);
        positions.insert(positions.end(), {{-1, -1, z}, {1, -1, z}});
        normals.insert(normals.end(), {{0, 1, 0}, {0, 1, 0}});
        if (i == 0) continue;
        uint32_t a = 2 * (i - 1), b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, d, a, d, b});
    }
    MeshDraw strip;
    strip.mesh = {7, 1, &positions, &normals, nullptr, nullptr, indices.data(), indices.size()};
    strip.color = {1, 0.5f, 0, 1};
    frame_.meshes = {strip};
    auto px = Draw();
    EXPECT_EQ(renderer_->meshDrawCalls(), 1);
    EXPECT_GT(renderer_->meshTriangles(), 100 * 2) << "the strip ahead, as far as the far plane";
    EXPECT_LT(renderer_->meshTriangles(), 4000 / 2) << "the strip behind the camera is left out";
    auto near = At(px, frame_.width / 2, frame_.height - 2);
    EXPECT_EQ(near[0], 255);
    EXPECT_NEAR(near[1], 128, 1);
    EXPECT_EQ(near[2], 0);
    EXPECT_EQ(At(px, frame_.width / 2, 2), (std::array<int, 3>{0, 0, 255}));
}

}  // namespace
