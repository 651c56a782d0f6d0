// BulletMLRunner: owns one impl per independent action list and runs them in turn.
#include "bulletml/BulletMLRunner.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLRunnerImpl.h"
#include "bulletml/BulletMLState.h"

BulletMLRunner::BulletMLRunner(BulletMLParser* parser) {
    // A null parser leaves the runner without impls: its first run does nothing and isEnd() stays
    // false.
    if (parser == nullptr) return;
    for (BulletMLNode* action : parser->getTopActions()) {
        std::vector<BulletMLNode*> nodes{action};
        // Each top action gets a state of its own, so several run side by side instead of one
        // after another.
        addImpl(makeImpl(new BulletMLState(parser, std::move(nodes), nullptr)));
    }
}

BulletMLRunner::BulletMLRunner(BulletMLState* state) {
    if (state != nullptr) addImpl(makeImpl(state));
}

BulletMLRunner::~BulletMLRunner() {
    // The impls go first, because the walk still reads the list that is deleted after them.
    forEachImpl([](BulletMLRunnerImpl* impl) { delete impl; });
    if (manyImpls_) delete impls_.list;
}

void BulletMLRunner::addImpl(BulletMLRunnerImpl* impl) {
    if (manyImpls_) {
        impls_.list->push_back(impl);
    } else if (impls_.single == nullptr) {
        impls_.single = impl;
    } else {
        // The vector is filled from impls_.single before the assignment overwrites that same word;
        // manyImpls_ has to change with it, as it alone tells which union member is live.
        impls_.list = new std::vector<BulletMLRunnerImpl*>{impls_.single, impl};
        manyImpls_ = true;
    }
}

template <typename Visit> void BulletMLRunner::forEachImpl(Visit visit) const {
    if (manyImpls_) {
        for (BulletMLRunnerImpl* impl : *impls_.list)
            visit(impl);
    } else if (impls_.single != nullptr) {
        visit(impls_.single);
    }
}

void BulletMLRunner::runDue(int now) {
    // With no impls this value is kept, and run() then returns before asking for the turn.
    int due = INT_MAX;
    forEachImpl([&](BulletMLRunnerImpl* impl) {
        impl->run(now);
        due = std::min(due, impl->dueTurn());
        // One ended impl is enough to set this; the others still run.
        ended_ = ended_ || impl->isEnd();
    });
    idleUntil_ = due;
}

double BulletMLRunner::defaultRand() {
    return static_cast<double>(lrand48()) / 2147483647.0;
}

void BulletMLRunner::setRandSeed(long seed) {
    srand48(seed);
}

BulletMLRunnerImpl* BulletMLRunner::makeImpl(BulletMLState* state) {
    return new BulletMLRunnerImpl(state, this);
}
