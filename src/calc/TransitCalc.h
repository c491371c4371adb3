#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>
#include <functional>

namespace zenta {

class Radix;

// One transit hit: a period of consecutive steps in which a transit planet
// stays within orb of one aspect to a birth-chart planet or house cusp.
struct TransitAspekt
{
    QDateTime dateTime;
    int transitPlanet = 0;
    int radixObject = 0;
    int aspect = 0;
    bool isHouse = false;
    int startIndex = 0;
    int endIndex = 0;
};

} // namespace zenta

// Hits are plain values: lists of them may move their storage as a block.
Q_DECLARE_TYPEINFO(zenta::TransitAspekt, Q_RELOCATABLE_TYPE);

namespace zenta {

// Transit search over a date range, stepping in calendar units.
class TransitCalc
{
public:
    enum Unit { Minutes = 1, Hours = 2, Days = 3, Weeks = 5, Months = 6, Years = 7 };
    enum Result { Ok = 1, BadUnit = -21 };

    using Progress = std::function<void(int step, const QDate &date, const QTime &time)>;

    static int calcTransit(const Radix &radix, Radix &out, const QDate &date, const QTime &time);
    static int incDate(QDate &date, QTime &time, int unit, int count);
    static int calcMultiTransit(const Radix &radix, const QDate &startDate, const QTime &startTime,
                                const QDate &endDate, const QTime &endTime, int unit, QList<Radix> *charts,
                                QList<TransitAspekt> *hits, const QList<float> &planetOrbs,
                                const QList<float> &houseOrbs, bool *abort, const Progress &progress);

    // Number of steps a search from start to end with this unit computes
    // (0 when the start lies after the end, -1 for an unknown unit).
    static qint64 countSteps(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                             const QTime &endTime, int unit, qint64 limit);
};

} // namespace zenta
