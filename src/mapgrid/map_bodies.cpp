// MapGrid.map: the new and old numbers and the boundary of the sheet that
// holds a location, at any of the twelve scales.
#include "mapgrid/bodies.h"
#include "mapgrid/dispatch.h"
#include "mapgrid/names.h"
#include "runtime/ints.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

namespace mapgrid {

namespace {

struct Sheet {
    Code new_, old;
    sheet::Corner corner;
    sheet::Box box;  // below 1:1,000,000
    bool whole;      // 1:1,000,000: boundary in whole degrees
};

Sheet map_sheet(PyObject* cls, double longitude, double latitude, long long scale, PyObject* scale_obj,
                bool want_new = true);

[[noreturn]] void unknown_scale(PyObject* scale_obj) {
    msg::not_one_of_capitalised(scale_obj, "1000000, 500000, 250000, 200000, 100000, 50000, 25000, 10000, 5000, 2000, 1000, 500", "scale");
}

// The old number of the parent sheet, through cls.map.
Code parent_old(PyObject* cls, double longitude, double latitude, long long parent) {
    if (reaches_own(cls, names::map, &mapgrid::map)) return map_sheet(cls, longitude, latitude, parent, nullptr, false).old;
    Ref method = method_of(cls, names::map);
    Ref lon = float_obj(longitude), lat = float_obj(latitude), sc = int_obj(parent);
    PyObject* args[] = {lon.get(), lat.get(), sc.get()};
    Ref result = take(PyObject_Vectorcall(method.get(), args, 3, nullptr));
    Ref old = take(PyObject_GetItem(result.get(), names::old));
    Code out;
    append_str(out, old.get());
    return out;
}

// The old-form suffix of a sheet below 1:100,000 inside its parent sheet.
void append_fine_suffix(Code& old, PyObject* cls, const sheet::Scale& s, long long p) {
    switch (s.denominator) {
    case 50000: append_item(old, alphabet(cls, names::mapword).get(), p); break;
    case 5000: append_item(old, alphabet(cls, names::mapword5000).get(), p); break;
    case 10000:
        old += U"(";
        append_int(old, p + 1);
        old += U")";
        break;
    default: append_int(old, p + 1);
    }
}

// The old number of a sheet at 1:500,000 to 1:100,000: the 1:1,000,000 part
// and the sheet's place in it.
void append_coarse_suffix(Code& old, PyObject* cls, const sheet::Scale& s, sheet::Cell c) {
    long long k = (c.row - 1) * s.n + c.col;  // numbered row by row from the north-west
    switch (s.denominator) {
    case 500000: append_item(old, alphabet(cls, names::mapword).get(), k - 1); break;
    case 250000:
        old += U"[";
        append_int(old, k);
        old += U"]";
        break;
    case 200000:
        old += U"(";
        append_int(old, k, 2);
        old += U")";
        break;
    default: append_int(old, k);
    }
}

// The sheet at `scale`; `want_new` false skips the new number, which the
// parent calls of the finer scales do not read. It is skipped only while the
// class is settled (its alphabets plain texts): otherwise reading the scale
// letters may run code, and each level reads them as a call of its own would.
Sheet map_sheet(PyObject* cls, double longitude, double latitude, long long scale, PyObject* scale_obj,
                bool want_new) {
    msg::check_within(longitude, 180, "longitude");
    msg::check_within(latitude, 90, "latitude");
    sheet::Part part = sheet::part_of(longitude, latitude);
    Sheet r;
    r.new_.reserve(16);
    if (part.south) r.new_.push_back(U'S');
    append_item(r.new_, alphabet(cls, names::mapcode).get(), part.row_index);
    std::size_t head = r.new_.size();  // sign and row letter
    append_int(r.new_, part.column, 2);
    r.corner = reaches_own(cls, names::corner1000000, &mapgrid::corner1000000) ? corner_of_built(cls, r.new_, part.south)
                                                     : corner_call(cls, r.new_);
    const sheet::Scale* s = sheet::by_denominator(scale);
    if (!s) unknown_scale(scale_obj);
    r.whole = s->n == 1;
    sheet::Cell c{1, 1};
    if (!r.whole) {
        c = sheet::cell_of(longitude, latitude, r.corner, s->n);
        r.box = sheet::box_of(r.corner, s->n, c.row, c.col);
    }
    if (!r.whole && s->letter && (want_new || own_version(cls) == 0)) {
        append_item(r.new_, alphabet(cls, names::scalecode).get(), s->position);
        append_int(r.new_, c.row, s->digits);
        append_int(r.new_, c.col, s->digits);
    }
    if (s->parent == 0 || s->parent == 1000000) {
        // the 1:1,000,000 part; the 1:200,000 column is the part's own, so
        // its number and boundary agree
        r.old.reserve(24);
        r.old.append(r.new_, 0, head);
        r.old += U"-";
        append_int(r.old, part.column, 2);
        if (!r.whole) {
            r.old += U"-";
            append_coarse_suffix(r.old, cls, *s, c);
        }
    } else {
        r.old = parent_old(cls, longitude, latitude, s->parent);
        r.old += U"-";
        append_fine_suffix(r.old, cls, *s, sheet::position_in_parent(c, s->block));
    }
    if (!r.whole && !s->letter) r.new_ = r.old;  // 1:200,000: the old number serves
    return r;
}

}  // namespace

PyObject* map(Args& a) {
    namespace P = param::map;
    PyObject* scale_obj = a.obj[P::scale];
    const long long scale = ints::exact(scale_obj).value_or(0);  // beyond every scale of the chain: 0
    Sheet s = map_sheet(a.self, a.num[P::longitude], a.num[P::latitude], scale, scale_obj);
    Ref d = take(PyDict_New());
    require(PyDict_SetItem(d.get(), names::new_, text_obj(s.new_).get()));
    require(PyDict_SetItem(d.get(), names::old, text_obj(s.old).get()));
    Ref box = s.whole ? int_boundary(s.corner) : float_boundary(s.box);
    require(PyDict_SetItem(d.get(), names::boundary, box.get()));
    return d.release();
}

}  // namespace mapgrid
