// ProfileKillRun: kills a process while it saves the player's profile and
// checks what the next start would find.
//
// Each round forks a child that saves the whole profile in a loop, every save
// a new generation g whose fields all derive from g (gold g, craft g, owned
// crafts g and g+1, craft level g, best time g, ...), and kills it with
// SIGKILL after a random delay. The parent then reads the store back through
// the profile, as a restarted game would, and sorts what it found: nothing
// yet, a whole generation, or a store that does not read or mixes fields of
// two generations, which must never happen.
#pragma once

#include <cstdint>
#include <string>

namespace kt_game_skyrift::tools {

class ProfileKillRun {
public:
    struct Figures {
        int kills = 0;
        // Rounds killed before the first save of the run reached the disk.
        int beforeFirstSave = 0;
        // Stores read back whole, of one generation.
        int whole = 0;
        // Rounds after which a newer generation than before was on disk.
        int advanced = 0;
        int highestGeneration = 0;
        // Faults: a store that does not parse, fields of two generations, a
        // generation older than one already seen.
        int unreadable = 0;
        int mixed = 0;
        int wentBack = 0;

        int faults() const { return unreadable + mixed + wentBack; }
    };

    // Runs `kills` rounds in `folder` (which must exist and is used as the
    // store's folder), killing after 0..maxDelayMicros microseconds.
    static Figures run(const std::string& folder, int kills, uint32_t seed, int maxDelayMicros);
};

} // namespace kt_game_skyrift::tools
