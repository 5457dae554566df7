#!/usr/bin/python3
"""Every window and dialog of the program, opened with the keyboard alone as a
user of a screen reader opens it, read over AT-SPI: each object a user can act
on or focus has a name and a role, in the language the program speaks.

usage: accessibility_tree.py PROGRAM DATA_DIR LANGUAGE_FILE
(under scripts/with-x-server and dbus-run-session)."""

import sys
import unicodedata

import pyatspi

from atspiprogram import Program, child_windows, faults, find, gone, keys, type_text, wait_for
from languagefile import LanguageFile

MODULES = ["kjv.dat", "rv1909.dat", "mhcc.dat", "naves.dat"]


def settings_for(language):
    return b"[Options]\r\nLanguage=" + language.name.encode("cp1252") + b"\r\n"


def main():
    executable, bundled, language_path = sys.argv[1:4]
    lang = LanguageFile(language_path)
    program = Program(executable, bundled, MODULES, settings_for(lang))
    problems = {}

    def check(step):
        for fault in faults(program.app):
            problems.setdefault(fault, step)

    def top_level(message):
        return wait_for(lambda: program.window(lang.plain(message)), what=f"window '{lang.plain(message)}'")

    def menu(menu_message, item_message):
        keys("alt+" + lang.key(menu_message))
        keys(lang.key(item_message))

    try:
        check("main window")
        frame = program.window("Verbalumen")
        # Toolbar buttons are named by their hints in the active language.
        copy = find(frame, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.description == lang.plain(151))
        if copy is None or copy.name != lang.plain(151):
            problems["the Copy selection button is not named by its hint"] = "main window"

        keys("alt+1")  # the first version of the Bible menu
        wait_for(lambda: any("[KJV]" in w.name for w in child_windows(frame)), what="a text window")
        check("text window")

        keys("ctrl+b")
        browser = top_level(82)  # the Browser's caption starts with message 82's text
        check("Browser")
        keys("Escape")
        gone(browser, "the Browser closing")

        keys("ctrl+t")
        options = top_level(116)
        for page in range(4):
            check(f"Options dialog, page {page + 1}")
            keys("ctrl+Tab")
        keys("Escape")
        gone(options, "the Options dialog closing")

        keys("ctrl+p")
        copier = top_level(164)
        check("Copier")
        keys("Escape")
        gone(copier, "the Copier closing")

        keys("ctrl+f")
        finder = wait_for(lambda: find(program.app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG and
                                       o.getState().contains(pyatspi.STATE_ACTIVE)), what="the Finder")
        check("Finder")
        keys("alt+" + lang.key(123))  # Range...
        search_range = top_level(108)
        check("Search range dialog")
        keys("Escape")
        gone(search_range, "the Search range dialog closing")
        wait_for(lambda: finder.getState().contains(pyatspi.STATE_ACTIVE), what="the Finder active again")
        type_text("light")
        keys("Return")
        wait_for(lambda: any(w.name.startswith(lang.plain(129)) for w in child_windows(frame)),
                 what="a results window")
        check("results window")

        keys("ctrl+alt+1")  # the commentary
        keys("ctrl+alt+2")  # the dictionary
        wait_for(lambda: len(child_windows(frame)) >= 4, what="library windows")
        check("library and commentary windows")
        keys("ctrl+p")  # the Copier on the dictionary's topics
        copier = top_level(164)
        check("Copier for topics")
        keys("Escape")
        gone(copier, "the Copier closing")

        keys("ctrl+n")
        new_set = top_level(60)
        check("New note set dialog")
        type_text("notes")
        keys("Return")
        gone(new_set, "the New note set dialog closing")
        wait_for(lambda: len(child_windows(frame)) >= 5, what="the notes window")
        check("notes window")

        def new_window(opened_by, what):
            before = {w.name for w in program.windows()}
            opened_by()
            return wait_for(lambda: next((w for w in program.windows() if w.name not in before and
                                          w.getState().contains(pyatspi.STATE_SHOWING)), None), what=what)

        help_window = new_window(lambda: keys("F1"), "the help window")
        check("help window")
        keys("Escape")
        gone(help_window, "the help window closing")

        about = new_window(lambda: menu(7, 26), "the About dialog")
        check("About dialog")
        keys("Escape")
        gone(about, "the About dialog closing")

        menu(4, 236)
        sword = top_level(237)
        check("SWORD import dialog")
        keys("Escape")
        gone(sword, "the SWORD import dialog closing")
    except AssertionError as failure:
        shown = ", ".join(f"{w.getRoleName()} '{w.name}'" for w in program.windows())
        problems[f"stopped: {failure} (windows: {shown})"] = "walk"
    finally:
        program.close()

    if problems:
        for fault, step in sorted(problems.items(), key=lambda p: p[1]):
            print(f"{lang.name}, {step}: {fault}")
        print(f"{len(problems)} objects without a name or role")
        return 1
    print(f"{lang.name}: every interactive object has a name and a role")
    return 0


if __name__ == "__main__":
    sys.exit(main())
