// DummyDriverTest: the fixture of tests that run the window loop: SDL's dummy
// video and audio drivers (unless the environment names others) and a fresh
// director before and after each test.
//
// Depends on: GoogleTest and the engine's Director.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Director.h"

namespace e2d::test {

class DummyDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Director::resetForTests();
    }
    void TearDown() override { Director::resetForTests(); }
};

} // namespace e2d::test
