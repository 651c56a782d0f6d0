// BulletMLRunnerImpl: the execution state of one list of start nodes: where in the
// tree it is, when the next step is due, the open repeats and references, the ramps
// of direction, speed and acceleration, and the bullet being fired.
#pragma once

#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bulletml/BulletMLNode.h"
#include "bulletml/BulletMLState.h"
#include "bulletml/LinearFunc.h"
#include "bulletml/RampSet.h"
#include "bulletml/SmallVector.h"

class BulletMLParser;
class BulletMLRunner;

class BulletMLRunnerImpl {
public:
    // Commands one run may execute before the impl is judged runaway (a loop without
    // waits) and ended; far above what any playable pattern fires in one turn.
    static constexpr int kMaxCommandsPerRun = 10000;
    // Open repeats or references at once before the impl is judged runaway. A loop
    // written as a definition that waits and refers to itself opens one every few
    // turns for as long as the level lasts, so the cap sits far beyond any level's
    // length; it only bounds the memory a runaway document can take.
    static constexpr std::size_t kMaxOpenBlocks = 100000;

    // Takes over the state and detaches the start nodes from their parents, so that a
    // finished start node ends instead of running on into its siblings.
    BulletMLRunnerImpl(BulletMLState* state, BulletMLRunner* runner);
    BulletMLRunnerImpl(const BulletMLRunnerImpl&) = delete;
    BulletMLRunnerImpl& operator=(const BulletMLRunnerImpl&) = delete;
    virtual ~BulletMLRunnerImpl();

    // One run at the turn `now`, the runner's turn, which does not move during a run.
    void run(int now);
    bool isEnd() const { return end_; }
    // The first turn at which run() would change anything: never once ended,
    // every turn while a ramp is active or before the first run, else the turn
    // the current step waits for.
    int dueTurn() const {
        if (end_) return INT_MAX;
        if (ramps_.any() || actTurn_ == -1) return INT_MIN;
        return actTurn_;
    }

    virtual void calcChangeDirection(double direction, int term, bool seq);
    virtual void calcChangeSpeed(double speed, int term);
    virtual void calcAccelX(double value, int term, BulletMLNode::Type type);
    virtual void calcAccelY(double value, int term, BulletMLNode::Type type);

protected:
    using Ramp = RampSet::Ramp;
    using Parameters = BulletMLState::Parameters;

    struct RepeatElem {
        int ite;
        int end;
        BulletMLNode* act;
    };

    // What only runners that fire, follow references, change speed (a speed
    // is kept as the base of the next shot's sequence speed) or start with
    // more than one action list need, kept out of the impl itself: most fired
    // bullets do none of it, and there are thousands of them. Made on first use.
    struct SeldomState {
        // The start nodes still to come after act_'s, the next one last: a
        // bullet with more than one action list.
        SmallVector<BulletMLNode*, 1> nextStarts;
        // The parameters of the reference being run; null outside any.
        Parameters parameters;
        std::vector<std::pair<BulletMLNode*, Parameters>> refStack;
        std::optional<double> spd;
        std::optional<double> dir;
        std::optional<double> prevSpd;
        std::optional<double> prevDir;
    };

    void runBullet();
    void runAction();
    void runFire();
    void runWait();
    void runRepeat();
    void runBulletRef();
    void runActionRef();
    void runFireRef();
    void runChangeDirection();
    void runChangeSpeed();
    void runAccel();
    void runVanish();
    void runNothing();

    double getNumberContents(const BulletMLNode* node);
    double getDirection(BulletMLNode* dirNode, bool prevChange = true);
    double getSpeed(BulletMLNode* spdNode);
    Parameters getParameters();

    bool isTurnEnd(int now) const { return end_ || actTurn_ > now; }
    bool anyRampActive() const { return ramps_.any(); }
    SeldomState& seldom();
    const std::vector<double>* parameterValues() const {
        return seldom_ ? seldom_->parameters.get() : nullptr;
    }
    std::optional<double> prevDir() const { return seldom_ ? seldom_->prevDir : std::nullopt; }
    std::optional<double> prevSpd() const { return seldom_ ? seldom_->prevSpd : std::nullopt; }

    // What every due run reads comes first, so that waking a runner up costs
    // as few cache lines as possible; what only some commands need follows.
    BulletMLRunner* runner_;
    BulletMLNode* act_ = nullptr;
    int actTurn_ = -1;
    bool end_ = false;
    RampSet ramps_;
    SmallVector<RepeatElem, 1> repeatStack_;
    BulletMLParser* bulletml_;
    std::unique_ptr<SeldomState> seldom_;

private:
    using Command = void (BulletMLRunnerImpl::*)();
    static const Command* commandMap();

    void runSub(int now);
    void changes(int now);
    void enterReference(BulletMLNode* definition);
    BulletMLNode* returnFromReference(BulletMLNode* prev);
    bool canOpenBlock(std::size_t openBlocks);
    void stopRunaway(const char* why);
    Ramp makeRamp(int term, double firstValue, double lastValue);
};
