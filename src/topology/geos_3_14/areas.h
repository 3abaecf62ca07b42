// The polygons of a collection as the engine's relate machinery takes them.
#pragma once
#include "core/xy.h"

#include <cstddef>
#include <span>
#include <vector>

namespace topology::geos_3_14 {

// Every ring of every polygon, in the order of the collection (a polygon's
// exterior ring first), and the polygonal parts the engine locates points in
// one by one (a polygon, or a multi-polygon as a whole). Empty polygons are
// left out, as the engine leaves them out. The rings' vertices lie one ring
// after another in one list.
struct Areas {
    std::vector<core::XY> vertices;
    std::vector<std::size_t> starts{0};  // ring r: vertices[starts[r]] to vertices[starts[r + 1] - 1]
    std::vector<bool> exterior;          // of each ring
    struct Polygon {
        std::size_t first, rings;  // its rings: first to first + rings - 1
    };
    std::vector<Polygon> polygons;
    struct Part {
        std::size_t first, polygons;  // its polygons
        bool multi;                   // a multi-polygon (one polygon otherwise)
    };
    std::vector<Part> parts;

    std::size_t rings() const { return exterior.size(); }
    std::span<const core::XY> ring(std::size_t r) const {
        return {vertices.data() + starts[r], starts[r + 1] - starts[r]};
    }
    // Adds a ring of the last polygon added.
    void add_ring(std::span<const core::XY> ring, bool is_exterior) {
        vertices.insert(vertices.end(), ring.begin(), ring.end());
        starts.push_back(vertices.size());
        exterior.push_back(is_exterior);
        ++polygons.back().rings;
    }
};

}  // namespace topology::geos_3_14
