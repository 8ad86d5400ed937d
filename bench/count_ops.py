#!/usr/bin/env python3
# Vector instructions per term of the field sum in the fast pass of the
# walkers on the multipliers, from the disassembly of their objects:
#   python3 bench/count_ops.py build/CMakeFiles/zarion_exact.dir/src/engines/tracer/Kernels8Exact.cpp.o ...
# The fast pass is the innermost backward branch whose range holds the root
# estimate (vrsqrt14pd, vrsqrtps) and no vsqrtpd (the careful pass falls back
# to the divider). Everything from the branch target to the branch counts:
# vector (v*), mask (k*) and scalar (the rest: the loop itself). GroupLanes
# does two vectors of terms an iteration, InTurn one; GroupLanes is taken with
# a line in every lane, and the loop over lines (it calls out) is left out.
import re, subprocess, sys

ARITH = {2: 'root', 3: 'rootCharge', 4: 'multipliers'}


def functions(obj):
    out = subprocess.run(['objdump', '-d', '--no-show-raw-insn', '-C', obj],
                         capture_output=True, text=True, check=True).stdout
    funcs, cur = {}, None
    for line in out.splitlines():
        m = re.match(r'^([0-9a-f]+) <(.*)>:$', line)
        if m:
            cur = m.group(2)
            funcs[cur] = []
            continue
        m = re.match(r'^\s+([0-9a-f]+):\s+(\S+)\s*(.*)$', line)
        if m and cur:
            funcs[cur].append((int(m.group(1), 16), m.group(2), m.group(3)))
    return funcs


def loops(ins):
    res = []
    for a, mn, ops in ins:
        if mn.startswith('j'):
            m = re.match(r'([0-9a-f]+) <', ops)
            if m and int(m.group(1), 16) < a:
                t = int(m.group(1), 16)
                body = [x for x in ins if t <= x[0] <= a]
                res.append((t, a, body))
    return res


def count(body):
    v = sum(1 for _, mn, _ in body if mn.startswith('v'))
    k = sum(1 for _, mn, _ in body if mn.startswith('k'))
    s = len(body) - v - k
    # copies from register to register, which the renamer may take
    mv = sum(1 for _, mn, ops in body
             if re.match(r'vmov(apd|aps|dqa64|dqa|dqu64)$', mn) and '(' not in ops)
    shifts = sum(1 for _, mn, _ in body if mn in ('vpaddq', 'vpsubq'))
    return v, k, s, mv, shifts


def main():
    for obj in sys.argv[1:]:
        funcs = functions(obj)
        est = 'vrsqrt14pd' if 'Kernels8' in obj else 'vrsqrtps'
        for name, ins in sorted(funcs.items()):
            m = re.search(r'(GroupLanes|InTurn)<[^,]+, \(Arith\)(\d), (\d)>::walk', name)
            lanes = '8' if 'Kernels8' in obj else '4'
            if not m or not (m.group(1) == 'GroupLanes' and m.group(3) == lanes or
                             m.group(1) == 'InTurn' and m.group(3) == '1'):
                continue
            cands = []
            for t, a, body in loops(ins):
                mns = [mn for _, mn, _ in body]
                if est in mns and 'vsqrtpd' not in mns and 'call' not in mns:
                    cands.append((a - t, t, a, body))
            # innermost: no other candidate strictly inside
            inner = [c for c in cands
                     if not any(o[1] >= c[1] and o[2] <= c[2] and o is not c for o in cands)]
            terms = 2 if m.group(1) == 'GroupLanes' else 1
            for _, t, a, body in sorted(inner, key=lambda c: c[1]):
                v, k, s, mv, sh = count(body)
                ests = sum(1 for _, mn, _ in body if mn == est)
                print(f"{obj.split('/')[-1]:22s} {m.group(1)}<{ARITH[int(m.group(2))]}, G={m.group(3)}>"
                      f" loop {t:x}-{a:x}: {ests} estimates, vector {v} mask {k} scalar {s}"
                      f" per iteration; per term: vector {v / terms:g}"
                      f" (copies {mv / terms:g}, exponent adds {sh / terms:g},"
                      f" other {(v - mv) / terms:g}) mask {k / terms:g} scalar {s / terms:g}")


main()
