"""The program under test as a screen reader sees it: started on a private
data directory and home, found on the AT-SPI bus, driven by real keys
(xdotool, XTest) and read through pyatspi. Used by the accessibility tests,
which run under scripts/with-x-server and dbus-run-session, so the bus and the
X server are their own."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import pyatspi
from gi.repository import GLib

# Roles a user acts on; an object with one of these, or any object that can
# take the focus, must have a name.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_SCROLL_BAR,
}
# Roles that say nothing about what an object is.
MEANINGLESS_ROLES = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_EXTENDED}

# Generous: a debug build with sanitizers on a machine that builds and tests
# for several people at once can take many seconds over one step. A wait
# ends as soon as its condition holds, so a fast run stays fast.
TIMEOUT = 90.0


def wait_for(condition, timeout=TIMEOUT, what="condition"):
    """Polls `condition` (keeping the bus's events flowing) until it returns
    something true, and returns that; raises AssertionError on time out."""
    end = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        try:
            value = condition()
        except (GLib.Error, LookupError, RuntimeError):
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def gone(window, what="a window closing"):
    """Waits until `window` has left the screen (closed or hidden), so that
    the next key goes to the window under it."""
    def left():
        try:
            state = window.getState()
        except GLib.Error:
            return True
        return state.contains(pyatspi.STATE_DEFUNCT) or not state.contains(pyatspi.STATE_SHOWING)
    return wait_for(left, what=what)


def keys(*names):
    """Presses and releases each xdotool key name in turn, on the focus."""
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    time.sleep(0.15)


def children(obj):
    for i in range(obj.childCount):
        try:
            child = obj.getChildAtIndex(i)
        except GLib.Error:
            continue
        if child is not None:
            yield child


def asked(question, tries=5):
    """The answer to `question`, asked again when a busy program (a debug
    build on a loaded machine) lets the bus's reply time out."""
    for attempt in range(tries):
        try:
            return question()
        except GLib.Error:
            if attempt + 1 == tries:
                raise
            time.sleep(0.2)


def walk(obj, path=()):
    """Every object below `obj` with the path of names and roles to it; the
    parts that are not on the screen (closed menus, hidden pages) are left
    out below their first object."""
    here = path + (f"{asked(obj.getRoleName)} '{asked(lambda: obj.name)}'",)
    yield obj, here
    try:
        hidden = path and not obj.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.Error:
        return
    if hidden:
        return
    for child in children(obj):
        yield from walk(child, here)


def is_interactive(obj):
    """Whether a user can reach `obj` now: it is on the screen and can be acted
    on or focused. (Hidden pages are checked when a test shows them.)"""
    state = obj.getState()
    if not state.contains(pyatspi.STATE_SHOWING):
        return False
    # A label is read, not acted on, even one that selects text with the mouse.
    focusable = state.contains(pyatspi.STATE_FOCUSABLE) and obj.getRole() != pyatspi.ROLE_LABEL
    return obj.getRole() in INTERACTIVE_ROLES or obj.getRole() == pyatspi.ROLE_TABLE_CELL or focusable


def faults(root):
    """Interactive objects under `root` that have no name or no meaningful
    role, as readable paths."""
    found = []
    for obj, path in walk(root):
        try:
            if not is_interactive(obj):
                continue
            if obj.getRole() in MEANINGLESS_ROLES:
                found.append(" > ".join(path) + ": no role")
            elif not obj.name.strip():
                found.append(" > ".join(path) + ": no name")
        except GLib.Error:
            continue
    return found


def find(root, predicate):
    for obj, _ in walk(root):
        try:
            if predicate(obj):
                return obj
        except GLib.Error:
            continue
    return None


def child_windows(frame):
    """The MDI children of the main window (frames inside its layered pane)."""
    return [o for o, _ in walk(frame) if o.getRole() == pyatspi.ROLE_FRAME and o is not frame and o.name]


def focused(app):
    return find(app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))


class Program:
    """The program on a fresh data directory made of the bundled data's maps,
    language files, recognition lists and the modules named, with
    `settings` as its verbalum.ini (bytes, code page 1252)."""

    def __init__(self, executable, bundled, modules, settings=b""):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="vbl-atspi-"))
        self.data = self.work / "data"
        self.data.mkdir()
        bundled = pathlib.Path(bundled)
        for entry in bundled.iterdir():
            if entry.suffix in (".map", ".lng", ".rcg") or entry.name in modules or entry.name == "help":
                (self.data / entry.name).symlink_to(entry)
        (self.data / "verbalum.ini").write_bytes(
            b"[Main]\r\nTop=0\r\nLeft=0\r\nWidth=1200\r\nHeight=900\r\n" + settings)
        home = self.work / "home"
        runtime = self.work / "runtime"
        for folder in (home, runtime):
            folder.mkdir(mode=0o700)
        env = dict(os.environ)
        env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / "config"), XDG_DATA_HOME=str(home / "share"),
                   XDG_CACHE_HOME=str(home / "cache"), XDG_RUNTIME_DIR=str(runtime),
                   VERBALUMEN_DATA=str(self.data), QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS="detect_leaks=0")
        self.process = subprocess.Popen([executable], env=env)
        self.app = wait_for(self._find_app, what="the program on the accessibility bus")
        # The splash waits for a key once the frame is up; a key that comes
        # while it is still loading does not count, so it is pressed again.
        wait_for(lambda: self.window("Verbalumen") is not None, what="the main window")

        def try_dismiss():
            keys("Return")
            try:
                return wait_for(self.frame_has_focus, timeout=1.0, what="the splash going")
            except AssertionError:
                return False

        wait_for(try_dismiss, what="the main window taking the focus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "Verbalumen" and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        return list(children(self.app))

    def window(self, name):
        for w in self.windows():
            if w.name == name or w.name.startswith(name):
                return w
        return None

    def frame_has_focus(self):
        frame = self.window("Verbalumen")
        return frame is not None and frame.getState().contains(pyatspi.STATE_ACTIVE)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.work, ignore_errors=True)
