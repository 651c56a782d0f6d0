// Tears the engine down once every test of a suite has run, so objects still
// waiting in the autorelease pool (from tests that never run a frame) and the
// last test's director are freed before the leak checker looks.
#include <gtest/gtest.h>

#include "engine/app/Director.h"

namespace {

class EngineTestEnvironment : public ::testing::Environment {
public:
    void TearDown() override { e2d::Director::resetForTests(); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new EngineTestEnvironment);

} // namespace
