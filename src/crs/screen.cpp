// The forms of coordinate-system text and the registry names; see screen.h.
#include "crs/screen.h"

#include <algorithm>
#include <initializer_list>

namespace crs {

namespace {

std::string_view without_esri_prefix(std::string_view s) { return starts_with_ci(s, "ESRI::") ? s.substr(6) : s; }

// Root keywords GDAL sends straight to its WKT parser (checked by probing:
// other keywords fall through to opening the text as a file).
bool is_wkt(std::string_view s) {
    s = without_esri_prefix(s);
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

bool code_char(char c) { return ascii_alnum(c) || c == '_' || c == '.' || c == '-'; }

// An OGC URN made of codes, versions and the separators ":" and ",", and
// nothing else: GDAL reads "<urn> +init=..." as a PROJ string.
bool is_urn(std::string_view s) {
    if (!std::all_of(s.begin(), s.end(), [](char c) { return code_char(c) || c == ':' || c == ','; })) return false;
    for (std::string_view p : {"urn:ogc:def:crs:", "urn:ogc:def:crs,", "urn:x-ogc:def:crs:", "urn:opengis:crs:",
                               "urn:opengis:def:crs:"})
        if (starts_with_ci(s, p)) return true;
    return false;
}

// AUTHORITY:CODE; a compound code joins two codes with "+".
bool is_authority_code(std::string_view s) {
    const std::size_t colon = s.find(':');
    if (colon == s.npos) return false;
    const std::string_view code = s.substr(colon + 1);
    const std::size_t plus = code.find('+');
    const bool codes = plus == code.npos ? is_plain_code(code)
                                         : is_plain_code(code.substr(0, plus)) && is_plain_code(code.substr(plus + 1));
    return codes && is_registry(s.substr(0, colon));
}

// The OGC's http URI of a registry system, which GDAL reads in place:
// http[s]://[www.]opengis.net/def/crs/<authority>/<version>/<code>.
bool is_ogc_url(std::string_view s) {
    for (std::string_view p : {"http://www.opengis.net/def/crs/", "https://www.opengis.net/def/crs/",
                               "http://opengis.net/def/crs/", "https://opengis.net/def/crs/"}) {
        if (s.substr(0, p.size()) != p) continue;
        const std::string_view path = s.substr(p.size());
        const std::size_t first = path.find('/'), second = path.find('/', first + 1);
        if (first == path.npos || second == path.npos) return false;
        return is_registry(path.substr(0, first)) && is_plain_code(path.substr(first + 1, second - first - 1)) &&
               is_plain_code(path.substr(second + 1));
    }
    return false;
}

bool is_well_known(std::string_view s) {
    for (std::string_view n : {"NAD27", "NAD83", "WGS84", "WGS72"})
        if (equals_ci(s, n)) return true;
    return false;
}

bool is_proj_string(std::string_view s) { return !s.empty() && s[0] == '+' && s.find("+proj=") != s.npos; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool starts_with_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (ascii_lower(s[i]) != ascii_lower(prefix[i])) return false;
    return true;
}

bool equals_ci(std::string_view s, std::string_view t) { return s.size() == t.size() && starts_with_ci(s, t); }

bool is_registry(std::string_view a) {
    for (std::string_view r : {"EPSG", "EPSGA", "OGC", "CRS"})
        if (equals_ci(a, r)) return true;
    for (std::string_view r : {"ESRI", "IGNF", "IAU", "IAU_2015", "NKG", "PROJ"})
        if (a == r) return true;
    return false;
}

bool is_plain_code(std::string_view code) { return !code.empty() && std::all_of(code.begin(), code.end(), code_char); }

bool read_as_proj(std::string_view name) {
    return starts_with_ci(name, "PROJ") && (name.size() == 4 || !ascii_alpha(name[4]));
}

bool names_file(std::string_view key) {
    for (std::size_t i = 0; i + 4 <= key.size(); ++i)
        if (equals_ci(key.substr(i, 4), "file")) return true;
    return is_file_parameter(key);
}

Form form_of(std::string_view text) {
    if (text.find('\0') != text.npos) return Form::refused;  // GDAL would read only the part before it
    if (is_wkt(text)) return Form::wkt;
    if (is_projjson(text)) return Form::projjson;
    if (is_proj_string(text)) return Form::proj;
    if (is_urn(text) || is_authority_code(text) || is_ogc_url(text) || is_well_known(text)) return Form::code;
    return Form::refused;
}

bool is_safe(std::string_view text) {
    switch (form_of(text)) {
    case Form::wkt:
        return wkt_is_safe(without_esri_prefix(text));
    case Form::proj:
        return proj_is_safe(text);
    case Form::code:
        return true;
    case Form::projjson:
        return projjson_is_safe(text);
    case Form::refused:
        break;
    }
    return false;
}

}  // namespace crs
