"""Package that carries the compiled extension ``models.ellipsoid``."""
