#!/usr/bin/env python3
"""Regenerates the expected pictures of the drawing tests with PC-BASIC (python3-pcbasic).

Each case file (*.case) is a list of drawing steps, one a line, and expectation blocks:

  line X1 Y1 X2 Y2 C          box X1 Y1 X2 Y2 C         ellipse X Y R C ASPECT
  draw TURTLE-STRING          fill X Y FILL BORDER      pset X Y C
  capture X1 Y1 X2 Y2 SLOT    place X Y SLOT            cls
  picture X Y W H    followed by H rows of W digits: pixels set one by one (as by PSET)
  expect X Y W H     followed by H rows of W digits: the pixels of that rectangle
  image SLOT N       followed by the N words of a captured image, 16 a line
  pen                followed by a line "X Y": the last point referenced

This script turns every case into a BASIC program (left in bas/, not kept in git, to run or read),
runs it headless, and rewrites the expectation blocks from what BASIC drew. The tests read the case
files only.

Usage: make_goldens.py [case ...]   (default: every *.case beside this script)
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MARK = "@@"


def image_words(x1, y1, x2, y2):
    w, h = abs(x2 - x1) + 1, abs(y2 - y1) + 1
    return (4 + (w * 2 + 7) // 8 * h + 1) // 2


def parse(path):
    """Returns the steps: (line text, kind, args), without the payloads of expectation blocks."""
    with open(path) as f:
        lines = f.read().split("\n")
    steps = []
    i = 0

    def skip_payload(limit):
        nonlocal i
        while limit > 0 and i < len(lines) and lines[i].strip() and all(
                c.isdigit() or c in " -" for c in lines[i]):
            i += 1
            limit -= 1

    while i < len(lines):
        text = lines[i].rstrip()
        i += 1
        kind, _, rest = text.partition(" ")
        if not text or text.startswith("#"):
            kind = "text"
        elif kind in ("expect", "picture"):
            skip_payload(int(rest.split()[3]))
        elif kind == "image":
            rest = rest.split()[0]
            skip_payload(len(lines))
        elif kind == "pen":
            skip_payload(1)
        steps.append((text, kind, rest))
    while steps and steps[-1][1] == "text" and not steps[-1][0]:
        steps.pop()
    return steps


# The BASIC statement of each drawing step, filled in with the step's arguments.
STATEMENTS = {
    "line": "LINE (%s,%s)-(%s,%s),%s",
    "box": "LINE (%s,%s)-(%s,%s),%s,B",
    "ellipse": "CIRCLE (%s,%s),%s,%s,,,%s",
    "fill": "PAINT (%s,%s),%s,%s",
    "pset": "PSET (%s,%s),%s",
    "capture": "GET (%s,%s)-(%s,%s),A%s%%",
    "place": "PUT (%s,%s),A%s%%,XOR",
    "cls": "CLS",
}


def read_rows(path):
    """The payload rows of each picture step, in order."""
    with open(path) as f:
        lines = f.read().split("\n")
    pictures = []
    for i, text in enumerate(lines):
        if text.startswith("picture "):
            h = int(text.split()[4])
            pictures.append(lines[i + 1:i + 1 + h])
    return pictures


def to_basic(steps, pictures):
    out = ["SCREEN 1: CLS", 'OPEN "OUT.TXT" FOR OUTPUT AS #1']
    slots = {}
    for _, kind, rest in steps:
        if kind == "capture":
            a = [int(v) for v in rest.split()]
            slots[a[4]] = max(slots.get(a[4], 0), image_words(*a[:4]))
    out += ["DIM A%d%%(%d)" % (s, n) for s, n in sorted(slots.items())]
    for _, kind, rest in steps:
        a = rest.split() if rest else []
        if kind in STATEMENTS:
            out.append(STATEMENTS[kind] % tuple(a))
        elif kind == "draw":
            out.append('DRAW "%s"' % rest)
        elif kind == "picture":
            x, y, w, h = (int(v) for v in a)
            out.append("FOR Y=%d TO %d: READ R$: FOR X=%d TO %d: PSET (X,Y),ASC(MID$(R$,X-%d,1))-48"
                       % (y, y + h - 1, x, x + w - 1, x - 1))
            out.append("NEXT: NEXT")
            out += ['DATA "%s"' % row for row in pictures.pop(0)]
        elif kind == "expect":
            x, y, w, h = (int(v) for v in a)
            out.append('PRINT #1, "%s"' % MARK)
            out.append("FOR Y=%d TO %d: FOR X=%d TO %d: PRINT #1, CHR$(48+POINT(X,Y));: "
                       "IF (X-%d) MOD 64 = 63 THEN PRINT #1, \"\"" % (y, y + h - 1, x, x + w - 1, x))
            out.append('NEXT: PRINT #1, "": NEXT')
        elif kind == "image":
            out.append('PRINT #1, "%s"' % MARK)
            out.append("FOR I=0 TO %d: W=A%s%%(I): IF W<0 THEN W=W+65536" % (
                slots[int(a[0])] - 1, a[0]))
            out.append("PRINT #1, W: NEXT")
        elif kind == "pen":
            out.append('PRINT #1, "%s"' % MARK)
            out.append("PRINT #1, POINT(0); POINT(1)")
        elif kind != "text":
            raise SystemExit("unknown step: " + kind)
    out += ["CLOSE #1", "SYSTEM"]
    return "".join("%d %s\r\n" % (10 * (n + 1), s) for n, s in enumerate(out))


def run_basic(program):
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "PROG.BAS"), "w", newline="") as f:
            f.write(program)
        run = subprocess.run(["pcbasic", "PROG.BAS", "--interface=none", "--quit=True"],
                             cwd=tmp, check=True, timeout=600, capture_output=True, text=True)
        with open(os.path.join(tmp, "OUT.TXT"), "rb") as f:
            data = f.read().replace(b"\x1a", b"").decode("ascii")
    return data.split(MARK)[1:], run.stdout + run.stderr


def rewrite(path):
    steps = parse(path)
    name = os.path.splitext(os.path.basename(path))[0]
    program = to_basic(steps, read_rows(path))
    os.makedirs(os.path.join(HERE, "bas"), exist_ok=True)
    with open(os.path.join(HERE, "bas", name + ".bas"), "w") as f:
        f.write(program.replace("\r\n", "\n"))
    pictures = read_rows(path)
    results, messages = run_basic(program)
    wanted = sum(1 for _, kind, _ in steps if kind in ("expect", "image", "pen"))
    if len(results) != wanted:
        # BASIC stopped early: an error in a step; its message names the line of bas/NAME.bas.
        raise SystemExit("%s: BASIC gave %d of %d results\n%s" % (
            path, len(results), wanted, messages))
    results = iter(results)
    out = []
    for text, kind, rest in steps:
        if kind == "picture":
            out.append(text)
            out += pictures.pop(0)
        elif kind == "expect":
            x, y, w, h = (int(v) for v in rest.split())
            digits = "".join(c for c in next(results) if not c.isspace())
            if len(digits) != w * h:
                raise SystemExit("%s: expected %d pixels, got %d" % (path, w * h, len(digits)))
            out.append(text)
            out += [digits[r * w:(r + 1) * w] for r in range(h)]
        elif kind == "image":
            words = next(results).split()
            out.append("image %s %d" % (rest, len(words)))
            out += [" ".join(words[i:i + 16]) for i in range(0, len(words), 16)]
        elif kind == "pen":
            out.append(text)
            out.append(" ".join(next(results).split()))
        else:
            out.append(text)
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    cases = sys.argv[1:] or sorted(
        os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".case"))
    for case in cases:
        print("regenerating", os.path.basename(case))
        rewrite(case)


if __name__ == "__main__":
    main()
