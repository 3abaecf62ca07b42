// The pole-of-inaccessibility search; see label_search.h.
#include "topology/label/label_search.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace topology::label {
namespace {

constexpr double kSqrt2 = 1.4142135623730951;  // the double nearest sqrt(2)

struct Cell {
    double x, y, h, distance, max_distance;
};

Cell make_cell(double x, double y, double h, const SignedDistance& distance) {
    double d = distance(x, y);
    double reach = h * kSqrt2;  // rounded before the sum, as the host does
    return Cell{x, y, h, d, d + reach};
}

// The cell order is inverted: a cell is "less" when it could hold a point
// farther from the outline, so the heap hands out the greatest bound first.
bool less(const Cell& a, const Cell& b) { return a.max_distance > b.max_distance; }

// heapq.heappush / heapq.heappop, step for step (CPython's _siftdown and
// _siftup), so that cells of equal bound leave in the host's order.
class CellHeap {
public:
    bool empty() const { return cells_.empty(); }

    void push(const Cell& c) {
        cells_.push_back(c);
        sift_down(0, cells_.size() - 1);
    }

    Cell pop() {
        Cell last = cells_.back();
        cells_.pop_back();
        if (cells_.empty()) return last;
        Cell top = cells_[0];
        cells_[0] = last;
        sift_up(0);
        return top;
    }

private:
    void sift_down(std::size_t start, std::size_t pos) {
        Cell item = cells_[pos];
        while (pos > start) {
            std::size_t parent = (pos - 1) >> 1;
            if (!less(item, cells_[parent])) break;
            cells_[pos] = cells_[parent];
            pos = parent;
        }
        cells_[pos] = item;
    }

    void sift_up(std::size_t pos) {
        std::size_t end = cells_.size(), start = pos;
        Cell item = cells_[pos];
        std::size_t child = 2 * pos + 1;
        while (child < end) {
            std::size_t right = child + 1;
            if (right < end && !less(cells_[child], cells_[right])) child = right;
            cells_[pos] = cells_[child];
            pos = child;
            child = 2 * pos + 1;
        }
        cells_[pos] = item;
        sift_down(start, pos);
    }

    std::vector<Cell> cells_;
};

// Number of positions from `from` stepping by `step` while below `to`,
// counted by repeated addition as the grid walks them; stops past `cap`.
double positions(double from, double to, double step, double cap) {
    double n = 0;
    for (double v = from; v < to && n <= cap; v += step) ++n;
    return n;
}

// Whether the grid of squares of side `size` holds at most kMaxGridCells,
// counted as the grid loop makes them.
bool grid_fits(const Bounds& box, double size) {
    double cols = positions(box.west, box.east, size, kMaxGridCells);
    double rows = positions(box.south, box.north, size, kMaxGridCells);
    return cols * rows <= kMaxGridCells;
}

// The square side of the first grid: the shorter side of the box, unless
// the grid would hold more than kMaxGridCells squares; then the longer side
// over kMaxGridCells at least, doubled until the grid fits. 0 when there is
// to be no grid: a side of 0, or a box not finite (NaN or infinite bounds,
// a width that overflows), which no grid of squares can cover.
double grid_step(const Bounds& box, double width, double height) {
    double size = height < width ? height : width;
    if (!(size > 0.0) || !std::isfinite(width) || !std::isfinite(height)) return 0.0;
    if (grid_fits(box, size)) return size;
    double longest = height < width ? width : height;
    if (longest / size > kMaxGridCells) size = longest / kMaxGridCells;
    while (!grid_fits(box, size)) {
        size *= 2.0;
        if (!std::isfinite(size)) return 0.0;
    }
    return size;
}

}  // namespace

XY search(const Bounds& box, XY centroid, double tolerance, const SignedDistance& distance) {
    double width = box.east - box.west;
    double height = box.north - box.south;

    Cell best = make_cell(centroid.x, centroid.y, 0.0, distance);
    Cell bbox = make_cell(box.west + width / 2.0, box.south + height / 2.0, 0.0, distance);
    if (bbox.distance > best.distance) best = bbox;

    CellHeap queue;
    double size = grid_step(box, width, height);
    if (size > 0.0) {
        double h = size / 2.0;
        for (double x = box.west; x < box.east; x += size)
            for (double y = box.south; y < box.north; y += size) queue.push(make_cell(x + h, y + h, h, distance));
    }
    // A long thin box splits its squares down to the tolerance all along
    // the longer side; splitting stops once the budget of squares is spent.
    double made = 0;

    while (!queue.empty()) {
        Cell cell = queue.pop();
        if (cell.distance > best.distance) best = cell;
        if (!(cell.max_distance - best.distance > tolerance)) continue;
        if (made >= kMaxSplitCells) continue;
        made += 4;
        double h = cell.h / 2.0;
        queue.push(make_cell(cell.x - h, cell.y - h, h, distance));
        queue.push(make_cell(cell.x + h, cell.y - h, h, distance));
        queue.push(make_cell(cell.x - h, cell.y + h, h, distance));
        queue.push(make_cell(cell.x + h, cell.y + h, h, distance));
    }
    return XY{best.x, best.y};
}

}  // namespace topology::label
