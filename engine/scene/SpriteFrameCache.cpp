// SpriteFrameCache: reading texture-atlas plists into named frames.
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace e2d {
namespace {

constexpr const char* TAG = "sheet";

// "{{x,y},{w,h}}", "{x,y}" and friends: the numbers in order, at most four.
int parseNumbers(const std::string& text, float out[4]) {
    // Returns how many numbers were read, or -1 for a foreign character: "{{2,3},{40,50}}" gives
    // 4. Braces are skipped without checking their nesting, and text after the fourth number is
    // not looked at.
    int count = 0;
    const char* p = text.c_str();
    while (*p && count < 4) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // strtof consumes nothing for a lone sign or dot, which would otherwise be counted as
            // a zero.
            if (end == p) return -1;
            out[count++] = value;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return -1;
        }
    }
    return count;
}

bool parseRect(const Value& value, Rect& out) {
    float n[4];
    if (parseNumbers(value.asString(), n) != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool parsePair(const Value& value, float& a, float& b) {
    float n[4];
    // A third number makes the count 3 and is refused; a and b change only on success.
    if (parseNumbers(value.asString(), n) != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// A missing key yields the shared Value::Null, so lookups can be chained and optional fields
// tested with isNull(). Otherwise the reference points into `dict` and lasts only as long as that
// entry.
const Value& field(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? Value::Null : it->second;
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Each number has its own key and there is no rotation. The sign of the original size is dropped,
// so -64 counts as 64.
bool readFormat0(const ValueMap& entry, FrameFields& out) {
    out.rect = Rect(field(entry, "x").asFloat(), field(entry, "y").asFloat(), field(entry, "width").asFloat(),
                    field(entry, "height").asFloat());
    out.offset = Vec2(field(entry, "offsetX").asFloat(), field(entry, "offsetY").asFloat());
    out.originalSize = Size(std::abs(field(entry, "originalWidth").asFloat()),
                            std::abs(field(entry, "originalHeight").asFloat()));
    return out.rect.size.width > 0 && out.rect.size.height > 0;
}

bool readFormat12(const ValueMap& entry, FrameFields& out) {
    if (!parseRect(field(entry, "frame"), out.rect)) return false;
    out.rotated = field(entry, "rotated").asBool();
    const Value& offset = field(entry, "offset");
    // An absent offset means none, but one that is present and unreadable refuses the frame.
    if (!offset.isNull() && !parsePair(offset, out.offset.x, out.offset.y)) return false;
    const Value& source = field(entry, "sourceSize");
    // The default for an untrimmed frame; it must be set before the parse, which overwrites it.
    out.originalSize = out.rect.size;
    if (!source.isNull() && !parsePair(source, out.originalSize.width, out.originalSize.height)) return false;
    return true;
}

// Differs from readFormat12 in its key names alone; the rules for absent and unreadable fields are
// the same.
bool readFormat3(const ValueMap& entry, FrameFields& out) {
    if (!parseRect(field(entry, "textureRect"), out.rect)) return false;
    out.rotated = field(entry, "textureRotated").asBool();
    const Value& offset = field(entry, "spriteOffset");
    if (!offset.isNull() && !parsePair(offset, out.offset.x, out.offset.y)) return false;
    out.originalSize = out.rect.size;
    const Value& source = field(entry, "spriteSourceSize");
    if (!source.isNull() && !parsePair(source, out.originalSize.width, out.originalSize.height)) return false;
    return true;
}

bool readFrame(const ValueMap& entry, int format, FrameFields& out) {
    switch (format) {
    case 0:
        return readFormat0(entry, out);
    case 1:
    case 2:
        return readFormat12(entry, out);
    case 3:
        return readFormat3(entry, out);
    default:
        return false;
    }
}

// The box the frame takes in the picture (a rotated frame lies on its side)
// must be a finite, non-empty box inside it; one that is not would fail to
// draw on every frame it is shown.
bool fitsPicture(const FrameFields& fields, const Texture2D& texture) {
    const Rect& r = fields.rect;
    // Rect (90,0,30,8) rotated takes 8x30 pixels, so in a 100x100 picture it ends at x 98 and
    // fits; unrotated it would end at 120 and fail.
    const float wide = fields.rotated ? r.size.height : r.size.width;
    const float high = fields.rotated ? r.size.width : r.size.height;
    const bool finite =
        std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(wide) && std::isfinite(high);
    return finite && r.origin.x >= 0 && r.origin.y >= 0 && wide > 0 && high > 0 &&
           r.origin.x + wide <= static_cast<float>(texture.getPixelsWide()) &&
           r.origin.y + high <= static_cast<float>(texture.getPixelsHigh());
}

std::string withoutPlistExtension(const std::string& path) {
    const std::string ext = ".plist";
    // Case matters, and a path that is nothing but the extension is kept. "ui/icons.plist" becomes
    // "ui/icons".
    bool has = path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    return has ? path.substr(0, path.size() - ext.size()) : path;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never destroyed: what it holds is shared with nodes and SDL objects
    // whose own teardown order at exit is unknown, and it stays reachable
    // for the leak checker.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    FileUtils& files = FileUtils::getInstance();
    // The full path makes different spellings of one file share a key. A name without a file stays
    // as it is, so a sheet added by dictionary under a plain name can be found.
    return files.isFileExist(plist) ? files.fullPathForFilename(plist) : plist;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(sheetKey(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(plist)) {
        logTagged(TAG, "sheet \"%s\" not found", plist.c_str());
        return false;
    }
    std::string key = sheetKey(plist);
    auto loaded = sheets_.find(key);
    if (loaded != sheets_.end()) {
        if (isSheetWhole(loaded->second)) return true;
        forgetSheet(key); // frames were removed or replaced meanwhile: read it again
    }
    ValueMap dict = files.getValueMapFromFile(key);
    if (dict.empty()) {
        logTagged(TAG, "sheet \"%s\" is empty or malformed", plist.c_str());
        return false;
    }
    // The caller's picture wins, then the name in the metadata, looked for beside the sheet first,
    // and at last the sheet's own path: "ui/icons.plist" gives "ui/icons.png".
    std::string picture = textureFile;
    if (picture.empty()) {
        picture = field(field(dict, "metadata").asValueMap(), "textureFileName").asString();
        if (picture.empty()) {
            picture = withoutPlistExtension(key) + ".png";
        } else if (!FileUtils::isAbsolutePath(picture) && files.isFileExist(folderOf(key) + picture)) {
            picture = folderOf(key) + picture;
        }
    }
    Texture2D* texture = TextureCache::getInstance().addImage(picture);
    if (!texture) {
        logTagged(TAG, "picture \"%s\" of sheet \"%s\" is missing", picture.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, key);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& plist) {
    const Value& framesValue = field(dict, "frames");
    if (framesValue.getType() != Value::Type::MAP || !texture) {
        logTagged(TAG, "sheet \"%s\" has no frames dictionary", plist.c_str());
        return false;
    }
    int format = field(field(dict, "metadata").asValueMap(), "format").asInt();
    // Drops the list of an earlier load under this key; its names stay in frames_ until they are
    // replaced or removed.
    forgetSheet(plist);
    // Stays valid through the loop, which changes frames_ but not sheets_.
    auto& added = sheets_[plist];
    for (const auto& [name, entry] : framesValue.asValueMap()) {
        FrameFields fields;
        if (entry.getType() != Value::Type::MAP || !readFrame(entry.asValueMap(), format, fields)) {
            logTagged(TAG, "sheet \"%s\": frame \"%s\" is malformed, skipped", plist.c_str(), name.c_str());
            continue;
        }
        if (!fitsPicture(fields, *texture)) {
            logTagged(
                TAG,
                "sheet \"%s\": frame \"%s\" at {{%g,%g},{%g,%g}} lies outside its %dx%d picture, skipped",
                plist.c_str(), name.c_str(), fields.rect.origin.x, fields.rect.origin.y,
                fields.rect.size.width, fields.rect.size.height, texture->getPixelsWide(),
                texture->getPixelsHigh());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, fields.rect, fields.rotated,
                                                            fields.offset, fields.originalSize);
        // A name already taken by another sheet answers with this frame from now on.
        addSpriteFrame(frame, name);
        // Second reference, for the sheet's list; addSpriteFrame took the one for frames_. The
        // frame thus outlives its removal by name.
        frame->retain();
        added.emplace_back(name, frame);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Taken before the release below, since the same frame may be registered again under its name.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) logTagged(TAG, "no loaded sheet has the frame \"%s\"", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    // Only the reference of frames_ goes. The sheet's list keeps its own, and isSheetWhole then
    // sees the gap, so adding the file again rereads it.
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = sheetKey(plist);
    auto sheet = sheets_.find(key);
    if (sheet == sheets_.end()) return;
    SheetFrames frames;
    // The list is moved out and the sheet erased before the loop, so that restoreFromOtherSheets
    // cannot find the frames being removed.
    frames.swap(sheet->second);
    sheets_.erase(sheet);
    for (const auto& [name, frame] : frames) {
        // A name since taken over by another sheet is left alone.
        if (findSpriteFrame(name) == frame) {
            removeSpriteFrameByName(name);
            restoreFromOtherSheets(name);
        }
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // A frame from a sheet can be counted both here and in its sheet's list, and each side gives
    // back its own reference; sprites showing a frame hold another.
    for (auto& entry : frames_)
        entry.second->release();
    frames_.clear();
    for (auto& [key, frames] : sheets_)
        for (auto& entry : frames)
            entry.second->release();
    sheets_.clear();
}

bool SpriteFrameCache::isSheetWhole(const SheetFrames& frames) const {
    // Pointers are compared, so a removed name and a replaced one both count. If sheets A and B
    // share "icon" and B came later, A is not whole, and adding A again takes the name back. An
    // empty list is whole.
    for (const auto& [name, frame] : frames)
        if (findSpriteFrame(name) != frame) return false;
    return true;
}

void SpriteFrameCache::forgetSheet(const std::string& key) {
    auto sheet = sheets_.find(key);
    if (sheet == sheets_.end()) return;
    // Unlike removeSpriteFramesFromFile, this leaves the names registered in frames_, so they keep
    // answering while the sheet is read again.
    for (auto& entry : sheet->second)
        entry.second->release();
    sheets_.erase(sheet);
}

// Sheets may share a frame name (an icon that is also a frame of a craft's own
// sheet); when one of them goes, the name stays answerable from the other.
void SpriteFrameCache::restoreFromOtherSheets(const std::string& name) {
    for (const auto& [key, frames] : sheets_)
        for (const auto& [otherName, frame] : frames)
            if (otherName == name) {
                // The first sheet found with the name wins; addSpriteFrame takes a new reference
                // besides the list's.
                addSpriteFrame(frame, name);
                return;
            }
}

} // namespace e2d
