/*
 * Checks particle emitters from their property list description to the quads they draw. A test
 * starts from a map of fields, changes some, writes it as a plist into the temporary folder,
 * creates the emitter from that path and lets time pass, mostly on a running scene. It then looks
 * at counts, particle state, frame statistics or the log. Expected numbers follow from the fields,
 * such as rate times seconds, so a change to the shared base fields shifts many of them. The later
 * tests cover damaged fields, embedded textures and the decoding beneath them.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/particles/EmbeddedImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Scene.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// Collects the vertices of each submitted batch in drawing order and ignores indices, draw state
// and render targets, so a test can measure where quads land in the world.
class CapturingRenderer : public Renderer {
public:
    std::vector<Vertex> vertices;

protected:
    void submit(const DrawState&, const Vertex* v, std::size_t n, const std::uint16_t*,
                std::size_t) override {
        vertices.insert(vertices.end(), v, v + n);
    }
    void onBeginFrame(Color4F) override {}
    void onEndFrame() override {}
    void onPushTarget(RenderTarget*, bool, Color4F) override {}
    void onPopTarget(RenderTarget*) override {}
};

using Fields = std::map<std::string, std::string>;  // key -> XML element, e.g. "<real>1</real>"

// std::to_string prints plain decimals with six places, so 0.25 becomes 0.250000 and 1e30 is
// written out in full. It follows the C locale, which matters where a test switches to a decimal
// comma.
std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}
// Nothing is escaped, so the text must not contain '<' or '&'.
std::string text(const std::string& s) {
    return "<string>" + s + "</string>";
}

// Packs three bytes into 24 bits and cuts them into four 6-bit indices: {1, 2, 3} is 0x010203,
// giving 0, 16, 8, 3 and so "AQID". Missing bytes count as zero and their characters become '=':
// {1} alone gives "AQ==".
std::string base64(const std::vector<std::uint8_t>& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        std::uint32_t v =
            in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& in) {
    z_stream zs;
    // Zeroed allocator fields make zlib use its own memory functions.
    std::memset(&zs, 0, sizeof zs);
    // Window bits 31 is 15 for the largest window plus 16, which asks zlib for a gzip header and
    // trailer instead of its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized for the worst case up front, so the single deflate call with Z_FINISH
    // can complete; it is cut to the real length afterwards.
    std::vector<std::uint8_t> out(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

class ParticleTest : public DirectorFixture {
protected:
    // A steady emitter: 10 particles a second that live 10 s and stand still.
    Fields base() const {
        // The rate is 100 / 10 = 10 particles a second. Duration -1 means emission without end,
        // and with finish size -1 the particles keep their start size of 8, which the position
        // test measures.
        return {{"maxParticles", real(100)},    {"particleLifespan", real(10)},
                {"duration", real(-1)},         {"speed", real(0)},
                {"startParticleSize", real(8)}, {"finishParticleSize", real(-1)}};
    }

    std::string write(const std::string& name, const Fields& f) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& [k, v] : f) xml += "<key>" + k + "</key>" + v + "\n";
        xml += "</dict></plist>\n";
        std::string path = (tempDir() / name).string();
        // The temporary stream is closed at the end of the statement, so the text is fully on disk
        // before the path is returned. A second call with the same name replaces the file.
        std::ofstream(path) << xml;
        return path;
    }

    // Makes a white picture at alpha 128, which lets a premultiplied texture be told from a
    // straight one. It goes through a file because writePng takes a path, and is read back in
    // binary mode.
    std::vector<std::uint8_t> pngBytes(int w, int h) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 128;
        std::string p = (tempDir() / "tmp.png").string();
        EXPECT_TRUE(Image::writePng(p, w, h, rgba.data()));
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A failed load returns null but still runs an empty scene, so callers check the result first.
    // The returned reference keeps the emitter alive even if it removes itself from the scene.
    RefPtr<ParticleSystem> onStage(const Fields& f, RefPtr<Scene>* sceneOut = nullptr) {
        RefPtr<ParticleSystem> ps = ParticleSystem::create(write("p.plist", f));
        RefPtr<Scene> scene = Scene::create();
        if (ps) scene->addChild(ps);
        run(scene);
        if (sceneOut) *sceneOut = scene;
        return ps;
    }
};

TEST_F(ParticleTest, EmitsTheDescribedCount) {
    struct Case {
        float maxParticles, lifespan, seconds;
        int expected;
    };
    // rate = maxParticles / lifespan; the last case reaches the cap while particles keep dying.
    for (Case c : {Case{100, 10, 2, 20}, Case{30, 1, 0.5f, 15}, Case{20, 0.5f, 3, 20}}) {
        Fields f = base();
        f["maxParticles"] = real(c.maxParticles);
        f["particleLifespan"] = real(c.lifespan);
        RefPtr<ParticleSystem> ps = onStage(f);
        ASSERT_TRUE(ps);
        EXPECT_FLOAT_EQ(ps->getEmissionRate(), c.maxParticles / c.lifespan);
        advance(c.seconds);
        EXPECT_NEAR(static_cast<int>(ps->particleCount()), c.expected, 1)
            << c.maxParticles << "/" << c.lifespan;
        EXPECT_LE(ps->particleCount(), static_cast<std::size_t>(c.maxParticles));
        // Each live particle is one quad, and all of them go out in a single draw call.
        EXPECT_EQ(renderer().lastFrameStats().quads, ps->particleCount());
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
    }
}

TEST_F(ParticleTest, PausesWithTheNode) {
    RefPtr<ParticleSystem> ps = onStage(base());
    advance(1);
    std::size_t n = ps->particleCount();
    // Particles live 10 s and the test runs for 3 s, so none dies and a changed count could only
    // come from emission.
    ps->pauseSchedulerAndActions();
    advance(1);
    EXPECT_EQ(ps->particleCount(), n);
    ps->resumeSchedulerAndActions();
    advance(1);
    EXPECT_GT(ps->particleCount(), n);
}

TEST_F(ParticleTest, DurationEndsEmissionAndAutoRemoveRemoves) {
    for (bool autoRemove : {false, true}) {
        Fields f = base();
        f["duration"] = real(0.5);
        f["maxParticles"] = real(10);
        f["particleLifespan"] = real(0.25);
        RefPtr<Scene> scene;
        RefPtr<ParticleSystem> ps = onStage(f, &scene);
        ps->setAutoRemoveOnFinish(autoRemove);
        // Emission lasts 0.5 s and a particle lives 0.25 s. The checks fall at 0.4 s while
        // emitting, at 0.6 s after the end, and at 1.1 s when the last particle, born by 0.5 s, is
        // long gone.
        advance(0.4f);
        EXPECT_TRUE(ps->isActive());
        EXPECT_GT(ps->particleCount(), 0u);
        advance(0.2f);
        EXPECT_FALSE(ps->isActive());
        advance(0.5f);
        EXPECT_EQ(ps->particleCount(), 0u);
        EXPECT_EQ(ps->getParent() == nullptr, autoRemove);
        EXPECT_EQ(scene->getChildrenCount(), autoRemove ? 0u : 1u);

        // Stop and reset by hand.
        ps->resetSystem();
        EXPECT_TRUE(ps->isActive());
        ps->stopSystem();
        EXPECT_FALSE(ps->isActive());
    }
}

TEST_F(ParticleTest, RadiusModeParticlesOrbit) {
    Fields f = base();
    f["emitterType"] = "<integer>1</integer>";
    // Equal radii keep the orbit at 50, so only the angle changes in the first half. At 90 degrees
    // a second, 0.5 s turns a particle by 45.
    f["maxRadius"] = real(50);
    f["minRadius"] = real(50);
    f["rotatePerSecond"] = real(90);
    f["angleVariance"] = real(180);
    RefPtr<ParticleSystem> ps = onStage(f);
    advance(0.5f);
    ASSERT_GT(ps->particleCount(), 2u);
    // Index 0 names the same particle in both samples, because none dies within the 10 s lifespan
    // and new ones do not displace it.
    Vec2 before = ps->particles()[0].pos;
    advance(0.5f);
    Vec2 after = ps->particles()[0].pos;
    for (const Particle& p : ps->particles()) EXPECT_NEAR(p.pos.length(), 50, 0.01);
    float turned = radiansToDegrees(std::atan2(after.y, after.x) - std::atan2(before.y, before.x));
    // Start angles lie all around the circle, and atan2 jumps from 180 to -180 degrees. Going from
    // 170 to 215 reads as 170 and -145, a difference of -315, which this turns back into 45.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 45, 2);

    // The radius moves from maxRadius towards minRadius over the life.
    f["minRadius"] = real(0);
    RefPtr<ParticleSystem> shrinking = onStage(f);
    // The first particle appears about 0.1 s in, so it is near the middle of its 10 s life and
    // halfway from 50 to 0. The radius shrinks by 5 a second, so the tolerance of 1 allows 0.2 s
    // of age.
    advance(5.05f);
    EXPECT_NEAR(shrinking->particles()[0].pos.length(), 25, 1);
}

TEST_F(ParticleTest, GravityModeAccelerates) {
    Fields f = base();
    f["gravityy"] = real(-100);
    RefPtr<ParticleSystem> ps = onStage(f);
    advance(1.1f);
    ASSERT_GT(ps->particleCount(), 0u);
    const Particle& first = ps->particles()[0];
    // With speed 0, gravity alone acts: after about 1 s the velocity is -100 and the fall is half
    // of 100 times 1 squared, about 50. The limit of -40 leaves room for the exact age.
    EXPECT_NEAR(first.dir.y, -100, 5);  // ~1 s old
    EXPECT_LT(first.pos.y, -40);
    EXPECT_NEAR(first.pos.x, 0, 1e-3);
}

TEST_F(ParticleTest, SeededRunsRepeat) {
    Fields f = base();
    f["speed"] = real(40);
    f["angleVariance"] = real(180);
    // The two adjacent literals join into the single key startColorVarianceRed.
    f["startColorVariance"
      "Red"] = real(0.5);
    auto runOnce = [&] {
        // Seeding comes before the emitter is created, so random numbers drawn during creation
        // repeat as well. Frames are stepped by hand, with no scene involved.
        Random::shared().seed(7);
        RefPtr<ParticleSystem> ps = ParticleSystem::create(write("p.plist", f));
        for (int i = 0; i < 60; ++i) ps->update(kFrame);
        std::vector<float> out;
        for (const Particle& p : ps->particles()) out.insert(out.end(), {p.pos.x, p.pos.y, p.color.r});
        return out;
    };
    std::vector<float> a = runOnce(), b = runOnce();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(ParticleTest, PositionTypesAnchorParticles) {
    struct Case {
        PositionType type;
        Vec2 expected;  // world centre of the particles after the moves
    };
    // The emitter moves from (100, 100) to (200, 100) and its parent from (0, 0) to (0, 50). Free
    // particles ignore both moves, Relative ones follow only the parent, and Grouped ones follow
    // both.
    for (Case c : {Case{PositionType::Free, {100, 100}}, Case{PositionType::Relative, {100, 150}},
                   Case{PositionType::Grouped, {200, 150}}}) {
        RefPtr<ParticleSystem> ps = ParticleSystem::create(write("p.plist", base()));
        ASSERT_TRUE(ps);
        ps->setPositionType(c.type);
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Node> holder = Node::create();
        scene->addChild(holder);
        holder->addChild(ps);
        ps->setPosition(100, 100);
        run(scene);
        advance(0.5f);
        ASSERT_GT(ps->particleCount(), 0u);
        ps->setPosition(200, 100);   // the emitter moves
        holder->setPosition(0, 50);  // and its parent too
        // The scene is drawn directly, without advancing time after the moves, so no particle is
        // born at the new place and the first quad shows an old one.
        CapturingRenderer r;
        r.beginFrame();
        scene->visit(r, AffineTransform::identity());
        r.endFrame();
        ASSERT_EQ(r.vertices.size(), ps->particleCount() * 4);
        // Vertices 0 and 3 are opposite corners of the first quad, so their mean is its centre and
        // their distance in x is its width. Speed is 0, so that centre is also where it was
        // emitted.
        float cx = (r.vertices[0].x + r.vertices[3].x) / 2, cy = (r.vertices[0].y + r.vertices[3].y) / 2;
        EXPECT_NEAR(cx, c.expected.x, 0.01) << static_cast<int>(c.type);
        EXPECT_NEAR(cy, c.expected.y, 0.01) << static_cast<int>(c.type);
        EXPECT_NEAR(r.vertices[3].x - r.vertices[0].x, 8, 0.01);  // the particle size
    }
}

TEST_F(ParticleTest, BadFieldsAreClampedWithALogLine) {
    struct Case {
        const char* key;
        std::string value;
        float (*read)(const ParticleSystem&);
        float expected;
    };
    // Numbers out of range move to the nearest limit: 1e9 particles become 10000, duration -7
    // becomes -1 and red 7 becomes 1. An unknown emitter type or blend factor, or text that is no
    // number, falls back to a default instead.
    const Case cases[] = {
        {"maxParticles", real(1e9), [](const ParticleSystem& p) { return float(p.getTotalParticles()); },
         10000},
        {"maxParticles", real(-5), [](const ParticleSystem& p) { return float(p.getTotalParticles()); }, 0},
        {"particleLifespan", real(-1), [](const ParticleSystem& p) { return p.config().lifespan; }, 0},
        {"duration", real(-7), [](const ParticleSystem& p) { return p.getDuration(); }, -1},
        {"emitterType", real(5), [](const ParticleSystem& p) { return float(p.config().mode); }, 0},
        {"blendFuncSource", real(12345), [](const ParticleSystem& p) { return float(p.getBlendFunc().src); },
         0x0302},
        {"startParticleSize", text("big"), [](const ParticleSystem& p) { return p.config().startSize; }, 0},
        {"speed", real(1e30), [](const ParticleSystem& p) { return p.config().speed; }, 1e6f},
        {"startColorRed", real(7), [](const ParticleSystem& p) { return p.config().startColor.r; }, 1},
    };
    for (const Case& c : cases) {
        // Old lines are dropped so that the log check below can only match what this field caused.
        clearLog();
        Fields f = base();
        f[c.key] = c.value;
        RefPtr<ParticleSystem> ps = onStage(f);
        ASSERT_TRUE(ps) << c.key;
        EXPECT_FLOAT_EQ(c.read(*ps), c.expected) << c.key;
        EXPECT_TRUE(logged(c.key)) << c.key;
        // The cases include a lifespan of 0, where maxParticles / lifespan would divide by zero,
        // so running for a while matters as much as the value read.
        advance(0.5f);  // and it runs without harm
        EXPECT_LE(ps->particleCount(), 10000u);
    }
}

// A C locale with a decimal comma changes nothing: numbers in <real> elements and numbers that
// particle editors write as text read as with '.', and damaged text still gives the default.
TEST_F(ParticleTest, ReadsNumbersTheSameUnderADecimalCommaLocale) {
    Fields f = base();  // written before the switch: its numbers come from the C library
    test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    struct Case {
        const char* key;
        std::string element;
        float (*read)(const ParticleConfig&);
        float expected;
        bool logs;
    };
    const Case cases[] = {
        {"particleLifespan", "<real>2.5</real>", [](const ParticleConfig& c) { return c.lifespan; }, 2.5f,
         false},
        {"angle", text("12.5"), [](const ParticleConfig& c) { return c.angle; }, 12.5f, false},
        {"speed", text(" +7.25 "), [](const ParticleConfig& c) { return c.speed; }, 7.25f, false},
        {"gravityx", text("-1.5e1"), [](const ParticleConfig& c) { return c.gravity.x; }, -15.f, false},
        {"startColorRed", text("0.5"), [](const ParticleConfig& c) { return c.startColor.r; }, 0.5f, false},
        {"startParticleSize", text("1,5"), [](const ParticleConfig& c) { return c.startSize; }, 0, true},
        {"rotationStart", text("3.5 degrees"), [](const ParticleConfig& c) { return c.startSpin; }, 0, true},
    };
    for (const Case& c : cases) {
        clearLog();
        // Each case changes a copy, so an odd field from one round does not reach the next. The
        // elements are literal strings because real() would print a comma under this locale.
        Fields one = f;
        one[c.key] = c.element;
        RefPtr<ParticleSystem> ps = onStage(one);
        ASSERT_TRUE(ps) << c.key;
        EXPECT_FLOAT_EQ(c.read(ps->config()), c.expected) << c.key;
        // Compared in both directions: good text must stay silent, and "1,5" or "3.5 degrees" must
        // log the key instead of passing as 1 or 3.5.
        EXPECT_EQ(logged(c.key), c.logs) << c.key;
    }
}

TEST_F(ParticleTest, MissingOrMalformedFileGivesNothing) {
    EXPECT_FALSE(ParticleSystem::create((tempDir() / "absent.plist").string()));
    EXPECT_TRUE(logged("not found"));
    clearLog();
    std::string garbage = (tempDir() / "garbage.plist").string();
    std::ofstream(garbage) << "this is not a property list";
    EXPECT_FALSE(ParticleSystem::create(garbage));
    EXPECT_TRUE(logged("garbage.plist"));
    std::string array = (tempDir() / "array.plist").string();
    std::ofstream(array)
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><real>1</real></array></plist>";
    EXPECT_FALSE(ParticleSystem::create(array));
    // An empty name gives null like the absent, unparsable and wrongly rooted files above.
    EXPECT_FALSE(ParticleSystem::create(""));
}

TEST_F(ParticleTest, EmbeddedTextureDecodes) {
    Fields f = base();
    // 770 is 0x0302, source alpha, and 1 is one: a straight-alpha additive blend.
    f["blendFuncSource"] = "<integer>770</integer>";
    f["blendFuncDestination"] = "<integer>1</integer>";
    f["textureFileName"] = text("/somewhere/on/the/authors/disk/missing_dot.png");
    f["textureImageData"] = text(base64(gzip(pngBytes(8, 4))));
    RefPtr<ParticleSystem> ps = ParticleSystem::create(write("embedded.plist", f));
    ASSERT_TRUE(ps);
    ASSERT_TRUE(ps->getTexture());
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 8);
    EXPECT_EQ(ps->getTexture()->pixelsHigh(), 4);
    ASSERT_TRUE(ps->getTexture()->hasPremultipliedAlpha());
    EXPECT_EQ(ps->getTexture()->image().pixels()[0], 128);  // white at half alpha, premultiplied
    // Straight-alpha blend of the file, drawn premultiplied.
    EXPECT_TRUE(ps->isBlendAdditive());
    // The texture's colours are already multiplied by alpha, so the source factor becomes one;
    // keeping source alpha would apply it twice.
    EXPECT_EQ(ps->drawBlendFunc(), (BlendFunc{blend::kOne, blend::kOne}));
    ps->setBlendAdditive(false);
    EXPECT_EQ(ps->drawBlendFunc(), BlendFunc::premultiplied());

    // A picture beside the file wins over the embedded one.
    std::vector<std::uint8_t> png = pngBytes(16, 16);
    std::ofstream((tempDir() / "missing_dot.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    RefPtr<ParticleSystem> beside = ParticleSystem::create(write("embedded.plist", f));
    ASSERT_TRUE(beside && beside->getTexture());
    EXPECT_EQ(beside->getTexture()->pixelsWide(), 16);

    // Corrupt data: no texture, a log line, still an emitter.
    clearLog();
    f["textureImageData"] = text("H4sIAAAAAAAAA%%%");
    // missing_dot.png now exists in this folder and would win over the embedded data, so the name
    // has to change for the damaged data to be used.
    f["textureFileName"] = text("other.png");
    RefPtr<ParticleSystem> corrupt = ParticleSystem::create(write("corrupt.plist", f));
    ASSERT_TRUE(corrupt);
    EXPECT_FALSE(corrupt->getTexture());
    EXPECT_TRUE(logged("textureImageData"));
    f["textureImageData"] = text(base64(gzip(std::vector<std::uint8_t>(100, 7))));  // inflates, not a PNG
    RefPtr<ParticleSystem> notPng = ParticleSystem::create(write("notpng.plist", f));
    ASSERT_TRUE(notPng);
    EXPECT_FALSE(notPng->getTexture());
}

TEST_F(ParticleTest, InflateIsBounded) {
    // Zeros pack into very little, so the input is small and only the inflated size, one byte over
    // the limit, can make this fail.
    std::vector<std::uint8_t> zeros(EmbeddedImage::kMaxInflatedBytes + 1, 0), out;
    std::vector<std::uint8_t> packed = gzip(zeros);
    EXPECT_FALSE(EmbeddedImage::inflate(packed, out));
    EXPECT_LE(out.size(), EmbeddedImage::kMaxInflatedBytes);
    // The same vector is passed again, and the exact comparison shows that the result replaces
    // earlier contents instead of being added to them.
    EXPECT_TRUE(EmbeddedImage::inflate(gzip({1, 2, 3}), out));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));
    packed.resize(packed.size() / 2);  // truncated stream
    EXPECT_FALSE(EmbeddedImage::inflate(packed, out));
    std::vector<std::uint8_t> decoded;
    // The trailing line break is skipped, while the '*' below, outside the alphabet, makes
    // decoding fail.
    EXPECT_TRUE(EmbeddedImage::decodeBase64("AQID\n", decoded));
    EXPECT_EQ(decoded, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(EmbeddedImage::decodeBase64("AQ*D", decoded));
}

}  // namespace
}  // namespace mz

namespace mz {
namespace {

// The game's own descriptions, when the Resources tree has been generated.
TEST_F(ParticleTest, GeneratedDescriptionsLoadCleanly) {
    std::filesystem::path folder = resourcesRoot() / "iphone5" / "Lite" / "en.lproj" / "ParticleEffects";
    if (resourcesRoot().empty() || !std::filesystem::exists(folder))
        GTEST_SKIP() << "Resources not generated";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".plist") continue;
        ++seen;
        clearLog();
        // The name is relative to a resource folder, not a full path, so this also goes through
        // the lookup of resource names.
        std::string name = "Lite/en.lproj/ParticleEffects/" + entry.path().filename().string();
        RefPtr<ParticleSystem> ps = ParticleSystem::create(name);
        ASSERT_TRUE(ps) << name;
        EXPECT_TRUE(ps->getTexture()) << name;
        EXPECT_TRUE(logLines().empty()) << name << ": " << (logLines().empty() ? "" : logLines()[0]);
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(ps);
        run(scene);
        advance(1);
        EXPECT_GT(ps->particleCount(), 0u) << name;
        // The emitter is the only child of a fresh scene, so one call means that all its particles
        // were drawn as one batch.
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u) << name;
    }
    // Without this, a folder with no plist files would pass with nothing checked.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace mz
