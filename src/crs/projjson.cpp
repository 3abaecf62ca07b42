// The PROJJSON check of the coordinate-system screen; see screen.h.
//
// PROJJSON is decoded with the host's json.loads, escapes and all, each
// object kept as the tuple of its (key, value) pairs so that a key given
// twice is checked twice, whichever of the two PROJ keeps. The decoded
// value is walked with a stack of its own, whatever its depth.
#include "crs/screen.h"
#include "runtime/foreign_stack.h"
#include "runtime/globals.h"
#include "runtime/names.h"
#include "runtime/pytext.h"
#include "runtime/ref.h"

#include <string_view>
#include <utility>
#include <vector>

namespace crs {

namespace {

// Where a decoded value sits: what the member or list above it makes of it.
enum class Place { plain, id, ids, parameters, parameter, value, geoid_model, geoid_models };

// The UTF-8 of a decoded text; false for text PROJ could not be given
// either (a lone surrogate from a "\ud800" escape).
bool utf8(PyObject* text, std::string_view* out) {
    Py_ssize_t n = 0;
    const char* s = utf8_or_null(text, n);
    if (!s) return false;
    *out = std::string_view(s, static_cast<std::size_t>(n));
    return true;
}

// A decoded text as UTF-8; false for any other value.
bool text_of(PyObject* v, std::string_view* out) { return PyUnicode_Check(v) && utf8(v, out); }

Place place_of_member(std::string_view key) {
    if (key == "id") return Place::id;
    if (key == "ids") return Place::ids;
    if (key == "parameters") return Place::parameters;
    if (key == "value") return Place::value;
    if (key == "geoid_model") return Place::geoid_model;
    if (key == "geoid_models") return Place::geoid_models;
    return Place::plain;
}

Place place_of_item(Place list) {
    if (list == Place::ids) return Place::id;
    if (list == Place::parameters) return Place::parameter;
    if (list == Place::geoid_models) return Place::geoid_model;
    return Place::plain;
}

// One member of an object at `place`: its key names no file, and the
// members of identifiers and parameters hold what they must.
bool member_is_safe(Place place, std::string_view key, PyObject* value) {
    if (names_file(key)) return false;
    std::string_view text;
    const bool is_text = text_of(value, &text);
    if (place == Place::id && key == "authority") return is_text && is_registry(text);
    if (place == Place::id && key == "code")
        return PyLong_CheckExact(value) || (is_text && is_plain_code(text));
    if (place == Place::parameter && key == "name") return !is_text || !is_file_parameter(text);
    if (place == Place::geoid_model && key == "name") return !is_text || !read_as_proj(text);
    return true;
}

// The values of an object's pairs under `key`, duplicates included
// (borrowed from `pairs`).
std::vector<PyObject*> members_named(PyObject* pairs, std::string_view key) {
    std::vector<PyObject*> values;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(pairs); ++i) {
        PyObject* pair = PyTuple_GET_ITEM(pairs, i);
        std::string_view k;
        if (utf8(PyTuple_GET_ITEM(pair, 0), &k) && k == key) values.push_back(PyTuple_GET_ITEM(pair, 1));
    }
    return values;
}

// An operation (its pairs) with a method PROJ reads as "PROJ <operation>".
bool has_proj_method(PyObject* pairs) {
    for (PyObject* method : members_named(pairs, "method")) {
        if (!PyTuple_CheckExact(method)) continue;
        for (PyObject* name : members_named(method, "name")) {
            std::string_view text;
            if (text_of(name, &text) && read_as_proj(text)) return true;
        }
    }
    return false;
}

// The parameters of such an operation have plain names, for PROJ writes
// them into its PROJ string as they stand.
bool parameters_are_plain(PyObject* pairs) {
    if (!has_proj_method(pairs)) return true;
    for (PyObject* list : members_named(pairs, "parameters")) {
        if (!PyList_CheckExact(list)) continue;  // refused by the walk as no list
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list); ++i) {
            PyObject* parameter = PyList_GET_ITEM(list, i);
            if (!PyTuple_CheckExact(parameter)) continue;  // no parameter PROJ reads
            for (PyObject* name : members_named(parameter, "name")) {
                std::string_view text;
                if (!text_of(name, &text) || !is_plain_parameter(text)) return false;
            }
        }
    }
    return true;
}

// The pairs of an object; an identifier must name its authority.
bool object_is_safe(PyObject* pairs, Place place, std::vector<std::pair<Ref, Place>>& todo) {
    bool has_authority = false;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(pairs); ++i) {
        PyObject* pair = PyTuple_GET_ITEM(pairs, i);
        PyObject* key = PyTuple_GET_ITEM(pair, 0);
        PyObject* value = PyTuple_GET_ITEM(pair, 1);
        std::string_view k;
        if (!utf8(key, &k) || !member_is_safe(place, k, value)) return false;
        has_authority = has_authority || k == "authority";
        todo.emplace_back(Ref::newref(value), place_of_member(k));
    }
    return (place != Place::id || has_authority) && parameters_are_plain(pairs);
}

// One decoded value: texts pass the text check, a parameter's value is a
// number, an identifier and a geoid model are objects, identifiers,
// parameters and geoid models are lists.
bool value_is_safe(PyObject* v, Place place, std::vector<std::pair<Ref, Place>>& todo) {
    if (place == Place::value) return (PyLong_Check(v) && !PyBool_Check(v)) || PyFloat_Check(v);
    if ((place == Place::id || place == Place::geoid_model) && !PyTuple_CheckExact(v)) return false;
    if ((place == Place::ids || place == Place::parameters || place == Place::geoid_models) && !PyList_CheckExact(v))
        return false;
    if (PyTuple_CheckExact(v)) return object_is_safe(v, place, todo);
    if (PyList_CheckExact(v)) {
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(v); ++i)
            todo.emplace_back(Ref::newref(PyList_GET_ITEM(v, i)), place_of_item(place));
        return true;
    }
    std::string_view text;
    if (PyUnicode_Check(v)) return utf8(v, &text) && text_is_safe(text);
    return true;  // numbers, true, false, null
}

// json.loads(text, object_pairs_hook=tuple); an empty Ref for text the
// host's reader refuses as JSON (PROJ's would refuse it too, or read it
// otherwise). Text nested deeper than the reader can go raises
// RecursionError in every thread: measured first where this thread's stack
// is the narrower bound, else from the reader's own count. That error, like
// MemoryError, says nothing of the text's safety and is not turned into a
// refusal.
Ref decode_pairs(PyObject* text) {
    require_json_text_room(text);
    Ref json = runtime::global(names::json);
    Ref loads = take(PyObject_GetAttr(json.get(), names::loads));
    Ref args = take(PyTuple_Pack(1, text));
    Ref kwargs = take(Py_BuildValue("{s:O}", "object_pairs_hook", reinterpret_cast<PyObject*>(&PyTuple_Type)));
    Ref decoded = Ref::steal(PyObject_Call(loads.get(), args.get(), kwargs.get()));
    if (!decoded) clear_expected({PyExc_ValueError});
    return decoded;
}

bool decoded_is_safe(PyObject* text) {
    Ref root = decode_pairs(text);
    if (!root || !PyTuple_CheckExact(root.get())) return false;
    std::vector<std::pair<Ref, Place>> todo;
    todo.emplace_back(std::move(root), Place::plain);
    while (!todo.empty()) {
        auto [value, place] = std::move(todo.back());
        todo.pop_back();
        if (!value_is_safe(value.get(), place, todo)) return false;
    }
    return true;
}

}  // namespace

bool projjson_is_safe(std::string_view text) {
    Ref decoded = take(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr));
    return decoded_is_safe(decoded.get());
}

}  // namespace crs
