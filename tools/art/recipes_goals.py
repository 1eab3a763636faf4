"""Recipes for the places' goals: what a character is brought to, each its own picture, large and
plain enough to be seen at a glance across the maze."""
import math

from .paint import ellipse, fill_stroke, line_width, polygon, rounded, shade, star_path
from .recipes import colour, recipe


@recipe('chest')
def chest(cr, w, h, p, ctx):
    """An open treasure chest with gold and a jewel: the treasure place's goal."""
    lw = line_width(w, h)
    wood = colour(p, 'colour', (0.72, 0.44, 0.22))
    gold = (1.0, 0.82, 0.2)
    # the lid, thrown open behind the chest
    polygon(cr, [(w * 0.1, h * 0.46), (w * 0.16, h * 0.14), (w * 0.84, h * 0.14), (w * 0.9, h * 0.46)])
    fill_stroke(cr, shade(wood, 0.85), lw)
    # the heap of coins standing above the rim
    for cx, cy, r in ((0.3, 0.44, 0.14), (0.5, 0.38, 0.16), (0.7, 0.44, 0.14), (0.4, 0.48, 0.12),
                      (0.6, 0.48, 0.12)):
        ellipse(cr, w * cx, h * cy, w * r, h * r * 0.8)
        fill_stroke(cr, gold, lw * 0.8)
    star_path(cr, w * 0.5, h * 0.33, w * 0.09, w * 0.04)
    fill_stroke(cr, (1, 0.35, 0.45), lw * 0.6)
    # the box with its bands and lock
    rounded(cr, w * 0.08, h * 0.5, w * 0.84, h * 0.46 - lw, w * 0.06)
    fill_stroke(cr, wood, lw)
    for x in (0.22, 0.78):
        cr.rectangle(w * (x - 0.05), h * 0.5, w * 0.1, h * 0.46 - lw)
        fill_stroke(cr, gold, lw * 0.7)
    rounded(cr, w * 0.42, h * 0.58, w * 0.16, h * 0.18, w * 0.03)
    fill_stroke(cr, gold, lw * 0.8)
    ellipse(cr, w * 0.5, h * 0.66, w * 0.025, w * 0.025)
    cr.set_source_rgb(0.3, 0.2, 0.1)
    cr.fill()


@recipe('igloo')
def igloo(cr, w, h, p, ctx):
    """A snow house of ice blocks with a dark round door: the snow place's goal. A tall dome (it
    fills the frame's height), so it reads from across the maze."""
    lw = line_width(w, h)
    ice = colour(p, 'colour', (0.94, 0.97, 1.0))
    base = h - lw * 1.5
    rx, ry = w / 2 - lw, base - lw

    def dome():
        cr.save()
        cr.translate(w / 2, base)
        cr.scale(rx, ry)
        cr.arc(0, 0, 1, math.pi, 2 * math.pi)
        cr.restore()
        cr.close_path()
    dome()
    fill_stroke(cr, ice, lw)
    # the courses of blocks
    cr.save()
    dome()
    cr.clip()
    cr.set_source_rgba(0.45, 0.62, 0.8, 0.8)
    cr.set_line_width(lw * 0.6)
    for k in range(1, 4):
        y = base - ry * k / 4
        cr.move_to(0, y)
        cr.line_to(w, y)
        n = 4 - k + 2
        for i in range(n + 1):
            x = w / 2 - rx + (i + 0.5 * (k % 2)) * 2 * rx / n
            cr.move_to(x, y)
            cr.line_to(x, y + ry / 4)
    cr.stroke()
    cr.restore()
    # the entrance tunnel and its door
    rounded(cr, w * 0.32, base - ry * 0.5, w * 0.36, ry * 0.5, w * 0.15)
    fill_stroke(cr, shade(ice, 0.95), lw)
    rounded(cr, w * 0.4, base - ry * 0.38, w * 0.2, ry * 0.38, w * 0.1)
    fill_stroke(cr, (0.22, 0.28, 0.4), lw * 0.7)
    cr.move_to(lw, base)
    cr.line_to(w - lw, base)
    cr.set_source_rgba(0.45, 0.62, 0.8, 1)
    cr.set_line_width(lw)
    cr.stroke()


@recipe('anthill')
def anthill(cr, w, h, p, ctx):
    """A heaped ant hill with its round way in, crumbs on its flanks: the ant's home."""
    lw = line_width(w, h)
    earth = colour(p, 'colour', (0.78, 0.52, 0.3))
    cr.move_to(lw, h - lw)
    cr.curve_to(w * 0.2, h * 0.5, w * 0.32, h * 0.12, w * 0.5, h * 0.1)
    cr.curve_to(w * 0.68, h * 0.12, w * 0.8, h * 0.5, w - lw, h - lw)
    cr.close_path()
    fill_stroke(cr, earth, lw)
    for fx, fy in ((0.3, 0.7), (0.66, 0.62), (0.42, 0.84), (0.74, 0.86), (0.56, 0.46), (0.22, 0.9)):
        ellipse(cr, w * fx, h * fy, w * 0.025, w * 0.02)
        cr.set_source_rgba(*shade(earth, 0.7), 1)
        cr.fill()
    rounded(cr, w * 0.38, h * 0.56, w * 0.24, h * 0.44 - lw, w * 0.12)
    fill_stroke(cr, (0.24, 0.14, 0.1), lw)
    # a little flag of a leaf on top, so the hill reads as a home
    cr.move_to(w * 0.5, h * 0.12)
    cr.line_to(w * 0.5, h * 0.0 + lw)
    cr.set_source_rgba(0.3, 0.2, 0.15, 1)
    cr.set_line_width(lw * 0.8)
    cr.stroke()
    ellipse(cr, w * 0.58, h * 0.05, w * 0.09, h * 0.04)
    fill_stroke(cr, (0.45, 0.78, 0.35), lw * 0.6)


@recipe('lily_pad')
def lily_pad(cr, w, h, p, ctx):
    """A round lily pad with its notch and a pink water lily: the frog's seat."""
    lw = line_width(w, h)
    pad = colour(p, 'colour', (0.38, 0.74, 0.32))
    cx, cy = w / 2, h * 0.64
    rx, ry = w / 2 - lw, h * 0.34
    cr.move_to(cx, cy)
    cr.arc(cx, cy, 1, 0, 0)
    cr.new_path()
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.move_to(0, 0)
    cr.arc(0, 0, 1, -math.pi / 2 + 0.35, -math.pi / 2 - 0.35 + 2 * math.pi)
    cr.close_path()
    cr.restore()
    fill_stroke(cr, pad, lw)
    cr.set_source_rgba(*shade(pad, 0.75), 1)
    cr.set_line_width(lw * 0.6)
    for a in (0.6, 1.6, 2.6, 3.5):
        cr.move_to(cx, cy)
        cr.line_to(cx + math.cos(a) * rx * 0.8, cy + math.sin(a) * ry * 0.8)
    cr.stroke()
    # the flower: petals around a yellow heart
    fx, fy, r = w * 0.5, h * 0.36, min(w, h) * 0.2
    petal = colour(p, 'flower', (1.0, 0.55, 0.72))
    for i in range(7):
        a = math.pi + i * math.pi / 6
        ellipse(cr, fx + math.cos(a) * r * 0.8, fy + math.sin(a) * r * 0.55, r * 0.42, r * 0.62)
        fill_stroke(cr, petal if i % 2 else shade(petal, 1.08), lw * 0.7)
    ellipse(cr, fx, fy - r * 0.1, r * 0.35, r * 0.3)
    fill_stroke(cr, (1, 0.85, 0.3), lw * 0.6)


@recipe('pipe_exit')
def pipe_exit(cr, w, h, p, ctx):
    """The open end of a big pipe pouring clear water into a pool: the way out of the sewers."""
    lw = line_width(w, h)
    metal = colour(p, 'colour', (0.42, 0.66, 0.46))
    water = (0.45, 0.72, 0.95)
    # the pool
    ellipse(cr, w / 2, h * 0.86, w / 2 - lw, h * 0.13)
    fill_stroke(cr, water, lw)
    # water falling from the mouth
    cr.rectangle(w * 0.3, h * 0.42, w * 0.4, h * 0.42)
    cr.set_source_rgb(*water)
    cr.fill()
    cr.set_source_rgba(1, 1, 1, 0.8)
    cr.set_line_width(lw * 0.7)
    for x in (0.38, 0.5, 0.62):
        cr.move_to(w * x, h * 0.46)
        cr.line_to(w * x, h * 0.8)
    cr.stroke()
    # the pipe end, seen from its open side, with a rim
    ellipse(cr, w / 2, h * 0.3, w * 0.44, h * 0.27)
    fill_stroke(cr, metal, lw)
    ellipse(cr, w / 2, h * 0.3, w * 0.32, h * 0.19)
    fill_stroke(cr, (0.18, 0.22, 0.26), lw * 0.8)
    ellipse(cr, w / 2, h * 0.36, w * 0.24, h * 0.1)
    cr.set_source_rgb(*water)
    cr.fill()
    for a in range(8):
        t = a * math.pi / 4
        ellipse(cr, w / 2 + math.cos(t) * w * 0.385, h * 0.3 + math.sin(t) * h * 0.23, w * 0.025, w * 0.025)
        fill_stroke(cr, shade(metal, 1.2), lw * 0.4)
