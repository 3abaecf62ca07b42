// The text form of numbers and ordinates that the WKT and KML writers put
// into their text, written into one growing UTF-8 buffer.
//
// A float is written as the host's repr writes it (shortest digits that
// read back to the same double, ".0" on integral values, exponent form with
// at least two exponent digits when the decimal point would sit before the
// fifth place after it or beyond the sixteenth digit, "inf", "-inf", "nan").
// The shortest digits come from std::to_chars, which picks the same digits
// as the host's dtoa; only the layout is the host's rule, applied here.
#pragma once
#include "module/ref.h"

#include <string>

namespace geometry::encoding {

// repr(x) appended to `out`.
void append_double(std::string& out, double x);

// The text form of one ordinate: an exact float or int as the host prints
// it, a text unchanged, anything else as str() gives it.
void append_ordinate(std::string& out, PyObject* o);

// Every ordinate of a vertex, in the order the host's iteration gives them,
// joined by `sep`.
void append_vertex(std::string& out, PyObject* vertex, char sep);

// Text content appended as UTF-8 (lone surrogates pass through).
void append_text(std::string& out, PyObject* text);

// The finished buffer as a text object.
Ref text_of(const std::string& out);

}  // namespace geometry::encoding
