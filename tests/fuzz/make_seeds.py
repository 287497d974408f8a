#!/usr/bin/env python3
"""Writes the fuzz seeds: small valid samples of every file the game reads.

    tests/fuzz/make_seeds.py <game folder> <dxpack>

<game folder> is the game folder of a build (generated maps and story
scripts are copied from it); <dxpack> is the archive packer of tools/pack.
The seeds are committed; run this again only when a format changes.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds")


def put(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def bmp(width, height, bpp, pixel_rows, header=40, palette=b"", compression=0,
        masks=b"", top_down=False):
    """A BMP file: pixel_rows are the rows' bytes, bottom row first (or top
    row first when top_down), padding added here."""
    row_bytes = ((width * bpp + 31) // 32) * 4
    body = b"".join(r.ljust(row_bytes, b"\0") for r in pixel_rows)
    offset = 14 + header + len(masks) + len(palette)
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bpp)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, 1, bpp,
                           compression, len(body), 2835, 2835, len(palette) // 4, 0)
        info = info.ljust(header, b"\0")
    head = b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset)
    return head + info + masks + palette + body


def bmp_seeds():
    rgb = lambda *c: bytes(c)
    put("bmp", "rgb24_5x3.bmp", bmp(5, 3, 24, [
        rgb(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9),
        rgb(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
        rgb(255, 255, 255, 0, 0, 0, 128, 128, 128, 1, 0, 0, 0, 0, 1)]))
    put("bmp", "rgb24_top_down_2x2.bmp", bmp(2, 2, 24, [rgb(1, 2, 3, 0, 0, 0), rgb(0, 0, 0, 7, 8, 9)],
                                             top_down=True))
    palette = b"".join(bytes((i * 40 % 256, i * 80 % 256, i * 20 % 256, 0)) for i in range(6))
    put("bmp", "pal8_4x4.bmp", bmp(4, 4, 8, [bytes((0, 1, 2, 3)), bytes((4, 5, 0, 1)),
                                             bytes((5, 5, 5, 5)), bytes((9, 0, 1, 2))], palette=palette))
    put("bmp", "os2_pal8_3x2.bmp", bmp(3, 2, 8, [bytes((0, 1, 2)), bytes((2, 1, 0))], header=12,
                                       palette=bytes((0, 0, 0, 255, 0, 0, 0, 255, 0))))
    put("bmp", "argb32_3x2.bmp", bmp(3, 2, 32, [rgb(1, 2, 3, 128, 0, 0, 0, 0, 9, 9, 9, 255),
                                                rgb(0, 0, 0, 255, 5, 5, 5, 0, 7, 7, 7, 64)]))
    put("bmp", "bitfields32_2x2.bmp", bmp(2, 2, 32, [rgb(0x1F, 0, 0, 0, 0xE0, 0x07, 0, 0),
                                                     rgb(0, 0xF8, 0, 0, 0xFF, 0xFF, 0, 0)],
                                          compression=3,
                                          masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))


def archive_seeds(dxpack):
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "data")
        os.makedirs(os.path.join(folder, "sub"))
        with open(os.path.join(folder, "a.bmp"), "wb") as f:
            f.write(bmp(2, 2, 24, [bytes((1, 2, 3, 0, 0, 0)), bytes((0, 0, 0, 7, 8, 9))]))
        with open(os.path.join(folder, "sub", "b.txt"), "wb") as f:
            f.write(b"line one\r\nline two line two line two\r\n#e\r\n")
        with open(os.path.join(folder, "sub", "c.bin"), "wb") as f:
            f.write(bytes(range(64)) * 4)
        for name, options in (("keyed.dat", ["--key", "8305"]),
                              ("keyed_compressed.dat", ["--compress", "--key", "8305"]),
                              ("no_key_compressed.dat", ["--compress"])):
            archive = os.path.join(work, name)
            subprocess.run([dxpack, *options, folder, archive], check=True)
            with open(archive, "rb") as f:
                put("archive", name, f.read())


def archive_data_seeds():
    def entry(out_size, escape, stream):
        return struct.pack("<II", out_size, 9 + len(stream)) + bytes((escape,)) + stream
    # "abc" and a copy of 9 bytes from 3 back: code 40 = length 5 + 4, one
    # distance byte.
    put("archive_data", "repeat.bin", entry(12, 0xFF, b"abc" + bytes((0xFF, 40, 2))))
    # The escape byte itself as a literal, then a code above the escape.
    put("archive_data", "escaped.bin", entry(9, 0x10, bytes((0x10, 0x10, 1, 2, 0x10, 0x11, 1))))
    # A long copy: the length's high bits in an extra byte, two distance bytes.
    put("archive_data", "long_copy.bin", entry(4 + 56, 0xFE, b"wxyz" + bytes((0xFE, 8 * 20 + 4 + 1, 1, 3, 0))))
    put("archive_data", "plain.bin", entry(5, 0x00, b"hello"))


def config_words():
    words = [0] * 106
    words[0], words[1], words[2] = 16, 40, 3
    for item, value in ((2, 5), (3, 3), (4, 1), (16, 2), (17, 1), (18, 1), (19, 1), (20, 1),
                        (22, 1), (23, 1), (24, 1), (32, 2), (33, 2)):
        words[42 + item] = value
    return words


def config_seeds():
    pack = lambda words: struct.pack("<106i", *words)
    put("config", "default.dat", pack(config_words()))
    bought = config_words()
    for item in range(64):
        bought[42 + item] = 2
    bought[42 + 2], bought[42 + 3], bought[42 + 15] = 9, 9, 123456
    bought[32], bought[33], bought[34] = 3000, 12, 40
    # The bytes after the record are the menus' pad presses: down the rows,
    # right on each, confirm.
    menu = bytes((0x01, 0, 0x04, 0, 0x01, 0, 0x02, 0, 0x01, 0, 0x04, 0, 0x10, 0, 0x01, 0, 0x04, 0))
    put("config", "all_bought_menu_walk.dat", pack(bought) + menu)
    put("config", "options_block_only.dat", pack(config_words())[:32 * 4])
    put("config", "empty.dat", b"")


def copy_seeds(game, target, names, edit=lambda name, data: data):
    for name in names:
        with open(os.path.join(game, name), "rb") as f:
            put(target, os.path.basename(name), edit(name, f.read()))


def map_seeds(game):
    def pick_stage(name, data):
        stage = int(name[-6:-4])
        return bytes((stage - 1, stage % 8)) + data[2:]
    copy_seeds(game, "map", ["data/map_%02d.fmf" % n for n in range(1, 7)], pick_stage)


def story_seeds(game):
    copy_seeds(game, "story", ["data/story/demo_zuv_00.txt", "data/story/demo_ivra_03.txt",
                               "data/story/demo_neri_06.txt"])
    put("story", "tags.txt", b"#i,FF8000\r\n\x82\xa0line\r\n#g,ivra,100,200,1,0;\r\n#w\r\n"
        b"#c\r\nsecond page\r\n#x unknown tag\r\n" + b"\x82\xa0" * 40 + b"\r\n#e\r\n")


def rank_seeds():
    # Row 0 of a ranking file, places 2..100 left to the zero filling (byte
    # 0 even: the target completes the rows and the checksum).
    row = bytearray(2144)
    for t in range(7):
        struct.pack_into("<i", row, 4 + 4 * t, 1000000 - t)
        struct.pack_into("<i", row, 32 + 4 * t, t)
        struct.pack_into("<i", row, 60 + 4 * t, 60)
        row[200 + 9 * t:200 + 9 * t + 6] = b"PLAYER"
        row[263 + 12 * t:263 + 12 * t + 10] = b"2024/05/0%d" % t
        for stage in range(8):
            for field in range(8):
                struct.pack_into("<i", row, 348 + 256 * t + 32 * stage + 4 * field, stage * 10 + field)
    put("rank", "first_place.dat", bytes(row))
    second = bytes(row) + bytes(row)
    put("rank", "two_places.dat", second)
    # Byte 0 odd: the input is the file itself, here cut short.
    put("rank", "truncated.dat", b"\x01" + bytes(row)[1:])


def name_seeds():
    for name, url, player in (("typical", b"http://127.0.0.1/rank/ spare words\n", b"PLAYER1\n"),
                              ("empty", b"", b""),
                              ("long_name", b"http://localhost:8080/", b"ABCDEFGHIJKL tail")):
        put("name", name + ".bin", bytes((len(url),)) + url + player)


def replay_seeds():
    for name, character, mode, inputs in (
            ("story_shooting", 0, 0, bytes((0x10,)) * 600 + bytes((0x14,)) * 200),
            ("stage3_weaving", 5, 3, (bytes((0x11,)) * 30 + bytes((0x18,)) * 30) * 20),
            ("stage6_note_attack", 7, 6, bytes((0x10,)) * 300 + bytes((0x30,)) * 10 + bytes((0x12,)) * 200)):
        header = struct.pack("<16s9i", b"REPLAY", 12345, character, mode, 3, 0, 2024, 5, 1, 0)
        put("replay", name + ".dat", header + inputs)


def server_list_seeds():
    lines = b"".join(b"%d,NAME%d,%d,60,2024/01/%02d\n" % (900000 - 1000 * i, i, i % 8, i % 28 + 1)
                     for i in range(30))
    put("server_list", "thirty_places.log", b"\x01" + lines)
    put("server_list", "crlf.log", b"\x03" + lines.replace(b"\n", b"\r\n")[:400])
    put("server_list", "odd_fields.log", b"\x06-5,,x,,\n2147483648,TOOLONGNAME123,99,-1,2024/01/01 extra\n,,,,\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    game, dxpack = sys.argv[1], sys.argv[2]
    shutil.rmtree(SEEDS, ignore_errors=True)
    bmp_seeds()
    archive_seeds(dxpack)
    archive_data_seeds()
    config_seeds()
    map_seeds(game)
    story_seeds(game)
    rank_seeds()
    name_seeds()
    replay_seeds()
    server_list_seeds()


if __name__ == "__main__":
    main()
