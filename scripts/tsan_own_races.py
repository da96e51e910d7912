#!/usr/bin/env python3
"""Prints the ThreadSanitizer reports that concern our own code.

The distribution's Qt is not built with ThreadSanitizer, and its locks
(futex-based QMutex, the posted-event queue) are invisible to it, so every
queued signal and Qt's own threads raise reports whose racing accesses both
happen inside Qt (its libraries or the inline code of its headers). Those are
dropped; a report stays when either racing access happens in our code.

Usage: run a test binary of a GLYVANT_TSAN build with its output in a file,
then  scripts/tsan_own_races.py FILE  (exit 1 when a report stays).
"""
import re
import sys


def top_frame(block):
    """The first frame of an access stack that is not the sanitizer's own."""
    for line in block.splitlines()[1:]:
        if "libsanitizer" in line or "libtsan" in line:
            continue
        match = re.match(r"\s+#\d+ (.*)", line)
        if match:
            return match.group(1)
    return None


def in_qt(frame):
    return "libQt6" in frame or "/qt6/Qt" in frame or "<null> <null>" in frame


def main():
    text = open(sys.argv[1], errors="replace").read()
    reports = text.split("WARNING: ThreadSanitizer")[1:]
    ours = []
    for report in reports:
        body = report.split("SUMMARY")[0]
        blocks = re.split(r"\n  (?=Read|Write|Previous|Atomic|Location|Mutex|Thread)", body)
        tops = [top_frame(b) for b in blocks if re.match(r"(Read|Write|Previous|Atomic)", b)]
        if any(t is not None and not in_qt(t) for t in tops):
            ours.append(report)
    for report in ours:
        print("WARNING: ThreadSanitizer" + report.split("SUMMARY")[0])
    print(f"{len(reports)} reports, {len(ours)} in our code", file=sys.stderr)
    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main())
