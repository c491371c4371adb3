#include "Orben.h"

#include "Radix.h"

#include <utility>

namespace zenta::Orben {

namespace {
constexpr int BODIES = BODY_COUNT;
constexpr int HOUSES = HOUSE_COUNT;
constexpr int ASPECTS = ASPECT_KINDS;

constexpr float FALLBACK_ORBS[ASPECTS] = {8.0f, 2.0f, 4.0f, 6.0f, 6.0f, 2.0f, 8.0f};

float entry(const QList<float> &table, int index, int aspect)
{
    return index >= 0 && index < table.size() ? table.at(index) : fallbackOrb(aspect);
}
} // namespace

float fallbackOrb(int aspect)
{
    return aspect >= 0 && aspect < ASPECTS ? FALLBACK_ORBS[aspect] : -1.0f;
}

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

float partnerOrb(const QList<float> &table, int aspect, int partnerBody, int birthBody)
{
    return entry(table, planetIndex(aspect, partnerBody, birthBody), aspect);
}

float natalOrb(const QList<float> &table, int aspect, int bodyA, int bodyB)
{
    if (bodyA > bodyB)
        std::swap(bodyA, bodyB);
    return entry(table, planetIndex(aspect, bodyA, bodyB), aspect);
}

float houseOrb(const QList<float> &table, int aspect, int body, int house)
{
    return entry(table, houseIndex(aspect, body, house), aspect);
}

} // namespace zenta::Orben
