// Type objects written as designated initialisers name only the slots they
// fill; the language zeroes the others, as the interpreter expects of an
// unused slot. GCC's missing-initialiser warning would list every one of
// them, so it is off between these two marks:
//     BEGIN_TYPE_SLOTS
//     PyTypeObject SomeType = { .ob_base = ..., .tp_name = ..., ... };
//     END_TYPE_SLOTS
#pragma once

#define BEGIN_TYPE_SLOTS \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmissing-field-initializers\"")
#define END_TYPE_SLOTS _Pragma("GCC diagnostic pop")
