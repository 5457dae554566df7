#!/usr/bin/python3
"""What a screen reader hears as the caret verse of a text window moves: the
pane raises a name change carrying the verse's reference and a description
change carrying its text, on a jump (a typed reference), a verse move (Down)
and a page move (Page Down); the results window does the same for its hits.

usage: caret_verse_events.py PROGRAM DATA_DIR
(under scripts/with-x-server and dbus-run-session)."""

import sys

import pyatspi

from atspiprogram import Program, child_windows, find, keys, type_text, wait_for

NAME_CHANGED = "object:property-change:accessible-name"
DESCRIPTION_CHANGED = "object:property-change:accessible-description"


class Heard:
    """The name and description changes the program raises, in order."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, NAME_CHANGED, DESCRIPTION_CHANGED)

    def on_event(self, event):
        # Only the panes' changes count (the status panels change too); the
        # new value is read from the source, as a screen reader does.
        try:
            source = event.source
            if source.getRole() != pyatspi.ROLE_TEXT:
                return
            value = source.name if event.type == NAME_CHANGED else source.description
            self.events.append((event.type, value, source.getRoleName()))
        except Exception:  # the source may be gone already
            pass

    def clear(self):
        self.events.clear()

    def said(self, kind, text):
        """The value of the first change of `kind` that holds `text`."""
        for event_type, value, _ in self.events:
            if event_type == kind and text in value:
                return value
        return None

    def last(self, kind):
        values = [value for event_type, value, _ in self.events if event_type == kind]
        return values[-1] if values else None


def main():
    executable, bundled = sys.argv[1:3]
    program = Program(executable, bundled, ["kjv.dat"])
    failures = []

    def expect(what, condition):
        try:
            return wait_for(condition, what=what)
        except AssertionError as failure:
            failures.append(str(failure))
            return None

    try:
        heard = Heard()
        frame = program.window("Verbalumen")
        keys("alt+1")
        wait_for(lambda: any("[KJV]" in w.name for w in child_windows(frame)), what="a text window")

        heard.clear()
        keys("ctrl+l")
        wait_for(lambda: find(program.app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED) and
                              o.getState().contains(pyatspi.STATE_EDITABLE)),
                 what="the reference box taking the focus")
        type_text("John 3:16")
        keys("Return")
        expect("the name change to John 3:16", lambda: heard.said(NAME_CHANGED, "John 3:16"))
        expect("the text of John 3:16", lambda: heard.said(DESCRIPTION_CHANGED, "For God so loved the world"))

        heard.clear()
        keys("Down")
        expect("the name change to John 3:17", lambda: heard.said(NAME_CHANGED, "John 3:17"))
        expect("the text of John 3:17", lambda: heard.said(DESCRIPTION_CHANGED, "For God sent not his Son"))

        heard.clear()
        keys("Next")
        moved = expect("a name change after Page Down", lambda: heard.last(NAME_CHANGED))
        if moved is not None and (not moved.startswith("John ") or moved == "John 3:17"):
            failures.append(f"after Page Down the pane was named {moved!r}")
        expect("a description change after Page Down", lambda: heard.last(DESCRIPTION_CHANGED))

        # The hits of a search, one after the other.
        heard.clear()
        keys("ctrl+f")
        wait_for(lambda: find(program.app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG and
                              o.getState().contains(pyatspi.STATE_ACTIVE)), what="the Finder")
        type_text("begotten")
        keys("Return")
        expect("a results window", lambda: any(w.name.startswith("Any word") for w in child_windows(frame)))
        first = expect("the first hit read out", lambda: heard.said(DESCRIPTION_CHANGED, "begotten"))
        heard.clear()
        keys("Down")
        second = expect("the next hit read out", lambda: heard.said(DESCRIPTION_CHANGED, "begotten"))
        if first is not None and second is not None and first == second:
            failures.append("Down in the results window read the same hit again")
    finally:
        program.close()

    for failure in failures:
        print(failure)
    if not failures:
        print("the caret verse and the hit are read out as they change")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
