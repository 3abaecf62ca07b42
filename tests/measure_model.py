"""A plain Python model of Topology.area and Topology.length, written from
their description with the module's own Projection methods doing the
projections, and with the mended behaviours: Albers standard parallels
above the ring's lesser latitude, tested after the ring's vertices, the
equal-area cylinder for rings that cross the equator, southern Albers rings
turned by the right-hand rule, GeographicLib's geodesic where the iteration
does not settle, and latitudes held to -90..90 on the geodesic too. The tests
compare the module with it bit for bit."""
import math
import sys

from geographiclib.geodesic import Geodesic

from models.ellipsoid import Geometry, Projection

A_1984 = 6378137.0


def vincenty(lon1, lat1, lon2, lat2, crs):
    """The iteration; None when it does not settle or meets antipodal ends."""
    a, f = Projection.datum[crs].a, Projection.datum[crs].f
    b = a * (1 - f)
    U1 = math.atan((1 - f) * math.tan(math.radians(lat1)))
    U2 = math.atan((1 - f) * math.tan(math.radians(lat2)))
    sinU1, cosU1, sinU2, cosU2 = math.sin(U1), math.cos(U1), math.sin(U2), math.cos(U2)
    radLen = math.radians(lon2) - math.radians(lon1)
    la, lp, iterLimit = radLen, 2 * math.pi, 20
    cosSqAlpha = sigma = sinSigma = cos2SigmaM = cosSigma = 0.0
    while abs(la - lp) > 1e-12:
        iterLimit -= 1
        if iterLimit <= 0:
            break
        sinla, cosla = math.sin(la), math.cos(la)
        sinSigma = math.sqrt((cosU2 * sinla) * (cosU2 * sinla) +
                             (cosU1 * sinU2 - sinU1 * cosU2 * cosla) * (cosU1 * sinU2 - sinU1 * cosU2 * cosla))
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosla
        if sinSigma < 1e-15:
            return 0.0 if cosSigma > 0 else None
        sigma = math.atan2(sinSigma, cosSigma)
        alpha = math.asin(max(-1.0, min(1.0, cosU1 * cosU2 * sinla / sinSigma)))
        cosSqAlpha = math.cos(alpha) * math.cos(alpha)
        cos2SigmaM = cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha
        C = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha))
        lp = la
        la = radLen + (1 - C) * f * math.sin(alpha) * (
            sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)))
    if iterLimit == 0:
        return None
    uSq = cosSqAlpha * (a * a - b * b) / (b * b)
    A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)))
    B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)))
    deltaSigma = B * sinSigma * (cos2SigmaM + B / 4 * (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) - B / 6 * cos2SigmaM * (
        -3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)))
    return b * A * (sigma - deltaSigma)


def geodesic(lon1, lat1, lon2, lat2, crs):
    d = Projection.datum[crs]
    return Geodesic(d.a, d.f).Inverse(lat1, lon1, lat2, lon2)["s12"]


def plane_easting(x):
    return x - int(x / 1000000.0) * 1000000.0


def distance(lon1, lat1, lon2, lat2, crs):
    cm1 = Projection.centralMeridian(longitude=lon1)
    cm2 = Projection.centralMeridian(longitude=lon2)
    if abs(cm1 - cm2) < sys.float_info.epsilon:
        cm = cm1
    elif abs(lon1 - lon2) <= 6.0:
        cm = (lon1 + lon2) / 2
    else:
        for lat in (lat1, lat2):  # held to the plane branch's range
            check_range("latitude", lat, 90)
        value = vincenty(lon1, lat1, lon2, lat2, crs)
        return geodesic(lon1, lat1, lon2, lat2, crs) if value is None else value
    x1, y1 = Projection.gaussKruger(centralMeridian=cm, longitude=lon1, latitude=lat1, crs=crs)
    x2, y2 = Projection.gaussKruger(centralMeridian=cm, longitude=lon2, latitude=lat2, crs=crs)
    return ((plane_easting(x2) - plane_easting(x1)) ** 2 + (y2 - y1) ** 2) ** 0.5


def check_range(name, value, limit):
    if not -limit <= value <= limit:
        raise Exception(f"Invalid [{name}: {value}] parameter. Should be between -{limit} and +{limit}.")


def check_albers_vertices(ring, box):
    """The vertices of an Albers ring, in the order in which the edges meet
    them, tested before the standard parallels derived from their range."""
    check_range("centralMeridian", (box["east"] + box["west"]) * 0.5, 180)
    check_range("originLatitude", min(abs(box["south"]), abs(box["north"])), 90)
    for i in [0, len(ring) - 1] + list(range(1, len(ring) - 1)):
        x, y = map(float, ring[i][:2])
        check_range("longitude", x, 180)
        check_range("latitude", abs(y), 90)


def key(vertex):
    return repr(vertex[:2])


def scan(seq):
    """Repeats deleted in place; the bounds of the retained vertices."""
    west = south = math.inf
    east = north = -math.inf
    overlays, pre = [], None
    for i in range(len(seq)):
        xy = seq[i][:2]
        k = repr(xy)
        if k == pre:
            overlays.append(i)
            continue
        pre = k
        x, y = map(float, xy)
        west, east = (x if x < west else west), (x if x > east else east)
        south, north = (y if y < south else south), (y if y > north else north)
    for i in sorted(overlays, reverse=True):
        del seq[i]
    return {"west": west, "south": south, "east": east, "north": north}


def edge(i, ring, crs, east6, west6, east, west, south, north, gaussian, cartesian):
    xi, yi = map(float, ring[i][:2])
    xj, yj = map(float, ring[i - 1][:2])
    if gaussian:
        cm = west6 if abs(east6 - west6) < sys.float_info.epsilon else (east + west) * 0.5
        xi, yi = Projection.gaussKruger(centralMeridian=cm, longitude=xi, latitude=yi, crs=crs)
        xj, yj = Projection.gaussKruger(centralMeridian=cm, longitude=xj, latitude=yj, crs=crs)
        xi, xj = plane_easting(xi), plane_easting(xj)
    elif cartesian:
        pass
    elif south * north >= 0:
        s, n = abs(south), abs(north)
        origin, d = min(s, n), max(s, n) - min(s, n)
        kw = dict(centralMeridian=(east + west) * 0.5, originLatitude=origin, parallel1=origin + (d * 2) / 7,
                  parallel2=origin + (d * 5) / 7, crs=crs)
        if d == 0:
            raise ZeroDivisionError("float division by zero")
        xi, yi = Projection.albers(longitude=xi, latitude=abs(yi), **kw)
        xj, yj = Projection.albers(longitude=xj, latitude=abs(yj), **kw)
    else:
        ri, rj = math.radians(xi), math.radians(xj)
        ci = (ri * A_1984, math.sin(math.radians(yi)) * A_1984)
        cj = (rj * A_1984, math.sin(math.radians(yj)) * A_1984)
        return (cj[1] - ci[1]) * (cj[0] + ci[0]), distance(xj, yj, xi, yi, crs)
    return (yj - yi) * (xj + xi), ((xj - xi) ** 2 + (yj - yi) ** 2) ** 0.5


def area(coordinates, crs=2000):
    if type(coordinates) is dict:
        coordinates = coordinates["coordinates"]
    elif type(coordinates) is not list:
        coordinates = Geometry.loads(coordinates)["coordinates"]
    datum = crs in Projection.datum

    def calculator(polygon):
        results = []
        for ring in polygon:
            if len(ring) < 3:
                raise Exception("At least 3 vertices are required in [coordinates] parameter.")
            if key(ring[0]) != key(ring[-1]):
                ring.append(ring[0])
            box = scan(ring)
            east6 = west6 = None
            if datum:
                west6 = Projection.centralMeridian(longitude=box["west"])
                east6 = Projection.centralMeridian(longitude=box["east"])
            gaussian = datum and (abs(east6 - west6) < sys.float_info.epsilon or box["east"] - box["west"] <= 6)
            if datum and not gaussian and box["south"] * box["north"] >= 0:
                check_albers_vertices(ring, box)
            terms = [edge(i, ring, crs, east6, west6, box["east"], box["west"], box["south"], box["north"], gaussian,
                          not datum) for i in range(len(ring))]
            cross = perimeter = 0.0
            for c, p in terms:
                cross += c
                perimeter += p
            sign = (cross > 0) - (cross < 0)
            albers = datum and not gaussian and box["south"] * box["north"] >= 0
            if albers and box["north"] <= 0:
                sign = -sign
            results.append((0.5 * abs(cross), perimeter, box, sign))
        if not results:
            raise Exception("Invalid polygon in [coordinates] parameter.")
        areas = [r[0] for r in results]
        top = max(areas)
        k = areas.index(top)
        net = top
        for i, r in enumerate(results):
            if i != k:
                net -= r[0]
        signs = [r[3] for r in results]
        if k:
            polygon[0], polygon[k] = polygon[k], polygon[0]
            signs[0], signs[k] = signs[k], signs[0]
        for i, s in enumerate(signs):
            if s == 0:
                raise Exception("Invalid geometric shape in [coordinates] parameter.")
            if s != (-1 if i == 0 else 1):
                polygon[i] = polygon[i][::-1]
        return net, results[k][1], results[k][2]

    if type(coordinates[0][0]) is not list:
        coordinates = [coordinates]
    if type(coordinates[0][0][0]) is not list:
        a, p, b = calculator(coordinates)
        return {"area": a, "perimeter": p, "boundary": b, "type": "Polygon"}
    parts = [calculator(member) for member in coordinates]
    return {"type": "MultiPolygon", "area": sum(p[0] for p in parts), "perimeter": sum(p[1] for p in parts),
            "boundary": joined([p[2] for p in parts])}


def joined(boxes):
    return {"west": min(b["west"] for b in boxes), "south": min(b["south"] for b in boxes),
            "east": max(b["east"] for b in boxes), "north": max(b["north"] for b in boxes)}


def length(coordinates, crs=2000):
    if type(coordinates) is dict:
        coordinates = coordinates["coordinates"]
    elif type(coordinates) is not list:
        coordinates = Geometry.loads(coordinates)["coordinates"]

    def calculator(line):
        box = scan(line)
        if len(line) < 2:
            raise Exception("At least 2 vertices are required in [coordinates] parameter.")

        def segment(i):
            x1, y1 = map(float, line[i][:2])
            x2, y2 = map(float, line[i + 1][:2])
            if crs in Projection.datum:
                return distance(x1, y1, x2, y2, crs)
            return ((x2 - x1) ** 2 + (y2 - y1) ** 2) ** 0.5

        return {"length": sum([segment(i) for i in range(len(line) - 1)]), "boundary": box}

    if type(coordinates[0][0]) is list:
        parts = [calculator(member) for member in coordinates]
        return {"length": sum(p["length"] for p in parts), "boundary": joined([p["boundary"] for p in parts])}
    return calculator(coordinates)
