#!/usr/bin/python3
"""Usage: bench/check_filter_fonttools.py GLYVANT CORPUS_DIR

Runs `glyvant scan CORPUS_DIR -r --filter ...` once per filter below and
compares the files it lists with the files fontTools says match, criterion
by criterion. Prints one line per filter (listed, expected, missing, extra)
and the first few differences; exits 1 when any filter differs.

The font family tab is left out: Glyvant derives the family from PANOSE and
the OS/2 class, which fontTools does not interpret. Files fontTools cannot
open, or that have no OS/2 table, are skipped on both sides.
"""
import json
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

ALL_CODEPAGES = 0xFF01F807


def stored_codepage_bit(os2_bit):
    # The OS/2 ulCodePageRange1 bit as the record stores it.
    return 0 if os2_bit == 0 else 32 - os2_bit


CODEPAGE_BITS = {"1252": 0, "1250": 1, "1251": 2, "1253": 3, "1254": 4, "1255": 5, "1256": 6, "1257": 7,
                 "1258": 8, "874": 16, "932": 17, "936": 18, "949": 19, "950": 20, "1361": 21, "oem": 30,
                 "symbol": 31}


def facts(path):
    try:
        font = TTFont(path, lazy=True, fontNumber=0)
    except Exception:
        return None
    if "OS/2" not in font or "name" not in font:
        return None
    os2 = font["OS/2"]
    names = font["name"]

    def name(id_, rule="english"):
        # The record Glyvant reads: the last one in table order in English
        # (Windows 0x409) or on the Macintosh platform; for the trademark, in
        # language 0 or on the Macintosh platform; for the rest, any.
        value = ""
        for record in names.names:
            if record.nameID != id_:
                continue
            if rule == "english" and not (record.langID == 0x409 or record.platformID == 1):
                continue
            if rule == "trademark" and not (record.langID == 0 or record.platformID == 1):
                continue
            if record.platformID not in (1, 3):
                value = "Value Not Retrieved"
                continue
            try:
                value = record.toUnicode()
            except Exception:
                value = ""
        return value

    codepages = 0
    range1 = getattr(os2, "ulCodePageRange1", 0) if os2.version >= 1 else 0
    for bit in range(32):
        if range1 >> bit & 1:
            codepages |= 1 << stored_codepage_bit(bit)
    codepages &= ALL_CODEPAGES | 0x00FE07F8  # every bit the record keeps
    return {
        "opentype": "CFF " in font or "CFF2" in font or "DSIG" in font,
        "style": os2.fsSelection & 0x7F,
        "codepages": codepages,
        "unicodes": [os2.ulUnicodeRange1, os2.ulUnicodeRange2, os2.ulUnicodeRange3],
        "fstype": os2.fsType,
        "copyright": name(0), "trademark": name(7, "trademark"), "manufacturer": name(8, "any"),
        "designer": name(9, "any"), "license": name(13, "any"), "fullname": name(4),
    }


def contains(haystack, needle):
    return needle.casefold() in haystack.casefold()


def embedding(kinds, fstype):
    b1, b2, b3 = fstype & 2, fstype & 4, fstype & 8
    return (("restricted" in kinds and b1 and not b2 and not b3) or ("preview" in kinds and b2 and not b3)
            or ("editable" in kinds and b3) or ("installable" in kinds and not b1 and not b2 and not b3))


def codepages_any(f, wanted, none):
    mask = 0
    for page in wanted:
        mask |= 1 << stored_codepage_bit(CODEPAGE_BITS[page])
    return (f["codepages"] & mask) != 0 or (none and f["codepages"] == 0)


def codepages_all(f, wanted):
    mask = 0
    for page in wanted:
        mask |= 1 << stored_codepage_bit(CODEPAGE_BITS[page])
    return (f["codepages"] & mask) == mask


def unicodes_any(f, bits):
    return any(f["unicodes"][b // 32] >> (b % 32) & 1 for b in bits)


def unicodes_all(f, bits):
    return all(f["unicodes"][b // 32] >> (b % 32) & 1 for b in bits)


STYLE = {"italic": 1, "underscore": 2, "negative": 4, "outlined": 8, "strikeout": 16, "bold": 32, "regular": 64}

CASES = [
    (["type=truetype"], lambda f: not f["opentype"]),
    (["type=opentype"], lambda f: f["opentype"]),
    (["style=italic"], lambda f: f["style"] & STYLE["italic"]),
    (["style=bold,regular"], lambda f: f["style"] & (STYLE["bold"] | STYLE["regular"])),
    (["style=none"], lambda f: f["style"] == 0),
    (["codepage=1251"], lambda f: codepages_any(f, ["1251"], False)),
    (["codepage=1250,1253,none"], lambda f: codepages_any(f, ["1250", "1253"], True)),
    (["codepage=1252,1251,1253", "codepage-match=all"], lambda f: codepages_all(f, ["1252", "1251", "1253"])),
    (["codepage=symbol"], lambda f: codepages_any(f, ["symbol"], False)),
    (["unicode=9"], lambda f: unicodes_any(f, [9])),
    (["unicode=48-50"], lambda f: unicodes_any(f, [48, 49, 50])),
    (["unicode=0,1,2", "unicode-match=all"], lambda f: unicodes_all(f, [0, 1, 2])),
    (["embedding=installable"], lambda f: embedding({"installable"}, f["fstype"])),
    (["embedding=restricted,preview"], lambda f: embedding({"restricted", "preview"}, f["fstype"])),
    (["embedding=editable"], lambda f: embedding({"editable"}, f["fstype"])),
    (["copyright=(urw)"], lambda f: contains(f["copyright"], "(urw)")),
    (["trademark=trademark"], lambda f: contains(f["trademark"], "trademark")),
    (["designer=a"], lambda f: contains(f["designer"], "a")),
    (["manufacturer=monotype"], lambda f: contains(f["manufacturer"], "monotype")),
    (["license=SIL"], lambda f: contains(f["license"], "sil")),
    (["name=bold"], lambda f: contains(f["fullname"], "bold")),
    (["copyright=google", "name=italic"], lambda f: contains(f["copyright"], "google") or contains(f["fullname"], "italic")),
    (["copyright=google", "name=italic", "texts-match=all"],
     lambda f: contains(f["copyright"], "google") and contains(f["fullname"], "italic")),
    (["type=opentype", "style=italic", "codepage=1251"],
     lambda f: f["opentype"] and f["style"] & 1 and codepages_any(f, ["1251"], False)),
]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    glyvant, corpus = sys.argv[1], os.path.abspath(sys.argv[2])
    files = {}
    for folder, _, names in os.walk(corpus):
        for name in names:
            if name.lower().endswith((".ttf", ".otf")):
                path = os.path.join(folder, name)
                found = facts(path)
                if found is not None:
                    files[path] = found
    print(f"{len(files)} files fontTools reads in {corpus}")

    scratch = tempfile.mkdtemp(prefix="glyvant-filter-check-")
    env = dict(os.environ)
    for key in ("HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
        env[key] = os.path.join(scratch, key.lower())
        os.makedirs(env[key], mode=0o700, exist_ok=True)

    differs = False
    for arguments, expected_test in CASES:
        command = [glyvant, "scan", corpus, "-r", "--json"]
        for argument in arguments:
            command += ["--filter", argument]
        run = subprocess.run(command, env=env, capture_output=True, text=True)
        listed = {font["path"] for font in json.loads(run.stdout)["fonts"]} & files.keys()
        expected = {path for path, f in files.items() if expected_test(f)}
        missing, extra = sorted(expected - listed), sorted(listed - expected)
        mark = "ok" if not missing and not extra else "DIFFERS"
        differs |= mark != "ok"
        print(f"{mark:8} {' '.join(arguments):60} listed {len(listed):5} expected {len(expected):5}"
              f" missing {len(missing):4} extra {len(extra):4}")
        for path in (missing + extra)[:3]:
            print(f"         {'missing' if path in missing else 'extra'}: {path} {files[path]}")
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
