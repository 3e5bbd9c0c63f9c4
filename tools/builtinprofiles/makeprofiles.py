#!/usr/bin/env python3
"""Writes the built-in indicator profiles from their source table.

Reads resources/protocols/builtin-profiles.json, writes one full-profile
".dx2" file per row into resources/protocols/ and the resource list
resources/model_protocols.qrc. Standard library only; the output is committed,
so the build never runs this.

    makeprofiles.py            write the files
    makeprofiles.py --check    exit 1 when a committed file differs
"""

import argparse
import json
import struct
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr, escape

ROOT = Path(__file__).resolve().parents[2]
TABLE = ROOT / "resources" / "protocols" / "builtin-profiles.json"
OUT_DIR = ROOT / "resources" / "protocols"
QRC = ROOT / "resources" / "model_protocols.qrc"

MAGIC = b"ZEPT-DX-W"
RESERVED = 0x01010101
HEADER_SIZE = 21
NAME_SIZE = 30
TEXT_SIZE = 8
FRAME_SIZE = 10

BAUD_CODES = {2400: 0, 4800: 1, 9600: 2, 14400: 3, 19200: 4, 28800: 5, 38400: 6,
              57600: 7, 76800: 8, 115200: 9, 230400: 10, 300: 11, 600: 12, 1200: 13}
PARITY_CODES = {"none": 0, "even": 1, "odd": 2}
NET_TYPES = {"tcp": 0, "udp": 1}
UNIT_MODES = {"none": 0, "frame": 1, "kg": 2, "t": 3, "lb": 4, "oz": 5, "g": 6}
# Status marker kinds; the negative marker numbers them differently.
STATUS_KINDS = {"off": 0, "byte": 1, "dual": 2, "bit": 3, "alt": 4}
NEGATIVE_KINDS = {"off": 0, "inResult": 1, "byte": 2, "bit": 3}
STATUS_MARKERS = ("motion", "overload", "underload", "error")


class TableError(Exception):
    pass


def byte_value(value, what):
    if isinstance(value, str):
        if len(value) != 1 or ord(value) > 255:
            raise TableError(f"{what}: {value!r} is not one byte")
        return ord(value)
    if isinstance(value, int) and 0 <= value <= 255:
        return value
    raise TableError(f"{what}: {value!r} is not a byte")


def byte_pair(value, what):
    if isinstance(value, str):
        value = list(value)
    if not isinstance(value, list) or len(value) != 2:
        raise TableError(f"{what}: {value!r} is not two bytes")
    return [byte_value(v, what) for v in value]


def text8(text, what):
    data = text.encode("ascii")
    if len(data) > TEXT_SIZE:
        raise TableError(f"{what}: {text!r} is longer than {TEXT_SIZE} bytes")
    return data.ljust(TEXT_SIZE, b"\0")


def frame_bytes(bidir, key, name):
    """The bytes of the query or receipt frame, none when the row has no such frame."""
    frame = [byte_value(v, f"{name} {key}") for v in bidir.get(key, [])]
    if len(frame) > FRAME_SIZE:
        raise TableError(f"{name}: {key} longer than {FRAME_SIZE} bytes")
    return frame


def minus_one(value):
    return (value - 1) & 0xFF


class Body:
    """Appends fields and checks each against its documented offset."""

    def __init__(self):
        self.data = bytearray()

    def at(self, offset):
        if len(self.data) + HEADER_SIZE != offset:
            raise AssertionError(f"layout drift at {offset}: {len(self.data) + HEADER_SIZE}")
        return self

    def u8(self, *values):
        for v in values:
            self.data.append(v & 0xFF)
        return self

    def u16(self, value):
        self.data += struct.pack("<H", value)
        return self

    def u32(self, value):
        self.data += struct.pack("<I", value)
        return self

    def raw(self, data):
        self.data += data
        return self


def merged_row(table, row):
    """The row with the generic layout and the table defaults filled in."""
    merged = {}
    if row.get("layout") == "generic":
        merged.update(table["generic"])
    merged.update(row)
    defaults = table["defaults"]
    merged.setdefault("version", defaults["version"])
    merged.setdefault("confidence", "unverified")
    merged["serial"] = {**defaults["serial"], **row.get("serial", {})}
    merged.setdefault("markers", {})
    merged.setdefault("bidirectional", {"type": 0, "frequency": 0})
    return merged


def marker_fields(entry, kinds, idle_byte, what):
    """Kind, first byte, second byte, position, bit, active state."""
    if entry is None:
        return kinds["off"], idle_byte, 0, 1, 0, 0
    kind = entry["kind"]
    if kind not in kinds:
        raise TableError(f"{what}: unknown kind {kind!r}")
    code = kinds[kind]
    if kind == "inResult":
        return code, ord("-"), 0, 1, 0, 0
    pos = entry["pos"]
    if kind == "bit":
        if not 0 <= entry["bit"] <= 7:
            raise TableError(f"{what}: bit {entry['bit']} outside 0..7")
        return code, 0, 0, pos, entry["bit"], 1 if entry["active"] else 0
    if kind in ("dual", "alt"):
        first, second = byte_pair(entry["bytes"], what)
        return code, first, second, pos, 0, 0
    return code, byte_value(entry["byte"], what), 0, pos, 0, 0


def check_layout(row):
    """Same rules as the profile validation: no part on a start or required
    byte, none past the frame length."""
    name = row["name"]
    length = row["length"]
    starts = len(row["start"])
    required = [pos for _, pos in row["required"]]
    if not 1 <= length <= 50:
        raise TableError(f"{name}: frame length {length} outside 1..50")
    if starts not in (1, 2):
        raise TableError(f"{name}: {starts} start bytes")
    if len(required) > 2 or len(set(required)) != len(required):
        raise TableError(f"{name}: required bytes {required}")
    parts = [("required byte", pos, 1) for pos in required]
    result = row["result"]
    if result["end"] < result["start"]:
        raise TableError(f"{name}: result ends before it starts")
    parts.append(("result", result["start"], result["end"] - result["start"] + 1))
    for key, entry in row["markers"].items():
        if entry["kind"] == "inResult":
            continue
        parts.append((key, entry["pos"], 2 if entry["kind"] == "dual" else 1))
    units = row["units"]
    if units["mode"] == "frame":
        parts.append(("units", units["position"], units["length"]))
    if result["format"] == 2:
        parts.append(("multiplier", row["multiplier"]["position"], 1))
    for what, pos, size in parts:
        if pos < starts:
            raise TableError(f"{name}: {what} at {pos} covers a start byte")
        if pos + size > length:
            raise TableError(f"{name}: {what} at {pos} is out of bounds")
        if what != "required byte" and any(pos <= r < pos + size for r in required):
            raise TableError(f"{name}: {what} at {pos} covers a required byte")
    if any(r < starts for r in required):
        raise TableError(f"{name}: a required byte sits on a start byte")


def build_profile(table, source):
    row = merged_row(table, source)
    check_layout(row)
    defaults = table["defaults"]
    texts = defaults["texts"]
    display = defaults["display"]
    network = defaults["network"]
    idle = defaults["idleBytes"]
    shown = defaults["displayedCharacters"]
    reactions = defaults["reactions"]
    name = row["name"]
    version = int(row["version"], 16)
    if version not in (0x20004, 0x20005):
        raise TableError(f"{name}: version {row['version']} is not written")

    serial = row["serial"]
    starts = [byte_value(v, f"{name} start") for v in row["start"]]
    required = [(byte_value(v, f"{name} required"), pos) for v, pos in row["required"]]
    markers = row["markers"]
    result = row["result"]
    units = row["units"]
    unit_chars = dict(defaults["unitChars"])
    unit_length = 2
    unit_position = 1
    if units["mode"] == "frame":
        unit_chars.update({k: units[k] for k in ("kg", "t", "lb", "g", "oz") if k in units})
        unit_length = units["length"]
        unit_position = units["position"]
    pairs = {k: byte_pair(v, f"{name} unit {k}") for k, v in unit_chars.items()}
    multiplier = row.get("multiplier", {"position": 1, "bit": 0, "length": 1,
                                        "formats": [0] * 8})
    formats = multiplier["formats"]
    nibbles = [(formats[2 * k + 1] << 4) | formats[2 * k] for k in range(4)]
    bidir = row["bidirectional"]
    query = frame_bytes(bidir, "query", name)
    receipt = frame_bytes(bidir, "receipt", name)

    def status(key):
        return marker_fields(markers.get(key), STATUS_KINDS, ord(idle[key]),
                             f"{name} {key}")

    flag_a = 1 if len(required) == 1 else 0
    flag_b = 1 if len(required) == 2 else 0
    req_values = [v for v, _ in required] + [0] * (2 - len(required))
    req_positions = [p for _, p in required] + [1, 2][len(required):]

    body = Body()
    name_bytes = name.encode("utf-8")
    if len(name_bytes) > NAME_SIZE:
        raise TableError(f"{name}: name longer than {NAME_SIZE} bytes")
    body.at(21).raw(name_bytes.ljust(NAME_SIZE, b"\0"))
    body.at(51).u8(reactions["commError"]["timeout"])
    body.at(52).u8(BAUD_CODES[serial["baud"]])
    body.at(53).u8(row["length"])
    body.at(54).u8(len(starts) - 1)
    body.at(55).u8(*(starts + [0] * (2 - len(starts))))
    body.at(57).u8(serial["bits"])
    body.at(58).u8(PARITY_CODES[serial["parity"]])
    body.at(59).u8(flag_a, flag_b)
    body.at(61).u8(*req_values, *req_positions)
    body.at(65).u8(display["font"], 0, 0, 0, 1)
    for offset, key, text in ((70, "underload", "underload"), (84, "overload", "overload")):
        kind, b0, b1, pos, bit, active = status(key)
        body.at(offset).u8(kind, b0, b1, pos, bit, active)
        body.at(offset + 6).raw(text8(texts[text], f"{name} {text} text"))
    kind, b0, b1, pos, bit, active = status("motion")
    body.at(98).u8(kind, b0, b1, ord(shown["motion"]), pos, bit, active)
    kind, b0, b1, pos, bit, active = status("error")
    body.at(105).u8(kind, b0, b1, pos, bit, active)
    body.at(111).raw(text8(texts["error"], f"{name} error text"))
    kind, b0, _, pos, bit, active = marker_fields(markers.get("negative"), NEGATIVE_KINDS,
                                                  ord("-"), f"{name} negative")
    body.at(119).u8(kind, b0, ord(shown["negative"]), pos, bit, active)
    body.at(125).u8(reactions["commError"]["type"])
    body.at(126).raw(text8(texts["commError"], f"{name} commError text"))
    body.at(134).u8(reactions["zero"]["type"], reactions["zero"]["timeout"])
    body.at(136).raw(text8(texts["zero"], f"{name} zero text"))
    separator = byte_value(result["separator"], f"{name} separator")
    body.at(144).u8(result["start"], result["end"], result["format"], separator, separator,
                    UNIT_MODES[units["mode"]], unit_position, *pairs["kg"])
    body.at(153).u8(0, 0)
    body.at(155).u8(minus_one(display["userTextSpeed"]), display["userTextFont"],
                    NET_TYPES[network["type"]])
    body.at(158).u16(network["port"])
    body.at(160).u32(0)  # no advertising text: the display keeps its own
    t = 164
    body.at(t).raw(bytes(10))
    brightness = 50 + display["brightnessProfile"] if display["brightness"] == "auto" \
        else display["brightness"]
    body.at(t + 10).u8(brightness)
    # The editor's query editor shows the reply slot and its receipt editor the request slot,
    # as displays configured by the program before this one read them.
    body.at(t + 11).u8(bidir["type"], bidir["frequency"], max(len(receipt), 1),
                       max(len(query), 1))
    body.at(t + 15).raw(bytes(receipt).ljust(FRAME_SIZE, b"\0"))
    body.at(t + 25).raw(bytes(query).ljust(FRAME_SIZE, b"\0"))
    body.at(t + 35).u8(*network["terminalIp"])
    body.at(t + 39).u8(display["scrollSpeed"], minus_one(multiplier["length"]),
                       multiplier["bit"], multiplier["position"])
    body.at(t + 43).u8(nibbles[0], nibbles[1], *nibbles)
    body.at(t + 49).u8(minus_one(display["charGap"]))
    body.at(t + 50).u8(0, 0, 0)
    body.at(t + 53).u8(minus_one(unit_length))
    body.at(t + 54).u8(*pairs["t"], *pairs["lb"], *pairs["g"], *pairs["oz"])
    # Fault and not ready stay off: on a Gross/Net display they would mean Gross/Net.
    body.at(t + 62).u8(0, 0, 0, 1, 0, 0)
    body.at(t + 68).raw(text8(texts["notready"], f"{name} notready text"))
    body.at(t + 76).u8(0, ord(idle["fault"]), 0, 1, 0, 0)
    body.at(t + 82).raw(text8(texts["fault"], f"{name} fault text"))
    body.at(t + 90).raw(bytes(15))
    if version >= 0x20005:
        body.at(t + 105).u8(0, bidir["type"])

    size = HEADER_SIZE + len(body.data)
    header = MAGIC + struct.pack("<III", version, size, RESERVED)
    return header + bytes(body.data)


def qrc_text(names):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/protocols">']
    for name in names:
        file_name = f"{name}.dx2"
        alias = quoteattr(f"resources/protocols/{file_name}")
        lines.append(f"    <file alias={alias}>protocols/{escape(file_name)}</file>")
    lines += ["</qresource>", "</RCC>", ""]
    return "\n".join(lines)


def outputs(table):
    rows = table["rows"]
    if [r["row"] for r in rows] != list(range(len(rows))):
        raise TableError("rows are not numbered 0, 1, 2, ... in order")
    files = {OUT_DIR / f"{r['name']}.dx2": build_profile(table, r) for r in rows}
    files[QRC] = qrc_text([r["name"] for r in rows]).encode("utf-8")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing")
    args = parser.parse_args()
    try:
        files = outputs(json.loads(TABLE.read_text(encoding="utf-8")))
    except (TableError, KeyError) as e:
        print(f"makeprofiles: {e}", file=sys.stderr)
        return 2
    stale = [p for p, data in files.items() if not p.exists() or p.read_bytes() != data]
    if args.check:
        for path in stale:
            print(f"makeprofiles: out of date: {path.relative_to(ROOT)}", file=sys.stderr)
        return 1 if stale else 0
    for path in stale:
        path.write_bytes(files[path])
    print(f"makeprofiles: {len(files) - 1} profiles, {len(stale)} files written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
