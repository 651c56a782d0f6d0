#include "server/app/ServerOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "server/app/CommandLine.h"
#include "server/app/SettingsFile.h"
#include "server/base/Log.h"

namespace skyrift::server {
namespace {

TEST(SettingsFile, ReadsTheClientsFormat) {
    setLogEnabled(false);
    // Two of the six lines survive: the spaces around key and value and the "\r" are dropped, and
    // a line without "=" or without a key is skipped.
    auto values = SettingsFile::parse("# comment\n\n SIGNATURE_PREFIX = abc=def \nno equals sign\n=value\n"
                                      "SERVER_PORT=9000\r\n",
                                      "test");
    setLogEnabled(true);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values["SIGNATURE_PREFIX"], "abc=def") << "only the first '=' separates";
    EXPECT_EQ(values["SERVER_PORT"], "9000");
}

TEST(ServerOptions, LaterSourcesWinAndBadNumbersKeepTheDefault) {
    setLogEnabled(false);
    ServerOptions options = ServerOptions::defaults("/opt/skyrift/skyrift-server");
    EXPECT_EQ(options.contentFolder, "/opt/skyrift/assets/data");
    // A search from position 0 backwards can match only at the start, so 0 means the text begins
    // with "sqlite:".
    EXPECT_EQ(options.database.rfind("sqlite:", 0), 0u);
    options.applySettings({{"SERVER_PORT", "9000"},
                           {"SERVER_THREADS", "many"},
                           {"SIGNATURE_PREFIX", "from_file_1"},
                           {"SERVER_IDENTITY_STAND_IN", "off"}});
    EXPECT_EQ(options.port, 9000);
    EXPECT_EQ(options.threads, ServerOptions().threads) << "a bad number keeps the default";
    EXPECT_FALSE(options.identityStandIn);
    setenv("SKYRIFT_SIGNATURE_PREFIX", "from_envir1", 1);
    options.applyEnvironment();
    unsetenv("SKYRIFT_SIGNATURE_PREFIX");
    EXPECT_EQ(options.signaturePrefix, "from_envir1");
    setLogEnabled(true);
}

TEST(ServerOptions, RefusesToServeWithoutUsableSettings) {
    ServerOptions good = ServerOptions::defaults("skyrift-server");
    good.signaturePrefix = std::string(11, 'p');
    good.signatureSuffix = std::string(12, 's');
    // Each case spoils one field of a copy of this base; if the base had a problem of its own, the
    // cases would pass without testing anything.
    ASSERT_EQ(good.problem(), "");
    struct Case {
        const char* what;
        void (*spoil)(ServerOptions&);
    };
    const Case cases[] = {
        {"no prefix", [](ServerOptions& o) { o.signaturePrefix.clear(); }},
        {"short suffix", [](ServerOptions& o) { o.signatureSuffix = "short"; }},
        {"port", [](ServerOptions& o) { o.port = 70000; }},
        {"threads", [](ServerOptions& o) { o.threads = 0; }},
        {"database", [](ServerOptions& o) { o.database = "mysql://x"; }},
    };
    for (const Case& c : cases) {
        ServerOptions options = good;
        c.spoil(options);
        std::string problem = options.problem();
        EXPECT_NE(problem, "") << c.what;
        EXPECT_EQ(problem.find(std::string(11, 'p')), std::string::npos) << "a secret in a message";
    }
}

TEST(ServerOptions, OnOffSettingsTakeSixWordsInAnyCaseAndNothingElse) {
    struct Case {
        const char* text;
        bool valid, on;
    };
    const Case cases[] = {
        {"on", true, true},     {"ON", true, true},      {"True", true, true},  {"1", true, true},
        {"off", true, false},   {"OFF", true, false},    {"fAlSe", true, false}, {"0", true, false},
        {"yes", false, false},  {"no", false, false},    {"", false, false},    {"of", false, false},
        {"on ", false, false},  {"2", false, false},
    };
    for (const Case& c : cases) {
        bool value = !c.on;
        EXPECT_EQ(ServerOptions::parseSwitch(c.text, value), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(value, c.on) << c.text;
        }

        ServerOptions options = ServerOptions::defaults("skyrift-server");
        options.signaturePrefix = std::string(11, 'p');
        options.signatureSuffix = std::string(12, 's');
        options.applySettings({{"SERVER_IDENTITY_STAND_IN", c.text}});
        EXPECT_EQ(options.problem().empty(), c.valid) << "a settings file saying \"" << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(options.identityStandIn, c.on) << c.text;
        }
    }
}

TEST(ServerOptions, TheIdentityStandInIsOffUnlessAskedForAndOnlyOnLoopback) {
    ServerOptions options = ServerOptions::defaults("skyrift-server");
    options.signaturePrefix = std::string(11, 'p');
    options.signatureSuffix = std::string(12, 's');
    EXPECT_FALSE(options.identityStandIn);
    struct Case {
        const char* address;
        bool loopback;
    };
    const Case cases[] = {{"127.0.0.1", true}, {"127.9.9.9", true},    {"::1", true},
                          {"localhost", true}, {"0.0.0.0", false},     {"::", false},
                          {"10.0.0.5", false}, {"128.0.0.1", false},   {"example.com", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ServerOptions::isLoopback(c.address), c.loopback) << c.address;
        options.address = c.address;
        options.identityStandIn = true;
        EXPECT_EQ(options.problem().empty(), c.loopback) << "the stand-in on " << c.address;
        options.identityStandIn = false;
        EXPECT_EQ(options.problem(), "") << "no stand-in on " << c.address;
    }
}

TEST(CommandLine, OptionsBeatTheSettingsFileAndSubcommandsAreRecognised) {
    setenv("SKYRIFT_SETTINGS", "/nonexistent/skyrift.settings", 1);
    Command serve = CommandLine::parse({"skyrift-server", "--port", "0", "--db", "sqlite:/tmp/x.db",
                                        "--signature-prefix", "12345678901", "--clock-offset", "-86400"});
    EXPECT_EQ(serve.kind, Command::Serve);
    EXPECT_EQ(serve.options.port, 0);
    EXPECT_EQ(serve.options.database, "sqlite:/tmp/x.db");
    EXPECT_EQ(serve.options.signaturePrefix, "12345678901");
    EXPECT_EQ(serve.options.clockOffsetSeconds, -86400);

    Command news = CommandLine::parse({"skyrift-server", "news", "add", "Hello pilots"});
    EXPECT_EQ(news.kind, Command::NewsAdd);
    EXPECT_EQ(news.newsText, "Hello pilots");
    EXPECT_EQ(CommandLine::parse({"skyrift-server", "news", "list"}).kind, Command::NewsList);
    EXPECT_EQ(CommandLine::parse({"skyrift-server", "ledger-check"}).kind, Command::LedgerCheck);
    Command init = CommandLine::parse({"skyrift-server", "--settings", "/srv/skyrift.settings", "init"});
    EXPECT_EQ(init.kind, Command::Init);
    EXPECT_EQ(init.settingsPath, "/srv/skyrift.settings") << "init writes where the options were read from";
    EXPECT_EQ(serve.settingsPath, "/nonexistent/skyrift.settings");
    EXPECT_TRUE(serve.settingsNamed) << "SKYRIFT_SETTINGS names the file";
    unsetenv("SKYRIFT_SETTINGS");
}

TEST(CommandLine, BadUsageLeavesWithTwoAndHelpWithZero) {
    setenv("SKYRIFT_SETTINGS", "/nonexistent/skyrift.settings", 1);
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "eighty"},       {"--port", "-1"},         {"--port", "65536"},
        {"--threads", "-1"},        {"--threads", "0"},       {"--threads", "257"},
        {"--db", "sqlite:"},        {"--db", "mysql://x"},    {"--db", ""},
        {"--identity-stand-in", "maybe"}, {"--no-such-option"}, {"news", "remove"},
        {"--port", "4294967297"},   {"--request-deadline", "0"}, {"--keep-alive", "0"},
        {"--connections-per-address", "0"},
    };
    for (const auto& arguments : bad) {
        std::vector<std::string> line = {"skyrift-server"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        Command command = CommandLine::parse(line);
        std::string printed = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        EXPECT_EQ(command.kind, Command::Exit) << arguments[0];
        EXPECT_EQ(command.exitStatus, Command::USAGE_ERROR) << arguments[0];
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "one line, not: " << printed;
    }
    testing::internal::CaptureStdout();
    Command help = CommandLine::parse({"skyrift-server", "--help"});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(help.kind, Command::Exit);
    EXPECT_EQ(help.exitStatus, 0);
    Command on = CommandLine::parse({"skyrift-server", "--identity-stand-in", "On", "--db", "sqlite:/tmp/y.db"});
    EXPECT_EQ(on.kind, Command::Serve);
    EXPECT_TRUE(on.options.identityStandIn);
    EXPECT_FALSE(CommandLine::parse({"skyrift-server"}).options.identityStandIn);
    unsetenv("SKYRIFT_SETTINGS");
}

} // namespace
} // namespace skyrift::server
