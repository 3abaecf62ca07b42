"""Cost of a call through a class against a C builtin of the same arity, in one run.

Prints, per case, the time per call of each and their ratio (method / builtin).
The target is a ratio of at most 1.5.
"""
from timing import REPEAT, compare, say

from models.ellipsoid import Astronomy, Projection

ENV = {"Projection": Projection, "Astronomy": Astronomy}

CASES = [
    # (label, method call, builtin call with the same number of arguments)
    ("class method, 1 argument, tiny body", "Astronomy._Astronomy__solarMeanAnomaly(7.5)", "divmod(7.5, 2.0)"),
    ("class method, 2 arguments", "Projection.zone(116.4, 6)", "divmod(116.4, 6)"),
    ("class method, keyword argument", "Projection.zone(116.4, zoneCode=6)", "divmod(116.4, 6)"),
]

NUMBER = 200_000


def main():
    say(f"the time of a call written in the timed loop itself, against divmod's, {NUMBER:,} calls a repeat", REPEAT)
    print(f"{'call':<40} {'method ns':>10} {'builtin ns':>11} {'ratio':>7}")
    for label, method, builtin in CASES:
        m, b = compare([method, builtin], NUMBER, REPEAT, globals=ENV)
        print(f"{label:<40} {m * 1e9:8.1f}ns {b * 1e9:9.1f}ns {m / b:6.2f}x")


if __name__ == "__main__":
    main()
