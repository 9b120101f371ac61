#!/usr/bin/env python3
"""Serves a folder (build/web) over HTTP, gzipped where the browser accepts it, as a static
host would. Usage: web-serve.py DIR [--port N] [--bind ADDRESS]. Prints the addresses to open;
port 0 picks a free one."""
import argparse
import functools
import gzip
import http.server
import os
import socket
import subprocess
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".json": "application/json"}
COMPRESSED = {".wasm", ".js", ".data", ".html", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    cache = {}

    def log_message(self, format, *args):  # quiet: the page's own log is what matters
        pass

    def do_GET(self):
        path = self.translate_path(self.path.split("?", 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(ext, "application/octet-stream"))
        self.send_header("Cache-Control", "no-cache")
        if ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", ""):
            key = (path, os.path.getmtime(path))
            if key not in Handler.cache:
                Handler.cache[key] = gzip.compress(body, 6)
            body = Handler.cache[key]
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def local_addresses():
    """This machine's own addresses, for a phone on the same network."""
    names = []
    try:
        names = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout.split()
    except (OSError, subprocess.SubprocessError):
        pass
    if not names:
        try:
            names = socket.gethostbyname_ex(socket.gethostname())[2]
        except OSError:
            pass
    return [a for a in names if "." in a and not a.startswith("127.")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"web-serve: {args.folder} has no index.html (build it with scripts/web)")
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    port = server.server_address[1]
    hosts = ["127.0.0.1"] if args.bind in ("127.0.0.1", "localhost") else ["127.0.0.1", *local_addresses()]
    for host in hosts:
        print(f"serving {args.folder} at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
