#!/usr/bin/env python3
"""Writes a replay slot file of a scripted player, for replay_verify.

    make_replay.py <out file> [--character N] [--mode N] [--invuln N] [--shot-power N]
                   [--name NAME] [--score N]

The player holds the shot, weaves left and right, climbs now and then and
fires the special every 15 seconds, for the whole input record (an hour of
play). Mode 0 is a story game (every stage in turn), 1..6 a score attack of
that stage. With a long invulnerability setting the run survives all six
stages: bosses that are not beaten escape in time, so the run still ends.
"""
import argparse
import struct

HEADER = struct.Struct("<16s9i")  # name, score, character, mode, invuln, shot power, date, reserved
INPUT_BYTES = 216000
DOWN, LEFT, RIGHT, UP, SHOT, SPECIAL = 0x01, 0x02, 0x04, 0x08, 0x10, 0x20


def weaving_input():
    record = bytearray(INPUT_BYTES)
    for frame in range(1, INPUT_BYTES):
        bits = SHOT | (LEFT if (frame // 90) % 2 == 0 else RIGHT)
        if frame % 240 < 60:
            bits |= UP
        if frame % 900 == 450:
            bits |= SPECIAL
        record[frame] = bits
    return bytes(record)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--character", type=int, default=2, choices=range(8), metavar="0..7")
    parser.add_argument("--mode", type=int, default=0, choices=range(7), metavar="0..6")
    parser.add_argument("--invuln", type=int, default=999, choices=range(1000), metavar="0..999")
    parser.add_argument("--shot-power", type=int, default=0, choices=range(1000), metavar="0..999")
    parser.add_argument("--name", default="SCRIPTED", help="player name in the header")
    parser.add_argument("--score", type=int, default=0, help="final score the header claims")
    args = parser.parse_args()
    header = HEADER.pack(args.name.encode("ascii"), args.score, args.character, args.mode, args.invuln,
                         args.shot_power, 2026, 12, 13, 0)
    with open(args.out, "wb") as out:
        out.write(header + weaving_input())


if __name__ == "__main__":
    main()
