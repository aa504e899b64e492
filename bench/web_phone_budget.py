"""The web game's budget on a phone, measured in headless Chromium: a phone's screen (412 × 915
CSS pixels at ratio 2.6, touch) with the CPU slowed 4×. Prints one JSON line: the first frame and
the first run after a cold visit (no cache, no service worker), the same after a warm one (from the
service worker's cache), the download's size gzip-compressed as the front sends it, and the
page's memory (WebAssembly heap, JavaScript heap, the renderer's resident size) sampled while the
autopilot plays. Takes about --minutes plus two; never part of the test run.

    bench/web_phone_budget.py --server build/release/solvane-server --web build/web --minutes 10

The drawing is done in software (SwiftShader) on this machine's CPU, slowed with the rest: the
frame figures are an upper bound for a phone whose GPU draws.
"""

import argparse
import json
import os
import re
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as web  # noqa: E402
from backend import Backend  # noqa: E402
from chromium import Chromium  # noqa: E402

CPU_SLOWDOWN = 4
# The home screen, then "Play now!" half a second later: how long a player waits for a run.
FIRST_RUN = "0 wait-for BOOT 600000\n500 press play\n600 wait-for \"never said\" 3600000\n"
MEMORY = "[Module.HEAP8.length, performance.now()]"


def renderer_rss_kb(profile):
    """The resident size of the page's renderer process(es) of this browser."""
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = f.read().decode(errors="replace")
            if profile not in command or "--type=renderer" not in command or "extension" in command:
                continue
            with open("/proc/%s/status" % pid) as f:
                total += int(re.search(r"^VmRSS:\s+(\d+)", f.read(), re.M).group(1))
        except (OSError, AttributeError):
            continue
    return total


def first_frame_and_run(browser, page):
    """Milliseconds from the start of the page's load to its first frame and to the first run's."""
    mark = len(browser.console)
    browser.open(web.with_script(page, FIRST_RUN))
    browser.wait_for(web.STARTED, 600)
    first_frame = browser.evaluate("Module.solvaneFirstFrameMs")
    web.line_after(browser, mark, r"^TOVRIN_RUN RUN ", 600)
    # The first frame of the run is the one after its RUN line.
    frames = browser.evaluate("Module.solvaneFrames")
    browser.wait_for("Module.solvaneFrames > %d" % frames, 120)
    return round(first_frame), round(browser.evaluate("performance.now()"))


def note(figures, **measured):
    """Keeps figures as they come and shows each at once: a slowed page takes minutes per figure."""
    figures.update(measured)
    print(json.dumps(measured), file=sys.stderr, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--minutes", type=float, default=10)
    args = parser.parse_args()
    served = tempfile.mkdtemp(prefix="solvane-web-budget-")
    os.chmod(served, 0o755)
    figures = {"cpu_slowdown": CPU_SLOWDOWN, "screen": list(web.PHONE)}
    try:
        site = os.path.join(served, "web")
        shutil.copytree(args.web, site)
        web.add_test_page(site)
        with Backend(args.server, site) as backend, \
                Chromium(extra_flags=["--ignore-certificate-errors-spki-list=" + backend.certificate_spki()]) as browser:
            browser.phone(*web.PHONE)
            browser.command("Emulation.setCPUThrottlingRate", session=True, rate=CPU_SLOWDOWN)
            page = backend.origin + "/web/test.html"
            frame, run = first_frame_and_run(browser, page)
            note(figures, cold_first_frame_ms=frame, cold_first_run_ms=run)
            browser.wait_for("navigator.serviceWorker.controller !== null", 120)
            frame, run = first_frame_and_run(browser, page)
            note(figures, warm_first_frame_ms=frame, warm_first_run_ms=run,
                 canvas=browser.evaluate("[Module.canvas.width, Module.canvas.height]"))

            browser.open(page + "?autopilot")
            browser.wait_for(web.STARTED, 600)
            samples = []
            end = time.time() + args.minutes * 60
            while True:
                heap = browser.command("Runtime.getHeapUsage", session=True)
                wasm, at = browser.evaluate(MEMORY)
                samples.append({"s": round(at / 1000), "wasm_mb": round(wasm / 2**20, 1),
                                "js_mb": round(heap["usedSize"] / 2**20, 1),
                                "renderer_mb": round(renderer_rss_kb(browser.profile) / 1024, 1),
                                "frames": browser.evaluate("Module.solvaneFrames")})
                print(json.dumps(samples[-1]), file=sys.stderr, flush=True)
                if time.time() >= end:
                    break
                time.sleep(min(60, max(1, end - time.time())))
            figures["memory"] = samples
            figures["fps_during_autopilot"] = round(
                (samples[-1]["frames"] - samples[0]["frames"]) / max(1, samples[-1]["s"] - samples[0]["s"]), 2)
    finally:
        shutil.rmtree(served, ignore_errors=True)
    figures["download_gzip_bytes"] = web.download_bytes(args.web)
    print(json.dumps(figures))


if __name__ == "__main__":
    # A stopped measurement still closes the browser, the server and PostgreSQL.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("phone budget: stopped"))
    main()
