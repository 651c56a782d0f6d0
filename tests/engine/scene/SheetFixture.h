// A small sprite sheet written by the tests in the generator's plist layout:
// a 64 x 32 picture with
//   red.png      {{0,0},{16,16}}   solid red
//   green.png    {{16,0},{16,16}}  solid green
//   rotated.png  an 8 x 16 frame stored turned a quarter clockwise at
//                {{32,0},{8,16}}: yellow in its top half, blue in its bottom
//   trimmed.png  {{48,0},{10,10}} white, offset {2,-1} in a 20 x 20 source
//   bad.png      a malformed entry the reader must skip
#pragma once

#include <string>

#include "engine/render/RenderTestKit.h"

namespace e2d::testing {

inline const Color4B SHEET_RED(255, 0, 0, 255);
inline const Color4B SHEET_GREEN(0, 255, 0, 255);
inline const Color4B SHEET_YELLOW(255, 255, 0, 255);
inline const Color4B SHEET_BLUE(0, 0, 255, 255);

inline Image sheetPicture() {
    return makePicture(64, 32, [](int x, int y) {
        if (y < 16 && x < 16) return SHEET_RED;
        if (y < 16 && x < 32) return SHEET_GREEN;
        // The rotated frame: its top half became the right half of the stored region.
        if (y < 8 && x >= 32 && x < 48) return x < 40 ? SHEET_BLUE : SHEET_YELLOW;
        if (y < 10 && x >= 48 && x < 58) return Color4B::WHITE;
        return Color4B::TRANSPARENT_BLACK;
    });
}

inline std::string frameEntry(const std::string& name, const std::string& frame, bool rotated,
                              const std::string& offset, const std::string& sourceSize) {
    return "        <key>" + name +
           "</key>\n        <dict>\n"
           "            <key>frame</key><string>" +
           frame +
           "</string>\n"
           "            <key>offset</key><string>" +
           offset +
           "</string>\n"
           "            <key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "\n"
           "            <key>sourceSize</key><string>" +
           sourceSize +
           "</string>\n"
           "        </dict>\n";
}

inline std::string sheetPlist(const std::string& textureName) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n" +
           frameEntry("red.png", "{{0,0},{16,16}}", false, "{0,0}", "{16,16}") +
           frameEntry("green.png", "{{16,0},{16,16}}", false, "{0,0}", "{16,16}") +
           frameEntry("rotated.png", "{{32,0},{8,16}}", true, "{0,0}", "{8,16}") +
           frameEntry("trimmed.png", "{{48,0},{10,10}}", false, "{2,-1}", "{20,20}") +
           frameEntry("bad.png", "garbage", false, "{0,0}", "{1,1}") +
           "    </dict>\n    <key>metadata</key>\n    <dict>\n"
           "        <key>format</key><integer>2</integer>\n"
           "        <key>textureFileName</key><string>" +
           textureName +
           "</string>\n"
           "        <key>size</key><string>{64,32}</string>\n"
           "    </dict>\n</dict>\n</plist>\n";
}

// Writes sheet.png and sheet.plist into the test's resource root.
class SheetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        savePicture("sheet.png", sheetPicture());
        folder_.write("sheet.plist", sheetPlist("sheet.png"));
    }
};

} // namespace e2d::testing
