"""A run's frame rate in headless Chromium at 1280 × 720, drawn by its software WebGL (SwiftShader),
as a player in a browser without a GPU sees it. With --vs a second build is measured in turn with
the first (A B A B ...), so that a comparison holds while a shared machine's speed drifts. Prints one
JSON line: each build's frame rates round by round and their median, the ratio A/B round by round,
the size each round's 3D view was last drawn at, the CPU milliseconds a frame of the browser's GPU
process (where SwiftShader draws) and of the page's process (the game's WebAssembly and its GL
calls), and the machine's load average before and after. On a busy machine the CPU a frame holds
better than the frame rate. Takes about half a minute a round and build; never part of the test run.

    bench/web_run_rate.py --server build/release/solvane-server --web build/web [--vs OTHER/web] [--rounds 3]
"""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as web  # noqa: E402
from backend import Backend  # noqa: E402
from chromium import Chromium  # noqa: E402

SETTLE_S = 5  # the tier's first judgement and the first street pieces
MEASURED_S = 15
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds_by_process(root):
    """CPU seconds used so far by the browser started as `root` and its helpers, by their kind
    ("gpu-process", "renderer", or "browser" for the rest)."""
    processes = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % entry) as f:
                command = f.read()  # a helper rewrites its own, arguments joined by spaces
        except OSError:
            continue  # gone meanwhile
        kind = re.search(r"--type=([\w-]+)", command)
        kind = kind.group(1) if kind else "browser"
        processes[int(entry)] = (int(fields[1]), kind, (int(fields[11]) + int(fields[12])) / CLOCK_TICKS)
    family, grew = {root}, True
    while grew:
        grew = False
        for pid, (parent, _, _) in processes.items():
            if parent in family and pid not in family:
                family.add(pid)
                grew = True
    seconds = {}
    for pid in family & processes.keys():
        _, kind, used = processes[pid]
        seconds[kind] = seconds.get(kind, 0.0) + used
    return seconds


def run_rate(server, site):
    """Frames a second of an autopiloted run, on a backend and in a browser of its own, the CPU
    milliseconds a frame of the GPU process and of the page, and the size the 3D view was last
    drawn at (None from a build that does not tell)."""
    with Backend(server, site) as backend, \
            Chromium(extra_flags=["--ignore-certificate-errors-spki-list=" + backend.certificate_spki()]) as browser:
        browser.open(backend.origin + "/web/test.html?scene=run&autopilot")
        browser.wait_for(web.STARTED, 120)
        time.sleep(SETTLE_S)
        used_before = cpu_seconds_by_process(browser.process.pid)
        frames_before = browser.evaluate("Module.solvaneFrames")
        rate = web.frames_per_second(browser, MEASURED_S)
        frames = max(1, browser.evaluate("Module.solvaneFrames") - frames_before)
        used_after = cpu_seconds_by_process(browser.process.pid)
        per_frame = {kind: round((used_after[kind] - used_before.get(kind, 0.0)) * 1000.0 / frames, 1)
                     for kind in ("gpu-process", "renderer") if kind in used_after}
        return rate, per_frame, browser.evaluate("Module.solvaneSceneSize")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--vs", help="a second build's web folder, measured in turn with the first")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    served = tempfile.mkdtemp(prefix="solvane-web-rate-")
    os.chmod(served, 0o755)
    builds = {"a": args.web, **({"b": args.vs} if args.vs else {})}
    rates = {name: [] for name in builds}
    cpu_ms = {name: [] for name in builds}
    scenes = {name: [] for name in builds}
    load_before = os.getloadavg()[0]
    try:
        sites = {}
        for name, folder in builds.items():
            sites[name] = os.path.join(served, name, "web")
            shutil.copytree(folder, sites[name])
            web.add_test_page(sites[name])
        for _ in range(args.rounds):
            for name in builds:
                rate, per_frame, scene = run_rate(args.server, sites[name])
                rates[name].append(round(rate, 2))
                cpu_ms[name].append(per_frame)
                scenes[name].append(scene)
                print(json.dumps({name: rates[name][-1], "cpu_ms_a_frame": per_frame, "scene": scene}), file=sys.stderr,
                      flush=True)
    finally:
        shutil.rmtree(served, ignore_errors=True)
    figures = {"size": [1280, 720], "load_average": [round(load_before, 1), round(os.getloadavg()[0], 1)]}
    for name in builds:
        figures[name + "_fps"] = rates[name]
        figures[name + "_fps_median"] = statistics.median(rates[name])
        figures[name + "_scene_size"] = scenes[name]
        for kind in ("gpu-process", "renderer"):
            taken = [round_figures[kind] for round_figures in cpu_ms[name] if kind in round_figures]
            if taken:
                figures["%s_%s_cpu_ms_median" % (name, kind.replace("-process", ""))] = statistics.median(taken)
    if args.vs:
        ratios = [a / b for a, b in zip(rates["a"], rates["b"]) if b > 0]
        figures["ratio_a_b"] = [round(r, 2) for r in ratios]
        figures["ratio_a_b_median"] = round(statistics.median(ratios), 2) if ratios else None
    print(json.dumps(figures))


if __name__ == "__main__":
    # A stopped measurement still closes the browser, the server and PostgreSQL.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("web run rate: stopped"))
    main()
