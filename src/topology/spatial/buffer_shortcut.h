// shapely.buffer without its Python layer.
//
// The package's own buffer is a Python function that
// turns its options into the NumPy scalars its universal function
// shapely.lib.buffer takes (the style names into their numbers, quad_segs
// into a C int, single_sided into a NumPy truth value) and calls that with
// the geometry and the distance: about a fifth of a small buffer's time. The
// frame makes that call itself where every option is one whose conversion
// is known without running Python code (an exact int that fits a C int, a
// style given by one of its exact names, an exact bool, the floats the frame
// made), so the universal function receives exactly what the package's
// function would hand it, and answers, fails and writes the SRID alike.
//
// What the call could not give alike is a warning: NumPy words a
// floating-point exception of the computation (overflow, an invalid value,
// a division by zero, underflow) after the loop as a RuntimeWarning "...
// encountered in buffer" attributed to the Python code that called the
// universal function, which is the package's function on its own road
// (or raises, calls or logs as numpy.errstate says). So the shortcut is
// taken only where the guard found the geometry's ordinates, the distance
// and the mitre limit finite and far from overflow (Call::moderate), runs
// with NumPy's handling of those exceptions switched off for its call, and
// reads the processor's exception flags itself: when one came up that
// numpy.errstate does not ignore, it drops its answer and lets the call go
// to the package's function after all, which computes the same buffer
// again and handles the exception as always.
#pragma once
#include "runtime/ref.h"

namespace topology::spatial {

struct Call;

// Records NumPy's scalars, the style names and the state of
// numpy.errstate(all="ignore"), at start-up. Whatever of them is missing
// leaves every call to the package's function.
void capture_buffer_shortcut();

// Makes the call shapely.buffer(geometry, distance, quad_segs, cap_style,
// join_style, mitre_limit, single_sided) through the universal function
// when it can, into `answer`; false, with nothing done, when the call must
// go to the package's function (numbers that are not moderate, the
// package's function no longer reaching the package's compiled
// shapely.lib.buffer, an option of another kind, a floating-point exception
// come up). The universal function called is the package's compiled one
// (runtime/own_function.h). The caller has made sure that shapely.buffer is
// the package's own function (is_package_function), whenever a caller
// replaced it.
bool buffer_shortcut(const Call& call, Ref& answer);

}  // namespace topology::spatial
