"""The wall piece of a maze drawn at run time: one stretch of the place's wall in its wall style
(walls.py), which the game lays end to end along every wall. The bar runs past both ends of the
picture so the pieces meet without caps between them."""
import random

from . import walls
from .paint import polygon, rgb, shade
from .recipes import colour, recipe


@recipe('wall_bar')
def wall_bar(cr, w, h, p, ctx):
    """wall_style=NAME (as the place's background), wall=#rrggbb; without a style, plain boards."""
    from .recipes_scenes import THEMES
    style = p.get('wall_style')
    theme = THEMES.get(p.get('theme', 'garden'), THEMES['garden'])
    default = walls.COLOURS.get(style) if style else theme[3]
    c = colour(p, 'wall', rgb(default))
    rnd = random.Random(ctx.frame.name)
    over = h  # the bar reaches this far past each end; the picture cuts it straight
    pts = [(-over, 0), (w + over, 0), (w + over, h), (-over, h)]
    cr.rectangle(0, 0, w, h)
    cr.clip()
    if style:
        walls.draw_bar(cr, pts, style, c, rnd, shadow=False)
        return
    polygon(cr, pts)
    cr.set_source_rgb(*c)
    cr.fill()
    for y in (0.7, h - 0.7):
        cr.move_to(-over, y)
        cr.line_to(w + over, y)
    cr.set_source_rgb(*shade(c, 0.55))
    cr.set_line_width(1.4)
    cr.stroke()
