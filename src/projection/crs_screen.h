// The screen of coordinate-system text at the ProjectionHelper boundary:
// the checks of crs_text.h, with PROJJSON decoded by the host's JSON reader.
#pragma once
#include "module/ref.h"

namespace projection {

// Raises "Invalid [<parameter>] parameter. ..." for text that GDAL or PROJ
// would read files or URLs for; any other value passes unchanged.
void screen_user_input(PyObject* value, const char* parameter);

}  // namespace projection
