// HouseRules: reading the tree, blanking comments and strings, and the rules.
#include "HouseRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace house_rules {

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Comments and the insides of string literals become spaces, so that words
// in them never count as code; the text of #include lines is kept whole.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    enum { CODE, LINE_COMMENT, BLOCK_COMMENT, STRING, CHAR } state = CODE;
    bool includeLine = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n') {
            includeLine = false;
            if (state == LINE_COMMENT || state == STRING || state == CHAR) {
                state = CODE;
            }
            continue;
        }
        switch (state) {
        case CODE:
            if (c == '#') {
                includeLine = text.compare(i, 8, "#include") == 0;
            } else if (c == '/' && next == '/') {
                state = LINE_COMMENT;
                out[i] = ' ';
            } else if (c == '/' && next == '*') {
                state = BLOCK_COMMENT;
                out[i] = ' ';
            } else if (c == '"' && !includeLine) {
                state = STRING;
            } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
                state = CHAR; // a digit before it is a separator: 1'000
            }
            break;
        case LINE_COMMENT:
            out[i] = ' ';
            break;
        case BLOCK_COMMENT:
            out[i] = ' ';
            if (c == '*' && next == '/') {
                out[i + 1] = ' ';
                ++i;
                state = CODE;
            }
            break;
        case STRING:
        case CHAR:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size() && next != '\n') {
                    out[i + 1] = ' ';
                    ++i;
                }
            } else if ((state == STRING && c == '"') || (state == CHAR && c == '\'')) {
                state = CODE;
            } else {
                out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

struct Include {
    int line;
    bool angled;
    std::string name;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<Include> includesOf(const std::vector<std::string>& code) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (size_t i = 0; i < code.size(); ++i) {
        std::smatch m;
        if (std::regex_search(code[i], m, include)) {
            found.push_back({static_cast<int>(i) + 1, m[1] == "<", m[2]});
        }
    }
    return found;
}

std::string firstComponent(const std::string& name) {
    return name.substr(0, name.find('/'));
}

// The room a file of the tree stands in: the folder under engine/, src/ or
// server/ (their entry files stand in the top room of their tree), or the
// top folder itself for the tools, benchmarks and fuzz targets.
std::string roomOfFile(const std::string& path) {
    const std::string top = firstComponent(path);
    if (top == "engine" || top == "src" || top == "server") {
        const size_t second = path.find('/', top.size() + 1);
        if (second == std::string::npos) return top; // src/main.cpp, server/main.cpp
        return path.substr(0, second);
    }
    return top;
}

const std::vector<std::string>& gameRooms() {
    static const std::vector<std::string> rooms = {"app",  "bulletml", "data",     "effects",
                                                   "game", "online",   "platform", "ui"};
    return rooms;
}

// The room a quoted include names, or empty for a file of the including
// folder or of the tests' own support (which no table ranks). Game headers
// are named from src/ ("data/UserInfo.h") or from the root ("src/data/...").
std::string roomOfInclude(const std::string& name) {
    std::string rest = name;
    if (startsWith(rest, "src/")) rest.erase(0, 4);
    const std::string first = firstComponent(rest);
    if (rest.find('/') == std::string::npos) return "";
    if (std::find(gameRooms().begin(), gameRooms().end(), first) != gameRooms().end()) return "src/" + first;
    if (first == "engine" || first == "server") {
        const size_t second = rest.find('/', first.size() + 1);
        return second == std::string::npos ? "" : rest.substr(0, second);
    }
    if (first == "tools" || first == "bench" || first == "fuzz") return first;
    return "";
}

class Checker {
public:
    Checker(const SourceFile& file, const std::vector<std::string>& gameFolders, std::vector<Violation>& out)
        : file(file), gameFolders(gameFolders), out(out), code(linesOf(codeOnly(file.text))),
          original(linesOf(file.text)), includes(includesOf(code)) {}

    void run() {
        banner();
        roomOrder();
        // The server, the benchmarks and the fuzz targets keep the room order;
        // the game's other rules are the game's and the engine's.
        if (in("server/") || in("bench/") || in("fuzz/")) {
            return;
        }
        if (in("engine/")) {
            engineIncludes();
        }
        if (in("src/bulletml/")) {
            patternLibraryIncludes();
        }
        // The desktop stand-in for the phone's social SDKs fetches their tokens
        // itself, as the SDKs do on a phone: it is the platform, not the game.
        if (!in("src/online/") && !in("engine/net/") && !in("src/platform/desktop/")) {
            // The address helpers of engine/net/ carry no traffic; only the client does.
            forbid(HouseRules::HTTP_OUTSIDE_ONLINE, R"(\bHttp(Client|Request|Response)\b)",
                   {"engine/net/HttpClient.h", "engine/net/HttpRequest.h", "engine/net/HttpResponse.h"});
        }
        if (!in("src/platform/") && !in("engine/jni/")) {
            forbid(HouseRules::JNI_OUTSIDE_PLATFORM, R"(\b(JNIEnv|JavaVM|JNIEXPORT|JniHelper)\b)",
                   {"engine/jni/", "jni.h"});
        }
        // The shared engine draws for everyone; the pattern runner keeps its own lrand48.
        // Game and engine code only: the developer tools (a load generator
        // timing a server) may read the clock.
        if (in("tools/")) {
            return;
        }
        if (!in("engine/base/Random.")) {
            forbid(HouseRules::STRAY_RANDOMNESS,
                   R"((^|[^\w.>:])(std::)?s?rand\s*\(|\b(mt19937(_64)?|minstd_rand0?|random_device|)"
                   R"(default_random_engine|ranlux\w*|knuth_b|\w+_distribution)\b)",
                   {"random"});
        }
        // The frame loop owns the clock; the server connection stamps its requests;
        // the load generator measures a real server in real time.
        // Turning a given time stamp into a calendar date reads no clock, but
        // the C calls that do it are the same ones, so they live in one file.
        if (!in("engine/app/") && !in("src/online/") && !in("tools/load/") && !in("src/data/DateTimeUtil.")) {
            forbid(HouseRules::WALL_CLOCK,
                   R"(\b(system_clock|steady_clock|high_resolution_clock|gettimeofday|clock_gettime|)"
                   R"(SDL_GetTicks(64)?|SDL_GetPerformanceCounter|localtime(_r)?|gmtime(_r)?|mktime)\b|)"
                   R"((^|[^\w.>:])(std::)?(time|clock)\s*\()",
                   {"ctime", "time.h", "sys/time.h", "chrono"});
        }
    }

private:
    bool in(const std::string& prefix) const { return startsWith(file.path, prefix); }

    void report(const char* rule, int line) {
        std::string excerpt = original[static_cast<size_t>(line - 1)];
        excerpt.erase(0, excerpt.find_first_not_of(" \t"));
        out.push_back({rule, file.path, line, excerpt});
    }

    bool namesGameFolder(const std::string& name) const {
        const std::string first = firstComponent(name);
        return name.find('/') != std::string::npos &&
               (first == "src" ||
                std::find(gameFolders.begin(), gameFolders.end(), first) != gameFolders.end());
    }

    // The first line that is not blank must be a comment.
    void banner() {
        for (size_t i = 0; i < original.size(); ++i) {
            const size_t start = original[i].find_first_not_of(" \t\r");
            if (start == std::string::npos) continue;
            if (original[i].compare(start, 2, "//") != 0 && original[i].compare(start, 2, "/*") != 0)
                report(HouseRules::MISSING_BANNER, static_cast<int>(i) + 1);
            return;
        }
    }

    static const int* rankOf(const std::string& room) {
        for (const auto& [name, rank] : HouseRules::roomRanks()) {
            if (name == room) return &rank;
        }
        return nullptr;
    }

    void roomOrder() {
        // The pattern library's own rule is stricter than any rank.
        if (in("src/bulletml/")) return;
        const std::string room = roomOfFile(file.path);
        const int* rank = rankOf(room);
        if (!rank) {
            if (!includes.empty()) report(HouseRules::UNRANKED_ROOM, includes.front().line);
            return;
        }
        for (const Include& inc : includes) {
            if (inc.angled) continue;
            const std::string target = roomOfInclude(inc.name);
            if (target.empty() || target == room) continue;
            // The engine naming the game is its own rule's fault, reported once.
            if (in("engine/") && startsWith(target, "src")) continue;
            const int* targetRank = rankOf(target);
            if (!targetRank) {
                report(HouseRules::UNRANKED_ROOM, inc.line);
            } else if (*targetRank >= *rank || !mayReach(room, target)) {
                report(HouseRules::ROOM_ORDER, inc.line);
            }
        }
    }

    // Across trees: the server shares the game's data readers and nothing
    // else of the game or the engine, and neither the game nor the engine
    // ever names the server.
    static bool mayReach(const std::string& from, const std::string& to) {
        const std::string fromTree = firstComponent(from);
        const std::string toTree = firstComponent(to);
        if (fromTree == "server") return toTree == "server" || to == "src/data";
        if (toTree == "server") return fromTree == "tools" || fromTree == "bench" || fromTree == "fuzz";
        return true;
    }

    void engineIncludes() {
        for (const Include& inc : includes) {
            if (namesGameFolder(inc.name) || (!inc.angled && !startsWith(inc.name, "engine/"))) {
                report(HouseRules::ENGINE_INCLUDES_GAME, inc.line);
            }
        }
    }

    void patternLibraryIncludes() {
        for (const Include& inc : includes) {
            const bool own = !inc.angled && startsWith(inc.name, "bulletml/");
            // Standard headers have no extension and no folder; TinyXML is the one other.
            const bool standard = inc.angled && inc.name.find_first_of("./") == std::string::npos;
            const bool tinyxml = inc.angled && inc.name == "tinyxml.h";
            if (!own && !standard && !tinyxml) {
                report(HouseRules::PATTERN_LIBRARY_INCLUDES, inc.line);
            }
        }
    }

    // Flags code lines matching `pattern` and includes whose name starts with
    // (or, for a header, equals) one of `headers`.
    void forbid(const char* rule, const char* pattern, const std::vector<std::string>& headers) {
        std::vector<bool> flagged(code.size() + 1, false);
        for (const Include& inc : includes) {
            for (const std::string& header : headers) {
                if (inc.name == header || (header.back() == '/' && startsWith(inc.name, header))) {
                    flagged[static_cast<size_t>(inc.line)] = true;
                }
            }
        }
        const std::regex re(pattern);
        for (size_t i = 0; i < code.size(); ++i) {
            if (!flagged[i + 1] && code[i].find("#include") == std::string::npos &&
                std::regex_search(code[i], re)) {
                flagged[i + 1] = true;
            }
        }
        for (size_t line = 1; line < flagged.size(); ++line) {
            if (flagged[line]) {
                report(rule, static_cast<int>(line));
            }
        }
    }

    const SourceFile& file;
    const std::vector<std::string>& gameFolders;
    std::vector<Violation>& out;
    std::vector<std::string> code;
    std::vector<std::string> original;
    std::vector<Include> includes;
};

} // namespace

std::vector<SourceFile> HouseRules::readTree(const std::string& root) {
    std::vector<SourceFile> files;
    for (const char* top : {"engine", "src", "server", "tools", "bench", "fuzz"}) {
        const fs::path dir = fs::path(root) / top;
        if (!fs::is_directory(dir)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// The house order, from the ground up. Between the trees: the
// engine under the game, the game and the server under the tools.
const std::vector<std::pair<std::string, int>>& HouseRules::roomRanks() {
    static const std::vector<std::pair<std::string, int>> ranks = {
        // engine: base -> io -> render -> scene -> action, event -> the services -> app
        {"engine/base", 0},
        {"engine/io", 1},
        {"engine/render", 2},
        {"engine/scene", 3},
        {"engine/action", 4},
        {"engine/event", 4},
        {"engine/ui", 5},
        {"engine/particle", 5},
        {"engine/audio", 5},
        {"engine/net", 5},
        {"engine/jni", 5},
        {"engine/app", 6},
        // the game: its readers and the pattern library, then online, the
        // screens and the platform halves, the play, and the launch on top
        {"src/data", 10},
        {"src/bulletml", 10},
        {"src/effects", 10},
        {"src/online", 11},
        {"src/ui", 12},
        {"src/platform", 12},
        {"src/game", 13},
        {"src/app", 14},
        {"src", 15},
        // the server: logging and clock, digests; the store; the rules and
        // the identities over it; the calls; the HTTP endpoint; the process
        {"server/base", 20},
        {"server/crypto", 20},
        {"server/metrics", 20},
        {"server/store", 21},
        {"server/rules", 22},
        {"server/identity", 22},
        {"server/api", 23},
        {"server/http", 24},
        {"server/app", 25},
        {"server", 26},
        // the developer tools, then what measures and attacks through them
        {"tools", 30},
        {"bench", 31},
        {"fuzz", 31},
    };
    return ranks;
}

std::vector<std::string> HouseRules::gameFoldersOf(const std::string& root) {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(root) / "src")) {
        if (entry.is_directory()) {
            folders.push_back(entry.path().filename().string());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<Violation> HouseRules::check(const std::vector<SourceFile>& files,
                                         const std::vector<std::string>& gameFolders) {
    std::vector<Violation> found;
    for (const SourceFile& file : files) {
        Checker(file, gameFolders, found).run();
    }
    return found;
}

std::string describe(const Violation& v) {
    return v.rule + " " + v.path + ":" + std::to_string(v.line) + ": " + v.excerpt;
}

} // namespace house_rules
