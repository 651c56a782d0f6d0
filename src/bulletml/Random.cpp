// Random: the $rand leaf reads the runner that is being evaluated.
#include "bulletml/Random.h"

#include "bulletml/BulletMLRunner.h"
#include "bulletml/ExpressionContext.h"

template <> double Random<double>::value() const {
    BulletMLRunner* runner = ExpressionContext::runner;
    return runner != nullptr ? runner->getRand() : BulletMLRunner::defaultRand();
}
