"""Turns layer drawings into layout files and checks them on the way.

A drawing is five layers (fewer are filled with empty ones), each eight strings
of fifteen characters, the top row of the screen first, as the file lists it:

    .  empty cell, or a cell covered by a shifted tile
    #  a tile                       (1)
    >  a tile shifted half right    (257)
    v  a tile shifted half down     (513)
    x  a tile shifted both ways     (769)

The checks here are a designer's quick look (tile count, overlaps, every tile
resting on the layer below, every tile freed in some order of removals); the
game's own reader and the board tests decide whether a file ships.
"""

LAYERS, ROWS, COLUMNS = 5, 8, 15
VALUES = {'.': 0, '#': 1, '>': 257, 'v': 513, 'x': 769}


class DesignError(Exception):
    pass


def parse(layers):
    """Drawing -> values[layer][row][column], row 0 the lowest on screen."""
    if len(layers) > LAYERS:
        raise DesignError('more than five layers')
    layers = list(layers) + [['.' * COLUMNS] * ROWS] * (LAYERS - len(layers))
    values = [[[0] * COLUMNS for _ in range(ROWS)] for _ in range(LAYERS)]
    for layer, drawing in enumerate(layers):
        if len(drawing) != ROWS:
            raise DesignError(f'layer {layer}: {len(drawing)} rows')
        for line, text in enumerate(drawing):
            if len(text) != COLUMNS:
                raise DesignError(f'layer {layer} line {line}: {len(text)} columns: {text!r}')
            for column, ch in enumerate(text):
                if ch not in VALUES:
                    raise DesignError(f'layer {layer} line {line}: {ch!r}')
                values[layer][ROWS - 1 - line][column] = VALUES[ch]
    return values


def footprint(row, column, value):
    """The half-cells (half-row, half-column) a tile takes."""
    right = 1 if value & 0x100 else 0
    down = 1 if value & 0x200 else 0
    left, bottom = 2 * column + right, 2 * row - down
    return {(bottom + dy, left + dx) for dy in (0, 1) for dx in (0, 1)}


def tiles_of(values):
    return [(l, r, c) for l in range(LAYERS) for r in range(ROWS) for c in range(COLUMNS)
            if values[l][r][c]]


def occupied_cells(values):
    """Cells the rules count as taken: anchors and the cells shifted tiles cover."""
    cells = set()
    for l, r, c in tiles_of(values):
        v = values[l][r][c]
        right = 1 if v & 0x100 else 0
        down = 1 if v & 0x200 else 0
        for dr in range(down + 1):
            for dc in range(right + 1):
                cells.add((l, r - dr, c + dc))
    return cells


def check(values):
    """Raises DesignError for what the game would refuse or what cannot be cleared."""
    tiles = tiles_of(values)
    if len(tiles) != 144:
        raise DesignError(f'{len(tiles)} tiles')
    halves = [set() for _ in range(LAYERS)]
    anchors = {(l, r, c) for l, r, c in tiles}
    for l, r, c in tiles:
        v = values[l][r][c]
        if v & 0x100 and c == COLUMNS - 1:
            raise DesignError(f'shift right in column 14 at {l},{r},{c}')
        if v & 0x200 and r == 0:
            raise DesignError(f'shift down in row 0 at {l},{r},{c}')
        right = 1 if v & 0x100 else 0
        down = 1 if v & 0x200 else 0
        for dr in range(down + 1):
            for dc in range(right + 1):
                if (dr or dc) and (l, r - dr, c + dc) in anchors:
                    raise DesignError(f'tile at {l},{r},{c} covers an anchor')
        fp = footprint(r, c, v)
        if fp & halves[l]:
            raise DesignError(f'overlap at {l},{r},{c}')
        halves[l] |= fp
    # A tile rests on the layer below, or spans a gap held by its row
    # neighbours (a bridge's deck) that rest on something.
    resting = {t for t in tiles
               if t[0] == 0 or footprint(t[1], t[2], values[t[0]][t[1]][t[2]]) & halves[t[0] - 1]}
    grew = True
    while grew:
        grew = False
        for l, r, c in tiles:
            if (l, r, c) in resting:
                continue
            if any((l, r, c + d) in resting for d in (-2, -1, 1, 2)):
                resting.add((l, r, c))
                grew = True
    for l, r, c in tiles:
        if (l, r, c) not in resting:
            raise DesignError(f'tile at {l},{r},{c} rests on nothing')
    order = removal_order(values)
    if len(order) != 144:
        left = set(tiles) - set(order)
        raise DesignError(f'{len(left)} tiles never free, e.g. {sorted(left)[:4]}')
    return order


def is_free(taken, anchors_left, l, r, c):
    left = c != 0 and (l, r, c - 1) in taken
    right = c != COLUMNS - 1 and (l, r, c + 1) in taken
    if left and right:
        return False
    return l == LAYERS - 1 or (l + 1, r, c) not in taken


def removal_order(values):
    """Tiles removed one at a time, faces ignored, any free one first: freeing
    only ever empties cells, so this clears the board exactly when some order does."""
    remaining = {t: values[t[0]][t[1]][t[2]] for t in tiles_of(values)}
    order = []
    while True:
        taken = set()
        for (l, r, c), v in remaining.items():
            right = 1 if v & 0x100 else 0
            down = 1 if v & 0x200 else 0
            for dr in range(down + 1):
                for dc in range(right + 1):
                    taken.add((l, r - dr, c + dc))
        free = [t for t in remaining if is_free(taken, remaining, *t)]
        if not free:
            return order
        for t in free:
            del remaining[t]
            order.append(t)


def free_at_start(values):
    taken = occupied_cells(values)
    return sum(1 for t in tiles_of(values) if is_free(taken, None, *t))


def to_text(values):
    """The file: fifteen numbers a line, a blank line between layers."""
    blocks = []
    for layer in values:
        lines = [' '.join(f'{v:3d}' for v in layer[r]) for r in range(ROWS - 1, -1, -1)]
        blocks.append('\n'.join(lines))
    return '\n\n'.join(blocks) + '\n'


def mirror_ok(drawing_layers):
    """True when every layer reads the same left to right as right to left,
    shifts aside (a shifted tile cannot mirror onto a cell exactly)."""
    plain = {'>': '#', 'v': '#', 'x': '#'}
    for layer in drawing_layers:
        for text in layer:
            t = ''.join(plain.get(ch, ch) for ch in text)
            if t != t[::-1]:
                return False
    return True
