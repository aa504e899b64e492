"""The web game in a real browser: headless Chromium opens the build served by solvane-server on
loopback, shows the home screen, plays a scripted run (the game's script format, in the test
page's address) to its results, finds the run again after a reload, keeps a whole save when the tab
goes away mid-save, takes no file from an address, and opens a challenge link on the leaderboard
with the challenger. The game's own page takes no option and no script from its address, runs
under its content policy with no console error and is served with the headers it needs. Then as a
phone (412 × 915 CSS pixels at ratio 2.6, touch): offering larger text, installable, kept by its
service worker, steered by swipes and taps, a run kept through a rotation, the safe-area insets
moving the interface, a hidden page pausing the run, a new build replacing the old cache, and a
run played and saved with the server gone. Screenshots and the measured figures go to --out. Prints one line per check and
"N passed, N failed"; fails when any check does.

    browser_test.py --server build/release/solvane-server --web build/web --checks build/web-wasm \
                    --out build/web-test

The test page (test.html with test_page.js, the game's page plus options from its address) and
--checks, the folder with solvane-web-checks.js/.wasm (the fetch checks), are served beside a
copy of the game, never put into the game's own folder.
"""

import argparse
import base64
import gzip
import json
import os
import re
import shutil
import signal
import ssl
import sys
import tempfile
import time
import urllib.parse
import urllib.request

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


# What a link might try on the game's own page: a script that would start a run and quit, a gallery
# scene, the autopilot. The page must open on the home screen and play none of it.
DRIVING_LINKS = ("?script=" + urllib.parse.quote("0 wait-for BOOT 60000\n500 press play\n900 quit\n", safe=""),
                 "?scene=art", "?autopilot", "?debug&hitboxes&seed=3")
AT_HOME = ("window.Module && Module.solvaneFrames > 3 && Module.solvaneAtHome === true"
           " && Module.solvaneRunning !== true && Module.solvaneExitStatus === undefined")

# The content policy of every reply under /web/, each directive as the page needs it.
POLICY = ("script-src 'self' 'wasm-unsafe-eval'", "connect-src 'self'", "frame-ancestors 'none'",
          "object-src 'none'", "base-uri 'none'")
KEPT_FOR_GOOD = "public, max-age=31536000, immutable"

# A phone's screen as the budget names it, in CSS pixels at its pixel ratio.
PHONE = (412, 915, 2.6)
# A run that waits at its start (every frame one tick, so a slow software frame does not bring the
# first obstacle near) while the test steers it by touch; its lines come on the console.
TOUCH_RUN = "0 wait-for BOOT 60000\n500 press play\n600 wait-for \"the test is done\" 3600000\n"
# The offer of larger text on a phone, taken; the size the profile keeps.
TEXT_SIZE_SCRIPT = ("0 wait-for BOOT 60000\n100 wait-shown text_size_larger 60000\n200 press text_size_larger\n"
                    "300 wait-shown play 60000\n400 quit\n")
TEXT_SIZE = ("(() => { try { return JSON.parse(new TextDecoder().decode(FS.readFile('%s'))).prefs.text_size; }"
             " catch (e) { return null; } })()" % PROFILE)
CACHES = "caches.keys().then(names => names.filter(name => name.startsWith('solvane-')).join(' '))"


def line_after(browser, mark, pattern, seconds):
    """The first console line from `mark` on that matches; None when none comes in time."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        for line in browser.console[mark:]:
            if re.search(pattern, line):
                return line
        browser.evaluate("0")  # lets the console's messages in
        time.sleep(0.2)
    return None


def distance_of(line):
    return float(line.split()[-1]) if line else -1.0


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
        self.test_page = self.game + "test.html"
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
        mark, drawn = self.open_game(with_script(self.test_page, RUN_SCRIPT))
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
        mark, _ = self.open_game(with_script(self.test_page, RUN_SCRIPT))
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
        mark, _ = self.open_game(self.test_page + "?frames=2&screenshot=" + urllib.parse.quote(PROFILE, safe=""))
        self.browser.wait_for(EXIT_STATUS, 60)
        refused = any("--screenshot names a file" in line for line in self.browser.console[mark:])
        left = self.browser.evaluate(RUNS)
        self.check("an address's file option is not taken", refused and left == runs, "runs: %s, then %s" % (runs, left))
        mark = len(self.browser.console)
        self.browser.open(with_script(self.test_page, "0 screenshot %s\n" % PROFILE))  # it stops before a frame
        status = self.browser.wait_for(EXIT_STATUS, 60)
        left = self.browser.evaluate(RUNS)
        self.check("an address's script writes no screenshot outside its folder",
                   status == "2" and "a screenshot here is a plain file name" in self.script_says(mark) and left == runs,
                   "exit status %s, runs: %s, then %s; %s" % (status, runs, left, self.script_says(mark)))
        shown = self.browser.evaluate("document.getElementById('status').textContent")
        self.check("the page says the game stopped", str(shown).startswith("The game stopped"), str(shown))

    def challenge_link(self):
        self.browser.open(self.backend.origin + "/play?mode=rewind&runner=Ravu%20K")
        link = self.browser.wait_for("(document.querySelector('a[href^=\"/web/\"]') || {}).textContent", 30)
        self.check("the challenge page offers the browser game", link == "Play in your browser", str(link))
        href = self.browser.evaluate("document.querySelector('a[href^=\"/web/\"]').getAttribute('href')")
        self.check("its link carries the challenge", href == "/web/?mode=rewind&runner=Ravu%20K", str(href))
        challenge = self.test_page + str(href)[len("/web/"):]
        mark, drawn = self.open_game(with_script(challenge, CHALLENGE_SCRIPT))
        self.check("the game opens from the challenge link", drawn)
        status = self.browser.wait_for(EXIT_STATUS, 120)
        self.check("it opens on the leaderboard with the challenger", status == "0",
                   "exit status %s; %s" % (status, self.script_says(mark)))
        self.check("the script's screenshot is saved in its folder", self.save_screenshot("challenge.png"))
        self.check("the address no longer holds the challenge",
                   self.browser.evaluate("new URLSearchParams(location.search).has('mode')") is False)

    def frame_rate(self):
        """A software-drawn run's frame rate; played last, since the pilot's runs go into the profile."""
        _, drawn = self.open_game(self.test_page + "?scene=run&autopilot")
        if drawn:
            time.sleep(3)
            self.figures["run_fps"] = round(frames_per_second(self.browser, 10), 2)
            self.browser.screenshot(os.path.join(self.out, "run.png"))
            # Software WebGL draws far slower than Smooth's mark, though the page's own share of a
            # frame is small: timed by the whole frame, Smooth's 3D view is drawn smaller.
            scene, canvas = self.browser.evaluate("[Module.solvaneSceneSize, Module.canvas.width]")
            self.figures["run_scene_size"] = scene
            self.check("a software-drawn run draws its 3D view smaller than the canvas",
                       scene is not None and scene[0] < canvas, "3D view %s, canvas %s wide" % (scene, canvas))

    def fetch_checks(self):
        self.browser.open(self.game + "checks.html")
        line = self.browser.wait_for("window.Module && Module.solvaneChecks", 60)
        for text in self.browser.console:
            if text.startswith(("ok ", "FAIL ")):
                print("   fetch: " + text)
        counts = re.match(r"(\d+) passed, (\d+) failed", line or "")
        self.check("HTTP through the browser's fetch", counts is not None and counts.group(2) == "0", str(line))
        self.browser.console = [text for text in self.browser.console if not text.startswith(("ok ", "FAIL "))]

    def release_page_takes_no_options(self):
        runs = self.browser.evaluate(RUNS)
        for link in DRIVING_LINKS:
            self.open_game(self.game + link)
            time.sleep(4)
            shown = self.browser.evaluate(AT_HOME)
            left = self.browser.evaluate(RUNS)
            self.check("the game's page opened with %s shows the home screen and plays nothing" % link.split("=")[0],
                       shown and left == runs, "at home: %s, runs: %s, then %s" % (shown, runs, left))

    def headers(self):
        """The page, its manifest and worker, a build file and the served settings, read directly."""
        context = ssl.create_default_context(cafile=self.backend.certificate)
        build = self.browser.evaluate("new URL('.', document.querySelector('script[src$=\"page.js\"]').src).pathname")
        for path, cache in (("/web/", "no-cache"), ("/web/sw.js", "no-cache"), ("/web/manifest.webmanifest", "no-cache"),
                            ("%ssolvane.wasm" % build, KEPT_FOR_GOOD), ("/web/settings.cfg", "no-store")):
            with urllib.request.urlopen(self.backend.origin + path, context=context) as reply:
                got = reply.headers
            policy = got.get("Content-Security-Policy", "")
            missing = [d for d in POLICY if d not in policy]
            self.check("%s carries the page's policy, nosniff and no framing" % path,
                       not missing and got.get("X-Content-Type-Options") == "nosniff"
                       and got.get("X-Frame-Options") == "DENY", "missing %s; %s" % (missing, dict(got)))
            self.check("%s is cached as %s" % (path, cache), got.get("Cache-Control") == cache,
                       str(got.get("Cache-Control")))

    def as_a_phone(self, site):
        """The phone's checks, in order: each leaves the page where the next one starts."""
        self.browser.phone(*PHONE)
        _, drawn = self.open_game(self.game)
        self.check("the page draws on a phone's screen", drawn)
        self.larger_text_offered()
        self.installable()
        self.touch_run()
        self.new_build(site)
        self.offline()

    def larger_text_offered(self):
        """The phone's body text would be small at 100 %: the home screen offers a larger size once,
        and the size taken is kept."""
        mark, _ = self.open_game(with_script(self.test_page, TEXT_SIZE_SCRIPT))
        status = self.browser.wait_for(EXIT_STATUS, 300)
        self.check("a phone's browser offers larger text and keeps the size taken",
                   status == "0" and self.browser.wait_for(SETTLED, 60) and self.browser.evaluate(TEXT_SIZE) == 125,
                   "exit status %s, text size %s; %s" % (status, self.browser.evaluate(TEXT_SIZE), self.script_says(mark)))

    def installable(self):
        controlled = self.browser.wait_for("navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL", 60)
        self.check("the service worker controls the page", str(controlled).endswith("/web/sw.js"), str(controlled))
        manifest = self.browser.command("Page.getAppManifest", session=True)
        self.check("the manifest is found and reads without error",
                   manifest.get("url", "").endswith("/web/manifest.webmanifest") and not manifest.get("errors"),
                   "%s: %s" % (manifest.get("url"), manifest.get("errors")))
        errors = self.browser.command("Page.getInstallabilityErrors", session=True).get("installabilityErrors")
        self.check("the browser finds the game installable", errors == [], str(errors))
        self.check("the page holds one build in its cache", re.fullmatch(r"solvane-[0-9a-f]{16}",
                                                                         str(self.browser.evaluate(CACHES))),
                   str(self.browser.evaluate(CACHES)))

    def touch_run(self):
        width, height, _ = PHONE
        mark, _ = self.open_game(with_script(self.test_page + "?fixed-frame", TOUCH_RUN))
        started = line_after(self.browser, mark, r"^TOVRIN_RUN RUN ", 120)
        self.check("a touch run starts on the phone", started, self.script_says(mark))
        self.browser.touch([(width * 0.7, height * 0.6), (width * 0.55, height * 0.6), (width * 0.3, height * 0.6)])
        left = line_after(self.browser, mark, r"^TOVRIN_RUN INPUT LEFT ", 60)
        self.check("a swipe left moves the runner a lane left", left)
        # A tap's lift that waits behind a slow frame is still a tap.
        self.browser.late_tap(width * 0.5, height * 0.6, 0.1, 0.6)
        self.check("a tap jumps, even one the page sees late",
                   line_after(self.browser, mark, r"^TOVRIN_RUN INPUT JUMP ", 60))
        self.check("the screen is kept awake during the run",
                   self.browser.wait_for("Module.solvaneWakeLock && Module.solvaneWakeLock.type === 'screen'", 20))

        self.browser.phone(height, width, PHONE[2], landscape=True)
        turned = self.browser.wait_for("Module.canvas.width > Module.canvas.height && Module.canvas.width", 60)
        self.browser.touch([(height * 0.3, width * 0.6), (height * 0.45, width * 0.6), (height * 0.7, width * 0.6)])
        right = line_after(self.browser, mark, r"^TOVRIN_RUN INPUT RIGHT ", 60)
        runs = [line for line in self.browser.console[mark:] if re.search(r"^TOVRIN_RUN (RUN|RESULT) ", line)]
        self.check("a rotation keeps the run", turned and right and distance_of(right) > distance_of(left)
                   and len(runs) == 1, "canvas %s; %s; %s" % (turned, right, runs))
        self.browser.phone(*PHONE)

        # The interface's rectangle is in its own units: the canvas's pixels over its scale. It is
        # read once the game has laid itself out for the portrait screen again.
        whole = self.browser.wait_for("Module.canvas.height > Module.canvas.width && Module.solvaneSafeRect"
                                      " && Module.solvaneSafeRect[3] > Module.solvaneSafeRect[2]"
                                      " && Module.solvaneSafeRect", 30)
        self.browser.command("Emulation.setSafeAreaInsetsOverride", session=True, insets={"top": 40, "bottom": 30})
        moved = self.browser.wait_for("Module.solvaneSafeRect && Module.solvaneSafeRect[1] > 0 && Module.solvaneSafeRect", 30)
        per_css_pixel = self.browser.evaluate("Module.canvas.width / Module.canvas.clientWidth") / (
            self.browser.evaluate("Module.canvas.width") / whole[2]) if whole else 0
        self.check("the safe-area insets move the interface",
                   moved and abs(moved[1] - 40 * per_css_pixel) < 1
                   and abs(whole[3] - moved[1] - moved[3] - 30 * per_css_pixel) < 1,
                   "interface at %s, then %s" % (whole, moved))
        self.browser.command("Emulation.setSafeAreaInsetsOverride", session=True, insets={})
        self.figures["phone_canvas"] = self.browser.evaluate("[Module.canvas.width, Module.canvas.height]")

        self.browser.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                              " document.dispatchEvent(new Event('visibilitychange'))")
        paused = line_after(self.browser, mark, r"^TOVRIN_RUN PAUSE ", 30)
        self.check("the page hidden pauses the run and lets the screen sleep",
                   paused and self.browser.wait_for("!Module.solvaneRunning && !Module.solvaneWakeLock", 10), str(paused))
        self.browser.evaluate("delete document.hidden; document.dispatchEvent(new Event('visibilitychange'))")

    def new_build(self, site):
        """The served worker names another build: the page open at home says so once, and the
        old build's cache goes."""
        self.open_game(self.game)
        old = self.browser.evaluate(CACHES)
        worker = os.path.join(site, "sw.js")
        with open(worker) as f:
            text = f.read()
        with open(worker, "w") as f:
            f.write(re.sub(r'var BUILD = "[0-9a-f]+"', 'var BUILD = "%s"' % ("f" * 16), text))
        self.browser.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
        replaced = self.browser.wait_for("(%s).then(names => names === 'solvane-%s' && names)" % (CACHES, "f" * 16), 120)
        self.check("a new build replaces the old cache", replaced, "%s, then %s" % (old, self.browser.evaluate(CACHES)))
        # Shown for a few seconds, so it may be gone again by now: what it said stays.
        shown = self.browser.wait_for("Module.solvaneNewBuildShown && document.getElementById('notice').textContent", 30)
        self.check("the home screen says a new build is there", shown and "reload" in shown, str(shown))

    def offline(self):
        """The server gone: the page comes from the cache, a run is played and saved."""
        self.backend.server.terminate()
        self.backend.server.wait(10)
        runs = self.browser.evaluate(RUNS)
        _, drawn = self.open_game(self.game)
        self.check("without a network the page reloads to the home screen", drawn and self.browser.wait_for(AT_HOME, 30))
        mark, drawn = self.open_game(with_script(self.test_page, RUN_SCRIPT))
        status = self.browser.wait_for(EXIT_STATUS, 300)
        self.check("without a network a run is played to its results", status == "0",
                   "exit status %s; %s" % (status, self.script_says(mark)))
        left = self.browser.wait_for("%s > %d && %s" % (RUNS, runs, RUNS), 30)
        self.check("without a network the run is saved", left and self.browser.wait_for(SETTLED, 60),
                   "runs: %s, then %s" % (runs, left))

    def quiet_console(self):
        problems = [line for line in self.browser.console
                    if re.search(r"exception|Aborted|unknown option|Content Security Policy|Refused to|GL error|GL_INVALID", line)]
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
        visit.release_page_takes_no_options()
        visit.headers()
        visit.frame_rate()
        visit.fetch_checks()
        started = time.time()
        visit.as_a_phone(site)
        visit.figures["phone_checks_s"] = round(time.time() - started)
        visit.quiet_console()
        return visit.results, visit.figures


def download_bytes(folder):
    """What a browser downloads (every file of the build), gzip-compressed as the front sends it (level 6)."""
    compressed = 0
    for place, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(place, name), "rb") as f:
                compressed += len(gzip.compress(f.read(), 6))
    return compressed


def add_test_page(site):
    """The test page beside the game's: the same page with test_page.js after page.js, kept by
    the service worker too, so that it also plays without a network."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(site, "index.html")) as f:
        page = f.read()
    page = re.sub(r'(<script src="[0-9a-f]+/page\.js"></script>)', r'\1\n<script src="test_page.js"></script>', page)
    with open(os.path.join(site, "test.html"), "w") as f:
        f.write(page)
    shutil.copy(os.path.join(here, "test_page.js"), site)
    with open(os.path.join(site, "sw.js")) as f:
        worker = f.read()
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker.replace('var FILES = [', 'var FILES = ["test.html", "test_page.js", ', 1))
    for name in ("checks.html", "checks.js"):
        shutil.copy(os.path.join(here, name), site)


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
        add_test_page(site)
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
