// What the MapGrid bodies share: calls through the class they were called on,
// the class alphabets, and text built as code points.
//
// map, parse and the corner helper call each other through `cls`, so a
// subclass that redefines one of them receives those calls. When the
// attribute that `cls` resolves is still MapGrid's own method, the call runs
// in C++ directly: the same code the call would reach, without the round trip
// through Python objects.
#pragma once
#include "mapgrid/matcher.h"
#include "mapgrid/sheet.h"
#include "runtime/method.h"
#include "runtime/own_method.h"

#include <string>

namespace mapgrid {

using Text = pattern::Text;
using Code = std::u32string;

constexpr std::size_t kMaxCode = 1024;  // longer codes are refused before any pattern runs

// cls.<name>, the method bound to cls.
Ref method_of(PyObject* cls, PyObject* name);
// Whether cls.map, cls.parse or cls.__corner1000000 is still MapGrid's own:
// reaches_own (runtime/own_method.h) with the body, e.g.
// reaches_own(cls, names::parse, &mapgrid::parse).

// The class's version (class_version) while its four alphabets are exact
// texts, so reading and using them runs no Python code and any change to
// the class or a base gives it a new version. 0 otherwise. Equal nonzero
// values at two points of a call mean that nothing the calls through cls
// would see has changed in between, own methods included.
unsigned int own_version(PyObject* cls);

// A class alphabet, read through the class.
Ref alphabet(PyObject* cls, PyObject* name);
// "{}".format(alphabet[i]) appended to `out`.
void append_item(Code& out, PyObject* alphabet, long long i);
// alphabet.find(c).
long long find_in(PyObject* alphabet, char32_t c);

// Text conversions.
// A code of at most kMaxCode characters, read into `buffer` without allocating.
Text read_code(PyObject* text, char32_t (&buffer)[kMaxCode]);
void append_str(Code& out, PyObject* object);  // "{}".format(object)
void append_int(Code& out, long long v, int width = 0);  // "{:0>{width}d}"
Ref text_obj(Text t);

// New dictionaries of the results.
Ref int_obj(long long v);
// A new tuple of the scale denominators as ints, in the order of
// sheet::kTable, for the constants list (mapgrid/names.h); NULL with an
// error set on failure.
PyObject* scale_number_table();
// The integer object of a scale denominator of the table, made once.
Ref scale_number(long long denominator);
Ref boundary_dict(PyObject* north, PyObject* south, PyObject* west, PyObject* east);
Ref int_boundary(sheet::Corner c);     // a 1:1,000,000 sheet: whole degrees
Ref float_boundary(const sheet::Box& b);

// The corner of a 1:1,000,000 part by calling cls.__corner1000000 as a
// subclass defines it.
sheet::Corner corner_call(PyObject* cls, Text part);
// The corner rule itself, reading cls.__mapcode.
sheet::Corner corner_rule(PyObject* cls, Text code);
// The corner rule for a part that parse has rebuilt from a match: sign, row
// letter (upper-cased, with any "*") and column. Such a text matches the
// corner pattern exactly when it has no "*", with these very groups, so the
// rule needs no search.
sheet::Corner corner_of_part(PyObject* cls, Text part);
// The corner rule for the part that map builds: an optional "S", the row
// letter and the two column digits. When the row letter is one character
// of [A-W] the text matches the corner pattern with these very groups (a
// leading N or S is the sign only when a row letter follows); otherwise,
// with a subclass's alphabet, the pattern decides.
sheet::Corner corner_of_built(PyObject* cls, Text part, bool south);

}  // namespace mapgrid
