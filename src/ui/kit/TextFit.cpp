// TextFit: cutting a wrapped text back to its room, one character at a time.
#include "ui/kit/TextFit.h"

#include <string>
#include <vector>

#include "engine/scene/Label.h"

namespace kt_game_skyrift {

namespace {

// Drops the last whole character (a UTF-8 lead byte and its continuations).
void dropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

} // namespace

bool TextFit::shortenToLines(e2d::Label& label, int maxLines) {
    if (maxLines < 1) maxLines = 1;
    const std::vector<std::string> lines = label.getLines();
    if (static_cast<int>(lines.size()) <= maxLines) return false;
    // The lines that fit stay as the label broke them; the last one gives
    // up characters until it and the ellipsis fit on it.
    std::string kept;
    for (int i = 0; i + 1 < maxLines; ++i)
        kept += lines[i] + "\n";
    std::string last = lines[maxLines - 1];
    for (;;) {
        while (!last.empty() && last.back() == ' ')
            last.pop_back();
        label.setString(kept + last + ELLIPSIS);
        if (label.getStringNumLines() <= maxLines || last.empty()) break;
        dropLastCharacter(last);
    }
    return true;
}

} // namespace kt_game_skyrift
