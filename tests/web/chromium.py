"""Headless Chromium driven over its DevTools protocol: open a page, wait for what it shows,
read values from it, take screenshots. Software WebGL 2 (SwiftShader), a throwaway profile."""

import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

import websocket


class Chromium:
    def __init__(self, width=1280, height=720, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="solvane-chromium-")
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
             "--no-first-run", "--no-default-browser-check", "--autoplay-policy=no-user-gesture-required",
             *extra_flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)  # its helper processes share its group, to be ended with it
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 90
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not start")
            time.sleep(0.1)
        with open(port_file) as f:
            port, path = f.read().split()[:2]
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path), timeout=180)
        self.next_id = 0
        self.early_replies = {}
        self.console = []
        self.dialogs = []  # the kinds of dialog the page opened; each is accepted at once
        target = self.command("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.command("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.command("Runtime.enable", session=True)
        self.command("Page.enable", session=True)
        self.command("Log.enable", session=True)  # what the browser itself reports: content policy refusals
        # The page's own size, as a desktop window's, whatever the headless window's frame takes.
        self.command("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                     deviceScaleFactor=1, mobile=False)

    def command(self, method, session=False, **params):
        return self.reply_to(self.send(method, session, **params))

    def send(self, method, session=True, **params):
        """Sends a command without waiting; its number, for reply_to."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        return self.next_id

    def reply_to(self, sent):
        """Reads until the reply to command number `sent`, taking in the events on the way."""
        reply = self.early_replies.pop(sent, None)
        while reply is None:
            reply = json.loads(self.socket.recv())
            if reply.get("method") == "Runtime.consoleAPICalled":
                args = reply["params"]["args"]
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif reply.get("method") == "Page.javascriptDialogOpening":
                self.dialogs.append(reply["params"]["type"])
                self.next_id += 1
                self.socket.send(json.dumps({"id": self.next_id, "method": "Page.handleJavaScriptDialog",
                                             "sessionId": self.session, "params": {"accept": True}}))
            elif reply.get("method") == "Log.entryAdded":
                entry = reply["params"]["entry"]
                if entry["level"] in ("error", "warning"):
                    self.console.append("browser %s: %s" % (entry["level"], entry["text"]))
            elif reply.get("method") == "Runtime.exceptionThrown":
                details = reply["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))
            if "id" in reply and reply["id"] != sent:
                self.early_replies[reply["id"]] = reply  # another command sent ahead of this one
            if reply.get("id") != sent:
                reply = None
        if "error" in reply:
            raise RuntimeError("command %d: %s" % (sent, reply["error"]))
        return reply.get("result", {})

    def open(self, url):
        self._away(lambda: self.command("Page.navigate", session=True, url=url))

    def reload(self):
        self._away(lambda: self.command("Page.reload", session=True))

    def _away(self, go):
        """Goes, then waits until the old document is gone, so no answer comes from it."""
        self.evaluate("window.solvaneLeaving = true")
        go()
        self.wait_for("!window.solvaneLeaving && document.readyState !== 'loading'", 90)

    def evaluate(self, expression):
        """The expression's value; None when it throws or the page goes away meanwhile."""
        try:
            result = self.command("Runtime.evaluate", session=True, expression=expression, returnByValue=True,
                                  awaitPromise=True)
        except RuntimeError:
            return None
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    def wait_for(self, expression, seconds):
        """Polls a page expression until it is truthy; returns its value, or None when time runs out."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.2)
        return None

    def phone(self, width, height, ratio, landscape=False):
        """A phone's screen in CSS pixels at its pixel ratio, touched rather than clicked."""
        self.command("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                     deviceScaleFactor=ratio, mobile=True,
                     screenOrientation={"type": "landscapePrimary" if landscape else "portraitPrimary",
                                        "angle": 90 if landscape else 0})
        self.command("Emulation.setTouchEmulationEnabled", session=True, enabled=True, maxTouchPoints=5)

    def touch(self, points):
        """One finger down at the first point, moved through the others and lifted (CSS pixels).
        Sent all at once, as a quick finger does: a page that draws in software takes long over a
        frame, and a touch's events waiting one by one would span several frames."""
        kinds = ["touchStart"] + ["touchMove"] * (len(points) - 1)
        sent = []
        for kind, (x, y) in zip(kinds, points):
            sent.append(self.send("Input.dispatchTouchEvent", type=kind, touchPoints=[{"x": x, "y": y}]))
        sent.append(self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[]))
        for number in sent:
            self.reply_to(number)

    def late_tap(self, x, y, held, seen_after):
        """A finger on (x, y) for `held` seconds whose lift the page sees only `seen_after` seconds
        after the touch, as behind a slow frame."""
        touched = time.time()
        self.reply_to(self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}],
                                timestamp=touched))
        time.sleep(max(0.0, touched + seen_after - time.time()))
        self.reply_to(self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[], timestamp=touched + held))

    def screenshot(self, path):
        data = self.command("Page.captureScreenshot", session=True, format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        # The group is the one this browser started in; its helpers go with it, so none writes
        # into the profile once it is removed.
        group = self.process.pid
        try:
            os.killpg(group, signal.SIGTERM)
            self.process.wait(20)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass
        try:
            os.killpg(group, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
