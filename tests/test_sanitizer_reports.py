"""How `make sanitize` judges a child: a sanitizer report fails its test, even from a process the child forked
and whatever the child's status; a crash in code other than the module's (as GEOS crashes in the package's own
calls that the safety tables make beside the module's) is left to the test, as in the plain build. Each case writes
or reads through libc's memmove, which AddressSanitizer checks, from a child of the sanitizer run."""
import pytest

from conftest import SANITIZED, run_child

pytestmark = pytest.mark.skipif(not SANITIZED, reason="only under make sanitize")

PRELUDE = """
import ctypes, os
libc = ctypes.CDLL(None)
libc.malloc.restype = ctypes.c_void_p

def overflow():
    ctypes.memmove(libc.malloc(8), b"x" * 16, 16)

def in_fork(call):
    pid = os.fork()
    if pid == 0:
        call()
        os._exit(0)
    os.waitpid(pid, 0)
"""


@pytest.mark.parametrize("code", ["overflow()", "in_fork(overflow)"], ids=["in the child", "in a forked process"])
def test_a_report_fails_the_child(code):
    with pytest.raises(AssertionError, match="AddressSanitizer: heap-buffer-overflow"):
        run_child(code, prelude=PRELUDE)


def test_a_crash_outside_the_module_is_the_tests_to_judge():
    done = run_child("in_fork(lambda: ctypes.string_at(8))\nprint('survived')", prelude=PRELUDE, check=True)
    assert "AddressSanitizer: SEGV" in done.stderr and done.stdout == "survived\n"
