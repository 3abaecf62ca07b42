// Body of ProjectionHelper.definition: projected coordinate-system WKT from
// one of four templates, filled by the host's str.format.
#include "projection/bodies.h"
#include "projection/common.h"
#include "projection/names.h"
#include "runtime/errors.h"
#include "runtime/foreign_stack.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace projection {

namespace {

// The first four placeholders of every template take the spheroid, spheroid,
// datum and spheroid names, the next two a and the inverse flattening.
constexpr const char* kGaussKruger =
    R"(PROJCS["{} / Gauss-Kruger",GEOGCS["{}",DATUM["{}",SPHEROID["{}",{},{},AUTHORITY["EPSG","1024"]],)"
    R"(AUTHORITY["EPSG","1043"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4490"]],)"
    R"(PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",{}],PARAMETER["central_meridian",{}],)"
    R"(PARAMETER["false_easting",{}],PARAMETER["false_northing",{}],UNIT["metre",1,AUTHORITY["EPSG","9001"]],)"
    R"(AXIS["Northing",NORTH],AXIS["Easting",EAST]])";

constexpr const char* kLambert =
    R"(PROJCS["{} / Lambert_Conformal_Conic",GEOGCS["{}",DATUM["{}",SPHEROID["{}",{},{},)"
    R"(AUTHORITY["EPSG","7019"]]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]]],PROJECTION["Lambert_Conformal_Conic_2SP"],)"
    R"(PARAMETER["latitude_of_origin",{}],PARAMETER["central_meridian",{}],PARAMETER["standard_parallel_1",{}],)"
    R"(PARAMETER["standard_parallel_2",{}],PARAMETER["false_easting",{}],PARAMETER["false_northing",{}],)"
    R"(UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH]])";

constexpr const char* kAlbers =
    R"(PROJCS["{} / Albers_Conic_Equal_Area",GEOGCS["{}",DATUM["{}",SPHEROID["{}",{},{},)"
    R"(AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]]],PROJECTION["Albers_Conic_Equal_Area"],)"
    R"(PARAMETER["latitude_of_center",{}],PARAMETER["longitude_of_center",{}],PARAMETER["standard_parallel_1",{}],)"
    R"(PARAMETER["standard_parallel_2",{}],PARAMETER["false_easting",{}],PARAMETER["false_northing",{}],)"
    R"(UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH]])";

// The PROJ4 extension makes GDAL read the text as the spherical projection
// on radius a whatever the datum; without it GDAL takes Mercator_1SP on the
// datum's ellipsoid for every datum but WGS 84 (about 21 km off at 30°N).
constexpr const char* kWebMercatorName = R"(PROJCS["{} / Pseudo-Mercator)";
constexpr const char* kWebMercator =
    R"(",GEOGCS["{}",DATUM["{}",SPHEROID["{}",{},{},AUTHORITY["EPSG","7030"]],)"
    R"(AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
    R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],)"
    R"(PROJECTION["Mercator_1SP"],PARAMETER["central_meridian",{}],PARAMETER["false_easting",{}],)"
    R"(PARAMETER["false_northing",{}],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],)"
    R"(AXIS["Northing",NORTH],EXTENSION["PROJ4","+proj=merc +a={} +b={} +lat_ts=0 +lon_0={} +x_0={} +y_0={} )"
    R"(+k=1 +units=m +nadgrids=@null +wktext +no_defs"])";

// A text that names the registry's code, or bears the registry's name ("WGS
// 84 / Pseudo-Mercator" on crs 1984), is read with the registry's parameters,
// so a meridian or false origin of the caller's own would be lost. Both are
// written only when the parameters are those of EPSG:3857.
constexpr const char* kWebMercatorCode = R"(,AUTHORITY["EPSG","3857"]])";
constexpr const char* kWebMercatorOwn = " (custom)";

enum class Kind { gauss, lambert, albers, mercator, none };

Kind kind_of(PyObject* projection) {
    Ref stripped = take(PyObject_CallMethodNoArgs(projection, names::strip));
    Ref name = take(PyObject_CallMethodNoArgs(stripped.get(), names::lower));
    Py_ssize_t size = 0;
    const char* s = utf8_or_null(name.get(), size);
    if (!s) return Kind::none;  // a lone surrogate cannot be one of the names
    // The whole text must equal a name: one with a NUL inside ("gauss\0x")
    // is no name, though its C string stops at the NUL.
    if (std::strlen(s) != static_cast<std::size_t>(size)) return Kind::none;
    struct Entry {
        Kind kind;
        std::initializer_list<const char*> names;
    };
    const Entry table[] = {
        {Kind::gauss, {"gauss-kruger", "gausskruger", "gauss"}},
        {Kind::lambert, {"lambert_conformal_conic", "lambertconformalconic", "lambert"}},
        {Kind::albers, {"albers_conic_equal_area", "albersconicequalarea", "albers"}},
        {Kind::mercator, {"webmercator", "pseudo-mercator"}},
    };
    for (const Entry& e : table)
        for (const char* n : e.names)
            if (!std::strcmp(s, n)) return e.kind;
    return Kind::none;
}

// -180 <= value <= 180 by the host's comparisons with the integers, in the
// order a chained comparison makes them.
void check_meridian(PyObject* value) {
    Ref lo = take(PyLong_FromLong(-180));
    Ref hi = take(PyLong_FromLong(180));
    const bool ok = require(PyObject_RichCompareBool(lo.get(), value, Py_LE)) &&
                    require(PyObject_RichCompareBool(value, hi.get(), Py_LE));
    if (!ok) msg::not_between("centralMeridian", value, "-180", "+180");
}

// `value` itself, or a new int when it is None.
Ref or_int(PyObject* value, long fallback) {
    return value == Py_None ? take(PyLong_FromLong(fallback)) : Ref::newref(value);
}
Ref or_float(PyObject* value, double fallback) {
    return value == Py_None ? float_obj(fallback) : Ref::newref(value);
}

// value == 0 by the host's comparison.
bool is_zero(PyObject* value) {
    Ref zero = take(PyLong_FromLong(0));
    return require(PyObject_RichCompareBool(value, zero.get(), Py_EQ)) == 1;
}

// str.format writes each value with format(value, ""), which recurses over
// a caller's nested containers.
Ref fill(const char* tmpl, const std::vector<PyObject*>& args) {
    for (PyObject* value : args) require_text_room(value);
    Ref t = take(PyUnicode_FromString(tmpl));
    Ref format = take(PyObject_GetAttr(t.get(), names::format));
    Ref tuple = take(PyTuple_New(static_cast<Py_ssize_t>(args.size())));
    for (std::size_t i = 0; i < args.size(); ++i) PyTuple_SET_ITEM(tuple.get(), i, Py_NewRef(args[i]));
    return take(PyObject_Call(format.get(), tuple.get(), nullptr));
}

}  // namespace

PyObject* definition(Args& a) {
    namespace P = param::definition;
    PyObject* cls = a.self;
    Ref record = datum_record(cls, datum_has(cls, a.obj[P::crs]) ? a.obj[P::crs] : consts::cgcs2000_datum);
    Ref spheroid = take(PyObject_GetAttr(record.get(), names::spheroid));
    Ref datum = take(PyObject_GetAttr(record.get(), names::datum));
    Ref radius = take(PyObject_GetAttr(record.get(), names::a));
    Ref flattening = take(PyObject_GetAttr(record.get(), names::f));
    Ref one = float_obj(1.0);
    Ref inverse = take(PyNumber_TrueDivide(one.get(), flattening.get()));
    Ref origin = float_obj(a.num[P::originLatitude]);
    Ref northing = float_obj(a.num[P::falseNorthing]);
    Ref parallel1 = float_obj(a.num[P::standard_parallel_1]);
    Ref parallel2 = float_obj(a.num[P::standard_parallel_2]);
    std::vector<PyObject*> args = {spheroid.get(), spheroid.get(), datum.get(), spheroid.get(), radius.get(),
                                   inverse.get()};
    const Kind kind = kind_of(a.obj[P::projection]);
    if (kind == Kind::none)
        msg::not_a_choice("projection", a.obj[P::projection], R"("GaussKruger", "Lambert", "Albers", "WebMercator")");
    if (kind == Kind::gauss) {
        Ref easting = or_float(a.obj[P::falseEasting], 500000.0);
        Ref meridian = or_int(a.obj[P::centralMeridian], 0);
        check_meridian(meridian.get());
        msg::check_between("originLatitude", a.num[P::originLatitude], 90);
        args.insert(args.end(), {origin.get(), meridian.get(), easting.get(), northing.get()});
        return fill(kGaussKruger, args).release();
    }
    if (kind == Kind::mercator) {
        Ref easting = or_int(a.obj[P::falseEasting], 0);
        Ref meridian = or_int(a.obj[P::centralMeridian], 0);
        check_meridian(meridian.get());
        args.insert(args.end(), {meridian.get(), easting.get(), northing.get(), radius.get(), radius.get(),
                                 meridian.get(), easting.get(), northing.get()});
        const bool registry = is_zero(meridian.get()) && is_zero(easting.get()) && a.num[P::falseNorthing] == 0.0;
        std::string tmpl = std::string(kWebMercatorName) + (registry ? "" : kWebMercatorOwn) + kWebMercator +
                           (registry ? kWebMercatorCode : "]");
        return fill(tmpl.c_str(), args).release();
    }
    Ref easting = or_int(a.obj[P::falseEasting], 0);
    Ref meridian = or_float(a.obj[P::centralMeridian], 105.0);
    check_meridian(meridian.get());
    msg::check_between("originLatitude", a.num[P::originLatitude], 90);
    msg::check_between("standard_parallel_1", a.num[P::standard_parallel_1], 90);
    msg::check_between("standard_parallel_2", a.num[P::standard_parallel_2], 90);
    args.insert(args.end(), {origin.get(), meridian.get(), parallel1.get(), parallel2.get(), easting.get(),
                             northing.get()});
    return fill(kind == Kind::lambert ? kLambert : kAlbers, args).release();
}

}  // namespace projection
