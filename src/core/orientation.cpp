// The exact orientation test; see orientation.h.
#include "core/orientation.h"

namespace core {
namespace {

// Error-free transformations: a + b = s + e and a * b = p + e exactly.
void two_sum(double a, double b, double& s, double& e) {
    s = a + b;
    double bv = s - a;
    double av = s - bv;
    e = (a - av) + (b - bv);
}

void two_product(double a, double b, double& p, double& e) {
    p = a * b;
    e = std::fma(a, b, -p);
}

// Adds b to the expansion e[0..n) (components non-overlapping, increasing
// in magnitude) exactly; returns the new length.
int grow_expansion(double* e, int n, double b) {
    double q = b;
    for (int i = 0; i < n; ++i) {
        double s, err;
        two_sum(q, e[i], s, err);
        e[i] = err;
        q = s;
    }
    e[n] = q;
    return n + 1;
}

// Exact sign of (ax + al) * (bx + bl) - (cx + cl) * (dx + dl).
int exact_sign(double ax, double al, double bx, double bl, double cx, double cl, double dx, double dl) {
    double terms[16];
    int n = 0;
    const double left[2] = {ax, al}, right[2] = {bx, bl}, left2[2] = {cx, cl}, right2[2] = {dx, dl};
    for (double u : left)
        for (double v : right) {
            two_product(u, v, terms[n], terms[n + 1]);
            n += 2;
        }
    for (double u : left2)
        for (double v : right2) {
            two_product(u, v, terms[n], terms[n + 1]);
            terms[n] = -terms[n];
            terms[n + 1] = -terms[n + 1];
            n += 2;
        }
    double e[17];
    int len = 0;
    for (double t : terms) len = grow_expansion(e, len, t);
    for (int i = len - 1; i >= 0; --i)
        if (e[i] != 0.0) return e[i] > 0.0 ? 1 : -1;
    return 0;
}

}  // namespace

int orientation_exactly(XY p1, XY p2, XY q) {
    double ax, al, bx, bl, cx, cl, dx, dl;
    two_sum(p2.x, -p1.x, ax, al);
    two_sum(q.y, -p1.y, bx, bl);
    two_sum(p2.y, -p1.y, cx, cl);
    two_sum(q.x, -p1.x, dx, dl);
    return exact_sign(ax, al, bx, bl, cx, cl, dx, dl);
}

}  // namespace core
