// The module's generator type, for methods whose results are produced
// lazily (MapGrid.grid). A GenBody yields one item per next(); the
// generator object gives it the host's generator protocol: iteration, send,
// throw, close, and exhaustion after an exception.
#pragma once
#include "runtime/ref.h"

#include <memory>

class GenBody {
public:
    virtual ~GenBody() = default;
    // Returns the next item (new reference); an empty Ref when exhausted.
    // Throws PyErrorSet (or core::hm::MathError) on failure.
    virtual Ref next() = 0;
    // Visits the caller's objects the body holds, so that a cycle through
    // them (a generator stored on its own argument) can be collected.
    virtual int traverse(visitproc, void*) const { return 0; }
};

// A new generator object running `body`, with __name__ and __qualname__.
PyObject* make_generator(std::unique_ptr<GenBody> body, PyObject* name, PyObject* qualname);

// Prepares the type and registers it as a virtual subclass of
// collections.abc.Generator; once, at start-up.
void generator_type_init();
