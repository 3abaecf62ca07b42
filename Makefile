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

.PHONY: all setup build test demo bench clean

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

build: $(DEPS_STAMP)
	@$(VENV)/bin/cmake -S . -B $(BUILD) -G Ninja -DCMAKE_MAKE_PROGRAM=$(VENV)/bin/ninja \
	  -DCMAKE_BUILD_TYPE=Release -DELLIPSOID_WERROR=ON -DPython_EXECUTABLE=$(PY) >/dev/null
	@$(VENV)/bin/cmake --build $(BUILD)

test: build
	$(PY) -m pytest

demo: build
	$(PY) examples/tour.py

bench: build
	@for b in bench/bench_*.py; do echo "== $$b"; $(PY) "$$b" || exit 1; done

clean:
	rm -rf build models/*.so
