#!/usr/bin/python3
"""Writes tests/common/numeric/single_reference.txt: cases of single-precision arithmetic as the
reference interpreter (python3-pcbasic, GW-BASIC compatible) computes them. The test suite checks
the game's own single-precision type against this table, so an ordinary test run needs no
interpreter.

    tools/single_reference.py [output]    (default tests/common/numeric/single_reference.txt)

Each line: an operation, its operands, then the interpreter's result. An operand is a constant as
it would stand in a program (400, 0.0001) or #XXXXXXXX, the four stored bytes of a value as one
hexadecimal number (byte 0 lowest). Real results are written the same lossless way, integer results
(CINT, and the comparison's -1 or 0) in decimal. The cases are drawn from a fixed seed, so the file
only changes when the cases or the interpreter do.
"""

import io
import os
import random
import sys

import pcbasic

SEED = 1981


def bits_of(mks):
    return '#%08X' % int.from_bytes(bytes(mks), 'little')


def as_basic(operand):
    """The operand as a BASIC expression: constants as written, stored bytes through CVS."""
    if not operand.startswith('#'):
        return operand
    raw = int(operand[1:], 16).to_bytes(4, 'little')
    return 'CVS(' + '+'.join('CHR$(%d)' % b for b in raw) + ')'


BINARY = {'+': '+', '-': '-', '*': '*', '/': '/', '<': '<'}
UNARY = {'cint': 'CINT', 'int': 'INT', 'fix': 'FIX', 'sin': 'SIN', 'cos': 'COS', 'atn': 'ATN',
         'sqr': 'SQR'}
INTEGER_RESULT = {'cint', '<'}


def evaluate(session, op, operands):
    args = [as_basic(a) for a in operands]
    if op == 'const':
        expression = args[0]
    elif op in BINARY:
        expression = '(%s)%s(%s)' % (args[0], BINARY[op], args[1])
    else:
        expression = '%s(%s)' % (UNARY[op], args[0])
    if op in INTEGER_RESULT:
        session.execute('R%%=%s' % expression)
        return str(session.evaluate('R%'))
    session.execute('R!=%s' % expression)
    return bits_of(session.evaluate('MKS$(R!)'))


def random_value(rng, low_exp, high_exp):
    exp = rng.randint(low_exp, high_exp)
    return '#%08X' % (exp << 24 | rng.getrandbits(24))


def near(rng, operand):
    """A value close to the operand, so that subtraction cancels most bits."""
    bits = int(operand[1:], 16)
    exp = (bits >> 24) + rng.choice((-1, 0, 0, 1))
    low = (bits & 0xFFFFFF) ^ rng.getrandbits(rng.randint(1, 12))
    return '#%08X' % (exp << 24 | low)


def cases():
    rng = random.Random(SEED)
    out = []
    # The scales of the strategic map, and where map points land on it.
    for extent, pixels in ((400, 180), (360, 180), (640, 320), (500, 180), (1000, 180),
                           (300, 180), (960, 320), (700, 320), (180, 180), (1, 180)):
        out.append(('/', (str(extent), str(pixels))))
    # Constants the rules use.
    for c in ('0.0001', '1.56976', '0.1', '0.25', '0.35', '0.5', '1.5', '3.141593', '1.33333',
              '0.2', '0.7', '0.15', '0.3', '0.4', '0.125', '7000', '3000', '4.5', '60', '180',
              '1.047198', '2.094395', '4.188790', '5.235988', '1E-3', '2.5E2', '0.10', '1.0000000'):
        out.append(('const', (c,)))
    for _ in range(40):
        digits = str(rng.randint(1, 9999999))
        point = rng.randint(0, len(digits))
        text = digits[:point] + '.' + digits[point:]
        if rng.random() < 0.3:
            text += 'E%d' % rng.randint(-8, 8)
        out.append(('const', (text,)))
    # Arithmetic on values of every size the rules meet, and on random ones.
    for op in '+-*/':
        for _ in range(250):
            a = random_value(rng, 0x70, 0x90)
            b = near(rng, a) if op in '+-' and rng.random() < 0.5 else random_value(rng, 0x70, 0x90)
            if op in '+-' and rng.random() < 0.5:
                b = '#%08X' % (int(b[1:], 16) ^ 0x800000)
            out.append((op, (a, b)))
        for _ in range(30):
            out.append((op, (str(rng.randint(-32768, 32767)), str(rng.randint(1, 32767)))))
    for _ in range(60):
        a = random_value(rng, 0x70, 0x90)
        b = a if rng.random() < 0.2 else random_value(rng, 0x70, 0x90)
        if rng.random() < 0.3:
            b = '#%08X' % (int(b[1:], 16) ^ 0x800000)
        out.append(('<', (a, b)))
    out.append(('<', ('0', '#00000000')))
    # Conversions to integer, halves among them.
    for op in ('cint', 'int', 'fix'):
        for v in ('2.5', '-2.5', '0.5', '-0.5', '1.4999', '-1.4999', '143.75', '32766.6', '-0.1',
                  '0.4999999', '81', '-81'):
            out.append((op, (v,)))
        for _ in range(60):
            out.append((op, (random_value(rng, 0x70, 0x8E),)))
    # The functions, over the arguments the rules give them and random ones.
    for op in ('sin', 'cos'):
        for h in range(1, 7):
            out.append((op, ('#%08X' % 0,)) if h == 1 else (op, (None, h)))
        for _ in range(60):
            out.append((op, (random_value(rng, 0x70, 0x83),)))
    for _ in range(80):
        out.append(('atn', (random_value(rng, 0x70, 0x8A),)))
    for v in ('2', '25', '15000', '15001', '30000', '1', '0.25'):
        out.append(('sqr', (v,)))
    for _ in range(80):
        out.append(('sqr', (str(rng.randint(1, 30000)),)))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, '..', 'tests', 'common', 'numeric', 'single_reference.txt')
    lines = ['# Written by tools/single_reference.py from the reference interpreter; do not edit.']
    printed = io.BytesIO()
    # No keyboard, and anything the interpreter prints (an error message) is caught and refused.
    with pcbasic.Session(input_streams=None, output_streams=printed) as session:
        # The heading angles as the set-up program computes them: (60 * h - 60) * 3.141593 / 180.
        angles = {}
        for h in range(1, 7):
            session.execute('A!=(60*%d-60)*3.141593/180' % h)
            angles[h] = bits_of(session.evaluate('MKS$(A!)'))
        for op, operands in cases():
            if operands[0] is None:
                operands = (angles[operands[1]],)
            result = evaluate(session, op, operands)
            lines.append(' '.join((op,) + tuple(operands) + (result,)))
    if printed.getvalue().strip():
        sys.exit('the interpreter reported: %r' % printed.getvalue()[:200])
    with open(target, 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
