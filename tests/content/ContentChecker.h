// ContentChecker: reads a generated asset tree the way the game does and lists every
// fault a player would meet: catalogue and level records that do not cover their levels,
// pattern files that do not build, and any picture, sheet frame, sound, font or particle
// definition that is named somewhere but does not resolve through the search paths.
//
// It uses the game's own readers (the catalogues and level reader of src/data, the pattern
// parser of src/bulletml) and the engine's file utilities and plist reader, so a fault
// found here is one the game would hit. Each check returns its problems as readable lines
// ("where: what"); an empty list means the content is sound.
//
// Construction points the file utilities at the tree with the game's search-path list and
// empties the catalogues; destruction restores the previous file set-up.
#pragma once

#include <map>
#include <string>
#include <vector>

class BulletMLParser;
class BulletMLNode;

namespace kt_game_skyrift::testing {

class ContentChecker {
public:
    using Problems = std::vector<std::string>;

    explicit ContentChecker(const std::string& assetsRoot);
    ~ContentChecker();
    ContentChecker(const ContentChecker&) = delete;
    ContentChecker& operator=(const ContentChecker&) = delete;

    // The folders the launch hook installs, in its order (the game's own list).
    static const std::vector<std::string>& searchPaths();
    // The sheets the loading scene adds to the frame cache before any screen runs.
    static const std::vector<std::string>& startupSheets();

    // Craft.json, Bullet.json and Boss.json: every per-level list covers every level,
    // and every sheet, frame, icon and sound a record names exists.
    Problems checkCatalogues();
    // galaxy.json and every level file of every galaxy, with the background, boss and
    // pattern each level names.
    Problems checkLevels();
    // Every pattern document in the tree: builds, has a top action, every reference
    // resolves and every bullet picture is a loaded frame.
    Problems checkPatterns();
    // The pictures, sounds and fonts of the constant table and the particle definitions.
    Problems checkNamedAssets();

    Problems checkAll();

private:
    struct FrameSize {
        float width = 0;
        float height = 0;
    };
    using Frames = std::map<std::string, FrameSize>;

    // Frames of one sheet (loaded on first use); empty when the sheet is missing or broken.
    const Frames& sheet(const std::string& plist, Problems* problems = nullptr);
    bool hasStartupFrame(const std::string& name);
    bool hasFile(const std::string& name) const;

    void checkCraftSheet(int textureId, int levels, const std::string& who, Problems& out);
    void checkPattern(const std::string& file, Problems& out);
    void checkPatternNode(const BulletMLParser& parser, const BulletMLNode& node, const std::string& file,
                          Problems& out);
    void checkParticle(const std::string& file, Problems& out);
    void loadCataloguesOnce();

    std::string root_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    std::map<std::string, Frames> sheets_;
    std::map<std::string, bool> patternsSeen_;
    bool cataloguesLoaded_ = false;
};

} // namespace kt_game_skyrift::testing
