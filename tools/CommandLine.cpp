// CommandLine: see the header.
#include "tools/CommandLine.h"

#include <charconv>

namespace kt_game_skyrift::tools {

namespace {

bool parseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

CommandLine::CommandLine(int argc, char** argv, std::set<std::string> switches) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0) {
            positional_.push_back(argument);
        } else if (switches.contains(argument)) {
            values_[argument] = "";
        } else if (i + 1 < argc) {
            values_[argument] = argv[++i];
        } else {
            error(argument + " needs a value");
        }
    }
}

bool CommandLine::has(const std::string& flag) const {
    return values_.contains(flag);
}

std::string CommandLine::text(const std::string& flag, const std::string& fallback) const {
    auto it = values_.find(flag);
    return it == values_.end() ? fallback : it->second;
}

int CommandLine::integer(const std::string& flag, int fallback, int lo, int hi) {
    auto it = values_.find(flag);
    if (it == values_.end()) return fallback;
    long long value = 0;
    if (!parseInt(it->second, value) || value < lo || value > hi) {
        error(flag + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
              ", got \"" + it->second + "\"");
        return fallback;
    }
    return static_cast<int>(value);
}

e2d::Vec2 CommandLine::point(const std::string& flag, const e2d::Vec2& fallback) {
    auto it = values_.find(flag);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    const size_t comma = text.find(',');
    float x = 0, y = 0;
    if (comma == std::string::npos || !parseFloat(text.substr(0, comma), x) ||
        !parseFloat(text.substr(comma + 1), y)) {
        error(flag + " needs X,Y, got \"" + text + "\"");
        return fallback;
    }
    return e2d::Vec2(x, y);
}

bool CommandLine::level(const std::string& flag, int& galaxyId, int& level) {
    auto it = values_.find(flag);
    if (it == values_.end()) return false;
    const std::string& text = it->second;
    const size_t dash = text.find('-');
    long long g = 0, l = 0;
    if (dash == std::string::npos || !parseInt(text.substr(0, dash), g) ||
        !parseInt(text.substr(dash + 1), l) || g < 1 || l < 1 || g > 1000 || l > 1000) {
        error(flag + " needs G-L (galaxy and level from 1), got \"" + text + "\"");
        return false;
    }
    galaxyId = static_cast<int>(g);
    level = static_cast<int>(l);
    return true;
}

bool CommandLine::onlyKnown(const std::set<std::string>& known) {
    bool clean = true;
    for (const auto& [flag, value] : values_) {
        if (!known.contains(flag)) {
            error("unknown flag " + flag);
            clean = false;
        }
    }
    return clean;
}

} // namespace kt_game_skyrift::tools
