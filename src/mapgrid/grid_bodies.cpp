// MapGrid.grid: the graticule of a map view as a lazy generator. The call
// only stores its arguments; the checks and every line run at `next`.
#include "mapgrid/bodies.h"
#include "mapgrid/dispatch.h"
#include "mapgrid/graticule.h"
#include "mapgrid/names.h"
#include "runtime/foreign_stack.h"
#include "runtime/generator.h"
#include "runtime/ints.h"
#include "runtime/messages.h"
#include "runtime/pytext.h"

#include <climits>
#include <memory>

namespace mapgrid {

namespace {

using graticule::Fault;

void check_window(const graticule::Window& w) {
    switch (graticule::check(w)) {
    case Fault::none: return;
    case Fault::north: msg::not_within(w.north, 90, "north");
    case Fault::south: msg::not_within(w.south, 90, "south");
    case Fault::order_ns: msg::not_in_order("north", w.north, "south", w.south);
    case Fault::west: msg::not_within(w.west, 180, "west");
    case Fault::east: msg::not_within(w.east, 180, "east");
    case Fault::order_we: msg::not_in_order("east", w.east, "west", w.west);
    }
}

Ref pair(PyObject* a, PyObject* b) {
    Ref l = take(PyList_New(2));
    PyList_SET_ITEM(l.get(), 0, Py_NewRef(a));
    PyList_SET_ITEM(l.get(), 1, Py_NewRef(b));
    return l;
}

// The keys of a line in order, with the values every line of one kind shares.
Ref line_template(PyObject* remarks, PyObject* scale) {
    Ref d = take(PyDict_New());
    require(PyDict_SetItem(d.get(), names::remarks, remarks));
    require(PyDict_SetItem(d.get(), names::type, names::LineString));
    require(PyDict_SetItem(d.get(), names::coordinates, Py_None));
    require(PyDict_SetItem(d.get(), names::scale, scale));
    return d;
}

// A line from (x0, y0) to (x1, y1): a copy of its template with the
// coordinates set. The ends shared by every line of a kind (the cut edges)
// are float objects made once per generator, as in a Python generator.
Ref line(PyObject* templ, PyObject* x0, PyObject* y0, PyObject* x1, PyObject* y1) {
    Ref d = take(PyDict_Copy(templ));
    Ref coordinates = pair(pair(x0, y0).get(), pair(x1, y1).get());
    require(PyDict_SetItem(d.get(), names::coordinates, coordinates.get()));
    return d;
}

class Graticule final : public GenBody {
public:
    Graticule(graticule::Window w, long long zoom, PyObject* summary)
        : window_(w), zoom_(zoom), summary_(Ref::newref(summary)) {}

    Ref next() override {
        switch (stage_) {
        case Stage::start: return start();
        case Stage::meridians: return meridian();
        case Stage::parallels: return parallel();
        case Stage::done: break;
        }
        return Ref();
    }

    int traverse(visitproc visit, void* arg) const override {
        Py_VISIT(summary_.get());
        return 0;
    }

private:
    enum class Stage { start, meridians, parallels, done };

    Ref start() {
        stage_ = Stage::done;  // an exception below ends the generator
        check_window(window_);
        plan_ = graticule::plan(window_, zoom_);
        scale_ = scale_number(plan_.steps.scale);
        if (checked_truth(summary_.get())) return summary();
        ends_[0] = float_obj(plan_.line_south());
        ends_[1] = float_obj(plan_.line_north());
        ends_[2] = float_obj(plan_.line_west());
        ends_[3] = float_obj(plan_.line_east());
        meridian_ = line_template(names::longitude, scale_.get());
        parallel_ = line_template(names::latitude, scale_.get());
        stage_ = Stage::meridians;
        i_ = plan_.i_west;
        return meridian();
    }

    Ref summary() {
        Ref d = take(PyDict_New());
        Ref meridians = int_obj(graticule::meridian_count(plan_));
        Ref parallels = int_obj(graticule::parallel_count(plan_));
        Ref count = pair(meridians.get(), parallels.get());
        require(PyDict_SetItem(d.get(), names::count, count.get()));
        Ref step = pair(float_obj(plan_.steps.lng).get(), float_obj(plan_.steps.lat).get());
        require(PyDict_SetItem(d.get(), names::step, step.get()));
        require(PyDict_SetItem(d.get(), names::scale, scale_.get()));
        return d;
    }

    Ref meridian() {
        while (i_ <= plan_.i_east) {
            double lng = static_cast<double>(i_++) * plan_.steps.lng;
            if (window_.west <= lng && lng <= window_.east) {
                Ref x = float_obj(lng);
                return line(meridian_.get(), x.get(), ends_[0].get(), x.get(), ends_[1].get());
            }
        }
        stage_ = Stage::parallels;
        i_ = plan_.i_south;
        return parallel();
    }

    Ref parallel() {
        while (i_ <= plan_.i_north) {
            double lat = static_cast<double>(i_++) * plan_.steps.lat;
            if (window_.south <= lat && lat <= window_.north) {
                Ref y = float_obj(lat);
                return line(parallel_.get(), ends_[2].get(), y.get(), ends_[3].get(), y.get());
            }
        }
        stage_ = Stage::done;
        return Ref();
    }

    graticule::Window window_;
    long long zoom_;
    Ref summary_;
    Stage stage_ = Stage::start;
    graticule::Plan plan_{};
    Ref scale_;
    Ref ends_[4];  // south, north, west, east ends of the lines
    Ref meridian_, parallel_;  // line templates
    long long i_ = 0;
};

}  // namespace

PyObject* grid(Args& a) {
    namespace P = param::grid;
    const long long zoom = ints::saturated(a.obj[P::zoom]);
    graticule::Window w{a.num[P::north], a.num[P::south], a.num[P::west], a.num[P::east]};
    return require(
        make_generator(std::make_unique<Graticule>(w, zoom, a.obj[P::summary]), names::grid, names::MapGrid_grid));
}

}  // namespace mapgrid
