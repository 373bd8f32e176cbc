#!/usr/bin/env python3
"""Writes data/mahjong/<file> for every design and prints what each holds.

Usage: tools/layouts/make_layouts.py [--check]   (--check writes nothing)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import layoutlib  # noqa: E402
from designs import DESIGNS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def main():
    write = '--check' not in sys.argv
    bad = 0
    for file, name, drawing in DESIGNS:
        try:
            values = layoutlib.parse(drawing)
            layoutlib.check(values)
        except layoutlib.DesignError as error:
            print(f'{file:16} {name:10} REFUSED: {error}')
            bad += 1
            continue
        print(f'{file:16} {name:10} 144 tiles, {layoutlib.free_at_start(values):2} free at start,'
              f' layers {[sum(1 for t in layoutlib.tiles_of(values) if t[0] == l) for l in range(5)]}'
              f'{"" if layoutlib.mirror_ok(drawing) else "  (not mirror-symmetric)"}')
        if write:
            with open(os.path.join(ROOT, 'data', 'mahjong', file), 'w') as out:
                out.write(layoutlib.to_text(values))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
