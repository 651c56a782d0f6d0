// The generated particle definitions load with their embedded textures and
// draw; a picture of all of them (particle_demo.png in the build folder)
// is written for checking their look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

namespace e2d::test {
namespace {

// Walks the particles folder under the default assets directory, subfolders included, and keeps
// the .plist files. A missing folder gives an empty list instead of an exception, which the test
// then reports with a hint on what to build.
std::vector<std::filesystem::path> definitions() {
    std::vector<std::filesystem::path> found;
    std::filesystem::path root = HeadlessApp::defaultAssetsDir() + "/particles";
    if (std::filesystem::exists(root)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".plist") found.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps each definition in the same grid
    // cell from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(ParticleAssetsTest, EveryGeneratedDefinitionLoadsWithATextureAndDraws) {
    std::vector<std::filesystem::path> files = definitions();
    ASSERT_FALSE(files.empty()) << "generated assets missing; build the skyrift_assets target first";
    HeadlessApp app;
    // Seeded before any system exists, so that values drawn from Random repeat between runs.
    Random::seed(7);
    Scene* scene = app.runScene(Scene::create());
    scene->addChild(LayerColor::create(Color4B(10, 10, 16, 255)));
    std::vector<ParticleSystem*> systems;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].string());
        ParticleSystem* system = ParticleSystem::create(files[i].string());
        ASSERT_NE(system, nullptr);
        EXPECT_GT(system->getTotalParticles(), 0);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_GT(system->getTexture()->getPixelsWide(), 0);
        // A 4 x 5 grid of 120 x 160 cells, each system in its cell's centre.
        float x = 60 + 120 * static_cast<float>(i % 4);
        // Rows go downwards from y 720. File 5 has i % 4 = 1 and i / 4 = 1, so it lands at (180,
        // 560); a twentieth file ends the last row at y 80.
        float y = 720 - 160 * static_cast<float>(i / 4);
        system->setPosition(x, y);
        system->setPositionType(ParticleSystem::PositionType::GROUPED);
        scene->addChild(system);
        ui::Text* name = ui::Text::create(files[i].stem().string(), "tahoma", 12);
        name->setPosition(x, y - 70);
        scene->addChild(name);
        systems.push_back(system);
    }
    app.advanceSeconds(0.3f);
    for (ParticleSystem* system : systems) {
        EXPECT_GT(system->getParticleCount(), 0);
    }
    // The particle checks above are EXPECTs, so the picture is still written when one of them
    // fails.
    ASSERT_TRUE(app.saveFrame(std::string(SKYRIFT_BINARY_DIR) + "/particle_demo.png"));
}

} // namespace
} // namespace e2d::test
