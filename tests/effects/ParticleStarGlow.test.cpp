#include "effects/ParticleStarGlow.h"

#include <gtest/gtest.h>

#include "ParticleHookFixture.h"

namespace {

using particle::ParticleStarGlow;

struct StarGlowCase {
    float age;
    float size; // for an initial size of 10
    float alpha;
};

class StarGlowCurve : public testing::TestWithParam<StarGlowCase> {};

TEST_P(StarGlowCurve, SizeAndAlphaAtAge) {
    const StarGlowCase& c = GetParam();
    ParticleStarGlow glow;
    e2d::Particle p;
    p.initialSize = 10;
    p.size = 10;
    glow.updateParticleSize(p, c.age, 1.0f / 60);
    glow.updateParticleColor(p, c.age, 1.0f / 60);
    EXPECT_NEAR(p.size, c.size, 1e-4f) << "age " << c.age;
    EXPECT_NEAR(p.color.a, c.alpha, 1e-4f) << "age " << c.age;
}

INSTANTIATE_TEST_SUITE_P(Ages, StarGlowCurve,
                         testing::Values(StarGlowCase{0.0f, 8.0f, 0.0f}, StarGlowCase{0.01f, 8.1f, 0.03f},
                                         StarGlowCase{0.03f, 8.3f, 0.09f}, StarGlowCase{0.04f, 8.4f, 0.864f},
                                         StarGlowCase{0.3f, 11.0f, 0.63f}, StarGlowCase{0.6f, 14.0f, 0.36f},
                                         StarGlowCase{1.0f, 10.0f, 0.0f}));

TEST(ParticleStarGlow, SizeHoldsAfterSixTenths) {
    ParticleStarGlow glow;
    e2d::Particle p;
    p.initialSize = 10;
    glow.updateParticleSize(p, 0.6f, 0.1f);
    glow.updateParticleSize(p, 0.9f, 0.1f);
    glow.updateParticleSize(p, 1.5f, 0.1f);
    EXPECT_NEAR(p.size, 14.0f, 1e-4f);
}

// Through the engine's update: the hook object is wired at load time, the
// first update already applies the curve, and the linear rules from the
// definition (shrinking size, fading alpha, growing scales) never run.
TEST(ParticleStarGlow, DrivesTheSystemsParticles) {
    ParticleStarGlow glow;
    ASSERT_TRUE(glow.initWithDictionary(particle_test::oneParticleDefinition(10, 3), ""));
    ASSERT_EQ(glow.getDelegate(), &glow);

    const float dt = 1.0f / 64;
    const e2d::Particle& first = particle_test::stepFrames(glow, 1, dt);
    EXPECT_NEAR(first.size, 8.15625f, 1e-4f);
    EXPECT_NEAR(first.color.a, 3 * dt, 1e-5f);
    EXPECT_FLOAT_EQ(first.widthScale, 1.0f);

    // 0.6 s is 38.4 frames of 1/64: frame 38 (age 0.59375) is the last to grow.
    const e2d::Particle& later = particle_test::stepFrames(glow, 37, dt);
    EXPECT_NEAR(later.size, 13.9375f, 1e-3f);
    const e2d::Particle& held = particle_test::stepFrames(glow, 20, dt);
    EXPECT_NEAR(held.size, 13.9375f, 1e-3f);
    EXPECT_NEAR(held.color.a, 0.9f - 0.9f * 58 * dt, 1e-4f);
}

} // namespace
