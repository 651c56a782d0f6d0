// KeyValueText: the settings files' format, as the game and its server both
// read it. One KEY=value per line; blank lines and lines starting with '#'
// are skipped; spaces around the key and the value are trimmed; only the
// first '=' separates, so a value may hold '=' itself.
//
// Depends on the standard library only: the server compiles it as it is.
#pragma once

#include <string>
#include <vector>

namespace kt_game_skyrift {

class KeyValueText {
public:
    struct Line {
        // 1-based, skipped lines counted, for the reader's log lines.
        int number = 0;
        // Empty for a line that is not key=value; the reader reports it by number.
        std::string key;
        std::string value;
    };

    KeyValueText() = delete;

    // Every line that is neither blank nor a comment, in order.
    static std::vector<Line> parse(const std::string& text);
};

} // namespace kt_game_skyrift
