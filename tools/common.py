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


def worker_count():
    """How many processes a tool may run at once: the JOBS setting the build scripts honour, else
    the cores this process may use."""
    jobs = os.environ.get('JOBS', '')
    if jobs.isdigit() and int(jobs) > 0:
        return int(jobs)
    if hasattr(os, 'sched_getaffinity'):
        return len(os.sched_getaffinity(0)) or 1
    return os.cpu_count() or 1


def fail(tool, msg):
    """Stops a tool with its name and the reason."""
    print(f'{tool}: {msg}', file=sys.stderr)
    sys.exit(1)
