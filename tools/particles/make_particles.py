#!/usr/bin/python3
"""Writes the particle descriptions from assets/particles/effects.json.

Each entry becomes <out>/en.lproj/ParticleEffects/<name>: an XML property list in the common
particle-designer layout, with its small white texture embedded as textureImageData (base64 of a
gzipped PNG) and named in textureFileName; the PNG is also written beside the plist for loaders
that prefer the file.
"""
import argparse
import base64
import gzip
import json
import os
import plistlib
import struct
import sys
import zlib

import numpy as np
if __name__ == '__main__' and not __package__:  # run as a file
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    __package__ = 'tools.particles'

from ..common import write_atomically

# Defaults of every key a particle description carries; an entry overrides what it names.
DEFAULTS = {
    "maxParticles": 50, "duration": -1.0, "emitterType": 0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 50.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "startParticleSize": 16.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 16.0, "finishParticleSizeVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
    "rotationIsDir": 0,
}
COLOUR_KEYS = {
    "startColor": "startColor", "startColorVariance": "startColorVariance",
    "finishColor": "finishColor", "finishColorVariance": "finishColorVariance",
}
CHANNELS = ("Red", "Green", "Blue", "Alpha")
INT_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination", "rotationIsDir"}
GL_BLEND = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775, 776}
TEXTURE_SIZE = 32


# ------------------------------------------------------------------ textures

def _grid(n=TEXTURE_SIZE):
    c = (np.arange(n) + 0.5) / n * 2 - 1
    x, y = np.meshgrid(c, -c)  # y up, row 0 is the picture's top
    return x, y


def _seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = np.clip(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0, 1)
    return np.hypot(px - (ax + t * vx), py - (ay + t * vy))


def _stroke(segments, width):
    x, y = _grid()
    d = np.full(x.shape, 9.0)
    for s in segments:
        d = np.minimum(d, _seg_dist(x, y, *s))
    return np.clip((width - d) / 0.08 + 0.5, 0, 1)


def texture_alpha(kind):
    x, y = _grid()
    r = np.hypot(x, y)
    if kind == "dot":  # soft round blob
        return np.clip(1 - r, 0, 1) ** 1.6
    if kind == "star":  # bright core with four soft rays
        core = np.clip(1 - r / 0.45, 0, 1) ** 1.5
        rays = np.clip(1 - np.minimum(np.abs(x), np.abs(y)) / 0.08, 0, 1) * np.clip(1 - r, 0, 1)
        return np.clip(core + 0.8 * rays, 0, 1)
    if kind == "spark":  # a solid five-pointed star, readable when large (cake fireworks)
        t = np.arctan2(x, y) % (2 * np.pi / 5) / (2 * np.pi / 5)  # 0..1 between two points
        edge = 0.42 + 0.53 * np.abs(1 - 2 * t) ** 1.4
        return np.clip((edge - r) / 0.08 + 0.5, 0, 1)
    if kind == "square":
        return ((np.abs(x) < 0.8) & (np.abs(y) < 0.5)).astype(float)
    if kind == "flake":
        return np.clip(1 - r / 0.9, 0, 1) ** 0.7
    if kind == "drop":  # thin vertical streak, fading at the top
        streak = np.clip(1 - np.abs(x) / 0.1, 0, 1) * (np.abs(y) < 0.9)
        return streak * np.clip((0.9 - y) / 1.8, 0, 1)
    if kind == "zee":
        return _stroke([(-0.6, 0.65, 0.6, 0.65), (0.6, 0.65, -0.6, -0.65), (-0.6, -0.65, 0.6, -0.65)], 0.13)
    if kind == "note":  # a quaver: head, stem and flag
        head = np.clip((0.3 - np.hypot((x + 0.25) / 1.3, y + 0.5)) / 0.05 + 0.5, 0, 1)
        stem = _stroke([(0.1, -0.45, 0.1, 0.75)], 0.07)
        flag = _stroke([(0.1, 0.75, 0.5, 0.35), (0.5, 0.35, 0.45, 0.05)], 0.08)
        return np.clip(head + stem + flag, 0, 1)
    raise ValueError(f"unknown texture '{kind}'")


def png_bytes(alpha):
    """White RGBA PNG with the given alpha (rows top to bottom)."""
    h, w = alpha.shape
    a = np.clip(np.round(alpha * 255), 0, 255).astype(np.uint8)
    rgba = np.zeros((h, w, 4), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = a
    raw = b"".join(b"\x00" + rgba[row].tobytes() for row in range(h))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ------------------------------------------------------------------ descriptions

def build_description(name, spec):
    """Returns (plist dict, texture file name, png bytes); raises ValueError on a bad entry."""
    if not name.endswith(".plist") or "/" in name:
        raise ValueError(f"{name}: particle names are plain .plist file names")
    spec = dict(spec)
    kind = spec.pop("texture", "dot")
    out = dict(DEFAULTS)
    for key, value in spec.items():
        if key in COLOUR_KEYS:
            if not (isinstance(value, list) and len(value) == 4):
                raise ValueError(f"{name}: {key} needs four numbers (r, g, b, a)")
            for ch, v in zip(CHANNELS, value):
                out[COLOUR_KEYS[key] + ch] = float(v)
        elif key in DEFAULTS:
            out[key] = value
        else:
            raise ValueError(f"{name}: unknown key '{key}'")
    for base in COLOUR_KEYS.values():
        for ch in CHANNELS:
            out.setdefault(base + ch, 0.0 if "Variance" in base else 1.0)
    for key in list(out):
        out[key] = int(out[key]) if key in INT_KEYS else float(out[key])
    if out["maxParticles"] <= 0:
        raise ValueError(f"{name}: maxParticles must be positive")
    if out["particleLifespan"] <= 0:
        raise ValueError(f"{name}: particleLifespan must be positive")
    if out["emitterType"] not in (0, 1):
        raise ValueError(f"{name}: emitterType is 0 (gravity) or 1 (radial)")
    for key in ("blendFuncSource", "blendFuncDestination"):
        if out[key] not in GL_BLEND:
            raise ValueError(f"{name}: {key} {out[key]} is not a GL blend factor")
    png = png_bytes(texture_alpha(kind))
    tex_name = f"par_tex_{kind}.png"
    out["textureFileName"] = tex_name
    out["textureImageData"] = base64.b64encode(gzip.compress(png, mtime=0)).decode("ascii")
    return out, tex_name, png


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--source", required=True, help="effects.json")
    ap.add_argument("--out", required=True, help="Lite folder of the resources tree")
    args = ap.parse_args(argv)
    try:
        with open(args.source, encoding="utf-8") as fh:
            effects = json.load(fh)
    except (OSError, ValueError) as e:
        print(f"make_particles: {args.source}: {e}", file=sys.stderr)
        return 1
    folder = os.path.join(args.out, "en.lproj", "ParticleEffects")
    os.makedirs(folder, exist_ok=True)
    failed = 0
    count = 0
    textures = set()
    for name, spec in sorted(effects.items()):
        if name.startswith("_"):
            continue
        try:
            desc, tex_name, png = build_description(name, spec)
        except (ValueError, TypeError) as e:
            print(f"make_particles: {e}", file=sys.stderr)
            failed += 1
            continue
        with open(os.path.join(folder, tex_name), "wb") as fh:
            fh.write(png)
        textures.add(tex_name)
        write_atomically(os.path.join(folder, name), plistlib.dumps(desc, fmt=plistlib.FMT_XML, sort_keys=True),
                         suffix=".part")
        count += 1
    if not failed:
        # the folder belongs to this tool: effects dropped from the source must not linger
        keep = {n for n in effects if not n.startswith("_")} | set(textures)
        for name in os.listdir(folder):
            if name not in keep:
                os.remove(os.path.join(folder, name))
    print(f"make_particles: {count} descriptions, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
