#!/usr/bin/env python3
"""Time from exec to the first full frame, kestro beside less.

Each program is spawned in a pseudo-terminal of 80 x 25 with TERM set to
$FIRST_FRAME_TERM (default xterm-256color); the script reads the terminal output until it has
been quiet for a while, takes the arrival of the last byte as the moment the
first frame is complete (wall time from the spawn), and reads the child's
CPU time then (/proc/PID/schedstat: the time it ran, in ns, exec and the
dynamic loader included). kestro shows its start
screen; less shows a small text file. The runs alternate between the two
programs, and the script prints the median and minimum wall and CPU times
of each, the ratio of the medians and the median of each round's ratio,
and the load of the machine (uptime) they were taken under.

Usage: first_frame.py KESTRO [runs] [file for less]
"""
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

QUIET = 0.2  # seconds without output that end the first frame


def cpu_ns(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def minor_faults(pid):
    with open(f"/proc/{pid}/stat") as f:
        return int(f.read().rsplit(")", 1)[1].split()[7])


def run(argv, env):
    """(wall ms, CPU ms, bytes, page faults) from the spawn to the last byte
    of the first frame."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    name = os.ttyname(slave)
    # posix_spawn (vfork and exec): the child starts without a copy of this
    # process to tear down, so its CPU time is the program's own. It opens
    # the terminal after setsid, which makes it its controlling terminal.
    actions = [(os.POSIX_SPAWN_CLOSE, master), (os.POSIX_SPAWN_CLOSE, slave),
               (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
               (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
    t0 = time.monotonic_ns()
    pid = os.posix_spawnp(argv[0], argv, env, file_actions=actions, setsid=True)
    os.close(slave)
    last = t0
    total = 0
    while True:
        ready, _, _ = select.select([master], [], [], QUIET)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        last = time.monotonic_ns()
        total += len(chunk)
    cpu = cpu_ns(pid)
    faults = minor_faults(pid)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(master)
    return (last - t0) / 1e6, cpu / 1e6, total, faults


def main():
    kestro = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    env = dict(os.environ)
    env["TERM"] = os.environ.get("FIRST_FRAME_TERM", "xterm-256color")
    env["KESTRO_SOUND"] = "off"
    env.pop("LESS", None)
    env["LESSHISTFILE"] = "-"
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        for i in range(1, 16):
            f.write(f"Line {i}: a small text file for the first frame\n")
        small = sys.argv[3] if len(sys.argv) > 3 else f.name
    programs = {"kestro": [kestro], "less": ["less", small]}
    results = {name: [] for name in programs}
    try:
        for _ in range(runs):
            for name, argv in programs.items():
                results[name].append(run(argv, env))
    finally:
        os.unlink(f.name)
    print(f"TERM={env['TERM']}")
    summary = {}
    for name, rs in results.items():
        walls = [r[0] for r in rs]
        cpus = [r[1] for r in rs]
        summary[name] = (statistics.median(walls), statistics.median(cpus))
        print(f"{name:<7} wall median {statistics.median(walls):6.2f} ms  min {min(walls):6.2f} ms"
              f"   CPU median {statistics.median(cpus):6.2f} ms  min {min(cpus):6.2f} ms"
              f"   {rs[0][2]} bytes, {statistics.median(r[3] for r in rs):.0f} page faults"
              f"   ({len(rs)} runs)")
    kw, kc = summary["kestro"]
    lw, lc = summary["less"]
    # The two programs of one round ran side by side under the same load:
    # the median of the rounds' ratios is steadier than the ratio of medians.
    paired_wall = statistics.median(k[0] / l[0] for k, l in zip(results["kestro"], results["less"]))
    paired_cpu = statistics.median(k[1] / l[1] for k, l in zip(results["kestro"], results["less"]))
    print(f"kestro / less: wall {kw / lw:.2f}, CPU {kc / lc:.2f} (ratio of medians); "
          f"wall {paired_wall:.2f}, CPU {paired_cpu:.2f} (median of each round's ratio)")
    uptime = subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
    print(f"uptime: {uptime}")


if __name__ == "__main__":
    main()
