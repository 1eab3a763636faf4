"""A whole play through the real headless binary, as bench_play plays it in its own process: every
place (assets/places, in key order) solved along its hint route, its congratulation, back on the
map, and the final celebration. After each place, 30 frames after the map is back, the script asks
for a tree and then lets the map idle for 300 frames; the resident size is read from /proc when the
tree event arrives, while the map idles. Prints the RSS after every place, the band from place 5 to
the end and the peak, and fails on a log line that reports a missing or failed resource.

    python3 bench/play/headless_rss.py [BINARY [null|gl]]     (default build/mazegame null)
"""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def place_keys():
    return sorted(p.stem for p in (ROOT / 'assets' / 'places').glob('*.json'))


def resident(pid):
    with open(f'/proc/{pid}/status') as f:
        return {line.split(':')[0]: int(line.split()[1]) / 1024 for line in f if line.startswith(('VmRSS', 'VmHWM'))}


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / 'build' / 'mazegame')
    renderer = sys.argv[2] if len(sys.argv) > 2 else 'null'
    keys = place_keys()
    lines = ['wait 2', 'scene SelectionScene', 'frames 60']
    for key in keys:
        cls = key.split('_', 1)[1].capitalize() + 'Scene'
        lines += [f'scene {cls} {key}', 'frames 2', 'hint', 'wait 12', 'frames 30', 'tree', 'frames 300']
    lines += ['wait 25', 'tree', 'frames 300', 'quit']
    folder = tempfile.mkdtemp()
    script = os.path.join(folder, 'play.txt')
    Path(script).write_text('\n'.join(lines) + '\n')
    proc = subprocess.Popen([binary, '--headless', '--renderer', renderer, '--seed', '1',
                             '--store', os.path.join(folder, 'store.xml'), '--script', script, '--events', '-'],
                            stdout=subprocess.PIPE, text=True)
    scenes, reads, bad = [], [], []
    for line in proc.stdout:
        ev = json.loads(line)
        if ev['ev'] == 'scene':
            scenes.append(ev['class'])
        elif ev['ev'] == 'tree':
            r = resident(proc.pid)
            reads.append((scenes[-1] if scenes else '?', r['VmRSS'], r['VmHWM']))
        elif ev['ev'] == 'log' and any(w in ev['text'].lower() for w in ('not found', 'fail', 'cannot', 'missing')):
            bad.append(ev['text'])
    proc.wait()
    labels = keys + ['end']
    for label, (scene, rss, peak) in zip(labels, reads):
        print(f'  {label:14s} in {scene:18s} RSS {rss:6.1f} MB (peak so far {peak:.1f})')
    if len(reads) != len(labels):
        print(f'  only {len(reads)} of {len(labels)} readings: the play did not finish')
        return 1
    base = reads[4][1]
    later = [r[1] for r in reads[4:]]
    flat = max(abs(v - base) for v in later) <= 5
    print(f'  {renderer}: after place 5 {base:.1f} MB, at the end {reads[-1][1]:.1f} MB, from place 5 to the end '
          f'{min(later) - base:+.1f} .. {max(later) - base:+.1f} MB (goal within +-5: {"met" if flat else "NOT met"}); '
          f'peak {reads[-1][2]:.1f} MB')
    print(f'  exit status {proc.returncode}; resource fault lines: {len(bad)} {bad[:3]}')
    return 0 if proc.returncode == 0 and not bad else 1


if __name__ == '__main__':
    sys.exit(main())
