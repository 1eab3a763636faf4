"""Reads what the pictures need from a level document (Tiled TMX XML, y-down pixels, 1 px = 1 point):
the static walls, so a background can show the walls the physics uses, and the sprite pictures the
document refers to, so every frame it names exists in its sheet."""
import math
import os
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field


@dataclass
class Level:
    width: float = 568
    height: float = 320
    walls: list = field(default_factory=list)    # polygons: lists of (x, y) in map points, y down
    ellipses: list = field(default_factory=list)  # (cx, cy, rx, ry)
    edges: list = field(default_factory=list)     # two-sided edge chains (polylines with a body)
    roads: list = field(default_factory=list)     # (polyline, width, properties) of bodiless roads
    images: dict = field(default_factory=dict)   # picture file name -> (w, h) in points


def _props(el):
    out = {}
    props = el.find('properties')
    if props is not None:
        for p in props.findall('property'):
            out[p.get('name', '')] = p.get('value', p.text or '')
    return out


def _num(el, key, default=0.0):
    try:
        return float(el.get(key, default))
    except (TypeError, ValueError):
        return default


def _rotate(points, ox, oy, degrees):
    if not degrees:
        return points
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c) for x, y in points]


def _polyline(el, x, y):
    pts = []
    for pair in (el.get('points') or '').split():
        try:
            px, py = pair.split(',')
            pts.append((x + float(px), y + float(py)))
        except ValueError:
            pass
    return pts


def _tileset_images(ts, base_dir, firstgid, gid_images):
    source = ts.get('source')
    if source:
        path = os.path.join(base_dir, source)
        try:
            ts = ET.parse(path).getroot()
        except (OSError, ET.ParseError):
            return
    for tile in ts.findall('tile'):
        img = tile.find('image')
        if img is None or not img.get('source'):
            continue
        try:
            gid = firstgid + int(tile.get('id', '0'))
        except ValueError:
            continue
        gid_images[gid] = (os.path.basename(img.get('source')), _num(img, 'width'), _num(img, 'height'))


def read_level(path):
    """Returns a Level, or None (with a message on stderr) when the file cannot be read."""
    import sys
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        print(f'art: level document {path} unreadable ({e}); drawing the background without walls',
              file=sys.stderr)
        return None
    lv = Level()
    tw, th = _num(root, 'tilewidth', 1), _num(root, 'tileheight', 1)
    lv.width = _num(root, 'width', 568) * (tw or 1)
    lv.height = _num(root, 'height', 320) * (th or 1)
    gid_images = {}
    for ts in root.findall('tileset'):
        try:
            first = int(ts.get('firstgid', '1'))
        except ValueError:
            continue
        _tileset_images(ts, os.path.dirname(path), first, gid_images)
    for name, w, h in gid_images.values():
        lv.images.setdefault(name, (w, h))
    for group in root.iter('objectgroup'):
        for obj in group.findall('object'):
            props = _props(obj)
            x, y = _num(obj, 'x'), _num(obj, 'y')
            w, h = _num(obj, 'width'), _num(obj, 'height')
            rot = _num(obj, 'rotation')
            gid = obj.get('gid')
            if gid is not None:
                try:
                    g = int(gid) & 0x0FFFFFFF  # flip flags live in the top bits
                except ValueError:
                    continue
                if g in gid_images:
                    name = gid_images[g][0]
                    if w > 0 and h > 0:
                        lv.images[name] = (w, h)
                continue
            line = obj.find('polyline')
            if line is not None and props.get('road'):
                pts = _polyline(line, x, y)
                try:
                    width = float(props['road'])
                except ValueError:
                    width = 0
                if len(pts) >= 2 and width > 0:
                    lv.roads.append((_rotate(pts, x, y, rot), width, props))
                continue
            # Shapes are static walls unless their body says otherwise; sensors are invisible areas.
            body = props.get('body', 'static' if obj.find('polyline') is None else 'none')
            if body != 'static' or props.get('sensor', '').lower() in ('true', '1'):
                continue
            if props.get('drawn', '').lower() == 'false':  # a wall under a picture of its own
                continue
            if line is not None:
                pts = _polyline(line, x, y)
                if len(pts) >= 2:
                    lv.edges.append(_rotate(pts, x, y, rot))
                continue
            poly = obj.find('polygon')
            if poly is not None:
                pts = []
                for pair in (poly.get('points') or '').split():
                    try:
                        px, py = pair.split(',')
                        pts.append((x + float(px), y + float(py)))
                    except ValueError:
                        pass
                if len(pts) >= 3:
                    lv.walls.append(_rotate(pts, x, y, rot))
            elif obj.find('ellipse') is not None:
                if w > 0 and h > 0:
                    lv.ellipses.append((x + w / 2, y + h / 2, w / 2, h / 2))
            elif obj.find('point') is None and w > 0 and h > 0:
                pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
                lv.walls.append(_rotate(pts, x, y, rot))
    return lv
