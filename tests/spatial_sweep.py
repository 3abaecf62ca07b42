"""Sweeps every spatial operation of Topology over degenerate and extreme geometries, each call watched from a
parent process: a call that kills its interpreter or runs longer than the time-out is reported. About 300,000
calls, a minute or so on four processes; kept out of the test suite, whose test_safety_geos.py holds a table of
the cases this sweep found.

    python tests/spatial_sweep.py [time-out seconds] [label prefix]

Prints one line per crash or hang and exits with 1 when there is any."""
import math
import os
import select
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
nan, inf = math.nan, math.inf


def G(kind, coordinates):
    return {"type": kind, "coordinates": coordinates}


def collection(*members):
    return {"type": "GeometryCollection", "geometries": list(members)}


def square(x, y, side):
    return [[x, y], [x + side, y], [x + side, y + side], [x, y + side], [x, y]]


AREA_1 = G("Polygon", [[[5.0, 3.0], [1.0, 5.0], [5.0, 0.0], [5.0, 3.0]]])
AREA_2 = G("Polygon", [[[2.0, 3.0], [6.0, 3.0], [1.0, 4.0], [2.0, 3.0]]])
EMPTY = G("Polygon", [])

GEOMETRIES = {
    "point": G("Point", [2.0, 2.0]),
    "line": G("LineString", [[0.0, 0.0], [1.0, 1.0]]),
    "line3": G("LineString", [[-1.0, 1.0], [2.0, 2.0], [5.0, 3.0]]),
    "square": G("Polygon", [square(0.0, 0.0, 4.0)]),
    "holed": G("Polygon", [square(0.0, 0.0, 4.0), square(1.0, 1.0, 1.0)[::-1]]),
    "points": G("MultiPoint", [[0.0, 0.0], [3.0, 1.0], [1.0, 3.0]]),
    "lines": G("MultiLineString", [[[0.0, 0.0], [1.0, 1.0]], [[5.0, 5.0], [6.0, 5.0]]]),
    "squares": G("MultiPolygon", [[square(0.0, 0.0, 1.0)], [square(3.0, 3.0, 1.0)]]),
    "mixed": collection(G("Point", [9.0, 9.0]), G("LineString", [[0.0, 0.0], [1.0, 2.0]]),
                        G("Polygon", [square(2.0, 2.0, 1.0)])),
    "empty": EMPTY,
    "empty collection": collection(),
    "zero line": G("LineString", [[2.0, 2.0], [2.0, 2.0]]),
    "zero line 3": G("LineString", [[2.0, 2.0]] * 3),
    "repeated vertex": G("LineString", [[0.0, 0.0], [1.0, 1.0], [1.0, 1.0], [3.0, 0.0]]),
    "zero polygon": G("Polygon", [[[2.0, 2.0]] * 4]),
    "flat polygon": G("Polygon", [[[0.0, 0.0], [1.0, 1.0], [2.0, 2.0], [0.0, 0.0]]]),
    "zero hole": G("Polygon", [square(0.0, 0.0, 4.0), [[1.0, 1.0]] * 4]),
    "lines with a zero line": G("MultiLineString", [[[0.0, 0.0], [1.0, 1.0]], [[7.0, 7.0], [7.0, 7.0]]]),
    "collection of a zero line": collection(G("LineString", [[2.0, 2.0], [2.0, 2.0]])),
    "bowtie": G("Polygon", [[[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0], [0.0, 0.0]]]),
    "hole outside": G("Polygon", [square(0.0, 0.0, 1.0), square(5.0, 5.0, 1.0)]),
    "spike": G("Polygon", [[[0.0, 0.0], [2.0, 0.0], [2.0, 2.0], [2.0, 5.0], [2.0, 2.0], [0.0, 2.0], [0.0, 0.0]]]),
    "overlapping squares": G("MultiPolygon", [[square(0.0, 0.0, 2.0)], [square(1.0, 1.0, 2.0)]]),
    "self-crossing line": G("LineString", [[0.0, 0.0], [2.0, 2.0], [2.0, 0.0], [0.0, 2.0]]),
    "areas with an empty": collection(EMPTY, AREA_1, AREA_2),
    "nested areas with an empty": collection(collection(EMPTY, AREA_1), AREA_2),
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
    """Every (label, call) of the sweep, in a fixed order."""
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


def work(start, stop):
    """In a worker: runs cases [start, stop), writing "S i" before and "E i" after each."""
    import warnings

    from models.ellipsoid import Topology

    warnings.simplefilter("ignore")
    everything = cases()
    for i in range(start, stop):
        sys.stdout.write(f"S {i}\n")
        sys.stdout.flush()
        try:
            everything[i][1](Topology)
        except Exception:  # noqa: BLE001 - errors are answers here; only crashes and hangs count
            pass
        sys.stdout.write(f"E {i}\n")
        sys.stdout.flush()


def watch(start, stop, timeout):
    """Runs cases [start, stop) in workers, starting a new one after the case that crashed or hung the last."""
    faults, i = [], start
    while i < stop:
        worker = subprocess.Popen([sys.executable, __file__, "--work", str(i), str(stop)], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, cwd=ROOT, env=dict(os.environ, PYTHONPATH=ROOT))
        current, last, pending = None, time.monotonic(), b""
        while True:
            ready, _, _ = select.select([worker.stdout], [], [], 0.2)
            if ready:
                chunk = os.read(worker.stdout.fileno(), 65536)
                if not chunk:
                    worker.wait()
                    if current is None and worker.returncode != 0:
                        raise RuntimeError(f"a worker ended with {worker.returncode} between calls")
                    if current is not None:
                        faults.append((current, f"crash {worker.returncode}"))
                    i = stop if current is None else current + 1
                    break
                *lines, pending = (pending + chunk).split(b"\n")
                for line in lines:
                    kind, n = line.split()
                    current = int(n) if kind == b"S" else None
                    i = int(n) + 1
                last = time.monotonic()
            elif current is not None and time.monotonic() - last > timeout:
                os.kill(worker.pid, signal.SIGKILL)
                worker.wait()
                faults.append((current, "hang"))
                i = current + 1
                break
    return faults


def main(timeout=3.0, prefix=""):
    everything = cases()
    chosen = [i for i, (label, _) in enumerate(everything) if label.startswith(prefix)]
    low, high = chosen[0], chosen[-1] + 1
    step = (high - low + 3) // 4
    with ThreadPoolExecutor(4) as pool:
        found = [f for part in pool.map(lambda s: watch(s, min(s + step, high), timeout), range(low, high, step))
                 for f in part]
    for i, what in sorted(found):
        if everything[i][0].startswith(prefix):
            print(what, everything[i][0])
    print(f"{high - low} calls, {len(found)} crashed or hung")
    return 1 if found else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--work"]:
        work(int(sys.argv[2]), int(sys.argv[3]))
    else:
        sys.exit(main(float(sys.argv[1]) if len(sys.argv) > 1 else 3.0, sys.argv[2] if len(sys.argv) > 2 else ""))
