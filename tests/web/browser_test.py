"""The web game in a real browser: headless Chromium opens the build served by solvane-server on
loopback, shows the home screen, plays a scripted run (the game's script format, in the page
address) to its results, finds the run again after a reload, keeps a whole save when the tab goes
away mid-save, takes no file from an address, and opens a challenge link on the leaderboard with
the challenger. Screenshots and the measured figures (first frame, frames per second) go to --out.
Prints one line per check and "N passed, N failed"; fails when any check does.

    browser_test.py --server build/release/solvane-server --web build/web --checks build/web-wasm \
                    --out build/web-test

--checks names the folder with solvane-web-checks.js/.wasm (the fetch checks); they are served
beside a copy of the game, never put into the game's own folder.
"""

import argparse
import base64
import gzip
import json
import os
import re
import shutil
import signal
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
EXIT_STATUS = "window.Module && Module.solvaneExitStatus !== undefined && String(Module.solvaneExitStatus)"
SCRIPT_FAILED = re.compile(r"page\.script: ")

# A short run as a player plays it, in the game's own script format: start, steer, pause, end,
# and a screenshot of the results. Ended from the pause screen, or from the Second Chance if the
# runner has hit something by then: both show "End run". Software WebGL draws only a few frames
# a second and the game clock follows the wall clock, so the run takes a little longer than that.
RUN_SCRIPT = """0 wait-for BOOT 60000
500 press play
2500 key Left
4500 key Right
7000 key Escape
7100 wait-shown end 60000
7200 press end
7300 wait-for RESULT 60000
8000 screenshot results.png
8100 quit
"""

# On a board opened by a challenge link the challenger's line is shown; when it is not, the
# script stops with status 1. Its screenshot stays in /tmp.
CHALLENGER = "Ravu K"
CHALLENGE_SCRIPT = """0 wait-for BOOT 60000
1000 wait-shown "\u2691  Challenge from %s" 30000
1100 screenshot challenge.png
1200 quit
""" % CHALLENGER

# Copies a file of the page's memory out as base64 (in slices: one call would overflow).
READ_BASE64 = ("(() => { const bytes = FS.readFile('%s'); let text = '';"
               " for (let i = 0; i < bytes.length; i += 8192)"
               " text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));"
               " return btoa(text); })()")


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        print("%s %s%s" % ("ok  " if ok else "FAIL", name, (": " + detail) if detail and not ok else ""), flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def with_script(address, script):
    return address + ("&" if "?" in address else "?") + "script=" + urllib.parse.quote(script, safe="")


def touch_the_page(browser):
    """A key the game ignores: a browser asks before leaving only a page its player has used."""
    for kind in ("keyDown", "keyUp"):
        browser.command("Input.dispatchKeyEvent", session=True, type=kind, key="q", code="KeyQ", text="q",
                        windowsVirtualKeyCode=81, nativeVirtualKeyCode=81)


def wait_for_console(browser, pattern, since, seconds):
    """The first console line from line `since` on that matches `pattern`; None when time runs
    out or a script stops first."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        for line in browser.console[since:]:
            if pattern.search(line):
                return line
        if script_problem(browser, since):
            return None
        browser.evaluate("0")  # takes in what the page printed meanwhile
        time.sleep(0.5)
    return None


def script_problem(browser, since):
    """What stopped a script, from console line `since` on; empty when nothing did."""
    return "; ".join(line for line in browser.console[since:] if SCRIPT_FAILED.search(line))


def frames_per_second(browser, seconds):
    start = browser.evaluate("[Module.solvaneFrames, performance.now()]")
    time.sleep(seconds)
    end = browser.evaluate("[Module.solvaneFrames, performance.now()]")
    return (end[0] - start[0]) * 1000.0 / (end[1] - start[1])


class Visit:
    """One browser on one backend, and what it has found so far."""

    def __init__(self, backend, browser, out):
        self.backend = backend
        self.browser = browser
        self.out = out
        self.game = backend.origin + "/web/"
        self.results = Results()
        self.figures = {}

    def check(self, name, ok, detail=""):
        return self.results.check(name, ok, detail)

    def open_game(self, address):
        """Opens a page of the game; the console line its messages start at, and whether it drew."""
        mark = len(self.browser.console)
        self.browser.open(address)
        return mark, self.browser.wait_for(STARTED, 90)

    def script_says(self, mark):
        return "the script: " + (script_problem(self.browser, mark) or "no error")

    def home_screen(self):
        _, drawn = self.open_game(self.game)
        if self.check("the home screen draws", drawn):
            time.sleep(2)
            # A figure to report, not a pass mark: it depends on how busy the machine is.
            self.figures["first_frame_ms"] = round(self.browser.evaluate("Module.solvaneFirstFrameMs"), 1)
            self.browser.screenshot(os.path.join(self.out, "home.png"))

    def save_screenshot(self, name):
        """Copies a script's screenshot out of the page's memory; whether there was one."""
        shot = self.browser.evaluate(READ_BASE64 % ("/tmp/" + name))
        if shot is not None:
            with open(os.path.join(self.out, name), "wb") as f:
                f.write(base64.b64decode(shot))
        return shot is not None

    def scripted_run(self):
        mark, drawn = self.open_game(with_script(self.game, RUN_SCRIPT))
        self.check("a scripted run starts", drawn)
        status = self.browser.wait_for(EXIT_STATUS, 300)
        self.check("the scripted run reaches its results", status == "0",
                   "exit status %s; %s" % (status, self.script_says(mark)))
        runs = self.browser.wait_for(RUNS, 30)
        self.check("the profile holds the run", runs == 1, "runs: %s" % runs)
        self.check("the save counts as done once IndexedDB has it", self.browser.wait_for(SETTLED, 60))
        self.save_screenshot("results.png")

        self.open_game(self.game)
        runs = self.browser.evaluate(RUNS)
        self.check("after a reload the run is in the profile", runs == 1, "runs: %s" % runs)

    def closed_mid_save(self):
        """The next run's result, and the page goes away the moment the save is written in memory,
        before IndexedDB has it (to the game without a script, so nothing more is played)."""
        mark, _ = self.open_game(with_script(self.game, RUN_SCRIPT))
        touch_the_page(self.browser)
        self.browser.evaluate(
            "window.solvaneLeaving = true;"
            " (() => { const until = performance.now() + 300000; const look = () => {"
            " if (Module.solvaneSaving && %s === 2) {"
            " sessionStorage.setItem('caught', 'yes'); location.assign('%s'); }"
            " else if (performance.now() < until) setTimeout(look, 0); }; setTimeout(look, 0); })()"
            % (RUNS, self.game))
        self.browser.wait_for("!window.solvaneLeaving && window.Module && Module.solvaneFrames > 0", 300)
        self.check("a save was caught on its way to IndexedDB",
                   self.browser.evaluate("sessionStorage.getItem('caught')"), self.script_says(mark))
        self.check("the page asked before leaving mid-save", self.browser.dialogs == ["beforeunload"],
                   str(self.browser.dialogs))
        left = self.browser.evaluate(RUNS)
        self.check("a tab closed mid-save leaves a whole profile, old or new", left in (1, 2), "runs: %s" % left)
        self.figures["runs_after_closing_mid_save"] = left

    def files_from_the_address(self):
        """A link that names the profile as a screenshot, as an option or in a script, writes nothing."""
        runs = self.browser.evaluate(RUNS)
        mark, _ = self.open_game(self.game + "?frames=2&screenshot=" + urllib.parse.quote(PROFILE, safe=""))
        self.browser.wait_for(EXIT_STATUS, 60)
        refused = any("--screenshot names a file" in line for line in self.browser.console[mark:])
        left = self.browser.evaluate(RUNS)
        self.check("an address's file option is not taken", refused and left == runs, "runs: %s, then %s" % (runs, left))
        mark = len(self.browser.console)
        self.browser.open(with_script(self.game, "0 screenshot %s\n" % PROFILE))  # it stops before a frame
        refused = wait_for_console(self.browser, re.compile("a screenshot here is a plain file name"), mark, 60)
        left = self.browser.evaluate(RUNS)
        self.check("an address's script writes no screenshot outside its folder", refused and left == runs,
                   "runs: %s, then %s; %s" % (runs, left, self.script_says(mark)))

    def challenge_link(self):
        self.browser.open(self.backend.origin + "/play?mode=rewind&runner=Ravu%20K")
        link = self.browser.wait_for("(document.querySelector('a[href^=\"/web/\"]') || {}).textContent", 30)
        self.check("the challenge page offers the browser game", link == "Play in your browser", str(link))
        href = self.browser.evaluate("document.querySelector('a[href^=\"/web/\"]').getAttribute('href')")
        self.check("its link carries the challenge", href == "/web/?mode=rewind&runner=Ravu%20K", str(href))
        mark, drawn = self.open_game(with_script(self.backend.origin + str(href), CHALLENGE_SCRIPT))
        self.check("the game opens from the challenge link", drawn)
        status = self.browser.wait_for(EXIT_STATUS, 120)
        self.check("it opens on the leaderboard with the challenger", status == "0",
                   "exit status %s; %s" % (status, self.script_says(mark)))
        self.check("the script's screenshot is saved in its folder", self.save_screenshot("challenge.png"))
        self.check("the address no longer holds the challenge",
                   self.browser.evaluate("new URLSearchParams(location.search).has('mode')") is False)

    def frame_rate(self):
        """A software-drawn run's frame rate; played last, since the pilot's runs go into the profile."""
        _, drawn = self.open_game(self.game + "?scene=run&autopilot")
        if drawn:
            time.sleep(3)
            self.figures["run_fps"] = round(frames_per_second(self.browser, 10), 2)
            self.browser.screenshot(os.path.join(self.out, "run.png"))

    def fetch_checks(self):
        self.browser.open(self.game + "checks.html")
        line = self.browser.wait_for("window.Module && Module.solvaneChecks", 60)
        for text in self.browser.console:
            if text.startswith(("ok ", "FAIL ")):
                print("   fetch: " + text)
        counts = re.match(r"(\d+) passed, (\d+) failed", line or "")
        self.check("HTTP through the browser's fetch", counts is not None and counts.group(2) == "0", str(line))
        self.browser.console = [text for text in self.browser.console if not text.startswith(("ok ", "FAIL "))]

    def quiet_console(self):
        problems = [line for line in self.browser.console if re.search(r"exception|Aborted|unknown option", line)]
        self.check("the console shows no failure", not problems, "; ".join(problems[:3]))


def play_in_browser(args, site):
    with Backend(args.server, site) as backend, \
            Chromium(extra_flags=["--ignore-certificate-errors-spki-list=" + backend.certificate_spki()]) as browser:
        visit = Visit(backend, browser, args.out)
        visit.home_screen()
        visit.scripted_run()
        visit.closed_mid_save()
        visit.files_from_the_address()
        visit.challenge_link()
        visit.frame_rate()
        visit.fetch_checks()
        visit.quiet_console()
        return visit.results, visit.figures


# What a browser downloads, and its size gzip-compressed as the front sends it (level 6).
DOWNLOAD = ("index.html", "solvane-data.js", "solvane.js", "solvane.wasm", "solvane.data")


def download_bytes(folder):
    compressed = 0
    for name in DOWNLOAD:
        with open(os.path.join(folder, name), "rb") as f:
            compressed += len(gzip.compress(f.read(), 6))
    return compressed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--checks", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    served = tempfile.mkdtemp(prefix="solvane-web-served-")
    os.chmod(served, 0o755)  # the server reads it after giving up root
    try:
        site = os.path.join(served, "web")
        shutil.copytree(args.web, site)
        for name in ("solvane-web-checks.js", "solvane-web-checks.wasm"):
            shutil.copy(os.path.join(args.checks, name), site)
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "checks.html"), site)
        results, figures = play_in_browser(args, site)
        figures["download_gzip_bytes"] = download_bytes(args.web)
    finally:
        shutil.rmtree(served, ignore_errors=True)
    with open(os.path.join(args.out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=1)
    print("figures: " + json.dumps(figures))
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 0 if results.failed == 0 else 1


if __name__ == "__main__":
    # A stopped test (a time-out, Ctrl-C) still closes the browser, the server and PostgreSQL.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("browser test: stopped"))
    sys.exit(main())
