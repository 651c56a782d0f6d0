// TouchStream: a pilot's finger, frame by frame, as a small text file that a
// later run feeds back through the same touch handlers.
//
// The file starts with "skyrift-touches 1", then "level G-L" and "seed N" (what
// the run needs to start the same way), then one line per event in frame order:
// "<frame> <b|m|e|c> <x> <y>" with the finger at design coordinates (began,
// moved, ended, cancelled). Frames without an event have no line. Blank lines
// and lines starting with '#' are skipped. A point that is not a number or lies
// off the design screen refuses the whole file: replayed, it would be refused
// at the touch gate anyway and the run would no longer be the recorded one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift::tools {

class TouchStream {
public:
    enum class Phase : char { BEGAN = 'b', MOVED = 'm', ENDED = 'e', CANCELLED = 'c' };
    struct Event {
        int frame = 0;
        Phase phase = Phase::MOVED;
        e2d::Vec2 point;
        bool operator==(const Event& other) const = default;
    };

    int galaxyId = 1;
    int level = 1;
    uint32_t seed = 0;
    std::vector<Event> events;

    void add(const Event& event) { events.push_back(event); }

    [[nodiscard]] bool save(const std::string& path) const;
    // False (with a tagged log line naming the file and line) when the file
    // cannot be read or is not a touch stream; the stream is then left empty.
    [[nodiscard]] bool load(const std::string& path);
    [[nodiscard]] bool parse(const std::string& text, const std::string& origin = "touch stream");
    std::string toText() const;
};

} // namespace kt_game_skyrift::tools
