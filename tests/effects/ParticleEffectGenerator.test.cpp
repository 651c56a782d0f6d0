/*
 * Checks the composite effects that ParticleEffectGenerator builds: containers whose children are
 * particle systems of set types, z orders and overrides. The parameterised tests take a factory
 * and its expected pieces from one table, compare the children in the order they were added, then
 * play the effect in a scene until the pieces have removed themselves. The remaining tests pick
 * out pieces by index, look at two pieces created directly, and count file queries between two
 * builds of one effect. Each test runs on a headless app whose search paths are set first, since
 * the factories read their definitions from files.
 */
#include "effects/ParticleEffectGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "app/AppDelegate.h"
#include "effects/ParticleArmCloud.h"
#include "effects/ParticleBlastWave.h"
#include "effects/ParticleBurningFlare.h"
#include "effects/ParticleBurstFlare.h"
#include "effects/ParticleCandleFlare.h"
#include "effects/ParticleChaoticFlare.h"
#include "effects/ParticleCircleGlow.h"
#include "effects/ParticleDustBurst.h"
#include "effects/ParticleDustFlare.h"
#include "effects/ParticleDustRise.h"
#include "effects/ParticleExperiment.h"
#include "effects/ParticleFlatGlow.h"
#include "effects/ParticleGrowingFlare.h"
#include "effects/ParticleImplodingFlare.h"
#include "effects/ParticleImplodingGlow.h"
#include "effects/ParticlePangFlare.h"
#include "effects/ParticleSparkFlare.h"
#include "effects/ParticleStarGlow.h"
#include "effects/ParticleToonCloud.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

namespace {

using namespace particle;

// A type_info cannot be copied, so the expected type is held by pointer; the object behind typeid
// lasts as long as the program.
struct Piece {
    const std::type_info* type;
    int z;
};

// The factory is stored, not called, so setting up the table creates no node before the fixture
// has its app.
struct CompositeCase {
    const char* name;
    std::function<e2d::Node*()> make;
    std::vector<Piece> pieces;
};

// The pieces in the order they were added (the engine keeps children in
// draw order, by z first).
std::vector<e2d::Node*> inOrderAdded(const e2d::Node& container) {
    std::vector<e2d::Node*> children = container.getChildren();
    // Arrival numbers give back the order of adding. The ground effect has z 2, 1, 3, 4, so draw
    // order would swap its first two pieces, and as both are ParticleDustFlare the type check
    // could not tell them apart.
    std::sort(children.begin(), children.end(),
              [](e2d::Node* a, e2d::Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
    return children;
}

// The index counts pieces as they were added, not as they are drawn. An index past the end throws
// from at(), and a child that is not a particle system comes back as null.
e2d::ParticleSystem* piece(const e2d::Node& container, size_t index) {
    return dynamic_cast<e2d::ParticleSystem*>(inOrderAdded(container).at(index));
}

class ParticleEffectGeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<e2d::test::HeadlessApp>();
        // Must be set before a factory is called, because the definitions are looked up along
        // these paths.
        e2d::FileUtils::getInstance().setSearchPaths(kt_game_skyrift::AppDelegate::searchPaths());
    }

    std::unique_ptr<e2d::test::HeadlessApp> app;
};

class Composites : public ParticleEffectGeneratorTest, public testing::WithParamInterface<CompositeCase> {};

TEST_P(Composites, PiecesInOrderAtTheOriginRemovingThemselves) {
    e2d::Node* effect = GetParam().make();
    ASSERT_NE(effect, nullptr);
    const std::vector<Piece>& pieces = GetParam().pieces;
    // A mismatch ends the test here, so children[i] below stays within range.
    ASSERT_EQ(effect->getChildrenCount(), pieces.size()) << "every definition file loads";
    const std::vector<e2d::Node*> children = inOrderAdded(*effect);
    for (size_t i = 0; i < pieces.size(); ++i) {
        e2d::Node* child = children[i];
        // typeid on the dereferenced pointer gives the dynamic type, so a subclass or a plain
        // ParticleSystem in the piece's place fails.
        EXPECT_EQ(typeid(*child), *pieces[i].type) << "piece " << i;
        EXPECT_EQ(child->getLocalZOrder(), pieces[i].z) << "piece " << i;
        EXPECT_EQ(child->getPosition(), e2d::Vec2::ZERO);
        auto* system = dynamic_cast<e2d::ParticleSystem*>(child);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isAutoRemoveOnFinish());
    }
}

TEST_P(Composites, ASpentEffectLeavesItsEmptyContainer) {
    e2d::Scene* scene = e2d::Scene::create();
    e2d::Node* effect = GetParam().make();
    effect->setPosition(240, 400);
    scene->addChild(effect);
    app->runScene(scene);
    app->advance(1);
    EXPECT_GT(effect->getChildrenCount(), 0u);
    // Eight seconds outlast every piece in the table, so auto-removal has emptied the container by
    // then. The container has no such rule: it stays in the scene until someone takes it out.
    app->advanceSeconds(8.0f);
    EXPECT_EQ(effect->getChildrenCount(), 0u);
    EXPECT_EQ(effect->getParent(), scene);
}

// Each row gives the pieces in the order the factory adds them, with their z. The last lambda
// turns the row's name into the test's suffix, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, Composites,
    testing::Values(CompositeCase{"flare",
                                  ParticleEffectGenerator::getFlareEffectEmitter,
                                  {{&typeid(ParticleBurningFlare), 1}}},
                    CompositeCase{"bigBang",
                                  ParticleEffectGenerator::getBigBangEffectEmitter,
                                  {{&typeid(ParticleCircleGlow), 1},
                                   {&typeid(ParticleStarGlow), 1},
                                   {&typeid(ParticleFlatGlow), 1},
                                   {&typeid(ParticleImplodingGlow), 1}}},
                    CompositeCase{"chaotic",
                                  ParticleEffectGenerator::getChaoticFlareEffectEmitter,
                                  {{&typeid(ParticleChaoticFlare), 1}}},
                    CompositeCase{"burst",
                                  ParticleEffectGenerator::getBurstFlareEffectEmitter,
                                  {{&typeid(ParticleImplodingFlare), 1}, {&typeid(ParticleBurstFlare), 1}}},
                    CompositeCase{"ground",
                                  ParticleEffectGenerator::getGroudExplodeEffectEmitter,
                                  {{&typeid(ParticleDustFlare), 2},
                                   {&typeid(ParticleDustFlare), 1},
                                   {&typeid(ParticleDustBurst), 3},
                                   {&typeid(ParticleDustRise), 4}}},
                    CompositeCase{"arm",
                                  ParticleEffectGenerator::getArmExplodeEffectEmitter,
                                  {{&typeid(ParticleArmCloud), 2},
                                   {&typeid(ParticleToonCloud), 1},
                                   {&typeid(ParticlePangFlare), 3}}},
                    CompositeCase{"cartoon",
                                  ParticleEffectGenerator::getCartoonExplodeEffectEmitter,
                                  {{&typeid(ParticleCandleFlare), 1}, {&typeid(ParticleToonCloud), 2}}},
                    CompositeCase{"areaBang",
                                  ParticleEffectGenerator::getAreaBangEffectEmitter,
                                  {{&typeid(ParticleBlastWave), 1},
                                   {&typeid(ParticleGrowingFlare), 1},
                                   {&typeid(ParticleSparkFlare), 1}}},
                    CompositeCase{"experiment",
                                  ParticleEffectGenerator::getExperimentEffectEmitter,
                                  {{&typeid(ParticleExperiment), 1}}}),
    [](const testing::TestParamInfo<CompositeCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectGeneratorTest, CompositeOverridesOnTheirPieces) {
    e2d::Node* bigBang = ParticleEffectGenerator::getBigBangEffectEmitter();
    e2d::ParticleSystem* star = piece(*bigBang, 1);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->getStartSize(), 300.0f);

    const e2d::Color4F orange(1.0f, 0.5f, 0.3f, 1.0f);
    e2d::Node* ground = ParticleEffectGenerator::getGroudExplodeEffectEmitter();
    // Added second but with z 1, so it is drawn behind the plain flare at z 2. Its start and end
    // colours are the same, whereas the cartoon cloud below goes from orange to a darker, half
    // transparent one.
    e2d::ParticleSystem* tinted = piece(*ground, 1);
    e2d::ParticleSystem* plain = piece(*ground, 0);
    EXPECT_EQ(tinted->getStartColor(), orange);
    EXPECT_EQ(tinted->getEndColor(), orange);
    EXPECT_FALSE(plain->getStartColor() == orange) << "only the second dust flare is tinted";

    e2d::Node* cartoon = ParticleEffectGenerator::getCartoonExplodeEffectEmitter();
    e2d::ParticleSystem* cloud = piece(*cartoon, 1);
    EXPECT_EQ(cloud->getStartColor(), orange);
    EXPECT_EQ(cloud->getEndColor(), e2d::Color4F(0.8f, 0.3f, 0.1f, 0.5f));
}

// Pieces that shape their particles in code: scale settings land after the
// definition is read, and the connected ones answer their own hooks.
TEST_F(ParticleEffectGeneratorTest, PiecesApplyTheirSettingsAfterLoading) {
    ParticleChaoticFlare* chaotic = ParticleChaoticFlare::create();
    ASSERT_NE(chaotic, nullptr);
    EXPECT_FLOAT_EQ(chaotic->getStartHeightScale(), 2.0f);
    EXPECT_FLOAT_EQ(chaotic->getEndHeightScale(), 1.2f);
    EXPECT_FLOAT_EQ(chaotic->getStartWidthScale(), 0.5f);
    EXPECT_FLOAT_EQ(chaotic->getEndWidthScale(), 0.3f);
    EXPECT_EQ(chaotic->getDelegate(), nullptr);

    ParticleImplodingFlare* imploding = ParticleImplodingFlare::create();
    ASSERT_NE(imploding, nullptr);
    EXPECT_EQ(imploding->getDelegate(), static_cast<e2d::ParticleSystemDelegate*>(imploding));
    imploding->setSpeed(400); // whatever the file says
    imploding->update(1.0f / 60);
    ASSERT_FALSE(imploding->getParticles().empty());
    // The system was told 400, yet the particle has about 150 after one frame, so the speed comes
    // from the piece's own hook and not from the setter or the file.
    EXPECT_NEAR(imploding->getParticles().front().speed, 150.0f, 0.2f);
}

// A missile's blast is built where it lands, mid-play: only the first one
// finds and reads its definitions and pictures, later ones come from memory.
TEST_F(ParticleEffectGeneratorTest, OnlyTheFirstMissileBlastTouchesTheFiles) {
    e2d::Node* first = ParticleEffectGenerator::getGroudExplodeEffectEmitter();
    ASSERT_EQ(first->getChildrenCount(), 4u);
    // Read after the first build and again right after the second, with no other file work in
    // between, so any rise belongs to the second blast.
    const uint64_t queries = e2d::FileUtils::contentQueries();
    e2d::Node* second = ParticleEffectGenerator::getGroudExplodeEffectEmitter();
    EXPECT_EQ(e2d::FileUtils::contentQueries(), queries) << "the second blast looked for or read a file";
    ASSERT_EQ(second->getChildrenCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Two null textures would compare equal, so the first is checked before the pointers are
        // compared. Equal pointers then mean one shared texture, not two loads of the same
        // picture.
        ASSERT_NE(piece(*first, i)->getTexture(), nullptr) << i;
        EXPECT_EQ(piece(*second, i)->getTexture(), piece(*first, i)->getTexture()) << i;
    }
}

} // namespace
