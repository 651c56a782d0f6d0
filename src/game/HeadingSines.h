// HeadingSines: the sine and cosine of a heading that turns by small steps,
// as a pattern bullet's heading does while a direction ramp runs (a fresh
// heading on every step). std::sin and std::cos of each new heading were a
// third of a crowded step; here they are computed only at an anchor heading,
// and a heading within REACH of the anchor takes them from the anchor's by the
// angle-sum rule, with the sine and cosine of the small difference from short
// Taylor series. The difference is taken from the anchor every time, never
// added up step by step, so nothing drifts however long the turn lasts.
//
// The results lie within 2^-52 of std::sin and std::cos (one unit in the last
// place at 1; the worst seen in sweeps is half that, the tests check the
// bound); a position, which a step rounds to single precision, comes out the
// same except when the exact sum lies within about 1e-16 of a rounding
// boundary.
#pragma once

#include <cmath>
#include <limits>

namespace kt_game_skyrift {

class HeadingSines {
public:
    // How far a heading may lie from the anchor (radians): the series below
    // are exact to double precision up to it.
    static constexpr double REACH = 0.25;

    void of(double heading, double& sine, double& cosine) {
        const double turn = heading - anchor_;
        // Also false for a NaN anchor or heading, which take the exact path.
        if (std::fabs(turn) <= REACH) {
            const double t2 = turn * turn;
            const double t4 = t2 * t2;
            // sin t = t - t^3 (1/3! - t^2/5! + t^4/7! - t^6/9! + t^8/11!); the next term is below 3e-18.
            const double sineSeries =
                (1.0 / 6.0 - t2 * (1.0 / 120.0)) +
                t4 * ((1.0 / 5040.0 - t2 * (1.0 / 362880.0)) + t4 * (1.0 / 39916800.0));
            const double sineOfTurn = turn - turn * t2 * sineSeries;
            // cos t - 1 = -t^2 (1/2! - t^2/4! + t^4/6! - t^6/8! + t^8/10! - t^10/12!); the next term is below 1e-19.
            const double cosineSeries =
                (0.5 - t2 * (1.0 / 24.0)) +
                t4 * ((1.0 / 720.0 - t2 * (1.0 / 40320.0)) + t4 * (1.0 / 3628800.0 - t2 * (1.0 / 479001600.0)));
            const double cosineOfTurnLessOne = -t2 * cosineSeries;
            // The small corrections are added last, so that their rounding is scaled down.
            sine = anchorSine_ + (anchorSine_ * cosineOfTurnLessOne + anchorCosine_ * sineOfTurn);
            cosine = anchorCosine_ + (anchorCosine_ * cosineOfTurnLessOne - anchorSine_ * sineOfTurn);
            return;
        }
        anchor_ = heading;
        sine = anchorSine_ = std::sin(heading);
        cosine = anchorCosine_ = std::cos(heading);
    }

private:
    double anchor_ = std::numeric_limits<double>::quiet_NaN();
    double anchorSine_ = 0;
    double anchorCosine_ = 0;
};

} // namespace kt_game_skyrift
