// The progress a guest made on a device, as the sync call uploads it, and its checks against the
// catalogues.
#include "server/rules/GuestProgress.h"

#include <cerrno>
#include <cstdlib>
#include <set>

namespace skyrift::server {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool number(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool smallNumber(const std::string& text, int& out) {
    long long value = 0;
    if (!number(text, value) || value < -1 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

std::string field(const std::map<std::string, std::string>& fields, const char* key, bool& present) {
    auto it = fields.find(key);
    present = it != fields.end();
    return present ? it->second : "";
}

std::string readGalaxyLevels(const std::string& text, const GameContent& content, GuestProgress& out) {
    for (const std::string& piece : split(text, ',')) {
        if (piece.empty()) continue;
        auto parts = split(piece, ':');
        int galaxy = 0, level = 0;
        if (parts.size() != 2 || !smallNumber(parts[0], galaxy) || !smallNumber(parts[1], level))
            return "galaxyLevels is not galaxy:level pairs";
        if (galaxy < 1 || galaxy > content.galaxyCount() || level < -1 ||
            level > GameContent::LEVELS_PER_GALAXY)
            return "galaxyLevels names a galaxy or level the game does not have";
        out.galaxyLevels[galaxy] = level;
    }
    return "";
}

std::string readScores(const std::string& text, GuestProgress& out) {
    for (const std::string& piece : split(text, ':')) {
        if (piece.empty()) continue;
        auto parts = split(piece, '-');
        int galaxy = 0;
        if (parts.size() != 3 || !smallNumber(parts[0], galaxy))
            return "scores is not galaxy-times-stars groups";
        auto times = split(parts[1], ','), stars = split(parts[2], ',');
        if (times.size() != stars.size() || times.size() > GameContent::LEVELS_PER_GALAXY)
            return "scores has unequal or too long time and star lists";
        auto cleared = out.galaxyLevels.find(galaxy);
        if (cleared == out.galaxyLevels.end() || static_cast<int>(times.size()) > cleared->second)
            return "scores lists a level the galaxy's progress has not cleared";
        for (size_t i = 0; i < times.size(); ++i) {
            LevelScore score;
            if (!smallNumber(times[i], score.bestTime) || !smallNumber(stars[i], score.stars) ||
                score.bestTime < 0 || score.stars < 0 || score.stars > 3)
                return "scores holds a time or star count out of range";
            out.scores[galaxy * 100 + static_cast<int>(i) + 1] = score;
        }
    }
    return "";
}

std::string readItems(const std::string& text, int itemType, const GameContent& content,
                      std::vector<std::pair<int, int>>& out) {
    std::set<int> seen;
    for (const std::string& piece : split(text, ',')) {
        if (piece.empty()) continue;
        auto parts = split(piece, '-');
        int id = 0, level = 0;
        if (parts.size() != 2 || !smallNumber(parts[0], id) || !smallNumber(parts[1], level))
            return "an item list is not id-level pairs";
        const ItemStats* item = content.item(itemType, id);
        if (!item || level < 1 || level > item->topLevel())
            return "an item list names an unknown item or level";
        // The guest list may repeat an id (a repeated purchase); the account owns it once.
        if (seen.insert(id).second) out.emplace_back(id, level);
    }
    return "";
}

bool owns(const std::vector<std::pair<int, int>>& items, int id) {
    for (const auto& [owned, level] : items)
        if (owned == id) return true;
    return false;
}

} // namespace

std::string GuestProgress::parse(const std::map<std::string, std::string>& fields, const GameContent& content,
                                 GuestProgress& out) {
    out = GuestProgress{};
    bool present = false;
    long long value = 0;
    std::string first = field(fields, "firstLogin", present);
    if (!present || (first != "0" && first != "1")) return "firstLogin must be 0 or 1";
    out.firstLogin = first == "1";
    if (!number(field(fields, "gold", present), value) || value < 0 || value > MAX_GOLD)
        return "gold must be a whole number from 0 to 1000000000";
    out.gold = value;
    if (!smallNumber(field(fields, "craftId", present), out.craftId) ||
        !smallNumber(field(fields, "bulletId", present), out.bulletId) ||
        !smallNumber(field(fields, "galaxyId", present), out.galaxyId))
        return "craftId, bulletId and galaxyId must be whole numbers";
    if (out.galaxyId < 1 || out.galaxyId > content.galaxyCount())
        return "galaxyId names no galaxy of the game";
    for (auto [key, check] :
         {std::pair{"galaxyLevels", 0}, {"scores", 1}, {"craftLevels", 2}, {"bulletLevel", 3}}) {
        std::string text = field(fields, key, present);
        if (!present) return std::string(key) + " is missing";
        std::string problem = check == 0   ? readGalaxyLevels(text, content, out)
                              : check == 1 ? readScores(text, out)
                              : check == 2 ? readItems(text, GameContent::ITEM_CRAFT, content, out.crafts)
                                           : readItems(text, GameContent::ITEM_BULLET, content, out.bullets);
        if (!problem.empty()) return problem;
    }
    if ((out.craftId != 0 && !owns(out.crafts, out.craftId)) ||
        (out.bulletId != 0 && !owns(out.bullets, out.bulletId)))
        return "the equipped craft or bullet type is not among the owned ones";
    return "";
}

} // namespace skyrift::server
