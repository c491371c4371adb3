#pragma once

#include <vector>

namespace zenta {

// The positions of the transiting bodies a scan has computed, per body in
// time order, with the moments the body turns inserted. Between two of them
// the longitude is the cubic through both positions and speeds (Hermite):
// what the calendar's events read instead of asking the ephemeris again.
class SkyTrack
{
public:
    struct Point
    {
        double t = 0.0;     // Julian day (UT)
        double lon = 0.0;   // degrees, 0..360
        double speed = 0.0; // degrees per day
        bool station = false;
    };

    // Appends a body's points, later than those it holds; a first point at
    // the moment of the last one held (the border of two scanned windows)
    // is left out.
    void append(int body, const std::vector<Point> &points);
    // Whether the body's points enclose the moment.
    bool covers(int body, double t) const;
    // The longitude and speed at a moment the points enclose; false outside.
    bool interpolate(int body, double t, double &lon, double &speed) const;
    // The station of the body nearest to t within `within` days, computed on
    // the ephemeris: its moment and longitude. False when there is none.
    bool stationNear(int body, double t, double within, double &moment, double &lon) const;

private:
    std::vector<std::vector<Point>> m_bodies;
};

} // namespace zenta
