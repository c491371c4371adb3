#include "SkyTrack.h"

#include "Calculations.h"

#include <algorithm>
#include <cmath>

namespace zenta {

void SkyTrack::append(int body, const std::vector<Point> &points)
{
    if (body < 0 || points.empty())
        return;
    if (size_t(body) >= m_bodies.size())
        m_bodies.resize(size_t(body) + 1);
    std::vector<Point> &track = m_bodies[size_t(body)];
    auto from = points.begin();
    if (!track.empty() && from->t <= track.back().t)
        ++from;
    track.insert(track.end(), from, points.end());
}

bool SkyTrack::covers(int body, double t) const
{
    if (body < 0 || size_t(body) >= m_bodies.size())
        return false;
    const std::vector<Point> &track = m_bodies[size_t(body)];
    return track.size() >= 2 && t >= track.front().t && t <= track.back().t;
}

bool SkyTrack::interpolate(int body, double t, double &lon, double &speed) const
{
    if (!covers(body, t))
        return false;
    const std::vector<Point> &track = m_bodies[size_t(body)];
    auto next = std::upper_bound(track.begin(), track.end(), t, [](double x, const Point &p) { return x < p.t; });
    if (next == track.end())
        --next;
    if (next == track.begin())
        ++next;
    const Point &p = *(next - 1);
    const Point &q = *next;
    const double h = q.t - p.t;
    if (!(h > 0.0)) {
        lon = p.lon;
        speed = p.speed;
        return true;
    }
    const double d = Calculations::signedAngle(q.lon - p.lon);
    const double s = (t - p.t) / h;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double value = (3 * s2 - 2 * s3) * d + (s3 - 2 * s2 + s) * h * p.speed + (s3 - s2) * h * q.speed;
    const double slope = (6 * s - 6 * s2) * d / h + (3 * s2 - 4 * s + 1) * p.speed + (3 * s2 - 2 * s) * q.speed;
    lon = Calculations::mod360(p.lon + value);
    speed = slope;
    return true;
}

bool SkyTrack::stationNear(int body, double t, double within, double &moment, double &lon) const
{
    if (body < 0 || size_t(body) >= m_bodies.size())
        return false;
    const std::vector<Point> &track = m_bodies[size_t(body)];
    auto at =
        std::lower_bound(track.begin(), track.end(), t - within, [](const Point &p, double x) { return p.t < x; });
    bool found = false;
    for (; at != track.end() && at->t <= t + within; ++at) {
        if (at->station && (!found || std::fabs(at->t - t) < std::fabs(moment - t))) {
            moment = at->t;
            lon = at->lon;
            found = true;
        }
    }
    return found;
}

} // namespace zenta
