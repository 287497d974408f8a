#!/usr/bin/env python3
"""A stand-in for the ranking server's layout, for the browser tests:

    serve.py <site folder> <replay folder> <port file>

serves the site at /play/ and <replay folder>/<id>.dat at /replays/<id>.dat,
on a free loopback port that it writes into <port file> once it listens.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def __init__(self, *args, site, replays, **kwargs):
        self.site, self.replays = site, replays
        super().__init__(*args, directory=site, **kwargs)

    def translate_path(self, path):
        path = path.split("?", 1)[0].split("#", 1)[0]
        if path.startswith("/play/"):
            return os.path.join(self.site, path[len("/play/"):].lstrip("/") or "index.html")
        if path.startswith("/replays/") and "/" not in path[len("/replays/"):]:
            return os.path.join(self.replays, path[len("/replays/"):])
        return os.path.join(self.site, "no-such-file")

    def log_message(self, *args):
        pass


def main():
    site, replays, port_file = sys.argv[1:4]
    handler = functools.partial(Handler, site=os.path.abspath(site), replays=os.path.abspath(replays))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
