"""Reads a language file (.lng) as the program does: the 36-byte header, then
the short book names, the full book names and the messages, each a run of
0-ended strings of at most 100 bytes in code page 1252."""

import struct


def read_section(data, start, end):
    strings = []
    p = start
    while p < end:
        chunk = data[p:min(p + 100, end)]
        text = chunk.split(b"\0", 1)[0]
        strings.append(text.decode("cp1252"))
        p += len(text) + 1
    return strings


class LanguageFile:
    def __init__(self, path):
        data = open(path, "rb").read()
        self.name = data[1:1 + data[0]].decode("cp1252")
        a, b, c = struct.unpack_from("<3i", data, 24)
        self.books = read_section(data, b, c)
        self.messages = read_section(data, c, len(data))

    def message(self, n):
        return self.messages[n]

    def plain(self, n):
        """Message n as a screen reader says it: without the '&' of its key."""
        return self.messages[n].replace("&", "")

    def key(self, n):
        """The letter after the '&' of message n, lower-cased."""
        text = self.messages[n]
        i = text.find("&")
        if i < 0 or i + 1 >= len(text):
            raise LookupError(f"message {n} has no key letter: {text!r}")
        return text[i + 1].lower()
