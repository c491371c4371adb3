#pragma once

#include <QList>

namespace zenta {

class Radix;

// One stretch of steps of a transit search during which a body moves
// backwards: from the first step that shows it retrograde to the first step
// that shows it direct again.
struct RetrogradePeriod
{
    int startStep = 0;
    // -1 while the body is still retrograde at the last step of the search.
    int endStep = -1;

    bool operator==(const RetrogradePeriod &other) const
    {
        return startStep == other.startStep && endStep == other.endStep;
    }
};

// The retrograde periods of body over the charts of a search, in step order.
// A step whose chart has no such body counts as direct.
QList<RetrogradePeriod> retrogradePeriods(const QList<Radix> &charts, int body);
// The same for every body of the charts, indexed by body.
QList<QList<RetrogradePeriod>> retrogradePeriodsPerBody(const QList<Radix> &charts);

} // namespace zenta
