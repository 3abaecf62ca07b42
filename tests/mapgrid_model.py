"""A plain Python model of the map sheet rules.

It is the differential oracle of the tests and the baseline of the
benchmark, so it is written the obvious way: host regular expressions, host
floats, one small function per rule. It mends the same faults as the
extension: graticule lines at index times step, the 1:200,000 column taken
from the 1:1,000,000 part, edge locations clamped into the sheet that the
1:1,000,000 part names, long codes refused before any pattern runs.
"""
import math
import re
from fractions import Fraction

MAPCODE = "ABCDEFGHIJKLMNOPQRSTUVW"
MAPWORD = "ABCD"
MAPWORD5000 = "abcd"
SCALECODE = "BCDEFGHIJK"
MAX_CODE = 1024

# scale: (n, north size, east size, digits, scale letter)
SCALES = {
    1000000: (1, 4, 6, 0, ""),
    500000: (2, 2.0, 3.0, 3, "B"),
    250000: (4, 1.0, 1.5, 3, "C"),
    200000: (6, 0.6666666666666666, 1.0, 0, ""),
    100000: (12, 0.3333333333333333, 0.5, 3, "D"),
    50000: (24, 0.16666666666666666, 0.25, 3, "E"),
    25000: (48, 0.08333333333333333, 0.125, 3, "F"),
    10000: (96, 0.041666666666666664, 0.0625, 3, "G"),
    5000: (192, 0.020833333333333332, 0.03125, 3, "H"),
    2000: (576, 0.006944444444444444, 0.010416666666666666, 3, "I"),
    1000: (1152, 0.003472222222222222, 0.005208333333333333, 4, "J"),
    500: (2304, 0.001736111111111111, 0.0026041666666666665, 4, "K"),
}
# scale: (parent scale, block size m)
PARENTS = {50000: (100000, 2), 25000: (50000, 2), 10000: (100000, 8), 5000: (10000, 2),
           2000: (5000, 3), 1000: (2000, 2), 500: (1000, 2)}
LETTERS = {v[4]: (k, v[0]) for k, v in SCALES.items() if v[4]}

F = re.I | re.M
CORNER = re.compile(r"^[\s]*+([NS]?)[\s]*+([A-W]{1})[\s]*+[-]?[\s]*+(([1-5][0-9])|(0[1-9])|(60))", F)
HYPHEN = re.compile(r"^\s*+([NS]?)\s*+(\*?[A-W]{1})\s*+-\s*+(([1-5][0-9])|(0[1-9])|(60))(.*)$", F)
PLAIN = re.compile(r"^[\s]*+([NS]?)[\s]*+(\*?[A-W]{1})[\s]*+(([1-5][0-9])|(0[1-9])|(60))(.*)$", F)
NEW_BI = re.compile(r"^\s*+([B-I])\s*+(\d{3})\s*+(\d{3})\s*+$", F)
NEW_JK = re.compile(r"^\s*+([JK])\s*+(\d{4})\s*+(\d{4})\s*+$", F)
OLD_500K = re.compile(r"^\s*+-\s*+([A-D])\s*+$", F)
OLD_250K = re.compile(r"^\s*+-\s*+\[(\d{1,2})\]\s*+$", F)
OLD_200K = re.compile(r"^\s*+-\s*+\((\d{1,2})\)\s*+$", F)
OLD_100K = re.compile(r"^\s*+-\s*+(\d{1,3})(.*)$", F)
OLD_50K = re.compile(r"^\s*+-\s*+([A-D])(.*)$", F)
OLD_25K = re.compile(r"^\s*+-\s*+([1-4])\s*+$", F)
OLD_10K = re.compile(r"^\s*+-\s*+\((\d{1,2})\)(.*)$", F)
OLD_5K = re.compile(r"^\s*+-\s*+([abcd])(.*)$", F)
OLD_2K = re.compile(r"^\s*+-\s*+([1-9])(.*)$", F)
OLD_1K = re.compile(r"^\s*+-\s*+([1-4])(.*)$", F)

SCALE_LIST = "[1000000, 500000, 250000, 200000, 100000, 50000, 25000, 10000, 5000, 2000, 1000, 500]"


def invalid():
    return Exception("Invalid [code] parameter.")


def corner(code):
    m = CORNER.search(code)
    if not m:
        raise invalid()
    south = MAPCODE.find(m.group(2).upper())
    if south < 0:
        raise invalid()
    south *= 4
    if m.group(1).upper() == "S":
        south = -(4 + south)
    return {"longitude": (int(m.group(3)) - 1) * 6 - 180, "latitude": south}


def part(longitude, latitude):
    """(sign, row letter, column) of the 1:1,000,000 sheet; 180 lies in column 60."""
    sign = "" if latitude >= 0 else "S"
    column = min(math.floor(longitude / 6.0) + 31, 60)
    return sign, MAPCODE[math.floor(abs(latitude) / 4)], column


def row_col(longitude, latitude, lon0, lat0, n):
    # floors of the exact products, so that the sheets of all scales nest
    row = n - math.floor(Fraction(latitude - lat0) * n / 4)
    col = math.floor(Fraction(longitude - lon0) * n / 6) + 1
    return min(max(row, 1), n), min(max(col, 1), n)


def map(longitude, latitude, scale=1000000):
    longitude, latitude = float(longitude), float(latitude)
    if not -180 <= longitude <= 180:
        raise Exception(f"[{longitude}] should be between [-180 ～ +180] in [longitude] parameter.")
    if not -90 <= latitude <= 90:
        raise Exception(f"[{latitude}] should be between [-90 ～ +90] in [latitude] parameter.")
    sign, letter, column = part(longitude, latitude)
    new1000000 = f"{sign}{letter}{column:0>2d}"
    old1000000 = f"{sign}{letter}-{column:0>2d}"
    lon0, lat0 = corner(new1000000).values()
    if scale not in SCALES:
        raise Exception(f"[{scale}] Should be one of {SCALE_LIST} in [scale] parameter.")
    if scale == 1000000:
        return {"new": new1000000, "old": old1000000,
                "boundary": {"north": lat0 + 4, "south": lat0, "west": lon0, "east": lon0 + 6}}
    n, nsize, esize, digits, code = SCALES[scale]
    row, col = row_col(longitude, latitude, lon0, lat0, n)
    south = lat0 + ((n - row) * 4.0) / n
    west = lon0 + ((col - 1) * 6.0) / n
    boundary = {"north": south + nsize, "south": south, "west": west, "east": west + esize}
    new = f"{new1000000}{code}{row:0>{digits}d}{col:0>{digits}d}" if code else ""
    if scale == 500000:
        old = f"{old1000000}-{MAPWORD[(row - 1) * 2 + col - 1]}"
    elif scale == 250000:
        old = f"{old1000000}-[{(row - 1) * 4 + col}]"
    elif scale == 200000:
        old = new = f"{sign}{letter}-{column:0>2d}-({(row - 1) * 6 + col:0>2d})"
    elif scale == 100000:
        old = f"{old1000000}-{(row - 1) * 12 + col}"
    else:
        parent, m = PARENTS[scale]
        p = ((row - 1) % m) * m + (col - 1) % m
        if scale == 50000:
            suffix = MAPWORD[p]
        elif scale == 5000:
            suffix = MAPWORD5000[p]
        else:
            suffix = f"({p + 1})" if scale == 10000 else p + 1
        old = f"{map(longitude, latitude, parent)['old']}-{suffix}"
    return {"new": new, "old": old, "boundary": boundary}


def new_form(letter, row_text, col_text, lon0, lat0):
    row, col = int(row_text), int(col_text)
    if not row * col > 0:
        raise Exception(f"[{row_text} {col_text}] should be greater than 0 in [code] parameter.")
    for text in (row_text, col_text):
        if int(text) > 2304:
            raise Exception(f"[{text}] should be between [1～2304] in [code] parameter.")
    if letter[0] not in LETTERS:
        raise Exception(f"[{letter[0]}] should be one of [BCDEFGHIJK] in [code] parameter.")
    scale, rowcol = LETTERS[letter[0]]
    for text in (row_text, col_text):
        if int(text) > rowcol:
            raise Exception(f"[{text}] should be between [1～{rowcol}] in [code] parameter.")
    a = ((rowcol - row) * 4.0) / rowcol
    b = ((col - 1) * 6.0) / rowcol
    return {"scale": scale, "boundary": {"north": (lat0 + a) + 4.0 / rowcol, "south": lat0 + a,
                                         "west": lon0 + b, "east": (lon0 + b) + 6.0 / rowcol}}


def answer(parameter, letter, row, col, digits):
    return parse("".join(parameter) + f"{letter}{row:0>{digits}d}{col:0>{digits}d}")


def parse(code):
    if len(code) > MAX_CODE:
        raise Exception("Unable to recognize [code] parameter.")
    m = HYPHEN.search(code) or PLAIN.search(code)
    if not m:
        raise Exception("Unable to recognize [code] parameter.")
    parameter = ["S" if m.group(1).upper() == "S" else "N", m.group(2).upper(), m.group(3)]
    lon0, lat0 = corner("".join(parameter)).values()
    reset = m.group(7).strip()
    if not reset:
        return {"scale": 1000000, "boundary": {"north": lat0 + 4, "south": lat0, "west": lon0, "east": lon0 + 6}}
    m = NEW_BI.search(reset) or NEW_JK.search(reset)
    if m:
        return new_form(m.group(1).upper(), m.group(2), m.group(3), lon0, lat0)
    if m := OLD_500K.search(reset):
        p = MAPWORD.find(m.group(1).upper()[0])
        if p < 0:
            raise Exception(f"[{m.group(1).upper()}] should be one of [ABCD] in [code] parameter.")
        return answer(parameter, "B", math.ceil((p + 0.5) / 2), p % 2 + 1, 3)
    if m := OLD_250K.search(reset):
        k = int(m.group(1))
        if not 0 < k <= 16:
            raise Exception(f"[{m.group(1)}] should be between [1～16] in [code] parameter.")
        return answer(parameter, "C", math.ceil((k - 0.5) / 4), (k - 1) % 4 + 1, 3)
    if m := OLD_200K.search(reset):
        k = int(m.group(1))
        if not 0 < k <= 36:
            raise Exception(f"[{m.group(1)}] should be between [1～36] in [code] parameter.")
        row = (k - 1) // 6 + 1
        col = k - (row - 1) * 6
        south = lat0 + (6 - row) * 4.0 / 6.0
        west = lon0 + (col - 1) * 6.0 / 6.0
        return {"scale": 200000, "boundary": {"north": south + 0.6666666666666666, "south": south,
                                              "west": west, "east": west + 1.0}}
    if m := OLD_100K.search(reset):
        k = int(m.group(1))
        if not 0 < k <= 144:
            raise Exception(f"[{m.group(1)}] should be between [1～144] in [code] parameter.")
        reset = m.group(2).strip()
        row, col = math.ceil((k - 0.5) / 12), (k - 1) % 12 + 1
        if not reset:
            return answer(parameter, "D", row, col, 3)
        return finer(code, reset, row, col, parameter)
    raise invalid()


def finer(code, reset, row, col, parameter):
    if m := OLD_50K.search(reset):
        p = MAPWORD.find(m.group(1).upper()[0])
        row, col = (row - 1) * 2 + math.ceil((p + 0.5) / 2), (col - 1) * 2 + p % 2 + 1
        if not m.group(2):
            return answer(parameter, "E", row, col, 3)
        m = OLD_25K.search(m.group(2))
        if not m:
            raise Exception(f"[{code}] should be between [1～4] in [code] parameter.")
        p = int(m.group(1))
        return answer(parameter, "F", (row - 1) * 2 + math.ceil((p - 0.5) / 2), (col - 1) * 2 + (p - 1) % 2 + 1, 3)
    m = OLD_10K.search(reset)
    if not m:
        raise invalid()
    p = int(m.group(1))
    if not 0 < p <= 64:
        raise Exception(f"[{m.group(1)}] should be between [1～64] in [code] parameter.")
    row, col = (row - 1) * 8 + math.ceil((p - 0.5) / 8), (col - 1) * 8 + (p - 1) % 8 + 1
    reset = m.group(2).strip()
    levels = ((OLD_5K, "H", 2, 3), (OLD_2K, "I", 3, 3), (OLD_1K, "J", 2, 4), (OLD_1K, "K", 2, 4))
    letter, digits = "G", 3
    for pattern, next_letter, m_, next_digits in levels:
        if not reset:
            break
        m = pattern.search(reset)
        if not m:
            raise invalid()
        letter, digits = next_letter, next_digits
        if letter == "H":
            p = MAPWORD5000.find(m.group(1).lower())
            row, col = (row - 1) * 2 + math.ceil((p + 0.5) / 2), (col - 1) * 2 + p % 2 + 1
        else:
            p = int(m.group(1))
            row, col = (row - 1) * m_ + math.ceil((p - 0.5) / m_), (col - 1) * m_ + (p - 1) % m_ + 1
        reset = m.group(2).strip() if letter != "K" else ""
    return answer(parameter, letter, row, col, digits)


ZOOMS = [(500, 0.0026041666666666665, 0.001736111111111111), (1000, 0.005208333333333333, 0.003472222222222222),
         (2000, 0.010416666666666666, 0.006944444444444444), (5000, 0.03125, 0.020833333333333332),
         (10000, 0.0625, 0.041666666666666664), (25000, 0.125, 0.08333333333333333),
         (50000, 0.25, 0.16666666666666666), (100000, 0.5, 0.3333333333333333), (200000, 1.0, 0.6666666666666666),
         (250000, 1.5, 1.0), (500000, 3.0, 2.0), (1000000, 6.0, 4.0)]


def steps(zoom):
    if zoom >= 16:
        return ZOOMS[0]
    return ZOOMS[16 - zoom] if 6 <= zoom <= 15 else ZOOMS[-1]


def grid(north, south, west, east, zoom=0, summary=False):
    north, south, west, east = float(north), float(south), float(west), float(east)
    if not -90 <= north <= 90:
        raise Exception(f"[{north}] should be between [-90 ～ +90] in [north] parameter.")
    if not -90 <= south <= 90:
        raise Exception(f"[{south}] should be between [-90 ～ +90] in [south] parameter.")
    if south > north:
        raise Exception(f"[north:{north}] should be greater than [south:{south}] in parameters.")
    if not -180 <= west <= 180:
        raise Exception(f"[{west}] should be between [-180 ～ +180] in [west] parameter.")
    if not -180 <= east <= 180:
        raise Exception(f"[{east}] should be between [-180 ～ +180] in [east] parameter.")
    if west > east:
        raise Exception(f"[east:{east}] should be greater than [west:{west}] in parameters.")
    scale, d_lng, d_lat = steps(zoom)
    i_n, i_s = math.ceil(north / d_lat), math.floor(south / d_lat)
    i_w, i_e = math.floor(west / d_lng), math.ceil(east / d_lng)
    north_grid, south_grid = i_n * d_lat, i_s * d_lat
    west_grid, east_grid = i_w * d_lng, i_e * d_lng
    if summary:
        yield {"count": [int((east_grid - west_grid) // d_lng) + 1, int((north_grid - south_grid) // d_lat) + 1],
               "step": [d_lng, d_lat], "scale": scale}
        return
    s = south if south > south_grid else south_grid
    n = north if north < north_grid else north_grid
    for i in range(i_w, i_e + 1):
        lng = i * d_lng
        if west <= lng <= east:
            yield {"remarks": "longitude", "type": "LineString", "coordinates": [[lng, s], [lng, n]], "scale": scale}
    w = west if west > west_grid else west_grid
    e = east if east < east_grid else east_grid
    for i in range(i_s, i_n + 1):
        lat = i * d_lat
        if south <= lat <= north:
            yield {"remarks": "latitude", "type": "LineString", "coordinates": [[w, lat], [e, lat]], "scale": scale}
