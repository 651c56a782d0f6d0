// SpriteFrameCache: every frame of the loaded sprite sheets, by frame name.
//
// A sheet is an XML plist in the usual texture-atlas layout ("frames" dict of
// frame dicts, "metadata" with the format and "textureFileName") beside its
// picture. Formats 0 to 3 are read: "frame"/"offset"/"rotated"/
// "sourceColorRect"/"sourceSize" (1 and 2), "textureRect"/"spriteOffset"/
// "textureRotated"/"spriteSourceSize" (3), and x/y/width/height (0).
// A broken sheet or entry is skipped with a log line.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace e2d {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads the sheet (once; a loaded sheet is not read again unless some of its
    // frames have been removed or replaced since, when it is read again). The picture
    // is the metadata's textureFileName beside the plist, else the plist's
    // name with ".png". False when the plist or its picture is missing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr and a log line for a name no loaded sheet holds.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Like the above, without the log line.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that sheet added (the ones still pointing to it). A name
    // that another loaded sheet also holds falls back to that sheet's frame.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;
    using SheetFrames = std::vector<std::pair<std::string, SpriteFrame*>>;

    std::string sheetKey(const std::string& plist) const;
    bool isSheetWhole(const SheetFrames& frames) const;
    void forgetSheet(const std::string& key);
    void restoreFromOtherSheets(const std::string& name);

    std::unordered_map<std::string, SpriteFrame*> frames_;
    // Sheet key -> the frames it added, by name, each held by this record so
    // that it can be compared with (and put back into) the name table safely
    // after a later sheet replaced the name.
    std::unordered_map<std::string, SheetFrames> sheets_;
};

} // namespace e2d
