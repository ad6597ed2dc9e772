#include "engine/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <stb/stb_image_write.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/gl/FontAtlas.h"

namespace vessa::gl {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uUseTexture;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uUseTexture != 0) base *= texture(uTex, vUv);
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -normalize(uLightDir)), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    if (uFog != 0) {
        float d = length(vWorld - uCamPos);
        float f = clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

const char* kSkyVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out float vT;
void main() { vT = aPos.y * 0.5 + 0.5; gl_Position = vec4(aPos, 0.999, 1.0); }
)";
const char* kSkyFs = R"(#version 330 core
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, vT); }
)";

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
const char* kParticleFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord - vec2(0.5);
    float a = 1.0 - smoothstep(0.3, 0.5, length(d));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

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

int U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

struct QuadVertex {
    float x, y, u, v, r, g, b, a;
};

}  // namespace

Renderer::Renderer() {
    meshProgram_ = Link(kMeshVs, kMeshFs);
    skyProgram_ = Link(kSkyVs, kSkyFs);
    uiProgram_ = Link(kUiVs, kUiFs);
    particleProgram_ = Link(kParticleVs, kParticleFs);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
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
    font_.reset();
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    for (unsigned p : {meshProgram_, skyProgram_, uiProgram_, particleProgram_}) glDeleteProgram(p);
}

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
    return id;
}

Renderer::GpuMesh& Renderer::Upload(const MeshData& m) {
    GpuMesh& g = meshes_[m.key];
    if (g.vao && g.version == m.version) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    size_t n = m.positions ? m.positions->size() : 0;
    std::vector<float> data;
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = (*m.positions)[i];
        Vector3 nn = m.normals && i < m.normals->size() ? (*m.normals)[i] : Vector3(0, 1, 0);
        Vector2 uv = m.uvs && i < m.uvs->size() ? (*m.uvs)[i] : Vector2(0);
        Color c = m.colors && i < m.colors->size() ? (*m.colors)[i] : Color::white();
        float v[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        data.insert(data.end(), v, v + 12);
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    size_t count = m.indices ? m.indexCount : 0;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), m.indices, GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(count);
    g.version = m.version;
    return g;
}

void Renderer::DrawSky(const FrameSnapshot& f) {
    const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glUseProgram(skyProgram_);
    glUniform4f(U(skyProgram_, "uTop"), f.skyTop.r, f.skyTop.g, f.skyTop.b, 1);
    glUniform4f(U(skyProgram_, "uBottom"), f.skyBottom.r, f.skyBottom.g, f.skyBottom.b, 1);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    for (int a = 1; a < 3; ++a) glDisableVertexAttribArray(a);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawMeshes(const FrameSnapshot& f) {
    glUseProgram(meshProgram_);
    Matrix4x4 vp = f.projection * f.view;
    glUniformMatrix4fv(U(meshProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    Vector3 light = f.lightDirection;
    glUniform3f(U(meshProgram_, "uLightDir"), light.x, light.y, light.z);
    glUniform3f(U(meshProgram_, "uLightColor"), f.lightColor.r * f.lightIntensity, f.lightColor.g * f.lightIntensity,
                f.lightColor.b * f.lightIntensity);
    glUniform3f(U(meshProgram_, "uAmbient"), f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform1i(U(meshProgram_, "uFog"), f.fog ? 1 : 0);
    glUniform3f(U(meshProgram_, "uFogColor"), f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1f(U(meshProgram_, "uFogStart"), f.fogStart);
    glUniform1f(U(meshProgram_, "uFogEnd"), f.fogEnd);
    glUniform3f(U(meshProgram_, "uCamPos"), f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    glUniform1i(U(meshProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const MeshDraw& d : f.meshes) {
        if (!d.mesh.positions || !d.mesh.indices || d.mesh.indexCount == 0) continue;
        GpuMesh& g = Upload(d.mesh);
        glUniformMatrix4fv(U(meshProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(d.model));
        glUniform4f(U(meshProgram_, "uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform1i(U(meshProgram_, "uUnlit"), d.unlit ? 1 : 0);
        auto tex = textures_.find(d.texture);
        glUniform1i(U(meshProgram_, "uUseTexture"), tex != textures_.end() ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, tex != textures_.end() ? tex->second : whiteTexture_);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void Renderer::DrawParticles(const FrameSnapshot& f) {
    if (f.particles.empty()) return;
    std::vector<float> data;
    data.reserve(f.particles.size() * 8);
    for (auto& p : f.particles) {
        float v[8] = {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a};
        data.insert(data.end(), v, v + 8);
    }
    glUseProgram(particleProgram_);
    Matrix4x4 vp = f.projection * f.view;
    glUniformMatrix4fv(U(particleProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1f(U(particleProgram_, "uViewportHeight"), static_cast<float>(f.height));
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
    glEnable(GL_PROGRAM_POINT_SIZE);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(f.particles.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::Draw2D(const FrameSnapshot& f) {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_);
    glUniform2f(U(uiProgram_, "uScreen"), static_cast<float>(f.width), static_cast<float>(f.height));
    glUniform1i(U(uiProgram_, "uTex"), 0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = sizeof(QuadVertex);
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
        QuadVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
            cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
        v.insert(v.end(), {a, b, cc, a, cc, d});
    };
    // Quads, batched while the texture stays the same.
    std::vector<QuadVertex> batch;
    int batchTexture = -1;
    auto flush = [&](bool alphaTexture, unsigned glTexture) {
        if (batch.empty()) return;
        glUniform1i(U(uiProgram_, "uAlphaTexture"), alphaTexture ? 1 : 0);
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
            flush(false, glTex(batchTexture));
            batchTexture = q.texture;
        }
        pushQuad(batch, q.x, q.y, q.x + q.w, q.y + q.h, q.u0, q.v0, q.u1, q.v1, q.color);
    }
    flush(false, glTex(batchTexture));
    if (font_ && font_->ok()) {
        for (const Text2D& t : f.texts) {
            int px = std::max(1, static_cast<int>(t.size + 0.5f));
            float width = font_->Measure(t.text, px);
            float x = t.x - (t.align == TextAlign::Center ? width / 2 : t.align == TextAlign::Right ? width : 0);
            for (uint32_t cp : FontAtlas::DecodeUtf8(t.text)) {
                const Glyph* g = font_->Get(cp, px);
                if (!g) continue;
                float x0 = x + g->bearingX, y0 = t.y - g->bearingY;
                pushQuad(batch, x0, y0, x0 + g->width, y0 + g->height, g->u0, g->v0, g->u1, g->v1, t.color);
                x += g->advance;
            }
        }
        flush(true, font_->texture());
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Render(const FrameSnapshot& f) {
    glViewport(0, 0, f.width, f.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glClearColor(f.skyBottom.r, f.skyBottom.g, f.skyBottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(f);
    DrawMeshes(f);
    DrawParticles(f);
    Draw2D(f);
    DrawCanvases(f);
}

void Renderer::DrawCanvases(const FrameSnapshot& f) {
    if (f.uiCommands.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_);
    glUniform2f(U(uiProgram_, "uScreen"), static_cast<float>(f.width), static_cast<float>(f.height));
    glUniform1i(U(uiProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = sizeof(QuadVertex);
    std::vector<QuadVertex> batch;
    auto draw = [&](bool alpha, unsigned texture) {
        if (batch.empty()) return;
        glUniform1i(U(uiProgram_, "uAlphaTexture"), alpha ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(QuadVertex)), batch.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        batch.clear();
    };
    for (const UiCommand& c : f.uiCommands) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<int>(c.clipX), static_cast<int>(f.height - c.clipY - c.clipH),
                      static_cast<int>(c.clipW), static_cast<int>(c.clipH));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (!c.glyphs) {
            for (uint32_t i = c.first; i < c.first + c.count && i < f.uiIndices.size(); ++i) {
                uint32_t vi = f.uiIndices[i];
                if (vi >= f.uiVertices.size()) continue;
                const auto& v = f.uiVertices[vi];
                batch.push_back({v.position.x, v.position.y, 0, 0, v.color.r, v.color.g, v.color.b, v.color.a});
            }
            draw(false, whiteTexture_);
        } else if (font_ && font_->ok()) {
            for (uint32_t i = c.first; i < c.first + c.count && i < f.uiGlyphs.size(); ++i) {
                const UiGlyph& g = f.uiGlyphs[i];
                const Glyph* gl = font_->Get(g.codepoint, std::max(1, static_cast<int>(g.size + 0.5f)));
                if (!gl || gl->width == 0) continue;
                float x0 = g.origin.x + gl->bearingX, y0 = g.origin.y - gl->bearingY;
                float x1 = x0 + gl->width, y1 = y0 + gl->height;
                const Color& k = g.color;
                QuadVertex a{x0, y0, gl->u0, gl->v0, k.r, k.g, k.b, k.a}, b{x1, y0, gl->u1, gl->v0, k.r, k.g, k.b, k.a},
                    cc{x1, y1, gl->u1, gl->v1, k.r, k.g, k.b, k.a}, d{x0, y1, gl->u0, gl->v1, k.r, k.g, k.b, k.a};
                batch.insert(batch.end(), {a, b, cc, a, cc, d});
            }
            draw(true, font_->texture());
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Finish() const { glFinish(); }

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's rows start at the bottom.
    std::vector<uint8_t> flipped(px.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(px.begin() + static_cast<long>(y * row), px.begin() + static_cast<long>((y + 1) * row),
                  flipped.begin() + static_cast<long>((height - 1 - y) * row));
    return flipped;
}

float Renderer::MeasureText(const std::string& text, float size) {
    return font_ && font_->ok() ? font_->Measure(text, std::max(1, static_cast<int>(size + 0.5f))) : 0.f;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace vessa::gl
