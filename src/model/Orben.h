#pragma once

#include <QList>

namespace zenta {

// The one rule for finding an orb in an orb table. Every part that looks up or
// edits a single orb (chart computation, transit search, wheel, aspect list,
// orb dialog) goes through these functions.
//
// Planet tables hold ASPECT_KINDS x BODY_COUNT x BODY_COUNT entries (7 x 17 x 17)
// at (aspect * BODY_COUNT + first) * BODY_COUNT + second; house tables
// ASPECT_KINDS x BODY_COUNT x HOUSE_COUNT entries (7 x 17 x 12) at
// (aspect * BODY_COUNT + body) * HOUSE_COUNT + house.
//
// Which body is "first":
// - Within one chart the pair is unordered, so the lower body index is the
//   first body and the higher the second. Sun-Moon and Moon-Sun are one cell
//   (the upper triangle of the default-orb file's rows and columns).
// - Between two charts (transit or synastry) the moving or partner chart's body
//   is the first body and the birth chart's body the second: these pairs are
//   ordered, a transit Saturn to natal Sun is not a transit Sun to natal Saturn.
//
// A lookup outside the table yields the fallback the caller names (8 degrees in
// the computation).
namespace Orben {

constexpr float FALLBACK_ORB = 8.0f;

int planetIndex(int aspect, int first, int second);
int houseIndex(int aspect, int body, int house);

// Ordered pair: first body of the moving/partner chart, second of the birth chart.
float partnerOrb(const QList<float> &table, int aspect, int partnerBody, int birthBody,
                 float fallback = FALLBACK_ORB);
// Unordered pair within one chart.
float natalOrb(const QList<float> &table, int aspect, int bodyA, int bodyB, float fallback = FALLBACK_ORB);
// Body to house cusp (house 0..11).
float houseOrb(const QList<float> &table, int aspect, int body, int house, float fallback = FALLBACK_ORB);

} // namespace Orben
} // namespace zenta
