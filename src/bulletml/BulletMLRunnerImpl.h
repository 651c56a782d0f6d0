// BulletMLRunnerImpl: the execution state of one list of start nodes: where in the
// tree it is, when the next step is due, the open repeats and references, the ramps
// of direction, speed and acceleration, and the bullet being fired.
#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bulletml/BulletMLNode.h"
#include "bulletml/BulletMLState.h"
#include "bulletml/LinearFunc.h"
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

    void run();
    bool isEnd() const { return end_; }
    // The first turn at which run() would change anything: never once ended,
    // every turn while a ramp is active or before the first run, else the turn
    // the current step waits for.
    int dueTurn() const {
        if (end_) return INT_MAX;
        if ((rampsMayBeActive_ && anyRampActive()) || actTurn_ == -1) return INT_MIN;
        return actTurn_;
    }

    virtual void calcChangeDirection(double direction, int term, bool seq);
    virtual void calcChangeSpeed(double speed, int term);
    virtual void calcAccelX(double value, int term, BulletMLNode::Type type);
    virtual void calcAccelY(double value, int term, BulletMLNode::Type type);

protected:
    using Ramp = std::optional<LinearFunc<int, double>>;
    using Parameters = BulletMLState::Parameters;

    struct RepeatElem {
        int ite;
        int end;
        BulletMLNode* act;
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

    bool isTurnEnd() const { return end_ || actTurn_ > endTurn_; }
    bool anyRampActive() const { return changeDir_ || changeSpeed_ || accelx_ || accely_; }

    // What every due run reads comes first, so that waking a runner up costs
    // as few cache lines as possible; what only some commands need follows.
    BulletMLRunner* runner_;
    BulletMLNode* act_ = nullptr;
    int actTurn_ = -1;
    int endTurn_ = 0;
    bool end_ = false;
    // Set whenever a ramp is made and cleared once none is left, so that the
    // many runs without one never read the ramps. Derived impls that set a
    // ramp themselves must set it too.
    bool rampsMayBeActive_ = false;
    std::size_t actIte_ = 0;
    SmallVector<BulletMLNode*, 1> node_;
    SmallVector<RepeatElem, 2> repeatStack_;
    BulletMLParser* bulletml_;
    Parameters parameters_;
    std::optional<double> spd_;
    std::optional<double> dir_;
    std::optional<double> prevSpd_;
    std::optional<double> prevDir_;
    Ramp changeDir_;
    Ramp changeSpeed_;
    Ramp accelx_;
    Ramp accely_;
    std::vector<std::pair<BulletMLNode*, Parameters>> refStack_;

private:
    using Command = void (BulletMLRunnerImpl::*)();
    static const Command* commandMap();

    void runSub();
    void changes(int now);
    void enterReference(BulletMLNode* definition);
    BulletMLNode* returnFromReference(BulletMLNode* prev);
    bool canOpenBlock(std::size_t openBlocks);
    void stopRunaway(const char* why);
    Ramp makeRamp(int term, double firstValue, double lastValue);
};
