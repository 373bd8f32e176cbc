#!/usr/bin/env python3
"""Turns the solver's figures (docs/layouts/figures.txt, from rate_layouts.sh)
into each layout's rating and default dealing in data/mahjong/layouts.txt, and
prints the README's table of layouts.

Rating, from W = share of random deals the solver proved winnable, U = share
it left undecided within its budget, L = share proved lost, and P = median
free pairs along a winning line:
    M = W + U / 2 (an undecided deal counted as half winnable)
    EASY    M >= 85 %     MEDIUM  M >= 60 %     HARD  M >= 10 %     EXPERT  below
    then one step harder when P <= 3 (little choice on the way), one step easier
    when P >= 10 (much choice); a layout on which fewer than 5 % of the deals
    can be winnable (W + U < 5 %) is EXPERT and gets WINNABLE dealing by default.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
LIST = os.path.join(ROOT, 'data', 'mahjong', 'layouts.txt')
FIGURES = os.path.join(ROOT, 'docs', 'layouts', 'figures.txt')
WINNABLE_BELOW = 5.0


RATINGS = ['EASY', 'MEDIUM', 'HARD', 'EXPERT']


def wants_winnable(fig):
    return 100 * (fig['winnable'] + fig['unknown']) / fig['deals'] < WINNABLE_BELOW


def rating(fig):
    if wants_winnable(fig):
        return 'EXPERT'
    middle = 100 * (fig['winnable'] + fig['unknown'] / 2) / fig['deals']
    step = 0 if middle >= 85 else 1 if middle >= 60 else 2 if middle >= 10 else 3
    if fig['pairs'] <= 3:
        step += 1
    elif fig['pairs'] >= 10:
        step -= 1
    return RATINGS[max(0, min(step, 3))]


def main():
    figures = {}
    for line in open(FIGURES):
        if line.startswith('#') or not line.strip():
            continue
        f = line.split()
        figures[f[0]] = dict(deals=int(f[1]), winnable=int(f[2]), lost=int(f[3]),
                             unknown=int(f[4]), share=float(f[5]), low=float(f[6]),
                             high=float(f[7]), pairs=float(f[8]))
    out, rows = [], []
    pattern = re.compile(r'^(\S+)(\s+)("[^"]*")(\s+)(\S+)(\s+)(\S+)\s*$')
    for line in open(LIST):
        m = pattern.match(line)
        if line.lstrip().startswith('#') or not m:
            out.append(line)
            continue
        file, name = m.group(1), m.group(3).strip('"')
        fig = figures[file]
        rate = rating(fig)
        dealing = 'WINNABLE' if wants_winnable(fig) else 'RANDOM'
        out.append(f'{file:14} {m.group(3):12} {rate:7} {dealing}\n')
        rows.append((file, name + ('*' if dealing == 'WINNABLE' else ''), rate, fig))
    if '--write' in sys.argv:
        with open(LIST, 'w') as target:
            target.writelines(out)
    print('| preview | name | rating | winnable (95 % interval) | undecided | median free pairs |')
    print('|---|---|---|---|---|---|')
    for file, name, rate, fig in rows:
        stem = file[:-4]
        print(f'| [<img src="docs/layouts/{stem}.png" width="160">](docs/layouts/{stem}.png) '
              f'| {name} | {rate} | {fig["share"]:.0f} % ({fig["low"]:.0f}-{fig["high"]:.0f} %) '
              f'| {100 * fig["unknown"] / fig["deals"]:.0f} % | {fig["pairs"]:g} |')


if __name__ == '__main__':
    main()
