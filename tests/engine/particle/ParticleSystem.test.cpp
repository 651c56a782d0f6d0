// ParticleSystem: emission counts, life and removal, the hook order in both
// modes, what a hook replaces, loading definitions with their textures, and
// the drawn quads.
#include "engine/particle/ParticleSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

namespace e2d::test {
namespace {

// ---- helpers ------------------------------------------------------------------------

ParticleSystem* makeSystem(int total, float rate, float life, float duration = ParticleSystem::DURATION_INFINITY) {
    // Builds a system that needs no scene or texture, so a test can drive it by calling update
    // itself. Equal start and end sizes keep the size constant over a particle's life; tests that
    // look at size set their own values afterwards. Without a fourth argument the emitter does not
    // run out.
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(total);
    system->setEmissionRate(rate);
    system->setLife(life);
    system->setDuration(duration);
    system->setStartSize(10);
    system->setEndSize(10);
    return system;
}

void step(ParticleSystem* system, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        system->update(dt);
    }
}

// Notes the name of each hook as it is called and leaves the particle untouched. The list grows
// across particles and frames, so a test must clear it before it checks another frame.
class RecordingDelegate : public ParticleSystemDelegate {
public:
    std::vector<std::string> calls;
    void updateParticleSize(Particle&, float, float) override { calls.push_back("size"); }
    void updateParticleSpeed(Particle&, float, float) override { calls.push_back("speed"); }
    void updateParticleAngle(Particle&, float, float) override { calls.push_back("angle"); }
    void updateParticleScale(Particle&, float, float) override { calls.push_back("scale"); }
    void updateParticleRotation(Particle&, float, float) override { calls.push_back("rotation"); }
    void updateParticleRadialAccel(Particle&, float, float) override { calls.push_back("radial"); }
    void updateParticleColor(Particle&, float, float) override { calls.push_back("color"); }
    void updateParticleTangentialAccel(Particle&, float, float) override { calls.push_back("tangential"); }
    void updateParticleRadius(Particle&, float, float) override { calls.push_back("radius"); }
    void updateParticleDegreesPerSecond(Particle&, float, float) override { calls.push_back("dps"); }
};

// Packs three bytes into a 24-bit chunk and writes it as four 6-bit letters. A last group of one
// or two bytes is filled with zero bits and padded with '='. The single byte 0xFF gives chunk
// 0xFF0000, indices 63 and 48, hence "/w==". Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = bytes[i] << 16;
        if (i + 1 < bytes.size()) chunk |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        // The third letter carries bits of the second byte and the fourth those of the third byte,
        // so each becomes padding when its byte does not exist.
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// Compresses the data in a single call. The checks are EXPECT rather than ASSERT because a fatal
// gtest assertion can only be used in a function that returns void.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own zlib wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer must hold the whole result, since deflate runs once and only reports Z_STREAM_END
    // if everything fitted. It is cut to the bytes really written further down.
    std::vector<uint8_t> out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The side length is what tells pictures apart in these tests: a loaded texture 8 wide came from
// the embedded data, one 4 wide from a file on disk.
std::vector<uint8_t> whitePng(int size) {
    Image image;
    EXPECT_TRUE(image.initWithRawData(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image.setPixel(x, y, Color4B::WHITE);
    }
    return image.encodePNG();
}

// Values are inserted as they are, so each must bring its own tags, as real() does or as a
// "<string>" literal. Entries keep their order and nothing is escaped.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries) {
        text += "<key>" + key + "</key>" + value + "\n";
    }
    return text + "</dict></plist>\n";
}

// std::to_string prints fixed notation with six decimals, so 2 becomes 2.000000 and even 1e12f
// comes out as plain digits without an exponent.
std::string real(float v) {
    return "<real>" + std::to_string(v) + "</real>";
}

// Gives each test a running headless app and a folder of its own for definitions and pictures.
// gtest builds a new fixture object for each test, so neither is carried over to the next.
class ParticleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Per test and per process: builds tested side by side must not share the folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("e2d_particles_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    // gtest also runs this after a failed ASSERT in the test body, so the folder goes away either
    // way.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Replaces a file that already has this name, and returns the full path. The stream is a
    // temporary that closes at the end of its statement, so the content is on disk before the
    // caller uses the path. Binary mode keeps PNG bytes passed as a string unchanged. A subfolder
    // in the name must already exist.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Embedded pictures are shared by name across the process: every test
    // names its own.
    std::vector<std::pair<std::string, std::string>> baseEntries() {
        // Tests that put the picture on disk must use this same name, the test's name plus ".png",
        // so renaming such a test means changing its file name too.
        std::string texture = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
        // Tests replace entries by position: 0 is maxParticles, 3 emitterType, 6 blendFuncSource
        // and 7 blendFuncDestination. New entries belong at the end, or those indices would point
        // at other keys. No emission rate is given, which leaves it to be derived from count and
        // life.
        return {{"maxParticles", real(30)},       {"particleLifespan", real(2)}, {"duration", real(-1)},
                {"emitterType", real(0)},         {"startParticleSize", real(16)},
                {"finishParticleSize", real(4)},  {"blendFuncSource", real(770)},
                {"blendFuncDestination", real(1)}, {"speed", real(50)},         {"gravityy", real(-10)},
                {"startColorRed", real(1)},       {"startColorAlpha", real(1)},
                {"endHeightScale", real(2)},      {"textureFileName", "<string>" + texture + "</string>"}};
    }

    HeadlessApp app_;
    std::filesystem::path dir_;
};

// ---- emission, life, removal ------------------------------------------------------------

TEST(ParticleSystemTest, EmitsAtItsRateUpToItsTotal) {
    struct Case {
        int total;
        float rate;
        int frames;
        float dt;
        int expected;
    };
    const Case cases[] = {
        {100, 10, 10, 0.125f, 12}, // 1.25 s at 10 per second
        {5, 10, 10, 0.125f, 5},    // capped by the total
        {100, 0, 10, 0.125f, 0},   // no rate, no particles
        {100, 4, 1, 1.0f, 4},      // a long frame emits its whole share
    };
    for (const Case& c : cases) {
        // Total and rate combine into a distinct label for each case, such as 100010 for the first
        // and 5010 for the second.
        SCOPED_TRACE(c.total * 1000 + c.rate);
        // A life of 100 s is far longer than the 1.25 s at most that is simulated, so no particle
        // dies and the count equals the number emitted. In the first case 12.5 particles are due
        // and the half one is not counted.
        ParticleSystem* system = makeSystem(c.total, c.rate, 100);
        step(system, c.frames, c.dt);
        EXPECT_EQ(system->getParticleCount(), c.expected);
        // Only the capped case, 5 of 5, should report a full system.
        EXPECT_EQ(system->isFull(), c.expected == c.total);
    }
}

TEST(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLife) {
    // At 100 per second one frame of 0.125 s has 12 particles due, but the total of 1 leaves a
    // single one to follow.
    ParticleSystem* system = makeSystem(1, 100, 0.5f);
    step(system, 1, 0.125f); // emitted, then aged by the same frame
    ASSERT_EQ(system->getParticleCount(), 1);
    EXPECT_FLOAT_EQ(system->getParticles()[0].timeToLive, 0.375f);
    // With emission off, no new particle can take the place of the dying one, so the final count
    // of 0 is meaningful.
    system->setEmissionRate(0);
    step(system, 2, 0.125f);
    ASSERT_EQ(system->getParticleCount(), 1);
    EXPECT_FLOAT_EQ(system->getParticles()[0].age, 0.375f);
    // The age goes from 0.375 to exactly 0.5, so reaching the end of life is enough for removal;
    // it need not be passed.
    step(system, 1, 0.125f);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystemTest, StopsEmittingAfterItsDuration) {
    ParticleSystem* system = makeSystem(100, 10, 5, 0.5f);
    // Four frames add up to exactly the 0.5 s duration and the system is still active. It stops on
    // the fifth, at 0.625 s, once the duration has been exceeded.
    step(system, 4, 0.125f);
    EXPECT_TRUE(system->isActive());
    step(system, 1, 0.125f);
    EXPECT_FALSE(system->isActive());
    int emitted = system->getParticleCount();
    // 0.5 s at 10 per second gives at least 5. The lower bound leaves open whether the frame that
    // ends the emission still adds to them.
    EXPECT_GE(emitted, 5);
    // One more second keeps the oldest particle well below its life of 5 s, so an unchanged count
    // shows that emission has stopped and not that births balance deaths.
    step(system, 8, 0.125f);
    EXPECT_EQ(system->getParticleCount(), emitted);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystemTest, RemovesItselfWhenFinishedOnlyWithAutoRemoval) {
    HeadlessApp app;
    Scene* scene = app.runScene(Scene::create());
    // Both systems are alike except for the removal flag. Emission ends after 0.25 s and the last
    // particles live another 0.25 s, so both are finished soon after 0.5 s.
    ParticleSystem* removing = makeSystem(10, 20, 0.25f, 0.25f);
    removing->setAutoRemoveOnFinish(true);
    ParticleSystem* staying = makeSystem(10, 20, 0.25f, 0.25f);
    scene->addChild(removing);
    scene->addChild(staying);
    app.advanceSeconds(0.3f);
    EXPECT_EQ(removing->getParent(), scene); // stopped, particles still alive
    // At 0.8 s all particles are gone. From here the checks go through the scene and the staying
    // system, not through the removed one.
    app.advanceSeconds(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], staying);
    EXPECT_EQ(staying->getParticleCount(), 0);
    EXPECT_FALSE(staying->isActive());
}

// ---- hooks --------------------------------------------------------------------------------

TEST(ParticleSystemTest, HooksRunInTheirFixedOrderInBothModes) {
    // Pairs a mode with the hook names expected for one particle in one frame. "scale" stands
    // twice in each list because that hook is called twice per update. Speed, radial and
    // tangential belong to gravity mode, "dps" and radius to radius mode.
    struct Case {
        ParticleSystem::Mode mode;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {ParticleSystem::Mode::GRAVITY,
         {"speed", "angle", "radial", "tangential", "scale", "color", "size", "rotation", "scale"}},
        {ParticleSystem::Mode::RADIUS, {"dps", "radius", "angle", "scale", "color", "size", "rotation", "scale"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RecordingDelegate hooks;
        // 1000 per second for 0.01 s would be 10 particles; the total of 1 keeps the recorded list
        // to the calls of a single particle.
        ParticleSystem* system = makeSystem(1, 1000, 10);
        system->setEmitterMode(c.mode);
        system->setDelegate(&hooks);
        step(system, 1, 0.01f); // emits, then updates the new particle once
        EXPECT_EQ(hooks.calls, c.order);
        // Without this the second frame would be appended to the first. The second check shows
        // that an already living particle gets the same order as one just emitted.
        hooks.calls.clear();
        step(system, 1, 0.01f);
        EXPECT_EQ(hooks.calls, c.order);
    }
}

// Sets the speed and heading every frame, as the game's effects do.
class SteeringDelegate : public ParticleSystemDelegate {
public:
    void updateParticleSpeed(Particle& p, float, float) override { p.speed = 100; }
    void updateParticleAngle(Particle& p, float, float) override { p.angle = 0; }
};

TEST(ParticleSystemTest, HookedMotionIsRebuiltFromHeadingAndSpeedEachFrame) {
    SteeringDelegate hooks;
    ParticleSystem* system = makeSystem(1, 1000, 10);
    // Speed 30 and heading 90 differ from what the hooks set, so motion along x at 100 can only
    // come from the hooks.
    system->setSpeed(30);
    system->setAngle(90);
    system->setGravity(Vec2(0, -1000));
    system->setStartColor(Color4F(1, 0.5f, 0, 1));
    system->setEndColor(Color4F(0, 0, 1, 0));
    system->setDelegate(&hooks);
    step(system, 1, 0.001f);
    system->setEmissionRate(0);
    // A reference, so it shows the particle's state after later steps. It relies on the particle
    // staying in place: life is 10 s and emission is off. The position below is copied, to keep
    // the value from before the step.
    const Particle& p = system->getParticles()[0];
    Vec2 before = p.pos;
    step(system, 1, 0.1f);
    // One frame of gravity only: dir = (100, 0) + (0, -1000) * 0.1.
    EXPECT_NEAR(p.pos.x - before.x, 10, 1e-4);
    // Gravity changes the velocity before the particle moves: -1000 * 0.1 = -100, and then -100 *
    // 0.1 = -10. Moving first would leave y unchanged in this frame.
    EXPECT_NEAR(p.pos.y - before.y, -10, 1e-4);
    step(system, 1, 0.1f);
    EXPECT_NEAR(p.dir.y, -100, 1e-3); // not -200: the heading was rebuilt
    // No colour hook: the colour keeps its emission value.
    EXPECT_EQ(p.color, Color4F(1, 0.5f, 0, 1));
}

TEST(ParticleSystemTest, WithoutHooksLookValuesChangeLinearly) {
    ParticleSystem* system = makeSystem(1, 1000, 1);
    system->setStartSize(10);
    system->setEndSize(30);
    system->setEndHeightScale(3);
    system->setStartColor(Color4F(1, 1, 1, 1));
    system->setEndColor(Color4F(1, 1, 1, 0));
    // This step emits the particle and ages it by 0.001 s; the 0.5 s step after it brings the age
    // to 0.501 s.
    step(system, 1, 0.001f);
    system->setEmissionRate(0);
    step(system, 1, 0.5f);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Particle& p = system->getParticles()[0];
    // 0.501 s into a 1 s life.
    EXPECT_NEAR(p.size, 20.02, 0.001);
    // Size runs 10 + 20 * 0.501 = 20.02, the height scale 1 + 2 * 0.501 = 2.002 from its default
    // start of 1, and alpha 1 - 0.501 = 0.499. The width scale has no end value set here and must
    // stay at 1.
    EXPECT_NEAR(p.heightScale, 2.002, 0.001);
    EXPECT_NEAR(p.widthScale, 1, 1e-6);
    EXPECT_NEAR(p.color.a, 0.499, 0.001);
}

// ---- definitions ------------------------------------------------------------------------------

TEST_F(ParticleFileTest, ReadsTheDefinitionAndItsEmbeddedTexture) {
    auto entries = baseEntries();
    // No picture is written to the folder in this test, so the texture has to come from this
    // entry, unpacked in reverse: base64, then gzip, then PNG.
    entries.push_back({"textureImageData", "<string>" + base64(gzip(whitePng(8))) + "</string>"});
    std::string path = write("embedded.plist", plist(entries));
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 30);
    EXPECT_FLOAT_EQ(system->getLife(), 2);
    // 30 particles over a life of 2 s give 15 per second, the rate at which the system stays about
    // full.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 15); // total / life when not given
    EXPECT_FLOAT_EQ(system->getStartSize(), 16);
    EXPECT_FLOAT_EQ(system->getEndHeightScale(), 2);
    EXPECT_EQ(system->getGravity(), Vec2(0, -10));
    EXPECT_TRUE(system->isBlendAdditive());
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
}

TEST_F(ParticleFileTest, PrefersATextureFileBesideTheDefinition) {
    std::vector<uint8_t> png = whitePng(4);
    // Carries the name that baseEntries puts in textureFileName, so both sources are available and
    // the width shows which one was taken.
    write("PrefersATextureFileBesideTheDefinition.png", std::string(png.begin(), png.end()));
    auto entries = baseEntries();
    entries.push_back({"textureImageData", "<string>" + base64(gzip(whitePng(8))) + "</string>"});
    ParticleSystem* system = ParticleSystem::create(write("beside.plist", plist(entries)));
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
}

TEST_F(ParticleFileTest, BadInputGivesNoSystemOrNoTextureButNeverCrashes) {
    EXPECT_EQ(ParticleSystem::create((dir_ / "missing.plist").string()), nullptr);
    // The XML breaks off inside a key, so parsing has to fail and not yield a partly filled
    // system.
    EXPECT_EQ(ParticleSystem::create(write("broken.plist", "<plist><dict><key>maxParticles")), nullptr);
    // A count of zero is well-formed but leaves nothing to emit, and is treated like an unreadable
    // definition.
    auto noParticles = baseEntries();
    noParticles[0] = {"maxParticles", real(0)};
    EXPECT_EQ(ParticleSystem::create(write("empty.plist", plist(noParticles))), nullptr);

    // A bad picture is less serious than a bad definition: the system is still created, just
    // without a texture. No file of the texture's name exists that could stand in.
    auto garbled = baseEntries();
    garbled.push_back({"textureImageData", "<string>not base64 at all!!</string>"});
    ParticleSystem* system = ParticleSystem::create(write("garbled.plist", plist(garbled)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
}

// Numbers no int can hold, and a particle count far beyond any effect: the
// definition still gives a system, with sane values in their place rather
// than undefined conversions or gigabytes reserved up front.
TEST_F(ParticleFileTest, OutOfRangeNumbersFallBackToSaneValues) {
    auto entries = baseEntries();
    // Two billion still fits a 32-bit int, so this one tests the upper limit of 10000 particles;
    // the 1e12 values below are beyond int in either direction.
    entries[0] = {"maxParticles", real(2e9f)};
    entries[3] = {"emitterType", real(1e12f)};
    entries[6] = {"blendFuncSource", real(1e12f)};
    entries[7] = {"blendFuncDestination", real(-1e12f)};
    ParticleSystem* system = ParticleSystem::create(write("outOfRange.plist", plist(entries)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10000);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(system->getBlendFunc().src, ParticleSystem::BLEND_SRC_ALPHA);
    EXPECT_EQ(system->getBlendFunc().dst, ParticleSystem::BLEND_ONE_MINUS_SRC_ALPHA);

    // A huge negative count is not raised to some minimum: it gives no system, as a count of zero
    // does.
    auto negative = baseEntries();
    negative[0] = {"maxParticles", real(-1e12f)};
    EXPECT_EQ(ParticleSystem::create(write("negativeCount.plist", plist(negative))), nullptr);
}

// Explosions are built mid-play, so a definition must come from memory after
// its first use: a later system of the same name neither looks for nor reads
// a file (one changed on disk since does not reach it), until the search
// paths change and the name may mean another file.
TEST_F(ParticleFileTest, ALaterSystemOfADefinitionAsksTheFileSystemNothing) {
    FileUtils& files = FileUtils::getInstance();
    // FileUtils is one instance shared by the whole process, so the search paths are kept here to
    // be put back for other tests.
    const std::vector<std::string> searchPaths = files.getSearchPaths();
    std::vector<uint8_t> png = whitePng(4);
    write("ALaterSystemOfADefinitionAsksTheFileSystemNothing.png", std::string(png.begin(), png.end()));
    write("once.plist", plist(baseEntries()));
    // Lets the bare name "once.plist" be found in the test's folder. The later systems must ask
    // for this same name.
    files.setSearchPaths({dir_.string()});
    ParticleSystem* first = ParticleSystem::create("once.plist");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getTexture(), nullptr);

    // Were the file read again, the second create would fail on this text. The query counter is
    // taken after the write and right before that call, so the difference covers the create alone.
    write("once.plist", "not a plist any more");
    const uint64_t queries = FileUtils::contentQueries();
    ParticleSystem* second = ParticleSystem::create("once.plist");
    EXPECT_EQ(FileUtils::contentQueries(), queries) << "the second system looked for or read a file";
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTotalParticles(), 30);
    EXPECT_FLOAT_EQ(second->getStartSize(), 16);
    EXPECT_EQ(second->getGravity(), Vec2(0, -10));
    // The very same texture object is expected, not an equal copy loaded again.
    EXPECT_EQ(second->getTexture(), first->getTexture());

    // The same file name in another folder, with 12 particles instead of 30, so the count tells
    // which file the third system came from.
    std::filesystem::create_directories(dir_ / "other");
    auto elsewhere = baseEntries();
    elsewhere[0] = {"maxParticles", real(12)};
    write("other/once.plist", plist(elsewhere));
    files.setSearchPaths({(dir_ / "other").string()});
    ParticleSystem* third = ParticleSystem::create("once.plist");
    // Put back before the remaining assertions, so a failure there does not leave this folder in
    // the shared search paths.
    files.setSearchPaths(searchPaths);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getTotalParticles(), 12);
}

// ---- drawing -------------------------------------------------------------------------------------

TEST_F(ParticleFileTest, EachParticleIsAQuadOfItsSizeAndScales) {
    // A white texture leaves the particle's own colour unchanged, so the pixels read back show the
    // pure green set below.
    Image white;
    ASSERT_TRUE(white.initWithRawData(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) white.setPixel(x, y, Color4B::WHITE);
    Scene* scene = app_.runScene(Scene::create());
    // The rate fills the single place at once, and with a life of 100 s the particle is still
    // there when the frame is read.
    ParticleSystem* system = makeSystem(1, 1000, 100);
    system->setTexture(Texture2D::createWithImage(white));
    system->setStartSize(40);
    system->setEndSize(40);
    system->setStartWidthScale(2);
    system->setEndWidthScale(2);
    system->setStartColor(Color4F(0, 1, 0, 1));
    system->setEndColor(Color4F(0, 1, 0, 1));
    system->setBlendFunc(BlendFunc::ADDITIVE);
    system->setPosition(240, 400);
    scene->addChild(system);
    app_.advance(2);
    ASSERT_EQ(system->getParticleCount(), 1);
    Image frame;
    ASSERT_TRUE(app_.director().getRenderer()->readPixels(frame));
    // Scene positions count y from the bottom while image rows count from the top, so the row is
    // flipped: y = 0 reads the last row.
    auto at = [&](int x, int y) { return frame.getPixel(x, frame.getHeight() - 1 - y); };
    // 80 wide (40 x width scale 2), 40 high, centred on the emitter.
    EXPECT_EQ(at(240, 400), Color4B(0, 255, 0, 255));
    // The quad spans x 200 to 280 and y 380 to 420. Samples lie 2 pixels inside its edges (202,
    // 278, 418) and 4 pixels outside (196, 424), which leaves room for rounding at the border but
    // catches a wrong size or scale.
    EXPECT_EQ(at(202, 400), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(278, 418), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(196, 400), Color4B(0, 0, 0, 255));
    EXPECT_EQ(at(240, 424), Color4B(0, 0, 0, 255));
}

} // namespace
} // namespace e2d::test
