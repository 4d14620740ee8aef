/*
 * Draws queued sprite batches, single textures and full-screen passes with OpenGL ES, whose
 * context must be current throughout. `Draw` and the quad methods share one vertex array and its
 * two buffers, uploading their geometry afresh each time. `UseMaterial` picks the program through
 * `ProgramFor`, which compiles each variant on first use, and binds its textures and values; the
 * blend mode is set after it and before the draw call. `SetTarget` chooses where drawing lands and
 * stays in force until changed, and `EndFrame` drops the programs of shaders that are gone.
 */
#include "engine/backend/sdl/GlGraphicsDevice.h"

#include <cstddef>
#include <cstring>

#include "engine/backend/sdl/GlApi.h"

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlTextureCache.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Two floats of position, two of texture coordinates and four of color make 32 bytes with no
// padding between vertices.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are uploaded as they are queued");

// Color and alpha blend separately so that the target's alpha stays a true coverage: 0.5 drawn
// over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75, where the color factors would give 0.5. Additive light
// leaves the target's alpha as it was.
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            return;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            return;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
    }
}

// A shader with index 3, generation 2 and keywords A and B gives "3:2 A B". The generation keeps
// apart shaders that share an index. Keyword order counts: "B A" is a different key and is
// compiled as a program of its own.
std::string ProgramKey(const Shader& shader, const std::vector<std::string>& keywords) {
    std::string key =
        std::to_string(shader.Id().index) + ":" + std::to_string(shader.Id().generation);
    for (const std::string& k : keywords) key += " " + k;
    return key;
}

}  // namespace

GlGraphicsDevice::GlGraphicsDevice(std::shared_ptr<Shader> spriteShader,
                                   std::shared_ptr<Shader> blitShader)
    : m_spriteShader(std::move(spriteShader)),
      m_blitShader(std::move(blitShader)),
      m_white(std::make_shared<Texture>("white", 1, 1)),
      m_textures(std::make_unique<GlTextureCache>()) {
    m_white->Fill(Color::White());
    // The built-in programs are built now: without them nothing can be drawn.
    for (const Shader* shader : {m_spriteShader.get(), m_blitShader.get()})
        if (!ProgramFor(*shader, {}))
            throw RenderFileError("built-in shader '" + shader->Name() + "' does not build");

    // Made only after both programs have built: the destructor does not run when a constructor
    // throws, so names made earlier would leak.
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The vertex array remembers this binding, which is why the drawing methods bind it and then
    // upload indices without binding the index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(GlProgram::kPosition);
    glEnableVertexAttribArray(GlProgram::kUv);
    glEnableVertexAttribArray(GlProgram::kColor);
    // Each attribute keeps the buffer bound to `GL_ARRAY_BUFFER` at this call, so the vertex
    // buffer has to be bound first. Later uploads replace its contents, not its name, and the
    // layout stays valid.
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

GlGraphicsDevice::~GlGraphicsDevice() {
    if (m_lastFrameDrawn) glDeleteSync(static_cast<GLsync>(m_lastFrameDrawn));
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
}

// At least 1 each way, since `BlitRegion` divides by the screen's size.
void GlGraphicsDevice::SetScreenSize(int width, int height) {
    m_screenWidth = width < 1 ? 1 : width;
    m_screenHeight = height < 1 ? 1 : height;
}

size_t GlGraphicsDevice::TextureCount() const {
    return m_textures->Count();
}

void GlGraphicsDevice::BeginFrame() {
    m_drawCalls = 0;
}

void GlGraphicsDevice::EndFrame() {
    m_textures->Sweep();
    // Entries that failed to build go too, since they also carry their shader's id.
    std::erase_if(m_programs,
                  [](const auto& entry) { return !Object::Resolve(entry.second.first); });
}

// Returns null for a variant that does not build. The program belongs to `m_programs`: new entries
// do not move it, but `EndFrame` may delete it, so the pointer is not for keeping across frames.
GlProgram* GlGraphicsDevice::ProgramFor(const Shader& shader,
                                        const std::vector<std::string>& keywords) {
    const std::string key = ProgramKey(shader, keywords);
    auto it = m_programs.find(key);
    if (it == m_programs.end()) {
        std::unique_ptr<GlProgram> program;
        try {
            program = std::make_unique<GlProgram>(shader, keywords);
        } catch (const RenderFileError& e) {
            // Logged once; the variant stays empty so it is not compiled again every frame.
            Log::Error(e.what());
        }
        it = m_programs.emplace(key, std::make_pair(shader.Id(), std::move(program))).first;
    }
    return it->second.second.get();
}

// Null means the screen. The viewport goes with the framebuffer, or a target of another size would
// be drawn at the previous one's scale.
void GlGraphicsDevice::SetTarget(RenderTexture* target) {
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_textures->Framebuffer(*target));
        glViewport(0, 0, target->Width(), target->Height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_screenWidth, m_screenHeight);
    }
}

void GlGraphicsDevice::Clear(bool color, bool depth, Color background) {
    GLbitfield mask = 0;
    if (color) {
        glClearColor(background.r, background.g, background.b, background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) mask |= GL_DEPTH_BUFFER_BIT;
    if (mask) glClear(mask);
}

// Makes the program current with its matrix, textures and values, or returns null and leaves the
// current program alone. The blend mode is left to the caller.
GlProgram* GlGraphicsDevice::UseMaterial(const Material* material, const Shader& fallback,
                                         const Texture* mainTexture, const Matrix4& toClip) {
    // A material without a shader draws with the fallback, but its keywords and values still
    // apply.
    const Shader& shader = material && material->GetShader() ? *material->GetShader() : fallback;
    static const std::vector<std::string> kNoKeywords;
    GlProgram* found = ProgramFor(shader, material ? material->Keywords() : kNoKeywords);
    if (!found) return nullptr;
    GlProgram& program = *found;
    // Must come before the uniforms below, because `glUniform` calls write to the program in use.
    glUseProgram(program.Handle());
    glUniformMatrix4fv(program.Uniform("u_matrix"), 1, GL_FALSE, &toClip[0][0]);

    GLint unit = 0;
    // A sampler the program lacks takes no texture unit, so units are handed out without gaps from
    // 0.
    auto bindSampler = [&](const std::string& name, const Texture& texture) {
        GLint location = program.Uniform(name);
        if (location < 0) return;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, m_textures->Bind(texture));
        glUniform1i(location, unit);
        ++unit;
    };
    // The caller's texture wins over a `_MainTex` of the material's own, which the loop below
    // skips. With no texture given, the 1 × 1 white one is bound.
    bindSampler("_MainTex", mainTexture ? *mainTexture : *m_white);
    if (material) {
        for (const auto& [name, texture] : material->Textures())
            if (name != "_MainTex") bindSampler(name, *texture);
        for (const auto& [name, value] : material->Floats())
            if (GLint location = program.Uniform(name); location >= 0)
                program.SetFloat(location, value);
        for (const auto& [name, c] : material->Colors())
            if (GLint location = program.Uniform(name); location >= 0)
                program.SetColor(location, c);
    }
    program.ResetUnset();
    // Later `glBindTexture` calls, such as the one in `CopyRegion`, act on the active unit, so it
    // goes back to 0.
    glActiveTexture(GL_TEXTURE0);
    return &program;
}

// Uploads the whole queue once, then draws each batch as a range of its sorted indices. A batch
// whose program did not build is skipped and not counted.
void GlGraphicsDevice::Draw(const RenderQueue& queue, const Matrix4& toClip) {
    if (queue.Batches().empty()) return;
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(queue.Vertices().size() * sizeof(Vertex)),
                 queue.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(queue.SortedIndices().size() * sizeof(uint32_t)),
                 queue.SortedIndices().data(), GL_STREAM_DRAW);
    for (const DrawBatch& batch : queue.Batches()) {
        if (!UseMaterial(batch.material, *m_spriteShader, batch.texture, toClip)) continue;
        ApplyBlend(batch.material ? batch.material->Blend() : BlendMode::Alpha);
        // With a buffer bound, the last argument is a byte offset rather than an address: a first
        // index of 6 becomes 24.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
        ++m_drawCalls;
    }
}

// Corners go round the quad in order, as its two triangles share the diagonal from 0 to 2. This
// overwrites the geometry `Draw` uploaded. The caller has already set the program, blending and
// target.
void GlGraphicsDevice::DrawQuad(const Vertex (&corners)[4]) {
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

void GlGraphicsDevice::Blit(const Texture& source, RenderTexture* destination,
                            const Material* material) {
    BlitRegion(source, destination, material,
               {0, 0, float(destination ? destination->Width() : m_screenWidth),
                float(destination ? destination->Height() : m_screenHeight)});
}

// `pixels` is measured in the destination from its bottom left, OpenGL's origin. The same
// fractions serve as texture coordinates, so each part of the source lands at its own place in the
// picture.
void GlGraphicsDevice::BlitRegion(const Texture& source, RenderTexture* destination,
                                  const Material* material, const Rect& pixels) {
    SetTarget(destination);
    // A pass whose shader does not build still shows the picture, unchanged.
    if (!UseMaterial(material, *m_blitShader, &source, Matrix4(1)))
        UseMaterial(nullptr, *m_blitShader, &source, Matrix4(1));
    // A pass replaces what it covers.
    ApplyBlend(BlendMode::Opaque);
    const float w = float(destination ? destination->Width() : m_screenWidth);
    const float h = float(destination ? destination->Height() : m_screenHeight);
    // In a target 200 wide, x = 50 and width 100 give u from 0.25 to 0.75, which in clip space is
    // -0.5 to 0.5.
    const float u0 = pixels.x / w, u1 = pixels.XMax() / w;
    const float v0 = pixels.y / h, v1 = pixels.YMax() / h;
    const Color white = Color::White();
    const Vertex corners[4] = {{{u0 * 2 - 1, v0 * 2 - 1}, {u0, v0}, white},
                               {{u1 * 2 - 1, v0 * 2 - 1}, {u1, v0}, white},
                               {{u1 * 2 - 1, v1 * 2 - 1}, {u1, v1}, white},
                               {{u0 * 2 - 1, v1 * 2 - 1}, {u0, v1}, white}};
    DrawQuad(corners);
}

// Copies between equal positions in both images, reading the framebuffer that `SetTarget` binds;
// `from` is still the target afterwards. Fractions of a pixel are cut off: 10.7 becomes 10.
void GlGraphicsDevice::CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to) {
    SetTarget(from);
    // Binding makes the destination's storage if it has none yet.
    glBindTexture(GL_TEXTURE_2D, m_textures->Bind(to));
    const GLint x = GLint(pixels.x), y = GLint(pixels.y);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, GLsizei(pixels.width),
                        GLsizei(pixels.height));
}

void GlGraphicsDevice::DrawTexture(const Rect& rect, const Texture& texture,
                                   const Matrix4& toClip) {
    if (!UseMaterial(nullptr, *m_spriteShader, &texture, toClip)) return;
    ApplyBlend(BlendMode::Alpha);
    // The image's top edge (v = 1) goes to rect.y.
    const Color white = Color::White();
    const Vertex corners[4] = {{{rect.x, rect.YMax()}, {0, 0}, white},
                               {{rect.XMax(), rect.YMax()}, {1, 0}, white},
                               {{rect.XMax(), rect.y}, {1, 1}, white},
                               {{rect.x, rect.y}, {0, 1}, white}};
    DrawQuad(corners);
}

void GlGraphicsDevice::Finish() {
    glFinish();
}

// Waits for the frame before this one, then leaves a fence behind this one's commands. The CPU
// thus runs at most about one frame ahead, which bounds input delay; the first call has nothing to
// wait for.
void GlGraphicsDevice::LimitFramesInFlight() {
#ifndef __EMSCRIPTEN__  // WebGL2 forbids a CPU wait; the browser keeps its frames in step
    if (auto previous = static_cast<GLsync>(m_lastFrameDrawn)) {
        constexpr GLuint64 kSecond = 1'000'000'000;  // nanoseconds; a lost GPU stalls no longer
        // The flush bit sends the fence to the GPU if it is still pending, without which the wait
        // might run its full second. A timeout is not an error here: the frame goes on.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(previous);
    }
    m_lastFrameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

// Stalls until the GPU has drawn everything queued for the target, as the pixels go straight to
// memory. The target remains bound afterwards.
std::shared_ptr<Texture> GlGraphicsDevice::ReadPixels(RenderTexture* target) {
    SetTarget(target);
    const int w = target ? target->Width() : m_screenWidth;
    const int h = target ? target->Height() : m_screenHeight;
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    auto image = std::make_shared<Texture>(target ? target->Name() : "screen", w, h);
    const size_t row = size_t(w) * 4;
    // OpenGL's first row is the bottom one and the image's is the top, so rows swap ends: with a
    // height of 3, row 0 comes from 2, 1 from 1 and 2 from 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(image->PixelData() + size_t(y) * row, &rows[size_t(h - 1 - y) * row], row);
    image->MarkChanged();
    return image;
}

}  // namespace Engine
