// PROJ strings split the way PROJ splits them, and the PROJ parameters
// known to be harmless; see screen.h.
#include "crs/screen.h"

#include <algorithm>
#include <string>

namespace crs {

namespace {

// The parameters of PROJ's projections and operations whose values are
// numbers, lists of numbers or names PROJ looks up in its own tables.
// nadgrids and geoidgrids are here for "@null" alone (see value_is_safe);
// the parameters that name files (kFileParameters) are not.
constexpr std::string_view kKnown[] = {
    // ellipsoid, datum, units, axes and the general options
    "proj", "ellps", "datum", "a", "b", "f", "rf", "e", "es", "R", "R_A", "R_V", "R_a", "R_g", "R_h", "R_lat_a",
    "R_lat_g", "R_C", "towgs84", "nadgrids", "geoidgrids", "geoid_crs", "pm", "units", "to_meter", "vunits",
    "vto_meter", "axis", "no_defs", "wktext", "type", "over", "geoc", "lon_wrap", "south", "title",
    // projection parameters
    "lon_0", "lat_0", "lat_1", "lat_2", "lat_3", "lat_4", "lon_1", "lon_2", "lon_3", "lat_ts", "lat_b", "lonc",
    "alpha", "gamma", "k", "k_0", "x_0", "y_0", "zone", "h", "h_0", "tilt", "azi", "sweep", "approx", "algo",
    "czech", "guam", "no_uoff", "no_off", "no_rot", "no_cut", "o_proj", "o_lat_p", "o_lon_p", "o_alpha", "o_lon_c",
    "o_lat_c", "o_lon_1", "o_lat_1", "o_lon_2", "o_lat_2", "o_lon_b", "o_lat_b", "m", "n", "q", "W", "M", "theta",
    "lsat", "path", "rot_xy", "north_square", "south_square", "orient", "mode", "aperture", "resolution", "plat_0",
    "plon_0", "phdg_0", "hyperbolic", "shape", "UVtoST", "variant", "ns", "rot",
    // pipelines and the transformation operations
    "step", "inv", "omit_fwd", "omit_inv", "x", "y", "z", "s", "t", "rx", "ry", "rz", "dx", "dy", "dz", "drx", "dry",
    "drz", "ds", "dt", "t_epoch", "t_obs", "t_final", "convention", "exact", "transpose", "xy_in", "xy_out", "z_in",
    "z_out", "t_in", "t_out", "order", "v_1", "v_2", "v_3", "v_4", "xoff", "yoff", "zoff", "toff", "s11", "s12",
    "s13", "s21", "s22", "s23", "s31", "s32", "s33", "tscale", "da", "df", "abridged", "dlat", "dlon", "dh", "X_0",
    "Y_0", "Z_0", "slope_lat", "slope_lon", "multiplier", "deg", "range", "fwd_u", "fwd_v", "fwd_c", "inv_u",
    "inv_v", "inv_c", "fwd_origin", "inv_origin", "uneg", "vneg", "ellps_src", "ellps_dst",
};

// Parameters whose values PROJ opens as files or searches in its data
// directories (grids, init files, deformation models, triangulations).
constexpr std::string_view kFileParameters[] = {
    "init", "nadgrids", "geoidgrids", "grids", "xy_grids", "z_grids", "file", "model", "catalog",
};

bool is_known(std::string_view key) { return std::find(std::begin(kKnown), std::end(kKnown), key) != std::end(kKnown); }

// What PROJ takes for white space between parameters: C's isspace and ';'.
// Whether isspace takes a byte from 0x80 up depends on the locale, so text
// that may hold such bytes is split both ways (see Split).
enum class Split { ascii, high_bytes_blank };

bool proj_blank(char c, Split split) {
    return c == ';' || ascii_space(c) || (split == Split::high_bytes_blank && static_cast<unsigned char>(c) >= 0x80);
}

// PROJ's shrinking of a definition: ';' is a blank, runs of blanks collapse,
// a '+' that begins a token is dropped, and '=' and ',' swallow the blanks
// around them. What remains is split at single blanks.
std::string shrink(std::string_view s, Split split) {
    std::string once;
    bool after_blank = true;
    for (char c : s) {
        const bool gap = proj_blank(c, split) || (c == '+' && after_blank);
        if (gap && !after_blank && !once.empty()) once += ' ';
        if (gap) {
            after_blank = true;
            continue;
        }
        after_blank = false;
        once += c;
    }
    std::string out;
    for (char c : once) {
        const bool joiner = c == '=' || c == ',';
        if (joiner && !out.empty() && out.back() == ' ') out.back() = c;
        else if (!(c == ' ' && !out.empty() && (out.back() == '=' || out.back() == ','))) out += c;
    }
    return out;
}

// Calls f(key, value, has_value) for every token of a PROJ definition;
// stops and returns false at the first token f refuses.
template <class F>
bool each_token(std::string_view text, Split split, F&& f) {
    const std::string s = shrink(text, split);
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find(' ', start);
        if (end == s.npos) end = s.size();
        const std::string_view token(s.data() + start, end - start);
        const std::size_t eq = token.find('=');
        const bool has_value = eq != token.npos;
        if (!token.empty() && !f(token.substr(0, eq), has_value ? token.substr(eq + 1) : std::string_view(), has_value))
            return false;
        start = end + 1;
    }
    return true;
}

// A cursor over a value for the small number grammar below.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool done() const { return i == s.size(); }
    bool eat(std::string_view set) {
        if (i < s.size() && set.find(s[i]) != set.npos) return ++i, true;
        return false;
    }
    std::size_t digits() {
        const std::size_t from = i;
        while (i < s.size() && ascii_digit(s[i])) ++i;
        return i - from;
    }
    // digits, optionally with a fraction: "12", "12.5", ".5", "12."
    bool decimal() {
        std::size_t n = digits();
        if (eat(".")) n += digits();
        return n > 0;
    }
};

// An exponent ("e-5"), taken only when it is complete.
bool exponent(Cursor& c) {
    Cursor probe = c;
    if (!probe.eat("eE")) return false;
    probe.eat("+-");
    if (!probe.digits()) return false;
    c = probe;
    return true;
}

// The degree-minute-second tail PROJ also reads as a number: 12d30'15.5"N.
void dms_tail(Cursor& c) {
    if (c.eat("dD") && c.decimal() && c.eat("'") && c.decimal()) c.eat("\"");
    c.eat("NSEWnsew");
}

bool number_syntax(std::string_view v) {
    Cursor c{v};
    c.eat("+-");
    if (!c.decimal()) return false;
    if (!exponent(c)) dms_tail(c);
    return c.done();
}

// One number or a comma-separated list of them (towgs84, order, ...).
bool is_number_list(std::string_view v) {
    std::size_t start = 0;
    for (std::size_t comma = v.find(','); ; comma = v.find(',', start)) {
        if (!number_syntax(v.substr(start, comma == v.npos ? v.npos : comma - start))) return false;
        if (comma == v.npos) return true;
        start = comma + 1;
    }
}

// A name PROJ looks up in its tables: WGS84, us-ft, evenden_snyder, ...
bool is_identifier(std::string_view v) {
    if (v.empty() || !(ascii_alpha(v[0]) || v[0] == '_')) return false;
    return std::all_of(v.begin(), v.end(), [](char c) {
        return ascii_alnum(c) || c == '_' || c == '.' || c == '-';
    });
}

bool value_is_safe(std::string_view key, std::string_view value) {
    if (is_file_parameter(key)) return (key == "nadgrids" || key == "geoidgrids") && value == "@null";
    return is_number_list(value) || is_identifier(value);
}

// A token of a PROJ string: a known parameter, alone or with a harmless value.
bool strict_token(std::string_view key, std::string_view value, bool has_value) {
    if (!is_known(key)) return false;
    return has_value ? value_is_safe(key, value) : !is_file_parameter(key);
}

// A token of other text (a name, a remark): it is no PROJ string, so only
// a file parameter matters there, in case a reader takes the text for one.
bool loose_token(std::string_view key, std::string_view value, bool has_value) {
    return !has_value || !is_file_parameter(key) || value_is_safe(key, value);
}

}  // namespace

bool is_file_parameter(std::string_view key) {
    return std::find(std::begin(kFileParameters), std::end(kFileParameters), key) != std::end(kFileParameters);
}

bool is_plain_parameter(std::string_view name) { return is_known(name) && !is_file_parameter(name); }

bool is_number(std::string_view text) { return number_syntax(text); }

// High bytes stay inside their tokens, where no parameter or value allows
// them: a PROJ string of ours is ASCII.
bool proj_is_safe(std::string_view text) { return each_token(text, Split::ascii, strict_token); }

// PROJ reads a PROJ string back from method names "PROJ-based operation
// method[ (approximate)]: <string>", from remarks "PROJ CRS string:
// <string>" and from method names "PROJ <operation> <parameters>".
bool text_is_safe(std::string_view text) {
    if (starts_with_ci(text, "PROJ-based") || starts_with_ci(text, "PROJ CRS string:")) {
        const std::size_t colon = text.find(':');
        if (colon != text.npos) return proj_is_safe(text.substr(colon + 1));
    } else if (starts_with_ci(text, "PROJ ")) {
        return proj_is_safe("proj=" + std::string(text.substr(5)));
    }
    return each_token(text, Split::ascii, loose_token) && each_token(text, Split::high_bytes_blank, loose_token);
}

}  // namespace crs
