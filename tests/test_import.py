import sys

import pytest

from models import ellipsoid

CLASSES = ["Geometry", "Topology", "MapGrid", "Projection", "ProjectionHelper", "Astronomy"]


def test_module_attributes():
    assert ellipsoid.__all__ == CLASSES
    assert ellipsoid.__version__ == "2025.2.7"
    assert sys.modules["models.ellipsoid"] is ellipsoid
