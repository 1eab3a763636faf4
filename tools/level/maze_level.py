#!/usr/bin/python3
"""Maze levels for the game, as Tiled maps (TMX) that the level runtime reads and people refine in Tiled.

  maze_level.py generate DESCRIPTION.json -o level_<key>.plhs
      A maze from a small description: canvas area, cell grid, wall thickness, start and goal cells,
      seed, and extra named objects. Writes walls (static rectangles), the character (tag 1) and
      the goal (tag 2) as tile objects, side-view sensor areas when asked, the extras, and the
      solution as a polyline "hint_path" whose properties name the hint point list. Further
      characters ("more_characters": character, goal_object, start, goal, hint with its own
      "polyline" name) get their goals, tile objects and hint routes the same way. Cells that
      reach under the menu buttons in the bottom corners are walled up there ("menu_corners":
      "fill") or left out of the maze ("close"). "pictures" ([{"name", "rect": [x, y, w, h]}],
      file points) are the scenery the maze must lay around: the cells a picture reaches are left
      out of the maze and walled round as one room, so no wall and no hint route crosses it.
  maze_level.py hints LEVEL.plhs... -o FOLDER
      For every polyline of a level that carries the property hint_name: the hint point list
      FOLDER/<hint_name>.plist, the points spaced along the polyline, in the 480 x 320 art frame.

Coordinates: Tiled pixels are canvas points, y down in the file; the runtime flips them.
"""
import argparse
import json
import math
import os
import random
import sys
import xml.etree.ElementTree as ET
from collections import deque
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.level'

from .. import common
from ..common import write_atomically

FRAME_SCALE = 1.1833333  # canvas x = frame x * this (568 / 480)
CENTRED_SHIFT = 44      # canvas x = list x + this for the centred hint overlay ((568 - 480) / 2)
TILE = 8                 # Tiled grid size; the canvas sizes divide by it
# The maze's back and hint buttons sit in the bottom corners of the canvas (48 x 48 points each). No
# character may get under one (a touch there presses the button), so the free space of a maze keeps
# this far from both, with a margin for the finger.
MENU_BUTTON = 48
MENU_MARGIN = 8


def fail(msg):
    common.fail('maze_level', msg)


# ---------------------------------------------------------------- maze

class Maze:
    """cols x rows cells, row 0 at the top (as in the file); open[(a, b)] for joined neighbours."""

    def __init__(self, cols, rows, rng, blocked=(), cut=()):
        self.cols, self.rows = cols, rows
        self.blocked = set(blocked)  # cells left out of the maze: no corridor leads into them
        self.cut = set(cut)          # neighbours no corridor may join (an obstacle lies between)
        self.open = set()
        self._carve(rng)

    def neighbours(self, c):
        x, y = c
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (x + dx, y + dy)
            if (0 <= n[0] < self.cols and 0 <= n[1] < self.rows and n not in self.blocked
                    and (c, n) not in self.cut):
                yield n

    def joined(self, a, b):
        return (a, b) in self.open

    def join(self, a, b):
        self.open.add((a, b))
        self.open.add((b, a))

    def _carve(self, rng):
        # Depth-first carving gives long, calm corridors; good for small children.
        start = next(c for c in self.cells() if c not in self.blocked)
        seen, stack = {start}, [start]
        while stack:
            c = stack[-1]
            nxt = [n for n in self.neighbours(c) if n not in seen]
            if not nxt:
                stack.pop()
                continue
            n = rng.choice(nxt)
            self.join(c, n)
            seen.add(n)
            stack.append(n)

    def add_loops(self, count, rng):
        walls = [(a, b) for a in self.cells() if a not in self.blocked
                 for b in self.neighbours(a) if a < b and not self.joined(a, b)]
        rng.shuffle(walls)
        for a, b in walls[:count]:
            self.join(a, b)

    def cells(self):
        return [(x, y) for y in range(self.rows) for x in range(self.cols)]

    def solve(self, start, goal):
        prev = {start: None}
        q = deque([start])
        while q:
            c = q.popleft()
            if c == goal:
                break
            for n in self.neighbours(c):
                if n not in prev and self.joined(c, n):
                    prev[n] = c
                    q.append(n)
        if goal not in prev:
            return None
        path, c = [], goal
        while c is not None:
            path.append(c)
            c = prev[c]
        return path[::-1]


# ---------------------------------------------------------------- TMX writing

class Tmx:
    def __init__(self, width, height):
        if width % TILE or height % TILE:
            fail(f'canvas {width} x {height} must divide by {TILE}')
        self.width, self.height = width, height
        self.objects = []      # (layer, element)
        self.images = {}       # frame name -> (local id, w, h)
        self.next_id = 1
        self.map_props = []

    def tile(self, frame, w, h):
        if frame not in self.images:
            self.images[frame] = (len(self.images), w, h)
        return self.images[frame][0] + 1  # firstgid 1

    def add(self, layer, attrs, props=(), child=None):
        el = ET.Element('object', {'id': str(self.next_id), **{k: _fmt(v) for k, v in attrs.items()}})
        self.next_id += 1
        if props:
            pe = ET.SubElement(el, 'properties')
            for name, value in props:
                ET.SubElement(pe, 'property', _prop(name, value))
        if child is not None:
            el.append(child)
        self.objects.append((layer, el))
        return el

    def write(self, path):
        root = ET.Element('map', {
            'version': '1.8', 'tiledversion': '1.8.2', 'orientation': 'orthogonal', 'renderorder': 'right-down',
            'width': str(self.width // TILE), 'height': str(self.height // TILE),
            'tilewidth': str(TILE), 'tileheight': str(TILE), 'infinite': '0'})
        layers = []
        for layer, _ in self.objects:
            if layer not in layers:
                layers.append(layer)
        root.set('nextlayerid', str(len(layers) + 1))
        root.set('nextobjectid', str(self.next_id))
        if self.map_props:
            pe = ET.SubElement(root, 'properties')
            for name, value in self.map_props:
                ET.SubElement(pe, 'property', _prop(name, value))
        if self.images:
            big_w = max(w for _, w, _ in self.images.values())
            big_h = max(h for _, _, h in self.images.values())
            ts = ET.SubElement(root, 'tileset', {
                'firstgid': '1', 'name': 'sprites', 'tilewidth': _fmt(big_w), 'tileheight': _fmt(big_h),
                'tilecount': str(len(self.images)), 'columns': '0'})
            ET.SubElement(ts, 'grid', {'orientation': 'orthogonal', 'width': '1', 'height': '1'})
            for frame, (tid, w, h) in sorted(self.images.items(), key=lambda kv: kv[1][0]):
                t = ET.SubElement(ts, 'tile', {'id': str(tid)})
                ET.SubElement(t, 'image', {'width': _fmt(w), 'height': _fmt(h), 'source': 'pictures/' + frame})
        for i, layer in enumerate(layers, start=1):
            g = ET.SubElement(root, 'objectgroup', {'id': str(i), 'name': layer})
            for lay, el in self.objects:
                if lay == layer:
                    g.append(el)
        ET.indent(root, space=' ')
        data = '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding='unicode') + '\n'
        write_atomically(path, data)


def _fmt(v):
    if isinstance(v, float):
        v = round(v, 3)
        return str(int(v)) if v == int(v) else repr(v)
    return str(v)


def _prop(name, value):
    if isinstance(value, bool):
        return {'name': name, 'type': 'bool', 'value': 'true' if value else 'false'}
    if isinstance(value, int):
        return {'name': name, 'type': 'int', 'value': str(value)}
    if isinstance(value, float):
        return {'name': name, 'type': 'float', 'value': _fmt(value)}
    return {'name': name, 'value': str(value)}


# ---------------------------------------------------------------- generate

def menu_zones(width, height):
    """The back (bottom left) and hint (bottom right) buttons with the margin, as (x0, y0, x1, y1)
    in file points (y down)."""
    size = MENU_BUTTON + MENU_MARGIN
    return [(0, height - size, size, height), (width - size, height - size, width, height)]


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _picture_box(picture):
    """A picture of the description ({"name", "rect": [x, y, w, h]}) as (name, (x0, y0, x1, y1))."""
    try:
        x, y, w, h = (float(v) for v in picture['rect'])
    except (KeyError, TypeError, ValueError):
        fail(f'a picture needs "rect": [x, y, w, h], not {picture!r}')
    return picture.get('name', 'picture'), (x, y, x + w, y + h)


class Obstacle:
    """A round thing of the scene the character rolls around, e.g. a snail's shell ({"name",
    "circle": [cx, cy, r], "keep": [x, y, w, h]}, file points): its cells and the ways between cells
    that pass it are left out of the maze, a round static body stands in its place instead of rim
    walls, and no wall is drawn over "keep" (where the picture reaches, e.g. while it stretches;
    the circle's box when not given)."""

    def __init__(self, spec, clearance):
        try:
            self.cx, self.cy, self.r = (float(v) for v in spec['circle'])
            r = self.r
            x, y, w, h = (float(v) for v in spec.get('keep', (self.cx - r, self.cy - r, 2 * r, 2 * r)))
        except (KeyError, TypeError, ValueError):
            fail(f'an obstacle needs "circle": [cx, cy, r] and may have "keep": [x, y, w, h], not {spec!r}')
        self.name = spec.get('name', 'obstacle')
        self.keep = (x, y, x + w, y + h)
        self.reach = self.r + clearance  # where a character's centre may not go

    def near(self, a, b=None):
        """Whether the point a (or the segment a-b) comes closer to the centre than its reach."""
        ax, ay = a
        bx, by = b if b is not None else a
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((self.cx - ax) * dx + (self.cy - ay) * dy) / length2))
        return math.hypot(ax + t * dx - self.cx, ay + t * dy - self.cy) < self.reach


def open_around_pictures(maze, desc, grid, canvas_h):
    """"keep_clear": [[x0, y0, x1, y1], ...], the boxes of the scene's pictures in canvas points
    (y up, as the headless tree gives them): every inner wall that would cross one is left out
    (its two cells joined), so no wall runs through a picture."""
    ax, ay, cw, ch, half = grid
    for box in desc.get('keep_clear', []):
        x0, y1, x1, y0 = box[0], canvas_h - box[1], box[2], canvas_h - box[3]  # to file points, y down
        for a in maze.cells():
            for b in ((a[0] + 1, a[1]), (a[0], a[1] + 1)):
                if b[0] >= maze.cols or b[1] >= maze.rows or maze.joined(a, b):
                    continue
                if b[0] != a[0]:  # the wall between them is vertical, on the line x = b's left
                    x = ax + b[0] * cw
                    seg = (x - half, ay + a[1] * ch - half, x + half, ay + (a[1] + 1) * ch + half)
                else:
                    y = ay + b[1] * ch
                    seg = (ax + a[0] * cw - half, y - half, ax + (a[0] + 1) * cw + half, y + half)
                # a cell left out of the maze (under a "pictures" entry or a button) keeps its rim
                if a in maze.blocked or b in maze.blocked:
                    continue
                if seg[0] < x1 and x0 < seg[2] and seg[1] < y1 and y0 < seg[3]:
                    maze.join(a, b)


def generate(desc):
    canvas_w, canvas_h = desc.get('canvas', [568, 320])
    ax, ay, aw, ah = desc['area']  # y down, like the file
    cols, rows = desc['grid']
    wall = float(desc.get('wall', 8))
    cw, ch = aw / cols, ah / rows
    corridor = min(cw, ch) - wall
    need = float(desc.get('min_corridor', 60))
    if corridor < need:
        fail(f'corridors of {corridor:.1f} points are narrower than {need:.0f}')
    rng = random.Random(desc.get('seed', 1))
    half = wall / 2

    def centre(c):
        return (ax + (c[0] + 0.5) * cw, ay + (c[1] + 0.5) * ch)

    def interior(c):
        return (ax + c[0] * cw + half, ay + c[1] * ch + half, ax + (c[0] + 1) * cw - half, ay + (c[1] + 1) * ch - half)

    # Cells whose free part reaches a menu button: "fill" (the default) keeps them in the maze and
    # walls up the button's corner of them, so the maze stays as it was and what is left of the
    # cell must be wide enough for the characters that pass; "close" leaves them out of the maze
    # altogether (a solid block), for characters too big for what "fill" leaves.
    zones = menu_zones(canvas_w, canvas_h)
    corner_mode = desc.get('menu_corners', 'fill')
    # "open": left out like "close", but with neither a block nor rim walls: open ground round the
    # button, walled off from the maze only where a maze cell meets it
    if corner_mode not in ('close', 'fill', 'open'):
        fail(f'menu_corners is "close", "fill" or "open", not {corner_mode!r}')
    corner_cells = sorted({(i, j) for i in range(cols) for j in range(rows)
                           for z in zones if _overlap(interior((i, j)), z)})
    # Cells under the scenery: the maze goes round them. A cell counts when the picture reaches
    # into its free part; the room the picture cells make gets walls only at its rim.
    pictures = [_picture_box(p) for p in desc.get('pictures', [])]
    picture_cells = sorted({(i, j) for i in range(cols) for j in range(rows)
                            for _, box in pictures if _overlap(interior((i, j)), box)})
    # Round obstacles: the cells whose centre, and the ways between centres, pass too near.
    char_w, char_h = (float(v) for v in desc['character']['size'])
    obstacles = [Obstacle(o, float(o.get('clearance', max(char_w, char_h) / 2 + 4)))
                 for o in desc.get('obstacles', [])]
    all_cells = [(i, j) for j in range(rows) for i in range(cols)]
    obstacle_cells = {c for c in all_cells if any(o.near(centre(c)) for o in obstacles)}
    steps = ((1, 0), (0, 1), (-1, 0), (0, -1))
    cut = {(a, (a[0] + dx, a[1] + dy)) for a in all_cells for dx, dy in steps
           if any(o.near(centre(a), centre((a[0] + dx, a[1] + dy))) for o in obstacles)}
    blocked = set(picture_cells) | obstacle_cells | (set(corner_cells) if corner_mode != 'fill' else set())
    maze = Maze(cols, rows, rng, blocked, cut)
    maze.add_loops(int(desc.get('loops', 0)), rng)
    open_around_pictures(maze, desc, (ax, ay, cw, ch, half), canvas_h)

    def wall_box(a, b):
        """The wall between neighbours a and b (b right of or below a), as (x0, y0, x1, y1)."""
        if b[0] != a[0]:
            x = ax + b[0] * cw
            return (x - half, ay + a[1] * ch - half, x + half, ay + (a[1] + 1) * ch + half)
        y = ay + b[1] * ch
        return (ax + a[0] * cw - half, y - half, ax + (a[0] + 1) * cw + half, y + half)

    # Open cells the obstacles cut off from the maze are left out too: no walls box them in.
    cut_off = set()
    if obstacles:
        reached, todo = set(), [c for c in all_cells if c not in blocked][:1]
        while todo:
            c = todo.pop()
            if c not in reached:
                reached.add(c)
                todo += [n for n in maze.neighbours(c) if maze.joined(c, n)]
        cut_off = {c for c in all_cells if c not in blocked and c not in reached}
    open_corners = set(corner_cells) if corner_mode == 'open' else set()
    left_out = obstacle_cells | cut_off | open_corners

    def kept_off(a, b):
        """No wall between a and b: both are left out of the maze (the rim, a cell outside the grid,
        only beside an open corner), or the wall would cross an obstacle's picture."""
        inside = [c for c in (a, b) if 0 <= c[0] < cols and 0 <= c[1] < rows]
        if all(c in left_out for c in inside) and (len(inside) == 2 or inside[0] in open_corners):
            return True
        return any(_overlap(wall_box(a, b), o.keep) for o in obstacles)
    # two open cells whose wall is kept off an obstacle's picture are joined: nothing parts them
    for a in all_cells:
        for b in ((a[0] + 1, a[1]), (a[0], a[1] + 1)):
            if b in all_cells and a not in blocked and b not in blocked and kept_off(a, b):
                maze.join(a, b)
    start, goal = tuple(desc['start']), tuple(desc['goal'])
    for c in (start, goal):
        if not (0 <= c[0] < cols and 0 <= c[1] < rows):
            fail(f'cell {c} is outside the {cols} x {rows} grid')

    def check_open(c):
        if c in picture_cells:
            fail(f'cell {c} lies under a picture the maze lays around; choose another cell')
        if c in obstacle_cells:
            fail(f'cell {c} lies too near an obstacle; choose another cell')
        if c in maze.blocked:
            fail(f'cell {c} lies under a menu button and is left out of the maze; '
                 'choose another cell or "menu_corners": "fill"')
    for c in (start, goal):
        check_open(c)
    path = maze.solve(start, goal)
    if not path:
        fail('goal unreachable (pictures or closed corners cut the maze in two)')
    # A picture's cells open into each other: one room, walled only round its rim.
    for c in picture_cells:
        for n in ((c[0] + 1, c[1]), (c[0], c[1] + 1)):
            if n in picture_cells:
                maze.join(c, n)
    # Places with several characters: each further one has its own start, goal and hint route.
    routes = []
    for more in desc.get('more_characters', []):
        s_cell, g_cell = tuple(more['start']), tuple(more['goal'])
        for c in (s_cell, g_cell):
            if not (0 <= c[0] < cols and 0 <= c[1] < rows):
                fail(f'cell {c} is outside the {cols} x {rows} grid')
            check_open(c)
        route = maze.solve(s_cell, g_cell)
        if not route:
            fail(f'goal {g_cell} unreachable')
        routes.append((more, s_cell, g_cell, route))

    tmx = Tmx(int(canvas_w), int(canvas_h))
    tmx.map_props = [('boundaries', True), ('gravity_x', 0.0), ('gravity_y', 0.0)]

    # Walls: merged runs along each grid line, so a level has few bodies.
    def wall_rect(x0, y0, x1, y1):
        tmx.add('walls', {'x': x0, 'y': y0, 'width': x1 - x0, 'height': y1 - y0},
                [('body', 'static')])

    for j in range(rows + 1):  # horizontal lines
        run = None
        for i in range(cols + 1):
            closed = i < cols and (j in (0, rows) or not maze.joined((i, j - 1), (i, j))) and \
                not kept_off((i, j - 1), (i, j))
            if closed and run is None:
                run = i
            elif not closed and run is not None:
                wall_rect(ax + run * cw - half, ay + j * ch - half, ax + i * cw + half, ay + j * ch + half)
                run = None
    for i in range(cols + 1):  # vertical lines
        run = None
        for j in range(rows + 1):
            closed = j < rows and (i in (0, cols) or not maze.joined((i - 1, j), (i, j))) and \
                not kept_off((i - 1, j), (i, j))
            if closed and run is None:
                run = j
            elif not closed and run is not None:
                wall_rect(ax + i * cw - half, ay + run * ch - half, ax + i * cw + half, ay + j * ch + half)
                run = None

    # The corners under the buttons: a closed cell is solid, a filled one loses the button's corner.
    for c in corner_cells:
        box = interior(c)
        if c in picture_cells or c in obstacle_cells:
            continue  # scenery stands there; the level's check keeps the characters away
        if corner_mode == 'close':
            wall_rect(*box)
            continue
        if corner_mode == 'open':
            continue
        for z in zones:
            if _overlap(box, z):
                wall_rect(max(box[0], z[0]), max(box[1], z[1]), min(box[2], z[2]), min(box[3], z[3]))

    # Each obstacle stands as a round wall where its picture is; the wall drawing leaves it out (the
    # scene's picture shows it).
    for o in obstacles:
        tmx.add('walls', {'name': o.name, 'x': o.cx - o.r, 'y': o.cy - o.r, 'width': 2 * o.r, 'height': 2 * o.r},
                [('body', 'static'), ('drawn', False)], child=ET.Element('ellipse'))

    # Side-view areas: stretches of horizontal corridor between cells that open up or down, so
    # two areas never touch the character at once.
    side = desc.get('side_sensors')
    if side:
        inset = float(side.get('inset', 4))
        n = 0
        for j in range(rows):
            i = 0
            while i < cols:
                def horizontal(c):
                    x, y = c
                    has_h = maze.joined(c, (x - 1, y)) or maze.joined(c, (x + 1, y))
                    has_v = maze.joined(c, (x, y - 1)) or maze.joined(c, (x, y + 1))
                    return has_h and not has_v
                if not horizontal((i, j)):
                    i += 1
                    continue
                k = i
                while k + 1 < cols and horizontal((k + 1, j)) and maze.joined((k, j), (k + 1, j)):
                    k += 1
                n += 1
                x0 = ax + i * cw + (half + inset if not maze.joined((i, j), (i - 1, j)) else 0)
                x1 = ax + (k + 1) * cw - (half + inset if not maze.joined((k, j), (k + 1, j)) else 0)
                y0, y1 = ay + j * ch + half + inset, ay + (j + 1) * ch - half - inset
                tmx.add('sensors', {'name': f'{side.get("prefix", "side_area")}_{n}', 'x': x0, 'y': y0,
                                    'width': x1 - x0, 'height': y1 - y0},
                        [('body', 'static'), ('sensor', True), ('tag', int(side.get('tag', 7)))])
                i = k + 1

    def clear_of_menu(at, w, h, room):
        """The cell centre, moved within the cell's free part until a w x h box there keeps off
        the menu zones (the zone corner of a filled cell)."""
        cx, cy = at
        for z in zones:
            box = (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)
            if not _overlap(box, z):
                continue
            # the shorter way out: sideways away from the canvas edge, or up
            dx = z[2] - box[0] if z[0] <= 0 else z[0] - box[2]
            dy = z[1] - box[3]
            if abs(dx) <= abs(dy):
                cx += dx
            else:
                cy += dy
            if cx - w / 2 < room[0] or cx + w / 2 > room[2] or cy - h / 2 < room[1] or cy + h / 2 > room[3]:
                fail(f'a {w} x {h} object does not fit beside the menu button in its cell')
        return cx, cy

    def tile_object(spec, cell, layer):
        w, h = spec['size']
        # 'at' places an extra by its centre (y down) instead of a cell, e.g. outside the maze
        # A sensor (a goal) may reach over the walls around its cell; a body must keep inside.
        room = interior(cell) if not spec.get('sensor') else (
            ax + cell[0] * cw - wall, ay + cell[1] * ch - wall, ax + (cell[0] + 1) * cw + wall,
            ay + (cell[1] + 1) * ch + wall)
        cx, cy = spec['at'] if 'at' in spec else clear_of_menu(centre(cell), w, h, room)
        gid = tmx.tile(spec['frame'], w, h)
        props = [('unique_name', spec['unique_name']), ('tag', int(spec['tag'])),
                 ('z', int(spec.get('z', 0))), ('body', spec.get('body', 'static'))]
        for key in ('sensor', 'density', 'friction', 'restitution', 'fixed_rotation', 'linear_damping', 'shape'):
            if key in spec:
                props.append((key, spec[key]))
        # A tile object's (x, y) is its bottom-left corner.
        tmx.add(layer, {'name': spec['unique_name'], 'gid': gid, 'x': cx - w / 2, 'y': cy + h / 2,
                        'width': w, 'height': h}, props)
        return cx, cy

    goal_spec = dict(desc['goal_object'])
    goal_spec.setdefault('body', 'static')
    goal_spec.setdefault('sensor', True)
    goal_spec.setdefault('tag', 2)
    goal_at = tile_object(goal_spec, goal, 'objects')
    char_spec = dict(desc['character'])
    char_spec.setdefault('body', 'dynamic')
    char_spec.setdefault('tag', 1)
    tile_object(char_spec, start, 'objects')
    more_goals_at = []
    for more, s_cell, g_cell, _ in routes:
        spec = dict(more['goal_object'])
        spec.setdefault('body', 'static')
        spec.setdefault('sensor', True)
        more_goals_at.append(tile_object(spec, g_cell, 'objects'))
        spec = dict(more['character'])
        spec.setdefault('body', 'dynamic')
        tile_object(spec, s_cell, 'objects')

    for extra in desc.get('extras', []):
        spec = dict(extra)
        if 'frame' in spec:
            tile_object(spec, tuple(spec.get('cell', (0, 0))), 'objects')
        elif 'polyline' in spec:
            # a named curve (a path without a body unless it says otherwise)
            pts = spec['polyline']
            x0, y0 = pts[0]
            line = ET.Element('polyline', {'points': ' '.join(f'{_fmt(x - x0)},{_fmt(y - y0)}' for x, y in pts)})
            tmx.add('objects', {'name': spec['unique_name'], 'x': x0, 'y': y0},
                    [('unique_name', spec['unique_name']), ('body', spec.get('body', 'none'))], child=line)
        else:
            x, y, w, h = spec['rect']
            props = [('unique_name', spec['unique_name']), ('tag', int(spec.get('tag', 0))),
                     ('body', spec.get('body', 'static'))]
            if spec.get('sensor'):
                props.append(('sensor', True))
            tmx.add('objects', {'name': spec['unique_name'], 'x': x, 'y': y, 'width': w, 'height': h}, props)

    def hint_line(hint, route, goal_at):
        # 'offset' [dx, dy] (y down) moves the route's points off the cell centres, in the rows
        # 'offset_rows' lists (default: all), e.g. to keep the stars off a face in a corridor;
        # the route must stay inside the corridors.
        ox, oy = (float(v) for v in hint.get('offset', (0, 0)))
        rows_moved = hint.get('offset_rows')
        # 'cell_offsets' [[col, row, dx, dy], ...] moves single cells' points instead, e.g. a
        # column the route climbs past a face
        cell_moves = {(int(c), int(r)): (float(dx), float(dy)) for c, r, dx, dy in hint.get('cell_offsets', [])}
        for dx, dy in [(ox, oy), *cell_moves.values()]:
            if abs(dx) >= cw / 2 - half or abs(dy) >= ch / 2 - half:
                fail(f'hint offset {dx}, {dy} leaves the corridors')

        def moved(c, x, y):
            if c in cell_moves:
                return x + cell_moves[c][0], y + cell_moves[c][1]
            return (x + ox, y + oy) if rows_moved is None or c[1] in rows_moved else (x, y)
        pts = [moved(c, *centre(c)) for c in route]
        if pts[-1] != tuple(goal_at):
            # a lane, or a goal placed off its cell's centre: the route still ends on the goal
            pts.append(tuple(goal_at))
        for x, y in spaced(pts, float(hint.get('spacing', 24))):
            for name, box in pictures:
                if box[0] < x < box[2] and box[1] < y < box[3]:
                    fail(f'the hint route {hint["name"]} passes over the picture {name} at ({x:.0f}, {y:.0f})')
            for o in obstacles:
                if math.hypot(x - o.cx, y - o.cy) < o.r:
                    fail(f'the hint route {hint["name"]} passes over the obstacle {o.name} at ({x:.0f}, {y:.0f})')
        x0, y0 = pts[0]
        line = ET.Element('polyline', {'points': ' '.join(f'{_fmt(x - x0)},{_fmt(y - y0)}' for x, y in pts)})
        tmx.add('hints', {'name': hint.get('polyline', 'hint_path'), 'x': x0, 'y': y0},
                [('hint_name', hint['name']), ('hint_prefix', hint['prefix']),
                 ('hint_spacing', float(hint.get('spacing', 24)))] +
                ([('hint_centred', True)] if hint.get('centred') else []) +
                ([('hint_shown_twice', int(hint['shown_twice']))] if hint.get('shown_twice') else []),
                child=line)

    if desc.get('hint'):
        hint_line(desc['hint'], path, goal_at)
    for (more, _, _, route), more_goal_at in zip(routes, more_goals_at):
        if more.get('hint'):
            hint_line(more['hint'], route, more_goal_at)
    return tmx


# ---------------------------------------------------------------- hints

def spaced(points, spacing):
    """Points every `spacing` along the polyline, both ends included."""
    out = [points[0]]
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        d = spacing - carry
        while d <= seg + 1e-9:
            t = d / seg
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
            d += spacing
        carry = (carry + seg) % spacing if seg else carry
    if math.hypot(out[-1][0] - points[-1][0], out[-1][1] - points[-1][1]) > spacing / 2:
        out.append(points[-1])
    return out


def read_hint_paths(path):
    root = ET.parse(path).getroot()
    height = int(root.get('height')) * int(root.get('tileheight'))
    found = []
    for obj in root.iter('object'):
        props = {p.get('name'): p.get('value', p.text or '') for p in obj.iterfind('properties/property')}
        line = obj.find('polyline')
        if line is None or 'hint_name' not in props:
            continue
        ox, oy = float(obj.get('x', 0)), float(obj.get('y', 0))
        pts = []
        for pair in line.get('points', '').split():
            px, py = pair.split(',')
            pts.append((ox + float(px), oy + float(py)))
        if float(obj.get('rotation', 0) or 0):
            fail(f'{path}: turn the hint polyline back to rotation 0')
        found.append((props['hint_name'], props.get('hint_prefix', 'cmp_' + props['hint_name']),
                      float(props.get('hint_spacing', 24)), [(x, height - y) for x, y in pts],
                      props.get('hint_centred', 'false') == 'true', int(props.get('hint_shown_twice', 0))))
    return found


def write_plist(path, entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key, (x, y) in entries:
        lines.append(f'\t<key>{key}</key>')
        lines.append(f'\t<string>{{{x:.1f}, {y:.1f}}}</string>')
    lines += ['</dict>', '</plist>', '']
    write_atomically(path, '\n'.join(lines))


def hints(levels, folder):
    os.makedirs(folder, exist_ok=True)
    for level in levels:
        try:
            paths = read_hint_paths(level)
        except (OSError, ET.ParseError, ValueError, TypeError) as e:
            fail(f'{level}: unreadable ({e})')
        for name, prefix, spacing, pts, centred, twice in paths:
            if len(pts) < 2 or spacing <= 0:
                fail(f'{level}: hint path {name} needs two points and a positive spacing')
            # the centred overlay shifts its pieces right by CENTRED_SHIFT instead of stretching them
            to_list = (lambda x: x - CENTRED_SHIFT) if centred else (lambda x: x / FRAME_SCALE)
            slots = spaced(pts, spacing)
            if 0 < twice < len(slots):
                # the overlay shows piece `twice` at the next piece's point: that piece gets no
                # place of its own, so the path has no gap
                slots = slots[:twice] + slots[twice - 1:]
            entries = [(f'{prefix}_{i}', (to_list(x), y)) for i, (x, y) in enumerate(slots, 1)]
            write_plist(os.path.join(folder, name + '.plist'), entries)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest='cmd', required=True)
    g = sub.add_parser('generate')
    g.add_argument('description')
    g.add_argument('-o', '--output', required=True)
    h = sub.add_parser('hints')
    h.add_argument('levels', nargs='+')
    h.add_argument('-o', '--output', required=True)
    args = ap.parse_args()
    if args.cmd == 'generate':
        try:
            with open(args.description, encoding='utf-8') as f:
                desc = json.load(f)
        except (OSError, ValueError) as e:
            fail(f'{args.description}: {e}')
        generate(desc).write(args.output)
    else:
        hints(args.levels, args.output)


if __name__ == '__main__':
    main()
