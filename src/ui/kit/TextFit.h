// TextFit: a wrapped label kept to the lines its place has room for.
//
// A text that wraps to more lines than fit is cut after the last line that
// fits and ends with "..." on that line, at a character boundary (UTF-8 is
// never split), so the label never runs over what lies under it.
//
// Depends on the engine's label only.
#pragma once

namespace e2d {
class Label;
}

namespace kt_game_skyrift {

struct TextFit {
    static constexpr const char* ELLIPSIS = "...";

    // True when the text had to be shortened. `maxLines` below 1 counts as 1.
    static bool shortenToLines(e2d::Label& label, int maxLines);
};

} // namespace kt_game_skyrift
