"""A run's frame rate in headless Chromium at 1280 × 720, drawn by its software WebGL (SwiftShader),
as a player in a browser without a GPU sees it. With --vs a second build is measured in turn with
the first (A B A B ...), so that a comparison holds while a shared machine's speed drifts. Prints one
JSON line: each build's frame rates round by round and their median, and the ratio A/B round by
round. Takes about half a minute a round and build; never part of the test run.

    bench/web_run_rate.py --server build/release/solvane-server --web build/web [--vs OTHER/web] [--rounds 3]
"""

import argparse
import json
import os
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


def run_rate(server, site):
    """Frames a second of an autopiloted run, on a backend and in a browser of its own."""
    with Backend(server, site) as backend, \
            Chromium(extra_flags=["--ignore-certificate-errors-spki-list=" + backend.certificate_spki()]) as browser:
        browser.open(backend.origin + "/web/test.html?scene=run&autopilot")
        browser.wait_for(web.STARTED, 120)
        time.sleep(SETTLE_S)
        return web.frames_per_second(browser, MEASURED_S)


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
    try:
        sites = {}
        for name, folder in builds.items():
            sites[name] = os.path.join(served, name, "web")
            shutil.copytree(folder, sites[name])
            web.add_test_page(sites[name])
        for _ in range(args.rounds):
            for name in builds:
                rates[name].append(round(run_rate(args.server, sites[name]), 2))
                print(json.dumps({name: rates[name][-1]}), file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(served, ignore_errors=True)
    figures = {"size": [1280, 720]}
    for name in builds:
        figures[name + "_fps"] = rates[name]
        figures[name + "_fps_median"] = statistics.median(rates[name])
    if args.vs:
        ratios = [a / b for a, b in zip(rates["a"], rates["b"]) if b > 0]
        figures["ratio_a_b"] = [round(r, 2) for r in ratios]
        figures["ratio_a_b_median"] = round(statistics.median(ratios), 2) if ratios else None
    print(json.dumps(figures))


if __name__ == "__main__":
    # A stopped measurement still closes the browser, the server and PostgreSQL.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("web run rate: stopped"))
    main()
