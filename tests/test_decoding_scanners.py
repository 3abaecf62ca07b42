"""Geometry.loads on text against a plain Python model built on the host's
`re` and `json`.

The module reads geometry text with linear-time scanners and builds numbers
without assembling JSON text. The model below does what the readers are
defined to do, literally: the regular expressions through `re`, the
coordinate bodies through `json.loads` of the assembled text. Random texts
must give the same dictionary (compared by repr, so int/float, -0.0 and NaN
count) or the same exception type and message.

Two patterns of the model are mended forms: collection members are a type
word followed by one balanced parenthesised group (found by a small loop
around `re`), and the rings of a multipolygon member may have whitespace
after their comma, as in the WKT that shapely and GEOS write.
"""
import json
import re

import pytest
import shapely
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from models.ellipsoid import Geometry

DIM = "Invalid [coordinates] parameter. Dimension should be greater than 1."
NV1 = "Invalid [coordinates] parameter. The number of vertices should be greater than 1."
NV2 = "Invalid [coordinates] parameter. The number of vertices should be greater than 2."
LIST = "Invalid type in [coordinates] parameter. Should be [list]"
BAD_TYPE = "Invalid type in [coordinates] parameter."
BAD_COORDS = "Invalid [coordinates] parameter."

SQUARE = r"\[[\s\S]+?\]"
PAREN = r"\([\s\S]+?\)"
SPLIT = r"[\s]*([^\(\)]*)[\s]*(\([\s\S]+\))"
CASE1 = r"^\(([^\(,\)]*)\)$"
CASE2 = r"^\(([^\(\)]*)\)$"
CASE3 = r"^\(\s*((\([^\(\)]+\)\s*,?\s*)*)\s*\)$"
CASE4_FLAT = r"((Point|MultiPoint|LineString|MultiLineString|Polygon|MultiPolygon)(?:\s+(?:ZM|Z|M))?[\s]*\([^\(\)]+\))"
CASE5 = r"(\(\s*(\([^\(\)]+\)\s*,?\s*)+\s*\))"
# A member's type word, and a dimension word apart from it (POINT Z, POLYGON ZM).
WORD = re.compile(r"(Point|MultiPoint|LineString|MultiLineString|Polygon|MultiPolygon)(?:\s+(?:ZM|Z|M))?\s*",
                  re.IGNORECASE)

KEYWORDS = {
    "POINT": "Point", "MULTIPOINT": "MultiPoint", "LINESTRING": "LineString",
    "MULTILINESTRING": "MultiLineString", "POLYGON": "Polygon", "MULTIPOLYGON": "MultiPolygon",
    "GEOMETRYCOLLECTION": "GeometryCollection",
}
FAMILY_KEYWORDS = {
    0: ("POINT", "MULTIPOINT", "GEOMETRYCOLLECTION"),
    1: ("LINESTRING", "MULTILINESTRING", "GEOMETRYCOLLECTION"),
    2: ("POLYGON", "MULTIPOLYGON", "GEOMETRYCOLLECTION"),
}


# ---- the model -------------------------------------------------------------

def model_normalise(gtype, coords, code):
    def family(value, allowed):
        if not (code is None or code == -1 or code == value):
            raise Exception("[{}] should be one of [{}] in [code] parameter.".format(code, allowed))

    def set_point(v):
        for i in range(len(v)):
            if i < 2 and type(v[i]) is not float:
                v[i] = float(v[i])

    def drop_repeats(seq):
        overlays, pre = [], None
        for i in range(len(seq)):
            item = seq[i]
            if not hasattr(type(item), "__getitem__"):
                raise TypeError("'%s' object is unsliceable" % type(item).__name__)
            key = repr(item[:2])
            if pre == key:
                overlays.append(i)
            else:
                pre = key
        for i in sorted(overlays, reverse=True):
            del seq[i]

    def vertex_pass(seq):
        for v in seq:
            if type(v) is not list:
                raise Exception(DIM)
            set_point(v)
            if len(v) < 2:
                raise Exception(DIM)

    def ring(r):
        drop_repeats(r)
        if len(r) < 3:
            raise Exception(NV2)
        if repr(r[0]) != repr(r[-1]):
            r.append(r[0])
        vertex_pass(r)

    if gtype == "Point":
        family(0, "-1,0")
        if type(coords) is not list:
            raise TypeError("Expected list, got %s" % type(coords).__name__)
        set_point(coords)
        if len(coords) < 2:
            raise Exception(DIM)
    elif gtype == "MultiPoint":
        family(0, "-1,0")
        vertex_pass(coords)
    elif gtype == "LineString":
        family(1, "-1,1")
        drop_repeats(coords)
        if len(coords) < 2:
            raise Exception(NV1)
        vertex_pass(coords)
    elif gtype in ("MultiLineString", "Polygon"):
        family(1, "-1,1") if gtype == "MultiLineString" else family(2, "-1,2")
        for part in coords:
            if gtype == "Polygon":
                ring(part)
            else:
                drop_repeats(part)
                if len(part) < 2:
                    raise Exception(NV1)
                vertex_pass(part)
    elif gtype == "MultiPolygon":
        family(2, "-1,2")
        for polygon in coords:
            if type(polygon) is not list:
                raise Exception(LIST)
            for r in polygon:
                if type(r) is not list:
                    raise Exception(LIST)
                ring(r)
    else:
        raise Exception("Invalid parameter.")
    return {"type": gtype, "coordinates": coords}


def model_depth(c, code):
    if type(c[0]) is not list:
        if len(c) < 2:
            raise Exception(DIM)
        if not (code is None or code == -1 or code == 0):
            raise Exception("[{}] should be one of [-1,0] in [code] parameter.".format(code))
        return model_normalise("Point", c, code)
    if type(c[0][0]) is not list:
        if code == 0:
            return model_normalise("MultiPoint", c, code)
        if code == 1 or code == -1:
            return model_normalise("LineString", c, code)
        raise Exception("[{}] should be one of [-1,0,1] in [code] parameter.".format(code))
    if type(c[0][0][0]) is not list:
        if code == 1:
            return model_normalise("MultiLineString", c, code)
        if code == 2 or code == -1:
            return model_normalise("Polygon", c, code)
        raise Exception("[{}] should be one of [-1,1,2] in [code] parameter.".format(code))
    if type(c[0][0][0][0]) is not list:
        return model_normalise("MultiPolygon", c, code)
    raise Exception(BAD_COORDS)


def model_loads(coordinates, code=-1):
    if type(coordinates) is list:
        return model_depth(coordinates, code)
    if type(coordinates) is dict:
        d = coordinates
        if "coordinates" in d:
            if type(d["coordinates"]) is not list:
                raise Exception(LIST)
            if d.get("type") is not None:
                return model_normalise(d["type"], d["coordinates"], code)
            return model_depth(d["coordinates"], code)
        if "geometries" in d:
            if not isinstance(d["geometries"], list):
                raise Exception(LIST)
            out = []
            for m in d["geometries"]:
                if not isinstance(m, dict):
                    raise Exception("Invalid type in [coordinates] parameter. Should be [dict]")
                out.append(model_loads(m))
            return {"type": "GeometryCollection", "geometries": out}
        raise Exception('Invalid [coordinates] parameter. ["coordinates/geometries" not found]')
    if type(coordinates) is str:
        if code == -1 or code is None:
            branch = -1
        elif code in (0, 1, 2):
            branch = [0, 1, 2][[0, 1, 2].index(code)]
        else:
            raise Exception("[{}] should be one of [-1,0,1,2] in [code] parameter.".format(code))
        if re.search(SQUARE, coordinates):
            return model_geojson(coordinates, code, branch)
        if re.search(PAREN, coordinates):
            return model_wkt(coordinates, code, branch)
        return model_free_text(coordinates, code, branch)
    raise Exception("[{}] is not a valid type in [coordinates] parameter.".format(type(coordinates).__name__))


def model_object_parts(value):
    """The "coordinates" of a decoded object, or the collection it holds."""
    if "coordinates" in value:
        if type(value["coordinates"]) is not list:
            raise Exception(BAD_COORDS)
        return value["coordinates"], None
    if "geometries" in value:
        return None, model_loads(value)
    return None, None


def model_geojson(text, code, branch):
    value = json.loads(text)
    gtype, coords = None, None
    if type(value) is dict:
        gtype = value.get("type")
        if branch != -1 and "type" in value and gtype not in [KEYWORDS[k] for k in FAMILY_KEYWORDS[branch]]:
            raise Exception("Invalid [code] parameter.")
        coords, collection = model_object_parts(value)
        if collection is not None:
            return collection
        if branch == -1 and gtype is None and coords is not None:
            return model_loads(coords)
    elif type(value) is list:
        if branch == -1:
            return model_loads(value)
        coords = value
    if gtype is None and branch != -1:
        gtype = model_nesting(coords, branch)
    return model_normalise(gtype, coords, code)


def model_nesting(c, branch):
    if branch == 0:
        return "MultiPoint" if type(c[0]) is list else "Point"
    if type(c[0]) is dict:
        return "MultiLineString" if branch == 1 else "MultiPolygon"
    if type(c[0]) is not list:
        return None
    if type(c[0][0]) is not list:
        return "LineString" if branch == 1 else None
    if type(c[0][0][0]) is not list:
        return "MultiLineString" if branch == 1 else "Polygon"
    if branch == 1:
        return None
    return "MultiPolygon" if type(c[0][0][0][0]) is not list else None


def vertex_text(g):
    return "[{}]".format(",".join("[{}]".format(re.sub(r"\s+", ",", p.strip())) for p in re.split(",+", g)))


def rings_text(g):
    return "[{}]".format(",".join(vertex_text(re.search(r"\(([\s\S]*)\)", r).group(1))
                                  for r in re.findall(r"\([^\(\)]*\)", g)))


def get_point(g):
    return json.loads("[{}]".format(",".join(re.split(r"[\s]+", g))))


def get_line_string(g):
    return json.loads(vertex_text(g))


def get_polygon(g):
    return json.loads(rings_text(g))


def get_multipolygon(polygons):
    return json.loads("[{}]".format(",".join(rings_text(p[0]) for p in polygons)))


def collection_members(body):
    """Type word, blanks, one balanced group with something inside."""
    out, i = [], 0
    while i < len(body):
        m = WORD.match(body, i)
        if m and m.end() < len(body) and body[m.end()] == "(":
            depth = 0
            for k in range(m.end(), len(body)):
                depth += {"(": 1, ")": -1}.get(body[k], 0)
                if depth == 0:
                    break
            if depth == 0 and k > m.end() + 1:
                out.append(body[i:k + 1])
                i = k + 1
                continue
        i += 1
    if "(" not in body[1:-1] and ")" not in body[1:-1]:
        # Without nested groups this is the flat member pattern itself.
        assert out == [m[0] for m in re.findall(CASE4_FLAT, body, re.IGNORECASE)]
    return out


PLANS = {
    -1: [(1, "Point", ()), (2, "LineString", ("MultiPoint",)), (3, "Polygon", ("MultiLineString",)), (4,), (5,)],
    0: [(1, "Point", ()), (2, "MultiPoint", ()), (4,)],
    1: [(2, "LineString", ()), (3, "MultiLineString", ()), (4,)],
    2: [(3, "Polygon", ()), (4,), (5,)],
}


def model_wkt(text, code, branch):
    m = re.search(SPLIT, text)
    name, body = m.group(1), m.group(2)
    gtype = None
    if name.strip():
        keyword = re.sub(r"([\S]+)[\s\S]*", r"\1", name, 0, re.MULTILINE).upper()
        allowed = KEYWORDS if branch == -1 else FAMILY_KEYWORDS[branch]
        if keyword not in allowed:
            raise Exception(BAD_TYPE)
        gtype = KEYWORDS[keyword]
    parsers = {1: (CASE1, get_point), 2: (CASE2, get_line_string), 3: (CASE3, get_polygon)}
    for step in PLANS[branch]:
        if step[0] in parsers:
            pattern, parser = parsers[step[0]]
            found = re.search(pattern, body)
            if found and found.group(1):
                t = gtype or step[1]
                if t != step[1] and t not in step[2]:
                    raise Exception(BAD_TYPE)
                return model_normalise(t, parser(found.group(1)), code)
        elif step[0] == 4:
            members = collection_members(body)
            if members:
                return {"type": "GeometryCollection", "geometries": [model_loads(x) for x in members]}
        elif gtype != "GeometryCollection":  # the keyword is never replaced by MultiPolygon
            polygons = re.findall(CASE5, body)
            if polygons:
                return model_normalise("MultiPolygon", get_multipolygon(polygons), code)
    raise Exception(BAD_COORDS)


def model_free_text(text, code, branch):
    text = text.strip()
    text = re.sub(r"(\s*[,，]+\s*)+", ",", text)
    text = re.sub(r"[\s　]+", " ", text)
    tokens = re.split(r"[,\s]+", text, 0)
    n = len(tokens)
    if n == 1:
        return json.loads(shapely.to_geojson(shapely.from_wkb(tokens[0])))
    gtype = None
    if n == 2 and branch in (-1, 0):
        gtype = "Point"
    elif n % 2 == 0 and ((branch in (-1, 1) and n >= 4) or (branch == 2 and n >= 6) or branch == 0):
        gtype = {-1: "LineString", 0: "MultiPoint", 1: "LineString", 2: "Polygon"}[branch]
    if gtype is None:
        return model_normalise(None, None, code)
    pairs = ",".join("[{},{}]".format(tokens[2 * i], tokens[2 * i + 1]) for i in range(n // 2))
    if gtype == "Point":
        coords = json.loads("[{}]".format(",".join(tokens)))
    elif gtype == "Polygon":
        coords = json.loads("[[{}]]".format(pairs))
    else:
        coords = json.loads("[{}]".format(pairs))
    return model_normalise(gtype, coords, code)


def outcome(fn, *args):
    try:
        return "ok", repr(fn(*args))
    except Exception as e:  # noqa: BLE001 - the exception is the outcome
        return type(e), str(e)


def assert_same(text, code):
    expected = outcome(model_loads, text, code)
    got = outcome(Geometry.loads, text, code)
    assert got == expected, (text, code)


# ---- random texts -------------------------------------------------------------

CODES = st.sampled_from([-1, 0, 1, 2, None])
ALPHABET = " \t\n\u3000\u00a0\x85\x1c(),，;[]-+.0123456789eE\U0001F600" "POINTLSRGYMUCpointlsrgymuc\u0130\u0131\u017fx\""
NUMBERS = ["1", "-2.5", "0", "3e2", "1E-3", "007", "+1", ".5", "1.", "NaN", "-Infinity", "true", "null",
           "1.0", "-0.0", "123456789012345678901234", "1e999", ""]
WORDS = ["POINT", "MULTIPOINT", "LINESTRING", "MULTILINESTRING", "POLYGON", "MULTIPOLYGON",
         "GEOMETRYCOLLECTION", "point z", "Polygon", "pOınt", "POINTZ", "SRID=4326;POINT", "mULTIpOLYGON", "",
         "POINT Z", "LINESTRING M", "POLYGON ZM", "point zm", "MULTIPOINT\tZ", "POINT Z M", "POINT Zed",
         "GEOMETRYCOLLECTION Z"]
GOOD_NUMBERS = st.sampled_from(["1", "-2.5", "0", "3e2", "1.0", "-0.0", "2", "0.1"])
SOME_NUMBER = st.one_of(GOOD_NUMBERS, GOOD_NUMBERS, GOOD_NUMBERS, st.sampled_from(NUMBERS))
SPACES = st.sampled_from(["", "", " ", "\t", "\u3000", "\n"])
BLANKS = st.sampled_from(["", " ", "  ", "\t", "\n", "\u3000", " , ", ",", ",", ",", ", ", ",,", "， "])


@st.composite
def vertex_lists(draw):
    vertices = draw(st.lists(st.lists(SOME_NUMBER, min_size=1, max_size=3), min_size=1, max_size=5))
    seps = draw(st.lists(BLANKS, min_size=len(vertices), max_size=len(vertices)))
    inner = draw(SPACES) + "".join(" ".join(v) + s for v, s in zip(vertices, seps))
    return inner


@st.composite
def groups(draw, depth):
    if depth == 0:
        return draw(vertex_lists())
    parts = draw(st.lists(groups(depth - 1), min_size=1, max_size=3))
    seps = draw(st.lists(BLANKS, min_size=len(parts), max_size=len(parts)))
    body = "".join("(" + p + ")" + s for p, s in zip(parts, seps))
    if draw(st.integers(0, 3)) == 0:
        word = draw(st.sampled_from(WORDS))
        body = word + draw(SPACES) + body
    return body


@st.composite
def wkt_texts(draw):
    depth = draw(st.integers(0, 3))
    fitting = [["POINT", "MULTIPOINT", "LINESTRING"], ["MULTILINESTRING", "POLYGON"], ["MULTIPOLYGON"],
               ["GEOMETRYCOLLECTION"]][depth]
    word = draw(st.one_of(st.sampled_from(fitting + [""]), st.sampled_from(WORDS)))
    text = word + draw(SPACES) + "(" + draw(groups(depth)) + ")"
    if draw(st.integers(0, 3)) == 0:
        pos = draw(st.integers(0, len(text)))
        text = text[:pos] + draw(st.text(ALPHABET, max_size=4)) + text[pos:]
    return text


@st.composite
def free_texts(draw):
    count = draw(st.one_of(st.sampled_from([2, 4, 6, 8]), st.integers(1, 9)))
    tokens = draw(st.lists(SOME_NUMBER, min_size=count, max_size=count))
    return draw(BLANKS) + "".join(t + draw(BLANKS) for t in tokens)


FAST = settings(max_examples=1500, deadline=None, suppress_health_check=list(HealthCheck))


@FAST
@given(st.text(ALPHABET, max_size=30), CODES)
def test_random_text_matches_model(text, code):
    assert_same(text, code)


@FAST
@given(wkt_texts(), CODES)
def test_wkt_like_text_matches_model(text, code):
    assert_same(text, code)


@FAST
@given(free_texts(), CODES)
def test_free_text_matches_model(text, code):
    assert_same(text, code)


@FAST
@given(st.recursive(st.sampled_from(NUMBERS[:6]), lambda inner: st.lists(inner, max_size=3).map(
    lambda xs: "[" + ",".join(xs) + "]"), max_leaves=12), CODES)
def test_geojson_arrays_match_model(text, code):
    assert_same(text, code)


@pytest.mark.parametrize("text", [
    " " * 300 + ")(1 2)",
    "(" + "(1 2)" + " " * 300 + "x)",
    "((1 2)" + " " * 300,
    "[" * 3000,
    "(" * 3000,
    "Point" + " " * 300 + "(" * 300,
    "1" + " " * 300 + "x" + " ," * 300,
    "MULTIPOLYGON(" + "((1 2,3 4,5 6))" * 50 + " " * 300 + ")",
])
@pytest.mark.parametrize("code", [-1, 0, 1, 2])
def test_hostile_texts_match_model(text, code):
    assert_same(text, code)


@pytest.mark.parametrize("ch", [chr(c) for c in range(0x250)] + ["\u212a", "\u1e9b", "\ufb05"])
def test_type_word_letter_case_matches_re(ch):
    # Each letter of the type words replaced by one character: the member
    # is found exactly when `re` (IGNORECASE) finds it.
    for word in ("Point", "MultiLineString"):
        for i in range(len(word)):
            text = "(" + word[:i] + ch + word[i + 1:] + "(1 2,3 4))"
            assert_same(text, -1)


JSON_NUMBER = r"-?(0|[1-9][0-9]{0,24})(\.[0-9]{1,24})?([eE][-+]?[0-9]{1,3})?"


@FAST
@given(st.lists(st.one_of(st.from_regex(JSON_NUMBER, fullmatch=True), st.floats().map(repr)), min_size=3, max_size=3))
def test_numbers_read_as_the_json_reader_reads_them(tokens):
    # The third ordinate is carried as read, so its exact value and type show.
    tokens = [t.replace("inf", "Infinity").replace("nan", "NaN") for t in tokens]
    text = "POINT({})".format(" ".join(tokens))
    assert repr(Geometry.loads(text)["coordinates"][2]) == repr(json.loads(tokens[2]))
    assert_same(text, -1)
