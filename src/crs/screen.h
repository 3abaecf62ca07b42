// Screening of coordinate-system text before GDAL's user-input reader sees it.
//
// SetFromUserInput reads local files, fetches URLs and follows DICT: and
// /vsi paths for any text it does not recognise by its form; PROJ opens the
// grid, init, model and triangulation files named in PROJ strings, wherever
// such a string sits (a PROJ string of its own, a WKT EXTENSION, a method
// name or remark that PROJ reads back as a PROJ string); and GDAL opens
// "<authority>:<code>" as a file when the authority of a WKT or PROJJSON
// root is no registry it knows. The installed bindings take no options to
// forbid any of that, so the text is checked against an allow-list of what
// is known to be harmless, tokenised the way PROJ and GDAL tokenise it:
//  * the form: WKT (optionally after "ESRI::"), PROJJSON, AUTHORITY:CODE of
//    a registry, the OGC URNs and http URIs of registry systems, the four
//    well-known geographic names, PROJ strings; anything else is refused;
//  * PROJ strings: every token a known PROJ parameter whose value is a
//    number, a list of numbers, a plain identifier or exactly "@null" (the
//    one grid value, and only for the grid parameters);
//  * WKT: walked node by node; no node naming a file, EXTENSION only as
//    ["PROJ4", <PROJ string>], PARAMETER values numbers, authorities
//    registry names with plain codes, and the texts that PROJ reads back
//    as PROJ strings checked as such (see text_is_safe);
//  * PROJJSON: decoded by the host's JSON reader, escapes and all, and
//    refused when a parameter carries text as its value, a member names a
//    file, an identifier's authority is no registry or a text fails
//    text_is_safe;
//  * in WKT and PROJJSON alike, the names PROJ reads as PROJ text rather
//    than as names (see read_as_proj): a geoid model so named is refused,
//    and a method so named takes plain parameters only (is_plain_parameter).
// The "crs" members of GeoJSON text, which OGR resolves, pass only as named
// systems whose names pass this screen (geojson.cpp).
// Plain C++ over UTF-8 text, but for the PROJJSON check (projjson.cpp),
// which calls the host's json module; every check runs in time linear in
// its input.
#pragma once
#include <string_view>

namespace crs {

// How GDAL reads a text, judged by its form alone.
enum class Form {
    refused,   // GDAL would try it as a file name or URL
    wkt,       // WKT, read in place
    projjson,  // PROJJSON, read in place; its content is checked after decoding
    proj,      // a PROJ string
    code,      // AUTHORITY:CODE, an OGC URN or http URI, or a well-known name
};
Form form_of(std::string_view text);

// True when GDAL reads `text` without opening anything it names. Needs the
// interpreter for PROJJSON; throws PyErrorSet for errors of the host other
// than the JSON's own syntax: MemoryError, and RecursionError for PROJJSON
// nested deeper than the host's reader can go on this thread.
bool is_safe(std::string_view text);

// PROJJSON whose decoded members are all harmless (projjson.cpp).
bool projjson_is_safe(std::string_view text);

// A PROJ string made of known parameters with harmless values only.
bool proj_is_safe(std::string_view text);

// WKT (without an "ESRI::" prefix) whose nodes and texts are all harmless.
bool wkt_is_safe(std::string_view text);

// GeoJSON text (as json.dumps writes it) whose every member named "crs", in
// any letter case and at any depth (but inside another's value), is null
// or a named system
// {"type": "name", "properties": {"name": <text>}} whose name passes
// is_safe. OGR's GeoJSON reader resolves the "crs" of each geometry: a name
// through GDAL's user-input reader, a "link" or "url" by fetching it. Needs
// the interpreter when a name is PROJJSON, and throws as is_safe does.
bool geojson_crs_is_safe(std::string_view json);

// A number as PROJ reads one: decimal, with an exponent or in degrees,
// minutes and seconds ("12d30'15.5\"N").
bool is_number(std::string_view text);

// A quoted text inside WKT or PROJJSON (a name, a remark, a method name).
// PROJ reads some of them back as PROJ strings (method names and remarks
// that begin with "PROJ"): those must pass proj_is_safe. Any other text is
// free, except that no file parameter may appear in it the way PROJ's
// tokenising would find one ("nadgrids = @null,x", "init=x"), so that a
// reader that takes it for a PROJ string after all opens nothing.
bool text_is_safe(std::string_view text);

// A name that PROJ reads as PROJ text: a method name "PROJ <operation>
// [<parameters>]", whose parameters' names PROJ writes verbatim as
// "+<name>=<value>", and a geoid model name "PROJ <grid file>". PROJ
// takes only "PROJ " as written; here "PROJ" in any letter case followed
// by anything but a letter ("Projection ..." is a name).
bool read_as_proj(std::string_view name);

// A parameter name PROJ may write as "+<name>=<number>": a known PROJ
// parameter that names no file.
bool is_plain_parameter(std::string_view name);

// An authority that GDAL and PROJ resolve in their registry, never as a
// file: EPSG, EPSGA, OGC and CRS in any letter case; ESRI, IGNF, IAU,
// IAU_2015, NKG and PROJ as written there.
bool is_registry(std::string_view authority);

// A registry code: letters, digits, "_", "." and "-", not empty.
bool is_plain_code(std::string_view code);

// Character classes of ASCII alone, whatever the process locale: a byte
// from 0x80 up is never a letter, digit or blank here.
inline bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool ascii_alnum(char c) { return ascii_digit(c) || ascii_alpha(c); }
inline bool ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// ASCII letter case ignored, as GDAL compares keywords and names.
bool starts_with_ci(std::string_view s, std::string_view prefix);
bool equals_ci(std::string_view a, std::string_view b);

// A PROJ parameter whose value names files (init, nadgrids, grids, ...).
bool is_file_parameter(std::string_view key);

// A WKT keyword or PROJJSON member that names a file: PARAMETERFILE and any
// other name with "file" in it, or a PROJ file parameter.
bool names_file(std::string_view key);

}  // namespace crs
