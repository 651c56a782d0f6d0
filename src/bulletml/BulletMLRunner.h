// BulletMLRunner: runs a pattern document for one moving object. The game derives
// from it, answers the questions (direction, speed, aim, turn, rank) and carries out
// the commands (fire, turn, change speed, accelerate, vanish). Call run() once per
// game turn; isEnd() reports when the pattern is over.
#pragma once

#include <climits>
#include <string>
#include <vector>

class BulletMLNode;
class BulletMLParser;
class BulletMLRunnerImpl;
class BulletMLState;

class BulletMLRunner {
public:
    // One impl per top action of the document, in document order.
    explicit BulletMLRunner(BulletMLParser* parser);
    // One impl over the start nodes of a fired bullet; the state is taken over.
    explicit BulletMLRunner(BulletMLState* state);
    BulletMLRunner(const BulletMLRunner&) = delete;
    BulletMLRunner& operator=(const BulletMLRunner&) = delete;
    virtual ~BulletMLRunner();

    // Current direction of the object, degrees (0 up, clockwise).
    virtual double getBulletDirection() = 0;
    // Direction from the object to the player, degrees.
    virtual double getAimDirection() = 0;
    virtual double getBulletSpeed() = 0;
    // Speed of a fired bullet whose document gives none.
    virtual double getDefaultSpeed() = 0;
    // Difficulty, read by $rank.
    virtual double getRank() = 0;
    // Fires a bullet without actions; texture is the fired bullet element's "texture"
    // attribute, empty when it has none.
    virtual void createSimpleBullet(double direction, double speed, const std::string& texture) = 0;
    // Fires a bullet that runs actions of its own; the callee owns state from here on
    // (normally by constructing the new bullet's runner from it).
    virtual void createBullet(BulletMLState* state, double direction, double speed,
                              const std::string& texture) = 0;
    virtual int getTurn() = 0;
    virtual void doVanish() = 0;
    virtual void doChangeDirection(double) {}
    virtual void doChangeSpeed(double) {}
    virtual void doAccelX(double) {}
    virtual void doAccelY(double) {}
    virtual double getBulletSpeedX() { return 0; }
    virtual double getBulletSpeedY() { return 0; }
    // Value for $rand, from 0 to 1 inclusive.
    virtual double getRand() { return defaultRand(); }

    // Runs every impl once. While every impl is waiting (or has ended) and no
    // ramp is active, a run changes nothing, so the runner then only compares
    // the turn with the first one at which something is due.
    // The waiting case is decided here, inline at the caller, so that a step
    // over thousands of waiting runners pays no call for it.
    // Once every impl has ended (due never again) the turn is not even asked;
    // else it is asked once for the whole run (it does not move during one).
    void run() {
        if (idleUntil_ == INT_MAX) return;
        const int now = getTurn();
        if (now < idleUntil_) return;
        runDue(now);
    }
    bool isEnd() const { return ended_; }
    // The <fire> element whose shot is being made, for the length of a
    // createSimpleBullet or createBullet call; null at any other time. Every
    // bullet of a ring that element fires in a repeat, and of every reference
    // to it, comes from the same element, so a caller can tell which repeated
    // element of the document a bullet belongs to.
    const BulletMLNode* firingElement() const { return firing_; }
    // Asks the memory for what the next run of a fired bullet's runner reads,
    // its impl (the two lines from its start: a run reads its first hundred
    // bytes, and only a shot reads further), so that a caller walking
    // thousands of runners can ask a few ahead of the one it runs.
    void prefetch() const {
        if (manyImpls_) return;
        __builtin_prefetch(impls_.single);
        __builtin_prefetch(reinterpret_cast<const char*>(impls_.single) + 64);
    }

    // The runner's own random source: the C library's lrand48 scaled to [0, 1].
    static double defaultRand();
    // Seeds that source (srand48) so that a run can be replayed.
    static void setRandSeed(long seed);

protected:
    // Called by the constructors, so during construction it always builds the base
    // impl; an override is for runners that add impls later.
    virtual BulletMLRunnerImpl* makeImpl(BulletMLState* state);

private:
    friend class BulletMLRunnerImpl;

    // Runs every impl once at the turn `now` and notes the first turn at which
    // one is due again.
    void runDue(int now);
    void addImpl(BulletMLRunnerImpl* impl);
    template <typename Visit> void forEachImpl(Visit visit) const;

    // A fired bullet has exactly one impl, held as it is; only a whole
    // document's runner with several top actions needs a list. One word for
    // both, told apart by manyImpls_, because thousands of bullets hold one.
    union {
        BulletMLRunnerImpl* single;
        std::vector<BulletMLRunnerImpl*>* list;
    } impls_{nullptr};
    // Before this turn no impl has anything to do.
    int idleUntil_ = INT_MIN;
    // Some impl has ended (an impl only ends inside run(), and stays ended,
    // so the answer is kept there).
    bool ended_ = false;
    bool manyImpls_ = false;
    const BulletMLNode* firing_ = nullptr;
};
