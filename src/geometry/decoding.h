// Shared pieces of the decoding side of Geometry: the normalisation every
// single geometry ends in, the calls that go back through the class, and the
// small host rules (code comparisons, messages) the readers share.
#pragma once
#include "runtime/ref.h"

namespace geometry::decoding {

// The last step of every single-geometry path of Geometry.loads: tests the
// code against the family of `type`, drops repeated vertices, closes rings,
// makes x and y floats, all in `coords` itself, and returns
// {"type": type, "coordinates": coords}. `coords` may be None.
Ref normalise(PyObject* type, PyObject* coords, PyObject* code);

// Geometry.loads itself: `cls` is the class the call came through.
Ref loads(PyObject* cls, PyObject* coordinates, PyObject* code);

// `cls.loads(obj)` with the single argument, so the inner call runs under
// code -1. When `cls.loads` is this module's own method the call is made
// directly; an override is called as the host would.
Ref call_loads(PyObject* cls, PyObject* obj);

// json.loads(text) of the host, looked up at each use.
Ref json_loads(PyObject* text);

// Whether json.loads, as the module global json binds it now, is the host's
// own reader (runtime/own_function.h, own::host_json_reader): what a
// reading that stands for json_loads may pass over.
bool host_json_reader();

// {"type": "GeometryCollection", "geometries": members}.
Ref collection(PyObject* members);

// The text branch that `code` selects: -1 (also for None), 0, 1 or 2;
// any other code raises "[{}] should be one of [-1,0,1,2] in [code] parameter.".
int text_branch(PyObject* code);

// Reads exactly-str input under the given branch (GeoJSON, WKT, free text or WKB).
Ref read_text(PyObject* cls, PyObject* text, PyObject* code, int branch);

// GeoJSON text (the text holds a square-bracket pair) under the given branch.
Ref geojson_text(PyObject* cls, PyObject* text, PyObject* code, int branch);

// code == v, by the host's comparison (0.0, False and True count).
bool code_is(PyObject* code, long v);

// Raises Exception("[<code>] should be one of [<set>] in [code] parameter."),
// the code written as "{}".format(code) writes it.
[[noreturn]] void code_error(PyObject* code, const char* set);

// A new etree.XMLParser that resolves no entities, loads no DTD and opens no
// network connection, for the constants list (geometry/names.h, where it is
// consts::xml_parser); throws PyErrorSet on failure.
PyObject* safe_parser();

// etree.fromstring(text) with the module's safe parser (no entities, no
// DTD, no network); `text` may be str, bytes or bytearray.
Ref parse_xml(PyObject* text);

}  // namespace geometry::decoding
