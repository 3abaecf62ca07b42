// Range checks of the numeric cores. A core refuses a value outside
// -limit..+limit by throwing RangeFault; the boundary's one catch point
// (runtime/errors.cpp) turns it into the module's Exception "Invalid
// [<name>: <value>] parameter. Should be between -<limit> and +<limit>.",
// the message msg::check_between (runtime/messages.h) raises for bodies.
// Plain C++, no Python.
#pragma once

namespace core {

// -limit <= v <= limit; false for NaN.
inline bool within(double v, double limit) { return v >= -limit && v <= limit; }

// A value a core refuses: its parameter name, the value, the symmetric limit.
struct RangeFault {
    const char* name;
    double value;
    int limit;
};

// Throws RangeFault unless within(v, limit).
inline void check_range(const char* name, double v, int limit) {
    if (!within(v, limit)) throw RangeFault{name, v, limit};
}

}  // namespace core
