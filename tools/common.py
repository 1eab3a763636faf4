"""Helpers the asset tools share."""
import os
import sys


def write_atomically(path, data, suffix='.tmp'):
    """Writes text (UTF-8) or bytes to `path` through a temporary file beside it, so an
    interrupted run never leaves a half-written file under the real name."""
    path = str(path)
    tmp = path + suffix
    with open(tmp, 'wb') as fh:
        fh.write(data.encode('utf-8') if isinstance(data, str) else data)
    os.replace(tmp, path)


def fail(tool, msg):
    """Stops a tool with its name and the reason."""
    print(f'{tool}: {msg}', file=sys.stderr)
    sys.exit(1)
