/*
 * Turns the live scene into the plain lists of a FrameSnapshot. BuildSceneSnapshot fills the
 * camera views, fog, light, meshes and particles, and AddCanvasSnapshot adds the UI. The order
 * matters: AddCanvasSnapshot reads the height that BuildSceneSnapshot stores and adds to the
 * keepAlive list that it empties. Mesh draws point into the meshes' own arrays instead of copying
 * them, so those arrays must stay put while the snapshot is in use; pictures and render targets
 * are held through keepAlive.
 */
#include "engine/render/gl/SceneSnapshot.h"

#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <cstring>
#include <map>

#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/spline/SplineMesh.h"

namespace vessa::gl {

namespace {
// Cheap change detection: sizes and a sample of the positions.
uint64_t Signature(const std::vector<Vector3>& v, size_t indexCount) {
    // Both counts go into the seed, so adding vertices or triangles normally shows even when the
    // sampled positions stay the same.
    uint64_t h = 1469598103934665603ull ^ (v.size() * 31 + indexCount);
    // Reads at most 64 vertices however large the mesh is: 1000 vertices give a step of 16 and 63
    // samples, and below 64 vertices each one is read.
    size_t step = v.size() / 64 + 1;
    for (size_t i = 0; i < v.size(); i += step) {
        const float* f = &v[i].x;
        for (int k = 0; k < 3; ++k) {
            uint32_t bits;
            // Hashes the bit pattern of the float; memcpy gets it without breaking the aliasing
            // rules.
            std::memcpy(&bits, &f[k], 4);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}

// Slots past the end use the last material: with two materials, slot 5 gives index 1. The result
// is not owned and may be null, which ApplyMaterial draws as grey.
const Material* MaterialAt(const Renderer* r, int slot) {
    if (!r || r->sharedMaterials.empty()) return nullptr;
    return r->sharedMaterials[std::min<size_t>(static_cast<size_t>(slot), r->sharedMaterials.size() - 1)].get();
}

// The picture at a "texture" address, kept alive by the snapshot; none when the address names
// nothing loadable (warned once, tried again a while later).
ImageData Picture(FrameSnapshot& f, const std::string& address) {
    if (address.empty()) return {};
    static std::map<std::string, int64_t> failedAt;
    auto failed = failedAt.find(address);
    // An address that failed at frame 1000 is skipped up to frame 1599 and tried again at 1600.
    // The last condition covers a frame count that has gone back below the stored one, which would
    // otherwise block the address for a long time.
    if (failed != failedAt.end() && Engine::FrameCount() - failed->second < 600 && Engine::FrameCount() >= failed->second)
        return {};
    std::shared_ptr<Texture2D> t;
    try {
        t = Assets::LoadNow<Texture2D>(address);
    } catch (const std::exception& e) {
        // Warns only when no earlier failure is on record; retries that fail just move the
        // recorded frame forward.
        if (failed == failedAt.end()) Debug::LogWarning("renderer: texture \"" + address + "\" not drawn: " + e.what());
        failedAt[address] = Engine::FrameCount();
        return {};
    }
    // Forgetting the failure after a success means that a later failure is warned about again.
    if (failed != failedAt.end()) failedAt.erase(failed);
    ImageData image{t->GetInstanceID(), t->width, t->height, &t->pixels};
    if (!image.valid()) return {};
    // The ImageData holds a bare pointer to the texture's pixels, so the texture has to live as
    // long as the snapshot does.
    f.keepAlive.push_back(t);
    return image;
}

// Colour, texture and unlit flag of a draw from its material (grey without one).
void ApplyMaterial(FrameSnapshot& f, MeshDraw& d, const Material* m) {
    if (!m) {
        d.color = {0.7f, 0.7f, 0.7f, 1};
        return;
    }
    d.color = m->color;
    d.image = Picture(f, m->mainTexture);
    d.uvScale = m->mainTextureScale;
    d.uvOffset = m->mainTextureOffset;
    // rfind from position 0 can only match at the start, so "Unlit/Texture" counts and
    // "Custom/Unlit" does not.
    d.unlit = m->shader.rfind("Unlit", 0) == 0;
}

// How `cam` fills its view before the scene: the skybox material's colours (or the background
// gradient without one), the flat background colour, or nothing.
void ApplyBackground(FrameSnapshot& f, CameraView& v, const Camera& cam) {
    Color bg = cam.backgroundColor;
    v.skyImage = {};
    v.skyTint = Color::white();
    // Derives a sky from the one background colour: grey 0.5 gives a top of (0.4, 0.425, 0.55).
    // The cap keeps blue from passing 1.
    v.skyTop = {bg.r * 0.8f, bg.g * 0.85f, std::min(1.f, bg.b * 1.1f), 1};
    v.skyBottom = {bg.r, bg.g, bg.b, 1};
    v.background = Background::Gradient;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            if (auto sky = RenderSettings::skybox()) {
                v.skyImage = Picture(f, sky->mainTexture);
                bool top = sky->HasProperty("_SkyTint"), bottom = sky->HasProperty("_GroundColor");
                // A material with neither colours nor a picture leaves the background gradient.
                if (!top && !bottom && !v.skyImage.valid()) break;
                // From here each colour the material lacks keeps the value derived from the
                // background, so a material with only one of the two still gets a full gradient.
                v.background = Background::Skybox;
                if (top) v.skyTop = sky->GetColor("_SkyTint");
                if (bottom) v.skyBottom = sky->GetColor("_GroundColor");
                v.skyTint = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : Color::white();
                if (sky->HasProperty("_Exposure")) {
                    // Exposure scales the tint's colour but not its alpha; negative values count
                    // as 0, which gives black.
                    float e = std::max(0.f, sky->GetFloat("_Exposure"));
                    v.skyTint = {v.skyTint.r * e, v.skyTint.g * e, v.skyTint.b * e, v.skyTint.a};
                }
                return;
            }
            break;
        // A flat colour is expressed as a gradient whose two ends are equal, so it needs no
        // background kind of its own.
        case CameraClearFlags::SolidColor: v.skyTop = v.skyBottom; break;
        case CameraClearFlags::Depth: v.background = Background::DepthOnly; break;
        case CameraClearFlags::Nothing: v.background = Background::Nothing; break;
    }
    // Reached by every case except a drawn skybox, whose return above keeps its own bottom colour.
    if (RenderSettings::fog()) v.skyBottom = RenderSettings::fogColor();
}

void ApplyCamera(FrameSnapshot& f, CameraView& v, const Camera& cam, int width, int height) {
    v.width = width;
    v.height = height;
    v.view = cam.worldToCameraMatrix();
    // glm takes the vertical field of view in radians. The lower bound on the height avoids
    // dividing by zero when the drawable has no height.
    v.projection = glm::perspective(cam.fieldOfView * Mathf::Deg2Rad, static_cast<float>(width) / std::max(1, height),
                                    cam.nearClipPlane, cam.farClipPlane);
    v.cameraPosition = cam.transform().position();
    ApplyBackground(f, v, cam);
}
}  // namespace

void BuildSceneSnapshot(FrameSnapshot& f, int width, int height) {
    f.width = width;
    f.height = height;
    f.meshes.clear();
    f.particles.clear();
    f.quads.clear();
    f.texts.clear();
    f.offscreen.clear();
    f.started = std::chrono::steady_clock::now();
    // The previous frame's assets stay alive until this one holds its own (no reloading).
    std::vector<std::shared_ptr<const void>> previous;
    // The swap leaves keepAlive empty for this frame's entries; the old references are dropped
    // when `previous` goes out of scope at the end of the function.
    previous.swap(f.keepAlive);
    f.renderScaleX = ScalableBufferManager::widthScaleFactor();
    f.renderScaleY = ScalableBufferManager::heightScaleFactor();

    // The window shows the main camera, or the first camera without a render texture.
    Camera* cam = Camera::main();
    auto all = Camera::allCameras();
    if (!cam || cam->targetTexture) {
        auto it = std::find_if(all.begin(), all.end(), [](Camera* c) { return !c->targetTexture; });
        cam = it != all.end() ? *it : nullptr;
    }
    f.fog = RenderSettings::fog();
    if (cam) {
        // The snapshot is passed twice because it is also the window's own CameraView: once to
        // keep assets alive, once as the view to fill.
        ApplyCamera(f, f, *cam, width, height);
    } else {
        f.background = Background::Gradient;
        f.skyImage = {};
        if (f.fog) f.skyBottom = RenderSettings::fogColor();
    }
    f.width = width;
    f.height = height;
    // Cameras with render textures draw first, lowest depth first.
    std::vector<Camera*> offscreen;
    for (Camera* c : all)
        if (c->targetTexture) offscreen.push_back(c);
    // The stable sort keeps cameras of equal depth in the order of allCameras, so their drawing
    // order does not change from frame to frame while that order holds.
    std::stable_sort(offscreen.begin(), offscreen.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : offscreen) {
        OffscreenView v;
        ApplyCamera(f, v, *c, std::max(1, c->targetTexture->width), std::max(1, c->targetTexture->height));
        v.target = c->targetTexture->textureId;
        f.offscreen.push_back(v);
        // The view stores just the texture id, so the render texture itself is held here to
        // outlive the drawing.
        f.keepAlive.push_back(c->targetTexture);
    }
    Color amb = RenderSettings::ambientLight();
    float ai = RenderSettings::ambientIntensity();
    f.ambient = {amb.r * ai, amb.g * ai, amb.b * ai, 1};
    f.fogColor = RenderSettings::fogColor();
    if (RenderSettings::fogMode() == FogMode::Linear) {
        f.fogStart = RenderSettings::fogStartDistance();
        f.fogEnd = RenderSettings::fogEndDistance();
    } else {
        f.fogStart = 0;
        // Other fog modes are approximated by a linear ramp from the camera: density 0.03 ends at
        // 100 units, where a falloff of e^(-density x distance) leaves about 5%. The lower bound
        // keeps a density of 0 from dividing by zero and puts the end at 30000.
        f.fogEnd = 3.f / std::max(1e-4f, RenderSettings::fogDensity());
    }
    // Zero intensity stands for no directional light; the first enabled one found below replaces
    // it and ends the search.
    f.lightIntensity = 0;
    for (Light* l : FindObjectsOfType<Light>()) {
        if (!l->enabled() || l->type != LightType::Directional) continue;
        f.lightDirection = l->transform().forward();
        f.lightColor = l->color;
        f.lightIntensity = l->intensity;
        break;
    }

    for (MeshFilter* mf : FindObjectsOfType<MeshFilter>()) {
        auto* r = mf->GetComponent<MeshRenderer>();
        if (!r || !r->isVisible() || !mf->sharedMesh) continue;
        const Mesh& m = *mf->sharedMesh;
        if (m.triangles.empty()) continue;
        MeshDraw d;
        d.mesh.key = m.GetInstanceID();
        // These are pointers into the shared mesh, so changing its arrays after this point also
        // changes, or invalidates, what the snapshot refers to.
        d.mesh.positions = &m.vertices;
        d.mesh.normals = &m.normals;
        d.mesh.uvs = &m.uv;
        d.mesh.colors = m.colors.empty() ? nullptr : &m.colors;
        // Reuses the triangle list in place as unsigned indices, which relies on its elements
        // being 32 bits wide.
        d.mesh.indices = reinterpret_cast<const uint32_t*>(m.triangles.data());
        d.mesh.indexCount = m.triangles.size();
        // The key says which mesh this is, the version whether its contents look changed since an
        // earlier frame.
        d.mesh.version = Signature(m.vertices, m.triangles.size());
        d.model = mf->transform().localToWorldMatrix();
        // The whole mesh is one draw, so only the first material counts here, unlike the spline
        // meshes below with one per submesh.
        ApplyMaterial(f, d, MaterialAt(r, 0));
        f.meshes.push_back(d);
    }
    for (SplineMesh* sm : FindObjectsOfType<SplineMesh>()) {
        if (!sm->enabled()) continue;
        const TriangleMesh& m = sm->mesh();
        auto* r = sm->GetComponent<MeshRenderer>();
        // Unlike a MeshFilter, a spline mesh without a renderer is still drawn; MaterialAt then
        // returns null and it turns out grey.
        if (r && !r->isVisible()) continue;
        for (size_t sub = 0; sub < m.submeshes.size(); ++sub) {
            const auto& idx = m.submeshes[sub];
            if (idx.empty()) continue;
            MeshDraw d;
            // Gives each submesh its own key: object 5 with submesh 2 becomes 1282. The low 8 bits
            // leave room for 256 submeshes before keys run into those of the next id.
            d.mesh.key = (sm->GetInstanceID() << 8) | sub;
            d.mesh.positions = &m.vertices;
            d.mesh.normals = &m.normals;
            d.mesh.uvs = &m.uv;
            d.mesh.indices = idx.data();
            d.mesh.indexCount = idx.size();
            d.mesh.version = Signature(m.vertices, idx.size());
            d.model = sm->transform().localToWorldMatrix();
            ApplyMaterial(f, d, MaterialAt(r, static_cast<int>(sub)));
            f.meshes.push_back(d);
        }
    }
    // Particle systems as a small cloud of sprites drifting around their emitter.
    float t = Time::time();
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isEmitting()) continue;
        Vector3 p = ps->transform().position();
        for (int i = 0; i < 12; ++i) {
            // 0.5236 is a twelfth of a full turn in radians, so the 12 sprites are spread evenly
            // around a circle that spins at 3 radians a second.
            float a = static_cast<float>(i) * 0.5236f + t * 3.f;
            // Each sprite slides back 4 units a second and wraps at 1.5; the 0.37 per sprite
            // staggers them. At time 0, sprite 5 is at 1.85 - 1.5 = 0.35.
            float back = std::fmod(t * 4.f + i * 0.37f, 1.5f);
            Vector3 offset = ps->transform().TransformDirection({std::cos(a) * 0.3f, std::sin(a) * 0.3f, -back});
            f.particles.push_back({p + offset, 0.25f, Color{1.f, 0.8f, 0.3f, 0.8f}});
        }
    }
}

}  // namespace vessa::gl

#include "engine/canvas/CanvasDrawList.h"

namespace vessa::gl {

// Merges the draw lists of all canvases into one set of arrays. It clears those arrays first, so a
// second call replaces the UI instead of doubling it.
void AddCanvasSnapshot(FrameSnapshot& f) {
    f.uiVertices.clear();
    f.uiIndices.clear();
    f.uiGlyphs.clear();
    f.uiCommands.clear();
    // Canvas y runs the opposite way to the snapshot's, so each y is subtracted from the height:
    // at height 1280, y 100 becomes 1180.
    const float h = static_cast<float>(f.height);
    for (const CanvasDrawList& list : CanvasDrawing::lastFrame()) {
        // Every list numbers its vertices and glyphs from 0, so its indices are shifted by what is
        // already stored: after 40 vertices, index 3 becomes 43. Both bases must be taken before
        // this list is appended.
        uint32_t base = static_cast<uint32_t>(f.uiVertices.size());
        uint32_t glyphBase = static_cast<uint32_t>(f.uiGlyphs.size());
        for (const DrawVertex& v : list.vertices)
            f.uiVertices.push_back({{v.position.x, h - v.position.y}, v.color.ToColor(), v.uv});
        for (const GlyphDraw& g : list.glyphs)
            f.uiGlyphs.push_back({static_cast<uint32_t>(g.codepoint), g.pixelSize, {g.origin.x, h - g.origin.y}, g.color.ToColor(),
                                  g.bold, g.outline});
        for (const DrawCommand& c : list.commands) {
            UiCommand cmd;
            cmd.glyphs = c.kind == DrawCommand::Kind::Glyphs;
            if (cmd.glyphs) {
                // `first` counts in uiGlyphs for glyph commands and in uiIndices for the others.
                cmd.first = glyphBase + c.firstGlyph;
                cmd.count = c.glyphCount;
            } else {
                cmd.first = static_cast<uint32_t>(f.uiIndices.size());
                cmd.count = c.indexCount;
                for (uint32_t i = 0; i < c.indexCount && c.firstIndex + i < list.indices.size(); ++i)
                    f.uiIndices.push_back(base + list.indices[c.firstIndex + i]);
                if (c.texture && c.texture->isRenderTexture) {
                    cmd.renderTarget = c.texture->textureId;
                    cmd.targetWidth = c.texture->width;
                    cmd.targetHeight = c.texture->height;
                } else if (c.texture && c.texture->pixels) {
                    // Texture ids count apart from object ids: the top bit keeps the two apart.
                    cmd.image = {c.texture->textureId | (1ull << 63), c.texture->width, c.texture->height,
                                 c.texture->pixels.get()};
                    // The command points at bare pixels, so shared ownership of them goes to the
                    // snapshot; an invalid image is reset and the command stays, without a
                    // picture.
                    if (cmd.image.valid()) f.keepAlive.push_back(c.texture->pixels.shared());
                    else cmd.image = {};
                }
            }
            if (c.clip) {
                cmd.clipped = true;
                cmd.clipX = c.clip->x;
                // Flipping swaps the rectangle's edges, so the new origin comes from the far one:
                // height 1280, y 100 and clip height 50 give 1130.
                cmd.clipY = h - (c.clip->y + c.clip->height);
                cmd.clipW = c.clip->width;
                cmd.clipH = c.clip->height;
            }
            f.uiCommands.push_back(cmd);
        }
    }
}

}  // namespace vessa::gl
