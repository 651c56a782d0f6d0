// The executable as an operator meets it: 0 when it did its job, 1 when it
// failed while running, 2 for a command line or settings it cannot use, with
// one line saying why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace skyrift::test {
namespace {

struct Outcome {
    // Stays at -1 when the process did not exit by itself, a value that no row expects.
    int status = -1;
    std::string output;
};

Outcome runServer(const std::string& arguments) {
    const std::string folder = ::testing::TempDir();
    const std::string out = folder + "/exit-status.out";
    // Points the settings at a path that should not exist, so a real settings file cannot supply
    // signature texts and turn an expected refusal into a running server. Standard error follows
    // standard output into the file, and the empty input keeps the program from waiting for a
    // terminal.
    const std::string command = "cd '" + folder + "' && SKYRIFT_SETTINGS=/nonexistent/skyrift.settings '" +
                                std::string(SKYRIFT_SERVER_BINARY) + "' " + arguments + " > '" + out +
                                "' 2>&1 < /dev/null";
    Outcome run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; a process ended by a signal has no
    // exit code at all.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(ServerExitStatus, EveryOutcomeHasItsStatus) {
    const std::string db = "--db 'sqlite:" + ::testing::TempDir() + "/exit-status.db'";
    const std::string texts = "--signature-prefix 12345678901 --signature-suffix 123456789012 ";
    struct Case {
        std::string arguments;
        int status;
    };
    // The last row has a usable command line and fails only when the content is loaded, hence 1
    // and not 2.
    const Case cases[] = {
        {"--help", 0},
        {"--version", 0},
        {db + " ledger-check", 0},
        {"--port -1", 2},
        {"--threads -1", 2},
        {"--db sqlite:", 2},
        {"--identity-stand-in OFFF", 2},
        {"--bogus", 2},
        {texts + db + " --port 0 --address 0.0.0.0 --identity-stand-in on", 2},
        {db + " --port 0", 2}, // no signature texts
        {texts + db + " --port 0 --content /nonexistent", 1},
    };
    for (const Case& c : cases) {
        Outcome run = runServer(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        if (c.status == 2) {
            EXPECT_FALSE(run.output.empty()) << c.arguments;
            // Counts line ends, so one line passes with or without its newline.
            EXPECT_LE(std::count(run.output.begin(), run.output.end(), '\n'), 1)
                << c.arguments << " says more than one line:\n"
                << run.output;
        }
    }
}

} // namespace
} // namespace skyrift::test
