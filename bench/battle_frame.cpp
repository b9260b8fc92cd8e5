// A battle frame of the sample stage at 1024 x 768, drawn headless: the stage's map (its sea
// picture behind four tile layers), the player's submarine, five monsters (the three kinds and
// two more, the boss among them), two torpedoes in flight, a spark effect of 300 living
// particles and the battle HUD (bottom panel, charge bar and the 60-dot trajectory). Each frame
// is the game's own: scheduler tick at 1/60 s on the fake clock, clear, visit, swap, and a
// glFinish so that the rasteriser's work counts.
//
// The reference draws the same textured quads with raw GLES 1.1 calls, one batch per texture:
// one frame of the battle is recorded at the GL calls (every draw's vertices taken through the
// model-view matrix in force, with their texture coordinates and colours; the buffers' contents
// shadowed as they are uploaded), its triangles gathered per texture, and each later frame
// clears, draws every texture's triangles with one glDrawArrays and finishes. Lines and points
// (the HUD draws some) go in one batch per kind. Target: within 1.5x.
#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleFixture.h"
#include "BattleHudWriter.h"
#include "CCEGLView.h"
#include "CCParticleSystem.h"
#include "CCScheduler.h"
#include "FixtureFile.h"
#include "GameScene.h"
#include "MapobjFighter.h"
#include "SCImage.h"
#include "SCParticleSystem.h"
#include "SampleBattle.h"

using namespace core2d;

extern "C" {
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void __real_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void __real_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data);
void __real_glDeleteBuffers(GLsizei n, const GLuint* buffers);
}

namespace {

// ---- the recorder at the GL calls ----

struct Vertex {
    GLfloat x, y, z;
    GLubyte rgba[4];
    GLfloat u, v;
};

// Triangles, lines or points of one texture (0: untextured) and its blending (as the frame drew
// them: a texture is drawn with one blending throughout).
struct BatchKey {
    GLenum kind;
    GLuint texture;
    GLint blendSrc, blendDst;  // 0, 0: blending off
    bool operator<(const BatchKey& o) const
    {
        return std::tie(kind, texture, blendSrc, blendDst) < std::tie(o.kind, o.texture, o.blendSrc, o.blendDst);
    }
};

struct Recorder {
    bool recording = false;
    std::unordered_map<GLuint, std::vector<uint8_t>> buffers;  // every buffer's contents
    std::map<BatchKey, size_t> batchIndex;
    std::vector<std::pair<BatchKey, std::vector<Vertex>>> batches;  // in the order first drawn
    GLfloat projection[16] = {};
    int draws = 0;
    int unreadable = 0;  // draws whose arrays the recorder cannot read
};

Recorder& recorder()
{
    static Recorder r;
    return r;
}

GLuint boundBuffer(GLenum binding)
{
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<GLuint>(name);
}

// The bytes an array pointer names: client memory, or an offset into the bound buffer's shadow.
// Null when the buffer is unknown or the range runs past its end.
const uint8_t* arrayBytes(GLenum bufferBinding, const void* pointer, size_t need)
{
    const GLuint buffer = boundBuffer(bufferBinding);
    if (buffer == 0)
        return static_cast<const uint8_t*>(pointer);
    auto it = recorder().buffers.find(buffer);
    const size_t offset = reinterpret_cast<uintptr_t>(pointer);
    if (it == recorder().buffers.end() || offset > it->second.size() || need > it->second.size() - offset)
        return nullptr;
    return it->second.data() + offset;
}

struct ArrayInfo {
    bool enabled = false;
    GLint size = 0, type = 0, stride = 0;
    const uint8_t* base = nullptr;
};

size_t typeSize(GLint type)
{
    switch (type) {
    case GL_FLOAT: return 4;
    case GL_SHORT: return 2;
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    default: return 0;
    }
}

bool readArray(GLenum array, GLenum sizeQ, GLenum typeQ, GLenum strideQ, GLenum pointerQ, GLenum bufferQ,
               GLuint maxIndex, ArrayInfo& info)
{
    info.enabled = glIsEnabled(array);
    if (!info.enabled)
        return true;
    glGetIntegerv(sizeQ, &info.size);
    glGetIntegerv(typeQ, &info.type);
    glGetIntegerv(strideQ, &info.stride);
    void* pointer = nullptr;
    glGetPointerv(pointerQ, &pointer);
    const size_t element = typeSize(info.type) * static_cast<size_t>(info.size);
    if (element == 0)
        return false;
    if (info.stride == 0)
        info.stride = static_cast<GLint>(element);
    info.base = arrayBytes(bufferQ, pointer, static_cast<size_t>(maxIndex) * static_cast<size_t>(info.stride) + element);
    return info.base != nullptr;
}

float component(const ArrayInfo& a, GLuint index, int k)
{
    const uint8_t* p = a.base + static_cast<size_t>(index) * static_cast<size_t>(a.stride) + typeSize(a.type) * k;
    switch (a.type) {
    case GL_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    case GL_SHORT: {
        int16_t s;
        std::memcpy(&s, p, 2);
        return s;
    }
    case GL_BYTE: return static_cast<int8_t>(*p);
    default: return *p;
    }
}

// One draw call's vertices in the given order, into the batch of its kind and texture.
void recordDraw(GLenum mode, const std::vector<GLuint>& order)
{
    Recorder& r = recorder();
    ++r.draws;
    if (order.empty())
        return;
    GLuint maxIndex = 0;
    for (GLuint i : order)
        maxIndex = std::max(maxIndex, i);
    ArrayInfo pos, col, tex;
    const bool textured = glIsEnabled(GL_TEXTURE_2D);
    if (!readArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
                   GL_VERTEX_ARRAY_POINTER, GL_VERTEX_ARRAY_BUFFER_BINDING, maxIndex, pos) ||
        !pos.enabled ||
        !readArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
                   GL_COLOR_ARRAY_POINTER, GL_COLOR_ARRAY_BUFFER_BINDING, maxIndex, col) ||
        !readArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
                   GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
                   maxIndex, tex)) {
        ++r.unreadable;
        return;
    }
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, r.projection);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);

    auto vertex = [&](GLuint i) {
        Vertex v{};
        const float x = component(pos, i, 0), y = component(pos, i, 1), z = pos.size > 2 ? component(pos, i, 2) : 0;
        v.x = m[0] * x + m[4] * y + m[8] * z + m[12];
        v.y = m[1] * x + m[5] * y + m[9] * z + m[13];
        v.z = m[2] * x + m[6] * y + m[10] * z + m[14];
        for (int k = 0; k < 4; ++k) {
            float c = current[k];
            if (col.enabled && k < col.size)
                c = col.type == GL_UNSIGNED_BYTE ? component(col, i, k) / 255 : component(col, i, k);
            v.rgba[k] = static_cast<GLubyte>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f);
        }
        if (tex.enabled) {
            v.u = component(tex, i, 0);
            v.v = component(tex, i, 1);
        }
        return v;
    };
    const bool hasTexture = textured && tex.enabled && texture != 0;
    GLint src = 0, dst = 0;
    if (glIsEnabled(GL_BLEND)) {
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
    }
    auto batch = [&](GLenum kind) -> std::vector<Vertex>& {
        const BatchKey key{kind, hasTexture ? static_cast<GLuint>(texture) : 0u, src, dst};
        auto [it, added] = r.batchIndex.emplace(key, r.batches.size());
        if (added)
            r.batches.emplace_back(key, std::vector<Vertex>());
        return r.batches[it->second].second;
    };
    const size_t n = order.size();
    switch (mode) {
    case GL_TRIANGLES:
        for (size_t k = 0; k + 2 < n; k += 3)
            for (size_t j = 0; j < 3; ++j)
                batch(GL_TRIANGLES).push_back(vertex(order[k + j]));
        break;
    case GL_TRIANGLE_STRIP:
        for (size_t k = 2; k < n; ++k)
            for (size_t j : {k - 2, k - 1, k})
                batch(GL_TRIANGLES).push_back(vertex(order[j]));
        break;
    case GL_TRIANGLE_FAN:
        for (size_t k = 2; k < n; ++k)
            for (size_t j : {size_t(0), k - 1, k})
                batch(GL_TRIANGLES).push_back(vertex(order[j]));
        break;
    case GL_LINES:
        for (size_t k = 0; k + 1 < n; k += 2)
            for (size_t j : {k, k + 1})
                batch(GL_LINES).push_back(vertex(order[j]));
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (size_t k = 1; k < n; ++k)
            for (size_t j : {k - 1, k})
                batch(GL_LINES).push_back(vertex(order[j]));
        if (mode == GL_LINE_LOOP && n > 2)
            for (size_t j : {n - 1, size_t(0)})
                batch(GL_LINES).push_back(vertex(order[j]));
        break;
    case GL_POINTS:
        for (GLuint i : order)
            batch(GL_POINTS).push_back(vertex(i));
        break;
    default:
        ++r.unreadable;
    }
}

}  // namespace

extern "C" {

void __wrap_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    const GLuint buffer = boundBuffer(target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_ELEMENT_ARRAY_BUFFER_BINDING);
    std::vector<uint8_t>& shadow = recorder().buffers[buffer];
    shadow.assign(static_cast<size_t>(std::max<GLsizeiptr>(size, 0)), 0);
    if (data && size > 0)
        std::memcpy(shadow.data(), data, static_cast<size_t>(size));
    __real_glBufferData(target, size, data, usage);
}

void __wrap_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    const GLuint buffer = boundBuffer(target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_ELEMENT_ARRAY_BUFFER_BINDING);
    std::vector<uint8_t>& shadow = recorder().buffers[buffer];
    if (data && offset >= 0 && size > 0 && static_cast<size_t>(offset + size) <= shadow.size())
        std::memcpy(shadow.data() + offset, data, static_cast<size_t>(size));
    __real_glBufferSubData(target, offset, size, data);
}

void __wrap_glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    for (GLsizei i = 0; i < n; ++i)
        recorder().buffers.erase(buffers[i]);
    __real_glDeleteBuffers(n, buffers);
}

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (recorder().recording && count > 0) {
        std::vector<GLuint> order(static_cast<size_t>(count));
        for (GLsizei i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = static_cast<GLuint>(first + i);
        recordDraw(mode, order);
    }
    __real_glDrawArrays(mode, first, count);
}

void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (recorder().recording && count > 0) {
        const size_t width = type == GL_UNSIGNED_SHORT ? 2 : 1;
        const uint8_t* bytes =
            arrayBytes(GL_ELEMENT_ARRAY_BUFFER_BINDING, indices, static_cast<size_t>(count) * width);
        if (!bytes || (type != GL_UNSIGNED_SHORT && type != GL_UNSIGNED_BYTE)) {
            ++recorder().unreadable;
        } else {
            std::vector<GLuint> order(static_cast<size_t>(count));
            for (size_t i = 0; i < order.size(); ++i) {
                uint16_t s = 0;
                if (width == 2)
                    std::memcpy(&s, bytes + 2 * i, 2);
                else
                    s = bytes[i];
                order[i] = s;
            }
            recordDraw(mode, order);
        }
    }
    __real_glDrawElements(mode, count, type, indices);
}

}  // extern "C"

namespace {

// ---- the battle ----

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kPlayer = 7;
constexpr int kParticles = 300;
constexpr const char* kSparksFile = "5900";

// The sample stage's battle on the battle tests' ground, in a 1024 x 768 window.
class FrameGround : public vqtest::BattleFixture {
public:
    FrameGround()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The software rasteriser draws on the calling thread: the frame's whole work shows in
        // the benchmark's CPU time.
        setenv("LP_NUM_THREADS", "0", 0);
    }
    ~FrameGround() override
    {
        if (!opened)
            return;
        glDisable(GL_SCISSOR_TEST);
        TearDown();
    }
    void TestBody() override {}
    int viewWidth() const override { return kWidth; }
    int viewHeight() const override { return kHeight; }

    // The battle set up and run until the sparks are all alive; empty, or what went wrong.
    std::string open()
    {
        SetUp();
        opened = true;
        if (HasFailure())
            return "no offscreen GL context or battle ground";
        // The test surface is larger than the window: the frame's clear is held to the window.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kWidth, kHeight);
        const std::string root = bundle.path();
        vqfixture::ParticleKeys sparks = vqsample::sampleSparkKeys();
        sparks["maxParticles"] = std::to_string(kParticles);
        sparks["duration"] = "-1";
        sparks["particleLifespan"] = "2";
        sparks["particleLifespanVariance"] = "0";
        sparks["gravityy"] = "-20";
        sparks["speed"] = "40";
        if (!vqsample::writeSampleStage(root) ||
            !vqfixture::writeFile(root + "/common/ani/plist", std::string(kSparksFile) + ".plist",
                                  vqfixture::particlePlist(sparks)))
            return "the sample stage cannot be written";
        std::vector<std::string> looks = vqsample::sampleMonsterLooks();
        looks.insert(looks.end(), {vqsample::kSampleSubLook, vqsample::kSampleTorpedoLook, vqsample::kSampleBlastLook});
        for (const vqfixture::BattleUnitArmature& hud : vqfixture::battleHudArmatures())
            looks.push_back(hud.name);
        for (const std::string& look : looks) {
            const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf(look.c_str());
            if (path.empty())
                return "no armature " + look;
            CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
            VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(look.c_str(), nullptr, nullptr);
        }

        // The stage's map as the map manager launches it: the sea picture behind the map scene.
        GameScene* game = CMapMgr::getSingleton()->getGameScene();
        scene->removeAllElements();
        scene->removeFromParentAndCleanup(true);
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        scene = QZMainScene::node();
        scene->setAnchorPoint(CCPoint(0, 0));
        game->addChild(scene, 0, CMapMgr::MAP_SCENE_TAG);
        if (!scene->launchMap((root + "/common/map/7.tmx").c_str()) ||
            !pumpUntil([this] { return scene->getChildrenCount() > 0; }))
            return "the sample map does not load";
        scene->setMaxScale(static_cast<float>(kHeight) / 640);
        scene->setScale(scene->getMinScale());
        VIZeridu::SCImage* sea = VIZeridu::SCImage::imageWithFile((root + "/common/map/70.jp").c_str());
        if (!sea)
            return "the sea picture does not load";
        game->addChild(sea, -1);

        // The player, five monsters (the boss among them), two torpedoes on their way.
        CFighter* player = addUnit(vqsample::kSampleSubLook, kPlayer, CFighter::kTypePlayer, 6, 20);
        const struct {
            const char* look;
            int col, row, kind;
        } monsters[] = {{"sample_eel", 18, 19, 0}, {"sample_pike", 23, 21, 1}, {"sample_ray", 28, 18, 0},
                        {"sample_eel", 33, 22, 0}, {"sample_boss", 39, 19, 1}};
        for (size_t i = 0; i < std::size(monsters); ++i)
            addUnit(monsters[i].look, 20 + static_cast<int>(i), CFighter::kTypeMonster, monsters[i].col,
                    monsters[i].row, monsters[i].kind);
        for (int i = 0; i < 2; ++i) {
            BombSkillInfo skill;
            skill.id = 31;
            skill.name = vqsample::kSampleTorpedoLook;
            skill.hurtEffect = vqsample::kSampleBlastLook;
            skill.hurtEffect_type = MapobjFighter::kLookArmature;
            skill.hurtEffect_index = std::string(vqsample::kSampleBlastLook) + "_01";
            MapobjFighter* torpedo = MapobjFighter::createSkillobj(skill, true);
            if (!torpedo)
                return "no torpedo";
            torpedo->setPosition(CCPoint(static_cast<float>(300 + 160 * i), static_cast<float>(480 + 40 * i)));
            torpedo->setSkillByFighter(player);
            scene->addElement(torpedo);
        }
        MapobjFighter* effect = MapobjFighter::createParticleSystemobj(kSparksFile, "1000", 1e6f);
        if (!effect || !effect->getParticle())
            return "the sparks do not load";
        effect->setPosition(CCPoint(640, 560));
        scene->addElement(effect);
        sparks_ = effect->getParticle();
        scene->setMapCenter(640, 560);

        // The HUD over it: bottom panel, charge bar, trajectory.
        BattleMge::getSingleton()->setcurPlayID(kPlayer);
        BattleUIMge* hud = BattleUIMge::getSingleton();
        hud->battleUIBzInterfaceNode();
        hud->UpBZNodeAction();  // the player's turn: the panel comes up
        hud->createXuli();
        hud->ScDrawCubicBezier(CCPoint(0, 0), CCPoint(300, 200), CCPoint(600, 100), CCPoint(900, -50), 60, 0, player);
        hud->updateXuli(60);
        for (int i = 0; i < 240 && particles() < kParticles; ++i)
            frames(1);
        if (particles() < kParticles * 9 / 10)
            return "the sparks never reach their count (" + std::to_string(particles()) + ")";
        return {};
    }

    void frame()
    {
        frames(1);
        glFinish();
    }
    unsigned particles() const
    {
        return sparks_ && sparks_->getEffect() ? sparks_->getEffect()->getParticleCount() : 0u;
    }
    using BattleFixture::view;

private:
    bool opened = false;
    VIZeridu::SCParticleSystem* sparks_ = nullptr;
};

void BM_BattleFrame(benchmark::State& state)
{
    FrameGround ground;
    const std::string fault = ground.open();
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    for (auto _ : state)
        ground.frame();
    state.counters["particles"] = ground.particles();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same quads, one glDrawArrays per texture.
void BM_Reference_OneBatchPerTexture(benchmark::State& state)
{
    FrameGround ground;
    const std::string fault = ground.open();
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Recorder& r = recorder();
    r.batches.clear();
    r.batchIndex.clear();
    r.draws = r.unreadable = 0;
    r.recording = true;
    ground.frame();
    r.recording = false;
    if (r.unreadable > 0) {
        state.SkipWithError("a draw of the frame could not be read");
        return;
    }
    size_t vertices = 0;
    for (const auto& [key, batch] : r.batches)
        vertices += batch.size();

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(r.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const auto& [key, batch] : r.batches) {
            if (key.texture) {
                glEnable(GL_TEXTURE_2D);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glBindTexture(GL_TEXTURE_2D, key.texture);
            } else {
                glDisable(GL_TEXTURE_2D);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            if (key.blendSrc || key.blendDst) {
                glEnable(GL_BLEND);
                glBlendFunc(static_cast<GLenum>(key.blendSrc), static_cast<GLenum>(key.blendDst));
            } else {
                glDisable(GL_BLEND);
            }
            glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &batch[0].x);
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), batch[0].rgba);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &batch[0].u);
            __real_glDrawArrays(key.kind, 0, static_cast<GLsizei>(batch.size()));
        }
        ground.view().swapBuffers();
        glFinish();
    }
    state.counters["draws_in_frame"] = r.draws;
    state.counters["batches"] = static_cast<double>(r.batches.size());
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Reference_OneBatchPerTexture)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
