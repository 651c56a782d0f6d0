// CommandLineParser: CLI11 set up and its exceptions turned into outcomes.
#include "app/CommandLineParser.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "app/GameVersion.h"
#include "app/LaunchRequest.h"
#include "data/AppConst.h"

namespace kt_game_skyrift {

namespace {

// CLI11 messages may span lines; a usage error is one line.
std::string oneLine(std::string text) {
    // A message such as "bad value\nRun with help\n" becomes "bad value Run with help": inner
    // breaks turn into spaces, and the trailing ones are trimmed below so no gap is left before
    // the suffix usageError() adds.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The whole text must be a number: "1.5x" stops at the x, so ptr is short of end and the result is
// false, though `out` has already been written. from_chars ignores the locale and skips no leading
// blanks.
bool parseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

ParseOutcome ParseOutcome::usageError(const std::string& program, const std::string& message) {
    ParseOutcome outcome;
    outcome.proceed = false;
    outcome.exitCode = USAGE_ERROR;
    outcome.error = program + ": " + oneLine(message) + " (see --help)";
    return outcome;
}

// program_ is declared before app_, so it is filled by the time app_ takes its name from it. The
// parameter has been moved from by then, which is why everything after reads the member.
CommandLineParser::CommandLineParser(std::string program, const std::string& description)
    : program_(std::move(program)), app_(description, program_) {
    app_.set_version_flag(VERSION_FLAG, program_ + " " + GAME_VERSION, "Print the version and exit");
    app_.set_help_flag("-h,--help", "Print the options and exit");
}

ParseOutcome CommandLineParser::parse(const std::vector<std::string>& arguments) {
    // CLI11 takes a vector in reverse order and consumes it.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // CLI11 reports help and version by throwing too, and those types derive from ParseError.
    // Their handlers must stay above the general one, or --help would end as a usage error with
    // status 2.
    try {
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {false, 0, app_.help(), ""};
    } catch (const CLI::CallForAllHelp&) {
        return {false, 0, app_.help("", CLI::AppFormatMode::All), ""};
    } catch (const CLI::CallForVersion&) {
        // The line break is added here because print() writes `output` exactly as it stands and
        // adds one only to `error`.
        return {false, 0, program_ + " " + GAME_VERSION + "\n", ""};
    } catch (const CLI::ParseError& error) {
        return ParseOutcome::usageError(program_, error.what());
    }
    return {};
}

ParseOutcome CommandLineParser::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name; a null entry becomes an empty argument, since a
    // std::string cannot be built from null.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return parse(arguments);
}

CLI::Validator CommandLineParser::levelValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int galaxyId = 0;
            int level = 0;
            // parseLevel() only demands whole numbers from 1, so the upper limit on the level is
            // added here.
            if (!LaunchRequest::parseLevel(text, galaxyId, level) || level > AppConst::MAX_LEVEL_OF_GALAXY)
                return "needs G-L (galaxy from 1, level 1 to " +
                       std::to_string(AppConst::MAX_LEVEL_OF_GALAXY) + "), got \"" + text + "\"";
            // To CLI11 an empty string means the value is accepted; other text is the error
            // message.
            return "";
        },
        "G-L");
}

CLI::Validator CommandLineParser::wholeNumber(long long lo, long long hi) {
    // The limits are captured by value because the validator is used after this call has returned.
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // Covers empty text, trailing characters ("12a" stops at the a) and numbers too large
            // for long long, which from_chars reports through ec.
            if (ec != std::errc() || ptr != end || value < lo || value > hi)
                return "needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                       ", got \"" + text + "\"";
            return "";
        },
        "INT");
}

CLI::Validator CommandLineParser::pointValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Splits at the first comma, so "1,2,3" leaves "2,3" as the second part and is
            // refused. The parsed numbers are dropped: this checks the text, and whoever uses the
            // option reads it again.
            const size_t comma = text.find(',');
            float x = 0, y = 0;
            if (comma == std::string::npos || !parseFloat(text.substr(0, comma), x) ||
                !parseFloat(text.substr(comma + 1), y))
                return "needs X,Y, got \"" + text + "\"";
            return "";
        },
        "X,Y");
}

std::string CommandLineParser::absoluteFrom(const std::string& path, const std::string& workingDir) {
    if (path.empty()) return path;
    const std::filesystem::path given(path);
    if (given.is_absolute() || workingDir.empty()) return path;
    // "../saves" from "/work/run" gives "/work/saves". The clean-up works on the text alone, so
    // the path need not exist yet, as with a screenshot still to be written.
    return (std::filesystem::path(workingDir) / given).lexically_normal().string();
}

void CommandLineParser::print(const ParseOutcome& outcome) {
    if (!outcome.output.empty()) std::fputs(outcome.output.c_str(), stdout);
    if (!outcome.error.empty()) std::fprintf(stderr, "%s\n", outcome.error.c_str());
}

} // namespace kt_game_skyrift
