// Sheet arithmetic of the national map series (GB/T 13989-2012): the scale
// table, the 1:1,000,000 part of a location, the corner of a 1:1,000,000
// sheet, the row and column of a sheet inside it and the sheet's boundary.
// Plain numbers in, plain numbers out; the bodies do the texts.
//
// Every 1:1,000,000 sheet is 4 degrees high and 6 wide; a scale with n rows
// per sheet divides it into n x n sheets, rows counted from the north edge and
// columns from the west edge, both from 1. All arithmetic is in doubles in
// the order the numbering rules write it, so results agree to the last bit
// with the same rules evaluated by the host.
#pragma once
#include <cstdint>

namespace mapgrid::sheet {

struct Scale {
    long long denominator;
    int n;           // rows (and columns) per 1:1,000,000 sheet
    int digits;      // zero padding of row and column in the new form; 0: no new form
    char letter;     // scale letter of the new form, 0 for 1:1,000,000 and 1:200,000
    int position;    // index of the letter in the scale code alphabet
    long long parent;  // scale whose old number this one extends; 0 for none
    int block;       // m: the sheet is one of m x m sheets of its parent
};

// The twelve scales in the order in which map tests them.
constexpr int kScales = 12;
extern const Scale kTable[kScales];

// The scale with this denominator, or nullptr.
const Scale* by_denominator(long long denominator);
// The scale of a new-form scale letter (upper case B to K), or nullptr.
const Scale* by_letter(char32_t letter);

// The 1:1,000,000 part of a location (longitude in [-180, 180], latitude in
// [-90, 90]). Longitude 180 lies in column 60, whose east edge it is.
struct Part {
    int row_index;  // 0 (A) to 22 (W), counted away from the equator
    bool south;
    int column;     // 1 to 60, eastward from 180 degrees west
};
Part part_of(double longitude, double latitude);

// South-west corner of a 1:1,000,000 sheet, whole degrees.
struct Corner {
    long long longitude;
    long long latitude;
};
Corner corner_of(long long row_index, bool south, long long column);

struct Cell {
    long long row;
    long long col;
};
// Row and column of the sheet of n rows holding the location: floors of the
// exact quotients ((latitude - south) * n) / 4 and ((longitude - west) * n) / 6,
// so that the sheets of every scale nest in their parents; clamped into
// the 1:1,000,000 sheet of the corner: a location on its north or east edge
// (and longitude 180) lies in the edge row or column of that sheet, so that
// the sheet's numbers and boundary agree.
Cell cell_of(double longitude, double latitude, Corner corner, int n);

struct Box {
    double north, south, west, east;
};
// Boundary of the sheet at (row, col) of a scale with n rows: south and west
// from the corner, north and east by adding the size 4/n and 6/n, as the
// numbering rules do (so one parallel may differ in its last bit between
// neighbouring sheets).
Box box_of(Corner corner, long long n, long long row, long long col);

// Index p of a sheet among the m x m sheets of its parent, row by row from
// the north-west: p = ((row - 1) mod m) * m + (col - 1) mod m.
long long position_in_parent(Cell cell, int m);

// The sheet that an old-form suffix names inside its parent (R, C): suffix
// numbers k from 1 (north-west), row by row: ceil((k - 0.5) / m) for the
// row, (k - 1) mod m + 1 for the column.
Cell numbered_child(Cell parent, int m, long long k);
// The same for the quarter letters, given their 0-based index p:
// ceil((p + 0.5) / 2) and p mod 2 + 1.
Cell lettered_child(Cell parent, long long p);

// Python's integer floor division and modulo.
template <class I>
inline I floor_div(I a, I b) {
    I q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
template <class I>
inline I floor_mod(I a, I b) {
    I r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

}  // namespace mapgrid::sheet
