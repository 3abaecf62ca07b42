"""Sequences written in Python that also read as numbers, shared by the tests and the sweeps (whose reproductions
carry this source as it stands here)."""


class SeqOf:
    """A sequence written in Python whose * repeats it, as a list's does."""

    def __init__(self, items=()):
        self.items = list(items)

    def __getitem__(self, i):
        return self.items[i]

    def __len__(self):
        return len(self.items)

    def __mul__(self, n):
        return type(self)(self.items * n)

    __rmul__ = __mul__
