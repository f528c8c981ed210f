#!/usr/bin/env python3
"""Share of a core the game takes while it waits, beside the bare loop.

Starts the game (ODSLONA_TRACE set, so it says when its start prompt is up,
after the title), optionally presses keys into its window with
xdotool (for example "space" to deal a round), then reads the process's CPU
time over a stretch of wall time. Does the same for the bare Allegro loop and
prints both and their ratio. The peak resident memory of both (VmHWM) is
printed too, and that of the bare loop drawing one full-screen picture each
frame (bench/odslona_bare_loop --picture): what any program that draws a
picture holds, mostly the software renderer's compiled shaders.

With --hold X Y the mouse button is held down at (X, Y) of the window while
the game is measured: on "OPIS GRY" (930 465) or "INFO" (930 415) that is a
help screen.

Usage: tools/dev/idle_cpu.py BUILD_DIR [--keys space] [--hold X Y] [--seconds 10] [--runs 3]
Needs a DISPLAY (for example Xvfb) and xdotool; run it from the source folder.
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


def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def measure(command, env, settle, keys, seconds, hold=None, after_keys=3.0):
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    try:
        # The game says when its start prompt is up (the title is over);
        # the bare loop only when its first frame is shown.
        wanted = b"odslona-trace: start prompt" if settle is None else b"first frame"
        while True:
            line = proc.stdout.readline()
            if not line:
                raise RuntimeError(f"{command[0]} ended before {wanted.decode()}")
            if line.strip() == wanted:
                break
        time.sleep(settle if settle is not None else 0.5)
        window = None
        if keys or hold:
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)],
                                    capture_output=True, text=True, timeout=10).stdout.split()[0]
        for key in keys:
            subprocess.run(["xdotool", "key", "--window", window, key], check=True, stderr=subprocess.DEVNULL)
        if keys:
            time.sleep(after_keys)  # the deal and the reveal, and what else is waited for
        if hold:
            subprocess.run(["xdotool", "mousemove", "--window", window, str(hold[0]), str(hold[1]),
                            "mousedown", "1"], check=True, stderr=subprocess.DEVNULL)
            time.sleep(1)
        before, start = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(seconds)
        used, wall = cpu_seconds(proc.pid) - before, time.monotonic() - start
        if hold:
            subprocess.run(["xdotool", "mouseup", "1"], stderr=subprocess.DEVNULL)
        return 100.0 * used / wall, peak_memory_mb(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--keys", nargs="*", default=[], help="keys pressed after the title")
    parser.add_argument("--hold", nargs=2, type=int, metavar=("X", "Y"),
                        help="mouse button held at X Y of the window while measured")
    parser.add_argument("--after-keys", type=float, default=3.0,
                        help="seconds waited after the keys before measuring (default 3; a round's first "
                             "turn runs out of time about 25 s after Space)")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    game = [os.path.join(os.path.abspath(args.build), "odslona")]
    bare = [os.path.join(os.path.abspath(args.build), "bench", "odslona_bare_loop")]
    pictured = bare + ["--picture"]
    games, bares, pictures = [], [], []
    with tempfile.TemporaryDirectory(prefix="odslona-idle-") as scratch:
        # The game plays from a folder of links to media/: what it writes
        # there stays out of the working copy.
        source = os.getcwd()
        os.chdir(make_play_folder(scratch, source))
        env = dict(os.environ, ODSLONA_TRACE="1", ODSLONA_NO_DIALOG="1",
                   ODSLONA_BANK=os.path.join(scratch, "bank.txt"))
        for _ in range(args.runs):
            games.append(measure(game, env, None, args.keys, args.seconds, args.hold, args.after_keys))
            bares.append(measure(bare, env, 1.0, [], args.seconds))
            pictures.append(measure(pictured, env, 1.0, [], args.seconds))
        os.chdir(source)
    g = statistics.median(c for c, _ in games)
    b = statistics.median(c for c, _ in bares)
    gm = statistics.median(m for _, m in games)
    bm = statistics.median(m for _, m in bares)
    p = statistics.median(c for c, _ in pictures)
    pm = statistics.median(m for _, m in pictures)
    what = "after " + " ".join(args.keys) if args.keys else "at the start prompt"
    if args.hold:
        what += f", button held at {args.hold[0]} {args.hold[1]}"
    print(f"game {what}: {g:.1f}% of a core, peak memory {gm:.0f} MB")
    print(f"bare loop: {b:.1f}% of a core, peak memory {bm:.0f} MB")
    print(f"bare loop drawing a picture: {p:.1f}% of a core, peak memory {pm:.0f} MB "
          f"({pm / bm:.2f} times the bare loop's)")
    print(f"ratio game/bare: CPU {g / b:.2f}, memory {gm / bm:.2f} (medians of {args.runs} runs)")


if __name__ == "__main__":
    sys.exit(main())
