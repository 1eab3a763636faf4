"""Recipes for whole pictures: backgrounds of places, map screens, title sky and land, map place
pictures, roadblocks and hint pieces."""
import math
import random
from pathlib import Path

import cairo

from .paint import (OUTLINE, ellipse, fill_stroke, fitted_text, line_width, polygon, rgb,
                    rounded, shade, star_path)
from .recipes import colour, recipe, RECIPES
from . import recipes_buildings as buildings
from . import recipes_nature as nature
from . import recipes_objects as objects
from . import library
from . import walls
from .art_data import SCENERY_DEFAULTS, load_themes

# theme -> sky top, sky bottom, ground, wall fill, horizon (fraction of height from the top), and
# theme -> what its background draws besides them: the shared themes' from assets/art/themes.json,
# each place's from its place file (assets/places/<key>.json, "theme"); see art_data.py
THEMES, SCENERY = load_themes(Path(__file__).resolve().parents[2])


def _look(theme):
    """The scenery of a theme; an unknown theme draws none of the places' props."""
    return SCENERY.get(theme, SCENERY_DEFAULTS)


def _gradient(cr, w, h, top, bottom, y1=None):
    g = cairo.LinearGradient(0, 0, 0, y1 if y1 else h)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    cr.set_source(g)
    cr.rectangle(0, 0, w, h)
    cr.fill()


def _hills(cr, w, h, y, c, rnd, amp=14, n=4):
    cr.move_to(0, h)
    cr.line_to(0, y)
    step = w / n
    for i in range(n):
        x0 = i * step
        # every hill ends at height y, so neighbouring pictures (the map's screens) join up
        cr.curve_to(x0 + step * 0.3, y - amp * rnd.uniform(0.5, 1.2), x0 + step * 0.7, y - amp * rnd.uniform(0.5, 1.2),
                    x0 + step, y)
    cr.line_to(w, h)
    cr.close_path()
    cr.set_source_rgb(*c)
    cr.fill()


def _sprinkle(cr, w, h, rnd, kind, y0, y1):
    """A few small flat props so the ground does not look empty: tufts of grass, snow, stars,
    pebbles or ripples."""
    for _ in range(int(w / 40)):
        x = rnd.uniform(0, w)
        y = rnd.uniform(y0, y1)
        if kind == 'snow':
            ellipse(cr, x, y, 6, 2)
            cr.set_source_rgba(0.75, 0.85, 0.95, 0.6)
        elif kind == 'stars':
            star_path(cr, x, y, 2.2, 1.0)
            cr.set_source_rgba(1, 1, 0.8, 0.9)
        elif kind == 'pebbles':
            ellipse(cr, x, y, rnd.uniform(2, 5), rnd.uniform(1.5, 3))
            cr.set_source_rgba(0.35, 0.22, 0.12, 0.5)
        elif kind == 'ripples':
            cr.move_to(x - 6, y)
            cr.curve_to(x - 3, y - 3, x, y - 3, x + 3, y)
            cr.set_source_rgba(1, 1, 1, 0.6)
            cr.set_line_width(1.2)
            cr.stroke()
            continue
        else:
            for k in range(3):
                cr.move_to(x + k * 2 - 2, y)
                cr.line_to(x + k * 2 - 2 + (k - 1) * 1.5, y - 5)
            cr.set_source_rgba(0.25, 0.5, 0.2, 0.55)
            cr.set_line_width(1)
            cr.stroke()
            continue
        cr.fill()


def scenery(cr, w, h, theme, seed, with_ground=True, horizon=None):
    top, bottom, ground, wall, theme_horizon = THEMES.get(theme, THEMES['garden'])
    look = _look(theme)
    horizon = theme_horizon if horizon is None else horizon
    rnd = random.Random(seed)
    top, bottom = rgb(top), rgb(bottom)
    hy = h * horizon
    _gradient(cr, w, h, top, bottom, max(hy, 1))
    if look['sky'] == 'stars':
        for _ in range(60):
            star_path(cr, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1, 2.5), 0.6)
            cr.set_source_rgba(1, 1, 0.85, rnd.uniform(0.5, 1))
            cr.fill()
        return
    if look['sky'] == 'confetti':
        # The congratulation background slides sideways as two copies side by side: a pattern
        # that wraps around at the left and right edges, so no seam shows.
        cols = ['#ff8a8a', '#ffffff', '#9ae07a', '#ffd84a', '#c8a0ff']
        for i in range(36):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            r = rnd.uniform(2.5, 6)
            c = rgb(rnd.choice(cols))
            for dx in (-w, 0, w):
                if i % 3 == 0:
                    star_path(cr, x + dx, y, r * 1.4, r * 0.6)
                else:
                    ellipse(cr, x + dx, y, r, r)
                cr.set_source_rgba(*c, 0.55)
                cr.fill()
        return
    # clouds in the sky (the snail's drift in front of its sky on their own, above the frame)
    if hy > 40 and look['clouds']:
        for _ in range(3):
            cw = rnd.uniform(40, 70)
            cr.save()
            cr.translate(rnd.uniform(0, w - cw), rnd.uniform(4, max(6, hy - 30)))
            RECIPES['cloud'](cr, cw, cw * 0.45, {'colour': '#ffffff'}, None)
            cr.restore()
    if look['rain']:
        for i in range(40):
            x, y = rnd.uniform(0, w), rnd.uniform(0, hy)
            cr.move_to(x, y)
            cr.line_to(x - 2, y + 6)
        cr.set_source_rgba(0.85, 0.9, 1, 0.6)
        cr.set_line_width(1)
        cr.stroke()
    if look['skyline']:
        for i in range(12):
            bw = rnd.uniform(28, 46)
            bh = rnd.uniform(30, 80)
            x = i * w / 11 - 10 + rnd.uniform(-6, 6)
            col = rgb(rnd.choice(['#f2b880', '#e89a8a', '#a8c0e0', '#f4d890', '#c0a8d8']))
            rounded(cr, x, hy + 16 - bh, bw, bh + 10, 2)
            fill_stroke(cr, col, 1.0)
            for wy in range(int(bh / 12)):
                for wx in range(int(bw / 10)):
                    cr.rectangle(x + 4 + wx * 10, hy + 16 - bh + 5 + wy * 12, 5, 6)
            cr.set_source_rgba(1, 1, 0.85, 0.9)
            cr.fill()
    if ground and with_ground:
        g = rgb(ground)
        _hills(cr, w, h, hy + 8, shade(g, 0.9), rnd, amp=18)
        _hills(cr, w, h, hy + 18, g, rnd, amp=10, n=3)
        if look['ground_cover'] == 'soil':
            cr.rectangle(0, hy + 20, w, h)
            cr.set_source_rgb(*shade(g, 0.95))
            cr.fill()
        elif look['ground_cover'] == 'pavement':
            # pavement squares: the maze runs through a paved square between the houses
            cr.rectangle(0, hy + 20, w, h)
            cr.set_source_rgb(0.86, 0.85, 0.82)
            cr.fill()
            cr.set_source_rgba(0.7, 0.69, 0.66, 0.6)
            cr.set_line_width(0.6)
            for gx in range(0, int(w) + 1, 16):
                cr.move_to(gx, hy + 20)
                cr.line_to(gx, h)
            for gy in range(int(hy + 20), int(h) + 1, 16):
                cr.move_to(0, gy)
                cr.line_to(w, gy)
            cr.stroke()
        _sprinkle(cr, w, h, rnd, look['sprinkle'], hy + 24, h - 4)
        for prop in look['props']:
            PROPS[prop](cr, w, h, hy, hy + 20, rnd)


def _put(cr, fn, x, y, pw, ph, params=None):
    cr.save()
    cr.translate(x, y)
    fn(cr, pw, ph, params or {}, None)
    cr.restore()


# Below this horizon (points from the top) the trees standing on it would be cut off by the
# picture's top edge: a place whose ground reaches up that far leaves them out.
PROPS_MIN_HORIZON = 60


# The flat props on the horizon that say which place a background is (a theme's scenery lists
# them); the maze walls go on top. Each draws into the w x h picture whose horizon is at hy, the
# ground line at base.

def _race_track(cr, w, h, hy, base, rnd):
    cr.rectangle(0, base + 6, w, 10)
    cr.set_source_rgb(0.85, 0.55, 0.3)
    cr.fill()
    for i in range(int(w / 10) + 1):
        cr.rectangle(i * 10, base + 2, 5, 4)
    cr.set_source_rgb(0.95, 0.95, 0.95)
    cr.fill()


def _fence(cr, w, h, hy, base, rnd):
    for i in range(int(w / 14) + 1):
        rounded(cr, i * 14, base - 14, 4, 18, 1)
        fill_stroke(cr, (0.85, 0.65, 0.4), 0.8)
    cr.rectangle(0, base - 10, w, 3)
    cr.rectangle(0, base - 4, w, 3)
    cr.set_source_rgb(0.85, 0.65, 0.4)
    cr.fill()


def _farmhouse(cr, w, h, hy, base, rnd):
    _put(cr, buildings.house, w * 0.78, base - 62, 70, 62, {'roof': '#c0503c', 'colour': '#e8604c'})


def _orchard_trees(cr, w, h, hy, base, rnd):
    if hy > PROPS_MIN_HORIZON:
        # no painted fruit: the apples in the orchard's trees are the ones that react to a tap
        for x in (0.1, 0.62):
            nature.standing_tree(cr, w * x, base - 50, 24, base, line_width(w, h))


def _pyramids(cr, w, h, hy, base, rnd):
    k = min(1.0, (base - 4) / (0.6 * 130))  # a high horizon gets smaller pyramids, apexes in the picture
    for x, s in ((0.15, 90 * k), (0.42, 130 * k), (0.75, 100 * k)):
        polygon(cr, [(w * x - s / 2, base), (w * x, base - s * 0.6), (w * x + s / 2, base)])
        fill_stroke(cr, (0.93, 0.78, 0.45), 1.2)
        polygon(cr, [(w * x, base - s * 0.6), (w * x + s / 2, base), (w * x + s * 0.15, base)])
        cr.set_source_rgba(0, 0, 0, 0.08)
        cr.fill()


def _pine_trees(cr, w, h, hy, base, rnd):
    if hy <= PROPS_MIN_HORIZON:
        return
    for x in (0.08, 0.2, 0.8, 0.92):
        _put(cr, nature.tree, w * x, base - 56, 36, 58, {'type': 'pine', 'colour': '#4a9a6a'})
    for x in (0.08, 0.2, 0.8, 0.92):
        polygon(cr, [(w * x + 18, base - 56), (w * x + 10, base - 44), (w * x + 26, base - 44)])
        cr.set_source_rgb(1, 1, 1)
        cr.fill()


def _beach(cr, w, h, hy, base, rnd):
    # sea along the horizon, a sandy beach in front
    cr.rectangle(0, hy - 6, w, 30)
    cr.set_source_rgb(0.35, 0.68, 0.95)
    cr.fill()


def _beach_toys(cr, w, h, hy, base, rnd):
    _put(cr, objects.umbrella, w * 0.08, base - 20, 50, 56, {})
    _put(cr, buildings.castle, w * 0.85, base - 10, 50, 46, {})


def _palm(cr, w, h, hy, base, rnd):
    if hy > PROPS_MIN_HORIZON:
        _put(cr, nature.tree, w * 0.45, hy - 40, 40, 56, {'type': 'palm'})


def _tents(cr, w, h, hy, base, rnd):
    for x, c in ((0.1, '#ff6a8a'), (0.82, '#6ac8ff')):
        polygon(cr, [(w * x - 30, base), (w * x, base - 50), (w * x + 30, base)])
        fill_stroke(cr, rgb(c), 1.2)
        polygon(cr, [(w * x - 8, base), (w * x, base - 50), (w * x + 8, base)])
        fill_stroke(cr, (1, 1, 1), 0.8)


def _house(cr, w, h, hy, base, rnd):
    _put(cr, buildings.house, w * 0.42, base - 70, 90, 76, {'window': '#ffe680'})


def _waterfall(cr, w, h, hy, base, rnd):
    # The fall down a rocky cliff, as wide as the window the scene's falling water slides in
    # (frame x 219.7..260.3 at the top), over the ground into the river, with foam at its foot.
    x0, x1 = w * 0.4577, w * 0.5423
    bottom = base + 8
    rock = (0.62, 0.6, 0.58)
    cliff = [(x0 - w * 0.03, -10), (x0 - w * 0.1, bottom), (x1 + w * 0.1, bottom), (x1 + w * 0.03, -10)]
    polygon(cr, cliff)
    fill_stroke(cr, rock, 1.2)
    cr.save()
    polygon(cr, cliff)
    cr.clip()
    stones = random.Random('cliff')
    for _ in range(26):
        x = stones.uniform(x0 - w * 0.1, x1 + w * 0.1)
        y = stones.uniform(0, bottom)
        r = stones.uniform(5, 10)
        ellipse(cr, x, y, r, r * 0.75)
        fill_stroke(cr, shade(rock, stones.uniform(0.82, 1.08)), 0.8)
    cr.restore()
    nature.falling_water(cr, x0, -1, x1 - x0, bottom + 1, (0.35, 0.65, 0.95), period=48)
    cr.rectangle(x0, -1, x1 - x0, bottom + 1)
    cr.set_source_rgba(*OUTLINE, 0.9)
    cr.set_line_width(1.2)
    cr.stroke()
    nature.foam(cr, x0 - 12, bottom - 16, x1 - x0 + 24, 24, (0.35, 0.65, 0.95), 1.2, rnd)


def _pipes(cr, w, h, hy, base, rnd):
    for y in (hy - 20, hy):
        rounded(cr, -5, y, w + 10, 12, 6)
        fill_stroke(cr, (0.45, 0.7, 0.5), 1.2)


def _kitchen_tiles(cr, w, h, hy, base, rnd):
    # kitchen tiles on the wall, a worktop line
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.set_line_width(0.8)
    for gx in range(0, int(w) + 1, 20):
        cr.move_to(gx, 0)
        cr.line_to(gx, hy)
    for gy in range(0, int(hy), 20):
        cr.move_to(0, gy)
        cr.line_to(w, gy)
    cr.stroke()


def _trees_flowers(cr, w, h, hy, base, rnd):
    for x in (0.04, 0.9):
        # with a high horizon the trees stand lower, on the grass, so they stay whole
        _put(cr, nature.tree, w * x, max(base, 100) - 64, 44, 66, {})
    for i in range(6):
        _put(cr, nature.flower, rnd.uniform(0, w), base - 12, 10, 16,
             {'colour': rnd.choice(['#ff7a8a', '#ffd84a', '#c89aff'])})


PROPS = {'race_track': _race_track, 'fence': _fence, 'farmhouse': _farmhouse, 'orchard_trees': _orchard_trees,
         'pyramids': _pyramids, 'pine_trees': _pine_trees, 'beach': _beach, 'beach_toys': _beach_toys,
         'palm': _palm, 'tents': _tents, 'house': _house, 'waterfall': _waterfall, 'pipes': _pipes,
         'kitchen_tiles': _kitchen_tiles, 'trees_flowers': _trees_flowers}


def see_through_sea(cr, w, h, p, ctx):
    """Clears the sea (everything below sea=F of the height, y down) so the waves sliding behind
    the picture show, with a wavy shore line; floes=N puts N ice floes on it."""
    try:
        y0 = float(p['sea']) * h
    except ValueError:
        return
    rnd = random.Random(ctx.frame.name + 'sea')

    def shore():
        cr.move_to(0, y0)
        n = 12
        for i in range(n):
            cr.curve_to(w * (i + 0.3) / n, y0 - 3, w * (i + 0.7) / n, y0 + 3, w * (i + 1) / n, y0)

    cr.save()
    shore()
    cr.line_to(w, h + 1)
    cr.line_to(0, h + 1)
    cr.close_path()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.fill()
    cr.restore()
    # a light rim along the shore
    shore()
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.set_line_width(1.6)
    cr.stroke()
    for _ in range(int(p.get('floes', 0))):
        fw, fh = rnd.uniform(34, 60), rnd.uniform(12, 20)
        cx, cy = rnd.uniform(fw / 2, w - fw / 2), rnd.uniform(y0 + fh, h - fh / 2)
        pts = [(cx + fw / 2 * math.cos(t) * rnd.uniform(0.8, 1.0), cy + fh / 2 * math.sin(t) * rnd.uniform(0.75, 1.0))
               for t in (i * math.pi / 4 for i in range(8))]
        polygon(cr, pts)
        fill_stroke(cr, (0.97, 0.99, 1.0), 1.0, outline=(0.55, 0.7, 0.85))


def draw_walls(cr, level, w, h, wall, wall_style=None, seed='walls'):
    """Walls of the level document, mapped from the 568-point map onto this picture; drawn in
    the place's wall style when it has one (walls.py), as plain boards otherwise."""
    sx = w / (level.width or w)
    sy = h / (level.height or h)
    if wall_style:
        walls.draw_styled_walls(cr, level, w, h, wall_style, wall, seed)
    cr.save()
    cr.scale(sx, sy)
    for dx, dy, a, col in ((2.0, 2.5, 0.28, (0, 0, 0)), (0, 0, 1, None)):
        for pts in ([] if wall_style else level.walls):
            polygon(cr, [(x + dx, y + dy) for x, y in pts])
            if col is not None:
                cr.set_source_rgba(*col, a)
                cr.fill()
            else:
                cr.set_source_rgb(*wall)
                cr.fill_preserve()
                cr.set_source_rgba(*shade(wall, 0.55), 1)
                cr.set_line_width(1.4)
                cr.set_line_join(1)
                cr.stroke()
        for cx, cy, rx, ry in level.ellipses:
            ellipse(cr, cx + dx, cy + dy, rx, ry)
            if col is not None:
                cr.set_source_rgba(*col, a)
                cr.fill()
            else:
                cr.set_source_rgb(*wall)
                cr.fill_preserve()
                cr.set_source_rgba(*shade(wall, 0.55), 1)
                cr.set_line_width(1.4)
                cr.stroke()
    for pts in level.edges:
        cr.move_to(*pts[0])
        for q in pts[1:]:
            cr.line_to(*q)
        cr.set_source_rgba(*shade(wall, 0.55), 1)
        cr.set_line_width(3)
        cr.set_line_cap(1)
        cr.set_line_join(1)
        cr.stroke()
    # a light top edge gives the walls a little depth
    for pts in ([] if wall_style else level.walls):
        polygon(cr, [(x, y) for x, y in pts])
        cr.set_source_rgba(1, 1, 1, 0.18)
        cr.set_line_width(0.8)
        cr.stroke()
    cr.restore()


@recipe('background')
def background(cr, w, h, p, ctx):
    """A place's picture: themed scenery, then the walls of its level document when one exists."""
    theme = p.get('theme', 'garden')
    part = p.get('part', 'full')
    if part == 'ground':
        # Bottom-aligned ground picture: transparent above its ridge, over a separate sky.
        g = rgb(THEMES.get(theme, THEMES['garden'])[2] or '#8ed36a')
        rnd = random.Random(ctx.frame.name)
        ridge = 14 + float(p.get('ridge_drop', 0))
        _far_hills(cr, h, p, ridge + 12)
        _hills(cr, w, h, ridge, shade(g, 1.1), rnd, amp=10, n=5)
        _hills(cr, w, h, ridge + 10, g, rnd, amp=6, n=4)
        _sprinkle(cr, w, h, rnd, _look(theme)['sprinkle'], ridge + 16, h - 4)
    else:
        # horizon=F (fraction of the height from the top) when the place's animals must stand on
        # the ground rather than in the sky
        scenery(cr, w, h, theme, ctx.frame.name,
                with_ground=p.get('ground', '1') == '1' and part != 'sky',
                horizon=float(p['horizon']) if 'horizon' in p else None)
    if part == 'sky':
        return
    if p.get('sea'):
        see_through_sea(cr, w, h, p, ctx)
    # Trees standing in the field behind the walls, in frame positions (480 x 320, y up):
    # field_trees="CX,CY,R,BASE;..." (crown centre, crown radius, foot of the trunk).
    for cx, cy, r, base in nature.tree_list(p.get('field_trees', '')):
        nature.standing_tree(cr, cx, h - cy, r, h - base, line_width(w, h))
    level = ctx.level
    wall_style = p.get('wall_style')
    default = walls.COLOURS.get(wall_style) if wall_style else THEMES.get(theme, THEMES['garden'])[3]
    wall = colour(p, 'wall', rgb(default))
    if level is not None and (level.walls or level.ellipses or level.edges):
        if part == 'ground':
            # the picture covers the bottom h points of the 320-point canvas
            cr.save()
            cr.translate(0, h - 320)
            draw_walls(cr, level, w, 320, wall, wall_style, ctx.frame.name)
            cr.restore()
        else:
            draw_walls(cr, level, w, h, wall, wall_style, ctx.frame.name)
    if p.get('road'):
        _road(cr, w, h, p)
    # Decoration underlays, in frame positions (480 x 320, y up) like the scenes give them.
    for item in filter(None, p.get('chimneys', '').split(';')):
        # a factory chimney rising behind the houses, its top just under where the smoke starts
        x, y = (float(v) for v in item.split(','))
        top = h - y - 28
        rounded(cr, x - 22, top + 30, 44, h - y + 30 - (top + 30), 2)
        fill_stroke(cr, rgb('#c9a27e'), 1.0)
        for k in range(3):
            cr.rectangle(x - 17 + k * 13, top + 36, 7, 8)
        cr.set_source_rgba(1, 1, 0.85, 0.9)
        cr.fill()
        polygon(cr, [(x - 6, top), (x + 6, top), (x + 8, top + 32), (x - 8, top + 32)])
        fill_stroke(cr, rgb('#c8553d'), 1.0)
        rounded(cr, x - 8, top - 3, 16, 5, 1.5)
        fill_stroke(cr, rgb('#7a4a3a'), 1.0)
        for k in range(4):
            cr.move_to(x - 7, top + 8 + k * 6)
            cr.line_to(x + 7, top + 8 + k * 6)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.set_line_width(0.6)
        cr.stroke()
    for item in filter(None, p.get('ponds', '').split(';')):
        x, y, rx, ry = (float(v) for v in item.split(','))
        # the pond lies in a small park: a lawn with bushes around it
        # (the lawn reaches down to the hills, so the park lies in front of the houses)
        cr.new_sub_path()
        cr.arc(x, h - y + 2, rx * 1.7, math.pi, 2 * math.pi)
        cr.line_to(x + rx * 1.7, h - y + 44)
        cr.line_to(x - rx * 1.7, h - y + 44)
        cr.close_path()
        fill_stroke(cr, rgb('#8ccf5a'), 1.0, outline=(0.35, 0.55, 0.25))
        for dx, r in ((-1.55, 7), (1.5, 8), (-1.2, 5)):
            ellipse(cr, x + dx * rx, h - y - ry * 0.6, r, r * 0.85)
            fill_stroke(cr, rgb('#4f9a3f'), 1.0)
        ellipse(cr, x, h - y, rx, ry)
        fill_stroke(cr, (0.45, 0.75, 0.98), 1.2, outline=(0.3, 0.5, 0.7))
    for item in filter(None, p.get('manholes', '').split(';')):
        x, y = (float(v) for v in item.split(','))
        ellipse(cr, x, h - y, 9, 5)
        fill_stroke(cr, (0.5, 0.5, 0.55), 1.0)
        for k in (-1, 0, 1):
            cr.move_to(x - 6, h - y + k * 2)
            cr.line_to(x + 6, h - y + k * 2)
        cr.set_source_rgba(0.3, 0.3, 0.35, 0.8)
        cr.set_line_width(0.6)
        cr.stroke()


def _far_hills(cr, h, p, foot):
    """Hills behind a ground picture's ridge, so that what stands in the sky stands on them:
    hills="X,TOP,HALF_WIDTH,KIND;..." in frame points (y up on the 320-point canvas; the
    picture is bottom-aligned), KIND 'rock' (a grey mountain with a flat summit and snow) or
    'grass' (a round green hill)."""
    for item in filter(None, p.get('hills', '').split(';')):
        x, top, hw, kind = item.split(',')
        x, top, hw = float(x), h - float(top), float(hw)
        if kind == 'rock':
            def summit():  # the flat top the climber stands on, left to right
                cr.line_to(x - hw * 0.25, top + 4)
                cr.curve_to(x - hw * 0.15, top, x + hw * 0.15, top, x + hw * 0.25, top + 4)
            cr.move_to(x - hw, foot)
            summit()
            cr.line_to(x + hw, foot)
            cr.close_path()
            fill_stroke(cr, rgb('#a9968a'), 1.6)
            # snow on the shoulders under the summit
            cr.new_path()
            summit()
            cr.line_to(x + hw * 0.36, top + 16)
            cr.line_to(x + hw * 0.12, top + 11)
            cr.line_to(x - hw * 0.05, top + 17)
            cr.line_to(x - hw * 0.2, top + 10)
            cr.line_to(x - hw * 0.36, top + 16)
            cr.close_path()
            fill_stroke(cr, (0.98, 0.98, 1.0), 1.0)
        else:
            cr.move_to(x - hw, foot)
            c = (top - 0.25 * foot) / 0.75  # control height whose curve peaks at top
            cr.curve_to(x - hw * 0.6, c, x + hw * 0.6, c, x + hw, foot)
            cr.close_path()
            fill_stroke(cr, rgb('#7fb85c'), 1.6)


def _road(cr, w, h, p):
    y = float(p.get('road', 0.7)) * h
    cr.move_to(-10, y)
    cr.curve_to(w * 0.3, y - 18, w * 0.6, y + 18, w + 10, y)
    cr.set_source_rgb(0.45, 0.45, 0.5)
    cr.set_line_width(26)
    cr.stroke_preserve()
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(1.5)
    cr.set_dash([8, 8])
    cr.stroke()
    cr.set_dash([])


MAP_STRETCH = 568 / 480  # a map screen is drawn 480 wide and shown stretched to 568


def _map_prop(cr, w, h, item, ctx):
    """One scenery picture of a map screen: KIND@X,Y,SIZE with X, Y the bottom centre in canvas
    points of the screen (568 x 320, y up) and SIZE its height on screen."""
    kind, _, where = item.partition('@')
    x, y, s = (float(v) for v in where.split(','))
    px, py = x / MAP_STRETCH, h - y
    bw = s / MAP_STRETCH  # drawn narrower: the stretch widens it back to a square on screen
    cr.save()
    cr.translate(px - bw / 2, py - s)
    if kind == 'pyramid':
        polygon(cr, [(0, s), (bw / 2, 0), (bw, s)])
        fill_stroke(cr, (0.93, 0.78, 0.45), 1.1)
        polygon(cr, [(bw / 2, 0), (bw, s), (bw * 0.62, s)])
        cr.set_source_rgba(0.6, 0.4, 0.15, 0.35)
        cr.fill()
    else:
        library.draw_picture(cr, bw, s, {'picture': kind, 'fit': 'fill'})
    cr.restore()


def _fence_post(cr, x, y, pw, ph, c):
    rounded(cr, x - pw / 2, y - ph, pw, ph, pw * 0.3)
    fill_stroke(cr, c, 0.9, outline=shade(c, 0.5))


def _map_fence(cr, pts, sx):
    """A wooden rail fence along a polyline of the map level (568-point y-down coordinates under
    a horizontal squeeze sx): posts and two rails that stand up from the line the car bumps into;
    a run up the screen is seen going away, its posts one behind the other."""
    c = rgb('#c8945a')
    dark = shade(c, 0.5)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        L = math.hypot(x1 - x0, y1 - y0)
        if L < 1:
            continue
        vertical = abs(x1 - x0) < abs(y1 - y0)
        step = 9.0 if vertical else 20.0
        n = max(1, int(round(L / step)))
        posts = [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n + 1)]
        pw, ph = 4.2 / sx, 15.0
        if vertical:
            posts.sort(key=lambda q: q[1])  # far (top) first, near posts in front
            for rail in (0.35, 0.75):
                cr.move_to(posts[0][0], posts[0][1] - ph * rail)
                cr.line_to(posts[-1][0], posts[-1][1] - ph * rail)
                cr.set_source_rgb(*dark)
                cr.set_line_width(4.2)
                cr.stroke_preserve()
                cr.set_source_rgb(*c)
                cr.set_line_width(2.4)
                cr.stroke()
            for qx, qy in posts:
                _fence_post(cr, qx, qy + 2, pw, ph, shade(c, 0.92))
        else:
            for qx, qy in posts:
                _fence_post(cr, qx, qy + 3, pw, ph, shade(c, 0.92))
            for rail in (0.3, 0.68):
                ry = ph * rail
                cr.move_to(x0, y0 + 3 - ry)
                cr.line_to(x1, y1 + 3 - ry)
                cr.set_source_rgb(*dark)
                cr.set_line_width(3.6)
                cr.stroke_preserve()
                cr.set_source_rgb(*c)
                cr.set_line_width(2.0)
                cr.stroke()


def _map_beach(cr, w, h, edges, hy, sx):
    """Sand over the part of the screen an L-shaped fence closes off (the last region's beach),
    with the sea beyond the horizon behind it."""
    for pts in edges:
        if len(pts) < 3:
            continue
        bx = min(x for x, _ in pts) * sx
        by = max(y for _, y in pts)
        # the sea, on the horizon right of the beach
        cr.move_to(bx - 30, hy + 6)
        cr.curve_to(bx + 30, hy - 30, w * 0.7, hy - 52, w, hy - 56)
        cr.line_to(w, hy + 10)
        cr.line_to(bx - 30, hy + 10)
        cr.close_path()
        fill_stroke(cr, (0.35, 0.68, 0.95), 1.0, outline=(0.25, 0.5, 0.75))
        for k in range(5):
            x = bx + 20 + k * (w - bx - 30) / 5
            y = hy - 8 - k * 8
            cr.move_to(x, y)
            cr.curve_to(x + 4, y - 4, x + 8, y - 4, x + 12, y)
            cr.set_source_rgba(1, 1, 1, 0.8)
            cr.set_line_width(1.2)
            cr.stroke()
        rounded(cr, bx, hy + 2, w - bx + 10, by - hy - 2, 10)
        fill_stroke(cr, (0.98, 0.9, 0.66), 1.0, outline=(0.85, 0.72, 0.45))
        rnd = random.Random('beach')
        for _ in range(14):
            ellipse(cr, rnd.uniform(bx + 8, w - 6), rnd.uniform(hy + 10, by - 6), 1.4, 1.0)
            cr.set_source_rgba(0.8, 0.65, 0.4, 0.7)
            cr.fill()


def _map_spur(cr, w, h, spec, sx):
    """A side road from the main road up to a gap in a fence: X0,Y0,X1,Y1 in canvas points."""
    x0, y0, x1, y1 = (float(v) for v in spec.split(','))
    cr.move_to(x0 * sx, h - y0)
    cr.curve_to((x0 + (x1 - x0) * 0.5) * sx, h - y0 - 10, (x1 - 20) * sx, h - y1, (x1 - 4) * sx, h - y1)
    cr.set_line_cap(1)
    cr.set_source_rgb(0.45, 0.45, 0.5)
    cr.set_line_width(22)
    cr.stroke()


ROAD_GREY = (0.45, 0.45, 0.5)


def _map_roads(cr, roads, sx):
    """The roads of the map level (568-point y-down coordinates under a horizontal squeeze sx):
    side roads first, so the main road's edge and dashes run on across their junctions; a road
    marked as parking ends in a bay with white lines where the car stops."""
    ordered = sorted(roads, key=lambda r: bool(r[2].get('dashes')))
    for pts, width, props in ordered:
        cr.new_path()
        cr.move_to(*pts[0])
        for q in pts[1:]:
            cr.line_to(*q)
        cr.set_line_join(1)
        cr.set_line_cap(1)
        cr.set_source_rgb(*shade(ROAD_GREY, 0.8))
        cr.set_line_width(width + 2.4)
        cr.stroke_preserve()
        cr.set_source_rgb(*ROAD_GREY)
        cr.set_line_width(width)
        cr.stroke()
        if str(props.get('parking', '')).lower() in ('true', '1'):
            (x0, y0), (x1, y1) = pts[-2], pts[-1]
            bw, bh = 100.0, width * 2.1
            cr.save()
            cr.translate(x1, y1)
            cr.rotate(math.atan2(y1 - y0, x1 - x0))
            rounded(cr, -bw / 2, -bh / 2, bw, bh, bh * 0.35)
            fill_stroke(cr, ROAD_GREY, 1.2, outline=shade(ROAD_GREY, 0.8))
            for bx in (-bw / 2 + 8, bw / 2 - 8):
                cr.move_to(bx, -bh / 2 + 5)
                cr.line_to(bx, bh / 2 - 5)
            cr.set_source_rgb(1, 1, 1)
            cr.set_line_width(2.4 / sx)
            cr.stroke()
            cr.restore()
        if str(props.get('dashes', '')).lower() in ('true', '1'):
            cr.move_to(*pts[0])
            for q in pts[1:]:
                cr.line_to(*q)
            cr.set_source_rgb(1, 1, 1)
            cr.set_line_width(1.5)
            cr.set_dash([9.5, 9.5])
            cr.stroke()
            cr.set_dash([])
    cr.set_line_cap(0)


@recipe('mapscreen')
def mapscreen(cr, w, h, p, ctx):
    """One screen of the selection map: a region landscape with the road the car drives on, its
    scenery at the given points (props=KIND@X,Y,SIZE;... with library picture names) and the
    fences of the map level drawn as wooden fences."""
    theme = p.get('theme', 'map_1')
    top, bottom, ground, wall, horizon = THEMES.get(theme, THEMES['map_1'])
    rnd = random.Random(ctx.frame.name)
    _gradient(cr, w, h, rgb(top), rgb(bottom), h * horizon)
    feats = p.get('features', '').split(',')
    hy = h * horizon
    if 'mountains' in feats:
        for i, x in enumerate((0.1, 0.3, 0.55, 0.8)):
            polygon(cr, [(w * (x - 0.16), hy + 14), (w * x, hy - 52 + 10 * (i % 2)), (w * (x + 0.16), hy + 14)])
            fill_stroke(cr, (0.62, 0.68, 0.8), 1.2)
            polygon(cr, [(w * (x - 0.05), hy - 52 + 10 * (i % 2) + 17), (w * x, hy - 52 + 10 * (i % 2)),
                         (w * (x + 0.05), hy - 52 + 10 * (i % 2) + 17)])
            cr.set_source_rgb(1, 1, 1)
            cr.fill()
    for _ in range(3):
        cw = rnd.uniform(40, 70)
        cr.save()
        cr.translate(rnd.uniform(0, w - cw), rnd.uniform(4, max(6, hy - 40)))
        RECIPES['cloud'](cr, cw, cw * 0.45, {'colour': '#ffffff'}, None)
        cr.restore()
    g = rgb(ground)
    _hills(cr, w, h, hy + 8, shade(g, 0.9), rnd, amp=18)
    _hills(cr, w, h, hy + 18, g, rnd, amp=10, n=3)
    if 'desert' in feats:
        cr.move_to(w * 0.15, h)
        cr.curve_to(w * 0.2, hy + 30, w * 0.8, hy + 20, w * 0.9, h)
        cr.set_source_rgb(0.96, 0.86, 0.58)
        cr.fill()
    sx = 480 / 568
    edges = []
    level = ctx.level
    if level is not None:
        # the map level is four screens wide: this screen's part, in its 568-point coordinates
        k = int(p.get('screen', 1)) - 1
        sw = level.width / 4
        edges = [[(x - k * sw, y * h / (level.height or h)) for x, y in pts] for pts in level.edges]
        edges = [pts for pts in edges if max(x for x, _ in pts) >= 0 and min(x for x, _ in pts) <= sw]
    if 'beach' in feats:
        _map_beach(cr, w, h, edges, hy, sx)
    for item in filter(None, p.get('ponds', '').split(';')):
        x, y, rx, ry = (float(v) for v in item.split(','))
        ellipse(cr, x * sx, h - y, rx * sx, ry)
        fill_stroke(cr, (0.45, 0.75, 0.98), 1.2, outline=(0.3, 0.55, 0.8))
        ellipse(cr, (x - rx * 0.3) * sx, h - y - ry * 0.3, rx * 0.35 * sx, ry * 0.2)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.fill()
    _sprinkle(cr, w, h, rnd, _look(theme)['sprinkle'], hy + 24, h - 4)
    roads = []
    if level is not None:
        k = int(p.get('screen', 1)) - 1
        sw = level.width / 4
        roads = [([(x - k * sw, y * h / (level.height or h)) for x, y in pts], width, props)
                 for pts, width, props in level.roads]
        roads = [r for r in roads if max(x for x, _ in r[0]) >= 0 and min(x for x, _ in r[0]) <= sw]
    if roads:
        cr.save()
        cr.scale(sx, 1)
        _map_roads(cr, roads, sx)
        cr.restore()
    else:
        if p.get('spur'):
            _map_spur(cr, w, h, p['spur'], sx)
        _road(cr, w, h, {'road': p.get('road', '0.72')})
    cr.save()
    cr.scale(sx, 1)
    for pts in edges:
        _map_fence(cr, pts, sx)
    cr.restore()
    # scenery stands in front of the fences; far pictures first, so nearer ones overlap them
    items = [i for i in p.get('props', '').split(';') if '@' in i]
    items.sort(key=lambda i: -float(i.partition('@')[2].split(',')[1]))
    for item in items:
        _map_prop(cr, w, h, item, ctx)


def _smooth_outline(cr, pts):
    """A smooth line through the midpoints of a polyline, bending at its points."""
    cr.move_to(*pts[0])
    for (ax, ay), (bx, by), (cx, cy) in zip(pts, pts[1:], pts[2:]):
        m0 = ((ax + bx) / 2, (ay + by) / 2) if (ax, ay) != pts[0] else (ax, ay)
        m1 = ((bx + cx) / 2, (by + cy) / 2)
        cr.curve_to(m0[0] + (bx - m0[0]) * 2 / 3, m0[1] + (by - m0[1]) * 2 / 3,
                    m1[0] + (bx - m1[0]) * 2 / 3, m1[1] + (by - m1[1]) * 2 / 3, *m1)
    cr.line_to(*pts[-1])


def _crest_y(points, x):
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        if ax <= x <= bx:
            return ay + (by - ay) * ((x - ax) / (bx - ax) if bx > ax else 0)
    return points[-1][1]


@recipe('land')
def land(cr, w, h, p, ctx):
    """The title's foreground: rolling green hills with a road along the bottom.

    crest=X:Y;... gives the back hill's top (picture points, y down) instead of random hills, so
    a picture standing on the hill (the monkey's car) has ground under its wheels; track=X0,X1
    lays a dirt track along that crest between the two x; flowers=X,...: flowers of about
    flower_size points on the front slope at those x."""
    rnd = random.Random(ctx.frame.name)
    crest = [tuple(float(v) for v in item.split(':')) for item in p.get('crest', '').split(';') if ':' in item]
    if crest:
        _smooth_outline(cr, [(0, h)] + crest + [(w, h)])
        cr.close_path()
        cr.set_source_rgb(*rgb('#7cc45a'))
        cr.fill()
        if p.get('track'):
            x0, x1 = (float(v) for v in p['track'].split(','))
            # the crest between x0 and x1 (its points there, and where it crosses the two ends)
            pts = [(x0, _crest_y(crest, x0) + 2.2)] + [(x, y + 2.2) for x, y in crest if x0 < x < x1]
            pts.append((x1, _crest_y(crest, x1) + 2.2))
            if len(pts) >= 2:
                cr.save()
                cr.new_path()
                _smooth_outline(cr, pts)
                cr.set_line_cap(1)
                cr.set_source_rgb(*rgb('#b98f5a'))
                cr.set_line_width(4.4)
                cr.stroke_preserve()
                cr.set_source_rgb(*rgb('#d8b27a'))
                cr.set_line_width(2.6)
                cr.stroke()
                cr.restore()
    else:
        _hills(cr, w, h, h * 0.2, rgb('#7cc45a'), rnd, amp=22, n=3)
    _hills(cr, w, h, h * 0.3, rgb('#92d46a'), rnd, amp=12, n=4)
    # the road the title car stands on: its wheels touch y = 49 points from the bottom
    top, bottom = float(p.get('road_top', 0.45)), float(p.get('road_bottom', 0.75))
    rounded(cr, -10, h * top, w + 20, h * (bottom - top), 6)
    cr.set_source_rgb(0.55, 0.55, 0.6)
    cr.fill()
    cr.move_to(0, h * (top + bottom) / 2)
    cr.line_to(w, h * (top + bottom) / 2)
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(2)
    cr.set_dash([12, 10])
    cr.stroke()
    cr.set_dash([])
    xs = [float(v) for v in p.get('flowers', '').split(',') if v.strip()]
    if xs:
        size = float(p.get('flower_size', 22))
        kinds = ['tulip', 'sunflower', 'blossom', 'hibiscus', 'tulip', 'sunflower', 'blossom']
        foot = h * top - 1
        for i, x in enumerate(xs):
            bw = size / MAP_STRETCH  # drawn narrower: the stretch widens it back on screen
            cr.save()
            cr.translate(x - bw / 2, foot - size)
            library.draw_picture(cr, bw, size, {'picture': kinds[i % len(kinds)], 'fit': 'fill'})
            cr.restore()
    else:
        for i in range(6):
            x = rnd.uniform(0, w - 20)
            cr.save()
            cr.translate(x, h * 0.26)
            nature.flower(cr, 8, 14, {'colour': rnd.choice(['#ff7a8a', '#ffd84a', '#ffffff'])}, ctx)
            cr.restore()


@recipe('sky')
def sky(cr, w, h, p, ctx):
    scenery(cr, w, h, p.get('theme', 'settings'), ctx.frame.name, with_ground=False)
    if p.get('sun', '1') == '1':
        # sun_at=FX,FY: the sun's top left corner as fractions of the picture (a scene's button
        # may need the default corner)
        fx, fy = (float(v) for v in p.get('sun_at', '0.08,0.06').split(','))
        cr.save()
        cr.translate(w * fx, h * fy)
        nature.sun(cr, 56, 56, {'face': '1'}, ctx)
        cr.restore()


@recipe('place')
def place(cr, w, h, p, ctx):
    """A place's picture on the map: a round sign with the place's emblem; glow=1 adds the finished
    halo."""
    lw = line_width(w, h)
    c = colour(p, 'colour', (0.98, 0.96, 0.88))
    if p.get('glow') == '1':
        g = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.25, w / 2, h / 2, min(w, h) / 2)
        g.add_color_stop_rgba(0, 1, 0.95, 0.4, 0.95)
        g.add_color_stop_rgba(1, 1, 0.9, 0.3, 0)
        cr.set_source(g)
        cr.paint()
    r = min(w, h) * 0.36
    ellipse(cr, w / 2, h / 2, r, r)
    fill_stroke(cr, c if p.get('glow') != '1' else (1, 0.97, 0.75), lw * 1.3,
                outline=(0.95, 0.6, 0.1) if p.get('glow') == '1' else OUTLINE)
    emblem = p.get('emblem', 'blob')
    fn = RECIPES.get(emblem, RECIPES['blob'])
    s = r * 1.3
    cr.save()
    cr.translate(w / 2 - s / 2, h / 2 - s / 2)
    sub = {k[2:]: v for k, v in p.items() if k.startswith('e.')}
    fn(cr, s, s, sub, ctx)
    cr.restore()
    if p.get('number'):
        fitted_text(cr, p['number'], w / 2 + r * 0.8, h / 2 + r * 0.8, r * 0.6, r * 0.5,
                    fill=(1, 1, 1), outline=(0.3, 0.5, 0.75))


@recipe('roadblock')
def roadblock(cr, w, h, p, ctx):
    """A striped barrier on two posts."""
    lw = line_width(w, h)
    for x in (0.15, 0.85):
        rounded(cr, w * x - w * 0.05, h * 0.2, w * 0.1, h * 0.78, 2)
        fill_stroke(cr, (0.6, 0.6, 0.65), lw)
    rounded(cr, lw, h * 0.28, w - 2 * lw, h * 0.3, 3)
    fill_stroke(cr, (1, 1, 1), lw)
    cr.save()
    rounded(cr, lw, h * 0.28, w - 2 * lw, h * 0.3, 3)
    cr.clip()
    for i in range(-2, int(w / 8) + 3):
        x = i * 8
        polygon(cr, [(x, h * 0.58), (x + 4, h * 0.58), (x + 4 + h * 0.3, h * 0.28), (x + h * 0.3, h * 0.28)])
        cr.set_source_rgb(0.92, 0.25, 0.2)
        cr.fill()
    cr.restore()
    rounded(cr, lw, h * 0.28, w - 2 * lw, h * 0.3, 3)
    fill_stroke(cr, None, lw)
    ellipse(cr, w * 0.15, h * 0.14, w * 0.07, w * 0.07)
    fill_stroke(cr, (1, 0.75, 0.2), lw * 0.6)
    ellipse(cr, w * 0.85, h * 0.14, w * 0.07, w * 0.07)
    fill_stroke(cr, (1, 0.75, 0.2), lw * 0.6)


@recipe('hintpiece')
def hintpiece(cr, w, h, p, ctx):
    """One dot of the revealed solution path."""
    c = colour(p, 'colour', (1, 0.85, 0.2))
    r = min(w, h) / 2 - 1
    ellipse(cr, w / 2, h / 2, r, r)
    fill_stroke(cr, c, 1.2, outline=(0.85, 0.45, 0.1))
    star_path(cr, w / 2, h / 2 + r * 0.05, r * 0.6, r * 0.28)
    cr.set_source_rgba(1, 1, 1, 0.85)
    cr.fill()


def _cake_tier(cr, x0, x1, top, bottom, body, icing, rnd, drips=9):
    """One round cake tier seen slightly from above, cairo coordinates (y down): the sponge
    side, cream layers, icing running over the edge and the icing's oval top."""
    cx, rx = (x0 + x1) / 2, (x1 - x0) / 2
    ry = rx * 0.16
    lw = 1.6
    # side: a rectangle closed by the front half of the bottom oval
    cr.move_to(x0, top)
    cr.line_to(x0, bottom)
    cr.curve_to(x0, bottom + ry * 1.33, x1, bottom + ry * 1.33, x1, bottom)
    cr.line_to(x1, top)
    cr.close_path()
    fill_stroke(cr, body, lw)
    for f in (0.55, 0.8):  # cream fillings between the sponge layers
        y = top + (bottom - top) * f
        cr.move_to(x0 + 1, y)
        cr.curve_to(x0 + 1, y + ry * 1.2, x1 - 1, y + ry * 1.2, x1 - 1, y)
        cr.set_source_rgb(1, 0.97, 0.9)
        cr.set_line_width(3.2)
        cr.stroke()
    # icing: oval top plus drips down the front
    cr.move_to(x0, top)
    step = (x1 - x0) / drips
    for k in range(drips):
        a, b = x0 + k * step, x0 + (k + 1) * step
        depth = (bottom - top) * rnd.uniform(0.18, 0.36)
        sag_a = ry * 1.33 * 0.75 * (1 - (a - cx) ** 2 / rx ** 2)
        sag_b = ry * 1.33 * 0.75 * (1 - (b - cx) ** 2 / rx ** 2)
        cr.curve_to(a + step * 0.1, top + sag_a + depth * 1.3, b - step * 0.1, top + sag_b + depth * 1.3,
                    b, top + sag_b)
    cr.curve_to(x1, top - ry * 1.33, x0, top - ry * 1.33, x0, top)
    cr.close_path()
    fill_stroke(cr, icing, lw)
    ellipse(cr, cx, top, rx - 1, ry)
    cr.set_source_rgb(*shade(icing, 1.06))
    cr.fill()
    ellipse(cr, cx - rx * 0.35, top - ry * 0.2, rx * 0.3, ry * 0.35)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()


@recipe('celebration')
def celebration(cr, w, h, p, ctx):
    """The final picture: a party at dusk, bunting over a table with a big two-tier birthday cake.
    The flame sprite stands over the three candles at (W/2, 268); the four fireworks rise from the
    fountains on the tiers at (238, 244), (326, 245), (225, 204) and (341, 204) (canvas points,
    y up, for the 568-point picture); the dark sky lets their sparks glow."""
    rnd = random.Random(3)
    # part=front: only the table's front (cloth and cake stand), for a picture `h` high at the
    # bottom of the full one, laid over the guests who stand behind the table
    if p.get('part') == 'front':
        cr.translate(0, h - 320)
        _celebration_table(cr, w, 320, rnd, cake=False)
        return
    _celebration_sky(cr, w, h, rnd)
    _celebration_table(cr, w, h, random.Random(4))


def _celebration_sky(cr, w, h, rnd):
    _gradient(cr, w, h, rgb('#1b2466'), rgb('#7a4a9a'), h * 0.75)
    for _ in range(40):
        star_path(cr, rnd.uniform(0, w), rnd.uniform(34, h * 0.55), rnd.uniform(1.2, 2.6), 0.55)
        cr.set_source_rgba(1, 1, 0.85, rnd.uniform(0.5, 1))
        cr.fill()
    ellipse(cr, w * 0.88, 70, 18, 18)  # the moon
    fill_stroke(cr, (1, 0.96, 0.75), 1.2)
    # bunting on two strings
    for y0, sag, n, off in ((4, 18, 14, 0), (4, 30, 9, 1)):
        cr.move_to(0, y0)
        cr.curve_to(w * 0.3, y0 + sag, w * 0.7, y0 + sag, w, y0)
        cr.set_source_rgb(0.95, 0.95, 0.95)
        cr.set_line_width(1.2)
        cr.stroke()
        for i in range(n):
            t = (i + 0.5) / n
            x = w * t
            y = y0 + sag * 4 * t * (1 - t) * 0.75
            polygon(cr, [(x - 11, y), (x + 11, y), (x, y + 24)])
            fill_stroke(cr, rgb(['#ff6a6a', '#ffd84a', '#6ac8ff', '#8ae06a', '#ff9ad0'][(i + off) % 5]), 1.0)


def _celebration_table(cr, w, h, rnd, cake=True):
    # table with a cloth
    cx = w / 2
    rounded(cr, -10, h - 86, w + 20, 100, 6)
    fill_stroke(cr, rgb('#f06a8a'), 1.6)
    for i in range(0, int(w) + 40, 40):
        ellipse(cr, i, h - 86, 20, 9)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
    for i in range(10, int(w), 40):
        ellipse(cr, i, h - 40, 5, 5)
        cr.set_source_rgba(1, 1, 1, 0.6)
        cr.fill()
    # cake stand
    ellipse(cr, cx, h - 96, 126, 16)
    fill_stroke(cr, (0.92, 0.94, 0.98), 1.6)
    rounded(cr, cx - 18, h - 96, 36, 14, 3)
    fill_stroke(cr, (0.85, 0.88, 0.94), 1.4)
    if not cake:
        return
    # tiers: the lower one's top at y = 196, the upper one's at y = 240 (canvas, y up)
    _cake_tier(cr, cx - 104, cx + 104, h - 196, h - 104, rgb('#c8844a'), rgb('#ff9ac0'), rnd, drips=11)
    _cake_tier(cr, cx - 52, cx + 52, h - 240, h - 198, rgb('#f4d08a'), rgb('#ffffff'), rnd, drips=7)
    for _ in range(26):  # sprinkles on the pink icing
        x = rnd.uniform(cx - 95, cx + 95)
        y = rnd.uniform(h - 188, h - 176)
        cr.move_to(x, y)
        cr.line_to(x + rnd.uniform(-3, 3), y + 2)
        cr.set_source_rgb(*rgb(rnd.choice(['#ff4a4a', '#4ab0ff', '#7ad04a', '#ffd84a', '#b06aff'])))
        cr.set_line_width(2)
        cr.stroke()
    for x in (cx - 84, cx - 64, cx + 64, cx + 84):  # strawberries on the lower tier
        ellipse(cr, x, h - 193, 7, 6)
        fill_stroke(cr, (0.9, 0.15, 0.2), 1.1)
        polygon(cr, [(x - 5, h - 198), (x, h - 195), (x + 5, h - 198), (x, h - 201)])
        cr.set_source_rgb(0.3, 0.7, 0.25)
        cr.fill()
    for i, x in enumerate(range(int(cx - 90), int(cx + 100), 30)):  # dots on the lower tier's side
        ellipse(cr, x, h - 140 + (i % 2) * 10, 4, 4)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.fill()
    # three striped candles under the flames (tops at y = 256)
    for x in (cx - 12, cx, cx + 12):
        cr.save()
        rounded(cr, x - 3.2, h - 256, 6.4, 20, 1.5)
        cr.clip_preserve()
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
        for k in range(5):
            polygon(cr, [(x - 4, h - 252 + k * 5), (x + 4, h - 256 + k * 5), (x + 4, h - 254 + k * 5),
                         (x - 4, h - 250 + k * 5)])
            cr.set_source_rgb(0.95, 0.3, 0.4)
            cr.fill()
        cr.restore()
        rounded(cr, x - 3.2, h - 256, 6.4, 20, 1.5)
        fill_stroke(cr, None, 1.2)
        cr.move_to(x, h - 256)
        cr.line_to(x, h - 259)
        cr.set_source_rgb(0.2, 0.2, 0.2)
        cr.set_line_width(1)
        cr.stroke()
    # gold fountains the fireworks spring from
    for x, y in ((238, 244), (326, 245), (225, 204), (341, 204)):
        x = x + (w - 568) / 2
        rounded(cr, x - 4.5, h - y, 9, 12, 1.5)
        fill_stroke(cr, (1, 0.8, 0.2), 1.2)
        cr.rectangle(x - 4.5, h - y + 4, 9, 3)
        cr.set_source_rgb(0.2, 0.55, 0.95)
        cr.fill()
