#!/usr/bin/env python3
"""Serves the numwords page from its build folder: the files the build names in site.list, each
with its own type, and 404 for anything else (the build tree's other files included). A file's
gzipped copy beside it (FILE.gz, as the build makes them) goes to a browser that takes gzip;
every answer carries a validator (ETag), so a browser that has a file already is answered 304
without it. A connection that sends nothing for idle_seconds is closed, and at most
most_connections are served at once: one more is closed at once.

serve.py [--bind ADDRESS] PORT DIR   (port 0 takes a free one; the address goes out on stdout)
"""
import argparse
import hashlib
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


def page_files(folder):
    """The names the build lists, read anew at each request so a rebuild is served at once."""
    try:
        with open(os.path.join(folder, "site.list"), encoding="utf-8") as listed:
            names = {line.strip() for line in listed}
    except OSError:
        return set()
    return {n for n in names if n and "/" not in n and os.path.splitext(n)[1] in TYPES}


def read(path):
    try:
        with open(path, "rb") as file:
            return file.read(), os.fstat(file.fileno()).st_mtime_ns
    except OSError:
        return None, 0


def takes_gzip(accept_encoding):
    """Whether an Accept-Encoding header takes gzip (and does not refuse it with q=0)."""
    for coding in (accept_encoding or "").split(","):
        name, _, parameters = coding.strip().partition(";")
        if name.strip().lower() in ("gzip", "*"):
            quality = parameters.strip().lower()
            try:
                return not (quality.startswith("q=") and float(quality[2:]) == 0)
            except ValueError:
                return True
    return False


def handler_for(folder, idle_seconds):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "numwords"
        sys_version = ""
        # HTTP/1.1: browsers keep a connection for the page's several files, and take the
        # validators of its answers (Chromium revalidates no HTTP/1.0 answer).
        protocol_version = "HTTP/1.1"
        # The socket's timeout: a request that stops coming ends the connection.
        timeout = idle_seconds

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def answer(self, with_body):
            path = urllib.parse.urlsplit(self.path).path
            name = "index.html" if path == "/" else path[1:]
            body = None
            if name in page_files(folder):
                body, changed = read(os.path.join(folder, name))
            if body is None:
                self.send_error(404, "Not a file of the page")
                return
            tag = hashlib.sha256(body).hexdigest()[:32]
            encoding = None
            if takes_gzip(self.headers.get("Accept-Encoding")):
                packed, packed_changed = read(os.path.join(folder, name + ".gz"))
                # (a copy older than its file is no copy of it)
                if packed is not None and packed_changed >= changed:
                    body, encoding, tag = packed, "gzip", tag + "-gzip"
            tag = f'"{tag}"'
            known = tag in self.asked_tags()
            self.send_response(304 if known else 200)
            self.send_header("Content-Type", TYPES[os.path.splitext(name)[1]])
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            # Always asked again, so a new build reaches the browser (offline, the page's
            # service worker answers from its own copy); the same build is a 304.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            if known:
                self.end_headers()
                return
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def asked_tags(self):
            told = self.headers.get("If-None-Match") or ""
            return {t.strip().removeprefix("W/") for t in told.split(",")}

    return Handler


class PageServer(http.server.ThreadingHTTPServer):
    """A thread a connection, most_connections of them at once."""

    request_queue_size = 128  # connections the system holds until they are taken

    def __init__(self, address, handler, most_connections):
        super().__init__(address, handler)
        self.places = threading.BoundedSemaphore(most_connections)

    def process_request(self, request, client_address):
        if not self.places.acquire(blocking=False):
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.places.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.places.release()


def main():
    parser = argparse.ArgumentParser(description="Serves the numwords page.")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--idle-seconds", type=float, default=5,
                        help="close a connection that sends nothing for this long (5)")
    parser.add_argument("--most-connections", type=int, default=64,
                        help="connections served at once; more are closed at once (64)")
    parser.add_argument("port", type=int)
    parser.add_argument("folder")
    arguments = parser.parse_args()
    if arguments.idle_seconds <= 0 or arguments.most_connections < 1:
        parser.error("--idle-seconds must be above 0 and --most-connections at least 1")
    folder = os.path.abspath(arguments.folder)
    server = PageServer((arguments.bind, arguments.port), handler_for(folder, arguments.idle_seconds),
                        arguments.most_connections)
    host, port = server.server_address[:2]
    print(f"Serving HTTP on {host} port {port} (http://{host}:{port}/) ...", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    sys.exit(main())
