"""Every Python example of the README runs as written, in a fresh namespace, and every value its
comments state is the value the line gives."""
import ast
import io
import os
import re
import tokenize

import pytest

README = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "README.md")


def python_blocks():
    with open(README, encoding="utf-8") as f:
        text = f.read()
    return re.findall(r"^```python\n(.*?)^```", text, re.DOTALL | re.MULTILINE)


def comments(code):
    """The comment of each line of `code` that has one, by line number."""
    return {tok.start[0]: tok.string[1:].strip()
            for tok in tokenize.generate_tokens(io.StringIO(code).readline) if tok.type == tokenize.COMMENT}


def run_checked(code, name):
    """Runs `code` statement by statement; an expression whose line ends in a comment must give the
    value that comment writes as a Python literal. Returns how many values were checked."""
    stated = comments(code)
    namespace = {"__name__": "readme_example"}
    checked = 0
    for statement in ast.parse(code).body:
        comment = stated.get(statement.end_lineno)
        if comment is None:
            exec(compile(ast.Module([statement], []), name, "exec"), namespace)
            continue
        assert isinstance(statement, ast.Expr), f"{name}, line {statement.lineno}: a comment on a statement"
        expected = ast.literal_eval(comment)  # a comment that is no literal states no checkable value
        got = eval(compile(ast.Expression(statement.value), name, "eval"), namespace)
        assert got == expected and repr(got) == repr(expected), f"{name}, line {statement.lineno}: {got!r}"
        checked += 1
    return checked


def test_readme_has_python_examples():
    assert python_blocks()


@pytest.mark.parametrize("index", range(len(python_blocks())))
def test_readme_example_gives_its_stated_values(index):
    assert run_checked(python_blocks()[index], f"README.md example {index + 1}")


@pytest.mark.parametrize("code", [
    "6 * 7  # 41",
    "(0.1 + 0.2, 'x')  # (0.3, 'x')",
    "{'a': 1.0}  # {'a': 1}",
])
def test_a_wrong_stated_value_fails(code):
    with pytest.raises(AssertionError):
        run_checked(code, "example")
