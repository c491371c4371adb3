#include "Radix.h"

namespace zenta {

namespace {

// A chart that was cleared but never computed keeps zero-filled lists. Those
// are shared with one prototype per size, so that the thousands of transit
// charts a search keeps only pay for the lists the computation writes.
template<typename T> QList<T> zeroList(qsizetype size)
{
    if (size == BODY_COUNT * BODY_COUNT) {
        static const QList<T> bodyPairs(BODY_COUNT * BODY_COUNT, T(0));
        return bodyPairs;
    }
    if (size == BODY_COUNT * HOUSE_COUNT) {
        static const QList<T> bodyHouses(BODY_COUNT * HOUSE_COUNT, T(0));
        return bodyHouses;
    }
    if (size == BODY_COUNT) {
        static const QList<T> bodies(BODY_COUNT, T(0));
        return bodies;
    }
    if (size == HOUSE_COUNT + 1) {
        static const QList<T> cusps(HOUSE_COUNT + 1, T(0));
        return cusps;
    }
    if (size == HOUSE_COUNT) {
        static const QList<T> houses(HOUSE_COUNT, T(0));
        return houses;
    }
    return QList<T>(size, T(0));
}

template<typename T> void resetList(QList<T> &list)
{
    list = zeroList<T>(list.size());
}

void resetTypes(QList<qint16> &list)
{
    static const QList<qint16> computed(BODY_COUNT, PLANET_COMPUTED);
    list = list.size() == BODY_COUNT ? computed : QList<qint16>(list.size(), PLANET_COMPUTED);
}

// resize() detaches even when the size stays, so only resize what changes.
template<typename T> void ensureSize(QList<T> &list, qsizetype size)
{
    if (list.size() != size)
        list.resize(size);
}

} // namespace

Radix::Radix()
{
    allocate(BODY_COUNT);
}

void Radix::allocate(short n)
{
    const qsizetype count = qMax<short>(n, 0);
    ensureSize(planetZeichen, count);
    ensureSize(hausZeichen, HOUSE_COUNT);
    ensureSize(planetPos, count);
    ensureSize(planetPosRad, count);
    ensureSize(hausPos, HOUSE_COUNT + 1);
    ensureSize(hausPosRad, HOUSE_COUNT + 1);
    ensureSize(planetAspekte, count * count);
    ensureSize(planetWinkel, count * count);
    ensureSize(hausAspekte, count * HOUSE_COUNT);
    ensureSize(hausWinkel, count * HOUSE_COUNT);
    ensureSize(planetTyp, count);
    ensureSize(planetHaus, count);
    ensureSize(planetBreite, count);
    ensureSize(planetSpeed, count);
    anzahl = qint16(count);
    clear();
}

void Radix::clear()
{
    const RadixFix fresh;
    fix = fresh;

    resetList(planetZeichen);
    resetList(hausZeichen);
    resetList(planetPos);
    resetList(planetPosRad);
    resetList(hausPos);
    resetList(hausPosRad);
    resetList(planetAspekte);
    resetList(planetWinkel);
    resetList(hausAspekte);
    resetList(hausWinkel);
    resetList(planetHaus);
    resetList(planetBreite);
    resetList(planetSpeed);
    resetTypes(planetTyp);
    // The table belongs to the computed pair, not to the partner pointer.
    partnerAspekte.clear();

    anzErde = anzWasser = anzFeuer = anzLuft = 0;
    anzKardinal = anzFix = anzBeweglich = 0;
    anzWeiblich = anzMaennlich = 0;

    geoBreite = deltaT = jd = sternzeit = mc = asc = ramc = ekliptik = 0.0;

    hausSystem = 1;
    hausFallback = false;
    horoTyp = HoroRadix;
    sidereal = false;
    ayanamsa = 0;
    ayanamsaValue = 0.0;
    // The body count is the size the lists were allocated with.
    anzahl = qint16(planetPos.size());
    teilungStart = 0.0;
    teilungZeichen = 0;
    // partner is left alone: a caller starting a new chart releases it.
}

} // namespace zenta
