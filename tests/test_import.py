"""Start-up: the module's import, re-import, reload, guards and failure clean-up."""
import builtins
import datetime
import importlib
import sys
import textwrap

import dateutil.tz
import pytest

from models import ellipsoid

CLASSES = ["Geometry", "Topology", "MapGrid", "Projection", "ProjectionHelper", "Astronomy"]
IMPORTED = ["collections", "json", "math", "re", "sys", "dataclass", "datetime", "heappop", "heappush", "Iterator",
            "Any", "pygml", "pytz", "shapely", "tz", "parser", "etree", "osr", "ogr"]


def test_module_attributes():
    assert ellipsoid.__all__ == CLASSES
    assert ellipsoid.__version__ == "2025.2.7"
    assert isinstance(ellipsoid.__author__, str) and isinstance(ellipsoid.__copyright__, str)
    assert sys.modules["models.ellipsoid"] is ellipsoid
    assert ellipsoid.datetime is datetime.datetime
    assert ellipsoid.tz is dateutil.tz
    assert not hasattr(ellipsoid, "CRS")
    assert not hasattr(ellipsoid, "__path__")
    assert ellipsoid.__builtins__ is builtins


def test_namespace_order():
    own = [k for k in vars(ellipsoid) if k not in
           ("__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__", "__builtins__", "__cached__")]
    assert own == ["__version__", "__author__", "__copyright__", "__all__"] + IMPORTED + CLASSES


def test_module_doc_lists_the_classes():
    lines = ellipsoid.__doc__.splitlines()
    assert lines[0].endswith("\uff1a")
    assert [line.split(" - ")[0] for line in lines[1:]] == CLASSES
    assert all(line.endswith("\uff1b") for line in lines[1:-1])


def test_no_function_of_its_own():
    for name, value in vars(ellipsoid).items():
        if callable(value) and not isinstance(value, type):
            assert name in IMPORTED


def test_star_import_binds_the_classes():
    ns = {}
    exec("from models.ellipsoid import *", ns)
    assert sorted(k for k in ns if k != "__builtins__") == sorted(CLASSES)


def test_reimport_and_reload_keep_the_module_and_classes():
    classes = [getattr(ellipsoid, c) for c in CLASSES]
    assert importlib.import_module("models.ellipsoid") is ellipsoid
    saved = sys.modules.pop("models.ellipsoid")
    try:
        again = importlib.import_module("models.ellipsoid")
        assert again is ellipsoid
    finally:
        sys.modules["models.ellipsoid"] = saved
    assert importlib.reload(ellipsoid) is ellipsoid
    assert [getattr(ellipsoid, c) for c in CLASSES] == classes
    assert ellipsoid.__version__ == "2025.2.7"


@pytest.mark.parametrize("package", ["osgeo", "pygml", "pytz", "shapely", "dateutil", "lxml"])
def test_missing_package_fails_the_import_and_leaves_nothing(run_python, package):
    result = run_python(f"""
        import sys, traceback
        sys.modules[{package!r}] = None
        try:
            import models.ellipsoid
        except ModuleNotFoundError as exc:
            names = [f.name for f in traceback.extract_tb(exc.__traceback__)]
            assert "init models.ellipsoid" in names, names
        else:
            raise SystemExit("imported although {package} is missing")
        assert "models.ellipsoid" not in sys.modules
        del sys.modules[{package!r}]
        import models.ellipsoid
        assert models.ellipsoid.Geometry.__module__ == "models.ellipsoid"
        print("ok")
    """)
    assert result.stdout.strip() == "ok", result.stderr


@pytest.mark.parametrize("hide, missing", [
    ("del shapely.lib._C_API", "shapely's C interface shapely.lib._C_API"),
    ("shapely.lib.__file__ = None", "the file of shapely.lib"),
    ("shapely.lib.__file__ = '/nonexistent/lib.so'", "shapely.lib's loaded library"),
], ids=["C interface", "no file", "not loaded"])
def test_what_the_nesting_measures_need_of_shapely_fails_the_import_when_missing(run_python, hide, missing):
    # Without it no shapely geometry could be measured, and deep collections would reach GEOS unmeasured.
    result = run_python(f"""
        import shapely.lib
        {hide}
        try:
            import models.ellipsoid
        except ImportError as exc:
            print(type(exc).__name__, exc)
        import sys
        print("models.ellipsoid" in sys.modules)
    """)
    assert result.stdout.splitlines() == [
        f"ImportError cannot measure the nesting of shapely geometries: {missing} not found", "False"], result.stderr


@pytest.mark.parametrize("error, seen", [("AttributeError", "ImportError"), ("KeyboardInterrupt", "KeyboardInterrupt"),
                                         ("MemoryError", "MemoryError")])
def test_only_a_lookup_error_of_what_the_nesting_measures_need_becomes_importerror(run_python, error, seen):
    # Anything else raised while it is looked up (an interruption, MemoryError) fails the import as it is.
    result = run_python(f"""
        import shapely.lib
        del shapely.lib.__file__
        def __getattr__(name):
            raise {error}("raised by shapely.lib")
        shapely.lib.__getattr__ = __getattr__
        try:
            import models.ellipsoid
        except BaseException as exc:
            print(type(exc).__name__)
    """)
    assert result.stdout.splitlines() == [seen], result.stderr


def test_missing_name_in_a_package(run_python):
    result = run_python("""
        import sys, types
        sys.modules["dateutil"] = types.ModuleType("dateutil")
        try:
            import models.ellipsoid
        except ImportError as exc:
            print(exc)
    """)
    assert result.stdout.strip().startswith("cannot import name"), result.stderr


def test_loaded_under_another_name(run_python):
    result = run_python("""
        import importlib.util, sys, glob
        path = glob.glob("models/ellipsoid*.so")[0]
        spec = importlib.util.spec_from_file_location("ellipsoid", path)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        assert mod.__name__ == "ellipsoid"
        assert sys.modules["models.ellipsoid"] is mod
        assert mod.Projection.__module__ == "models.ellipsoid"
        assert mod.Geometry.loads.__module__ == "models.ellipsoid"
        print("ok")
    """)
    assert result.stdout.strip() == "ok", result.stderr


def test_failed_start_under_another_name_leaves_no_fixed_key(run_python):
    result = run_python("""
        import importlib.util, sys, glob
        sys.modules["osgeo"] = None
        path = glob.glob("models/ellipsoid*.so")[0]
        spec = importlib.util.spec_from_file_location("ellipsoid", path)
        try:
            mod = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(mod)
        except ImportError:
            pass
        assert "models.ellipsoid" not in sys.modules
        print("ok")
    """)
    assert result.stdout.strip() == "ok", result.stderr


def test_second_interpreter_is_refused(run_python):
    pytest.importorskip("_testcapi", reason="the host has no test C API to start a sub-interpreter")
    result = run_python("""
        import _testcapi
        import models.ellipsoid
        print(_testcapi.run_in_subinterp("import models.ellipsoid"))
    """)
    assert result.stdout.strip() == "-1"
    assert ("Interpreter change detected - this module can only be loaded into one interpreter per process."
            in result.stderr)


def test_second_interpreter_is_refused_after_a_failed_start(run_python):
    pytest.importorskip("_testcapi", reason="the host has no test C API to start a sub-interpreter")
    result = run_python("""
        import sys, _testcapi
        sys.modules["pytz"] = None
        try:
            import models.ellipsoid
        except ImportError:
            pass
        print(_testcapi.run_in_subinterp("import models.ellipsoid"))
    """)
    assert result.stdout.strip() == "-1"
    assert "Interpreter change detected" in result.stderr



# What start-up reads for the direct roads: the modules that define the package's functions (here shapely.io,
# imported afresh through a finder that raises) and NumPy's error state (here the context variable numpy.errstate
# sets); each fault is mended once the import is over.
FAULTS = {
    "module": ("""
        import sys, shapely.io
        own_module = sys.modules.pop("shapely.io")
        class Finder:
            @staticmethod
            def find_spec(name, path=None, target=None):
                if name == "shapely.io":
                    raise {error}("raised while importing shapely.io")
        sys.meta_path.insert(0, Finder)
    """, "sys.meta_path.remove(Finder); sys.modules['shapely.io'] = own_module"),
    "numpy state": ("""
        import numpy._core._ufunc_config as config
        own_variable = config._extobj_contextvar
        del config._extobj_contextvar
        def __getattr__(name):
            raise {error}("raised by numpy")
        config.__getattr__ = __getattr__
    """, "config._extobj_contextvar = own_variable; del config.__getattr__"),
}
# Once imported: whether fromShapely's road is closed (shapely.io.to_geojson's code runs), and that check and
# buffer answer, NumPy's state set back after them.
AFTER = """
    import sys, numpy, shapely
    from models.ellipsoid import Geometry, Topology
    codes = []
    sys.setprofile(lambda frame, event, arg: codes.append(frame.f_code.co_name) if event == "call" else None)
    Geometry.fromShapely(shapely.Point(1, 2))
    sys.setprofile(None)
    print("to_geojson" in codes)
    bow_ties = [[[0.0, 0.0], [s, s], [s, 0.0], [0.0, s]] for s in (1e300, 3.0, 2.0)]
    with numpy.errstate(all="ignore"):
        print(Topology.check([{"type": "LineString", "coordinates": c} for c in bow_ties], 8)["line"][-1]["flag"])
    print(numpy.geterr() == {"divide": "warn", "over": "warn", "under": "ignore", "invalid": "warn"})
    print(Topology.buffer({"type": "Point", "coordinates": [0.0, 0.0]}, 1.0).geom_type)
"""


@pytest.mark.parametrize("where, error, fails, road_closed", [
    ("module", "ImportError", False, True), ("module", "KeyboardInterrupt", True, None),
    ("module", "MemoryError", True, None),
    ("numpy state", "AttributeError", False, False), ("numpy state", "KeyboardInterrupt", True, None),
    ("numpy state", "MemoryError", True, None), ("numpy state", "OSError", True, None),
])
def test_a_failed_read_for_a_direct_road_closes_it_only_where_expected(run_python, where, error, fails, road_closed):
    # What another version of a package gives (a module or a name missing) closes the roads, and the module works
    # as ever; anything else (an interruption, MemoryError) fails the import.
    fault, mend = FAULTS[where]
    result = run_python("".join(textwrap.dedent(part) for part in [fault.format(error=error), f"""
        import sys
        try:
            import models.ellipsoid
        except BaseException as exc:
            print(type(exc).__name__, "models.ellipsoid" in sys.modules)
            raise SystemExit
        {mend}
    """, AFTER]))
    expected = [f"{error} False"] if fails else [str(road_closed), "SelfIntersection", "True", "Polygon"]
    assert result.stdout.splitlines() == expected, result.stderr
