// BulletMLRunnerImpl: the execution state of one list of start nodes: where in the
// tree it is, when the next step is due, the open repeats and references, the ramps
// of direction, speed and acceleration, and the direction and speed of the last shot.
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

    // What only runners that follow references or start with more than one
    // action list need, kept out of the impl itself: most fired bullets do
    // neither, and there are thousands of them. Made on first use.
    struct SeldomState {
        // The start nodes still to come after act_'s, the next one last: a
        // bullet with more than one action list.
        SmallVector<BulletMLNode*, 1> nextStarts;
        // The parameters of the reference being run; null outside any.
        Parameters parameters;
        std::vector<std::pair<BulletMLNode*, Parameters>> refStack;
    };

    // The shot being put together: a <fire> sets what it gives, and its
    // <bullet>, always the next command of the same run, fires with it.
    struct Shot {
        std::optional<double> speed;
        std::optional<double> direction;
        const BulletMLNode* fire = nullptr;
    };

    // Every command has the same form, so that one table dispatches them;
    // only a fire and its bullet use the shot.
    void runBullet(Shot& shot);
    void runAction(Shot&);
    void runFire(Shot& shot);
    void runWait(Shot&);
    void runRepeat(Shot&);
    void runBulletRef(Shot&);
    void runActionRef(Shot&);
    void runFireRef(Shot&);
    void runChangeDirection(Shot&);
    void runChangeSpeed(Shot&);
    void runAccel(Shot&);
    void runVanish(Shot&);
    void runNothing(Shot&);

    double getNumberContents(const BulletMLNode* node);
    double getDirection(BulletMLNode* dirNode, bool prevChange = true);
    double getSpeed(BulletMLNode* spdNode);
    Parameters getParameters();

    bool isTurnEnd(int now) const { return end_ || actTurn_ > now; }
    bool anyRampActive() const { return ramps_.any(); }
    SeldomState& seldom();
    void setPrevDir(double dir) {
        prevDir_ = dir;
        hasPrevDir_ = true;
    }
    void setPrevSpd(double spd) {
        prevSpd_ = spd;
        hasPrevSpd_ = true;
    }
    const std::vector<double>* parameterValues() const {
        return seldom_ ? seldom_->parameters.get() : nullptr;
    }

    // What every due run reads comes first, so that waking a runner up costs
    // as few cache lines as possible; what only some commands need follows.
    BulletMLRunner* runner_;
    BulletMLNode* act_ = nullptr;
    int actTurn_ = -1;
    bool end_ = false;
    // Whether prevDir_ and prevSpd_ hold a value yet (beside end_, in what
    // would be padding).
    bool hasPrevDir_ = false;
    bool hasPrevSpd_ = false;
    RampSet ramps_;
    SmallVector<RepeatElem, 1> repeatStack_;
    BulletMLParser* bulletml_;
    std::unique_ptr<SeldomState> seldom_;
    // The direction and speed of the last shot (a speed change sets the
    // speed too), the base of a sequence shot's. Kept in the impl rather than
    // the seldom block: a bullet that fires writes them at every shot, and at
    // thousands of bullets a second block would be one more wait for memory.
    double prevDir_ = 0.0;
    double prevSpd_ = 0.0;

private:
    using Command = void (BulletMLRunnerImpl::*)(Shot&);
    static const Command* commandMap();

    void runSub(int now);
    void changes(int now);
    void enterReference(BulletMLNode* definition);
    BulletMLNode* returnFromReference(BulletMLNode* prev);
    bool canOpenBlock(std::size_t openBlocks);
    void stopRunaway(const char* why);
    Ramp makeRamp(int term, double firstValue, double lastValue);
};
