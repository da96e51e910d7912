#!/usr/bin/python3
"""Writes src/chars/CharacterNameData.cpp: the character names Glyvant shows.

Usage: make_character_names.py OUTFILE [UNICODE_DATA_DIR=/usr/share/unicode]

Reads UnicodeData.txt and DerivedAge.txt of Debian's unicode-data package.

UnicodeCharacters: every code point from U+0000 to U+FFFD that UnicodeData
lists and that was assigned in Unicode 4.1 or earlier, in ascending order.
The two range entries whose last code later versions moved keep their 4.1
ends (U+4DB5, U+9FBB). Each letter that follows another letter is written in
lower case and every other letter in capitals ("Latin Capital Letter A",
"<Cjk Ideograph, First>").

ASCIICharacters: the 256 codes of the 8-bit map. Codes 0-31 and 127-159 are
fixed texts; the others take the name of the character the code has in
Windows code page 1252, in sentence case, where the letter or ligature a
capital-letter name refers to keeps its capital form.

The output depends only on the character data, so a test can run this
script again and compare.
"""

import os
import sys

LAST_CODE = 0xFFFD
AGE_LIMIT = (4, 1)
# Range entries whose last code moved after Unicode 4.1, with the 4.1 ends.
MOVED_RANGE_ENDS = {
    0x4DB5: "<CJK Ideograph Extension A, Last>",
    0x9FBB: "<CJK Ideograph, Last>",
}
EXPECTED_ROWS = 13076

CONTROL_NAMES = [
    "NUL : Null", "SOH : Start of Heading", "STX : Start of Text", "ETX : End of Text",
    "EOT : End of Transmission", "ENQ : Enquiry", "ACK : Acknowledge", "BEL : Bell",
    "BS  : Backspace", "TAB : Horizontal Tab", "LF  : Line Feed", "VT  : Vertical Tab",
    "FF  : Form Feed", "CR  : Carriage return", "S0  : Shift Out", "SI  : Shift In",
    "DLE : Data Link Escape", "DC1 : Device control 1", "DC2 : Device control 2", "DC3 : Device control 3",
    "DC4 : Device Control 4", "NAK : Negative Acknowledge", "SYN : Synchronous Idle",
    "ETB : End of Transmission Block", "CAN : Cancel", "EM  : End of Medium", "SUB : Substitute",
    "ESC : Escape", "FS  : File Separator", "GS  : Group Separator", "RS  : Record Separator",
    "US  : Unit Separator",
]

NOT_USED = "(not used)"
# 127 to 159: the name, one blank and the block of the character.
HIGH_NAMES = [
    NOT_USED,
    "Euro sign Currency Symbols",
    NOT_USED,
    "Single low-9 quotation mark General Punctuation",
    "Latin small letter f with hook Latin Extended-B",
    "Double low-9 quotation mark General Punctuation",
    "Horizontal ellipsis General Punctuation",
    "Dagger General Punctuation",
    "Double dagger General Punctuation",
    "Modifier letter circumflex accent Spacing Modifier Letters",
    "Per mille sign General Punctuation",
    "Latin capital letter S with caron Latin Extended-A",
    "Single left-pointing angle quotation mark General Punctuation",
    "Latin capital ligature OE Latin Extended-A",
    NOT_USED,
    "Latin capital letter Z with caron Latin Extended-A",
    NOT_USED,
    NOT_USED,
    "Left single quotation mark General Punctuation",
    "Right single quotation mark General Punctuation",
    "Left double quotation mark General Punctuation",
    "Right double quotation mark General Punctuation",
    "Bullet General Punctuation",
    "En dash General Punctuation",
    "Em dash General Punctuation",
    "Small tilde Spacing Modifier Letters",
    "Trade mark sign Letterlike Symbols",
    "Latin small letter s with caron Latin Extended-A",
    "Single right-pointing angle quotation mark General Punctuation",
    "Latin small ligature oe Latin Extended-A",
    NOT_USED,
    "Latin small letter z with caron Latin Extended-A",
    "Latin capital letter Y with diaeresis Latin Extended-A",
]

# A row that stands as it is, apart from the rule.
ASCII_EXCEPTIONS = {
    123: "left curly bracket",
}

# Capital letters written with more than one letter that keep all capitals.
CAPITAL_DIGRAPHS = {"AE", "OE"}


def read_ages(path):
    ages = {}
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            codes, age = (field.strip() for field in line.split(";"))
            first, _, last = codes.partition("..")
            version = tuple(int(part) for part in age.split("."))
            for code in range(int(first, 16), int(last or first, 16) + 1):
                if code <= LAST_CODE:
                    ages[code] = version
    return ages


def read_names(path):
    names = {}
    with open(path, encoding="utf-8") as data:
        for line in data:
            fields = line.split(";")
            names[int(fields[0], 16)] = fields[1]
    return names


def letter_case(name):
    """Lower case after a letter, capitals everywhere else."""
    out = []
    after_letter = False
    for char in name:
        if char.isascii() and char.isalpha():
            out.append(char.lower() if after_letter else char.upper())
            after_letter = True
        else:
            out.append(char)
            after_letter = False
    return "".join(out)


def sentence_case(name):
    words = name.lower().split(" ")
    upper = name.split(" ")
    for index in range(1, len(words)):
        if upper[index - 1] in ("LETTER", "LIGATURE") and "CAPITAL" in upper[:index]:
            word = upper[index]
            words[index] = word if len(word) == 1 or word in CAPITAL_DIGRAPHS else word.capitalize()
    text = " ".join(words)
    return text[:1].upper() + text[1:]


def unicode_rows(names, ages):
    rows = []
    for code in sorted(names):
        if code > LAST_CODE:
            continue
        if ages.get(code, (99,)) <= AGE_LIMIT:
            rows.append((code, letter_case(names[code])))
    for code, name in MOVED_RANGE_ENDS.items():
        rows.append((code, letter_case(name)))
    rows.sort()
    codes = [code for code, _ in rows]
    if len(set(codes)) != len(codes) or len(rows) != EXPECTED_ROWS:
        sys.exit(f"make_character_names: {len(rows)} rows from the character data, expected {EXPECTED_ROWS}")
    return rows


def ascii_rows(names):
    rows = []
    for code in range(256):
        if code < 32:
            name = CONTROL_NAMES[code]
        elif 127 <= code <= 159:
            name = HIGH_NAMES[code - 127]
        elif code in ASCII_EXCEPTIONS:
            name = ASCII_EXCEPTIONS[code]
        else:
            name = sentence_case(names[ord(bytes([code]).decode("cp1252"))])
        rows.append((code, name))
    return rows


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write(path, ascii_table, unicode_table):
    # The names live in one block of text that the rows point into by
    # offset, so the tables hold no addresses the loader must fix up when
    # the program starts.
    text = []
    size = 0

    def rows(table, code_format):
        nonlocal size
        lines = []
        for code, name in table:
            lines.append(f"    {{{code_format.format(code)}, {size}, {len(name)}}}, // {name}")
            text.append(name)
            size += len(name)
        return lines

    ascii_rows_text = rows(ascii_table, "{}")
    unicode_rows_text = rows(unicode_table, "0x{:04X}")
    joined = "".join(text)
    chunks = [joined[i : i + 96] for i in range(0, len(joined), 96)]
    lines = [
        "// Generated by scripts/make_character_names.py from Debian's unicode-data",
        "// (UnicodeData.txt and DerivedAge.txt). Do not edit: run the script again.",
        '#include "chars/CharacterTables.h"',
        "",
        "namespace glyvant {",
        "namespace {",
        "",
        f"// Every name, one after the other; {size} characters.",
        f"constexpr char kNameText[{size + 1}] =",
    ]
    lines += [f"    {cpp_string(chunk)}" for chunk in chunks]
    lines[-1] += ";"
    lines += [
        "",
        f"constexpr TCharacterInfo kAsciiCharacters[{len(ascii_table)}] = {{",
    ]
    lines += ascii_rows_text
    lines += [
        "};",
        "",
        f"constexpr TCharacterInfo kUnicodeCharacters[{len(unicode_table)}] = {{",
    ]
    lines += unicode_rows_text
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        "std::string_view TCharacterInfo::name() const",
        "{",
        "    return std::string_view(kNameText + nameOffset, nameLength);",
        "}",
        "",
        "std::span<const TCharacterInfo> ASCIICharacters()",
        "{",
        "    return kAsciiCharacters;",
        "}",
        "",
        "std::span<const TCharacterInfo> UnicodeCharacters()",
        "{",
        "    return kUnicodeCharacters;",
        "}",
        "",
        "} // namespace glyvant",
        "",
    ]
    folder = os.path.dirname(os.path.abspath(path))
    temporary = os.path.join(folder, "." + os.path.basename(path) + ".tmp")
    with open(temporary, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))
    os.replace(temporary, path)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_character_names.py OUTFILE [UNICODE_DATA_DIR]")
    data_dir = sys.argv[2] if len(sys.argv) == 3 else "/usr/share/unicode"
    names = read_names(os.path.join(data_dir, "UnicodeData.txt"))
    ages = read_ages(os.path.join(data_dir, "DerivedAge.txt"))
    write(sys.argv[1], ascii_rows(names), unicode_rows(names, ages))


if __name__ == "__main__":
    main()
