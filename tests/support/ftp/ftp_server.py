#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A real FTP server (pyftpdlib) on 127.0.0.1 for the client tests, with behaviours that break the
# protocol on purpose. Prints "PORT <n>" once it listens; logs every command line it receives.
import argparse
import os
import socket
import stat
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()


class ClassifyingFS(AbstractedFS):
    """Listings in "ls -lF" form: directories end in "/", executables in "*", links in "@"."""

    def format_list(self, basedir, listing, ignore_err=True):
        for name in listing:
            path = os.path.join(basedir, name)
            try:
                st = os.lstat(path)
            except OSError:
                continue
            mode = st.st_mode
            suffix = ""
            if stat.S_ISDIR(mode):
                suffix = "/"
            elif stat.S_ISLNK(mode):
                suffix = "@"
            elif mode & 0o111:
                suffix = "*"
            t = time.gmtime(st.st_mtime)
            line = "%s 1 owner group %12d %s %02d %02d:%02d %s%s\r\n" % (
                stat.filemode(mode), st.st_size, MONTHS[t.tm_mon - 1], t.tm_mday,
                t.tm_hour, t.tm_min, name, suffix)
            yield line.encode("utf8", self.cmd_channel.unicode_errors)


class Handler(FTPHandler):
    behaviour = "normal"
    log_path = None
    abstracted_fs = ClassifyingFS
    # Replies are sent one by one; a slow reply must not be merged into the previous one.
    tcp_no_delay = True

    # --- recording

    def record(self, text):
        with open(self.log_path, "a", encoding="utf8", errors="replace") as f:
            f.write(text.replace("\n", "\\n").replace("\r", "\\r").replace("\0", "\\0") + "\n")

    def pre_process_command(self, line, cmd, arg):
        self.record(line)
        b = self.behaviour
        if b == "drop-421" and cmd == "CWD":
            self.raw("421 Service not available, closing control connection.\r\n")
            self.close_when_done()
            return
        if b == "reply-huge" and cmd == "CWD":
            self.raw("250 " + "x" * 10000 + "\r\n")
            return
        if b == "type-fail" and cmd == "TYPE":
            self.raw("504 Command not implemented for that parameter.\r\n")
            return
        if b == "user-230" and cmd == "USER":
            self.authenticated = True
            self.username = arg
            self.raw("230 Login successful, no password needed.\r\n")
            return
        if b == "pass-echo" and cmd == "PASS":
            self.raw("530 Login incorrect: PASS %s\r\n" % arg)
            return
        if b == "slow-pass" and cmd == "PASS":
            time.sleep(2)
        if b == "multiline" and cmd == "USER":
            self.username = arg
            self.raw("331-Password required for %s.\r\n331-This is line two\r\n"
                     "331 Send your password.\r\n" % arg)
            return
        if b == "quit-bad" and cmd == "QUIT":
            self.raw("500 Not now.\r\n")
            return
        if b in MANUAL_TRANSFER and cmd in ("PORT", "RETR", "LIST", "TYPE"):
            getattr(self, "manual_" + cmd)(arg)
            return
        if b == "stray" and cmd == "PORT":
            self.stray_connection(arg)
        if cmd == "LIST" and arg.startswith("-"):
            # ls options ("-aF"): the listing is always in that form here.
            arg = ""
        return FTPHandler.pre_process_command(self, line, cmd, arg)

    # --- the greeting and reply shapes

    def handle(self):
        b = self.behaviour
        if b == "silent":
            return
        if b == "greeting-421":
            self.raw("421 Too many connections, try later.\r\n")
            self.close_when_done()
            return
        if b == "greeting-huge":
            self.raw("220 " + "y" * 10000 + "\r\n")
            return
        if b == "greeting-garbage":
            self.raw("HELLO\x01 there\r\n")
            return
        if b == "multiline":
            self.raw("220-Welcome to the test server.\r\n"
                     "220-A line that looks like an end but has another code:\r\n"
                     "230 not the end\r\n"
                     " 220 indented, not the end either\r\n"
                     "220 Ready.\r\n")
            return
        FTPHandler.handle(self)

    def push(self, s):
        if self.behaviour == "bare-lf":
            s = s.replace("\r\n", "\n")
        if self.behaviour == "dribble":
            # Each byte on its own, well inside the client's read timeout.
            for ch in s.encode("utf8"):
                self.socket.sendall(bytes([ch]))
                time.sleep(0.002)
            return
        FTPHandler.push(self, s)

    def raw(self, text):
        self.push(text)

    # --- transfers done by hand, so that they can go wrong

    def manual_TYPE(self, arg):
        self.raw("200 Type set to %s.\r\n" % arg)

    def manual_PORT(self, arg):
        n = [int(x) for x in arg.split(",")]
        self.data_address = ("%d.%d.%d.%d" % tuple(n[:4]), n[4] * 256 + n[5])
        self.raw("200 PORT command successful.\r\n")

    def connect_data(self):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind((self.socket.getsockname()[0], 0))
        s.connect(self.data_address)
        return s

    def manual_RETR(self, arg):
        b = self.behaviour
        if b == "retr-550":
            self.raw("550 %s: No such file or directory.\r\n" % arg)
            return
        self.raw("150 Opening data connection.\r\n")
        if b == "no-data":
            return
        if b == "refuse-data":
            self.raw("425 Can't open data connection.\r\n")
            return
        s = self.connect_data()
        s.sendall(b"partial data\r\n" * 1000)
        s.close()
        if b == "abort-426":
            self.raw("426 Connection closed; transfer aborted.\r\n")
        else:
            self.raw("451 Requested action aborted: local error in processing.\r\n")

    def manual_LIST(self, arg):
        self.raw("150 Here comes the directory listing.\r\n")
        s = self.connect_data()
        if self.behaviour == "list-blank":
            s.sendall(b"\r\n-rw-r--r-- 1 o g 5 Jan 01 00:00 a.txt\r\n\r\n   \r\n"
                      b"drwxr-xr-x 1 o g 0 Jan 01 00:00 sub/\r\n\n")
            s.close()
            self.raw("226 Directory send OK.\r\n")
            return
        # listing-huge: more than the client takes, then an end it never waits for.
        line = b"-rw-r--r-- 1 owner group 1 Jan 01 00:00 " + b"f" * 200 + b"\r\n"
        chunk = line * 4096
        try:
            for _ in range(100):
                s.sendall(chunk)
        except OSError:
            self.record("listing cut off by client")
        s.close()
        self.raw("426 Transfer aborted.\r\n")

    # --- a connection to the client's data port from an address that is not ours

    def stray_connection(self, arg):
        n = [int(x) for x in arg.split(",")]
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind(("127.0.0.2", 0))
        s.connect(("%d.%d.%d.%d" % tuple(n[:4]), n[4] * 256 + n[5]))
        s.sendall(b"STRAY DATA\r\n")

        def watch():
            s.settimeout(10)
            try:
                while s.recv(4096):
                    pass
                self.record("stray closed")
            except ConnectionResetError:
                self.record("stray closed")
            except OSError as e:
                self.record("stray error %s" % e)
            s.close()

        threading.Thread(target=watch, daemon=True).start()


MANUAL_TRANSFER = {"retr-550", "no-data", "refuse-data", "abort-426", "abort-451", "list-blank",
                   "listing-huge"}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--behaviour", default="normal")
    p.add_argument("--user", default="user")
    p.add_argument("--password", default="secret")
    p.add_argument("--host", default="127.0.0.1")
    a = p.parse_args()

    auth = DummyAuthorizer()
    auth.add_user(a.user, a.password, a.root, perm="elr")
    Handler.authorizer = auth
    Handler.behaviour = a.behaviour
    Handler.log_path = a.log
    Handler.banner = "Formwork test server ready."
    Handler.permit_foreign_addresses = False
    Handler.auth_failed_timeout = 0
    open(a.log, "w").close()

    server = FTPServer((a.host, 0), Handler)
    server.max_cons = 16
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    sys.exit(main())
