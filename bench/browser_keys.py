#!/usr/bin/env python3
"""Times how soon the browser answers Page Up, Page Down and Home on a report
of numbered lines (the number in the first 7 columns): the browser runs on a
pseudo-terminal of 80 x 25 described as an xterm, and an answer's time runs
from the key's bytes to the last byte the browser sends for it. (What the
answers show is checked by browser_bench.sh on tmux; here the terminal's own
drawing is left out, so that only the browser's part is timed.)
Usage: browser_keys.py QIVOVL3 REPORT ROUNDS"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

# What an xterm in keypad mode sends for the keys.
KEYS = {"End": b"\x1bOF", "PgUp": b"\x1b[5~", "PgDn": b"\x1b[6~", "Home": b"\x1bOH", "q": b"q"}
QUIET = 0.25  # seconds without output that end an answer


class Browser:
    def __init__(self, program, report):
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ["TERM"] = "xterm"
            os.execv(program, [program, report, "QVbr"])
        self.pid, self.fd = pid, fd

    def answer(self, timeout):
        """The bytes sent until the terminal stays quiet, and when the last came."""
        out, last, start = b"", time.monotonic(), time.monotonic()
        while True:
            ready, _, _ = select.select([self.fd], [], [], QUIET)
            if not ready:
                if out or time.monotonic() - start > timeout:
                    return out, last
                continue
            try:
                out += os.read(self.fd, 1 << 16)
            except OSError:
                return out, last
            last = time.monotonic()

    def press(self, key, timeout=60):
        sent = time.monotonic()
        os.write(self.fd, KEYS[key])
        out, last = self.answer(timeout)
        if not out:
            sys.exit("%s: no answer" % key)
        return last - sent

    def end(self):
        os.write(self.fd, KEYS["q"])
        self.answer(5)
        os.waitpid(self.pid, 0)


def main():
    program, report, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    browser = Browser(program, report)
    browser.answer(30)
    times = {"PgUp": [], "PgDn": [], "Home": []}
    browser.press("End", 600)
    for _ in range(rounds):
        times["PgUp"].append(browser.press("PgUp"))
        times["PgDn"].append(browser.press("PgDn"))
        times["Home"].append(browser.press("Home"))
        browser.press("End", 600)
    browser.end()
    frame = 1 / 60
    for key, label in (("PgUp", "Page Up (from the end)"), ("PgDn", "Page Down"), ("Home", "Home")):
        median = sorted(times[key])[len(times[key]) // 2]
        print("%-24s %7.1f ms   %.2f frames (pseudo-terminal)" % (label, median * 1000, median / frame))


main()
