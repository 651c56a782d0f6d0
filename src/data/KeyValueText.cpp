// KeyValueText: splitting lines, trimming, the first '='.
#include "data/KeyValueText.h"

namespace kt_game_skyrift {

namespace {

// Text made only of these characters gives an empty string. The '\r' is included so that files
// with Windows line ends read the same.
std::string trim(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

KeyValueText::Line readLine(const std::string& line, int number) {
    KeyValueText::Line read;
    read.number = number;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return read;
    read.key = trim(line.substr(0, eq));
    // For "=5" the value is dropped, so the line looks just like one without '='.
    if (!read.key.empty()) read.value = trim(line.substr(eq + 1));
    return read;
}

} // namespace

std::vector<KeyValueText::Line> KeyValueText::parse(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no line break.
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        // The line is already trimmed, so an indented '#' also starts a comment.
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(readLine(line, number));
    }
    return lines;
}

} // namespace kt_game_skyrift
