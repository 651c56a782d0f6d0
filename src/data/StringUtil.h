// Small text helpers shared by the profile and the screens.
#pragma once

#include <string>
#include <vector>

namespace kt_game_skyrift {

class StringUtil {
public:
    StringUtil() = delete;

    // Splits at every separator: "a,,b" gives "a", "", "b"; a final separator
    // adds no empty piece ("3,1," gives "3", "1"); "" gives no pieces.
    static std::vector<std::string> split(const std::string& text, char separator);
    static std::string to_string(int value);
    static std::string to_string(long value);
};

} // namespace kt_game_skyrift
