#!/usr/bin/env python3
"""Serves the numwords page from its build folder: the files the build names in site.list, each
with its own type, and 404 for anything else (the build tree's other files included).

serve.py [--bind ADDRESS] PORT DIR   (port 0 takes a free one; the address goes out on stdout)
"""
import argparse
import http.server
import os
import sys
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


def handler_for(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "numwords"
        sys_version = ""

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def answer(self, with_body):
            path = urllib.parse.urlsplit(self.path).path
            name = "index.html" if path == "/" else path[1:]
            body = None
            if name in page_files(folder):
                try:
                    with open(os.path.join(folder, name), "rb") as file:
                        body = file.read()
                except OSError:
                    pass
            if body is None:
                self.send_error(404, "Not a file of the page")
                return
            self.send_response(200)
            self.send_header("Content-Type", TYPES[os.path.splitext(name)[1]])
            self.send_header("Content-Length", str(len(body)))
            # Always asked again, so a new build reaches the browser (offline, the page's
            # service worker answers from its own copy).
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if with_body:
                self.wfile.write(body)

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serves the numwords page.")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("port", type=int)
    parser.add_argument("folder")
    arguments = parser.parse_args()
    folder = os.path.abspath(arguments.folder)
    server = http.server.ThreadingHTTPServer((arguments.bind, arguments.port), handler_for(folder))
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
