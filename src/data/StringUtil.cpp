// Splitting and number formatting.
#include "data/StringUtil.h"

namespace kt_game_skyrift {

std::vector<std::string> StringUtil::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find(separator, start);
        // npos must be replaced before the step below: npos + 1 wraps to 0 and the loop would
        // start over without end.
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        // After a closing separator start equals the size, which ends the loop.
        start = end + 1;
    }
    return pieces;
}

std::string StringUtil::to_string(int value) {
    return std::to_string(value);
}

std::string StringUtil::to_string(long value) {
    return std::to_string(value);
}

} // namespace kt_game_skyrift
