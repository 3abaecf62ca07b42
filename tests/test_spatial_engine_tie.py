"""The tie between the module's reproduction of GEOS (src/topology/geos_3_14) and the GEOS shapely's geometries live
in: the reproduction stands for GEOS only where GEOS is the very build it was read from, GEOS 3.14.1 as shapely
2.2.0's manylinux wheel for x86_64 bundles it. Asked once, at first use: the release, the platform (compiled in),
both GEOS libraries loaded from the wheel's shapely.libs, GEOS's C++ library needing libstdc++ and no libc++, and a
self-test of the reproduction against GEOS's own exported functions.

The self-test is built here from the module's sources (tests/engine_tie_probe.cpp) and run against shapely's GEOS:
it passes as the module is built, fails where the reproduction is built with fused multiply-adds, and each of its
parts fails where the GEOS function it asks answers otherwise. Each other case of the tie is shown in a child whose
GEOS is made to look otherwise in memory before the module first asks (its version text, the code of a function the
self-test calls, the dynamic loader's record of where a library came from, the name of the C++ library GEOS's
dynamic section asks for): the relate guard then refuses a collection it would have to reproduce, the simple-line
proof of Topology.check counts only signs a sound filter settles, and the label search of Topology.build asks
shapely for every distance, with the records and labels of the way through shapely."""
import ctypes
import math
import subprocess
from fractions import Fraction

import pytest
import shapely

from conftest import CHILD_OUTCOME, ROOT, run_child

SHAPELY_LIB = shapely.lib.__file__

# The self-test's parts (self_test.h's Part), and the GEOS function each asks.
ORIENTATION, INTERSECTION, DISTANCE, SORT = 1, 2, 4, 8
MISSING = 255


def build_probe(out, *flags):
    sources = [f"{ROOT}/tests/engine_tie_probe.cpp"] + [
        f"{ROOT}/src/topology/geos_3_14/{name}.cpp" for name in ("self_test", "arithmetic")]
    subprocess.run(["g++", "-std=c++20", "-O2", "-fno-fast-math", *flags, "-shared", "-fPIC", f"-I{ROOT}/src",
                    *sources, "-o", str(out)], check=True)
    lib = ctypes.CDLL(str(out))
    lib.probe_parts_apart.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
    lib.probe_parts_apart.restype = ctypes.c_uint
    return lib


@pytest.fixture(scope="module")
def geos():
    """shapely's GEOS, looked up through its extension module, as the module finds it."""
    lib = ctypes.CDLL(SHAPELY_LIB)
    lib.GEOS_init_r.restype = ctypes.c_void_p
    return lib


@pytest.fixture(scope="module")
def context(geos):
    return geos.GEOS_init_r()


@pytest.fixture(scope="module")
def probe(tmp_path_factory):
    """The self-test built with the module's flags."""
    return build_probe(tmp_path_factory.mktemp("tie") / "as_built.so", "-ffp-contract=off")


def parts_apart(probe, context, replaced=None, replacement=None):
    function = ctypes.cast(replacement, ctypes.c_void_p) if replacement else None
    return probe.probe_parts_apart(SHAPELY_LIB.encode(), context, replaced and replaced.encode(), function)


def test_the_self_test_passes_on_the_loaded_geos(probe, context):
    assert parts_apart(probe, context) == 0


def has_fused_multiply_add():
    try:
        with open("/proc/cpuinfo") as f:
            return " fma " in f.read()
    except OSError:
        return False


@pytest.mark.skipif(not has_fused_multiply_add(), reason="the processor has no fused multiply-add")
def test_a_reproduction_contracted_into_fused_multiply_adds_fails_the_self_test(tmp_path, context):
    """The same sources built as a GEOS contracted into fused multiply-adds would be: the distance rows tell."""
    contracted = build_probe(tmp_path / "contracted.so", "-mfma", "-ffp-contract=fast")
    assert parts_apart(contracted, context) & DISTANCE


ORIENTATION_INDEX = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, *[ctypes.c_double] * 6)
SEGMENT_INTERSECTION = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, *[ctypes.c_double] * 8,
                                        ctypes.POINTER(ctypes.c_double), ctypes.POINTER(ctypes.c_double))
DISTANCE_OF = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                               ctypes.POINTER(ctypes.c_double))
NORMALIZE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def exact_orientation(geos):
    """GEOSOrientationIndex_r answering without rounding on finite points, as a GEOS of another arithmetic would:
    where GEOS 3.14.1's double-double arithmetic overflows and answers 0, this one tells the side."""
    real = geos.GEOSOrientationIndex_r
    real.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 6

    def orientation(context, ax, ay, bx, by, qx, qy):
        if not all(map(math.isfinite, (ax, ay, bx, by, qx, qy))):
            return real(context, ax, ay, bx, by, qx, qy)
        a, b, q = (Fraction(ax), Fraction(ay)), (Fraction(bx), Fraction(by)), (Fraction(qx), Fraction(qy))
        det = (b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0])
        return (det > 0) - (det < 0)
    return orientation


def distance_one_unit_off(geos):
    """GEOSDistance_r with its answer a unit in the last place higher, as a contracted product may make it."""
    real = geos.GEOSDistance_r
    real.argtypes = [ctypes.c_void_p] * 3 + [ctypes.POINTER(ctypes.c_double)]

    def distance(context, a, b, out):
        done = real(context, a, b, out)
        out[0] = math.nextafter(out[0], math.inf)
        return done
    return distance


# (the GEOS function the self-test asks, a stand-in answering otherwise, the part that must fail)
STAND_INS = [
    ("GEOSOrientationIndex_r", lambda geos: ORIENTATION_INDEX(exact_orientation(geos)), ORIENTATION),
    ("GEOSSegmentIntersection_r", lambda geos: SEGMENT_INTERSECTION(lambda *args: -1), INTERSECTION),
    ("GEOSDistance_r", lambda geos: DISTANCE_OF(distance_one_unit_off(geos)), DISTANCE),
    ("GEOSNormalize_r", lambda geos: NORMALIZE(lambda context, g: 0), SORT),  # the points left in their order
]


@pytest.mark.parametrize("name, stand_in, part", STAND_INS, ids=[row[0] for row in STAND_INS])
def test_each_part_of_the_self_test_fails_on_a_function_answering_otherwise(probe, geos, context, name, stand_in,
                                                                            part):
    function = stand_in(geos)
    assert parts_apart(probe, context, name, function) == part


def test_a_missing_function_fails_the_self_test(probe, context):
    assert parts_apart(probe, context, "GEOSNormalize_r", None) == MISSING


TIE_CHILD = CHILD_OUTCOME + r'''
import copy, ctypes, os, random, sys, warnings
import shapely
sys.path.insert(0, "tests")
from models.ellipsoid import Topology
from label_oracle import polygon_label
from test_check_passes import unions_made
from test_check_simple_line import SPIRAL, both_ways, moved, near_collinear
warnings.simplefilter("ignore")

libc = ctypes.CDLL(None, use_errno=True)
libc.mprotect.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int]
libc.dladdr1.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]
PAGE = os.sysconf("SC_PAGE_SIZE")
READ, WRITE, EXECUTE = 1, 2, 4
geos = ctypes.CDLL(shapely.lib.__file__)
CPP_SYMBOL = "_ZN4geos9algorithm14CGAlgorithmsDD16orientationIndexERKNS_4geom12CoordinateXYES5_S5_"


def address_of(name):
    return ctypes.cast(getattr(geos, name), ctypes.c_void_p).value


def poke(address, data, protection):
    """Writes data at address, its pages writable for the while and `protection` after; gives what was there."""
    start = address - address % PAGE
    size = address + len(data) - start
    assert libc.mprotect(start, size, protection | WRITE) == 0, os.strerror(ctypes.get_errno())
    saved = ctypes.string_at(address, len(data))
    ctypes.memmove(address, data, len(data))
    assert libc.mprotect(start, size, protection) == 0, os.strerror(ctypes.get_errno())
    return saved


class LinkMap(ctypes.Structure):
    _fields_ = [("l_addr", ctypes.c_size_t), ("l_name", ctypes.c_void_p), ("l_ld", ctypes.c_void_p)]


def library_of(name):
    """The dynamic loader's record of the library that holds GEOS's symbol `name`."""
    info, record = (ctypes.c_void_p * 4)(), ctypes.c_void_p()
    assert libc.dladdr1(address_of(name), info, ctypes.byref(record), 2)  # RTLD_DL_LINKMAP
    return LinkMap.from_address(record.value)


def needed_name(library, wanted):
    """The address of the name `wanted` among the libraries `library` needs: its dynamic section's DT_NEEDED
    entries (tag 1), offsets into its DT_STRTAB (tag 5), up to DT_NULL."""
    entries, at = [], library.l_ld
    while (entry := tuple((ctypes.c_int64 * 2).from_address(at)))[0] != 0:
        entries.append(entry)
        at += 16
    strings = dict(entries)[5]
    strings += library.l_addr if strings < library.l_addr else 0
    for tag, value in entries:
        if tag == 1 and ctypes.string_at(strings + value) == wanted:
            return strings + value
    raise LookupError(wanted)


def first_use():
    """A call that asks for the tie: check's proof of a short line, which calls no GEOS function then."""
    Topology.check([{"type": "LineString", "coordinates": [[0, 0], [1, 0], [1, 1]]}], 8)


case = sys.argv[1]
if case == "another release":
    geos.GEOSversion.restype = ctypes.c_void_p
    ctypes.memmove(geos.GEOSversion(), b"3.13.1-CAPI-1.19.2\0", 19)
elif case.startswith("GEOS"):
    # The function's code replaced by `xor eax, eax; ret` (an answer of 0) until the tie is made.
    saved = poke(address_of(case), b"\x31\xc0\xc3", READ | EXECUTE)
    first_use()
    poke(address_of(case), saved, READ | EXECUTE)
elif case.startswith("elsewhere"):
    library = library_of("GEOSversion" if case == "elsewhere: C interface" else CPP_SYMBOL)
    bundled, elsewhere = library.l_name, ctypes.create_string_buffer(b"/usr/lib/x86_64-linux-gnu/libgeos.so")
    library.l_name = ctypes.addressof(elsewhere)
    first_use()
    library.l_name = bundled
elif case == "libc++":
    poke(needed_name(library_of(CPP_SYMBOL), b"libstdc++.so.6"), b"libc++.so.1\0", READ | WRITE)

collection = shapely.from_wkt(COLLECTION)
for seed in range(40):  # each record held against the way through the class
    rnd = random.Random(seed)
    coords = moved(near_collinear(rnd), 1.0, 0.0, rnd.randint(0, 3), rnd.random() < 0.5)
    both_ways("LineString", coords)
    both_ways("Polygon", coords + [coords[0]])
spiral = {"type": "LineString", "coordinates": copy.deepcopy(SPIRAL)}
sliver = {"type": "Polygon", "coordinates": [[[1.550390398347435e-16, 1.5503903983474353e-16],
          [0.6000000000000001, 0.6000000000000003], [2.0, 2.0000000000000004],
          [1.550390398347435e-16, 1.5503903983474353e-16]]]}
# The label search's distances asked of shapely: the points it makes, watched through the profiler.
point_code = shapely.geometry.Point.__new__.__code__
asked = []
sys.setprofile(lambda frame, event, arg: asked.append(1) if event == "call" and frame.f_code is point_code else None)
label = Topology.build(copy.deepcopy(sliver))["centroid"]
sys.setprofile(None)
print(repr([outcome(lambda: Topology.relate(collection, shapely.Point(5, 5))),
            unions_made(lambda: Topology.check([spiral], 8))[1],
            label == polygon_label(copy.deepcopy(sliver))["centroid"], len(asked) > 0]))
'''

# Two polygons meeting at a repeated vertex with an infinite ordinate: the guard must reproduce GEOS there.
COLLECTION = ("GEOMETRYCOLLECTION (POLYGON ((0 Inf, 0 Inf, -4 -1, -4 -4, -3 -3, 0 Inf, 0 Inf, 0 Inf)), "
              "POLYGON ((2 -4, -1 0, 0 Inf, -3 2, 0 Inf, 4 0, 2 -4)))")

MIRRORED = [("result", "FF2FF10F2"), 0, True, False]
REFUSED = [("Exception", "Invalid [geometry] parameter."), 1, True, True]


# (case, what the child finds): the guard's answer on the collection, the unions made for a long simple spiral,
# whether the label is shapely's, and whether the label search asked shapely for distances; check's records of
# near-collinear lines and rings are the way through the class's in every case.
TIE_CASES = [
    ("as loaded", MIRRORED),
    ("another release", REFUSED),
    ("GEOSOrientationIndex_r", REFUSED),
    ("GEOSSegmentIntersection_r", REFUSED),
    ("GEOSDistance_r", REFUSED),
    ("GEOSNormalize_r", REFUSED),
    ("elsewhere: C interface", REFUSED),
    ("elsewhere: C++ library", REFUSED),
    ("libc++", REFUSED),
]


@pytest.mark.parametrize("case, found", TIE_CASES, ids=[row[0] for row in TIE_CASES])
def test_the_reproduction_is_used_only_on_the_build_it_was_read_from(case, found):
    done = run_child(TIE_CHILD, case, prelude=f"COLLECTION = {COLLECTION!r}\n", check=True, timeout=300)
    assert eval(done.stdout) == found  # noqa: S307 - a list of plain values
