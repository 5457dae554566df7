#!/usr/bin/env python3
"""A SWORD repository served on the loopback address for the tests.

repository_server.py ROOT PORT_FILE LOG_FILE LIFETIME_SECONDS

Serves ROOT over HTTP on 127.0.0.1 at a free port, written to PORT_FILE.
The first part of a path picks how module files (those under modules/) are
sent; listings and mods.d.tar.gz always go out whole:
  /plain/...    as they are
  /cut/...      the first request of each file stops half way (the full
                length announced); a request with a Range gets the rest
  /norange/...  like cut, and a Range is ignored (the whole file again)
  /stall/...    headers and a few bytes, then nothing
  /slow/...     small pieces with pauses between them
  /damage/...   the right length with bytes changed in the middle
  /missing/...  404 for module files
Each request is logged to LOG_FILE as "METHOD PATH RANGE". The server ends
by itself after LIFETIME_SECONDS, so that no test can leave it running.
"""
import html
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT, PORT_FILE, LOG_FILE, LIFETIME = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
MODES = {"plain", "cut", "norange", "stall", "slow", "damage", "missing"}
cut_done = set()
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with lock, open(LOG_FILE, "a") as log:
            log.write("GET %s %s\n" % (self.path, self.headers.get("Range", "-")))
        parts = urllib.parse.unquote(self.path).lstrip("/").split("/", 1)
        mode, rest = (parts[0], parts[1] if len(parts) > 1 else "")
        if mode not in MODES:
            return self.send_error(404)
        path = os.path.realpath(os.path.join(ROOT, rest))
        if not path.startswith(os.path.realpath(ROOT)):
            return self.send_error(403)
        if os.path.isdir(path):
            return self.listing(path)
        if not os.path.isfile(path):
            return self.send_error(404)
        with open(path, "rb") as f:
            data = f.read()
        if not rest.startswith("modules/"):
            mode = "plain"
        if mode == "missing":
            return self.send_error(404)
        start = 0
        range_header = self.headers.get("Range")
        if range_header and mode != "norange" and range_header.startswith("bytes="):
            start = int(range_header[6:].split("-")[0])
        first = False
        with lock:
            if mode in ("cut", "norange") and path not in cut_done:
                cut_done.add(path)
                first = True
        if start > 0:
            if start >= len(data):
                self.send_response(416)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
        else:
            self.send_response(200)
        body = data[start:]
        if mode == "damage" and len(body) > 64:
            middle = len(body) // 2
            body = body[:middle] + bytes(b ^ 0x5A for b in body[middle:middle + 256]) + body[middle + 256:]
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        try:
            if mode == "stall":
                self.wfile.write(body[:16])
                self.wfile.flush()
                time.sleep(LIFETIME)
            elif first:
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
            elif mode == "slow":
                for at in range(0, len(body), 256 * 1024):
                    self.wfile.write(body[at:at + 256 * 1024])
                    self.wfile.flush()
                    time.sleep(0.3)
            else:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def listing(self, path):
        names = sorted(os.listdir(path))
        links = "".join('<li><a href="%s">%s</a></li>' % (urllib.parse.quote(n + ("/" if os.path.isdir(os.path.join(path, n)) else "")), html.escape(n)) for n in names)
        body = ("<html><body><ul>%s</ul></body></html>" % links).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(PORT_FILE + ".new", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(PORT_FILE + ".new", PORT_FILE)
threading.Timer(LIFETIME, lambda: os._exit(0)).start()
server.serve_forever()
