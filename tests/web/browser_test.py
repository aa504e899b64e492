"""The web game in a real browser: headless Chromium opens the build served by solvane-server on
loopback, shows the home screen, plays a run to its results, finds the run again after a reload,
keeps a whole save when the tab goes away mid-save, and reaches the game from a challenge page.
Screenshots and the measured figures (first frame, frames per second) go to --out.

    browser_test.py --server build/release/solvane-server --web build/web --checks build/web-wasm \
                    --out build/web-test

--checks names the folder with solvane-web-checks.js/.wasm (the fetch checks); they are served
beside a copy of the game, never put into the game's own folder.
"""

import argparse
import json
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from backend import Backend  # noqa: E402
from chromium import Chromium  # noqa: E402

PROFILE = "/data/solvane/tovrin_run.json"
STARTED = "window.Module && Module.solvaneFrames > 0"
# The saved guest profile's runs, or null while there is no readable profile yet.
RUNS = ("(() => { try { return JSON.parse(new TextDecoder().decode(FS.readFile('%s'))).runs.length; }"
        " catch (e) { return null; } })()" % PROFILE)
SETTLED = "window.Module && Module.solvaneSaving === false"


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        print("%s %s%s" % ("ok  " if ok else "FAIL", name, (": " + detail) if detail and not ok else ""))
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def press_back(browser):
    """Escape, the back key: at the Second Chance it ends the run."""
    for kind in ("keyDown", "keyUp"):
        browser.command("Input.dispatchKeyEvent", session=True, type=kind, key="Escape", code="Escape",
                        windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)


def frames_per_second(browser, seconds):
    start = browser.evaluate("[Module.solvaneFrames, performance.now()]")
    time.sleep(seconds)
    end = browser.evaluate("[Module.solvaneFrames, performance.now()]")
    return (end[0] - start[0]) * 1000.0 / (end[1] - start[1])


# A minute and a half of running played before the first frame: a runner that nobody steers has
# hit something by then, and waits at the Second Chance. Software WebGL draws only a few frames
# a second, too few to play that stretch in real time.
RUN = "?scene=run&advance=5400"


def play_until_settled(browser, runs_before, seconds):
    """Back ends the run at the Second Chance; the run counts once the profile holds it in IndexedDB."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        runs = browser.evaluate(RUNS)
        if runs is not None and runs > runs_before:
            if browser.evaluate(SETTLED):
                return runs
        else:
            press_back(browser)
        time.sleep(1.0)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--checks", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    results = Results()
    figures = {}
    served = tempfile.mkdtemp(prefix="solvane-web-served-")
    os.chmod(served, 0o755)  # the server reads it after giving up root
    site = os.path.join(served, "web")
    shutil.copytree(args.web, site)
    for name in ("solvane-web-checks.js", "solvane-web-checks.wasm"):
        shutil.copy(os.path.join(args.checks, name), site)
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "checks.html"), site)

    with Backend(args.server, site) as backend, \
            Chromium(extra_flags=["--ignore-certificate-errors-spki-list=" + backend.certificate_spki()]) as browser:
        game = backend.origin + "/web/"

        browser.open(game)
        if results.check("the home screen draws", browser.wait_for(STARTED, 60)):
            time.sleep(2)
            # A figure to report, not a pass mark: it depends on how busy the machine is.
            figures["first_frame_ms"] = round(browser.evaluate("Module.solvaneFirstFrameMs"), 1)
            browser.screenshot(os.path.join(args.out, "home.png"))

        browser.open(game + RUN)
        results.check("a run starts", browser.wait_for(STARTED, 60))
        figures["run_fps"] = round(frames_per_second(browser, 5), 1)
        runs = play_until_settled(browser, 0, 30)
        if results.check("the run reaches its results and is saved", runs == 1, "runs: %s" % runs):
            browser.screenshot(os.path.join(args.out, "results.png"))
        results.check("the page sends no save away unfinished", browser.evaluate(SETTLED))

        browser.reload()
        browser.wait_for(STARTED, 60)
        results.check("after a reload the run is in the profile", browser.evaluate(RUNS) == 1,
                      "runs: %s" % browser.evaluate(RUNS))

        # The next save, and the page goes away the moment it is written, before IndexedDB has it.
        press_back(browser)
        browser.evaluate(
            "window.solvaneLeaving = true; (() => { const until = performance.now() + 20000; const look = () => {"
            " if (Module.solvaneSaving) { sessionStorage.setItem('caught', 'yes'); location.reload(); }"
            " else if (performance.now() < until) setTimeout(look, 0); }; setTimeout(look, 0); })()")
        browser.wait_for("!window.solvaneLeaving && window.Module && Module.solvaneFrames > 0", 60)
        results.check("a save was caught on its way to IndexedDB", browser.evaluate("sessionStorage.getItem('caught')"))
        results.check("the page asked before leaving mid-save", browser.dialogs == ["beforeunload"], str(browser.dialogs))
        left = browser.evaluate(RUNS)
        results.check("a tab closed mid-save leaves a whole profile, old or new", left in (1, 2), "runs: %s" % left)
        figures["runs_after_closing_mid_save"] = left

        browser.open(backend.origin + "/play?mode=rewind&runner=Ravu%20K")
        link = browser.wait_for("(document.querySelector('a[href^=\"/web/\"]') || {}).textContent", 10)
        results.check("the challenge page offers the browser game", link == "Play in your browser", str(link))
        href = browser.evaluate("document.querySelector('a[href^=\"/web/\"]').getAttribute('href')")
        results.check("its link carries the challenge", href == "/web/?mode=rewind&runner=Ravu%20K", str(href))
        browser.open(backend.origin + href)
        results.check("the game opens from the challenge link", browser.wait_for(STARTED, 60))
        time.sleep(2)
        browser.screenshot(os.path.join(args.out, "challenge.png"))

        browser.open(game + "checks.html")
        line = browser.wait_for("window.Module && Module.solvaneChecks", 60)
        for text in browser.console:
            if text.startswith(("ok ", "FAIL ")):
                print("   fetch: " + text)
        counts = re.match(r"(\d+) passed, (\d+) failed", line or "")
        results.check("HTTP through the browser's fetch", counts is not None and counts.group(2) == "0", str(line))
        browser.console = [text for text in browser.console if not text.startswith(("ok ", "FAIL "))]

        problems = [line for line in browser.console if re.search(r"exception|Aborted|unknown option", line)]
        results.check("the console shows no failure", not problems, "; ".join(problems[:3]))

    shutil.rmtree(served, ignore_errors=True)
    with open(os.path.join(args.out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=1)
    print("figures: " + json.dumps(figures))
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 0 if results.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
