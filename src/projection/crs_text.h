// Screening of coordinate-system text before GDAL's user-input reader sees it.
//
// SetFromUserInput reads local files, fetches URLs and follows DICT: and
// /vsi paths for any text it does not recognise by its form, and PROJ opens
// grid and init files named in PROJ strings. The installed bindings take no
// options to forbid that, so only forms GDAL parses in place are let through:
// WKT (optionally after "ESRI::"), PROJJSON, AUTHORITY:CODE for the
// authorities GDAL and the PROJ database know, the OGC URNs, the four
// well-known geographic names and PROJ strings, and none of them may name a
// file-valued parameter (init, grids, PARAMETERFILE, PROJ4_GRIDS, ...).
// Plain C++ over UTF-8 text.
#pragma once
#include <string_view>

namespace crs_text {

// True when GDAL reads `text` without opening anything it names.
bool is_safe(std::string_view text);

}  // namespace crs_text
