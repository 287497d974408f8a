#!/usr/bin/env python3
"""The ranking server binary over real HTTP against clients that are slow,
oversized, malformed or many, and the operator's routes.

Each case starts its own server (with the options it needs) and waits for
what it must see: a closed connection, an answer, a status. "Slow" means
a byte every half second against a --timeout of a few seconds; every wait has a
deadline well above what a loaded machine needs.

Usage: hostile_clients_test.py <server binary> <work folder>
"""
import gzip
import os
import re
import shutil
import socket
import subprocess
import sys
import threading
import time

SERVER, WORK = sys.argv[1], sys.argv[2]
UPLOAD = "save_korvu_v101.cgi?{score}&{name}&0&59&2026/12/14&0&0"
LIST = "korvu_v101_00.log"


class Endpoint:
    def __init__(self, host, port, prefix):
        self.host, self.port, self.prefix = host, port, prefix

    def connect(self, source="127.0.0.1"):
        return socket.create_connection((self.host, self.port), timeout=30, source_address=(source, 0))

    def request(self, method, path, headers=(), body=b"", source="127.0.0.1"):
        """Sends one request on a new connection; returns (status, headers, body)."""
        head = f"{method} {self.prefix}{path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        head += "".join(f"{k}: {v}\r\n" for k, v in headers)
        if body or method == "POST":
            head += f"Content-Length: {len(body)}\r\n"
        with self.connect(source) as s:
            s.sendall(head.encode() + b"\r\n" + body)
            return parse_answer(read_all(s))

    def metrics(self):
        return self.request("GET", "metrics")[2].decode()


class Server(Endpoint):
    """The server binary with `options` on a free port of 127.0.0.1."""

    def __init__(self, name, *options):
        folder = os.path.join(WORK, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        self.log_path = os.path.join(folder, "server.log")
        self.log = open(self.log_path, "w")
        args = [SERVER, "--listen", "127.0.0.1:0", "--db", "sqlite:" + os.path.join(folder, "r.sqlite"), *options]
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 120
        while True:
            text = open(self.log_path).read()
            found = re.search(r"listening on http://([0-9.]+):(\d+)(/\S*)", text)
            if found:
                super().__init__(found.group(1), int(found.group(2)), found.group(3))
                return
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("the server did not start: " + text)
            time.sleep(0.1)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            check(False, "the server did not end on SIGTERM within 60 s")
        self.log.close()


def read_all(s):
    data = b""
    while True:
        try:
            chunk = s.recv(65536)
        except ConnectionResetError:
            break
        if not chunk:
            break
        data += chunk
    return data


def parse_answer(data):
    if not data:
        return None, {}, b""
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return status, headers, body


def closed_within(s, seconds):
    """Whether the server closes `s` (EOF or reset) within `seconds`."""
    s.settimeout(0.2)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if not s.recv(4096):
                return True
        except socket.timeout:
            continue
        except OSError:
            return True
    return False


class Trickle(threading.Thread):
    """A client sending `data` a byte every half second; `closed` is set
    once the server has closed its connection."""

    def __init__(self, server, data, source="127.0.0.1"):
        super().__init__(daemon=True)
        self.sock = server.connect(source)
        self.data = data
        self.closed = threading.Event()
        self.start()

    def run(self):
        self.sock.settimeout(0.5)
        for byte in self.data:
            try:
                self.sock.sendall(bytes([byte]))
                if not self.sock.recv(4096):  # also the pace: it waits half a second
                    break
            except socket.timeout:
                continue
            except OSError:
                break
        else:
            if not closed_within(self.sock, 600):
                return
        self.closed.set()


def timed(function):
    start = time.monotonic()
    result = function()
    return result, time.monotonic() - start


# --- the cases -------------------------------------------------------------

def slow_head_is_cut_and_others_are_served():
    server = Server("slow_head", "--timeout", "4", "--threads", "2")
    try:
        endless = b"GET / HTTP/1.1\r\nHost: x\r\n" + b"X-Slow: " + b"a" * 1000
        trickles = [Trickle(server, endless) for _ in range(6)]
        # Real clients from other addresses are answered while the trickles run.
        (status, _, _), took = timed(lambda: server.request("GET", LIST, source="127.0.0.2"))
        check(status == 200 and took < 3, f"a real client beside 6 trickles: {status} after {took:.1f} s")
        # Every trickle is cut by its whole-request deadline (4 s), not fed forever.
        for t in trickles:
            check(t.closed.wait(30), "a trickling request head still open after 30 s")
        check(re.search(r"pellunato_slow_connections_dropped_total [1-9]", server.metrics()),
              "dropped connections counted")
    finally:
        server.stop()


def slow_body_is_cut():
    server = Server("slow_body", "--timeout", "2")
    try:
        head = f"POST {server.prefix}replays HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n".encode()
        t = Trickle(server, head + b"x" * 5000)
        check(t.closed.wait(30), "a trickling body still open after 30 s")
    finally:
        server.stop()


def oversized_heads_get_431_and_leave_no_memory():
    server = Server("flood")
    try:
        big = [("X-Big", "a" * 20000)]
        many = [(f"X-{i}", "y") for i in range(5000)]
        short_but_many = [(f"X-{i}", "y") for i in range(150)]
        for name, headers in (("one long line", big), ("5000 lines", many), ("150 short lines", short_but_many)):
            status, _, _ = server.request("GET", LIST, headers=headers)
            check(status == 431, f"{name}: {status}")
        check(server.request("GET", LIST, headers=[("X-Fine", "a" * 8000)])[0] == 200, "an 8 KB head passes")
        # 10 MB of header lines on one connection: refused early, memory kept low.
        before = rss_kb(server.process.pid)
        with server.connect() as s:
            s.sendall(b"GET / HTTP/1.1\r\n")
            try:
                for _ in range(1000):
                    s.sendall(b"X-Flood: " + b"f" * 10000 + b"\r\n")
            except OSError:
                pass
            answer = parse_answer(read_all(s))[0]
        check(answer in (431, None), f"a 10 MB head: {answer}")
        grown = rss_kb(server.process.pid) - before
        check(grown < 20000, f"the server grew {grown} KB through a 10 MB head")
    finally:
        server.stop()


def head_changes_nothing():
    server = Server("head")
    try:
        status, _, _ = server.request("HEAD", UPLOAD.format(score=500, name="HEAD"))
        check(status == 405, f"HEAD of the upload script: {status}")
        status, headers, body = server.request("HEAD", LIST)
        check(status == 200 and headers.get("content-length") == "800" and body == b"", "HEAD of a list")
        check(b"HEAD" not in server.request("GET", LIST)[2], "HEAD stored an entry")
    finally:
        server.stop()


def bodies_whatever_their_type_and_bad_lengths():
    server = Server("bodies", "--timeout", "10")
    try:
        replay = os.urandom(216052)
        status, _, body = server.request("POST", "replays", [("Content-Type", "application/x-www-form-urlencoded")],
                                         replay)
        check(status == 503 and b"does not verify" in body, f"a replay-sized form body: {status} {body[:60]}")
        big = os.urandom(300000)
        check(server.request("POST", "replays", body=big)[0] == 413, "an oversized body")
        for name, head in (("Content-Length -1", "Content-Length: -1\r\n"), ("no body", "")):
            with server.connect() as s:
                s.sendall(f"POST {server.prefix}replays HTTP/1.1\r\nHost: x\r\n{head}\r\n".encode())
                s.settimeout(3)
                try:
                    status = parse_answer(s.recv(65536))[0]
                except socket.timeout:
                    status = "no answer in 3 s"
            check(status in (400, 503), f"{name}: {status}")
    finally:
        server.stop()


def budgets_are_separate():
    server = Server("budgets", "--rate-limit", "5", "--upload-limit", "7", "--replay-limit", "1")
    try:
        reads = [server.request("GET", LIST)[0] for _ in range(8)]
        check(reads == [200] * 5 + [429] * 3, f"reads: {reads}")
        uploads = [server.request("GET", UPLOAD.format(score=100 + i, name=f"P{i}"))[0] for i in range(8)]
        check(uploads == [200] * 7 + [429], f"the game's burst of seven uploads after the reads: {uploads}")
        replays = [server.request("POST", "replays", body=b"x")[0] for _ in range(2)]
        check(replays == [503, 429], f"replay uploads: {replays}")
        check('pellunato_rate_limited_total{budget="upload"} 1' in server.request(
            "GET", "metrics", source="127.0.0.2")[2].decode(), "rate-limited uploads counted")
    finally:
        server.stop()


def trusted_proxy_only_from_the_proxy():
    server = Server("proxy", "--rate-limit", "2", "--trusted-proxy", "127.0.0.3/32")
    try:
        def reads(source, forwarded):
            return [server.request("GET", LIST, [("X-Forwarded-For", f)], source=source)[0] for f in forwarded]
        check(reads("127.0.0.1", ["10.0.0.1", "10.0.0.2", "10.0.0.3"]) == [200, 200, 429],
              "X-Forwarded-For from a client that is no proxy is ignored")
        via_proxy = reads("127.0.0.3", ["10.0.0.1", "10.0.0.2", "10.0.0.3", "9.9.9.9, 10.0.0.4"])
        check(via_proxy == [200] * 4, f"each client behind the proxy has its own budget: {via_proxy}")
        again = reads("127.0.0.3", ["10.0.0.1", "10.0.0.1"])
        check(again == [200, 429], f"a client behind the proxy keeps to its budget: {again}")
        spoofed = reads("127.0.0.3", ["10.0.0.1, 127.0.0.3"])  # the proxy's own address is skipped
        check(spoofed == [429], f"a chain ending in the proxy: {spoofed}")
    finally:
        server.stop()


def health_and_metrics():
    server = Server("operator")
    try:
        status, headers, body = server.request("GET", "health")
        check(status == 200 and body == b"ok\n", f"/health: {status} {body}")
        server.request("GET", UPLOAD.format(score=5, name="M"))
        server.request("GET", "nothing-here")
        text = server.metrics()
        for line in ('pellunato_http_requests_total{route="health",status="200"} 1',
                     'pellunato_http_requests_total{route="upload",status="200"} 1',
                     'pellunato_http_requests_total{route="not_found",status="404"} 1',
                     "pellunato_uploads_total 1", "# TYPE pellunato_replay_verification_seconds_total counter"):
            check(line in text, f"/metrics lacks {line!r}")
    finally:
        server.stop()


def web_root_serves_the_build_and_nothing_else():
    root = os.path.join(WORK, "web_build")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, "sub"))
    os.makedirs(os.path.join(root, "empty"))
    files = {"index.html": b"<!doctype html>index", "game.js": b"js", "game.wasm": b"\0asm" + b"w" * 5000,
             "game.data": b"data", "style.css": b"css", "icon.png": b"png", "favicon.ico": b"ico",
             "notes.txt": b"txt", "sub/index.html": b"sub", "big.data": os.urandom(3 << 20)}
    for name, data in files.items():
        open(os.path.join(root, name), "wb").write(data)
    open(os.path.join(root, "game.wasm.gz"), "wb").write(gzip.compress(files["game.wasm"]))
    secret = os.path.join(WORK, "secret.txt")
    open(secret, "w").write("secret")
    os.symlink(secret, os.path.join(root, "escape.txt"))
    os.symlink("..", os.path.join(root, "up"))
    server = Server("web", "--web-root", root, "--rate-limit", "0", "--prefix", "/g/")
    try:
        types = {"": "text/html", "index.html": "text/html", "game.js": "text/javascript",
                 "game.wasm": "application/wasm", "game.data": "application/octet-stream", "style.css": "text/css",
                 "icon.png": "image/png", "favicon.ico": "image/vnd.microsoft.icon", "notes.txt": "text/plain",
                 "sub/": "text/html"}
        for name, mime in types.items():
            status, headers, body = server.request("GET", "play/" + name)
            wanted = files[name + "index.html" if name == "" or name.endswith("/") else name]
            check(status == 200 and headers.get("content-type", "").startswith(mime) and body == wanted,
                  f"play/{name}: {status} {headers.get('content-type')}")
        check(server.request("GET", "play/")[1].get("cache-control") == "no-cache", "index.html: no-cache")
        check(server.request("GET", "play/big.data")[2] == files["big.data"], "a 3 MB file arrives whole")
        status, headers, body = server.request("HEAD", "play/game.wasm")
        check(status == 200 and headers.get("content-length") == str(len(files["game.wasm"])) and body == b"",
              f"HEAD of a file: {status} {headers}")
        status, headers, body = server.request("GET", "play/game.wasm", [("Accept-Encoding", "br, gzip")])
        check(status == 200 and headers.get("content-encoding") == "gzip" and
              gzip.decompress(body) == files["game.wasm"] and headers.get("vary") == "Accept-Encoding" and
              headers.get("content-type") == "application/wasm", f"gzip of game.wasm: {status} {headers}")
        for accept in ("", "gzip;q=0", "identity"):
            status, headers, body = server.request("GET", "play/game.wasm", [("Accept-Encoding", accept)])
            check(body == files["game.wasm"] and "content-encoding" not in headers, f"Accept-Encoding {accept!r}")
        tag = server.request("GET", "play/game.js")[1].get("etag")
        status, headers, _ = server.request("GET", "play/game.js", [("If-None-Match", tag)])
        check(status == 304 and "content-length" not in headers, f"revalidation: {status} {headers}")
        status, headers, _ = server.request("GET", "play")
        check(status == 302 and headers.get("location") == "/g/play/", f"play without its slash: {status} {headers}")
        for name in ("escape.txt", "up/secret.txt", "../secret.txt", "%2e%2e/secret.txt", "sub/../../secret.txt",
                     "empty/", "empty", "sub", "missing.js", "game.wasm.gz/", "./index.html", "sub//index.html",
                     "%00index.html"):
            status = server.request("GET", "play/" + name)[0]
            check(status == 404, f"play/{name}: {status}")
        check(server.request("GET", "../play/index.html")[0] == 404, "outside the prefix")
    finally:
        server.stop()


def behind_the_example_nginx():
    """server/nginx-pellunato-ranking.conf on loopback in front of a server
    started as the systemd unit starts it: each client behind nginx keeps
    its own budget, whatever X-Forwarded-For it sends itself."""
    nginx = shutil.which("nginx") or ("/usr/sbin/nginx" if os.path.exists("/usr/sbin/nginx") else None)
    if not nginx:
        print("skip behind_the_example_nginx: no nginx")
        return
    server = Server("nginx_server", "--rate-limit", "2", "--trusted-proxy", "127.0.0.1", "--trusted-proxy", "::1")
    folder = os.path.join(WORK, "nginx")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    site = open(os.path.join(os.path.dirname(__file__), "../../server/nginx-pellunato-ranking.conf")).read()
    site = site.replace("listen 80;", f"listen 127.0.0.1:{port};").replace("listen [::]:80;", "")
    site = site.replace("server 127.0.0.1:8080;", f"server 127.0.0.1:{server.port};")
    temp = "".join(f"{kind}_temp_path {folder}/{kind};\n" for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
    open(os.path.join(folder, "nginx.conf"), "w").write(
        f"daemon off;\npid {folder}/nginx.pid;\nerror_log {folder}/error.log;\nevents {{}}\n"
        f"http {{\naccess_log {folder}/access.log;\n{temp}{site}\n}}\n")
    proxy = subprocess.Popen([nginx, "-p", folder, "-c", os.path.join(folder, "nginx.conf")],
                             stderr=open(os.path.join(folder, "stderr"), "w"))
    try:
        front = Endpoint("127.0.0.1", port, "/")
        deadline = time.monotonic() + 60
        while True:
            try:
                front.connect().close()
                break
            except OSError:
                if proxy.poll() is not None or time.monotonic() > deadline:
                    return check(False, "nginx did not start")
                time.sleep(0.1)

        def reads(source, forwarded):
            return [front.request("GET", LIST, [("X-Forwarded-For", f)], source=source)[0] for f in forwarded]
        first = reads("127.0.0.5", ["10.0.0.1", "10.0.0.2", "10.0.0.3"])
        check(first == [200, 200, 429], f"a client behind nginx sending its own X-Forwarded-For: {first}")
        check(reads("127.0.0.6", ["10.0.0.1"]) == [200], "another client behind nginx has its own budget")
        log = open(server.log_path).read()
        check(" 127.0.0.5 GET /korvu_v101_00.log 429 " in log, "the server logs the client nginx saw")
        status = front.request("GET", "metrics", source="127.0.0.7")[0]
        check(status == 403, f"/metrics from outside through nginx: {status}")
    finally:
        proxy.terminate()
        proxy.wait(60)
        server.stop()


def rss_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


failures = []
current = ""


def check(condition, what):
    if not condition:
        failures.append(f"{current}: {what}")
        print(f"FAIL {current}: {what}", flush=True)


CASES = [slow_head_is_cut_and_others_are_served, slow_body_is_cut, oversized_heads_get_431_and_leave_no_memory,
         head_changes_nothing, bodies_whatever_their_type_and_bad_lengths, budgets_are_separate,
         trusted_proxy_only_from_the_proxy, health_and_metrics, web_root_serves_the_build_and_nothing_else,
         behind_the_example_nginx]

if __name__ == "__main__":
    os.makedirs(WORK, exist_ok=True)
    only = os.environ.get("CASES", "")
    for case in CASES:
        if only and case.__name__ not in only.split(","):
            continue
        current = case.__name__
        try:
            case()
        except Exception as error:  # a server that never started or never answered
            check(False, f"{type(error).__name__}: {error}")
        print(f"{'ok  ' if not any(f.startswith(current + ':') for f in failures) else 'FAIL'} {current}", flush=True)
    print(f"{len(failures)} failure(s)")
    sys.exit(1 if failures else 0)
