"""Sweeps every spatial operation of Topology over degenerate and extreme geometries, each call watched from a
parent process: a call that kills its interpreter, runs longer than the time-out or grows past the memory bound
is reported. Kept out of the test suite, whose test_safety_geos.py holds a table of the cases found.

    python tests/spatial_sweep.py fixed [time-out] [label prefix]
        a fixed table: every operation over every pair of some 80 geometries (about 300,000 calls)
    python tests/spatial_sweep.py random SEED COUNT [--workers 4] [--timeout 3] [--only m1,m2] [--log FILE]
        COUNT random calls from SEED, reproducible one by one: geometries of every type with empty rings and
        members, NaN, infinities, subnormal, tiny and huge ordinates, in every input form, options at their
        extremes; a call that returns is checked against the package's own answer
    python tests/spatial_sweep.py show SEED INDEX      one random call as Python (the prelude, then one line;
                                                       a curved call on the linear forms follows as a comment)
    python tests/spatial_sweep.py shrink SEED INDEX    the smallest call derived from it that faults alike
    python tests/spatial_sweep.py triage LOG... [--workers 3]
                                                       the logged faults by known fault, the new ones by method

A SEED of the form FAMILY/SEED draws its calls from one family of input; any other SEED draws the plain family
above, whose calls depend on the seed alone (a family added below never changes them):

    measured/SEED   most geometry arguments XYM or XYZM (the rest plain), empty points, lines, rings and
                    polygons more likely at every position, M and NaN M ordinates, as shapely geometries (read
                    from WKT, prepared, or read from ISO, extended or mixed-dimension WKB, the last a collection
                    of XY, XYZM, XYM and XYZ parts), or as their WKT and WKB text, which the module reads
                    without M. Answers are compared in four dimensions.
    hashed/SEED     every geometry argument a dictionary holding one value nested up to 400,000 deep where the
                    module hashes or compares by value: tuples (around a pair, or around a list the hash
                    refuses), frozensets, slices or a shapely collection, as the "type" of a geometry, a further
                    ordinate (or x or y), a whole vertex or a point's coordinates, or a crs, bbox or properties
                    member; now and then another argument replaced by such a value. Each call runs in a thread
                    of 64, 128 or 256 KB of stack or in the worker's main thread, and an answer given is
                    compared, as in the nested family.
    nested/SEED     most geometry arguments deep or self-referential: a dictionary or bare coordinate list with
                    one place nested 10 to 100,000 deep or made to hold itself (the coordinates, a part, ring,
                    vertex, ordinate, a member list or member, the whole geometry inside collections or
                    features, a crs, bbox or properties member), WKT, GeoJSON and WKB text nested as deep, or a
                    shapely collection nested up to 8,000 deep; each call runs in a thread of 64, 128 or 256 KB
                    of stack (or in the worker's main thread). RecursionError, or any error, is the promised
                    answer; an answer given is compared.
    subclass/SEED   numbers in every numeric slot (ordinates of dictionaries and coordinate lists, which every
                    geometry argument becomes but an envelope, distances, tolerances, bounds, degrees, segment
                    counts, grid sizes, SRIDs) replaced, one in ten to all of them, by sequences that also read
                    as numbers: subclasses of str, bytes, bytearray, list, tuple, deque and array.array, and
                    UserString, UserList and a sequence written in Python, with __float__ or __index__, some
                    with a __mul__ of their own that hands the product to the repetition; texts sometimes
                    by such a str subclass. Any error is an answer; an answer given is compared.
    curved/SEED     most geometry arguments (members of lists and voronoiDiagram's envelope too) shapely
                    collections holding curved parts, drawn as a tree: multicurves, multisurfaces, circular
                    strings, compound curves and curve polygons with empty, zero-length and one-point parts,
                    arcs, open and short rings, joints and closures whose Z or M differ, beside drawn linear
                    members, at every depth of nested collections, in XY, Z, M or ZM, read from WKT or WKB,
                    with SRID 4326 or none, prepared by the caller or not (where the package prepares them).
                    Each outcome (answer or error, and the warnings heard) is compared with that of the same
                    module call, made in a forked child, on the linear forms written from the trees and read
                    alike (a multicurve as a multi-line, a multisurface as a multi-polygon, a compound curve as
                    a line, each joint once, a curve polygon as a polygon, an empty circular string or compound
                    curve as an empty line); a tree with no linear form (an arc, a circular string's lone point,
                    a curve polygon's ring open or of one or two vertices) stands there as an object of no
                    geometry type, whose refusal where the module converts it means "Invalid [geometry]
                    parameter." ("Invalid [envelope] parameter." for the envelope).
    nonfinite/SEED  most geometry arguments (members of lists too) collections whose members hold infinite and NaN
                    ordinates: vertices from a small pool shared by the whole call, one with an infinite ordinate
                    that most rings pass through, some others with an ordinate or both infinite or NaN, repeated
                    at once, at a ring's start and before its closing vertex (and points of a collection's own
                    there, which the point predicates place too); polygons (with interior rings),
                    multi-polygons, lines, multi-lines, points and collections nested up to four deep; a quarter
                    of them a single member instead; in every input form, prepared or not, mostly the forms that
                    keep repeated vertices (shapely geometries and dictionaries). Each answer is
                    compared as in the plain family.
A fault line reads "INDEX KIND METHOD": crash N (the signal or exit code), hang, memory (a MemoryError, the
resident size past its bound, or a call that grew the worker's peak resident size by more than 1 GB),
SystemError, wrong (the module's answer differs from the package's in every form compared, ANSWER_FORMS:
unprepared and prepared, with and without empty parts and interior rings; in the curved family, from the
module's own on the linear forms), or the same kinds "in conversion" (the module converting the arguments for
the comparison), "in reference" (the package itself faulted on the comparison call), "on the linear form" (the
curved family's comparison call) or "in the harness" (building or releasing the arguments). triage runs a new
crash again and tells whether the package's own call crashes alike: shapely on the geometries as shapely
itself makes them (shape() of a dictionary, its readers for text; in the curved family on the linear forms,
where they have one), in the same thread; for a new fault of the curved family it also runs the call on the
linear forms alone, which show and shrink print as a comment below the call. tests/method_sweep.py sweeps the
other classes' methods with the same harness."""
import argparse
import copy
import inspect
import json
import math
import os
import queue
import random
import resource
import select
import signal
import struct
import subprocess
import sys
import threading
import time
import warnings
from concurrent.futures import ThreadPoolExecutor

import number_sequences
from spatial_shapes import (AREA_1, AREA_2, AREAS_WITH_EMPTY, EMPTY_POLYGON, LINE, SPIKE, SQUARE, ZERO_LINE, ZERO_POLYGON, G,
                            collection, square)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
nan, inf = math.nan, math.inf
ADDRESS_SPACE = 4 << 30      # a worker's allocation beyond this fails at once (MemoryError or the engine's error)
RESIDENT_LIMIT = 3 << 30     # and one resident beyond this is killed by the parent
PEAK_GROWTH = 1 << 30        # a call that raises a worker's peak resident size by more than this is reported
RESTART = 75                 # a worker's exit code asking for a fresh worker from the next case on
# The phases a call tells the parent it enters, and what a fault there is: the building of its arguments and
# their release after the call (the harness's or a library's own doing), the module's call, the module's
# conversion for the comparison, and the package's own computation of the comparison (C unprepared, P the
# other ways).
PHASES = {"B": " in the harness", "R": "", "D": " in the harness", "V": " in conversion", "C": " in reference",
          "P": " in reference"}


# ---- the fixed table ------------------------------------------------------------------------------------------------

GEOMETRIES = {
    "point": G("Point", [2.0, 2.0]),
    "line": LINE,
    "line3": G("LineString", [[-1.0, 1.0], [2.0, 2.0], [5.0, 3.0]]),
    "square": SQUARE,
    "holed": G("Polygon", [square(0.0, 0.0, 4.0), square(1.0, 1.0, 1.0)[::-1]]),
    "points": G("MultiPoint", [[0.0, 0.0], [3.0, 1.0], [1.0, 3.0]]),
    "lines": G("MultiLineString", [[[0.0, 0.0], [1.0, 1.0]], [[5.0, 5.0], [6.0, 5.0]]]),
    "squares": G("MultiPolygon", [[square(0.0, 0.0, 1.0)], [square(3.0, 3.0, 1.0)]]),
    "mixed": collection(G("Point", [9.0, 9.0]), G("LineString", [[0.0, 0.0], [1.0, 2.0]]),
                        G("Polygon", [square(2.0, 2.0, 1.0)])),
    "empty": EMPTY_POLYGON,
    "empty collection": collection(),
    "zero line": ZERO_LINE,
    "zero line 3": G("LineString", [[2.0, 2.0]] * 3),
    "repeated vertex": G("LineString", [[0.0, 0.0], [1.0, 1.0], [1.0, 1.0], [3.0, 0.0]]),
    "zero polygon": ZERO_POLYGON,
    "flat polygon": G("Polygon", [[[0.0, 0.0], [1.0, 1.0], [2.0, 2.0], [0.0, 0.0]]]),
    "zero hole": G("Polygon", [square(0.0, 0.0, 4.0), [[1.0, 1.0]] * 4]),
    "lines with a zero line": G("MultiLineString", [[[0.0, 0.0], [1.0, 1.0]], [[7.0, 7.0], [7.0, 7.0]]]),
    "collection of a zero line": collection(G("LineString", [[2.0, 2.0], [2.0, 2.0]])),
    "bowtie": G("Polygon", [[[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0], [0.0, 0.0]]]),
    "hole outside": G("Polygon", [square(0.0, 0.0, 1.0), square(5.0, 5.0, 1.0)]),
    "spike": SPIKE,
    "overlapping squares": G("MultiPolygon", [[square(0.0, 0.0, 2.0)], [square(1.0, 1.0, 2.0)]]),
    "self-crossing line": G("LineString", [[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]]),
    "areas with an empty": AREAS_WITH_EMPTY,
    "nested areas with an empty": collection(collection(EMPTY_POLYGON, AREA_1), AREA_2),
    "areas with an empty point": collection(G("Point", []), AREA_1, AREA_2),
    "multi-polygon with an empty": G("MultiPolygon", [[[]], AREA_1["coordinates"], AREA_2["coordinates"]]),
    "empty line first": collection(G("LineString", []), G("LineString", [[0.0, 0.0], [1.0, 1.0]])),
    "empty point first": collection(G("Point", []), G("Point", [1.0, 1.0])),
    "NaN point": G("Point", [nan, 0.0]),
    "NaN line": G("LineString", [[0.0, 0.0], [nan, 1.0]]),
    "NaN polygon": G("Polygon", [[[0.0, 0.0], [4.0, 0.0], [nan, 4.0], [0.0, 4.0], [0.0, 0.0]]]),
    "infinite line": G("LineString", [[0.0, 0.0], [inf, 1.0]]),
    "line across infinity": G("LineString", [[-inf, 0.0], [inf, 0.0]]),
    "infinite polygon": G("Polygon", [[[0.0, 0.0], [inf, 0.0], [inf, inf], [0.0, inf], [0.0, 0.0]]]),
    "huge and infinite lines": G("MultiLineString", [[[3.0, 2.0], [2.0, 5.0], [3.6e177, 1.0], [0.0, 1.0],
                                                      [4.3e6, -4.7e264], [2.0, 4.0], [0.0, 6.7e259], [-inf, inf]]]),
}
for big in [1e15, 1e100, 1.3e154, 1e155, 1e200, 1e300, 1e308, 1.7976931348623157e308]:
    GEOMETRIES[f"line {big:.3g}"] = G("LineString", [[0.0, 0.0], [big, big]])
    GEOMETRIES[f"square ±{big:.3g}"] = G("Polygon", [[[-big, -big], [big, -big], [big, big], [-big, big], [-big, -big]]])
    GEOMETRIES[f"points {big:.3g}"] = G("MultiPoint", [[big, 0.0], [0.0, big], [-big, 0.0]])
    GEOMETRIES[f"line 4 {big:.3g}"] = G("LineString", [[3.0, 0.0], [0.5, 1e15], [-big, 2.5], [1e15, 0.0]])
    GEOMETRIES[f"tiny {1 / big:.3g}"] = G("LineString", [[1.0 / big, 0.0], [0.0, 1.0 / big], [2.0 / big, 2.0 / big]])

PAIRS = ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "equal", "relate",
         "difference", "union", "intersection", "shortest", "distanceOnLine", "similarity"]

SINGLES = {
    "clearance": lambda T, g: T.clearance(g),
    "convexHull": lambda T, g: T.convexHull(g),
    "rectangle": lambda T, g: T.rectangle(g),
    "repair": lambda T, g: T.repair(g),
    "simplify": lambda T, g: T.simplify(g, 0.5),
    "simplify, not preserving": lambda T, g: T.simplify(g, 0.5, False),
    "simplify by inf": lambda T, g: T.simplify(g, inf),
    "buffer": lambda T, g: T.buffer(g, 1.0),
    "buffer inwards": lambda T, g: T.buffer(g, -0.5),
    "buffer by NaN": lambda T, g: T.buffer(g, nan),
    "buffer, one side": lambda T, g: T.buffer(g, 1.0, 8, "flat", "mitre", 5.0, True),
    "clip": lambda T, g: T.clip(g, 0.0, 0.0, 1.0, 1.0),
    "clip by NaN": lambda T, g: T.clip(g, nan, 0.0, 1.0, 1.0),
    "clip by inf": lambda T, g: T.clip(g, -inf, -inf, inf, inf),
    "pointOnLine": lambda T, g: T.pointOnLine(g, 1.0),
    "pointOnLine by -1e308": lambda T, g: T.pointOnLine(g, -1e308),
    "triangulate": lambda T, g: T.triangulate(g),
    "triangulate, edges": lambda T, g: T.triangulate(g, 0.5, True),
    "voronoiDiagram": lambda T, g: T.voronoiDiagram(g),
    "voronoiDiagram, edges": lambda T, g: T.voronoiDiagram(g, None, 0.5, True),
    "containsPoint": lambda T, g: T.containsPoint(g, 1.0, 1.0),
    "intersectsPoint": lambda T, g: T.intersectsPoint(g, 1.0, 1.0),
    "unions": lambda T, g: T.unions([g]),
    "unions on a grid": lambda T, g: T.unions([g], 0.5),
    "intersections": lambda T, g: T.intersections([g]),
}


def cases():
    """Every (label, call) of the fixed table, in a fixed order."""
    out = []
    names = list(GEOMETRIES)
    for method in PAIRS:
        for a in names:
            for b in names:
                out.append((f"{method}|{a}|{b}", lambda T, m=method, a=a, b=b: getattr(T, m)(GEOMETRIES[a], GEOMETRIES[b])))
    for a in names:
        for b in names:
            out.append((f"snap|{a}|{b}", lambda T, a=a, b=b: T.snap(GEOMETRIES[a], GEOMETRIES[b], 0.5)))
            out.append((f"unions|{a}|{b}", lambda T, a=a, b=b: T.unions([GEOMETRIES[a], GEOMETRIES[b]])))
            out.append((f"intersections|{a}|{b}",
                        lambda T, a=a, b=b: T.intersections([GEOMETRIES[a], GEOMETRIES[b]])))
    for label, run in SINGLES.items():
        for a in names:
            out.append((f"{label}|{a}", lambda T, run=run, a=a: run(T, GEOMETRIES[a])))
    return out


class FixedSweep:
    """The fixed table as a sweep: a case is its index, nothing is compared."""
    path = os.path.abspath(__file__)

    def __init__(self):
        self.table = cases()

    def case(self, seed, i):
        return self.table[i]

    def method(self, case):
        return case[0]

    def method_at(self, seed, i):
        return self.table[i][0]

    def run(self, case, say):
        from models.ellipsoid import Topology
        case[1](Topology)


# ---- random geometries --------------------------------------------------------------------------------------------

SPECIAL = [nan, inf, -inf, 5e-324, -5e-324, 2.2e-308, 1e-300, -1e-300, 1e100, -1e100, 1e154, 1.3e154, -1.3e154,
           1e200, -1e200, 1e300, 1e308, 1.7976931348623157e308, -1.7976931348623157e308, 0.0, -0.0]
SCALES = [1.0] * 8 + [5e-324, 1e-320, 1e-300, 1e-200, 1e100, 1e154, 1e200, 1e300, 1e307]


class Shaper:
    """Draws one random geometry dictionary: every type, empty members and rings at every position, ordinates
    special at any vertex with a probability drawn per geometry, the whole scaled to tiny or huge values.
    `width` gives every vertex that many ordinates (a measured geometry's third or fourth); `empty` is a
    further chance of an empty point, line, ring or polygon wherever one is drawn (the measured family
    wants them at every position). Without them the draws are those of the plain family, seed for seed."""

    def __init__(self, rng, width=None, empty=0.0):
        self.rng = rng
        self.scale = rng.choice(SCALES)
        self.special = rng.choice([0.0, 0.0, 0.05, 0.2, 0.5])
        self.z = rng.random() < 0.03
        self.width = width or (3 if self.z else 2)
        self.empty = empty

    def emptied(self):
        return self.empty and self.rng.random() < self.empty

    def number(self):
        r = self.rng
        if r.random() < self.special:
            return r.choice(SPECIAL)
        return (r.randint(-2, 12) / 2 if r.random() < 0.9 else r.uniform(-1e3, 1e3)) * self.scale

    def vertex(self):
        return [self.number() for _ in range(self.width)]

    def line(self):
        r = self.rng
        if self.emptied():
            return []
        n = r.choice([0, 1, 2, 2, 3, 4, 5, 6]) if r.random() < 0.97 else r.randint(50, 2000)
        out = [self.vertex() for _ in range(n)]
        if out and r.random() < 0.1:
            out.insert(r.randrange(len(out) + 1), list(out[r.randrange(len(out))]))  # a repeated vertex
        return out

    def ring(self):
        r = self.rng
        if self.emptied() or r.random() < 0.05:
            return []
        if r.random() < 0.05:
            return [self.vertex()] * 4
        body = [self.vertex() for _ in range(r.choice([2, 3, 3, 4, 5, 6]))]
        return body + [list(body[0])] if r.random() < 0.97 else body

    def polygon(self):
        r = self.rng
        if self.emptied() or r.random() < 0.05:
            return []
        return [self.ring() for _ in range(1 + r.choice([0, 0, 1, 1, 2, 3]))]

    def point(self):
        return [] if self.emptied() or self.rng.random() < 0.08 else self.vertex()

    def members(self, make):
        return [make() for _ in range(self.rng.choice([0, 1, 2, 2, 3, 4]))]

    def geometry(self, depth=0):
        kind = self.rng.choice(["Point", "LineString", "Polygon", "MultiPoint", "MultiLineString", "MultiPolygon",
                                "GeometryCollection"] if depth < 3 else ["Point", "LineString", "Polygon"])
        if kind == "GeometryCollection":
            return collection(*self.members(lambda: self.geometry(depth + 1)))
        make = {"Point": self.point, "LineString": self.line, "Polygon": self.polygon,
                "MultiPoint": lambda: self.members(self.point), "MultiLineString": lambda: self.members(self.line),
                "MultiPolygon": lambda: self.members(self.polygon)}[kind]
        return G(kind, make())


def wkt_number(v):
    return "NaN" if v != v else "Inf" if v == inf else "-Inf" if v == -inf else repr(v)


def wkt_sequence(vertices):
    return "(" + ", ".join(" ".join(map(wkt_number, v)) for v in vertices) + ")" if vertices else "EMPTY"


def wkt_polygon(rings):
    return "(" + ", ".join(map(wkt_sequence, rings)) + ")" if rings else "EMPTY"


def wkt(g, dims=""):
    """The WKT text of a geometry dictionary as drawn, empty parts and non-finite ordinates included; with
    `dims` ("Z", "M" or "ZM") every part, members of collections included, is tagged with it."""
    kind, c = g["type"], g.get("coordinates")
    body = {
        "Point": lambda: wkt_sequence([c]) if c else "EMPTY",
        "LineString": lambda: wkt_sequence(c),
        "Polygon": lambda: wkt_polygon(c),
        "MultiPoint": lambda: "(" + ", ".join(wkt_sequence([p]) if p else "EMPTY" for p in c) + ")" if c else "EMPTY",
        "MultiLineString": lambda: "(" + ", ".join(map(wkt_sequence, c)) + ")" if c else "EMPTY",
        "MultiPolygon": lambda: "(" + ", ".join(map(wkt_polygon, c)) + ")" if c else "EMPTY",
        "GeometryCollection": lambda: "(" + ", ".join(wkt(m, dims) for m in g["geometries"]) + ")"
                                      if g["geometries"] else "EMPTY",
    }[kind]()
    return f"{kind.upper()} {dims + ' ' if dims else ''}{body}"


WKB_CODES = {"Point": 1, "LineString": 2, "Polygon": 3, "MultiPoint": 4, "MultiLineString": 5, "MultiPolygon": 6,
             "GeometryCollection": 7}
WIDTHS = {"": 2, "Z": 3, "M": 3, "ZM": 4}
MIXED = ["", "ZM", "M", "Z"]


def wkb(g, dims="", flavour="iso"):
    """WKB of a geometry dictionary: ISO type codes ("iso"), the extended Z and M flags ("extended"), or ISO
    codes whose members of multi-parts and collections take the dimensions in turn ("mixed": a collection
    of XY, ZM, M and Z parts, which shapely reads as it stands). A vertex gives its first ordinates, padded
    with zeros; an empty point is all NaN."""
    out = bytearray()

    def header(kind, d):
        code = WKB_CODES[kind]
        if flavour == "extended":
            code |= (0x80000000 if "Z" in d else 0) | (0x40000000 if "M" in d else 0)
        else:
            code += {"": 0, "Z": 1000, "M": 2000, "ZM": 3000}[d]
        out.extend(struct.pack("<BI", 1, code))

    def vertex(v, d):
        width = WIDTHS[d]
        values = (list(v) + [0.0] * width)[:width] if v else [nan] * width
        out.extend(struct.pack(f"<{width}d", *values))

    def sequence(vs, d):
        out.extend(struct.pack("<I", len(vs)))
        for v in vs:
            vertex(v, d)

    def part(kind, c, d):
        header(kind, d)
        if kind == "Point":
            vertex(c, d)
        elif kind == "LineString":
            sequence(c, d)
        else:
            out.extend(struct.pack("<I", len(c)))
            for ring in c:
                sequence(ring, d)

    def write(g, d):
        kind = g["type"]
        if kind in ("Point", "LineString", "Polygon"):
            return part(kind, g["coordinates"], d)
        header(kind, d)
        members = g["geometries"] if kind == "GeometryCollection" else g["coordinates"]
        out.extend(struct.pack("<I", len(members)))
        for k, m in enumerate(members):
            md = MIXED[(MIXED.index(d) + k + 1) % 4] if flavour == "mixed" else d
            write(m, md) if kind == "GeometryCollection" else part(kind[5:], m, md)

    write(g, dims)
    return bytes(out)


# ---- the forms a geometry argument takes --------------------------------------------------------------------------

FORMS = ["dict", "wkt", "wkb", "shapely", "prepared", "list"]
# A measured geometry carries its M into the spatial operations only as a shapely geometry: read from its WKT,
# prepared, or read from WKB of either flavour or of mixed dimensions. Its WKT and WKB text (ISO and extended)
# reach the module's own readers, which keep no M.
MEASURED_FORMS = ["shapely", "shapely", "prepared", "wkb iso", "wkb extended", "wkb mixed", "wkt", "wkb", "ewkb"]
SHAPELY_FORMS = ("shapely", "prepared", "envelope", "wkb iso", "wkb extended", "wkb mixed")


class Geo:
    """A geometry argument: the dictionary drawn, the form the call hands over, and the dimensions ("M" or
    "ZM") its WKT and WKB carry when it is a measured geometry."""

    def __init__(self, geometry, form, dims=""):
        self.geometry, self.form, self.dims = geometry, form, dims

    def as_form(self, form):
        return Geo(self.geometry, form, self.dims)

    def __repr__(self):
        return f"Geo({self.geometry!r}, {self.form!r}" + (f", {self.dims!r})" if self.dims else ")")


def package_geometry(g, dims=""):
    import shapely
    return shapely.from_wkt(wkt(g, dims))


def shape_of(arg):
    """The package geometry of a Geo in a shapely form and the Python text that makes it, or (None, None)
    when the package cannot make it (the dictionary then stands in)."""
    import shapely
    try:
        if arg.form.startswith("wkb "):
            data = wkb(arg.geometry, arg.dims, arg.form[4:])
            return shapely.from_wkb(data), f"shapely.from_wkb({data.hex()!r})"
        text = wkt(arg.geometry, arg.dims)
        return shapely.from_wkt(text), f"shapely.from_wkt({text!r})"
    except Exception:  # noqa: BLE001 - no such package geometry
        return None, None


def measured_text(arg):
    """The text form of a measured geometry: its WKT, or its WKB in hexadecimal, ISO or extended."""
    g, dims = arg.geometry, arg.dims
    return wkt(g, dims) if arg.form == "wkt" else wkb(g, dims, "iso" if arg.form == "wkb" else "extended").hex()


def geometry_like(a):
    return isinstance(a, (Geo, Marker))


def materialise(arg):
    """The object a call receives for one argument: a Geo in its form, a marker built, a list of them, or the
    value itself."""
    import shapely
    if isinstance(arg, list) and arg and all(map(geometry_like, arg)):
        return [materialise(a) for a in arg]
    if isinstance(arg, Marker):
        return arg.build()
    if not isinstance(arg, Geo):
        return arg
    g, form = arg.geometry, arg.form
    if arg.dims and form in ("wkt", "wkb", "ewkb"):
        return measured_text(arg)
    if form == "wkt":
        return wkt(g)
    if form == "list" and "coordinates" in g:
        return copy.deepcopy(g["coordinates"])
    if form in SHAPELY_FORMS or form == "wkb":
        shape = shape_of(arg)[0]
        if shape is None:
            return copy.deepcopy(g)
        if form == "wkb":
            return shapely.to_wkb(shape, hex=True)
        if form == "prepared":
            shapely.prepare(shape)
        return shape
    return copy.deepcopy(g)


def code(arg):
    """An argument as Python text for a one-line reproduction (with the names the prelude defines)."""
    if isinstance(arg, list) and arg and all(map(geometry_like, arg)):
        return "[" + ", ".join(map(code, arg)) + "]"
    if isinstance(arg, Marker):
        return arg.code()
    if not isinstance(arg, Geo):
        return repr(arg)
    g, form = arg.geometry, arg.form
    if arg.dims and form in ("wkt", "wkb", "ewkb"):
        return repr(measured_text(arg))
    if form == "wkt":
        return repr(wkt(g))
    if form == "list" and "coordinates" in g:
        return repr(g["coordinates"])
    if form in SHAPELY_FORMS or form == "wkb":
        text = shape_of(arg)[1]
        if text is None:
            return repr(g)
        return {"wkb": f"shapely.to_wkb({text}, hex=True)", "prepared": f"prep({text})"}.get(form, text)
    return repr(g)


# ---- deep and self-referential nesting ------------------------------------------------------------------------------

class Marker:
    """A piece of an argument built at the call, fresh each time (the module may rewrite the caller's lists),
    and written in a reproduction as a call of the prelude's helpers: nesting too deep to write out,
    self-reference, or an object a library builds."""

    def build(self):
        raise NotImplementedError

    def code(self):
        raise NotImplementedError

    def smaller(self):
        return iter(())


def build(value):
    """A value with its markers built (and its Geo materialised)."""
    if isinstance(value, Marker):
        return value.build()
    if isinstance(value, Geo):
        return materialise(value)
    if isinstance(value, dict):
        return {k: build(v) for k, v in value.items()}
    if isinstance(value, list):
        return [build(v) for v in value]
    return copy.deepcopy(value)


def render(value):
    """A value as Python text, its markers as the helpers' calls."""
    if isinstance(value, (Marker, Geo)):
        return code(value)
    if isinstance(value, dict):
        return "{" + ", ".join(f"{k!r}: {render(v)}" for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(map(render, value)) + "]"
    return repr(value)


class Nest(Marker):
    """A geometry dictionary or coordinate list with markers planted in it."""

    def __init__(self, tree):
        self.tree = tree

    def __repr__(self):
        return f"Nest({self.tree!r})"

    def build(self):
        return build(self.tree)

    def code(self):
        return render(self.tree)

    def smaller(self):
        for s in smaller(self.tree):
            yield Nest(s)


class Deep(Marker):
    """`value` inside `depth` lists."""

    def __init__(self, value, depth):
        self.value, self.depth = value, depth

    def __repr__(self):
        return f"Deep({self.value!r}, {self.depth})"

    def build(self):
        v = build(self.value)
        for _ in range(self.depth):
            v = [v]
        return v

    def code(self):
        return f"deep({render(self.value)}, {self.depth})"

    def smaller(self):
        if self.depth > 1:
            yield Deep(self.value, self.depth // 2)
        if not isinstance(self.value, float):
            yield Deep(1.0, self.depth)


class Loop(Marker):
    """A list of `items` followed by itself (b = []; b.append(b) when there are none)."""

    def __init__(self, items):
        self.items = items

    def __repr__(self):
        return f"Loop({self.items!r})"

    def build(self):
        b = [build(i) for i in self.items]
        b.append(b)
        return b

    def code(self):
        return f"loop({', '.join(map(render, self.items))})"

    def smaller(self):
        for k in range(len(self.items)):
            yield Loop(self.items[:k] + self.items[k + 1:])


WRAPS = {"GeometryCollection": lambda v: {"type": "GeometryCollection", "geometries": [v]},
         "Feature": lambda v: {"type": "Feature", "geometry": v},
         "crs": lambda v: {"type": "name", "properties": v}}


class Wrap(Marker):
    """`value` inside `depth` dictionaries of one kind: collections, features, or crs-like objects."""

    def __init__(self, value, depth, kind):
        self.value, self.depth, self.kind = value, depth, kind

    def __repr__(self):
        return f"Wrap({self.value!r}, {self.depth}, {self.kind!r})"

    def build(self):
        v, wrap = build(self.value), WRAPS[self.kind]
        for _ in range(self.depth):
            v = wrap(v)
        return v

    def code(self):
        return f"wrap({render(self.value)}, {self.depth}, {self.kind!r})"

    def smaller(self):
        if self.depth > 1:
            yield Wrap(self.value, self.depth // 2, self.kind)


class LoopCollection(Marker):
    """A collection whose members are `members` and then itself."""

    def __init__(self, members):
        self.members = members

    def __repr__(self):
        return f"LoopCollection({self.members!r})"

    def build(self):
        g = {"type": "GeometryCollection", "geometries": [build(m) for m in self.members]}
        g["geometries"].append(g)
        return g

    def code(self):
        return f"loop_collection({', '.join(map(render, self.members))})"

    def smaller(self):
        for k in range(len(self.members)):
            yield LoopCollection(self.members[:k] + self.members[k + 1:])


POINT_WKB = "0101000000000000000000f03f0000000000000040"
TEXTS = {  # kind: (head, opened depth times, middle, closed depth times, tail)
    "wkt collection": ("", "GEOMETRYCOLLECTION (", "POINT (1 2)", ")", ""),
    "wkt parentheses": ("MULTIPOLYGON ", "(", "1 2", ")", ""),
    "json collection": ("", '{"type": "GeometryCollection", "geometries": [', '{"type": "Point", "coordinates": [1, 2]}',
                        "]}", ""),
    "json coordinates": ('{"type": "Polygon", "coordinates": ', "[", "1, 2", "]", "}"),
    "json array": ("", "[", "1, 2", "]", ""),
    "json object": ('{"type": "Point", "coordinates": [1, 2], "crs": ', '{"a": ', "1", "}", "}"),
    "json feature": ("", '{"type": "Feature", "geometry": ', '{"type": "Point", "coordinates": [1, 2]}', "}", ""),
    "wkb collection": ("", "010700000001000000", POINT_WKB, "", ""),
    "kml": ("", "<MultiGeometry>", "<Point><coordinates>1,2</coordinates></Point>", "</MultiGeometry>", ""),
    "gml": ('<gml:MultiGeometry xmlns:gml="http://www.opengis.net/gml">', "<gml:geometryMember><gml:MultiGeometry>",
            "<gml:geometryMember><gml:Point><gml:pos>1 2</gml:pos></gml:Point></gml:geometryMember>",
            "</gml:MultiGeometry></gml:geometryMember>", "</gml:MultiGeometry>"),
    "projjson object": ('{"type": "GeographicCRS", "name": "x", "datum": ', '{"a": ', "1", "}", "}"),
    "projjson array": ('{"type": "GeographicCRS", "name": "x", "coordinate_system": ', "[", "1", "]", "}"),
    "crs wkt": ('GEOGCRS["x",', 'DATUM["d",', 'ELLIPSOID["e",6378137,298.257223563]', "]", "]"),
    "crs wkt brackets": ("GEOGCRS[", "[", "1", "]", "]"),
}
GEOMETRY_TEXTS = [k for k in TEXTS if k.startswith(("wkt", "json", "wkb"))]


class Text(Marker):
    """Text nested `depth` deep, of a kind of TEXTS."""

    def __init__(self, kind, depth):
        self.kind, self.depth = kind, depth

    def __repr__(self):
        return f"Text({self.kind!r}, {self.depth})"

    def build(self):
        head, opened, middle, closed, tail = TEXTS[self.kind]
        return head + opened * self.depth + middle + closed * self.depth + tail

    def code(self):
        head, opened, middle, closed, tail = TEXTS[self.kind]
        parts = [repr(head)] * bool(head) + [f"{opened!r} * {self.depth}", repr(middle)] + \
            [f"{closed!r} * {self.depth}"] * bool(closed) + [repr(tail)] * bool(tail)
        return "(" + " + ".join(parts) + ")"

    def smaller(self):
        if self.depth > 1:
            yield Text(self.kind, self.depth // 2)


class ShapelyDeep(Marker):
    """A shapely collection nested `depth` deep around a point, read from WKB (the package's reader recurses:
    beyond some 10,000 levels it overflows the main thread's stack itself), prepared when asked."""

    def __init__(self, depth, prepared=False):
        self.depth, self.prepared = depth, prepared

    def __repr__(self):
        return f"ShapelyDeep({self.depth}, {self.prepared!r})"

    def build(self):
        import shapely
        g = shapely.from_wkb(Text("wkb collection", self.depth).build())
        if self.prepared:
            shapely.prepare(g)
        return g

    def code(self):
        text = f"shapely.from_wkb({Text('wkb collection', self.depth).code()})"
        return f"prep({text})" if self.prepared else text

    def smaller(self):
        if self.depth > 1:
            yield ShapelyDeep(self.depth // 2, self.prepared)


class Opaque:
    """An object that is no number, sequence or text."""

    def __repr__(self):
        return "Opaque()"


def in_thread(stack, call, *args):
    """call(*args) in a new thread of `stack` bytes (in this thread when stack is None): its answer, or its
    exception raised here."""
    if stack is None:
        return call(*args)
    box = {}

    def target():
        try:
            box["value"] = call(*args)
        except BaseException as e:  # noqa: BLE001 - handed to the calling thread
            box["error"] = e

    threading.stack_size(stack)
    try:
        thread = threading.Thread(target=target)
        thread.start()
    finally:
        threading.stack_size(0)
    thread.join()
    if "error" in box:
        raise box.pop("error")
    return box.get("value")


NAMES = {"Geo": Geo, "nan": nan, "inf": inf, "Nest": Nest, "Deep": Deep, "Loop": Loop, "Wrap": Wrap,
         "LoopCollection": LoopCollection, "Text": Text, "ShapelyDeep": ShapelyDeep, "Opaque": Opaque}

PRELUDE = ("import math, threading, shapely; from models.ellipsoid import *; nan, inf = math.nan, math.inf\n"
           "def prep(g): shapely.prepare(g); return g\n"
           "def deep(v, n):\n"
           "    for _ in range(n): v = [v]\n"
           "    return v\n"
           "def loop(*items): b = list(items); b.append(b); return b\n"
           "def wrap(v, n, kind):\n"
           "    for _ in range(n): v = {'GeometryCollection': {'type': 'GeometryCollection', 'geometries': [v]},\n"
           "                            'Feature': {'type': 'Feature', 'geometry': v},\n"
           "                            'crs': {'type': 'name', 'properties': v}}[kind]\n"
           "    return v\n"
           "def loop_collection(*members):\n"
           "    g = {'type': 'GeometryCollection', 'geometries': list(members)}; g['geometries'].append(g); return g\n"
           "class Opaque: pass\n"
           "def in_thread(stack, call, *args):\n"
           "    box = []; threading.stack_size(stack)\n"
           "    t = threading.Thread(target=lambda: box.append(call(*args))); t.start(); threading.stack_size(0)\n"
           "    t.join(); return box[0] if box else None\n")


# ---- options at their extremes ------------------------------------------------------------------------------------

DISTANCES = [0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 3.0, inf, -inf, nan, 1e308, -1e308, 5e-324, -5e-324, 1e-300, 1e154, 2]
TOLERANCES = [0.0, -0.0, 0.5, 1.0, -1.0, inf, -inf, nan, 1e308, 5e-324, 1e-300, 1e100]
QUAD_SEGS = [8, 8, 0, 1, 2, -1, -8, 1000, 2 ** 31 - 1, 2 ** 31, -2 ** 31, 2 ** 63]
CAPS = ["round", "flat", "square", "ROUND", "x", 1, None]
JOINS = ["round", "mitre", "bevel", "x", 2, None]
MITRES = [5.0, 0.0, -1.0, 1.0, 1e308, inf, nan, 5e-324]
BOUNDS = [0.0, 1.0, 3.0, 6.0, -1.0, -0.0, nan, inf, -inf, 1e308, -1e308, 5e-324, 1e-300]
DENSIFY = [None, None, 0.5, 1.0, 0.1, 1e-3, 1e-5, 5e-324, 0.0, -0.5, 2.0, nan, inf]
DEGREES = [0.0, 1.0, 2.5, 180.0, -180.0, 90.0, -90.0, 180.00000000000003, nan, inf, -inf, 5e-324, -0.0, 1e308]
GRID_SIZES = [None, None, 0.0, 0.5, 1.0, 1e-300, 5e-324, 1e308, nan, inf, -1.0]
AXES = [None, None, 0, 1, -1, 2]
SRIDS = [None, None, 4326, 0, -1, 2 ** 31 - 1, 2 ** 31, 2 ** 40]


# ---- the families of random calls ------------------------------------------------------------------------------------

class Draw(random.Random):
    """The random source of one case. A seed "FAMILY/SEED" draws the case from that family, any other seed
    from the plain family, so that the plain draws stay those of earlier runs seed for seed."""

    def __init__(self, seed, i, families):
        head, sep, _ = str(seed).partition("/")
        if sep and head not in families:
            raise ValueError(f"no family {head!r}: {', '.join(families)}")
        self.family = head if sep else "plain"
        super().__init__(f"{seed}:{i}")


DIMS = ["M", "M", "ZM"]
DEPTHS = [10, 50, 100, 120, 200, 500, 1000, 3000, 10000, 100000]
SHAPELY_DEPTHS = [10, 50, 100, 120, 200, 500, 1000, 3000, 8000]  # the package's reader overflows past 10,000 or so
STACKS = [65536, 65536, 131072, 262144, None]  # the thread a nested call runs in; None: the worker's main thread


def draw_measured(r, forms=MEASURED_FORMS):
    """A measured geometry (XYM or XYZM) with empty points, lines, rings and polygons likely at every position."""
    dims = r.choice(DIMS)
    return Geo(Shaper(r, WIDTHS[dims], r.choice([0.05, 0.15, 0.3])).geometry(), r.choice(forms), dims)


def plant(r, g):
    """The geometry dictionary g with one place made deep or self-referential: the whole of it or a member of a
    collection (inside collections or features, or holding itself), its coordinates, a part or ring, a
    vertex, an ordinate, a collection's member list; or with a deep or self-referential crs, bbox or
    properties member added. The kind of place is drawn first, then the place."""
    depth, looped = r.choice(DEPTHS), r.random() < 0.2
    holder = {"root": g}
    places = {"geometry": [], "coordinates": [], "part": [], "vertex": [], "ordinate": []}

    def walk(container, key, level):
        value = container[key]
        if isinstance(value, dict):
            places["geometry"].append((container, key))
            if "coordinates" in value:
                walk(value, "coordinates", "coordinates")
            if "geometries" in value:
                walk(value, "geometries", "part")
        elif isinstance(value, list):
            vertex = level != "coordinates" and all(not isinstance(x, (list, dict)) for x in value) and value
            places["vertex" if vertex else level].append((container, key))
            for k in range(len(value)):
                walk(value, k, "part")
        else:
            places["ordinate"].append((container, key))

    walk(holder, "root", "part")
    kind = r.choice([k for k in places if places[k]] + ["member"])
    if kind == "member":
        container, key = r.choice(places["geometry"])
        container[key][r.choice(["crs", "bbox", "properties"])] = (
            Loop([]) if looped else r.choice([Wrap({"name": "EPSG:4326"}, depth, "crs"),
                                              Deep([0.0, 0.0, 1.0, 1.0], depth)]))
        return holder["root"]
    container, key = r.choice(places[kind])
    value = container[key]
    if kind == "geometry":
        container[key] = LoopCollection([value] * r.randint(0, 1)) if looped else \
            Wrap(value, depth, r.choice(["GeometryCollection", "GeometryCollection", "Feature"]))
    else:
        items = [value] if kind == "ordinate" else value
        container[key] = Loop(items if r.random() < 0.7 else []) if looped else Deep(value, depth)
    return holder["root"]


def draw_nested(r):
    """A geometry argument with deep or self-referential nesting: a dictionary or bare coordinate list with a
    marker planted in it, text nested deep (WKT, GeoJSON, WKB), or a shapely collection nested deep."""
    choice = r.random()
    if choice < 0.25:
        return Text(r.choice(GEOMETRY_TEXTS), r.choice(DEPTHS))
    if choice < 0.35:
        return ShapelyDeep(r.choice(SHAPELY_DEPTHS), r.random() < 0.3)
    g = plant(r, Shaper(r).geometry())
    if r.random() < 0.25 and isinstance(g, dict) and "coordinates" in g:
        return Nest(g["coordinates"])
    return Nest(g)


def draw_geo(r):
    family = getattr(r, "family", "plain")
    if family == "measured" and r.random() < 0.8:
        return draw_measured(r)
    if family == "nested" and r.random() < 0.7:
        return draw_nested(r)
    return Geo(Shaper(r).geometry(), r.choice(FORMS))


def draw_envelope(r):
    choice = r.random()
    if choice < 0.6:
        return None
    if getattr(r, "family", "plain") == "measured" and r.random() < 0.5:
        g = draw_measured(r)
        return g.as_form("envelope") if choice < 0.9 else g.geometry
    g = Shaper(r).geometry()
    return Geo(g, "envelope") if choice < 0.9 else g  # handed over as it is, never converted


PAIR_METHODS = ["contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "equal", "relate",
                "difference", "union", "intersection", "shortest", "distanceOnLine"]

ARGUMENTS = {  # method: its positional arguments drawn from a random.Random
    **{m: (lambda r: [draw_geo(r), draw_geo(r)]) for m in PAIR_METHODS},
    "similarity": lambda r: [draw_geo(r), draw_geo(r), r.choice(DENSIFY)],
    "clearance": lambda r: [draw_geo(r)],
    "convexHull": lambda r: [draw_geo(r)],
    "rectangle": lambda r: [draw_geo(r)],
    "repair": lambda r: [draw_geo(r)],
    "buffer": lambda r: [draw_geo(r), r.choice(DISTANCES), r.choice(QUAD_SEGS), r.choice(CAPS), r.choice(JOINS),
                         r.choice(MITRES), r.random() < 0.5],
    "clip": lambda r: [draw_geo(r)] + [r.choice(BOUNDS) for _ in range(4)],
    "simplify": lambda r: [draw_geo(r), r.choice(TOLERANCES), r.random() < 0.5],
    "snap": lambda r: [draw_geo(r), draw_geo(r), r.choice(TOLERANCES)],
    "pointOnLine": lambda r: [draw_geo(r), r.choice(DISTANCES)],
    "triangulate": lambda r: [draw_geo(r), r.choice(TOLERANCES), r.random() < 0.5],
    "voronoiDiagram": lambda r: [draw_geo(r), draw_envelope(r), r.choice(TOLERANCES), r.random() < 0.5],
    "containsPoint": lambda r: [draw_geo(r), r.choice(DEGREES), r.choice(DEGREES)],
    "intersectsPoint": lambda r: [draw_geo(r), r.choice(DEGREES), r.choice(DEGREES)],
    "unions": lambda r: [[draw_geo(r) for _ in range(r.randint(1, 4))], r.choice(GRID_SIZES), r.choice(AXES),
                         r.choice(SRIDS)],
    "intersections": lambda r: [[draw_geo(r) for _ in range(r.randint(1, 4))]],
}


# ---- the package's own answer -------------------------------------------------------------------------------------

RELATE_FAMILY = {"contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "relate",
                 "containsPoint", "intersectsPoint"}
STRIPPING = RELATE_FAMILY | {"buffer", "snap", "distanceOnLine", "pointOnLine"}
PREPARING = {"contains", "covers", "crosses", "intersects", "overlaps", "touches", "equals", "equal", "shortest",
             "buffer", "simplify", "containsPoint", "intersectsPoint"}


def check_degrees(value, bound, name):
    if not -bound <= value <= bound:
        raise Exception(f"[{value!r}] should be between [-{bound} ～ +{bound}] in [{name}] parameter.")


def none_if_empty(g):
    import shapely
    return None if shapely.is_empty(g) else g


def refuse_nan(value, message):
    if math.isnan(value):
        raise Exception(message)
    return value


def method_of(g, name):
    """The method `name` of a converted geometry; None (an empty geometry) has none."""
    if g is None:
        raise AttributeError(f"'NoneType' object has no attribute '{name}'")
    return getattr(g, name)


def identical(answer):
    # The module answers False where the geometry's equality gives NotImplemented (another geometry type).
    return False if answer is NotImplemented else answer


def voronoi(g, envelope, tolerance, edges):
    import shapely
    try:
        result = shapely.voronoi_polygons(g, tolerance=float(tolerance), extend_to=envelope, only_edges=edges)
    except shapely.errors.GEOSException as err:
        text = f"Could not create Voronoi Diagram with the specified inputs ({err})."
        raise ValueError(text + (" Try running again with default tolerance value." if tolerance != 0 else "")) \
            from err
    return None if result is None else list(result.geoms)


def package_call(method, a):
    """What the package answers for a call whose geometry arguments are converted (a[0] ... in order)."""
    import shapely
    f = float
    return {
        "equals": lambda: method_of(a[0], "equals")(a[1]),
        "equal": lambda: identical(method_of(a[0], "__eq__")(a[1])),
        "intersection": lambda: none_if_empty(shapely.intersection(a[0], a[1])),
        "intersections": lambda: none_if_empty(shapely.intersection_all(a[0])),
        "unions": lambda: none_if_empty(shapely.union_all(a[0], a[1], a[2])),
        "shortest": lambda: shapely.shortest_line(a[0], a[1]),
        "distanceOnLine": lambda: shapely.line_locate_point(a[0], a[1]),
        "pointOnLine": lambda: shapely.line_interpolate_point(a[0], f(a[1])),
        "similarity": lambda: refuse_nan(shapely.frechet_distance(a[0], a[1], a[2]), "Invalid parameter."),
        "clearance": lambda: (lambda d: 0 if math.isinf(d) else d)(
            refuse_nan(shapely.minimum_clearance(a[0]), "Invalid [geometry] parameter.")),
        "convexHull": lambda: a[0].convex_hull,
        "rectangle": lambda: a[0].minimum_rotated_rectangle,
        "repair": lambda: shapely.make_valid(a[0]),
        "buffer": lambda: shapely.buffer(a[0], f(a[1]), a[2], a[3], a[4], f(a[5]), a[6]),
        "clip": lambda: shapely.clip_by_rect(a[0], *map(f, a[1:5])),
        "simplify": lambda: shapely.simplify(a[0], f(a[1]), a[2]),
        "snap": lambda: shapely.snap(a[0], a[1], f(a[2])),
        "triangulate": lambda: list(shapely.delaunay_triangles(a[0], tolerance=f(a[1]), only_edges=a[2]).geoms),
        "voronoiDiagram": lambda: voronoi(a[0], a[1], a[2], a[3]),
        "containsPoint": lambda: (check_degrees(f(a[1]), 180, "longitude"), check_degrees(f(a[2]), 90, "latitude"),
                                  shapely.contains_xy(a[0], f(a[1]), f(a[2])))[2],
        "intersectsPoint": lambda: (check_degrees(f(a[1]), 180, "longitude"), check_degrees(f(a[2]), 90, "latitude"),
                                    shapely.intersects_xy(a[0], f(a[1]), f(a[2])))[2],
    }.get(method, lambda: getattr(shapely, method)(a[0], a[1]))()


def without_empty(g):
    """A geometry without its empty interior rings, and a collection or multi-part geometry without its empty
    parts, at any depth (a collection itself when all its parts are empty), with its SRID: the copy the
    module's guards hand the package in place of one that holds them."""
    import shapely
    if isinstance(g, list):
        return [without_empty(m) for m in g]
    if isinstance(g, shapely.Geometry) and "EMPTY" not in shapely.to_wkt(g):
        return g  # nothing to leave out (and no walk down a collection nested thousands deep)
    if isinstance(g, shapely.Polygon) and not g.is_empty:
        holes = [ring for ring in g.interiors if not ring.is_empty]
        if len(holes) == len(g.interiors):
            return g
        return shapely.set_srid(shapely.Polygon(g.exterior, holes), shapely.get_srid(g))
    if not isinstance(g, shapely.Geometry) or shapely.get_num_geometries(g) < 1 or not hasattr(g, "geoms"):
        return g
    kept = [without_empty(m) for m in g.geoms if not m.is_empty]
    return shapely.set_srid(type(g)(kept), shapely.get_srid(g)) if kept else g


def converted(arg, srid=None):
    """The package geometry the module converts an argument to, made afresh and never prepared."""
    from models.ellipsoid import Geometry
    if isinstance(arg, list) and geometry_argument(arg):
        return [converted(a, srid) for a in arg]
    if not geometry_argument(arg):
        return materialise(arg)
    if isinstance(arg, Marker):
        return Geometry.toShapely(arg.build(), srid)
    value = materialise(arg.as_form("shapely" if arg.form == "prepared" else arg.form))
    return Geometry.toShapely(value, srid)


def geometry_argument(arg):
    """Whether an argument goes through the conversion: a Geo (but an envelope), a marker, or a list of them."""
    if isinstance(arg, list):
        return bool(arg) and all(map(geometry_like, arg))
    return isinstance(arg, Marker) or isinstance(arg, Geo) and arg.form != "envelope"


def caller_prepared(arg):
    return isinstance(arg, Geo) and arg.form == "prepared" or isinstance(arg, ShapelyDeep) and arg.prepared


def own_shape(value):
    """The package geometry that shapely itself makes of an argument's value, without the module: a shapely
    geometry as it is, a dictionary through shapely.geometry.shape, WKT, WKB and GeoJSON text through its
    readers; a bare coordinate list, which only the module reads, through the module."""
    import shapely
    import shapely.geometry
    from models.ellipsoid import Geometry
    if isinstance(value, shapely.Geometry):
        return value
    if isinstance(value, dict):
        return shapely.geometry.shape(value)
    if isinstance(value, str):
        text = value.lstrip()
        return shapely.from_geojson(text) if text.startswith("{") else \
            shapely.from_wkb(text) if text[:2] in ("00", "01") else shapely.from_wkt(text)
    return Geometry.toShapely(value, None)


def package_answer(method, args, prepared, stripped=False, say=None, phase="C"):
    """The package's outcome for the call: the geometries as converted, prepared as the module's call has them
    when asked (the first one where the method prepares, and those the caller prepared), without their empty
    parts and interior rings when asked (without_empty). `say` hears "V" while the module converts and `phase`
    while the package computes."""
    import shapely
    say = say or (lambda p: None)
    srid = args[3] if method == "unions" else None
    say("V")
    a = [converted(arg, srid) for arg in args]
    say(phase)
    if stripped:
        a = [without_empty(g) if geometry_argument(arg) else g for g, arg in zip(a, args)]
    if prepared:
        for k, (g, arg) in enumerate(zip(a, args)):
            if isinstance(g, shapely.Geometry) and ((k == 0 and method in PREPARING) or caller_prepared(arg)):
                shapely.prepare(g)
    return package_call(method, a)


def package_own(case):
    """The package's own call for a case, without the module at all where it can (own_shape), in the thread
    the module's call has: the arguments are built in this thread, converted and used in that one."""
    method, args, stack = (*case, None)[:3]
    values = [materialise(a) for a in args]

    def call():
        a = [([own_shape(v) for v in value] if isinstance(arg, list) else own_shape(value))
             if geometry_argument(arg) else value for arg, value in zip(args, values)]
        return package_call(method, a)
    return in_thread(stack, call)


def token(value):
    """A comparable stand-in for an answer: geometries by their WKB, floats by their text."""
    import shapely
    if isinstance(value, shapely.Geometry):
        return (type(value).__name__, shapely.to_wkb(value, hex=True, include_srid=True, output_dimension=4))
    if isinstance(value, (list, tuple)):
        return tuple(map(token, value))
    return (type(value).__name__, repr(value))


def outcome(call):
    try:
        return ("result", token(call()))
    except Exception as e:  # noqa: BLE001 - an error is an answer to compare
        return (type(e).__name__, str(e)[:300])


# The forms of the package's call whose answer the module's may be, in the order they are tried: (prepared as
# the module's call has them, without empty parts and interior rings). The methods of STRIPPING hand the
# package a geometry without them where it would crash on them (the relate family, buffer, snap of a measured
# geometry, the linear references): the forms without them come first, so that the package meets the others
# only when the module's answer differs.
ANSWER_FORMS = {False: [(False, False), (True, False), (False, True), (True, True)],
                True: [(False, True), (True, True), (False, False), (True, False)]}


REFUSALS = ("Invalid [geometry] parameter.", "Invalid [west] parameter.", "Invalid [south] parameter.",
            "Invalid [east] parameter.", "Invalid [north] parameter.")


class RandomSweep:
    """Random calls of every spatial operation, each compared with the package's answer when it returns.
    A case is (method, arguments), or (method, arguments, stack) in the nested family, whose call runs in a
    thread of that stack size."""
    path = os.path.abspath(__file__)
    methods = sorted(ARGUMENTS)
    families = ("measured", "nested")
    names = NAMES

    def __init__(self, only=None):
        self.chosen = sorted(only) if only else self.methods

    def case(self, seed, i):
        r = Draw(seed, i, self.families)
        method = self.chosen[r.randrange(len(self.chosen))]
        args = ARGUMENTS[method](r)
        return (method, args, r.choice(STACKS)) if r.family == "nested" else (method, args)

    def method_at(self, seed, i):
        return self.chosen[Draw(seed, i, self.families).randrange(len(self.chosen))]

    def method(self, case):
        return case[0]

    def code(self, case):
        method, args, stack = (*case, None)[:3]
        if stack is None:
            return f"Topology.{method}({', '.join(map(code, args))})"
        return f"in_thread({stack}, Topology.{method}, {', '.join(map(code, args))})"

    def package(self, case):
        return package_own(case)

    def run(self, case, say):
        from models.ellipsoid import Topology
        method, args, stack = (*case, None)[:3]
        say("B")
        values = [materialise(a) for a in args]
        say("R")
        ours = outcome(lambda: in_thread(stack, getattr(Topology, method), *values))
        say("D")
        del values
        if ours[0] == "SystemError" or ours[0] == "MemoryError":
            return ours[0], ours[1]
        if ours[0] == "Exception" and ours[1] in REFUSALS:
            return None
        # Deep or self-referential nesting is promised an error, RecursionError where the module measures it;
        # an answer it does give is compared with the package's on the module's own conversion.
        if len(case) > 2 and ours[0] != "result":
            return None
        (prepared, stripped), *others = ANSWER_FORMS[method in STRIPPING]
        theirs = outcome(lambda: package_answer(method, args, prepared, stripped, say))
        if theirs == ours:
            return None
        for other in others:
            if outcome(lambda: package_answer(method, args, *other, say, "P")) == ours:
                return None
        # The package's own answer may change from one call to the next on the same geometries.
        if any(outcome(lambda: package_answer(method, args, prepared, stripped, say, "P")) != theirs
               for _ in range(3)):
            return "unstable", repr(ours)[:300]
        return "wrong", repr(ours)[:300]



# ---- the hashed family: deep values where the module hashes or compares ---------------------------------------------

HASHED_DEPTHS = [3, 50, 300, 1000, 3000, 10000, 100000, 400000]
KEYED_KINDS = ["tuple", "tuple", "tuple", "list in tuple", "frozenset", "slice", "shapely"]
# The host frees nested slices by recursion, frozensets take their time to build, and the package reads a deep
# collection's WKB in a time that grows with the square of its depth: those stay shallower, so that a case with
# several of them is built well within the time-out.
KEYED_DEPTH_CAPS = {"slice": 10000, "frozenset": 100000, "shapely": 3000}


def deep_tuple(v, n):
    for _ in range(n):
        v = (v,)
    return v


def deep_frozenset(n):
    v = frozenset([1.0])
    for _ in range(n):
        v = frozenset([v])
    return v


def deep_slice(n):
    v = 1.0
    for _ in range(n):
        v = slice(v)
    return v


PRELUDE += ("def deep_tuple(v, n):\n"
            "    for _ in range(n): v = (v,)\n"
            "    return v\n"
            "def deep_frozenset(n):\n"
            "    v = frozenset([1.0])\n"
            "    for _ in range(n): v = frozenset([v])\n"
            "    return v\n"
            "def deep_slice(n):\n"
            "    v = 1.0\n"
            "    for _ in range(n): v = slice(v)\n"
            "    return v\n")


class Keyed(Marker):
    """A value that the host's hash or == walks `depth` deep: tuples around (1.0, 2.0), tuples around a list (the
    hash refuses it there, at the bottom), frozensets, slices, or a shapely collection (its hash writes its WKB,
    its == compares member by member)."""

    def __init__(self, kind, depth):
        self.kind, self.depth = kind, min(depth, KEYED_DEPTH_CAPS.get(kind, depth))

    def __repr__(self):
        return f"Keyed({self.kind!r}, {self.depth})"

    def shapely(self):
        return ShapelyDeep(self.depth)

    def build(self):
        return {"tuple": lambda n: deep_tuple((1.0, 2.0), n), "list in tuple": lambda n: deep_tuple([1.0], n),
                "frozenset": deep_frozenset, "slice": deep_slice,
                "shapely": lambda n: self.shapely().build()}[self.kind](self.depth)

    def code(self):
        return {"tuple": f"deep_tuple((1.0, 2.0), {self.depth})", "list in tuple": f"deep_tuple([1.0], {self.depth})",
                "frozenset": f"deep_frozenset({self.depth})", "slice": f"deep_slice({self.depth})",
                "shapely": self.shapely().code()}[self.kind]

    def smaller(self):
        if self.depth > 1:
            yield Keyed(self.kind, self.depth // 2)
        if self.kind != "tuple":
            yield Keyed("tuple", self.depth)


NAMES["Keyed"] = Keyed


def geometry_argument(arg, argument=geometry_argument):
    """A Keyed value put in an option's place is no geometry: the comparison hands it to the package as it is."""
    return not isinstance(arg, Keyed) and argument(arg)


def plant_keyed(r, g):
    """The geometry dictionary g with a Keyed value where the module hashes or compares: as the "type" of a
    geometry, as a further ordinate (or x or y) of a vertex, as a whole vertex (or a point's coordinates), or
    as a crs, bbox or properties member. Planted in a Nest, it is built afresh at every use: the same Nest twice
    gives equal values that are not the same objects, which the host compares member by member."""
    keyed = Keyed(r.choice(KEYED_KINDS), r.choice(HASHED_DEPTHS))
    geometries, vertices, holders = [], [], []

    def walk(value):
        if isinstance(value, dict):
            geometries.append(value)
            if value.get("type") == "Point" and value.get("coordinates"):
                holders.append((value, "coordinates"))
            for member in value.get("geometries", []):
                walk(member)
            walk(value.get("coordinates"))
        elif isinstance(value, list) and value and all(isinstance(x, float) for x in value):
            vertices.append(value)
        elif isinstance(value, list):
            for k, item in enumerate(value):
                if isinstance(item, list) and item and all(isinstance(x, float) for x in item):
                    holders.append((value, k))
                walk(item)

    walk(g)
    place = r.choice(["type", "ordinate", "ordinate", "ordinate", "vertex", "member"])
    if place == "ordinate" and vertices:
        vertex = r.choice(vertices)
        if r.random() < 0.7:
            vertex.append(keyed)
        else:
            vertex[r.randrange(len(vertex))] = keyed
    elif place == "vertex" and holders:
        holder, key = r.choice(holders)
        holder[key] = keyed
    else:
        r.choice(geometries)[r.choice(["crs", "bbox", "properties"]) if place == "member" else "type"] = keyed
    return Nest(g)


def hashed_arguments(r, method):
    """A spatial operation's arguments in the hashed family: every geometry a dictionary with a Keyed value
    planted, and now and then another argument replaced by one."""
    def planted(arg):
        if isinstance(arg, Geo):
            return plant_keyed(r, arg.geometry)  # drawn for this case alone
        if isinstance(arg, list) and geometry_argument(arg):
            return [planted(a) if r.random() < 0.6 else a for a in arg]
        return arg

    args = [planted(a) for a in ARGUMENTS[method](r)]
    options = [k for k, a in enumerate(args) if not geometry_argument(a)]
    if options and r.random() < 0.25:
        args[r.choice(options)] = Keyed(r.choice(KEYED_KINDS[:-1]), r.choice(HASHED_DEPTHS))
    return args


def hashed_case(case, arguments):
    """A sweep's `case` that also draws the hashed family: `arguments(r, method)` gives the arguments, and the
    call runs in a thread of STACKS, as the nested family's do."""
    def drawn(sweep, seed, i):
        r = Draw(seed, i, sweep.families)
        if r.family != "hashed":
            return case(sweep, seed, i)
        chosen = sweep.chosen(r.family) if callable(sweep.chosen) else sweep.chosen
        method = chosen[r.randrange(len(chosen))]
        return method, arguments(r, method), r.choice(STACKS)
    return drawn


RandomSweep.families += ("hashed",)
RandomSweep.case = hashed_case(RandomSweep.case, hashed_arguments)


# ---- the subclass family: sequences that read as numbers --------------------------------------------------------------

# Run here and in a reproduction's prelude alike: sub() makes the values.
SUBCLASS_SOURCE = """
import array as _array, collections as _collections, math as _math


""" + inspect.getsource(number_sequences.SeqOf) + """

SUB_BASES = {"str": str, "bytes": bytes, "bytearray": bytearray, "list": list, "tuple": tuple,
             "deque": _collections.deque, "array": _array.array, "UserString": _collections.UserString,
             "UserList": _collections.UserList, "SeqOf": SeqOf}
SUB_DUNDERS = {"__float__": lambda self: float(self.number),
               "__index__": lambda self: self.number if isinstance(self.number, int) else
               int(self.number) if _math.isfinite(self.number) else 0}
_sub_types = {}


def sub(base, dunder, number, text=None, own_mul=False):
    \"\"\"A subclass of SUB_BASES[base] that reads as `number` through `dunder`; a text kind holds `text` (the
    number's repr when None), the others the number as their one item. With own_mul, a __mul__ of its own
    hands the product to the base's repetition.\"\"\"
    key = (base, dunder, own_mul)
    if key not in _sub_types:
        kind = SUB_BASES[base]
        members = {dunder: SUB_DUNDERS[dunder]}
        if own_mul:
            members["__mul__"] = lambda self, n: kind.__mul__(self, n)
        name = base[0].upper() + base[1:] + dunder.strip("_").capitalize() + "Mul" * own_mul
        _sub_types[key] = type(name, (kind,), members)
    kind, text = _sub_types[key], repr(number) if text is None else text
    if base == "array":
        value = kind("d", [number if isinstance(number, float) else 0.0])
    else:
        value = kind({"str": text, "UserString": text, "bytes": text.encode(), "bytearray": text.encode()}
                     .get(base, [number]))
    value.number = number
    return value
"""
SUBCLASSES = {}
exec(SUBCLASS_SOURCE, SUBCLASSES)  # noqa: S102 - our own source, shown in reproductions as it runs here
SUB_NAMES = list(SUBCLASSES["SUB_BASES"])
SUB_CHANCES = [0.1, 0.3, 1.0]


class Sub(Marker):
    """A sequence that reads as a number: sub(base, dunder, number, text, own_mul) of SUBCLASS_SOURCE."""

    def __init__(self, base, dunder, number, text=None, own_mul=False):
        self.base, self.dunder, self.number, self.text, self.own_mul = base, dunder, number, text, own_mul

    def __repr__(self):
        return f"Sub({self.base!r}, {self.dunder!r}, {self.number!r}, {self.text!r}, {self.own_mul!r})"

    def build(self):
        return SUBCLASSES["sub"](self.base, self.dunder, self.number, self.text, self.own_mul)

    def code(self):
        return f"sub({self.base!r}, {self.dunder!r}, {self.number!r}, {self.text!r}, {self.own_mul!r})"

    def smaller(self):
        yield self.number if self.text is None else self.text
        if self.base != "list" or self.own_mul:
            yield Sub("list", self.dunder, self.number, self.text)


# A Sub is a marker but no geometry: the comparison's conversions hand it to the package as the value it is.
def geometry_like(a, like=geometry_like):
    return not isinstance(a, Sub) and like(a)


def geometry_argument(arg, argument=geometry_argument):
    return not isinstance(arg, Sub) and argument(arg)


def draw_sub(r, number, text=None):
    """A sequence that reads as `number`; one that stands for `text` is a str subclass or a UserString."""
    dunder = r.choice(["__index__", "__float__"] if isinstance(number, int) else ["__float__", "__float__", "__index__"])
    base = r.choice(SUB_NAMES) if text is None else r.choice(["str", "str", "UserString"])
    return Sub(base, dunder, number, text, r.random() < 0.2)


def subclassed(r, value, chance, geometry_forms=("dict", "list", "wkt", "wkb", "shapely", "prepared")):
    """`value` with its numbers replaced by sequences that read as numbers, each with the chance given, and
    its texts by str subclasses more rarely: inside lists and the coordinates and members of geometry
    dictionaries; a geometry argument in one of `geometry_forms` made a dictionary or coordinate list for
    it (Nest)."""
    if isinstance(value, bool) or value is None:
        return value
    if isinstance(value, (int, float)):
        return draw_sub(r, value) if r.random() < chance else value
    if isinstance(value, str):
        return draw_sub(r, r.choice([0.0, 1.0, 12.5, 2 ** 31]), value) if r.random() < chance / 3 else value
    if isinstance(value, Geo):
        if value.form not in geometry_forms:
            return value
        g = copy.deepcopy(value.geometry)
        tree = g["coordinates"] if value.form == "list" and "coordinates" in g else g
        return Nest(subclassed(r, tree, chance, geometry_forms))
    if isinstance(value, dict):
        return {k: subclassed(r, v, chance, geometry_forms) if k in ("coordinates", "geometries") else v
                for k, v in value.items()}
    if isinstance(value, list):
        return [subclassed(r, v, chance, geometry_forms) for v in value]
    return value


def subclass_draw(seed, i):
    """The random source of the subclass family's replacements in case i, apart from the case's own draws."""
    return random.Random(f"{seed}:{i}:subclass")


def spatial_subclass_case(self, seed, i, drawn=RandomSweep.case):
    case = drawn(self, seed, i)
    if Draw(seed, i, self.families).family != "subclass":
        return case
    r = subclass_draw(seed, i)
    # The stack None marks an error as an answer, as in the nested family; the call runs in the main thread.
    return case[0], subclassed(r, case[1], r.choice(SUB_CHANCES)), None


RandomSweep.families += ("subclass",)
RandomSweep.case = spatial_subclass_case
NAMES["Sub"] = Sub
PRELUDE += SUBCLASS_SOURCE.lstrip("\n")


# ---- the curved family: multicurves, multisurfaces and arcs inside collections ----------------------------------------

# shapely reads the curved types only inside collections, from WKT and WKB. A tree of them is drawn and written as WKT:
# "gc" a collection, "plain" a drawn dictionary, "mc" and "ms" a multicurve and a multisurface, "cs", "cc" and "cp" a
# circular string, a compound curve (of "line" and "cs" sections) and a curve polygon (of "line", "cs" and "cc"
# rings), "line" and "poly" the linear members of a multicurve and a multisurface.
CURVED_DIMS = ["", "", "", "", "Z", "M", "ZM"]
CURVED_DEPTH = 3  # collections inside the outer one


def curved_tree(r, shaper, dims, depth=0, arcs=None, bad_rings=None):
    """A collection holding curved parts beside drawn ones: empty, zero-length and one-point parts, empty interior
    rings, joints and closures whose Z or M differ, collections inside at every depth. A tree allows arcs (circular
    strings with vertices, alone or as sections) and rings no linear ring can hold (open, or of one or two vertices)
    only now and then, so that most trees have a linear form. Every member is one the package reads."""
    import shapely
    if arcs is None:
        arcs, bad_rings = r.random() < 0.3, r.random() < 0.15

    def vertices(count):
        return [shaper.vertex() for _ in range(count)]

    def finite():
        """A vertex that joins two sections or closes a ring: finite, or the package finds the ends apart."""
        for _ in range(20):
            v = shaper.vertex()
            if all(map(math.isfinite, v)):
                return v
        return [0.0] * shaper.width

    def again(v):
        """The same x and y, now and then another Z or M."""
        if len(v) > 2 and r.random() < 0.3:
            return v[:2] + [shaper.number() for _ in v[2:]]
        return list(v)

    def line():
        choice = r.random()
        if choice < 0.15:
            return ("line", [])
        if choice < 0.3:
            v = finite()
            return ("line", [v, again(v)])  # of zero length
        return ("line", vertices(r.choice([2, 2, 3, 4])))

    def arc():
        choice = r.random()
        if choice < 0.2 or not arcs:
            return ("cs", [])
        return ("cs", vertices(1 if choice < 0.35 else r.choice([3, 3, 5])))

    def sections(start, count, end=None):
        """`count` sections from `start`, the last ending at `end` when given (a ring's closure)."""
        out = []
        for k in range(count):
            last = end if k == count - 1 and end is not None else None
            if arcs and r.random() < 0.4:
                rest = [] if r.random() < 0.15 and last is None else vertices(1) + [last or finite()]
                out.append(("cs", [start] + rest))  # an arc, or a lone point
            else:
                zero = r.random() < 0.15 and last is None
                rest = [again(start)] if zero else vertices(r.choice([0, 0, 1, 2])) + [last or finite()]
                out.append(("line", [start] + rest))
            start = again(out[-1][1][-1])
        return out

    def compound():
        if r.random() < 0.15:
            return ("cc", [])
        return ("cc", sections(finite(), r.randint(1, 3)))

    def closing(first):
        """The last vertex of a ring starting at `first`: the same (its Z or M may differ), or now and then
        another, which leaves the ring open."""
        return finite() if bad_rings and r.random() < 0.3 else again(first)

    def ring(curved, shell=False):
        if not shell and r.random() < 0.2:
            return (r.choice(["line", "cs", "cc"]) if curved else "line", [])
        first = finite()
        if curved and r.random() < 0.3:
            return ("cc", sections(first, r.randint(1, 3), closing(first)))
        if curved and arcs and r.random() < 0.2:
            return ("cs", [first] + vertices(3) + [closing(first)])
        choice = r.random()
        if choice < 0.1:
            return ("line", [first] + [again(first) for _ in range(3)])  # of zero area
        if bad_rings and curved and choice < 0.35:
            return ("line", r.choice([[first, closing(first)], [first, finite(), closing(first)]]))  # too short
        return ("line", [first] + vertices(r.choice([2, 3, 4])) + [closing(first) if curved else again(first)])

    def surface(curved):
        if r.random() < 0.15:
            return ("cp" if curved else "poly", [])
        return ("cp" if curved else "poly", [ring(curved, k == 0) for k in range(1 + r.choice([0, 0, 1, 2]))])

    def plain():
        return ("plain", shaper.geometry(min(depth + 1, 3)))

    def member():
        kind = r.choice(["mc", "mc", "ms", "ms", "cs", "cc", "cp", "plain", "plain"] +
                        ["gc"] * (depth < CURVED_DEPTH))
        if kind == "gc":
            return curved_tree(r, shaper, dims, depth + 1, arcs, bad_rings)
        if kind == "mc":
            return ("mc", [r.choice([line, line, arc, compound])() for _ in range(r.choice([0, 1, 1, 2, 3]))])
        if kind == "ms":
            return ("ms", [surface(r.random() < 0.6) for _ in range(r.choice([0, 1, 1, 2]))])
        return {"cs": arc, "cc": compound, "cp": lambda: surface(True), "plain": plain}[kind]()

    def readable(m):
        try:
            with warnings.catch_warnings():
                warnings.simplefilter("ignore")
                shapely.from_wkt(curved_wkt(("gc", [m]), dims))
            return True
        except Exception:  # noqa: BLE001 - a member the package does not read; another is drawn
            return False

    def drawn():
        for _ in range(20):
            m = member()
            if readable(m):
                return m
        return ("cc", [])

    return ("gc", [drawn() for _ in range(r.choice([0, 1, 1, 2, 3] if depth else [1, 1, 2, 3]))])


def curved_wkt(tree, dims):
    """WKT of a tree as drawn, every typed part tagged with `dims`."""
    tag = f" {dims}" if dims else ""
    kind, body = tree
    if kind == "plain":
        return wkt(body, dims)
    if kind == "line":
        return wkt_sequence(body)
    if kind == "cs":
        return f"CIRCULARSTRING{tag} " + wkt_sequence(body)
    if kind == "poly":
        return "(" + ", ".join(curved_wkt(g, dims) for g in body) + ")" if body else "EMPTY"
    name = {"gc": "GEOMETRYCOLLECTION", "cc": "COMPOUNDCURVE", "cp": "CURVEPOLYGON", "mc": "MULTICURVE",
            "ms": "MULTISURFACE"}[kind]
    return f"{name}{tag} " + ("(" + ", ".join(curved_wkt(m, dims) for m in body) + ")" if body else "EMPTY")


def joined(curve):
    """The vertices of a line, circular string or compound curve as one line, each joint once (as the section before
    it ends); None where it holds an arc or a lone point, which no line holds."""
    kind, body = curve
    if kind == "line":
        return body
    if kind == "cs":
        return None if body else []
    out = []
    for section in body:
        vs = joined(section)
        if vs is None:
            return None
        out += vs[1:] if out else vs
    return out


def linear_rings(surface):
    """The rings of a polygon or curve polygon as vertex lists; None where a ring of a curve polygon has no linear
    form: an arc, or a ring open (in x and y, as the engine compares them: NaN never closes one) or of one or two
    vertices. A polygon's rings are the package's already."""
    kind, rings = surface
    if kind == "poly":
        return [vs for _, vs in rings]
    out = [joined(g) for g in rings]
    for vs in out:
        if vs is None or vs and (len(vs) < 3 or vs[0][0] != vs[-1][0] or vs[0][1] != vs[-1][1]):
            return None
    return out


def linear_wkt(tree, dims):
    """WKT of a tree's linear form: a multicurve as a multi-line, a multisurface as a multi-polygon, a compound curve
    as a line (each joint once), a curve polygon as a polygon, an empty circular string or compound curve as an empty
    line; None where some part has no linear form (an arc, a lone point, a ring no linear ring holds)."""
    tag = f" {dims}" if dims else ""
    kind, body = tree
    if kind == "plain":
        return wkt(body, dims)
    if kind == "gc":  # untagged: its members are
        members = [linear_wkt(m, dims) for m in body]
        if None in members:
            return None
        return "GEOMETRYCOLLECTION " + ("(" + ", ".join(members) + ")" if members else "EMPTY")
    if kind in ("line", "cs", "cc"):
        vs = joined(tree)
        return None if vs is None else f"LINESTRING{tag} " + wkt_sequence(vs)
    if kind in ("poly", "cp"):
        rings = linear_rings(tree)
        return None if rings is None else f"POLYGON{tag} " + wkt_polygon(rings)
    parts = [joined(m) if kind == "mc" else linear_rings(m) for m in body]
    if None in parts:
        return None
    name, write = ("MULTILINESTRING", wkt_sequence) if kind == "mc" else ("MULTIPOLYGON", wkt_polygon)
    return f"{name}{tag} " + ("(" + ", ".join(map(write, parts)) + ")" if parts else "EMPTY")


def smaller_tree(tree):
    """Trees one step simpler: a member, section, ring or vertex fewer, or a member simpler."""
    kind, body = tree
    if kind == "plain":
        for g in smaller(body):
            if isinstance(g, dict) and "type" in g:
                yield ("plain", g)
        return
    for k in range(len(body)):
        yield (kind, body[:k] + body[k + 1:])
    for k, item in enumerate(body):
        for s in smaller_tree(item) if isinstance(item, tuple) else smaller_vertex(item):
            yield (kind, body[:k] + [s] + body[k + 1:])


def smaller_vertex(v):
    """A vertex with one ordinate plainer (its width kept: every vertex of a tree has the same)."""
    for k, x in enumerate(v):
        for s in smaller(x):
            yield v[:k] + [s] + v[k + 1:]


# A form reads the WKT ("wkt") or its WKB ("wkb"), then sets SRID 4326 ("srid") and prepares it where the package
# prepares it ("prepared": it prepares no circular string, not even an empty one), or writes it as WKB text ("hex").
CURVED_READS = ["wkt", "wkb"]


def curved_form(r):
    return r.choice(CURVED_READS) + " srid" * (r.random() < 0.3) + " prepared" * (r.random() < 0.4)


class Curved(Marker):
    """A shapely collection holding curved parts: a drawn tree, written with dimensions `dims` and read in `form`."""

    def __init__(self, tree, dims, form):
        self.tree, self.dims, self.form = tree, dims, form

    def __repr__(self):
        return f"Curved({self.tree!r}, {self.dims!r}, {self.form!r})"

    def build(self):
        return curved_shape(curved_wkt(self.tree, self.dims), self.form)

    def code(self):
        return f"curved({curved_wkt(self.tree, self.dims)!r}, {self.form!r})"

    def linear(self):
        """Its linear form, read in the same form (prepared only where this one is), or WithoutLinearForm."""
        import shapely
        # GEOS holds an empty compound curve, multicurve or multisurface without dimensions, and the linear form
        # gives it those of the collections around it; a tree in which nothing keeps them (shapely finds none in
        # the whole) is empty throughout, and its linear form is XY.
        kept = shapely.get_coordinate_dimension(shapely.from_wkt(curved_wkt(self.tree, self.dims))) > 2
        text = linear_wkt(self.tree, self.dims if kept else "")
        if text is None:
            return WithoutLinearForm()
        prepared = "prepared" not in self.form or shapely.is_prepared(self.build())
        return Linear(text, self.form if prepared else self.form.replace(" prepared", ""))

    def smaller(self):
        for tree in smaller_tree(self.tree):
            if tree[1]:
                yield Curved(tree, self.dims, self.form)
        for plainer in [self.form.replace(" prepared", ""), self.form.replace(" srid", ""), "wkt"]:
            if plainer != self.form:
                yield Curved(self.tree, self.dims, plainer)
        if self.dims:
            yield Curved(strip_dims(self.tree), "", self.form)


def strip_dims(tree):
    """A tree with every vertex cut to x and y."""
    def cut(c):
        if c and all(isinstance(x, float) for x in c):
            return c[:2]
        return [cut(x) for x in c]

    def cut_geometry(g):
        if "geometries" in g:
            return {**g, "geometries": list(map(cut_geometry, g["geometries"]))}
        return {**g, "coordinates": cut(g["coordinates"])}

    kind, body = tree
    if kind == "plain":
        return ("plain", cut_geometry(body))
    if kind in ("line", "cs"):
        return (kind, [v[:2] for v in body])
    return (kind, [strip_dims(m) for m in body])


class Linear(Marker):
    """The linear form of a Curved one: its WKT, read in a form of the Curved one's."""

    def __init__(self, text, form):
        self.text, self.form = text, form

    def __repr__(self):
        return f"Linear({self.text!r}, {self.form!r})"

    def build(self):
        return curved_shape(self.text, self.form)

    def code(self):
        return f"curved({self.text!r}, {self.form!r})"


class WithoutLinearForm(Marker):
    """In place of a Curved geometry that has no linear form: an object of no geometry type, which the module refuses
    where it converts that geometry, as it refuses the Curved one there (STAND_IN_ERRORS)."""

    def __repr__(self):
        return "WithoutLinearForm()"

    def build(self):
        return NoLinearForm()

    def code(self):
        return "NoLinearForm()"


CURVED_SOURCE = """
class NoLinearForm:
    pass


def curved_shape(text, form):
    import shapely
    g = shapely.from_wkt(text)
    if form.startswith("wkb"):
        g = shapely.from_wkb(shapely.to_wkb(g))
    if "srid" in form:
        g = shapely.set_srid(g, 4326)
    if "prepared" in form:
        try:
            shapely.prepare(g)
        except shapely.errors.GEOSException:  # a circular string, which the package does not prepare
            pass
    if "hex" in form:  # as its WKB text (tests/method_sweep.py)
        return shapely.to_wkb(g, hex=True, include_srid=True)
    return g


curved = curved_shape
"""
exec(CURVED_SOURCE)  # noqa: S102 - our own source, shown in reproductions as it runs here

# The module's errors on the stand-in, as a geometry (every place but the envelope) and as voronoiDiagram's envelope
# (which reaches the package as it is), and the refusals of a geometry without a linear form in their places.
STAND_IN_ERRORS = {
    "geometry": (("Exception", "[NoLinearForm] is not a valid type in [geometry] parameter."),
                 ("Exception", "Invalid [geometry] parameter.")),
    "envelope": (("TypeError", "One of the arguments is of incorrect type. Please provide only Geometry objects."),
                 ("Exception", "Invalid [envelope] parameter.")),
}


def curved_arguments(r, method):
    """A spatial operation's arguments in the curved family: each geometry (of a list too) a Curved one with a
    chance of 0.7, voronoiDiagram's envelope with a chance of 0.5, the others as drawn."""
    def tree():
        dims = r.choice(CURVED_DIMS)
        return Curved(curved_tree(r, Shaper(r, WIDTHS[dims]), dims), dims, curved_form(r))

    def curve(arg):
        if isinstance(arg, Geo) and arg.form != "envelope" and r.random() < 0.7:
            return tree()
        if isinstance(arg, list) and geometry_argument(arg):
            return [curve(a) for a in arg]
        return arg
    args = [curve(a) for a in ARGUMENTS[method](r)]
    if method == "voronoiDiagram" and r.random() < 0.5:
        args[1] = tree()
    return args


def curved_args(args):
    return [a for arg in args for a in (arg if isinstance(arg, list) else [arg]) if isinstance(a, Curved)]


def linear_case(case):
    """The same call with every Curved geometry in its linear form, or the stand-in where it has none."""
    method, args = case[0], case[1]
    return method, [[a.linear() if isinstance(a, Curved) else a for a in arg] if isinstance(arg, list) else
                    arg.linear() if isinstance(arg, Curved) else arg for arg in args]


def stand_in_places(method, args):
    """Where the stand-ins of a linear case stand: "geometry" and "envelope"."""
    places = set()
    for k, arg in enumerate(args):
        for a in arg if isinstance(arg, list) else [arg]:
            if isinstance(a, WithoutLinearForm):
                places.add("envelope" if method == "voronoiDiagram" and k == 1 else "geometry")
    return places


def heard(call):
    """The outcome of call() and the warnings it gave, as texts."""
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        answer = outcome(call)
    return answer, sorted({f"{w.category.__name__}: {w.message}" for w in seen})


def expected_outcome(case):
    """The outcome of the module's call on the linear forms (heard), the stand-ins' errors read as the refusals."""
    import shapely
    from models.ellipsoid import Topology
    method, args = linear_case(case)
    values = [materialise(a) for a in args]
    answer, seen = heard(lambda: getattr(Topology, method)(*values))
    for place in stand_in_places(method, args):
        stand_in, refusal = STAND_IN_ERRORS[place]
        if answer == stand_in:
            answer = refusal
            # The members of unions take its SRID before their linear form: the stand-in, of no geometry type,
            # is refused before it. An SRID the package refuses is refused there for any geometry.
            if method == "unions" and values[3] is not None:
                srid = outcome(lambda: shapely.set_srid(shapely.Point(0.0, 0.0), values[3]))
                answer = answer if srid[0] == "result" else srid
    return answer, seen


def curved_run(self, case, say, run=RandomSweep.run):
    """A curved case's call compared with the same call on the linear forms of its Curved geometries (the
    expected outcome, answer or error, and the warnings heard), made in a forked child; where one has no linear
    form, a stand-in takes its place and the module's refusal of the stand-in stands for that of the geometry. Any
    other case runs as before."""
    from models.ellipsoid import Topology
    method, args = case[0], case[1]
    if len(case) > 2 or not curved_args(args):
        return run(self, case, say)
    say("B")
    values = [materialise(a) for a in args]
    say("R")
    ours = heard(lambda: getattr(Topology, method)(*values))
    say("D")
    del values
    if ours[0][0] in ("SystemError", "MemoryError"):
        return ours[0]
    say("L")
    expected = forked(lambda: expected_outcome(case))
    if expected == ours:
        return None
    return "wrong", f"{ours!r}, on the linear form {expected!r}"[:600]


FORK_ALARM = 60  # seconds after which a forked child ends itself, should its worker be killed meanwhile


def forked(call):
    """call() in a forked child, its answer (a tuple of texts) read back; ("crash", N) where the child dies of
    signal N (or exits with -N)."""
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read)
        signal.alarm(FORK_ALARM)
        try:
            os.write(write, repr(call()).encode())
        finally:
            os._exit(0)
    os.close(write)
    with os.fdopen(read, "rb") as answer:
        text = answer.read()
    _, status = os.waitpid(pid, 0)
    if not text:
        return "crash", -os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
    return eval(text)  # noqa: S307 - our own repr of a tuple of texts


def curved_case(self, seed, i, drawn=RandomSweep.case):
    r = Draw(seed, i, self.families)
    if r.family != "curved":
        return drawn(self, seed, i)
    method = self.chosen[r.randrange(len(self.chosen))]
    return method, curved_arguments(r, method)


def curved_package(self, case, own=RandomSweep.package):
    """The package's own call; on a curved case's linear forms, where they have one (as drawn elsewhere)."""
    def linear(a):
        form = a.linear() if isinstance(a, Curved) else a
        return a if isinstance(form, WithoutLinearForm) else form

    if len(case) == 2 and curved_args(case[1]):
        case = case[0], [list(map(linear, arg)) if isinstance(arg, list) else linear(arg) for arg in case[1]]
    return own(self, case)


def curved_counterpart(self, case):
    """A curved case's call on the linear forms, to run alone beside a fault (triage), or None."""
    if len(case) == 2 and curved_args(case[1]):
        return linear_case(case)
    return None


RandomSweep.families += ("curved",)
RandomSweep.case = curved_case
RandomSweep.run = curved_run
RandomSweep.package = curved_package
RandomSweep.counterpart = curved_counterpart
NAMES.update(Curved=Curved, Linear=Linear, WithoutLinearForm=WithoutLinearForm)
PHASES["L"] = " on the linear form"
PRELUDE += CURVED_SOURCE.lstrip("\n")


# ---- the nonfinite family: collections whose members hold infinite and NaN ordinates ----------------------------------

NONFINITE_VALUES = [inf, -inf, nan]
# The forms that keep a ring's repeated vertices (a shapely geometry, a dictionary's collection converted as it
# stands) come more often than the text the module's own readers read, which drop them.
NONFINITE_FORMS = ["shapely", "shapely", "prepared", "prepared", "dict", "dict", "wkt", "wkb", "list"]


class NonFiniteShaper:
    """Draws collections whose members hold infinite and NaN ordinates, repeated and not. The vertices come from a
    small pool kept for the whole case (so that members, and the two geometries of a call, meet at them): one
    vertex with an infinite ordinate that most rings pass through, some others with an ordinate or both infinite
    or NaN, most finite (so that the engine's arithmetic at the shared vertex is not cut short elsewhere). Rings repeat vertices at once, at their start and before their closing vertex, and
    most start at the shared vertex; members are polygons with and without interior rings, multi-polygons,
    lines, multi-lines, points and collections nested up to four deep. A quarter of the geometries are a single
    member rather than a collection."""

    def __init__(self, rng):
        self.rng = rng
        if not hasattr(rng, "nonfinite_pool"):
            rng.nonfinite_shared = self.infinite()
            rng.nonfinite_pool = [rng.nonfinite_shared] + [self.fresh() for _ in range(rng.randint(2, 5))]
        self.shared, self.pool = rng.nonfinite_shared, rng.nonfinite_pool

    def infinite(self):
        r = self.rng
        f, i = float(r.randint(-3, 3)), r.choice([inf, -inf])
        return r.choice([[f, i], [i, f], [i, r.choice([inf, -inf])]])

    def fresh(self):
        r = self.rng
        x, y = float(r.randint(-4, 4)), float(r.randint(-4, 4))
        kind = r.random()
        if kind < 0.12:
            x, y = (r.choice(NONFINITE_VALUES), y) if r.random() < 0.5 else (x, r.choice(NONFINITE_VALUES))
        elif kind < 0.15:
            x, y = r.choice(NONFINITE_VALUES), r.choice(NONFINITE_VALUES)
        return [x, y]

    def vertex(self):
        return list(self.rng.choice(self.pool)) if self.rng.random() < 0.8 else self.fresh()

    def run(self, n):
        """n vertices, some repeated at once."""
        out = []
        for _ in range(n):
            out.append(self.vertex())
            if self.rng.random() < 0.25:
                out.append(list(out[-1]))
        return out

    def ring(self):
        r = self.rng
        body = self.run(r.randint(2, 4))
        if r.random() < 0.85:
            k = r.randint(0, len(body))
            body[k:k] = [list(self.shared)] * r.choice([1, 2, 3])
        start = [k for k, v in enumerate(body) if v == self.shared] if r.random() < 0.85 else []
        start = start or [k for k, v in enumerate(body) if v[0] == v[0] and v[1] == v[1]]
        if start:  # a ring closes only on a vertex without NaN
            k = r.choice(start)
            body = body[k:] + body[:k]
        if r.random() < 0.3:
            body.insert(1, list(body[0]))  # repeated at the start
        if r.random() < 0.2:
            body.append(list(body[0]))  # before the closing vertex
        return body + [list(body[0])]

    def member(self, depth):
        r = self.rng
        kind = r.random()
        if kind < 0.55:
            return G("Polygon", [self.ring() for _ in range(1 + (r.random() < 0.25) + (r.random() < 0.05))])
        if kind < 0.62:
            return G("MultiPolygon", [[self.ring()] for _ in range(r.randint(1, 3))])
        if kind < 0.71:
            line = self.run(r.randint(2, 4))
            return G("LineString", [list(self.shared)] + line if r.random() < 0.5 else line)
        if kind < 0.74:
            return G("MultiLineString", [self.run(r.randint(2, 3)) for _ in range(r.randint(1, 2))])
        if kind < 0.82:
            return G("Point", list(self.shared) if r.random() < 0.5 else self.vertex())
        if depth < 4:
            return self.collection(depth + 1)
        return G("Polygon", [self.ring()])

    def collection(self, depth=0):
        members = [self.member(depth) for _ in range(self.rng.randint(1 if depth else 2, 4))]
        if self.rng.random() < 0.3:  # a point of the collection's own at the shared vertex, placed by the engine too
            members.insert(self.rng.randint(0, len(members)), G("Point", list(self.shared)))
        return collection(*members)

    def geometry(self):
        return self.collection() if self.rng.random() < 0.75 else self.member(4)


def draw_nonfinite(r, forms=NONFINITE_FORMS):
    return Geo(NonFiniteShaper(r).geometry(), r.choice(forms))


def nonfinite_draw_geo(r, drawn=draw_geo):
    if getattr(r, "family", "plain") == "nonfinite" and r.random() < 0.85:
        return draw_nonfinite(r)
    return drawn(r)


draw_geo = nonfinite_draw_geo
RandomSweep.families += ("nonfinite",)


# ---- the faults already known ---------------------------------------------------------------------------------------

def geometries_in(args):
    for arg in args:
        if isinstance(arg, Geo):
            yield arg.geometry
        elif isinstance(arg, list) and geometry_argument(arg):
            yield from (a.geometry for a in arg if isinstance(a, Geo))


def parts(g):
    """(kind, coordinates) of every single part of a geometry dictionary, members of multi-parts included."""
    if g["type"] == "GeometryCollection":
        for member in g["geometries"]:
            yield from parts(member)
    elif g["type"].startswith("Multi"):
        for c in g["coordinates"]:
            yield g["type"][5:], c
    else:
        yield g["type"], g["coordinates"]


def vertices(args):
    for g in geometries_in(args):
        for kind, c in parts(g):
            yield from [c] if kind == "Point" and c else c if kind == "LineString" else \
                [v for ring in c for v in ring] if kind == "Polygon" else []


KNOWN = [  # (label, methods, kinds, predicate of the arguments)
    # The faults of the engine the module guards against are not listed: a regression of a guard shows as new.
    # Not faults: the work asked for.
    ("not a fault: buffer of 2**31 - 1 segments a quadrant", {"buffer"}, {"hang", "memory"},
     lambda a: abs(a[2]) >= 2 ** 31 - 1),
    ("not a fault: similarity refuses a densified line past its vertex bound, where the package answers inf "
     "at once because the lengths overflow", {"similarity"}, {"wrong"}, lambda a: a[2] is not None),
]


def known(sweep, case, kind):
    """The label of the known fault a case shows, or None."""
    method, args = sweep.method(case), case[1]
    for label, methods, kinds, holds in getattr(sweep, "known_faults", KNOWN):
        if method in methods and kind in kinds and holds(args):
            return label
    return None


SLOW = 12  # seconds after which the package's own call counts as never ending


def package_time(sweep, case, limit):
    """Seconds the package's own (unprepared) call takes in a fresh worker, up to `limit`."""
    started = time.monotonic()
    try:
        subprocess.run([sys.executable, sweep.path, "--try-package"], input=repr(case), capture_output=True,
                       text=True, cwd=ROOT, timeout=limit + 1, env=dict(os.environ, PYTHONPATH=ROOT))
    except subprocess.TimeoutExpired:
        return limit
    return time.monotonic() - started - 1  # less a worker's start


def package_crash(sweep, case, timeout):
    """The exit code of the package's own call (sweep.package) in a fresh worker: negative for a signal."""
    try:
        return subprocess.run([sys.executable, sweep.path, "--try-package"], input=repr(case), capture_output=True,
                              text=True, cwd=ROOT, timeout=timeout + 1.5,
                              env=dict(os.environ, PYTHONPATH=ROOT)).returncode
    except subprocess.TimeoutExpired:
        return None


def label_of(sweep, case, kind, timeout):
    """What a logged fault is (fault_label), and for a case with a counterpart (the curved family's call on the
    linear forms) what that call does when run alone."""
    label = fault_label(sweep, case, kind, timeout)
    counterpart = getattr(sweep, "counterpart", lambda c: None)(case)
    if counterpart is None or not label.startswith("NEW"):
        return label
    return f"{label}; on the linear form: {trial(sweep, counterpart, timeout) or 'no fault'}"


def fault_label(sweep, case, kind, timeout):
    """What a logged fault is: a known one, the package's own, or a new one. Wrong answers are run again
    (the comparison may have grown since); a hang is run again with a longer time-out, and the package's own
    call timed when it still does not end."""
    if kind in ("wrong", "unstable"):
        kind = trial(sweep, case, timeout)
        if kind is None:
            return "the package's answer after all"
    label = known(sweep, case, kind)
    if label or kind != "hang":
        if not label and kind.startswith("crash") and kind.count(" ") == 1 and hasattr(sweep, "package"):
            own = package_crash(sweep, case, timeout)
            return f"NEW {sweep.method(case)} {kind}, " + (
                "the package's own call crashes alike" if own == int(kind.split()[1]) else
                f"not in the package's own call ({'hang' if own is None else f'exit {own}'})")
        return label or f"NEW {sweep.method(case)} {kind}"
    if trial(sweep, case, SLOW) != "hang":
        return f"{sweep.method(case)}: slow, ends within {SLOW} s"
    if hasattr(sweep, "package") and package_time(sweep, case, SLOW) >= SLOW:
        return f"NEW {sweep.method(case)} hang, in the package's own call too"
    return f"NEW {sweep.method(case)} hang"


def triage(sweep, logs, timeout=3.0, sample=6, workers=3):
    """The faults of the logs by known fault, the others by what the shortest few of each method and kind
    turn out to be when run again (label_of), with the shortest case of each label."""
    groups, pending = {}, {}
    for entry in (json.loads(line) for name in logs for line in open(name)):
        case = sweep.case(entry["seed"], entry["index"])
        kind, key = entry["kind"], (len(sweep.code(case)), entry["seed"], entry["index"])
        label = "the package's own fault on the comparison call" if kind.endswith("in reference") else \
            "the harness's or a library's own fault building or releasing the arguments" \
            if kind.endswith("in the harness") else \
            known(sweep, case, kind)
        if label:
            groups.setdefault(label, []).append(key)
        else:
            pending.setdefault((sweep.method(case), kind), []).append((key, case))
    for (method, kind), found in sorted(pending.items()):
        found.sort(key=lambda f: f[0])
        with ThreadPoolExecutor(workers) as pool:
            labels = list(pool.map(lambda f: label_of(sweep, f[1], kind, timeout), found[:sample]))
        print(f"{len(found):7}  {method} {kind}: the shortest {len(labels)} are", file=sys.stderr, flush=True)
        for (key, _), label in zip(found, labels):
            groups.setdefault(f"{label} (of {len(found)} {method} {kind})", []).append(key)
    for label, found in sorted(groups.items()):
        size, seed, index = min(found)
        print(f"{len(found):7}  {label}  (shortest: {seed} {index})", flush=True)


# ---- the harness ----------------------------------------------------------------------------------------------------

def say(*words):
    sys.stdout.write(" ".join(map(str, words)) + "\n")
    sys.stdout.flush()


def peak():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024


def run_noted(sweep, case, tell):
    """The note of one call: its own, or a MemoryError, a SystemError, or a peak resident size that grew by
    more than PEAK_GROWTH (an allocation that the address-space bound let through)."""
    before = peak()
    try:
        note = sweep.run(case, tell)
    except MemoryError:
        note = ("memory", "MemoryError")
    except SystemError as e:
        note = ("SystemError", str(e)[:300])
    except Exception:  # noqa: BLE001 - errors are answers here; only faults count
        note = None
    grown = peak() - before
    if not note and grown > PEAK_GROWTH:
        note = ("memory", f"the peak resident size grew by {grown >> 20} MB")
    return note


def work(sweep, seed, start, stop):
    """In a worker: runs cases [start, stop), telling the parent "S i" before a call, a phase letter and i
    when the call enters one (PHASES), "N i kind text" for an answer worth reporting and "E i" after. After
    a memory note it ends with RESTART, for a fresh worker whose peak size tells the next call's."""
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))
    warnings.simplefilter("ignore")
    for i in range(start, stop):
        case = sweep.case(seed, i)
        say("S", i)
        note = run_noted(sweep, case, lambda phase: say(phase, i))
        if note:
            say("N", i, note[0], json.dumps(note[1]))
        say("E", i)
        if note and note[0] == "memory":
            sys.exit(RESTART)


def resident(pid):
    try:
        with open(f"/proc/{pid}/statm") as f:
            return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except OSError:
        return 0


def watch(start, stop, timeout, command):
    """Runs cases [start, stop) in workers started by command(first, stop), a new one after the case that
    crashed, hung or ran out of memory in the last. Returns (index, kind, detail) for each fault."""
    faults, i = [], start
    while i < stop:
        worker = subprocess.Popen(command(i, stop), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, cwd=ROOT,
                                  env=dict(os.environ, PYTHONPATH=ROOT))
        current, phase, last, pending, killed = None, "", time.monotonic(), b"", None
        while True:
            ready, _, _ = select.select([worker.stdout], [], [], 0.2)
            if ready:
                chunk = os.read(worker.stdout.fileno(), 65536)
                if not chunk:
                    worker.wait()
                    if current is not None:
                        where = PHASES.get(phase, "")
                        faults.append((current, (killed or f"crash {worker.returncode}") + where, ""))
                        i = current + 1
                    elif worker.returncode == RESTART:
                        pass
                    elif worker.returncode != 0:
                        faults.append((i, f"worker died between calls ({worker.returncode})", ""))
                        i += 1
                    else:
                        i = stop
                    break
                *lines, pending = (pending + chunk).split(b"\n")
                for line in lines:
                    kind, n, *rest = line.decode().split(" ", 3)
                    if kind == "S":
                        current, phase = int(n), ""
                    elif kind in PHASES:
                        phase = kind
                    elif kind == "N":
                        faults.append((int(n), rest[0], json.loads(rest[1])))
                    else:
                        current, i = None, int(n) + 1
                last = time.monotonic()
            elif current is not None and killed is None:
                if time.monotonic() - last > timeout:
                    killed = "hang"
                elif resident(worker.pid) > RESIDENT_LIMIT:
                    killed = "memory"
                if killed:
                    os.kill(worker.pid, signal.SIGKILL)
    return faults


def worker_command(sweep, seed):
    return lambda first, stop: [sys.executable, sweep.path, "--work", str(seed), str(first), str(stop)]


def sweep_blocks(sweep, seed, count, workers, timeout, log, block=5000):
    """Runs cases [0, count) in blocks (of at most `block`, small enough to keep every watcher busy) handed to
    `workers` watchers; logs each fault as it is found and the progress after each block. Returns the faults."""
    block = max(1, min(block, -(-count // (4 * workers))))
    blocks = queue.Queue()
    for start in range(0, count, block):
        blocks.put((start, min(start + block, count)))
    found, lock, started = [], threading.Lock(), time.monotonic()

    def watcher():
        while True:
            try:
                start, stop = blocks.get_nowait()
            except queue.Empty:
                return
            faults = watch(start, stop, timeout, worker_command(sweep, seed))
            with lock:
                for i, kind, detail in faults:
                    case = sweep.case(seed, i)
                    entry = {"seed": seed, "index": i, "kind": kind, "method": sweep.method(case), "detail": detail}
                    found.append(entry)
                    if log:
                        log.write(json.dumps(entry) + "\n")
                        log.flush()
                    print(i, kind, sweep.method(case), detail, flush=True)
                print(f"-- block {start}..{stop} done, {time.monotonic() - started:.0f} s", file=sys.stderr,
                      flush=True)

    with ThreadPoolExecutor(workers) as pool:
        for running in [pool.submit(watcher) for _ in range(workers)]:
            running.result()
    return found


def summary(sweep, seed, count, found):
    calls, faults = {}, {}
    for i in range(count):
        method = sweep.method_at(seed, i)
        calls[method] = calls.get(method, 0) + 1
    for entry in found:
        key = (entry["method"], entry["kind"])
        faults[key] = faults.get(key, 0) + 1
    for method in sorted(calls):
        kinds = ", ".join(f"{k} {n}" for (m, k), n in sorted(faults.items()) if m == method)
        print(f"{method:40} {calls[method]:9} calls  {kinds}")
    print(f"{count} calls, {len(found)} faults")


def trial(sweep, case, timeout):
    """The fault of one case run alone in a fresh worker: None, or its kind as a fault line gives it."""
    try:
        done = subprocess.run([sys.executable, sweep.path, "--try"], input=repr(case), capture_output=True,
                              text=True, cwd=ROOT, timeout=timeout + 1.5, env=dict(os.environ, PYTHONPATH=ROOT))
    except subprocess.TimeoutExpired as e:
        return "hang" + last_phase((e.stdout or b"").decode())
    lines = done.stdout.split()
    if done.returncode != 0:
        return f"crash {done.returncode}" + last_phase(done.stdout)
    return lines[-1][1:] or None if lines and lines[-1].startswith("=") else None


def last_phase(printed):
    """What a fault is by the last phase a trial worker printed (PHASES)."""
    phases = [p for p in printed.split() if p in PHASES]
    return PHASES[phases[-1]] if phases else ""


def try_case(sweep):
    """In a trial worker: runs the case read from stdin under the memory bound; prints the phases it enters
    and "=" followed by the kind of its note."""
    case = eval(sys.stdin.read(), dict(sweep.names))  # noqa: S307 - our own repr
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))
    warnings.simplefilter("ignore")
    note = run_noted(sweep, case, say)
    say("=" + (note[0] if note else ""))


def smaller(value):
    """Values one step simpler than `value`: fewer members, vertices or rings, plainer numbers and forms."""
    if isinstance(value, Marker):
        yield from value.smaller()
    elif isinstance(value, Geo):
        if value.form != "dict":
            yield value.as_form("shapely" if value.dims and value.form != "shapely" else "dict")
        for g in smaller(value.geometry):
            yield Geo(g, value.form, value.dims)
    elif isinstance(value, dict):
        key = "geometries" if "geometries" in value else "coordinates"
        if key not in value:
            return
        if key == "geometries":
            yield from value["geometries"]
        for c in smaller(value[key]):
            yield {**value, key: c}
    elif isinstance(value, list):
        for k in range(len(value)):
            yield value[:k] + value[k + 1:]
        for k, item in enumerate(value):
            for s in smaller(item):
                yield value[:k] + [s] + value[k + 1:]
    elif isinstance(value, float) and value not in (0.0, 1.0) and value == value:
        yield 0.0
        yield 1.0
        if abs(value) > 1 and math.isfinite(value):
            yield float(f"{value:.1g}")


def shrink(sweep, case, kind, timeout):
    """The case made smaller one step at a time while it still faults with the same kind."""
    method, args, *rest = case
    tries = 0
    progress = True
    while progress and tries < 300:
        progress = False
        for k, arg in enumerate(args):
            for s in smaller(arg):
                tries += 1
                candidate = (method, args[:k] + [s] + args[k + 1:], *rest)
                if trial(sweep, candidate, timeout) == kind:
                    args, progress = candidate[1], True
                    print("  ", sweep.code((method, args, *rest)), file=sys.stderr, flush=True)
                    break
            if progress:
                break
    return (method, args, *rest)


def shown(sweep, case):
    """A case as Python, followed, where it has a counterpart, by that call as a comment."""
    counterpart = getattr(sweep, "counterpart", lambda c: None)(case)
    return sweep.code(case) + ("" if counterpart is None else
                               "\n# the same call on the linear forms:\n# " + sweep.code(counterpart))


def cli(sweep_of, argv):
    """The command line shared by the sweeps: random, show, shrink, and the worker entries."""
    if argv[:1] == ["--work"]:
        seed, start, stop = argv[1], int(argv[2]), int(argv[3])
        return work(sweep_of(os.environ.get("SWEEP_ONLY")), seed, start, stop)
    if argv[:1] == ["--try"]:
        return try_case(sweep_of(None))
    if argv[:1] == ["--try-package"]:
        sweep = sweep_of(None)
        case = eval(sys.stdin.read(), dict(sweep.names))  # noqa: S307
        resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))
        warnings.simplefilter("ignore")
        return outcome(lambda: sweep.package(case))
    parser = argparse.ArgumentParser()
    if argv[:1] == ["triage"]:
        logs = argv[1:]
        if "--workers" in logs:  # how many cases run again at once
            at = logs.index("--workers")
            return triage(sweep_of(None), logs[:at] + logs[at + 2:], workers=int(logs[at + 1]))
        return triage(sweep_of(None), logs)
    parser.add_argument("mode", choices=["random", "show", "shrink"])
    parser.add_argument("seed")
    parser.add_argument("number", type=int)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=3.0)
    parser.add_argument("--only", default="")
    parser.add_argument("--log", default="")
    options = parser.parse_args(argv)
    if options.only:
        os.environ["SWEEP_ONLY"] = options.only
    sweep = sweep_of(options.only or None)
    if options.mode == "show":
        print(PRELUDE + shown(sweep, sweep.case(options.seed, options.number)))
        return 0
    if options.mode == "shrink":
        case = sweep.case(options.seed, options.number)
        kind = trial(sweep, case, options.timeout)
        print(f"fault: {kind}")
        if kind:
            print(PRELUDE + shown(sweep, shrink(sweep, case, kind, options.timeout)))
        return 0
    with open(options.log, "a") if options.log else open(os.devnull, "w") as log:
        found = sweep_blocks(sweep, options.seed, options.number, options.workers, options.timeout, log)
    summary(sweep, options.seed, options.number, found)
    return 1 if found else 0


def fixed(timeout=3.0, prefix=""):
    sweep = FixedSweep()
    chosen = [i for i, (label, _) in enumerate(sweep.table) if label.startswith(prefix)]
    low, high = chosen[0], chosen[-1] + 1
    step = (high - low + 3) // 4
    command = lambda first, stop: [sys.executable, __file__, "--work-fixed", str(first), str(stop)]  # noqa: E731
    with ThreadPoolExecutor(4) as pool:
        found = [f for part in pool.map(lambda s: watch(s, min(s + step, high), timeout, command),
                                        range(low, high, step)) for f in part]
    for i, what, _ in sorted(found):
        if sweep.table[i][0].startswith(prefix):
            print(what, sweep.table[i][0])
    print(f"{high - low} calls, {len(found)} crashed or hung")
    return 1 if found else 0


def random_sweep(only):
    return RandomSweep(only.split(",") if only else None)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--work-fixed"]:
        work(FixedSweep(), "", int(sys.argv[2]), int(sys.argv[3]))
    elif sys.argv[1:2] in ([], ["fixed"]):
        rest = sys.argv[2:]
        sys.exit(fixed(float(rest[0]) if rest else 3.0, rest[1] if len(rest) > 1 else ""))
    else:
        sys.exit(cli(random_sweep, sys.argv[1:]))
