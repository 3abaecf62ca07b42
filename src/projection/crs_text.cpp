// Screening of coordinate-system text; see crs_text.h.
#include "projection/crs_text.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace crs_text {

namespace {

bool starts_with_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool equals_ci(std::string_view s, std::string_view t) { return s.size() == t.size() && starts_with_ci(s, t); }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Root keywords GDAL sends straight to its WKT parser (checked by probing:
// other keywords fall through to opening the text as a file).
bool is_wkt(std::string_view s) {
    if (starts_with_ci(s, "ESRI::")) s.remove_prefix(6);
    for (std::string_view k : {"GEOGCS", "GEOCCS", "PROJCS", "VERT_CS", "COMPD_CS", "LOCAL_CS", "GEODCRS", "GEOGCRS",
                               "GEODETICCRS", "GEOGRAPHICCRS", "PROJCRS", "PROJECTEDCRS", "VERTCRS", "VERTICALCRS",
                               "COMPOUNDCRS", "ENGCRS", "ENGINEERINGCRS", "BOUNDCRS", "DERIVEDPROJCRS"}) {
        if (starts_with_ci(s, k) && s.size() > k.size() && (s[k.size()] == '[' || s[k.size()] == '('))
            return true;
    }
    return false;
}

// GDAL hands text to PROJ's JSON reader only when it also names one of the
// CRS object types (anywhere, letter case as written); any other text in
// braces is opened as a file name.
bool is_projjson(std::string_view s) {
    if (s.empty() || s[0] != '{' || s.find("\"type\"") == s.npos) return false;
    for (std::string_view t : {"GeodeticCRS", "GeographicCRS", "ProjectedCRS", "VerticalCRS", "BoundCRS", "CompoundCRS",
                               "EngineeringCRS", "ParametricCRS", "TemporalCRS"})
        if (s.find(t) != s.npos) return true;
    return false;
}

bool is_urn(std::string_view s) {
    for (std::string_view p : {"urn:ogc:def:crs:", "urn:ogc:def:crs,", "urn:x-ogc:def:crs:", "urn:opengis:crs:",
                               "urn:opengis:def:crs:"})
        if (starts_with_ci(s, p)) return true;
    return false;
}

bool code_char(char c) { return word_char(c) || c == '.' || c == '-' || c == '+'; }

// AUTHORITY:CODE. GDAL resolves EPSG, EPSGA, OGC and CRS itself in any
// letter case; the PROJ database authorities only as written there. An
// unknown authority is taken for a file name, so it is refused.
bool is_authority_code(std::string_view s) {
    const std::size_t colon = s.find(':');
    if (colon == s.npos || colon + 1 == s.size()) return false;
    const std::string_view auth = s.substr(0, colon), code = s.substr(colon + 1);
    for (char c : code)
        if (!code_char(c)) return false;
    for (std::string_view a : {"EPSG", "EPSGA", "OGC", "CRS"})
        if (equals_ci(auth, a)) return true;
    for (std::string_view a : {"ESRI", "IAU_2015", "IGNF", "NKG", "PROJ"})
        if (auth == a) return true;
    return false;
}

bool is_well_known(std::string_view s) {
    for (std::string_view n : {"NAD27", "NAD83", "WGS84", "WGS72"})
        if (equals_ci(s, n)) return true;
    return false;
}

bool is_proj_string(std::string_view s) { return !s.empty() && s[0] == '+' && s.find("+proj=") != s.npos; }

// The value after `key` and its "=", blanks allowed around the sign.
std::string_view value_after(std::string_view s, std::size_t pos) {
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    std::size_t end = pos;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end])) && s[end] != '"' && s[end] != ']' &&
           s[end] != ')')
        ++end;
    return s.substr(pos, end - pos);
}

// A PROJ parameter that names a file, anywhere in the text (PROJ strings,
// WKT extensions, PROJ-based method names inside WKT or PROJJSON). Only the
// built-in "null" grid is allowed.
bool names_file_parameter(std::string_view s) {
    const std::string low = lower(s);
    for (std::string_view key : {"init", "nadgrids", "geoidgrids", "grids", "xy_grids", "z_grids", "file", "model",
                                 "catalog"}) {
        for (std::size_t at = low.find(key); at != low.npos; at = low.find(key, at + 1)) {
            if (at > 0 && word_char(low[at - 1])) continue;
            std::size_t pos = at + key.size();
            while (pos < low.size() && std::isspace(static_cast<unsigned char>(low[pos]))) ++pos;
            if (pos >= low.size() || low[pos] != '=') continue;
            const std::string_view value = value_after(low, pos + 1);
            if (value != "@null" && value != "null") return true;
        }
    }
    return false;
}

// File-valued nodes of WKT and PROJJSON: grid files of bound or derived
// systems and GDAL's PROJ4_GRIDS extension.
bool names_file_node(std::string_view s) {
    const std::string low = lower(s);
    if (low.find("parameterfile") != low.npos || low.find("proj4_grids") != low.npos) return true;
    // A PROJJSON parameter whose value is text is a file name.
    for (std::size_t at = low.find("\"value\""); at != low.npos; at = low.find("\"value\"", at + 1)) {
        std::size_t pos = at + 7;
        while (pos < low.size() && std::isspace(static_cast<unsigned char>(low[pos]))) ++pos;
        if (pos < low.size() && low[pos] == ':') {
            ++pos;
            while (pos < low.size() && std::isspace(static_cast<unsigned char>(low[pos]))) ++pos;
            if (pos < low.size() && low[pos] == '"') return true;
        }
    }
    return false;
}

}  // namespace

bool is_safe(std::string_view text) {
    if (text.find('\0') != text.npos) return false;  // GDAL would read only the part before it
    const bool known_form = is_wkt(text) || is_projjson(text) || is_urn(text) || is_authority_code(text) ||
                            is_well_known(text) || is_proj_string(text);
    return known_form && !names_file_parameter(text) && !names_file_node(text);
}

}  // namespace crs_text
