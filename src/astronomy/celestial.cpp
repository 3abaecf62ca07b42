// The low-precision sun and moon formulas; see celestial.h.
#include "astronomy/celestial.h"

namespace astronomy::astro {

const char* phase_name(int phase) {
    // Bounds in whole degrees of the phase cycle; the last name takes the rest.
    static const struct {
        int below;
        const char* name;
    } kNames[] = {
        {12, "朔日"}, {84, "上峨嵋月"}, {96, "上弦月"}, {168, "凸月"},
        {192, "满月"}, {288, "残月"}, {300, "下弦月"}, {348, "下峨嵋月"},
    };
    for (const auto& row : kNames)
        if (phase < row.below) return row.name;
    return "晦日";
}

}  // namespace astronomy::astro
