/*
 * Draws a FrameSnapshot with OpenGL: first the cameras with render textures, then the window's
 * scene, then screen quads, texts and UI canvases. Render drives the frame, and DrawView draws one
 * camera: SortVisible uploads meshes, culls them and fills the opaque and blended lists, which
 * DrawMeshList draws on either side of the sky. Meshes, pictures and targets are cached by key,
 * and the frame counter stamps pictures and targets so that DropUnused can free the stale ones.
 * The passes share GL state, vertex arrays and scratch buffers, so their order matters. A GL
 * context must be current throughout, from construction to destruction.
 */
#include "engine/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <stb/stb_image_write.h>

#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/gl/FontAtlas.h"

namespace vessa::gl {

namespace {

// Built with the fragment shader's variant defines.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;  // the inverse transpose of uModel's upper 3x3, once per draw
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec3 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#ifdef FLAT_LIGHT
    float diffuse = max(dot(normalize(vNormal), -normalize(uLightDir)), 0.0);
    vLight = uAmbient + uLightColor * diffuse;
#endif
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Built in variants (kMeshVariants): TEXTURED samples the texture, UNLIT leaves out the light,
// FOG mixes in the fog, VERTEX_COLOUR takes the mesh's vertex colours, FLAT_LIGHT takes the light
// from the vertices (a mesh whose triangles each have one normal lights every pixel of a triangle
// alike), so that a draw shades only what its material and mesh use.
const char* kMeshFs = R"(
in vec3 vNormal;
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
#ifdef VERTEX_COLOUR
    vec4 base = uColor * vColor;
#else
    vec4 base = uColor;
#endif
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 rgb = base.rgb;
#if defined(FLAT_LIGHT) && !defined(UNLIT)
    rgb = base.rgb * vLight;
#elif !defined(UNLIT)
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -normalize(uLightDir)), 0.0);
    rgb = base.rgb * (uAmbient + uLightColor * diffuse);
#endif
#ifdef FOG
    float d = length(vWorld - uCamPos);
    float f = clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, f);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// The depth comes out as exactly 1, the value the depth buffer is cleared to, so the sky relies on
// the GL_LEQUAL set in DrawView; with GL_LESS it would fail the test everywhere.
const char* kSkyVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vNdc;
// At the far plane: drawn after the opaque meshes, it fills only what they left uncovered.
void main() { vNdc = aPos; gl_Position = vec4(aPos, 1.0, 1.0); }
)";
// Built in three variants (kSkyVariants): GRADIENT, a gradient up the view; otherwise a skybox
// by view direction, the ground colour below the horizon blending into the sky colour above it,
// or with PANORAMA a panorama picture.
const char* kSkyFs = R"(
in vec2 vNdc;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform mat4 uInvViewProj;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
#ifdef GRADIENT
    fragColor = mix(uBottom, uTop, vNdc.y * 0.5 + 0.5);
#else
    vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
#ifdef PANORAMA
    float u = atan(dir.x, dir.z) / 6.2831853 + 0.5;
    float v = asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    fragColor = vec4((textureLod(uTex, vec2(u, v), 0.0) * uTint).rgb, 1.0);
#else
    float t = clamp(dir.y * 2.0 + 0.5, 0.0, 1.0);
    fragColor = vec4(mix(uBottom, uTop, t).rgb, 1.0);
#endif
#endif
}
)";

// Turns pixels with y down into clip space with y up. On a 720x1280 window (0, 0) becomes (-1, 1),
// the top left corner, and (360, 1280) becomes (0, -1), the middle of the bottom edge.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// With uAlphaTexture set, the texture is the single-channel font atlas: its red channel is
// coverage and scales only the alpha. Otherwise the texel is a colour multiplied by the vertex
// colour.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaTexture != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// The point size shrinks with distance: size 1 at clip.w 10 in a view 1280 pixels high gives 128
// pixels. The floor of 0.1 on clip.w avoids a division by zero, and the clamp holds points between
// 1 and 256 pixels.
const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uViewportHeight;
out vec4 vColor;
void main() {
    vec4 clip = uViewProj * vec4(aPos, 1.0);
    gl_Position = clip;
    gl_PointSize = clamp(aSize * uViewportHeight / max(clip.w, 0.1), 1.0, 256.0);
    vColor = aColor;
}
)";
// Makes the square point a soft disc: full alpha up to 0.3 of the point's width from its centre,
// fading to nothing at 0.5, the middle of each edge.
const char* kParticleFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord - vec2(0.5);
    float a = 1.0 - smoothstep(0.3, 0.5, length(d));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Throws std::runtime_error with the driver's log when the source does not compile, so a bad
// shader surfaces in the Renderer constructor or, for a mesh variant, at the first draw that needs
// it.
unsigned Compile(GLenum kind, const char* src) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return s;
}

unsigned Link(const char* vs, const char* fs) {
    unsigned p = glCreateProgram();
    unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion here; they go away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program: ") + log);
    }
    return p;
}

// Gives -1 for a uniform that a variant does not use. GL ignores writes to location -1, so all
// variants can share one uniform struct and one code path for setting it.
int U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

using QuadVertex = QuadVertexData;

// Triangles per separately culled run of a large mesh.
constexpr size_t kChunkTriangles = 64;

// Whether every pixel of RGBA8 pixels is at full alpha.
bool AllOpaque(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Whether a box (corners lo and hi, in the space `mvp` takes to clip space) lies wholly outside
// one of the view's six planes.
bool OutsideView(const Matrix4x4& mvp, const Vector3& lo, const Vector3& hi) {
    // Compares with w instead of dividing by it, so corners behind the camera need no special
    // case. The box is rejected only when all eight corners lie beyond the same plane: x from 2 to
    // 3 at w = 1 is outside, while x from 0 to 3 is kept. A box near a corner of the view may be
    // kept although nothing of it shows.
    Vector4 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = mvp * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.f);
    for (int axis = 0; axis < 3; ++axis) {
        bool allBelow = true, allAbove = true;
        for (const Vector4& p : c) {
            allBelow = allBelow && p[axis] < -p.w;
            allAbove = allAbove && p[axis] > p.w;
        }
        if (allBelow || allAbove) return true;
    }
    return false;
}

}  // namespace

// Builds the sky, UI and particle programs up front; the mesh programs are left to UseMeshProgram,
// which builds a variant when a draw first needs it.
Renderer::Renderer() {
    for (int variant = 0; variant < kSkyVariants; ++variant) {
        std::string fs = "#version 330 core\n";
        fs += variant == kSkyGradient ? "#define GRADIENT\n" : variant == kSkyPanorama ? "#define PANORAMA\n" : "";
        fs += kSkyFs;
        const unsigned k = Link(kSkyVs, fs.c_str());
        // The locations are stored by position, so their order here must match the order of the
        // fields in the struct.
        skyPrograms_[variant] = {k, {U(k, "uTop"), U(k, "uBottom"), U(k, "uInvViewProj"), U(k, "uTex"), U(k, "uTint")}};
    }
    uiProgram_ = Link(kUiVs, kUiFs);
    particleProgram_ = Link(kParticleVs, kParticleFs);
    uiU_ = {U(uiProgram_, "uScreen"), U(uiProgram_, "uTex"), U(uiProgram_, "uAlphaTexture")};
    particleU_ = {U(particleProgram_, "uViewProj"), U(particleProgram_, "uViewportHeight")};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    // A single white texel stands in where a draw has no texture: multiplying by it leaves the
    // colour unchanged. The filter must not be the default one, which expects mipmaps and would
    // leave the texture incomplete.
    uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    font_ = std::make_unique<FontAtlas>();
}

Renderer::~Renderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    for (auto& [k, i] : images_) glDeleteTextures(1, &i.texture);
    for (auto& [k, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    // The queries are created by the first BeginTiming, so there may be none yet.
    if (queries_[0]) glDeleteQueries(kQueries, queries_);
    font_.reset();
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    for (const MeshProgram& m : meshPrograms_)
        if (m.program) glDeleteProgram(m.program);
    for (const SkyProgram& k : skyPrograms_) glDeleteProgram(k.program);
    for (unsigned p : {uiProgram_, particleProgram_}) glDeleteProgram(p);
}

// Returns the renderer's own id, the one MeshDraw and Quad2D carry, not the GL name. Rows are
// uploaded in the order given, whereas ImageTexture flips them. Null pixels allocate storage
// without filling it.
int Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    int id = nextTexture_++;
    textures_[id] = t;
    // SortVisible reads this to decide whether a mesh with this texture can be drawn without
    // blending. A texture created without pixels counts as opaque.
    textureOpaque_[id] = !rgba || AllOpaque(rgba, static_cast<size_t>(width) * static_cast<size_t>(height));
    return id;
}

// Returns the cached GPU copy, rebuilding it when the version differs. SortVisible keeps pointers
// to these entries while it uploads further meshes, so meshes_ must be a container that does not
// move its entries on insertion.
Renderer::GpuMesh& Renderer::Upload(const MeshData& m) {
    GpuMesh& g = meshes_[m.key];
    // Equality is the whole test: geometry changed under the same key and version keeps drawing as
    // it was.
    if (g.vao && g.version == m.version) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    size_t n = m.positions ? m.positions->size() : 0;
    std::vector<float> data;
    data.reserve(n * 12);
    // All three start true and are cleared by the first counterexample. A mesh without normals
    // stays flat, since its vertices all get the same upward normal, and one without colours stays
    // white.
    g.opaqueColors = g.whiteColors = g.flatNormals = true;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = (*m.positions)[i];
        Vector3 nn = m.normals && i < m.normals->size() ? (*m.normals)[i] : Vector3(0, 1, 0);
        Vector2 uv = m.uvs && i < m.uvs->size() ? (*m.uvs)[i] : Vector2(0);
        Color c = m.colors && i < m.colors->size() ? (*m.colors)[i] : Color::white();
        // The layout of 12 floats per vertex must agree with the attribute offsets set below:
        // position at 0, normal at 3, uv at 6 and colour at 8.
        float v[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        data.insert(data.end(), v, v + 12);
        g.opaqueColors = g.opaqueColors && c.a >= 1.f;
        g.whiteColors = g.whiteColors && c.r == 1.f && c.g == 1.f && c.b == 1.f && c.a == 1.f;
    }
    // The bounds of what the triangles use (a submesh may use a few of many shared vertices),
    // whole and in runs of kChunkTriangles.
    g.lo = g.hi = Vector3(0.f);
    g.chunks.clear();
    // An incomplete last triangle is dropped: 500 indices count as 498.
    size_t count = m.indices ? m.indexCount - m.indexCount % 3 : 0;
    // Up to 64 triangles (192 indices) the mesh is drawn whole and keeps no runs. With 498 indices
    // the runs are 0-191, 192-383 and 384-497.
    bool chunked = count > 3 * kChunkTriangles;
    bool first = true;
    for (size_t start = 0; start < count; start += 3 * kChunkTriangles) {
        GpuMesh::Chunk c;
        c.first = static_cast<uint32_t>(start);
        c.count = static_cast<uint32_t>(std::min(count - start, size_t{3} * kChunkTriangles));
        bool any = false;
        for (size_t i = start; i < start + c.count; ++i) {
            // Looks once per triangle. Both the run starts and the count are multiples of 3, so i
            // + 1 and i + 2 stay inside the indices.
            if (i % 3 == 0 && g.flatNormals && m.normals) {
                // One normal for the whole triangle (a faceted mesh, or a flat one).
                auto normal = [&](size_t k) { return m.indices[k] < m.normals->size() ? (*m.normals)[m.indices[k]] : Vector3(0, 1, 0); };
                g.flatNormals = normal(i) == normal(i + 1) && normal(i) == normal(i + 2);
            }
            // An index beyond the vertices has no position to add to the bounds. With no positions
            // at all every index is skipped and the bounds stay at zero.
            if (m.indices[i] >= n) continue;
            const Vector3& p = (*m.positions)[m.indices[i]];
            c.lo = any ? glm::min(c.lo, p) : p;
            c.hi = any ? glm::max(c.hi, p) : p;
            any = true;
        }
        if (!any) continue;
        g.lo = first ? c.lo : glm::min(g.lo, c.lo);
        g.hi = first ? c.hi : glm::max(g.hi, c.hi);
        first = false;
        if (chunked) g.chunks.push_back(c);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // The vertex array records this binding, which is why it happens while g.vao is bound;
    // DrawMeshList then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), m.indices, GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(count);
    g.version = m.version;
    return g;
}

void Renderer::DrawSky(const CameraView& v) {
    const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    bool skybox = v.background == Background::Skybox;
    // Is 0 when the view has no usable picture, which selects the variant with the two colours
    // below.
    unsigned tex = skybox ? ImageTexture(v.skyImage) : 0;
    const SkyProgram& k = skyPrograms_[!skybox ? kSkyGradient : tex ? kSkyPanorama : kSkyColours];
    const SkyUniforms& u = k.u;
    glUseProgram(k.program);
    glUniform4f(u.top, v.skyTop.r, v.skyTop.g, v.skyTop.b, 1);
    glUniform4f(u.bottom, v.skyBottom.r, v.skyBottom.g, v.skyBottom.b, 1);
    // The skybox variants use this to turn a point on the screen back into a view direction, from
    // its near and far plane points.
    Matrix4x4 inv = glm::inverse(v.projection * v.view);
    glUniformMatrix4fv(u.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform1i(u.tex, 0);
    glUniform4f(u.tint, v.skyTint.r, v.skyTint.g, v.skyTint.b, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Draw2D and DrawCanvases use the same vertex array with attributes 1 and 2 enabled. This
    // buffer holds just six positions, so those attributes must not read from it.
    for (int a = 1; a < 3; ++a) glDisableVertexAttribArray(a);
    // Opaque and at the far plane: where a mesh is drawn already, the depth test leaves it.
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDepthMask(GL_TRUE);
    // DrawView draws the blended meshes and the particles next and expects blending to be on.
    glEnable(GL_BLEND);
}

// Fills opaque_, blended_ and runs_ for one camera, replacing those of the camera before. The
// items point into f.meshes and meshes_ and hold indices into runs_, so they are good until the
// next call and as long as the snapshot stays unchanged.
void Renderer::SortVisible(const FrameSnapshot& f, const CameraView& v) {
    opaque_.clear();
    blended_.clear();
    runs_.clear();
    Matrix4x4 vp = v.projection * v.view;
    // A picture of a mesh out of view stays uploaded as long as it would in view.
    auto keepPicture = [this](const MeshDraw& d) {
        // Looks the picture up without creating or uploading it: a mesh that has never been in
        // view costs no texture.
        if (auto it = images_.find(d.image.key); it != images_.end()) it->second.lastUsed = frame_;
    };
    for (const MeshDraw& d : f.meshes) {
        if (!d.mesh.positions || !d.mesh.indices || d.mesh.indexCount == 0) continue;
        GpuMesh& g = Upload(d.mesh);
        if (g.indexCount == 0) continue;
        // The bounds are in the mesh's own space, so the test needs the model matrix too.
        Matrix4x4 mvp = vp * d.model;
        if (OutsideView(mvp, g.lo, g.hi)) {
            ++culledMeshes_;
            keepPicture(d);
            continue;
        }
        Visible item;
        item.draw = &d;
        item.mesh = &g;
        item.firstRun = static_cast<uint32_t>(runs_.size());
        if (g.chunks.empty()) {
            runs_.push_back({0, static_cast<uint32_t>(g.indexCount)});
        } else {
            // The runs in view, neighbours joined: the same triangles in the same order as the
            // whole mesh, less those outside the view.
            for (const GpuMesh::Chunk& c : g.chunks) {
                if (OutsideView(mvp, c.lo, c.hi)) continue;
                // With {0, 192} in the list, a visible chunk starting at 192 extends it to {0,
                // 384}, which is one draw call instead of two. A gap left by a culled chunk starts
                // a new run. The first condition keeps a run from joining one of the previous
                // mesh.
                if (runs_.size() > item.firstRun && runs_.back().first + runs_.back().count == c.first)
                    runs_.back().count += c.count;
                else
                    runs_.push_back({c.first, c.count});
            }
            // The box of the whole mesh touches the view but none of its chunks does, so nothing
            // is left to draw.
            if (runs_.size() == item.firstRun) {
                ++culledMeshes_;
                keepPicture(d);
                continue;
            }
        }
        item.runCount = static_cast<uint32_t>(runs_.size()) - item.firstRun;
        bool opaqueTexture = true;
        // A texture made by CreateTexture takes precedence, and an id that is not known falls
        // through to the material's picture. With neither, the texture stays 0 and the mesh counts
        // as untextured and opaque.
        if (auto tex = textures_.find(d.texture); tex != textures_.end()) {
            item.texture = tex->second;
            opaqueTexture = textureOpaque_[d.texture];
        } else if ((item.texture = ImageTexture(d.image)) != 0) {
            opaqueTexture = images_[d.image.key].opaque;
        }
        Vector3 origin(d.model[3]);
        Vector3 toCamera = origin - v.cameraPosition;
        // The squared distance sorts the same way as the distance and saves the root. It is
        // measured to the model's origin, not to its bounds.
        item.distance = glm::dot(toCamera, toCamera);
        // The draw colour, the vertex colours and the texture must all be opaque; a single
        // translucent texel or vertex sends the whole mesh to the blended list.
        bool opaque = d.color.a >= 1.f && g.opaqueColors && opaqueTexture;
        (opaque ? opaque_ : blended_).push_back(item);
    }
    // Nearest first, so that the depth test spares the shading of what lies behind; draws at one
    // distance (those of one object) keep the scene's order, in which the draws lie in memory.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.draw < b.draw;
    });
}

// Makes the program of a variant current, building it on first use. It reads viewFrame_ and
// viewCamera_, so DrawMeshList has to set them first.
Renderer::MeshProgram& Renderer::UseMeshProgram(int variant) {
    MeshProgram& m = meshPrograms_[variant];
    if (!m.program) {
        std::string defines = "#version 330 core\n";
        if (variant & kTextured) defines += "#define TEXTURED\n";
        if (variant & kUnlit) defines += "#define UNLIT\n";
        if (variant & kFog) defines += "#define FOG\n";
        if (variant & kVertexColour) defines += "#define VERTEX_COLOUR\n";
        if (variant & kFlatLight) defines += "#define FLAT_LIGHT\n";
        // Both stages get the same defines, since vertex and fragment shader have to agree on
        // where the light is computed.
        const unsigned p = m.program = Link((defines + kMeshVs).c_str(), (defines + kMeshFs).c_str());
        m.u = {U(p, "uModel"),    U(p, "uNormalMatrix"), U(p, "uViewProj"), U(p, "uUvTransform"), U(p, "uColor"),
               U(p, "uTex"),      U(p, "uLightDir"),     U(p, "uLightColor"), U(p, "uAmbient"),    U(p, "uFogColor"),
               U(p, "uFogStart"), U(p, "uFogEnd"),       U(p, "uCamPos")};
    }
    glUseProgram(m.program);
    // GL keeps uniform values in the program, so switching away and back within one list costs no
    // new upload. The stamp is compared with views_, which DrawMeshList raises on every call.
    if (m.view == views_) return m;
    // The view's uniforms, once per program and view.
    m.view = views_;
    const FrameSnapshot& f = *viewFrame_;
    const CameraView& v = *viewCamera_;
    Matrix4x4 vp = v.projection * v.view;
    glUniformMatrix4fv(m.u.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    Vector3 light = f.lightDirection;
    // The light's intensity is folded into its colour, so the shaders have no uniform for it.
    glUniform3f(m.u.lightDir, light.x, light.y, light.z);
    glUniform3f(m.u.lightColor, f.lightColor.r * f.lightIntensity, f.lightColor.g * f.lightIntensity,
                f.lightColor.b * f.lightIntensity);
    glUniform3f(m.u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform3f(m.u.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1f(m.u.fogStart, f.fogStart);
    glUniform1f(m.u.fogEnd, f.fogEnd);
    glUniform3f(m.u.camPos, v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
    glUniform1i(m.u.tex, 0);
    return m;
}

void Renderer::DrawMeshList(const FrameSnapshot& f, const CameraView& v, const std::vector<Visible>& list) {
    // The opaque and the blended list each count as a view, so a program used by both gets its
    // view uniforms twice per camera. The two pointers set here are meant for UseMeshProgram
    // during this call; the camera may be a local copy of the caller.
    ++views_;
    viewFrame_ = &f;
    viewCamera_ = &v;
    glActiveTexture(GL_TEXTURE0);
    for (const Visible& item : list) {
        const MeshDraw& d = *item.draw;
        // Each bit picks a shader feature. White vertex colours would multiply by 1, so they are
        // left out, and an unlit mesh never asks for flat light, which saves building a second
        // program with the same result.
        int variant = (item.texture ? kTextured : 0) | (d.unlit ? kUnlit : 0) | (f.fog ? kFog : 0) |
                      (item.mesh->whiteColors ? 0 : kVertexColour) | (item.mesh->flatNormals && !d.unlit ? kFlatLight : 0);
        const MeshUniforms& u = UseMeshProgram(variant).u;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
        // The inverse transpose keeps normals perpendicular under uneven scaling. With a scale of
        // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still at a right angle to the edge
        // (1, -1, 0) stretched to (2, -1, 0).
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(u.color, d.color.r, d.color.g, d.color.b, d.color.a);
        glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture : whiteTexture_);
        glUniform4f(u.uvTransform, d.uvScale.x, d.uvScale.y, d.uvOffset.x, d.uvOffset.y);
        glBindVertexArray(item.mesh->vao);
        for (uint32_t r = item.firstRun; r < item.firstRun + item.runCount; ++r) {
            const Run& run = runs_[r];
            // With an index buffer bound, the last argument is an offset in bytes: a run starting
            // at index 192 begins at byte 768.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(run.first) * sizeof(uint32_t)));
            meshTriangles_ += static_cast<int>(run.count / 3);
        }
        // Counts the mesh once, however many runs it was drawn in.
        ++meshDrawCalls_;
    }
    glBindVertexArray(0);
}

// Draws the particles as points in the snapshot's order, without sorting them. They come last in
// the view, with blending still on from DrawView.
void Renderer::DrawParticles(const FrameSnapshot& f, const CameraView& v) {
    if (f.particles.empty()) return;
    std::vector<float>& data = particleData_;
    data.clear();
    for (auto& p : f.particles) {
        float v[8] = {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a};
        data.insert(data.end(), v, v + 8);
    }
    glUseProgram(particleProgram_);
    Matrix4x4 vp = v.projection * v.view;
    glUniformMatrix4fv(particleU_.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    // Uses the height of what is being drawn into, so particles keep their size relative to the
    // scene when it renders at a reduced scale.
    glUniform1f(particleU_.viewportHeight, static_cast<float>(v.height));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    // Without this GL ignores the gl_PointSize written by the vertex shader.
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Particles are still tested against the scene's depth but leave none of their own, so the
    // soft edge of one does not cut into those drawn after it.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(f.particles.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Draws the quads and then the texts over the finished scene in window pixels. It relies on Render
// having bound the window's framebuffer and set the full-size viewport.
void Renderer::Draw2D(const FrameSnapshot& f) {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_);
    glUniform2f(uiU_.screen, static_cast<float>(f.width), static_cast<float>(f.height));
    glUniform1i(uiU_.tex, 0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = sizeof(QuadVertex);
    // DrawSky leaves this vertex array with a layout of two floats per vertex, so the layout is
    // set again for each batch.
    auto bindLayout = [&] {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    };
    auto pushQuad = [](std::vector<QuadVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, const Color& c) {
        // The corners run clockwise on screen from the top left, and the quad goes out as the
        // triangles a-b-cc and a-cc-d.
        QuadVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
            cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
        v.insert(v.end(), {a, b, cc, a, cc, d});
    };
    // Quads, batched while the texture stays the same.
    std::vector<QuadVertex>& batch = quadBatch_;
    batch.clear();
    // No real texture is expected to have this id, so the first quad flushes an empty batch, which
    // does nothing, and then sets its own texture.
    int batchTexture = -1;
    auto flush = [&](bool alphaTexture, unsigned glTexture) {
        if (batch.empty()) return;
        glUniform1i(uiU_.alphaTexture, alphaTexture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, glTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(QuadVertex)), batch.data(), GL_STREAM_DRAW);
        bindLayout();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        batch.clear();
    };
    auto glTex = [&](int id) {
        auto it = textures_.find(id);
        return it == textures_.end() ? whiteTexture_ : it->second;
    };
    for (const Quad2D& q : f.quads) {
        if (q.texture != batchTexture) {
            // The waiting quads belong to the previous texture and must go out before it changes;
            // this also keeps the quads in order.
            flush(false, glTex(batchTexture));
            batchTexture = q.texture;
        }
        pushQuad(batch, q.x, q.y, q.x + q.w, q.y + q.h, q.u0, q.v0, q.u1, q.v1, q.color);
    }
    flush(false, glTex(batchTexture));
    if (font_ && font_->ok()) {
        for (const Text2D& t : f.texts) {
            // Rounds to whole pixels, at least 1: 24.5 becomes 25 and 0.2 becomes 1.
            int px = std::max(1, static_cast<int>(t.size + 0.5f));
            float width = font_->Measure(t.text, px);
            // Moves the start left by half or all of the width: a centred text 100 pixels wide at
            // x = 360 starts at 310.
            float x = t.x - (t.align == TextAlign::Center ? width / 2 : t.align == TextAlign::Right ? width : 0);
            for (uint32_t cp : FontAtlas::DecodeUtf8(t.text)) {
                const Glyph* g = font_->Get(cp, px);
                if (!g) continue;
                // The bearing points up from the baseline while y points down: with the baseline
                // at 100 and a bearing of 18 the glyph's top is at 82.
                float x0 = x + g->bearingX, y0 = t.y - g->bearingY;
                pushQuad(batch, x0, y0, x0 + g->width, y0 + g->height, g->u0, g->v0, g->u1, g->v1, t.color);
                x += g->advance;
            }
        }
        // All texts share the atlas texture, so they go out together, each vertex carrying its own
        // colour.
        flush(true, font_->texture());
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// Sets every state the passes below depend on, because the previous view or the 2D drawing may
// have left it otherwise. The caller binds the framebuffer.
void Renderer::DrawView(const FrameSnapshot& f, const CameraView& v, bool window) {
    glViewport(0, 0, v.width, v.height);
    // A scissor rectangle left on would limit the clear below as well as the drawing.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // glClear leaves the depth buffer alone while depth writes are off, so this has to come before
    // the clears.
    glDepthMask(GL_TRUE);
    bool sky = v.background == Background::Gradient || v.background == Background::Skybox;
    if (sky || window) {
        // The window has nothing underneath to keep: it clears to the background colour.
        glClearColor(v.skyBottom.r, v.skyBottom.g, v.skyBottom.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (v.background == Background::DepthOnly) {
        // Keeps the colours already in the target but draws the scene over them regardless of old
        // depth. With Background::Nothing the old depth stays as well.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Opaque meshes nearest first without blending, the sky where they left the view uncovered,
    // then what blends with what lies behind it, in the scene's order.
    SortVisible(f, v);
    glDisable(GL_BLEND);
    DrawMeshList(f, v, opaque_);
    glEnable(GL_BLEND);
    if (sky) DrawSky(v);
    DrawMeshList(f, v, blended_);
    DrawParticles(f, v);
}

void Renderer::Render(const FrameSnapshot& f) {
    using Clock = std::chrono::steady_clock;
    // A snapshot that never set its start is timed from here, leaving out the time spent building
    // it.
    Clock::time_point start = f.started == Clock::time_point{} ? Clock::now() : f.started;
    // Must come before the first use of a picture or target, since they are stamped with this
    // number.
    ++frame_;
    meshDrawCalls_ = culledMeshes_ = meshTriangles_ = 0;
    BeginTiming();
    for (const OffscreenView& o : f.offscreen) {
        // Id 0 is taken: it keys the target that the scaled window scene renders into.
        if (o.target == 0) continue;
        Target& t = GetTarget(o.target, o.width, o.height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        // GetTarget may have clamped the size to what GL allows, so the view is drawn with the
        // target's real size.
        CameraView v = o;
        v.width = t.width;
        v.height = t.height;
        DrawView(f, v, false);
    }
    auto scaled = [](int size, float scale) {
        if (!(scale > 0.f)) scale = 1.f;  // NaN and non-positive: full size
        // A height of 1280 at scale 0.5 gives 640, while a scale of 0.01 is raised to 0.05 and
        // gives 64. The result is at least one pixel, even for a window of size 0.
        scale = std::clamp(scale, 0.05f, 1.f);
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * scale)), 1, std::max(1, size));
    };
    CameraView main = f;
    main.width = scaled(f.width, f.renderScaleX);
    main.height = scaled(f.height, f.renderScaleY);
    bool offscreen = main.width != f.width || main.height != f.height;
    unsigned sceneFbo = 0;
    if (offscreen) {
        Target& t = GetTarget(0, main.width, main.height);
        sceneFbo = t.fbo;
        main.width = t.width;
        main.height = t.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    DrawView(f, main, true);
    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies just the colour, stretched with linear filtering. The depth stays behind, as the
        // 2D drawing that follows does not test it.
        glBlitFramebuffer(0, 0, main.width, main.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    sceneW_ = main.width;
    sceneH_ = main.height;
    glViewport(0, 0, f.width, f.height);
    Draw2D(f);
    DrawCanvases(f);
    EndTiming();
    // Runs after all drawing, when everything this frame used carries the current frame number.
    DropUnused();
    cpuMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The CPU time is this frame's, while the GPU time is the latest result BeginTiming could
    // read, from an earlier frame.
    FrameTimingManager::SetMeasuredTimings(cpuMs_, gpuMs_);
}

// Returns the target for a key at the given size, creating or resizing it as needed; an unchanged
// size keeps its contents. Creating or resizing leaves framebuffer 0 bound, so callers bind the
// one they want afterwards.
Renderer::Target& Renderer::GetTarget(uint64_t key, int width, int height) {
    // GL's limits are asked for once, on the first call. The colour texture and the depth
    // renderbuffer share one size, so the smaller limit applies.
    static int maxSize = [] {
        int texture = 0, renderbuffer = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        return std::max(1, std::min(texture, renderbuffer));
    }();
    width = std::clamp(width, 1, maxSize);
    height = std::clamp(height, 1, maxSize);
    Target& t = targets_[key];
    t.lastUsed = frame_;
    if (t.fbo && t.width == width && t.height == height) return t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = width;
    t.height = height;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("renderer: the offscreen buffer of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels cannot be drawn into");
    // A target nothing has drawn into yet shows as transparent.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // DrawCanvases can get here with a command's scissor rectangle on, which would leave part of
    // the new target uncleared. The state is put back afterwards, since that function keeps track
    // of it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Returns the GL texture of a picture, or 0 when there is none or it has too few pixels for its
// size. The stamp on each call is what keeps it from being dropped.
unsigned Renderer::ImageTexture(const ImageData& image) {
    if (!image.valid()) return 0;
    Image& i = images_[image.key];
    i.lastUsed = frame_;
    // The key alone decides: other pixels under the same key are not uploaded while the texture
    // exists.
    if (i.texture) return i.texture;
    // Rows go in bottom first, so that v = 0 is the bottom of the picture.
    size_t row = static_cast<size_t>(image.width) * 4;
    // In a picture of 3 rows, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    std::vector<uint8_t> flipped(row * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels->data() + static_cast<size_t>(y) * row, row,
                    flipped.data() + static_cast<size_t>(image.height - 1 - y) * row);
    i.opaque = AllOpaque(flipped.data(), static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    glGenTextures(1, &i.texture);
    glBindTexture(GL_TEXTURE_2D, i.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets a mesh tile its picture when uvScale and uvOffset take the coordinates
    // outside 0 to 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return i.texture;
}

void Renderer::DropUnused() {
    // Pictures and targets no frame has used for a while (about five seconds) are let go.
    constexpr uint64_t kKeep = 300;
    for (auto it = images_.begin(); it != images_.end();) {
        // Last used in frame 100, an entry survives frame 400 and goes in frame 401. A dropped
        // picture is uploaded again when next needed; a dropped target comes back cleared.
        if (frame_ - it->second.lastUsed > kKeep) {
            glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (frame_ - it->second.lastUsed > kKeep) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

// Uses the queries as a ring so that reading the GPU time seldom stalls. Both counters only grow,
// and the remainder by kQueries picks the slot.
void Renderer::BeginTiming() {
    if (!queries_[0]) glGenQueries(kQueries, queries_);
    // Results of earlier frames, oldest first, as far as they are ready; when every query is
    // still in flight the oldest (a few frames back) is waited for.
    while (queriesRead_ < queriesBegun_) {
        unsigned q = queries_[queriesRead_ % kQueries];
        GLint ready = 0;
        // With every slot taken, the one needed next is the oldest, so its result is fetched
        // without asking whether it is ready, and that read blocks until the GPU is done.
        if (queriesBegun_ - queriesRead_ < kQueries) glGetQueryObjectiv(q, GL_QUERY_RESULT_AVAILABLE, &ready);
        else ready = 1;
        if (!ready) break;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(q, GL_QUERY_RESULT, &ns);
        gpuMs_ = static_cast<double>(ns) / 1e6;
        ++queriesRead_;
    }
    // GL allows one running query of this kind at a time, so each BeginTiming needs its EndTiming
    // before the next.
    glBeginQuery(GL_TIME_ELAPSED, queries_[queriesBegun_ % kQueries]);
}

void Renderer::EndTiming() {
    glEndQuery(GL_TIME_ELAPSED);
    ++queriesBegun_;
}

// Draws the UI commands in order into the window, merging neighbours that share texture, kind and
// clip. Indexed triangles and glyphs both become plain vertices in quadBatch_, so one buffer and
// one program serve them.
void Renderer::DrawCanvases(const FrameSnapshot& f) {
    // Reset before the early return, so a frame without canvases reports none.
    uiDrawCalls_ = 0;
    if (f.uiCommands.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_);
    glUniform2f(uiU_.screen, static_cast<float>(f.width), static_cast<float>(f.height));
    glUniform1i(uiU_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = sizeof(QuadVertex);
    std::vector<QuadVertex>& batch = quadBatch_;
    batch.clear();
    auto draw = [&](bool alpha, unsigned texture) {
        if (batch.empty()) return;
        glUniform1i(uiU_.alphaTexture, alpha ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(QuadVertex)), batch.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        ++uiDrawCalls_;
        batch.clear();
    };
    // Consecutive commands with one texture and one clip go out as one draw call.
    bool batchAlpha = false, batchClipped = false;
    // No command has texture 0 at this point, so the first one flushes an empty batch and sets the
    // state for its own.
    unsigned batchTexture = 0;
    float clip[4] = {0, 0, 0, 0};
    for (const UiCommand& c : f.uiCommands) {
        unsigned texture = whiteTexture_;
        if (!c.glyphs) {
            // Asking for the target also marks it as used, which keeps it alive while a canvas
            // shows it, even if its camera no longer draws.
            if (c.renderTarget) texture = GetTarget(c.renderTarget, c.targetWidth, c.targetHeight).color;
            else if (unsigned image = ImageTexture(c.image)) texture = image;
        } else if (font_ && font_->ok()) {
            texture = font_->texture();
        } else {
            continue;
        }
        bool sameClip = c.clipped == batchClipped &&
                        (!c.clipped || (c.clipX == clip[0] && c.clipY == clip[1] && c.clipW == clip[2] && c.clipH == clip[3]));
        if (texture != batchTexture || c.glyphs != batchAlpha || !sameClip) {
            // Has to come before the scissor changes: the waiting vertices belong to the old clip
            // rectangle.
            draw(batchAlpha, batchTexture);
            batchTexture = texture;
            batchAlpha = c.glyphs;
            if (!sameClip) {
                batchClipped = c.clipped;
                clip[0] = c.clipX, clip[1] = c.clipY, clip[2] = c.clipW, clip[3] = c.clipH;
                if (c.clipped) {
                    glEnable(GL_SCISSOR_TEST);
                    // GL measures the scissor from the bottom: in a window 1280 high, a clip at y
                    // = 100 with height 200 starts at 980.
                    glScissor(static_cast<int>(c.clipX), static_cast<int>(f.height - c.clipY - c.clipH),
                              static_cast<int>(c.clipW), static_cast<int>(c.clipH));
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
            }
        }
        if (!c.glyphs) {
            // Indices past the end of the list end the loop, and an index to a vertex that does
            // not exist is skipped.
            for (uint32_t i = c.first; i < c.first + c.count && i < f.uiIndices.size(); ++i) {
                uint32_t vi = f.uiIndices[i];
                if (vi >= f.uiVertices.size()) continue;
                const auto& v = f.uiVertices[vi];
                batch.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
            }
        } else {
            for (uint32_t i = c.first; i < c.first + c.count && i < f.uiGlyphs.size(); ++i) {
                const UiGlyph& g = f.uiGlyphs[i];
                const Glyph* gl = font_->Get(g.codepoint, std::max(1, static_cast<int>(g.size + 0.5f)), g.bold, g.outline);
                // Spaces and the like have no pixels. Nothing is lost by skipping them, since each
                // UiGlyph brings its own pen position and no advance is added up here.
                if (!gl || gl->width == 0) continue;
                float x0 = g.origin.x + gl->bearingX, y0 = g.origin.y - gl->bearingY;
                float x1 = x0 + gl->width, y1 = y0 + gl->height;
                const Color& k = g.color;
                QuadVertex a{x0, y0, gl->u0, gl->v0, k.r, k.g, k.b, k.a}, b{x1, y0, gl->u1, gl->v0, k.r, k.g, k.b, k.a},
                    cc{x1, y1, gl->u1, gl->v1, k.r, k.g, k.b, k.a}, d{x0, y1, gl->u0, gl->v1, k.r, k.g, k.b, k.a};
                batch.insert(batch.end(), {a, b, cc, a, cc, d});
            }
        }
    }
    draw(batchAlpha, batchTexture);
    // Turned off for whatever draws next, as the last command may have been clipped.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Finish() const { glFinish(); }

namespace {
// RGBA8 pixels of the bound framebuffer, top row first (GL's rows start at the bottom).
std::vector<uint8_t> ReadBoundPixels(int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<uint8_t> flipped(px.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(px.data() + static_cast<size_t>(y) * row, row, flipped.data() + static_cast<size_t>(height - 1 - y) * row);
    return flipped;
}
}  // namespace

// Reads the framebuffer bound at the time, which after Render is the window's.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const { return ReadBoundPixels(width, height); }

std::vector<uint8_t> Renderer::ReadTargetPixels(uint64_t textureId) const {
    auto it = targets_.find(textureId);
    // Id 0 is the renderer's own scaled scene. A target not drawn yet or already dropped also
    // gives an empty result; the lookup neither creates it nor counts as use.
    if (textureId == 0 || it == targets_.end()) return {};
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    std::vector<uint8_t> px = ReadBoundPixels(it->second.width, it->second.height);
    // Puts the caller's framebuffer back, so a read does not redirect later drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return px;
}

float Renderer::MeasureText(const std::string& text, float size) {
    // Rounds the size as Draw2D does, so the measured width matches the drawn text. Without a font
    // the width is 0.
    return font_ && font_->ok() ? font_->Measure(text, std::max(1, static_cast<int>(size + 0.5f))) : 0.f;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // stb reads width * height * 4 bytes without knowing the vector's size, so a short one is
    // refused here. Rows are expected top first, as ReadPixels returns them.
    if (rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace vessa::gl
