// BulletMLRunnerImpl: stepping through the pattern tree turn by turn.
//
// A run applies the active ramps, then executes every step that is due: a step is the
// command of the current node, after which execution moves to the next sibling, back
// out of finished references and repeats, and up the tree. Waits push the due turn
// forward; a run stops at the first step not yet due.
#include "bulletml/BulletMLRunnerImpl.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bulletml/BulletMLError.h"
#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLRunner.h"
#include "bulletml/ExpressionContext.h"

namespace {

// Truncates towards zero like a C cast, but saturates instead of overflowing, so that
// a document asking for 1e30 turns gets a very long wait rather than undefined values.
int truncateToInt(double value) {
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    // The lower bound is -INT_MAX and not INT_MIN, so that std::abs() of a result, as in
    // calcChangeDirection(), cannot overflow.
    if (value <= -static_cast<double>(INT_MAX)) return -INT_MAX;
    return static_cast<int>(value);
}

int addTurns(int turn, int delta) {
    // Summed in the wider type so the range can be tested before narrowing: turn 100 plus a wait
    // of INT_MAX gives INT_MAX instead of wrapping to a turn in the past.
    long long sum = static_cast<long long>(turn) + delta;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < -INT_MAX) return -INT_MAX;
    return static_cast<int>(sum);
}

// Into (0, 360] from above and [0, 360) from below, the way repeated subtraction and
// addition of 360 land. Far-out values take fmod, which lands the same way without
// looping a million times; a non-finite direction becomes 0 instead of looping forever.
double normalizeDirection(double direction) {
    if (!std::isfinite(direction)) return 0.0;
    if (direction > 1e6) {
        direction = std::fmod(direction, 360.0);
        // A multiple of 360 ends at 360 in the subtracting loop, which stops once the value is no
        // longer above 360; 1000080 leaves remainder 0 and has to give 360 as well.
        if (direction == 0.0) direction = 360.0;
    } else if (direction < -1e6) {
        direction = std::fmod(direction, 360.0);
        // fmod keeps the sign of its first argument: -1000081 leaves -1, which becomes 359.
        if (direction < 0.0) direction += 360.0;
    }
    while (direction > 360.0)
        direction -= 360.0;
    while (direction < 0.0)
        direction += 360.0;
    return direction;
}

// True for direct children of the root element. When such a node finishes, execution goes back to
// the reference that entered it, not on to its sibling definitions. Start nodes fail this test
// because the constructor clears their parent.
bool isDefinition(const BulletMLNode* node) {
    const BulletMLNode* parent = node->getParent();
    return parent != nullptr && parent->getName() == BulletMLNode::bulletml;
}

// Broken documents are reported once per kind of problem, not once per bullet and turn.
void warnOnce(bool& warned, const char* message) {
    // The flags are globals of this file, so one report silences that kind for all runners of the
    // process.
    if (warned) return;
    warned = true;
    std::fprintf(stderr, "[bulletml] %s\n", message);
}

bool gWarnedRepeatWithoutTimes = false;
bool gWarnedNoCommand = false;
bool gWarnedRunaway = false;

} // namespace

const BulletMLRunnerImpl::Command* BulletMLRunnerImpl::commandMap() {
    // Built once, on first use, and indexed by node name. The fill comes first, so a kind without
    // an entry of its own lands on runNothing and no slot is left unset.
    static const std::array<Command, BulletMLNode::nameSize> map = [] {
        std::array<Command, BulletMLNode::nameSize> table;
        table.fill(&BulletMLRunnerImpl::runNothing);
        table[BulletMLNode::bullet] = &BulletMLRunnerImpl::runBullet;
        table[BulletMLNode::action] = &BulletMLRunnerImpl::runAction;
        table[BulletMLNode::fire] = &BulletMLRunnerImpl::runFire;
        table[BulletMLNode::changeDirection] = &BulletMLRunnerImpl::runChangeDirection;
        table[BulletMLNode::changeSpeed] = &BulletMLRunnerImpl::runChangeSpeed;
        table[BulletMLNode::accel] = &BulletMLRunnerImpl::runAccel;
        table[BulletMLNode::wait] = &BulletMLRunnerImpl::runWait;
        table[BulletMLNode::repeat] = &BulletMLRunnerImpl::runRepeat;
        table[BulletMLNode::bulletRef] = &BulletMLRunnerImpl::runBulletRef;
        table[BulletMLNode::actionRef] = &BulletMLRunnerImpl::runActionRef;
        table[BulletMLNode::fireRef] = &BulletMLRunnerImpl::runFireRef;
        table[BulletMLNode::vanish] = &BulletMLRunnerImpl::runVanish;
        return table;
    }();
    return map.data();
}

BulletMLRunnerImpl::BulletMLRunnerImpl(BulletMLState* state, BulletMLRunner* runner)
    : runner_(runner), bulletml_(state->getBulletML()) {
    // The seldom-used block is created only when there are parameters to keep; a bullet without
    // them does without the allocation.
    if (state->getParameter()) seldom().parameters = state->getParameter();
    const std::vector<BulletMLNode*>& starts = state->getNode();
    // Cutting the parent link makes the upward walk in runSub() stop at a start node. Otherwise it
    // would climb into the enclosing element and carry on with siblings that are not part of this
    // run. The nodes belong to the document's tree, so the change is visible there too.
    for (BulletMLNode* node : starts)
        node->setParent(nullptr);
    if (!starts.empty()) {
        act_ = starts.front();
        // Stored in reverse so that run() can take the next one from the back: starts A, B, C give
        // act_ = A and nextStarts = C, B, so B follows, then C.
        for (auto next = starts.rbegin(); next + 1 != starts.rend(); ++next)
            seldom().nextStarts.push_back(*next);
    }
    // The state is taken over and freed here; what is needed from it must be copied out before
    // this line, and the caller must not touch it afterwards.
    delete state;
}

BulletMLRunnerImpl::~BulletMLRunnerImpl() = default;

void BulletMLRunnerImpl::run(int now) {
    if (end_) return;
    // Ramps come before steps, so a ramp begun by a step of this run first acts on the object in
    // the next run.
    changes(now);

    if (act_ == nullptr) {
        // With no step left, the impl still lives on until its last wait has passed and its last
        // ramp is over.
        if (!isTurnEnd(now) && !anyRampActive()) end_ = true;
        ramps_.releaseIfIdle();
        return;
    }
    // -1 marks a pattern that has not started; the first run fixes its time base. From then on
    // only waits move actTurn_.
    if (actTurn_ == -1) actTurn_ = now;

    // A waiting step (the usual case while a ramp runs) has nothing to run.
    if (!isTurnEnd(now)) runSub(now);

    // The next start node must be loaded in the same run that finished the previous one, or the
    // next run would find act_ null and could end the pattern. Its steps begin in the next run at
    // the earliest, and a wait that closed the previous list delays it, since actTurn_ carries
    // over.
    if (act_ == nullptr && seldom_ && !seldom_->nextStarts.empty()) {
        act_ = seldom_->nextStarts.back();
        seldom_->nextStarts.pop_back();
    }
    ramps_.releaseIfIdle();
}

void BulletMLRunnerImpl::runSub(int now) {
    const Command* commands = commandMap();
    // One Shot for the whole call is enough: <fire>, a bulletRef and the bullet follow each other
    // without a wait between them, so a shot is begun and finished within the same run.
    Shot shot;
    int executed = 0;
    while (act_ != nullptr && !isTurnEnd(now)) {
        if (++executed > kMaxCommandsPerRun) {
            stopRunaway("pattern runs too many steps in one turn (a loop without wait?); it is stopped");
            return;
        }
        // A command tells where to go through act_: a node means continue there, null means this
        // element is done. prev remembers the element for finding what follows.
        BulletMLNode* prev = act_;
        (this->*commands[act_->getName()])(shot);

        // A finished definition stands for the reference that led to it, so the search for the
        // next step goes on from that reference. This covers definitions that finish in their own
        // command, such as a bullet or an empty action.
        if (act_ == nullptr && isDefinition(prev)) prev = returnFromReference(prev);
        if (act_ == nullptr) act_ = prev->next();

        // Climbs until some ancestor has a next sibling. For a fireRef to a fire holding a bullet,
        // the bullet has no sibling, so the walk goes up to the fire, swaps it for the fireRef and
        // takes the fireRef's next sibling.
        while (act_ == nullptr) {
            BulletMLNode* parent = prev->getParent();
            if (parent != nullptr && parent->getName() == BulletMLNode::repeat && !repeatStack_.empty()) {
                RepeatElem& open = repeatStack_.back();
                // The count is tested after a pass: with end 3, ite becomes 1, 2, 3 and the body
                // runs three times. A count of 0 or less still gives the one pass already made.
                if (++open.ite < open.end) {
                    act_ = open.act;
                    break;
                }
                repeatStack_.pop_back();
            }
            act_ = parent;
            // A null parent means the start node itself has finished, and the outer loop ends with
            // it.
            if (act_ == nullptr) break;
            prev = act_;
            if (isDefinition(prev)) prev = act_ = returnFromReference(prev);
            act_ = act_->next();
        }
    }
}

void BulletMLRunnerImpl::changes(int now) {
    if (!ramps_.any()) return;
    // The ramp of that kind gives its value at this turn, if one runs; one
    // that reaches its last turn gives its last value and then ends.
    auto apply = [now, this](RampSet::Kind kind, auto doChange) {
        const Ramp* ramp = ramps_.get(kind);
        if (ramp == nullptr) return;
        if (ramp->isLast(now)) {
            // The last value goes out before end(kind), because ramp points at the ramp that this
            // call ends.
            doChange(ramp->getLastY());
            ramps_.end(kind);
        } else {
            doChange(ramp->getValue(now));
        }
    };
    apply(RampSet::direction, [this](double value) { runner_->doChangeDirection(value); });
    apply(RampSet::speed, [this](double value) { runner_->doChangeSpeed(value); });
    apply(RampSet::accelX, [this](double value) { runner_->doAccelX(value); });
    apply(RampSet::accelY, [this](double value) { runner_->doAccelY(value); });
}

// --- Commands ---------------------------------------------------------------

void BulletMLRunnerImpl::runBullet(Shot& shot) {
    // Values given by the bullet replace those the fire put into the shot; the defaults below fill
    // only what neither of them set.
    if (BulletMLNode* spdNode = act_->getChild(BulletMLNode::speed)) shot.speed = getSpeed(spdNode);
    if (BulletMLNode* dirNode = act_->getChild(BulletMLNode::direction))
        shot.direction = getDirection(dirNode);
    const std::string& texture = act_->getTexture();
    if (!shot.speed) {
        shot.speed = runner_->getDefaultSpeed();
        // A default counts as the previous value too, so a later sequence speed builds on it; the
        // aimed direction below is treated the same way.
        setPrevSpd(*shot.speed);
    }
    if (!shot.direction) {
        shot.direction = runner_->getAimDirection();
        setPrevDir(*shot.direction);
    }

    if (act_->getChild(BulletMLNode::action) != nullptr ||
        act_->getChild(BulletMLNode::actionRef) != nullptr) {
        std::vector<BulletMLNode*> actions;
        act_->getAllChildrenVec(BulletMLNode::action, actions);
        act_->getAllChildrenVec(BulletMLNode::actionRef, actions);
        // The new bullet shares the parameters in force here, so its actions can still read them
        // after this reference has returned.
        auto state = std::make_unique<BulletMLState>(bulletml_, std::move(actions),
                                                     seldom_ ? seldom_->parameters : nullptr);
        runner_->firing_ = shot.fire;
        runner_->createBullet(state.release(), *shot.direction, *shot.speed, texture);
    } else {
        runner_->firing_ = shot.fire;
        runner_->createSimpleBullet(*shot.direction, *shot.speed, texture);
    }
    runner_->firing_ = nullptr;
    shot.fire = nullptr;
    // The bullet's child actions are run by the new bullet's own runner, so this walk does not
    // descend into them.
    act_ = nullptr;
}

void BulletMLRunnerImpl::runAction(Shot&) {
    // The remaining children are reached through next() in runSub(), so only the first is entered
    // here. An empty action finishes at once.
    act_ = act_->childSize() == 0 ? nullptr : *act_->childBegin();
}

void BulletMLRunnerImpl::runFire(Shot& shot) {
    // Cleared so that a speed or direction from an earlier fire in the same run cannot leak into
    // this one.
    shot = Shot{};
    shot.fire = act_;
    if (BulletMLNode* spdNode = act_->getChild(BulletMLNode::speed)) shot.speed = getSpeed(spdNode);
    if (BulletMLNode* dirNode = act_->getChild(BulletMLNode::direction))
        shot.direction = getDirection(dirNode);

    BulletMLNode* bullet = act_->getChild(BulletMLNode::bullet);
    if (bullet == nullptr) bullet = act_->getChild(BulletMLNode::bulletRef);
    BulletMLError::doAssert(bullet != nullptr, "<fire> must have contents bullet or bulletRef");
    // The shot is made by the next step, which runs the bullet, or the reference leading to it,
    // with the same Shot.
    act_ = bullet;
}

void BulletMLRunnerImpl::runWait(Shot&) {
    int frames = truncateToInt(getNumberContents(act_));
    // Added to the step's own due turn, not to the current turn, so waits do not drift: waits of 5
    // and 3 from turn 10 fall due at 15 and 18. A fraction is dropped, 2.9 waiting 2 turns, and
    // zero or less lets the next step run in the same turn.
    if (frames > 0) actTurn_ = addTurns(actTurn_, frames);
    act_ = nullptr;
}

void BulletMLRunnerImpl::runRepeat(Shot&) {
    const BulletMLNode* times = act_->getChild(BulletMLNode::times);
    if (times == nullptr) {
        // Left alone, the repeat would be executed again and again within the turn.
        warnOnce(gWarnedRepeatWithoutTimes, "<repeat> without <times> is skipped");
        act_ = nullptr;
        return;
    }
    // Evaluated once on entry; the later passes compare with this stored count, so a $rand in it
    // is not drawn again.
    int count = truncateToInt(getNumberContents(times));
    BulletMLNode* body = act_->getChild(BulletMLNode::action);
    if (body == nullptr) body = act_->getChild(BulletMLNode::actionRef);
    BulletMLError::doAssert(body != nullptr, "repeat elem must have contents action or actionRef");
    if (!canOpenBlock(repeatStack_.size())) return;
    repeatStack_.push_back(RepeatElem{0, count, body});
    act_ = body;
}

void BulletMLRunnerImpl::runBulletRef(Shot&) {
    enterReference(bulletml_->getBulletRef(act_->getRefID()));
}

void BulletMLRunnerImpl::runActionRef(Shot&) {
    enterReference(bulletml_->getActionRef(act_->getRefID()));
}

void BulletMLRunnerImpl::runFireRef(Shot&) {
    enterReference(bulletml_->getFireRef(act_->getRefID()));
}

void BulletMLRunnerImpl::runChangeDirection(Shot&) {
    BulletMLNode* dirNode = act_->getChild(BulletMLNode::direction);
    if (dirNode == nullptr) {
        act_ = nullptr;
        return;
    }
    // A missing <term> reads as 0, since getNumberContents() accepts null.
    int term = truncateToInt(getNumberContents(act_->getChild(BulletMLNode::term)));
    bool seq = dirNode->getType() == BulletMLNode::sequence;
    // A sequence value is a change per turn and goes on as it is. The other kinds become a target
    // direction; false keeps this turn of the object from becoming the base of later sequence
    // shots.
    double value = seq ? getNumberContents(dirNode) : getDirection(dirNode, false);
    calcChangeDirection(value, term, seq);
    act_ = nullptr;
}

void BulletMLRunnerImpl::runChangeSpeed(Shot&) {
    BulletMLNode* spdNode = act_->getChild(BulletMLNode::speed);
    if (spdNode == nullptr) {
        act_ = nullptr;
        return;
    }
    int term = truncateToInt(getNumberContents(act_->getChild(BulletMLNode::term)));
    // A sequence speed is a change per turn: 0.5 over 4 turns from speed 2 aims at 4. The other
    // kinds go through getSpeed(), which also records the result as the previous speed.
    double value = spdNode->getType() == BulletMLNode::sequence
                       ? getNumberContents(spdNode) * term + runner_->getBulletSpeed()
                       : getSpeed(spdNode);
    calcChangeSpeed(value, term);
    act_ = nullptr;
}

void BulletMLRunnerImpl::runAccel(Shot&) {
    int term = truncateToInt(getNumberContents(act_->getChild(BulletMLNode::term)));
    BulletMLNode* h = act_->getChild(BulletMLNode::horizontal);
    BulletMLNode* v = act_->getChild(BulletMLNode::vertical);
    if (bulletml_->isHorizontal()) {
        // The document's axes are turned a quarter: its vertical is the screen's x.
        if (v != nullptr) calcAccelX(getNumberContents(v), term, v->getType());
        // The document's horizontal runs against the screen's y here, hence the sign: a horizontal
        // value of 2 becomes -2.
        if (h != nullptr) calcAccelY(-getNumberContents(h), term, h->getType());
    } else {
        if (h != nullptr) calcAccelX(getNumberContents(h), term, h->getType());
        if (v != nullptr) calcAccelY(getNumberContents(v), term, v->getType());
    }
    act_ = nullptr;
}

void BulletMLRunnerImpl::runVanish(Shot&) {
    // The impl is written to right after this call, so an override must not destroy the runner
    // from inside it.
    runner_->doVanish();
    act_ = nullptr;
}

// Kinds without a command (a <direction> or <term> placed directly in an action) are
// outside the format; they are stepped over.
void BulletMLRunnerImpl::runNothing(Shot&) {
    warnOnce(gWarnedNoCommand, "element without a command inside an action is ignored");
    act_ = nullptr;
}

// --- References ---------------------------------------------------------------

void BulletMLRunnerImpl::enterReference(BulletMLNode* definition) {
    SeldomState& refs = seldom();
    if (!canOpenBlock(refs.refStack.size())) return;
    // Evaluated before the swap below, because the params of a reference may use the parameters of
    // the block it stands in.
    Parameters parameters = getParameters();
    // Saves the reference together with its caller's parameters; returnFromReference() restores
    // both. A reference without params runs with none and does not see the caller's.
    refs.refStack.emplace_back(act_, std::move(refs.parameters));
    refs.parameters = std::move(parameters);
    act_ = definition;
}

BulletMLNode* BulletMLRunnerImpl::returnFromReference(BulletMLNode* prev) {
    // With no reference open, the node stands for itself and the walk continues from it.
    if (!seldom_ || seldom_->refStack.empty()) return prev;
    auto& refStack = seldom_->refStack;
    prev = refStack.back().first;
    seldom_->parameters = std::move(refStack.back().second);
    refStack.pop_back();
    return prev;
}

BulletMLRunnerImpl::SeldomState& BulletMLRunnerImpl::seldom() {
    if (!seldom_) seldom_ = std::make_unique<SeldomState>();
    return *seldom_;
}

BulletMLRunnerImpl::Parameters BulletMLRunnerImpl::getParameters() {
    Parameters parameters;
    for (BulletMLNode* child : act_->children()) {
        if (child->getName() != BulletMLNode::param) continue;
        // Slot 0 is a filler so that numbering starts at 1: params 5 and 7 give {0, 5, 7}. Without
        // any param the pointer stays null.
        if (!parameters) parameters = std::make_shared<std::vector<double>>(1, 0.0);
        parameters->push_back(getNumberContents(child));
    }
    return parameters;
}

bool BulletMLRunnerImpl::canOpenBlock(std::size_t openBlocks) {
    // Asked before pushing, so neither stack grows beyond kMaxOpenBlocks, even when a definition
    // refers to itself.
    if (openBlocks < kMaxOpenBlocks) return true;
    stopRunaway("pattern nests repeats or references too deeply (recursion?); it is stopped");
    return false;
}

void BulletMLRunnerImpl::stopRunaway(const char* why) {
    warnOnce(gWarnedRunaway, why);
    // run() returns at once from now on, so the stopped pattern also gets no further ramp updates.
    end_ = true;
}

// --- Numbers, directions and speeds -------------------------------------------------

double BulletMLRunnerImpl::getNumberContents(const BulletMLNode* node) {
    if (node == nullptr) return 0.0;
    // The context is shared static state, so it is set anew before each evaluation; otherwise the
    // rank and parameters of whichever runner evaluated last would apply.
    ExpressionContext::set(runner_->getRank(), parameterValues(), runner_);
    return node->getValue();
}

double BulletMLRunnerImpl::getDirection(BulletMLNode* dirNode, bool prevChange) {
    double dir = getNumberContents(dirNode);
    switch (dirNode->getType()) {
    case BulletMLNode::absolute:
        // A horizontal document counts its angles a quarter turn off: 0 becomes -90, which is
        // normalized to 270.
        if (bulletml_->isHorizontal()) dir -= 90;
        break;
    case BulletMLNode::relative:
        dir += runner_->getBulletDirection();
        break;
    case BulletMLNode::sequence:
        // The first sequence direction has no predecessor, so it takes the aim and its own number
        // is not used. After that the numbers add up: previous 350 plus 20 gives 370, normalized
        // to 10.
        dir = hasPrevDir_ ? dir + prevDir_ : runner_->getAimDirection();
        break;
    // Reached by the aim type and by a direction without a type.
    default:
        dir += runner_->getAimDirection();
        break;
    }
    dir = normalizeDirection(dir);
    if (prevChange) setPrevDir(dir);
    return dir;
}

double BulletMLRunnerImpl::getSpeed(BulletMLNode* spdNode) {
    double spd = getNumberContents(spdNode);
    if (spdNode->getType() == BulletMLNode::relative) {
        spd += runner_->getBulletSpeed();
    } else if (spdNode->getType() == BulletMLNode::sequence) {
        // The first sequence speed is 1 whatever its number says; later ones add to the previous
        // speed, so 1.5 and then 0.5 gives 2.
        spd = hasPrevSpd_ ? spd + prevSpd_ : 1.0;
    }
    setPrevSpd(spd);
    return spd;
}

// --- Ramps --------------------------------------------------------------------

BulletMLRunnerImpl::Ramp BulletMLRunnerImpl::makeRamp(int term, double firstValue, double lastValue) {
    // Starts at the step's due turn and ends term turns later, with the end saturating for huge
    // terms.
    return LinearFunc<int, double>(actTurn_, addTurns(actTurn_, term), firstValue, lastValue);
}

void BulletMLRunnerImpl::calcChangeDirection(double direction, int term, bool seq) {
    double first = runner_->getBulletDirection();
    if (seq) {
        // The target is left unwrapped, so a sequence can turn the object through more than a full
        // circle: 10 degrees per turn over 60 turns covers 600.
        ramps_.set(RampSet::direction, makeRamp(term, first, first + direction * term));
        return;
    }
    // The shorter way round; on a tie (+180 against -180) the second candidate wins.
    double d1 = direction - first;
    // d2 reaches the same heading the other way round. From 350 to 10, d1 is -340 and d2 is 20, so
    // the ramp runs from 350 to 370; ramp values may therefore lie outside 0 to 360.
    double d2 = d1 > 0 ? d1 - 360 : d1 + 360;
    double turn = std::abs(truncateToInt(d1)) < std::abs(truncateToInt(d2)) ? d1 : d2;
    ramps_.set(RampSet::direction, makeRamp(term, first, first + turn));
}

void BulletMLRunnerImpl::calcChangeSpeed(double speed, int term) {
    ramps_.set(RampSet::speed, makeRamp(term, runner_->getBulletSpeed(), speed));
}

namespace {

double accelTarget(double first, double value, int term, BulletMLNode::Type type) {
    // From a speed of 1 with value 0.5 and term 4, sequence gives 3 (0.5 per turn), relative 1.5
    // (0.5 in total) and the remaining types 0.5 itself.
    if (type == BulletMLNode::sequence) return first + value * term;
    if (type == BulletMLNode::relative) return first + value;
    return value;
}

} // namespace

void BulletMLRunnerImpl::calcAccelX(double value, int term, BulletMLNode::Type type) {
    // The base class returns 0 here, so the ramp starts from standstill unless the runner
    // overrides getBulletSpeedX().
    double first = runner_->getBulletSpeedX();
    ramps_.set(RampSet::accelX, makeRamp(term, first, accelTarget(first, value, term, type)));
}

void BulletMLRunnerImpl::calcAccelY(double value, int term, BulletMLNode::Type type) {
    double first = runner_->getBulletSpeedY();
    // For a horizontal document value arrives already negated from runAccel(), so relative and
    // sequence amounts are applied in screen direction.
    ramps_.set(RampSet::accelY, makeRamp(term, first, accelTarget(first, value, term, type)));
}
