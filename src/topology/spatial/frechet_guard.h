// The guard that stands before the package's discrete Fréchet distance.
//
// The engine keeps a table of pairwise vertex distances: a dense one while
// both geometries (after densification) have fewer than 1024 vertices, and a
// sparse one beyond that, which takes about 1.5 bytes per square of the
// larger count from the start (15 GB for a line of 10^5 vertices against a
// single point) and whose filling slows with the square of the distances it
// holds (two tangled lines of 1500 vertices run for minutes; so do two lines
// of three vertices densified to some 1800 each). Each distance it keeps
// costs some 70 bytes more besides (70 MB for a full dense table).
//
// The guard therefore lets the call go as it is while the dense table
// serves (both effective vertex counts below 1024). Beyond that, a geometry
// of a single vertex against a larger one has, as its distance, the largest
// distance from that vertex to a vertex of the other (densification only adds
// points between vertices, never farther): the other geometry is handed on
// as that farthest vertex alone, so the package still computes the number
// itself, from the same two points, in no time. Two larger geometries go to
// the sparse table only while it stays small (about 40 MB and two seconds at
// most): at most 4096 effective vertices on the larger side and 131072 pairs
// in all. Anything else is refused with Exception "Invalid [geometry]
// parameter. Too many vertices for the Fréchet distance."
#pragma once
#include "topology/spatial/spatial_frame.h"

namespace topology::spatial {

// The guard of Topology.similarity, whose call holds (a, b, densify).
void guard_frechet(Call& call);

}  // namespace topology::spatial
