#!/usr/bin/env python3
"""Writes the seed frames of fuzz_codec into corpus/codec/, in the layout documented in
platform/realtime/Codec.h."""
import pathlib
import struct

def text(s, width=">I"):
    b = s.encode()
    return struct.pack(width, len(b)) + b

def obj(entries):
    out = struct.pack(">I", len(entries))
    for key, tag, value in entries:
        out += text(key, ">H") + bytes([tag]) + value
    return out

def frame(kind, body):
    payload = bytes([kind]) + body
    return struct.pack(">I", len(payload)) + payload

scalars = [
    ("bo", 1, b"\x01"), ("by", 2, b"\xc8"), ("sh", 3, struct.pack(">h", -2)),
    ("in", 4, struct.pack(">i", -7)), ("lo", 5, struct.pack(">q", 1 << 40)),
    ("do", 6, struct.pack(">d", 0.5)), ("ut", 7, text("Zo\u00eb")),
]
arrays = [
    ("ba", 8, struct.pack(">I", 2) + b"\x00\xff"),
    ("sa", 9, struct.pack(">I", 2) + struct.pack(">hh", -1, 2)),
    ("ia", 10, struct.pack(">I", 1) + struct.pack(">i", 3)),
    ("ua", 11, struct.pack(">I", 2) + text("a") + text("")),
]
inner = obj([("a", 4, struct.pack(">i", 1))])
nested = [("ob", 12, inner), ("oa", 13, struct.pack(">I", 2) + inner + obj([]))]

seeds = {
    "empty-keepalive": frame(70, obj([])),
    "scalars": frame(69, obj(scalars)),
    "arrays": frame(69, obj(arrays)),
    "nested": frame(69, obj([("cmd", 7, text("t.7")), ("params", 12, obj(nested))])),
    "login-error": frame(66, obj([("errorCode", 3, struct.pack(">h", 28)), ("errorMessage", 7, text("1"))])),
    "deep": frame(69, obj([("n", 12, obj([("n", 12, obj([("n", 12, obj([]))]))]))])),
}

folder = pathlib.Path(__file__).resolve().parent / "corpus" / "codec"
folder.mkdir(parents=True, exist_ok=True)
for name, data in seeds.items():
    (folder / name).write_bytes(data)
