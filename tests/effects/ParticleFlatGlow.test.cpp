#include "effects/ParticleFlatGlow.h"

#include <gtest/gtest.h>

#include "ParticleHookFixture.h"

namespace {

using particle::ParticleFlatGlow;

struct FlatGlowCase {
    float age;
    float heightScale;
    float widthScale;
};

class FlatGlowCurve : public testing::TestWithParam<FlatGlowCase> {};

TEST_P(FlatGlowCurve, ScalesAtAge) {
    const FlatGlowCase& c = GetParam();
    ParticleFlatGlow glow;
    e2d::Particle p;
    glow.updateParticleScale(p, c.age, 1.0f / 60);
    EXPECT_NEAR(p.heightScale, c.heightScale, 1e-4f) << "age " << c.age;
    EXPECT_NEAR(p.widthScale, c.widthScale, 1e-4f) << "age " << c.age;
}

// The corners of both curves: the height holds at 0.2 until 0.5 s, the width
// switches from its slow to its fast stretch at 0.8 s without a jump.
INSTANTIATE_TEST_SUITE_P(Ages, FlatGlowCurve,
                         testing::Values(FlatGlowCase{0.1f, 0.2f, 1.25f}, FlatGlowCase{0.5f, 0.2f, 6.25f},
                                         FlatGlowCase{0.75f, 0.1f, 9.375f}, FlatGlowCase{0.8f, 0.08f, 10.0f},
                                         FlatGlowCase{0.9f, 0.04f, 18.0f}, FlatGlowCase{1.0f, 0.0f, 26.0f}));

TEST(ParticleFlatGlow, ReplacesTheLinearScaleRule) {
    ParticleFlatGlow glow;
    ASSERT_TRUE(glow.initWithDictionary(particle_test::oneParticleDefinition(20, 2), ""));
    const float dt = 1.0f / 64;
    const e2d::Particle& p = particle_test::stepFrames(glow, 32, dt);
    EXPECT_NEAR(p.age, 0.5f, 1e-6f);
    EXPECT_NEAR(p.heightScale, 0.2f, 1e-5f);
    EXPECT_NEAR(p.widthScale, 6.25f, 1e-4f);
    // No size or colour hook: both keep their emission values.
    EXPECT_FLOAT_EQ(p.size, 20.0f);
    EXPECT_FLOAT_EQ(p.color.a, 1.0f);
}

} // namespace
