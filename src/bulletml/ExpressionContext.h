// ExpressionContext: what the leaves of an expression read while it is evaluated. The
// runner fills it in right before every evaluation; everything runs on the main thread.
#pragma once

#include <vector>

class BulletMLRunner;

struct ExpressionContext {
    static inline double rank = 0.0;
    static inline const std::vector<double>* parameters = nullptr;
    static inline BulletMLRunner* runner = nullptr;

    static void set(double newRank, const std::vector<double>* newParameters, BulletMLRunner* newRunner) {
        rank = newRank;
        parameters = newParameters;
        runner = newRunner;
    }
};
