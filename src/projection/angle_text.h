// Scanners for the three written forms of an angle, in time linear in the
// text. Each gives exactly the match (and the groups) that the host's `re`
// gives for the form's pattern, used with re.search and no flags:
//
//   decimal  ^\s*([+-]?)([0-3]?[0-9]{1,2}((\.\d*)|()))\s*(度|°)?\s*$
//   packed   ^\s*([\-+]?)([0-3]?[0-9]{1,2})(([0-5][0-9])|(60))
//            ((([0-5][0-9])|(60))((\.\d*)|()))(度|°)?\s*$
//   symbol   ^\s*([\-+]?)(([0-3]?\d{1,2})[°度])?((([0-5]?\d)|(60))[′分])?
//            (((([0-5]?\d)|(60))((\.\d*)|()))[″秒])?\s*$
//
// The patterns themselves backtrack quadratically on long runs of blanks;
// the scanners read each character a bounded number of times. Only the
// leading and trailing blanks, an ASCII-digit run and the marks can take part
// in a match, so each part is decided by the maximal run it meets.
// \s and \d follow the host: Unicode white space and Unicode decimal digits.
#pragma once
#include "runtime/ref.h"

namespace projection::angle_text {

struct Span {
    Py_ssize_t begin = 0, end = 0;
    bool present() const { return end > begin; }
};

struct Match {
    bool ok = false;
    bool negative = false;  // group 1 is "-"
    Span degrees, minutes, seconds;  // the groups read as numbers; absent ones are empty
};

Match decimal(PyObject* text);  // degrees = group 2 (the whole value)
Match packed(PyObject* text);   // groups 2, 3 and 6
Match symbol(PyObject* text);   // groups 3, 5 and 9

}  // namespace projection::angle_text
