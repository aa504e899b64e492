"""A throwaway backend on loopback for the browser test: PostgreSQL in a temporary folder (reached
through a socket there only) and solvane-server on a free port of 127.0.0.1 with a fresh
self-signed certificate, serving the web build under /web/."""

import base64
import glob
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import time


class Backend:
    def __init__(self, server, web_folder):
        self.work = tempfile.mkdtemp(prefix="solvane-web-backend-")
        self.server = None
        pg_bin = sorted(glob.glob("/usr/lib/postgresql/*/bin"))[-1]
        self.as_postgres = ["runuser", "-u", "postgres", "--"] if os.getuid() == 0 else []
        if os.getuid() == 0:
            shutil.chown(self.work, "postgres")
        self.pg_ctl = os.path.join(pg_bin, "pg_ctl")
        data = os.path.join(self.work, "data")
        self._run(self.as_postgres + [os.path.join(pg_bin, "initdb"), "-D", data, "-A", "trust", "-U", "postgres",
                                      "--no-sync", "-E", "UTF8", "--locale=C.UTF-8"], "initdb")
        self._run(self.as_postgres + [self.pg_ctl, "-D", data, "-l", os.path.join(self.work, "postgres.log"), "-w",
                                      "-s", "-o", "-k %s -c listen_addresses= -c fsync=off" % self.work, "start"],
                  "pg_ctl start")
        self.certificate = os.path.join(self.work, "server.crt")
        key = os.path.join(self.work, "server.key")
        self._run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                   "-keyout", key, "-out", self.certificate], "openssl")
        self.publishable_key = "sv_publishable_" + os.urandom(16).hex()
        out = open(os.path.join(self.work, "server.out"), "w")
        self.server = subprocess.Popen(
            [server, "--cert", self.certificate, "--key", key, "--port", "0", "--publishable-key",
             self.publishable_key, "--database", "host=%s port=5432 dbname=postgres user=postgres" % self.work,
             "--web", web_folder, "--fast-hash"], stdout=out, stderr=subprocess.STDOUT)
        deadline = time.time() + 30
        self.port = None
        while self.port is None:
            with open(os.path.join(self.work, "server.out")) as f:
                found = re.search(r"^listening on \S*?:(\d+)", f.read(), re.M)
            if found:
                self.port = int(found.group(1))
            elif self.server.poll() is not None or time.time() > deadline:
                with open(os.path.join(self.work, "server.out")) as f:
                    problem = f.read()
                self.close()
                raise RuntimeError("solvane-server did not start: " + problem)
            else:
                time.sleep(0.1)
        self.origin = "https://127.0.0.1:%d" % self.port

    def certificate_spki(self):
        """The base64 SHA-256 of the certificate's public key: Chromium trusts exactly this one."""
        der = subprocess.run(["openssl", "x509", "-in", self.certificate, "-pubkey", "-noout"], check=True,
                             capture_output=True).stdout
        spki = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=der, check=True,
                              capture_output=True).stdout
        return base64.b64encode(hashlib.sha256(spki).digest()).decode()

    def _run(self, command, what):
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            self.close()
            raise RuntimeError("%s failed: %s" % (what, result.stderr[-2000:]))

    def close(self):
        if self.server and self.server.poll() is None:
            self.server.terminate()
            self.server.wait(10)
        subprocess.run(self.as_postgres + [self.pg_ctl, "-D", os.path.join(self.work, "data"), "-m", "immediate",
                                           "-s", "stop"], capture_output=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
