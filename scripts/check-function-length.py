#!/usr/bin/env python3
"""Fails when a function in a widget folder (`qt/`) is longer than MAX_LINES.

A function's length counts its lines from the first line of its declaration to
its closing brace. Functions are found by counting braces over the file with
comments, strings and character literals blanked out: a brace that opens at
namespace or class level after a parameter list starts a function; lambdas and
local classes inside it count as part of it.
"""
import pathlib
import re
import sys

MAX_LINES = 60
ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("app", "catalogue", "engine", "events", "foundation", "importer", "windows")
# Functions allowed to be longer, by file and name; none today, and the list
# is for a reasoned exception, never for code not yet split.
KNOWN_LONG = set()

# Blanks out comments and literals, keeping the line breaks.
TOKENS = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)


def blank(text):
    text = TOKENS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
    return re.sub(r"^[ \t]*#[^\n]*", lambda m: " " * len(m.group(0)), text, flags=re.M)


SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b[^()]*$|^\s*extern\s*$")
# What ends the head of a function body: its parameter list, a qualifier, or
# the last brace initializer of a constructor.
BODY = re.compile(r"(\)|\}|\bconst|\boverride|\bfinal|\bnoexcept|\bmutable)\s*$")
ACCESS = re.compile(r"^\s*(public|private|protected)?\s*(slots|Q_SLOTS|signals|Q_SIGNALS)?\s*$")


def brace_kind(head, scopes):
    """What a brace opening at declaration level after `head` starts."""
    if scopes and scopes[-1] == "other":
        return "other"
    if head.count("(") != head.count(")"):
        return "other"  # a lambda inside an initializer
    if SCOPE.search(head.split("(")[0]):
        return "scope"
    if ")" in head and BODY.search(head):
        return "function"
    return "other"  # a brace initializer


def functions(text):
    """(name, first line, last line) of each function defined in `text`."""
    code = blank(text)
    scopes = []  # for each open brace: 'scope', 'function' or 'other'
    statement_start = 0  # where the declaration being read began
    function_start = None
    for i, c in enumerate(code):
        inside_function = "function" in scopes
        if c == "{":
            if inside_function:
                scopes.append("other")
                continue
            head = code[statement_start:i]
            kind = brace_kind(head, scopes)
            scopes.append(kind)
            if kind == "function":
                function_start = statement_start + (len(head) - len(head.lstrip()))
            if kind != "other":
                statement_start = i + 1
        elif c == "}":
            kind = scopes.pop() if scopes else "scope"
            if kind == "function" and function_start is not None:
                first = code.count("\n", 0, function_start) + 1
                last = code.count("\n", 0, i) + 1
                name = re.sub(r"\s+", " ", code[function_start:code.find("(", function_start)].strip())
                yield name, first, last
                function_start = None
            if kind != "other" and "function" not in scopes:
                statement_start = i + 1
        elif c == ";" and not inside_function and (not scopes or scopes[-1] != "other"):
            statement_start = i + 1
        elif c == ":" and not inside_function and code[i + 1:i + 2] != ":" and code[i - 1:i] != ":":
            if ACCESS.match(code[statement_start:i]) and code[statement_start:i].strip():
                statement_start = i + 1


def main():
    long_ones = []
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).glob("**/qt/*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for name, first, last in functions(path.read_text(encoding="utf-8")):
                lines = last - first + 1
                if lines > MAX_LINES and (str(path.relative_to(ROOT)), name) not in KNOWN_LONG:
                    long_ones.append((lines, f"{path.relative_to(ROOT)}:{first}: {name} has {lines} lines"))
    for _, message in sorted(long_ones, reverse=True):
        print(message, file=sys.stderr)
    if long_ones:
        print(f"Split the functions above: at most {MAX_LINES} lines each in the qt/ folders.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
