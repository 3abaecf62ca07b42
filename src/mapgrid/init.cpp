// MapGrid's start-up (its interned names and constants) and its class-level
// data.
#include "mapgrid/bodies.h"
#include "mapgrid/names.h"

void mapgrid::init(PyObject*) {
    names::init();
    consts::init();
}

// The alphabets of the sheet codes, as private class attributes.
void mapgrid::class_data(PyObject* ns) {
    const struct {
        PyObject* key;
        const char* letters;
    } alphabets[] = {
        {names::mapcode, "ABCDEFGHIJKLMNOPQRSTUVW"},
        {names::mapword, "ABCD"},
        {names::mapword5000, "abcd"},
        {names::scalecode, "BCDEFGHIJK"},
    };
    for (const auto& a : alphabets) {
        Ref letters = take(PyUnicode_FromString(a.letters));
        require(PyObject_SetItem(ns, a.key, letters.get()));
    }
}
