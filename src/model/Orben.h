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
// A lookup the table cannot answer (a short table, a body or house beyond
// it) yields fallbackOrb() of the aspect kind, whichever chart, pair or table
// asked: a chart's own aspects, the partner and ring aspects, the transit
// search and the wheel all name the same aspect for the same pair.
namespace Orben {

// The orb of aspect kind 0..6 (conjunction .. opposition) where a table has no
// entry: 8, 2, 4, 6, 6, 2, 8 degrees, wide for the major kinds and narrow for
// the minor ones. A kind outside 0..6 has no orb (-1: it never matches).
float fallbackOrb(int aspect);

int planetIndex(int aspect, int first, int second);
int houseIndex(int aspect, int body, int house);

// Ordered pair: first body of the moving/partner chart, second of the birth chart.
float partnerOrb(const QList<float> &table, int aspect, int partnerBody, int birthBody);
// Unordered pair within one chart.
float natalOrb(const QList<float> &table, int aspect, int bodyA, int bodyB);
// Body to house cusp (house 0..11).
float houseOrb(const QList<float> &table, int aspect, int body, int house);

} // namespace Orben
} // namespace zenta
