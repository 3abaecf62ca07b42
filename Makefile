# Set-up, build, test and benchmark of models.ellipsoid.
# Every target installs what it needs first, so a fresh machine needs only `make test`
# or `make demo`. Stamps under .venv make a satisfied step a no-op.
SHELL := /bin/bash
ROOT := $(abspath .)
VENV := $(ROOT)/.venv
PY := $(VENV)/bin/python
BUILD := $(ROOT)/build/dev
PY312 := $(shell for p in $$(ls -d $$HOME/.pyenv/versions/3.12*/bin/python3.12 /root/.pyenv/versions/3.12*/bin/python3.12 2>/dev/null) $$(command -v python3.12 2>/dev/null); do "$$p" -c 'import sys; assert sys.version_info[:2] == (3, 12)' 2>/dev/null && echo "$$p" && break; done)
SYS_STAMP := $(VENV)/.system-stamp
DEPS_STAMP := $(VENV)/.deps-stamp
APT_PACKAGES := libgdal-dev gdal-bin g++ make libgeographiclib-dev

.PHONY: all setup build test sanitize demo bench clean

all: build

$(SYS_STAMP):
	@if ! command -v gdal-config >/dev/null 2>&1 || ! command -v g++ >/dev/null 2>&1 || \
	    ! { test -f /usr/include/GeographicLib/Geodesic.hpp && ls /usr/lib/*/libGeographicLib.so >/dev/null 2>&1; }; then \
	  echo "installing system packages: $(APT_PACKAGES)"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $(APT_PACKAGES); \
	fi
	@test -n "$(PY312)" || { echo "Python 3.12 not found (looked in ~/.pyenv/versions and PATH)"; exit 1; }
	$(PY312) -m venv $(VENV)
	@touch $@

$(DEPS_STAMP): $(SYS_STAMP) requirements.txt requirements-dev.txt
	$(PY) -m pip install -q --upgrade pip
	$(PY) -m pip install -q cmake ninja -r requirements.txt -r requirements-dev.txt "GDAL==$$(gdal-config --version)"
	@# The developer install: the venv's Python finds the package in this tree.
	echo "$(ROOT)" > "$$($(PY) -c 'import sysconfig; print(sysconfig.get_paths()["purelib"])')/models-ellipsoid-dev.pth"
	@touch $@

setup: $(DEPS_STAMP)

CONFIGURE := $(VENV)/bin/cmake -S . -G Ninja -DCMAKE_MAKE_PROGRAM=$(VENV)/bin/ninja \
	-DCMAKE_BUILD_TYPE=Release -DELLIPSOID_WERROR=ON -DPython_EXECUTABLE=$(PY)

build: $(DEPS_STAMP)
	@$(CONFIGURE) -B $(BUILD) >/dev/null
	@$(VENV)/bin/cmake --build $(BUILD)

test: build
	$(PY) -m pytest

# The safety tables under AddressSanitizer and UndefinedBehaviorSanitizer, built into a folder of its own whose
# models package goes first on PYTHONPATH (PYTHONSAFEPATH keeps the checkout's own models/ off the front of
# sys.path, for the children the tests start too). CPython does not link the sanitizer runtime, so it is preloaded,
# and libstdc++ with it, without which the first C++ throw aborts. PYTHONMALLOC=malloc hands CPython's objects to
# the sanitizer's allocator, so that a use of a freed Python object is reported; CPython leaks at exit by design.
# --capture=sys leaves the error output's descriptor alone: a report that ends the test run stays readable.
SAN_BUILD := $(ROOT)/build/sanitize
SAN_STAMP := $(VENV)/.sanitizer-stamp
SAN_TESTS = tests/test_safety_*.py tests/test_generator.py tests/test_spatial_engine_steps.py \
	tests/test_check_simple_line.py tests/test_check_passes.py tests/test_sanitizer_reports.py tests/test_spatial_memo.py

$(SAN_STAMP): $(SYS_STAMP)
	@for lib in libasan.so libubsan.so; do \
	  f=$$(g++ -print-file-name=$$lib); \
	  if [ "$$f" = "$$lib" ] || [ ! -e "$$f" ]; then \
	    v=$$(g++ -dumpversion | cut -d. -f1); \
	    echo "installing the sanitizer runtime: libgcc-$$v-dev"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libgcc-$$v-dev || exit 1; \
	    break; \
	  fi; \
	done
	@touch $@

sanitize: $(DEPS_STAMP) $(SAN_STAMP)
	@$(CONFIGURE) -B $(SAN_BUILD) -DELLIPSOID_SANITIZE=ON >/dev/null
	@$(VENV)/bin/cmake --build $(SAN_BUILD)
	LD_PRELOAD="$$(g++ -print-file-name=libasan.so):$$(g++ -print-file-name=libstdc++.so)" \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  PYTHONMALLOC=malloc PYTHONPATH=$(SAN_BUILD) PYTHONSAFEPATH=1 ELLIPSOID_SANITIZED=$(SAN_BUILD) \
	  $(PY) -m pytest --capture=sys -m "not no_sanitizer" $(SAN_TESTS)

demo: build
	$(PY) examples/tour.py

bench: build
	@for b in bench/bench_*.py; do echo "== $$b"; $(PY) "$$b" || exit 1; done

clean:
	rm -rf build models/*.so
