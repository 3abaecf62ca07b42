// The end points of the parts of a line's union, read in GEOS where the
// self-intersection check would otherwise take them through the class:
// Geometry.getXY of what Geometry.fromShapely makes of the union.
//
// The module's own fromShapely has the package write the union's GeoJSON
// text and the host's json read it back. The writer prints every finite
// double with digits that read back to that very double, always with a
// point or an exponent, so the host reads a float equal to it bit for bit;
// the module's own getXY then gives a tuple (x, y) of such floats for the
// first and the last vertex of every part. So while both methods are the
// module's own, the package's writer and the host's reader are their own
// (geometry::decoding::own_text_route), and the union is a line or a multi-line of finite 2D
// vertices, those tuples are made here from the doubles GEOS holds, without
// the text or the dictionary.
#pragma once
#include "runtime/ref.h"

namespace topology::checking {

// The list of end tuples of `united`, a shapely geometry without a third
// ordinate (the union of a 2D line): none for an empty geometry; an empty
// Ref when it is neither a line nor a multi-line, or an end is not finite.
Ref end_tuples(PyObject* united);

}  // namespace topology::checking
