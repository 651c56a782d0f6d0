// The command line of skyrift-server: serving (no sub-command), and the operator's sub-commands
// "init", "news add TEXT", "news list" and "ledger-check".
#include "server/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include "server/app/ServerFolders.h"
#include "server/app/SettingsFile.h"

namespace skyrift::server {

namespace {

// Turns the program's arguments into one Command that says what to run and with which options. The
// parser writes raw values into this struct, where an empty string or -1 means the option was not
// given. After a successful parse, resolve lays those values over the defaults, the settings file
// and the environment, so a later source wins. The sub-command that was parsed then sets the kind,
// while a parse that ends early returns an Exit command before any settings are read.
struct Given {
    std::string settings, address, db, prefix, suffix, content, rewards, accessLog, identity, portFile,
        publicUrl;
    int port = -1, threads = -1, requestDeadline = -1, keepAlive = -1, perAddress = -1;
    long long clockOffset = 0;
};

// A bad value is caught while parsing, so every sub-command refuses it alike.
const CLI::Validator DATABASE_ADDRESS(
    [](std::string& value) -> std::string {
        // CLI11 takes an empty string as acceptance and other text as the error message. rfind
        // with position 0 can match only at the start, which makes it a prefix test.
        if (value.rfind("postgresql://", 0) == 0 || value.rfind("postgres://", 0) == 0) return "";
        // "sqlite:" is 7 characters long, so a longer value has a file name after it: "sqlite:a"
        // passes, "sqlite:" alone does not.
        if (value.rfind("sqlite:", 0) == 0) return value.size() > 7 ? "" : "sqlite: needs a file name";
        return "must be sqlite:FILE or postgresql://...";
    },
    "sqlite:FILE|postgresql://...");

// Checks the spelling only and drops the parsed switch; the text is kept and interpreted later,
// when resolve hands it to applySettings.
const CLI::Validator ON_OFF(
    [](std::string& value) -> std::string {
        bool ignored = false;
        return ServerOptions::parseSwitch(value, ignored) ? "" : "must be on, off, true, false, 1 or 0";
    },
    "on|off");

// CLI11 keeps references to the fields of given and fills them during parse, so given must live
// until parsing is over.
void addServeOptions(CLI::App& app, Given& given) {
    app.add_option("--settings", given.settings,
                   "settings file (default: SKYRIFT_SETTINGS, else ~/.config/skyrift/skyrift.settings)");
    app.add_option("--address", given.address, "address to listen on (default 127.0.0.1)");
    // The range check applies to values the user types, not to the initial -1, which therefore
    // stays a reliable sign that the option is absent.
    app.add_option("--port", given.port, "port to listen on; 0 picks a free one (default 8787)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", given.db,
                   "sqlite:FILE or postgresql://... (default sqlite:<state folder>/server.db)")
        ->check(DATABASE_ADDRESS);
    app.add_option("--signature-prefix", given.prefix,
                   "the 11-character signature prefix shared with the game");
    app.add_option("--signature-suffix", given.suffix,
                   "the 12-character signature suffix shared with the game");
    app.add_option("--threads", given.threads, "worker threads and database connections (default 16)")
        ->check(CLI::Range(1, 256));
    app.add_option("--content", given.content,
                   "the generated content's data folder (default: the installed"
                   " share/skyrift/data, else assets/data beside the executable)");
    app.add_option("--rewards", given.rewards, "JSON file with the daily gifts and wheel prizes");
    app.add_option("--identity-stand-in", given.identity,
                   "on|off: serve the stand-in social logins, on a loopback address only (default off)")
        ->check(ON_OFF);
    app.add_option("--access-log", given.accessLog, "file for the access log (default standard error)");
    app.add_option("--request-deadline", given.requestDeadline,
                   "seconds a request's headers, and then its body, may take to arrive (default 10)")
        ->check(CLI::Range(1, 600));
    app.add_option("--keep-alive", given.keepAlive, "seconds an idle connection stays open (default 30)")
        ->check(CLI::Range(1, 3600));
    app.add_option("--connections-per-address", given.perAddress,
                   "connections one peer address may hold open (default 256)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--clock-offset", given.clockOffset, "seconds added to the server clock (for tests)");
    app.add_option("--port-file", given.portFile, "write the bound port to this file once listening");
    app.add_option("--public-url", given.publicUrl,
                   "address clients reach this server at (for avatar links)");
}

// Each step overwrites the one before, so the order is the precedence. With a port of 9000 in the
// settings file and --port 9100 given, the result is 9100.
ServerOptions resolve(const Given& given, const std::string& settingsPath, const std::string& executable) {
    ServerOptions options = ServerOptions::defaults(executable);
    options.applySettings(SettingsFile::read(settingsPath));
    options.applyEnvironment();
    // An empty value counts as not given, so passing "" for an option keeps the setting from the
    // earlier sources instead of blanking it.
    auto take = [](const std::string& value, std::string& field) {
        if (!value.empty()) field = value;
    };
    take(given.address, options.address);
    take(given.db, options.database);
    take(given.prefix, options.signaturePrefix);
    take(given.suffix, options.signatureSuffix);
    take(given.content, options.contentFolder);
    take(given.rewards, options.rewardsFile);
    take(given.accessLog, options.accessLog);
    take(given.portFile, options.portFile);
    take(given.publicUrl, options.publicUrl);
    // The switch arrives as text, so it goes through applySettings under its settings key and is
    // read by the same rules as the file. Coming after applyEnvironment, it overrides the
    // environment too.
    if (!given.identity.empty()) options.applySettings({{"SERVER_IDENTITY_STAND_IN", given.identity}});
    // The test is >= 0 and not > 0 because port 0 is a real request for a free port.
    if (given.port >= 0) options.port = given.port;
    if (given.threads >= 0) options.threads = given.threads;
    if (given.requestDeadline >= 0) options.requestDeadlineSeconds = given.requestDeadline;
    if (given.keepAlive >= 0) options.keepAliveSeconds = given.keepAlive;
    if (given.perAddress >= 0) options.connectionsPerAddress = given.perAddress;
    // Copied without a test, since 0 serves both as the default and as no offset; negative offsets
    // are valid, so no value is left to mean absent.
    options.clockOffsetSeconds = given.clockOffset;
    return options;
}

} // namespace

Command CommandLine::parse(const std::vector<std::string>& arguments) {
    CLI::App app{"skyrift-server: the Sky Rift game server and its operator commands", "skyrift-server"};
    app.set_version_flag("--version", std::string("skyrift-server ") + SKYRIFT_SERVER_VERSION);
    // One line for a bad argument, not the help text.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("skyrift-server: ") + error.what() + " (see --help)\n";
    });
    Given given;
    addServeOptions(app, given);
    // "news" alone is a usage error because it needs "add" or "list". The app itself has no such
    // requirement, so running without a sub-command is accepted and means serving.
    CLI::App* news = app.add_subcommand("news", "add or list the news the game shows")->require_subcommand(1);
    std::string text;
    CLI::App* newsAdd = news->add_subcommand("add", "add one news message");
    // The message is a single argument, so one with spaces must be quoted in the shell.
    newsAdd->add_option("text", text, "the message")->required();
    CLI::App* newsList = news->add_subcommand("list", "print the latest news");
    CLI::App* ledger = app.add_subcommand("ledger-check", "check every account's gold against its ledger");
    CLI::App* init = app.add_subcommand(
        "init", "create the folders, the signature texts (when none are set) and the database; say where");

    Command command;
    // The vector form of CLI11's parse expects the arguments last first and without the program
    // name; rend() - 1 leaves out that first element. So "skyrift-server news add hi" becomes
    // "hi", "add", "news".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports --help and --version by throwing a ParseError, so they end here along
        // with bad usage. app.exit prints the matching text and returns 0 for those two.
        command.kind = Command::Exit;
        // --help and --version leave with 0; any bad usage with 2, as every executable of the game does.
        command.exitStatus = app.exit(error) == 0 ? 0 : Command::USAGE_ERROR;
        return command;
    }
    command.settingsPath = given.settings.empty() ? SettingsFile::defaultPath() : given.settings;
    const char* fromEnvironment = std::getenv("SKYRIFT_SETTINGS");
    // A SKYRIFT_SETTINGS that is set but empty does not count as naming a file.
    command.settingsNamed = !given.settings.empty() || (fromEnvironment && *fromEnvironment);
    // Options are resolved for the operator's sub-commands as well as for serving, since this runs
    // before the kind is chosen.
    command.options = resolve(given, command.settingsPath,
                              ServerFolders::executablePath(arguments.empty() ? "" : arguments[0]));
    command.newsText = text;
    // The leaves "add" and "list" are tested, not their parent "news", which is parsed in both
    // cases. When none of these matches, kind keeps its initial Serve.
    if (newsAdd->parsed())
        command.kind = Command::NewsAdd;
    else if (newsList->parsed())
        command.kind = Command::NewsList;
    else if (ledger->parsed())
        command.kind = Command::LedgerCheck;
    else if (init->parsed())
        command.kind = Command::Init;
    return command;
}

} // namespace skyrift::server
