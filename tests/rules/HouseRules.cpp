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

class Checker {
public:
    Checker(const SourceFile& file, const std::vector<std::string>& gameFolders, std::vector<Violation>& out)
        : file(file), gameFolders(gameFolders), out(out), code(linesOf(codeOnly(file.text))),
          original(linesOf(file.text)), includes(includesOf(code)) {}

    void run() {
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
        if (!in("engine/app/") && !in("src/online/") && !in("tools/load/") &&
            !in("src/data/DateTimeUtil.")) {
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
    for (const char* top : {"engine", "src", "tools"}) {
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
