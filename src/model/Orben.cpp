#include "Orben.h"

#include "Radix.h"

#include <utility>

namespace zenta::Orben {

namespace {
constexpr int BODIES = BODY_COUNT;
constexpr int HOUSES = HOUSE_COUNT;
constexpr int ASPECTS = ASPECT_KINDS;

float entry(const QList<float> &table, int index, float fallback)
{
    return index >= 0 && index < table.size() ? table.at(index) : fallback;
}
} // namespace

int planetIndex(int aspect, int first, int second)
{
    if (aspect < 0 || aspect >= ASPECTS || first < 0 || first >= BODIES || second < 0 || second >= BODIES)
        return -1;
    return aspect * BODIES * BODIES + first * BODIES + second;
}

int houseIndex(int aspect, int body, int house)
{
    if (aspect < 0 || aspect >= ASPECTS || body < 0 || body >= BODIES || house < 0 || house >= HOUSES)
        return -1;
    return aspect * BODIES * HOUSES + body * HOUSES + house;
}

float partnerOrb(const QList<float> &table, int aspect, int partnerBody, int birthBody, float fallback)
{
    return entry(table, planetIndex(aspect, partnerBody, birthBody), fallback);
}

float natalOrb(const QList<float> &table, int aspect, int bodyA, int bodyB, float fallback)
{
    if (bodyA > bodyB)
        std::swap(bodyA, bodyB);
    return entry(table, planetIndex(aspect, bodyA, bodyB), fallback);
}

float houseOrb(const QList<float> &table, int aspect, int body, int house, float fallback)
{
    return entry(table, houseIndex(aspect, body, house), fallback);
}

} // namespace zenta::Orben
