#include "server/app/ServerOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "server/app/CommandLine.h"
#include "server/app/Log.h"
#include "server/app/SettingsFile.h"

namespace skyrift::server {
namespace {

TEST(SettingsFile, ReadsTheClientsFormat) {
    setLogEnabled(false);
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
    Command bad = CommandLine::parse({"skyrift-server", "--port", "eighty"});
    EXPECT_EQ(bad.kind, Command::Exit);
    EXPECT_NE(bad.exitStatus, 0);
    unsetenv("SKYRIFT_SETTINGS");
}

} // namespace
} // namespace skyrift::server
