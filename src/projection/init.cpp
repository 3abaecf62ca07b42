// Projection's start-up (its interned names and constants) and its
// class-level data.
#include "core/datum.h"
#include "projection/bodies.h"
#include "projection/docs.h"
#include "projection/names.h"
#include "runtime/globals.h"

namespace projection {

// The names are made before the constants because the consts::zone_keywords tuple packs
// names::zoneCode.
void init(PyObject*) {
    names::init();
    consts::init();
}

namespace {

// Projection.CRS: a plain class passed through the module's `dataclass`.
Ref make_crs_class() {
    // Builds a class body by hand. The namespace gets __module__, __qualname__, __doc__ and
    // __annotations__, and then type(name, (), ns) turns it into a class. The class is named "CRS"
    // but keeps the qualified name "Projection.CRS".
    Ref ns = take(PyDict_New());
    Ref qualname = take(PyUnicode_FromString("Projection.CRS"));
    Ref doc = take(PyUnicode_FromString(doc::CRS));
    require(PyDict_SetItem(ns.get(), names::dunder_module, names::module_name));
    require(PyDict_SetItem(ns.get(), names::dunder_qualname, qualname.get()));
    require(PyDict_SetItem(ns.get(), names::dunder_doc, doc.get()));
    // The order of these annotations is the dataclass field order (a, f, name, spheroid, datum).
    // That is the order of the positional arguments that make_datum_table passes with "ddsss".
    Ref ann = take(Py_BuildValue("{s:s,s:s,s:s,s:s,s:s}", "a", "float", "f", "float", "name", "str", "spheroid",
                                 "str", "datum", "str"));
    require(PyDict_SetItem(ns.get(), names::dunder_annotations, ann.get()));
    Ref name = take(PyUnicode_FromString("CRS"));
    Ref bases = take(PyTuple_New(0));
    Ref cls = take(PyObject_CallFunctionObjArgs(reinterpret_cast<PyObject*>(&PyType_Type), name.get(), bases.get(),
                                                ns.get(), nullptr));
    // The class only becomes a record type once the object looked up under the name dataclass is
    // applied to it. The dataclass result is what is returned, not the bare class.
    Ref dataclass = runtime::global(names::dataclass);
    return take(PyObject_CallOneArg(dataclass.get(), cls.get()));
}

// datum = row1954 | row1980 | row1984 | row2000, each row dict.fromkeys(keys, record).
Ref make_datum_table(PyObject* crs) {
    // The table starts as a null Ref, so the first row is taken as it is. Each later row is merged
    // with dict union, where the right operand wins. If two datums share a key, the one later in
    // core::kDatums keeps it.
    Ref table;
    for (const core::Datum& ellipsoid : core::kDatums) {
        Ref record = take(PyObject_CallFunction(crs, "ddsss", ellipsoid.a, ellipsoid.f(), ellipsoid.name,
                                                ellipsoid.spheroid, ellipsoid.datum));
        // The keys of one row are the integer code followed by each non-null alias string.
        // fromkeys maps every one of them to the same record object.
        Ref keys = take(PyList_New(0));
        require(PyList_Append(keys.get(), take(PyLong_FromLong(ellipsoid.code)).get()));
        for (const char* alias : ellipsoid.aliases)
            if (alias) require(PyList_Append(keys.get(), take(PyUnicode_FromString(alias)).get()));
        Ref part = take(PyObject_CallMethodObjArgs(reinterpret_cast<PyObject*>(&PyDict_Type), names::fromkeys,
                                                   keys.get(), record.get(), nullptr));
        table = table ? take(PyNumber_Or(table.get(), part.get())) : part;
    }
    return table;
}

}  // namespace

// The annotation of `datum`, the CRS record class and the datum table keyed
// by code and aliases.
void class_data(PyObject* ns) {
    // The annotation goes into the class namespace ns. The CRS class and the datum table follow it
    // into that same namespace.
    Ref ann = take(Py_BuildValue("{s:s}", "datum", "dict[int | str, CRS]"));
    require(PyObject_SetItem(ns, names::dunder_annotations, ann.get()));
    Ref crs = make_crs_class();
    require(PyObject_SetItem(ns, names::CRS, crs.get()));
    // The table is built from this crs, so its values are instances of the CRS dataclass.
    Ref datum = make_datum_table(crs.get());
    require(PyObject_SetItem(ns, names::datum, datum.get()));
}

}  // namespace projection
