#!/usr/bin/env python3
"""Start-up time to the first frame shown, of the game beside the bare loop.

Runs the two programs in turn (A B A B ...), each with ODSLONA_TRACE set so that
it prints "first frame" after its first flip, measures the time from the start
of the process to that line, then stops it. Prints each program's median and
the median of the pair-by-pair ratios.

Usage: tools/dev/first_frame.py [-n RUNS] BUILD_DIR
Needs a DISPLAY (for example Xvfb); run it from the source folder (media/).
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the working copy
from playfolder import make_play_folder  # noqa: E402


TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def first_frame_seconds(command, env, timeout=30.0):
    """Wall seconds to the first frame, and the processor seconds spent by
    then (steadier than the wall time on a busy machine)."""
    start = time.monotonic()
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    try:
        deadline = start + timeout
        while time.monotonic() < deadline:
            line = proc.stdout.readline()
            if not line:
                raise RuntimeError(f"{command[0]} ended before its first frame")
            if line.strip() == b"first frame":
                return time.monotonic() - start, cpu_seconds(proc.pid)
        raise RuntimeError(f"{command[0]} showed no frame in {timeout} s")
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-n", type=int, default=11, help="runs of each program (default 11)")
    parser.add_argument("build", help="build folder holding odslona and bench/odslona_bare_loop")
    args = parser.parse_args()
    game = [os.path.join(os.path.abspath(args.build), "odslona")]
    bare = [os.path.join(os.path.abspath(args.build), "bench", "odslona_bare_loop")]
    with tempfile.TemporaryDirectory(prefix="odslona-first-frame-") as scratch:
        # The game plays from a folder of links to media/: what it writes
        # there stays out of the working copy.
        source = os.getcwd()
        os.chdir(make_play_folder(scratch, source))
        env = dict(os.environ, ODSLONA_TRACE="1", ODSLONA_NO_DIALOG="1",
                   ODSLONA_BANK=os.path.join(scratch, "bank.txt"))
        first_frame_seconds(game, env)  # warm the file cache
        first_frame_seconds(bare, env)
        games, bares, ratios, cpu_ratios = [], [], [], []
        for _ in range(args.n):
            g, gc = first_frame_seconds(game, env)
            b, bc = first_frame_seconds(bare, env)
            games.append(g)
            bares.append(b)
            ratios.append(g / b)
            if bc > 0:
                cpu_ratios.append(gc / bc)
        os.chdir(source)
    print(f"game first frame: median {statistics.median(games) * 1000:.0f} ms "
          f"(min {min(games) * 1000:.0f}, max {max(games) * 1000:.0f})")
    print(f"bare first frame: median {statistics.median(bares) * 1000:.0f} ms "
          f"(min {min(bares) * 1000:.0f}, max {max(bares) * 1000:.0f})")
    print(f"ratio game/bare: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f}) over {args.n} pairs")
    if cpu_ratios:
        print(f"processor time to the first frame, game/bare: median {statistics.median(cpu_ratios):.2f} "
              f"(min {min(cpu_ratios):.2f}, max {max(cpu_ratios):.2f})")


if __name__ == "__main__":
    sys.exit(main())
