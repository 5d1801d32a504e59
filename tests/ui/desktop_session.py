"""A desktop session for the window tests in Python: an Xvfb display of
its own at a chosen dpi (the desktop's Xft.dpi), the accessibility bus of
the session bus that the test runs on (on_own_session_bus) switched on as a
screen reader switches it on, Pelkonv started in a folder, and its windows
found through AT-SPI (pyatspi), as a screen reader finds them.

The tests run with Debian's python3, which has pyatspi; the build names the
program and the folders in the environment: PELKONV_BINARY, FIXTURE_DIR,
SCREENSHOT_DIR."""

import os
import shutil
import subprocess
import tempfile
import time

import pyatspi

PELKONV = os.environ["PELKONV_BINARY"]
FIXTURE_DIR = os.environ["FIXTURE_DIR"]
SCREENSHOT_DIR = os.environ["SCREENSHOT_DIR"]
MAIN_CAPTION = "Konwerter logu Vardun do formatu ADIF"
PROBLEMS_CAPTION = "Problemy w pliku eksport.txt"
# Long enough for a slow machine; a test fails only when it runs out.
PATIENCE = 30


def wait_for(condition, what):
    """condition()'s first true value, polled until PATIENCE runs out."""
    deadline = time.monotonic() + PATIENCE
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.05)


def screen_reader_on():
    """Switches the session's accessibility on, as a screen reader does
    when it starts; programs started afterwards show themselves on AT-SPI."""
    subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
         "string:org.a11y.Status", "string:ScreenReaderEnabled",
         "variant:boolean:true"],
        check=True, stdout=subprocess.DEVNULL)


class Display:
    """Xvfb on a free display, which becomes this process's DISPLAY."""

    def __init__(self, size="2560x1600x24"):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as number:
            os.environ["DISPLAY"] = ":" + number.readline().strip()

    def set_dpi(self, dpi):
        """The desktop's dpi for programs started afterwards."""
        subprocess.run(["xprop", "-root", "-format", "RESOURCE_MANAGER", "8s",
                        "-set", "RESOURCE_MANAGER", "Xft.dpi:\t%d\n" % dpi],
                       check=True)

    def close(self):
        self.server.terminate()
        self.server.wait()


def find_x_window(caption):
    """The X id of the visible window of that caption now, or None. (Names
    are compared whole, as xdotool's own search misses non-ASCII ones.)"""
    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--class", "Pelkonv"],
        capture_output=True, text=True).stdout.split()
    for window in found:
        name = subprocess.run(["xdotool", "getwindowname", window],
                              capture_output=True, text=True).stdout
        if name.rstrip("\n") == caption:
            return window
    return None


def x_window(caption):
    """The X id of the visible window of that caption, waiting for it."""
    return wait_for(lambda: find_x_window(caption), "X window " + caption)


def x_geometry(window):
    """A window's place and size on the screen, in the screen's pixels."""
    text = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                          check=True, capture_output=True, text=True).stdout
    values = dict(line.split("=") for line in text.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def screenshot(name, window="root"):
    """A picture of an X window, or of the screen, kept among the
    screenshots; its path."""
    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    path = os.path.join(SCREENSHOT_DIR, name + ".png")
    subprocess.run(["import", "-window", window, path], check=True)
    return path


def pixels(path, x, y, w=1, h=1):
    """The colours of an area of a picture, as (red, green, blue) each."""
    text = subprocess.run(
        ["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
         "-depth", "8", "txt:-"], check=True, capture_output=True,
        text=True).stdout
    colours = []
    for line in text.splitlines()[1:]:
        rgb = line.split("#")[1][:6]
        colours.append(tuple(int(rgb[i:i + 2], 16) for i in (0, 2, 4)))
    return colours


def focus_pictures(window, name, stops):
    """Screenshots of a window after each of stops Tabs, kept as
    NAME_focus_N.png; each picture's pixels, to compare."""
    pictures = []
    for stop in range(stops):
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key",
                        "Tab"], check=True)
        time.sleep(0.3)
        path = screenshot("%s_focus_%d" % (name, stop), window)
        pictures.append(subprocess.run(["convert", path, "rgb:-"],
                                       check=True,
                                       capture_output=True).stdout)
    return pictures


def luma(colour):
    red, green, blue = colour
    return 0.299 * red + 0.587 * green + 0.114 * blue


class Program:
    """Pelkonv running in a folder of its own, with the fixture export (or
    the one given) in it; the folder goes when the program is closed."""

    def __init__(self, environment=None, export=None):
        self.folder = tempfile.mkdtemp(prefix="pelkonv-session-")
        self.export = os.path.join(self.folder, "eksport.txt")
        shutil.copy(export or os.path.join(FIXTURE_DIR, "eksport.txt"),
                    self.export)
        env = dict(os.environ)
        env.update(environment or {})
        self.process = subprocess.Popen([PELKONV], cwd=self.folder, env=env,
                                        stdout=subprocess.DEVNULL)
        try:
            self.application = wait_for(self._find_application,
                                        "Pelkonv on the accessibility bus")
            self.main = wait_for(lambda: self.window(MAIN_CAPTION),
                                 "the main window")
        except BaseException:
            self.close()
            raise

    def _find_application(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "Pelkonv":
                return application
        return None

    def window(self, caption):
        """The program's window of that caption now, or None."""
        for i in range(self.application.childCount):
            window = self.application.getChildAtIndex(i)
            if window is not None and window.name == caption:
                return window
        return None

    def wait_for_window(self, caption):
        return wait_for(lambda: self.window(caption), "window " + caption)

    def make_large(self, copies):
        """Repeats the export's records until it holds copies of them."""
        with open(self.export, "rb") as export:
            lines = export.read().split(b"\r\n")
        records = b"\r\n".join(lines[6:])
        with open(self.export, "ab") as export:
            export.write(records * (copies - 1))

    def make_problems(self):
        """Gives the export seven problems of three kinds: line 7's
        frequency is no number, line 8's date none day first, and the three
        records come again, as duplicates with the same problems."""
        with open(self.export, "rb") as export:
            text = export.read()
        text = text.replace(b"    14.025", b"    14.0Z5", 1)
        text = text.replace(b"13-05-98", b"05-13-98", 1)
        records = b"\r\n".join(text.split(b"\r\n")[6:])
        with open(self.export, "wb") as export:
            export.write(text + records)

    def open_problems(self, dpi=96):
        """Starts a conversion of the export, opens the problems window by
        a click on the question's "Pokaż wszystkie…" and gives the question
        and the window."""
        edit = find(self.main, "text", "Plik  źródłowy")
        edit.queryEditableText().setTextContents(self.export)
        press(find(self.main, "push button", "Start"))
        box = self.wait_for_window("Uwaga")
        x, y, w, h = wait_for(
            lambda: extents(find(box, "push button", "Pokaż wszystkie…")),
            "the question's buttons")
        subprocess.run(["xdotool", "mousemove",
                        str(round((x + w / 2) * dpi / 96)),
                        str(round((y + h / 2) * dpi / 96)), "click", "1"],
                       check=True)
        return box, self.wait_for_window(PROBLEMS_CAPTION)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def descendants(accessible):
    """The accessible and everything below it, depth first."""
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def find(accessible, role, name):
    """The first accessible below with that role name and name, or None."""
    for item in descendants(accessible):
        if item.getRoleName() == role and item.name == name:
            return item
    return None


def extents(accessible):
    """Its rectangle on the screen: x, y, w, h. (Qt gives it in its own
    pixels, those of a 96-dpi screen, whatever the screen's dpi.)"""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def press(accessible):
    """Runs its first action, as a screen reader's user does."""
    accessible.queryAction().doAction(0)
