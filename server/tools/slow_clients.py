#!/usr/bin/env python3
"""Slow clients for the ranking server's benchmark: keeps COUNT connections
open from each source address, each sending a request head one byte a
second, and opens a new one whenever the server closes one. Runs until
it is ended (SIGTERM); then prints how many connections the server closed.

Usage: slow_clients.py HOST PORT ADDR:COUNT [ADDR:COUNT...]
"""
import select
import signal
import socket
import sys
import time

HEAD = b"GET / HTTP/1.1\r\nHost: slow\r\nX-Slow: " + b"s" * 100000


class Slot:
    def __init__(self, source):
        self.source, self.sock, self.sent = source, None, 0

    def open(self, host, port):
        try:
            self.sock = socket.create_connection((host, port), timeout=1, source_address=(self.source, 0))
            self.sent = 0
        except OSError:
            self.sock = None

    def close(self):
        if self.sock:
            self.sock.close()
        self.sock = None


def main():
    host, port = sys.argv[1], int(sys.argv[2])
    slots = []
    for spec in sys.argv[3:]:
        address, count = spec.split(":")
        slots += [Slot(address) for _ in range(int(count))]
    closed = 0
    running = [True]
    signal.signal(signal.SIGTERM, lambda *_: running.__setitem__(0, False))
    while running[0]:
        for slot in slots:
            if slot.sock is None:
                slot.open(host, port)
                continue
            try:
                slot.sock.send(HEAD[slot.sent:slot.sent + 1])
                slot.sent += 1
            except OSError:
                slot.close()
                closed += 1
        live = [slot.sock for slot in slots if slot.sock]
        readable = select.select(live, [], [], 0)[0] if live else []
        for slot in slots:
            if slot.sock in readable:
                try:
                    ended = not slot.sock.recv(4096)
                except OSError:
                    ended = True
                if ended:
                    slot.close()
                    closed += 1
        time.sleep(1)
    print(f"slow clients: {closed} connections closed by the server")


main()
