// CommandLine: the tools' flags, "--name value" or a bare "--name" switch, plus
// positional arguments. Values are read on demand; a malformed value is reported
// through error() and the default is kept, so a tool can list every mistake at
// once before it gives up.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift::tools {

class CommandLine {
public:
    // `switches` are the flags that take no value.
    CommandLine(int argc, char** argv, std::set<std::string> switches);

    bool has(const std::string& flag) const;
    std::string text(const std::string& flag, const std::string& fallback = "") const;
    int integer(const std::string& flag, int fallback, int lo, int hi);
    // "X,Y"
    e2d::Vec2 point(const std::string& flag, const e2d::Vec2& fallback);
    // "G-L"; false when absent or malformed.
    bool level(const std::string& flag, int& galaxyId, int& level);
    const std::vector<std::string>& positional() const { return positional_; }

    // Every problem found so far, one line each; empty when all is well.
    const std::vector<std::string>& errors() const { return errors_; }
    // Names every flag given that is not in `known`; true when there are none.
    bool onlyKnown(const std::set<std::string>& known);

private:
    void error(const std::string& message) { errors_.push_back(message); }

    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
    std::vector<std::string> errors_;
};

} // namespace kt_game_skyrift::tools
