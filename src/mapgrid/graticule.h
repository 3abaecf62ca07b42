// The graticule of a map view: the meridians and parallels that bound the
// sheets of the scale chosen by the zoom level, cut to the view window.
//
// Line k of the grid lies at k times the step from 0, the same expression
// that rounds the window outward to whole steps, so the edge lines of the
// extended grid are exact multiples and never drift: a meridian on the
// window's edge is always examined at the edge value itself.
#pragma once

namespace mapgrid::graticule {

struct Steps {
    long long scale;
    double lng;  // 6 / n
    double lat;  // 4 / n
};
// The steps of a zoom level: 16 and above 1:500, 6 to 15 one scale each,
// 5 and below 1:1,000,000.
Steps steps_of(long long zoom);

// Which check of the window fails first, if any.
enum class Fault { none, north, south, order_ns, west, east, order_we };

struct Window {
    double north, south, west, east;
};
Fault check(const Window& w);

// The extended grid: line indices of the window rounded outward to whole steps.
struct Plan {
    Window window;
    Steps steps;
    long long i_west, i_east;    // meridians i_west..i_east at i * steps.lng
    long long i_south, i_north;  // parallels at i * steps.lat
    double west_grid() const { return static_cast<double>(i_west) * steps.lng; }
    double east_grid() const { return static_cast<double>(i_east) * steps.lng; }
    double south_grid() const { return static_cast<double>(i_south) * steps.lat; }
    double north_grid() const { return static_cast<double>(i_north) * steps.lat; }
    // The ends of every line: the window's edges, or the grid's where those lie inside.
    double line_south() const;
    double line_north() const;
    double line_west() const;
    double line_east() const;
};
Plan plan(const Window& w, long long zoom);  // w must have passed check()

// The summary counts of the extended grid: the host's float floor division
// of its extent by the step, plus one.
long long meridian_count(const Plan& p);
long long parallel_count(const Plan& p);

}  // namespace mapgrid::graticule
