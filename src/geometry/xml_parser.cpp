// The one XML parser for caller text: it resolves no entities, loads no DTD
// and opens no network connection, so a KML or GML text cannot make the
// module read files or fetch URLs.
#include "geometry/bodies.h"
#include "geometry/decoding.h"
#include "geometry/names.h"
#include "runtime/globals.h"

namespace geometry {

namespace decoding {

PyObject* safe_parser() {
    Ref etree = runtime::global(names::etree);
    Ref factory = take(PyObject_GetAttr(etree.get(), names::XMLParser));
    Ref kwargs = take(Py_BuildValue("{s:O,s:O,s:O}", "resolve_entities", Py_False, "load_dtd", Py_False,
                                    "no_network", Py_True));
    Ref noargs = take(PyTuple_New(0));
    return take(PyObject_Call(factory.get(), noargs.get(), kwargs.get())).release();
}

Ref parse_xml(PyObject* text) {
    Ref etree = runtime::global(names::etree);
    PyObject* args[] = {etree.get(), text, consts::xml_parser};
    return take(PyObject_VectorcallMethod(names::fromstring, args, 2 | PY_VECTORCALL_ARGUMENTS_OFFSET,
                                          consts::parser_keyword));
}

}  // namespace decoding

}  // namespace geometry
