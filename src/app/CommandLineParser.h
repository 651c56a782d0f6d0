// CommandLineParser: the desktop command lines of the game and its tools, on
// CLI11, with one set of manners for all of them: --help prints the options
// and leaves with 0, --version prints the version and leaves with 0, and an
// unknown option, a missing or a bad value is one line of error text and exit
// status 2, before anything has started.
//
// Parsing is pure: it prints nothing and reads no environment; the outcome
// carries the text to print and the status to leave with. Depends on CLI11.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace kt_game_skyrift {

struct ParseOutcome {
    static constexpr int USAGE_ERROR = 2;

    // False: do not start; leave with exitCode after printing the texts.
    bool proceed = true;
    int exitCode = 0;
    // For stdout (help, version).
    std::string output;
    // For stderr: one line, without its line break.
    std::string error;

    static ParseOutcome usageError(const std::string& program, const std::string& message);
};

class CommandLineParser {
public:
    static constexpr const char* VERSION_FLAG = "--version";

    CommandLineParser(std::string program, const std::string& description);
    CommandLineParser(const CommandLineParser&) = delete;
    CommandLineParser& operator=(const CommandLineParser&) = delete;

    CLI::App& app() { return app_; }
    const std::string& program() const { return program_; }

    // `arguments` exclude the program name.
    ParseOutcome parse(const std::vector<std::string>& arguments);
    ParseOutcome parse(int argc, const char* const* argv);

    // "G-L": galaxy from 1, level from 1 to the levels a galaxy holds.
    static CLI::Validator levelValidator();
    // A whole number from `lo` to `hi`, nothing else in the text.
    static CLI::Validator wholeNumber(long long lo, long long hi);
    // "X,Y" with two numbers.
    static CLI::Validator pointValidator();
    // `path` made absolute against `workingDir` (kept as it is when empty or absolute).
    static std::string absoluteFrom(const std::string& path, const std::string& workingDir);
    // Prints the outcome's texts where they belong.
    static void print(const ParseOutcome& outcome);

private:
    std::string program_;
    CLI::App app_;
};

} // namespace kt_game_skyrift
