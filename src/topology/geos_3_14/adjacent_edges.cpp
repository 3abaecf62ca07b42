// GEOS's adjacent-edge location; see adjacent_edges.h. GEOS's names for its
// steps are given beside them, to compare.
#include "topology/geos_3_14/adjacent_edges.h"

#include "topology/geos_3_14/arithmetic.h"
#include "topology/geos_3_14/library_sort.h"

#include <cstddef>

namespace topology::geos_3_14 {
namespace {

using core::XY;

// The edges around the node, each with the sides of the area it bounds
// (RelateNode and RelateEdge for one geometry's areas).
class Node {
public:
    explicit Node(XY at) : at_(at) {}

    // RelateNode::addEdges of a section's two edges, then its marks of the
    // area between them; false where GEOS would index before its list of
    // edges and crash (or, never seen, go round it for ever).
    bool add(const Section& s) {
        const std::size_t entering = edge(s.before, false), leaving = edge(s.after, true);
        const std::size_t in = index_of(entering), out = index_of(leaving);
        if (out == kNone) return false;
        // RelateNode::updateEdgesInArea
        for (std::size_t k = next(in); k != out; k = next(k)) edges_[k].set_interior();
        // RelateNode::updateIfAreaPrev
        if (edges_[previous(in)].left == Side::interior) {
            if (in == kNone) return false;
            edges_[in].set_interior();
        }
        // RelateNode::updateIfAreaNext
        if (edges_[next(out)].right == Side::interior) edges_[out].set_interior();
        return true;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    enum class Side : unsigned char { interior, exterior };
    struct Edge {
        std::size_t id;
        XY towards;
        Side left, right;
        void set_interior() { left = right = Side::interior; }  // RelateEdge::setAreaInterior
    };
    XY at_;
    std::vector<Edge> edges_;
    std::size_t made_ = 0;

    // RelateNode::addEdge: the edge towards `d`, added in its place
    // counter-clockwise or merged with one of the same direction
    // (RelateEdge::merge): its id, or kNone for an edge without length.
    // Entering edges have the area on their left, leaving ones on their
    // right.
    std::size_t edge(XY d, bool leaving) {
        if (same(at_, d)) return kNone;
        const Side left = leaving ? Side::exterior : Side::interior;
        const Side right = leaving ? Side::interior : Side::exterior;
        std::size_t i = 0;
        for (; i < edges_.size(); ++i) {
            const int order = compare_angle(at_, edges_[i].towards, d);
            if (order == 0) {
                if (edges_[i].left != Side::interior) edges_[i].left = left;
                if (edges_[i].right != Side::interior) edges_[i].right = right;
                return edges_[i].id;
            }
            if (order == 1) break;
        }
        edges_.insert(edges_.begin() + static_cast<std::ptrdiff_t>(i), Edge{made_, d, left, right});
        return made_++;
    }
    // RelateNode::indexOf
    std::size_t index_of(std::size_t id) const {
        for (std::size_t i = 0; i < edges_.size(); ++i)
            if (edges_[i].id == id) return i;
        return kNone;
    }
    // RelateNode::nextIndex and prevIndex
    std::size_t next(std::size_t i) const { return i == kNone || i >= edges_.size() - 1 ? 0 : i + 1; }
    std::size_t previous(std::size_t i) const { return i != kNone && i > 0 ? i - 1 : edges_.size() - 1; }
};

// CoordinateXY::compareTo: x, then y, by < and >.
int compare_points(XY a, XY b) {
    if (a.x < b.x) return -1;
    if (a.x > b.x) return 1;
    if (a.y < b.y) return -1;
    if (a.y > b.y) return 1;
    return 0;
}

// NodeSection::compareTo between sections of one polygon's exterior rings.
int compare_sections(const Section& a, const Section& b) {
    const int c = compare_points(a.before, b.before);
    return c != 0 ? c : compare_points(a.after, b.after);
}

// NodeSections::prepareSections, then PolygonNodeConverter::convert's sort
// by angle and extractUnique.
void prepare(XY q, std::vector<Section>& sections) {
    library_sort(sections, [](const Section& s, const Section& t) { return compare_sections(s, t) < 0; });
    if (sections.size() < 2) return;
    library_sort(sections,
                 [&](const Section& s, const Section& t) { return compare_angle(q, s.before, t.before) < 0; });
    std::size_t kept = 1;
    for (std::size_t k = 0; k < sections.size(); ++k)
        if (compare_sections(sections[kept - 1], sections[k]) != 0) sections[kept++] = sections[k];
    sections.resize(kept);
}

}  // namespace

// AdjacentEdgeLocator::addRing's orientation of each ring.
std::vector<bool> reversed_rings(const Areas& a) {
    std::vector<bool> reversed(a.rings());
    for (std::size_t r = 0; r < a.rings(); ++r) reversed[r] = a.exterior[r] == counter_clockwise(a.ring(r));
    return reversed;
}

// The box AdjacentEdgeLocator::addSections tests each segment's by.
SegmentBox SegmentBox::of(XY p0, XY p1) {
    return {p0.x < p1.x ? p0.x : p1.x, p0.x > p1.x ? p0.x : p1.x, p0.y < p1.y ? p0.y : p1.y,
            p0.y > p1.y ? p0.y : p1.y};
}

bool SegmentBox::holds(XY q) const { return q.x >= minx && q.x <= maxx && q.y >= miny && q.y <= maxy; }

// AdjacentEdgeLocator::locate, from its sections on.
Fate node_fate(XY q, std::vector<Section>& sections) {
    try {
        prepare(q, sections);
        // Only a section whose entering edge has no length can crash the
        // node; once the last is added, GEOS answers or raises.
        std::size_t end = 0;
        for (std::size_t k = 0; k < sections.size(); ++k)
            if (same(q, sections[k].before)) end = k + 1;
        Node node(q);
        for (std::size_t k = 0; k < end; ++k)
            if (!node.add(sections[k])) return Fate::crashes;
        return Fate::answers;
    } catch (const Raise&) {
        return Fate::answers;
    } catch (const OutsideList&) {
        return Fate::undefined;
    }
}

}  // namespace topology::geos_3_14
