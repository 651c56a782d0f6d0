// BattleFeedback: what the player sees and hears of the battle beyond the rules: a
// spark where a shot ends on the boss, a flash and a sound when the craft loses hit
// points, the boss's warning banner during its entry, a larger death of the craft,
// the win and loss jingles, each galaxy's battle track, and a voice limit on the
// shot sounds so that many guns firing at once stay a few voices.
//
// Nothing here changes a rule or draws from the shared random engine: the pieces are
// sprites and actions that remove themselves, and sounds. Missing pictures or sounds
// leave the feedback out. Depends on the engine's scene, action and audio layers, the
// constant table and the bullet catalogue.
#pragma once

#include <string>

namespace e2d {
class Node;
} // namespace e2d

namespace kt_game_skyrift {

class Shot;
class SpaceCraft;

class BattleFeedback {
public:
    // The most voices of one shot sound that play at once.
    static constexpr int SHOT_VOICES = 3;
    // Where the pieces go: the banner above the battlefield and below the pause and
    // result popups of the game layer, the sparks above the shots of the object layer.
    static constexpr int BANNER_Z = 50;
    static constexpr int SPARK_Z = 3;

    BattleFeedback() = delete;

    // Limits every bullet type's shot sound to SHOT_VOICES.
    static void limitShotVoices();
    // A short spark at the shot's nose, added to `layer` (the object layer).
    static void shotLanded(e2d::Node* layer, const Shot& shot);
    // A brief flash of the craft and the hit sound.
    static void craftHit(SpaceCraft& craft);
    // The boss's banner over the battlefield for `seconds`, and the warning sound.
    static void bossArrives(e2d::Node* layer, int bossId, float seconds);
    // A burst and a shock ring over the craft's flare.
    static void craftDestroyed(SpaceCraft& craft);
    // The win or the loss jingle.
    static void levelEnded(bool won);
    // The galaxy's own battle track, or the common one where it has none.
    [[nodiscard]] static std::string battleTrack(int galaxyId);
};

} // namespace kt_game_skyrift
