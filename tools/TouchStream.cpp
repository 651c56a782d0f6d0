// TouchStream: see the header.
#include "tools/TouchStream.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/event/TouchFilter.h"

namespace kt_game_skyrift::tools {

namespace {

// Written by toText and compared as a whole line in parse, so a trailing space already refuses the
// file.
constexpr const char* MAGIC = "skyrift-touches 1";
// Recorded fingers are in design coordinates; nothing outside them was ever touched.
constexpr e2d::Size SCREEN{AppDelegate::DESIGN_WIDTH, AppDelegate::DESIGN_HEIGHT};

// Must list the same letters as TouchStream::Phase, because parse casts an accepted letter
// straight to that enum.
bool knownPhase(char c) {
    return c == 'b' || c == 'm' || c == 'e' || c == 'c';
}

} // namespace

std::string TouchStream::toText() const {
    std::string text = std::string(MAGIC) + "\n";
    text += "level " + std::to_string(galaxyId) + "-" + std::to_string(level) + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    char line[96];
    for (const Event& e : events) {
        // Nine significant digits bring a float back bit for bit.
        std::snprintf(line, sizeof line, "%d %c %.9g %.9g\n", e.frame, static_cast<char>(e.phase), e.point.x,
                      e.point.y);
        text += line;
    }
    return text;
}

bool TouchStream::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << toText();
    // Closing flushes the buffer, so the test below also sees a write that failed late, such as on
    // a full disk. A failed open shows up there too.
    out.close();
    if (!out) {
        e2d::logTagged("tools", "could not write the touch stream %s", path.c_str());
        return false;
    }
    return true;
}

bool TouchStream::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        e2d::logTagged("tools", "could not read the touch stream %s", path.c_str());
        *this = TouchStream{};
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

// Reads into a local stream that replaces this one only after the last line passes, so a bad line
// near the end cannot leave half a recording behind. Failures go through the lambda, which logs,
// empties this stream and returns false.
bool TouchStream::parse(const std::string& text, const std::string& origin) {
    TouchStream read;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool sawMagic = false;
    auto fail = [&](const char* why) {
        e2d::logTagged("tools", "%s:%d: %s", origin.c_str(), number, why);
        *this = TouchStream{};
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // The file is opened in binary mode, so lines ending in CR LF still carry the CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!sawMagic) {
            if (line != MAGIC) return fail("not a touch stream (no \"skyrift-touches 1\" header)");
            sawMagic = true;
            continue;
        }
        unsigned long seed = 0;
        int frame = 0, consumed = 0;
        char phase = 0;
        float x = 0, y = 0;
        // %n stores how many characters were read and does not add to the returned count.
        // Comparing it with the line's length refuses trailing text: "level 1-2x" yields both
        // numbers, but 9 of its 10 characters are consumed.
        if (std::sscanf(line.c_str(), "level %d-%d%n", &read.galaxyId, &read.level, &consumed) == 2 &&
            consumed == static_cast<int>(line.size())) {
            continue;
        }
        // A seed too large for 32 bits is not accepted here; it falls through to the event
        // pattern, which fails on the word "seed" and reports a malformed line.
        if (std::sscanf(line.c_str(), "seed %lu%n", &seed, &consumed) == 1 &&
            consumed == static_cast<int>(line.size()) && seed <= UINT32_MAX) {
            read.seed = static_cast<uint32_t>(seed);
            continue;
        }
        if (std::sscanf(line.c_str(), "%d %c %f %f%n", &frame, &phase, &x, &y, &consumed) != 4 ||
            consumed != static_cast<int>(line.size()) || !knownPhase(phase) || frame < 0) {
            return fail("malformed line");
        }
        // %f also accepts "nan" and "inf", so a line of the right shape can still hold an unusable
        // point.
        if (!e2d::TouchFilter::isOnScreen(e2d::Vec2(x, y), SCREEN))
            return fail("touch off the screen or not a number");
        // Equal frame numbers pass, so one frame may hold several events.
        if (!read.events.empty() && frame < read.events.back().frame) return fail("frames out of order");
        read.add({frame, static_cast<Phase>(phase), e2d::Vec2(x, y)});
    }
    // Text with nothing but blank lines and '#' lines gets through the loop without an error and
    // is refused here.
    if (!sawMagic) return fail("empty touch stream");
    *this = std::move(read);
    return true;
}

} // namespace kt_game_skyrift::tools
