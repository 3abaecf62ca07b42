// MapGrid.__corner1000000: the south-west corner of the 1:1,000,000 sheet
// whose part begins some line of the code.
#include "mapgrid/bodies.h"
#include "mapgrid/dispatch.h"
#include "mapgrid/names.h"
#include "runtime/messages.h"
#include "runtime/unpack.h"

namespace mapgrid {

namespace {

// The sheet arithmetic floors (location - corner) * n exactly in doubles,
// which holds while that product stays below 2**53: with n at most 2304
// (< 2**12) and the location within 180 degrees, corners up to 2**40 degrees
// in size. A subclass's corner beyond that is refused with the host's
// OverflowError for an integer too large for a C integer; it would otherwise
// overflow the integer boundary or step the floor by ones forever.
constexpr long long kMaxCornerDegrees = 1LL << 40;

long long whole_degrees(PyObject* v) {
    Ref i = take(PyNumber_Index(v));
    long long d = require_ll(PyLong_AsLongLong(i.get()));
    if (d > kMaxCornerDegrees || d < -kMaxCornerDegrees) msg::c_int_overflow(d > 0);
    return d;
}

// The corner from the sign, the row letter and the two column digits.
sheet::Corner corner_from(PyObject* cls, Text sign, char32_t letter, Text column) {
    Ref mapcode = alphabet(cls, names::mapcode);
    long long row = find_in(mapcode.get(), pattern::upper(letter));
    // Only the capital I with dot and the Kelvin sign fold into [A-W] but
    // upper-case to no row letter; they name no sheet.
    if (row < 0) msg::invalid("code");
    bool south = !sign.empty() && pattern::upper(sign[0]) == U'S';
    return sheet::corner_of(row, south, pattern::digits_value(column));
}

}  // namespace

sheet::Corner corner_rule(PyObject* cls, Text code) {
    pattern::Match m;
    if (!pattern::search<pattern::Id::corner>(code, m)) msg::invalid("code");
    return corner_from(cls, m.group(1), m.group(2)[0], m.group(3));
}

sheet::Corner corner_of_part(PyObject* cls, Text part) {
    if (part.size() != 4) msg::invalid("code");  // a "*" before the row letter
    return corner_from(cls, part.substr(0, 1), part[1], part.substr(2));
}

sheet::Corner corner_of_built(PyObject* cls, Text part, bool south) {
    std::size_t at = south ? 1 : 0;
    if (part.size() != at + 3 || !pattern::is_row_letter(part[at])) return corner_rule(cls, part);
    return corner_from(cls, part.substr(0, at), part[at], part.substr(at + 1));
}

sheet::Corner corner_call(PyObject* cls, Text part) {
    Ref method = method_of(cls, names::corner1000000);
    Ref arg = text_obj(part);
    Ref corner = take(PyObject_CallOneArg(method.get(), arg.get()));
    Ref values = take(PyObject_CallMethodNoArgs(corner.get(), names::values));
    Ref lon_lat[2];
    unpack(values.get(), lon_lat, 2);  // `lon, lat = corner.values()`
    return {whole_degrees(lon_lat[0].get()), whole_degrees(lon_lat[1].get())};
}

PyObject* corner1000000(Args& a) {
    // No length cap here: the search runs in time linear in the text, and a
    // long text whose sheet number stands on an early line is valid input.
    Code code;
    append_str(code, a.obj[param::code::code]);
    sheet::Corner c = corner_rule(a.self, Text(code));
    Ref d = take(PyDict_New());
    require(PyDict_SetItem(d.get(), names::longitude, int_obj(c.longitude).get()));
    require(PyDict_SetItem(d.get(), names::latitude, int_obj(c.latitude).get()));
    return d.release();
}

}  // namespace mapgrid
