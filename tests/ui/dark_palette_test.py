"""Pelkonv on a dark desktop: the desktop's colours reach it through the
settings Qt reads of the desktop (KDE's kdeglobals here, with Breeze Dark's
colours), and its windows turn dark with light text; the progress bar and
the message box's icon stand out from their dark face, at 96, 144 and 192
dpi; the problems window's list and record line are dark with light text.
The pictures are kept as dark_*.png."""

import os
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session as session  # noqa: E402

# Breeze Dark's colours, as KDE writes them.
KDEGLOBALS = """\
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=252,252,252

[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=252,252,252
"""
DARK = 80  # the most luma a dark face has
LIGHT = 170  # the least luma light text has


def lumas(path, x, y, w=1, h=1):
    """The luma of every pixel of an area of a picture."""
    return [session.luma(colour)
            for colour in session.pixels(path, x, y, w, h)]


class DarkPaletteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display()
        session.screen_reader_on()
        cls.config = tempfile.TemporaryDirectory()
        with open(os.path.join(cls.config.name, "kdeglobals"), "w") as file:
            file.write(KDEGLOBALS)

    @classmethod
    def tearDownClass(cls):
        cls.config.cleanup()
        cls.display.close()

    def start(self):
        program = session.Program({
            "XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
            "XDG_CONFIG_HOME": self.config.name})
        self.addCleanup(program.close)
        return program

    def test_the_windows_are_dark_with_light_text(self):
        for dpi in (96, 144, 192):
            with self.subTest(dpi=dpi):
                self.display.set_dpi(dpi)
                self.windows_at(dpi)

    def windows_at(self, dpi):
        program = self.start()

        def scaled(*lengths):
            return [round(length * dpi / 96) for length in lengths]

        main = session.screenshot("dark_main_window_%ddpi" % dpi,
                                  session.x_window(session.MAIN_CAPTION))
        self.assertLess(lumas(main, *scaled(2, 2))[0], DARK)
        # Label1's caption, and the inside of Edit1.
        self.assertGreater(max(lumas(main, *scaled(32, 8, 66, 13))), LIGHT)
        self.assertLess(max(lumas(main, *scaled(40, 30, 200, 8))), DARK)

        session.press(session.find(program.main, "push button", "Info"))
        caption = "Informacja o programie"
        box = program.wait_for_window(caption)
        picture = session.screenshot("dark_information_%ddpi" % dpi,
                                     session.x_window(caption))
        self.assertLess(lumas(picture, *scaled(2, 2))[0], DARK)
        # The "i" icon, top left, has light and dark parts.
        icon = lumas(picture, *scaled(8, 8, 40, 40))
        self.assertGreater(max(icon) - min(icon), 150)
        session.press(session.find(box, "push button", "OK"))
        session.wait_for(lambda: program.window(caption) is None,
                         "the box to close")
        program.close()

    def test_the_problems_window_is_dark_with_light_text(self):
        self.display.set_dpi(96)
        program = self.start()
        program.make_problems()
        box, window = program.open_problems()
        picture = session.screenshot(
            "dark_problems_window",
            session.x_window(session.PROBLEMS_CAPTION))
        self.assertLess(lumas(picture, 2, 2)[0], DARK)
        # The list's inside below its rows, and the text of its last row.
        self.assertLess(max(lumas(picture, 20, 250, 600, 40)), DARK)
        self.assertGreater(max(lumas(picture, 12, 154, 600, 12)), LIGHT)
        # The record line's inside and its text.
        self.assertLess(lumas(picture, 700, 410)[0], DARK)
        self.assertGreater(max(lumas(picture, 12, 340, 560, 40)), LIGHT)
        # The focus frame shows on the dark face too, wherever Tab puts it.
        pictures = session.focus_pictures(
            session.x_window(session.PROBLEMS_CAPTION), "dark_problems", 5)
        for stop in range(1, 5):
            self.assertNotEqual(pictures[stop - 1], pictures[stop], stop)
        session.press(session.find(window, "push button", "Zamknij"))
        session.wait_for(
            lambda: program.window(session.PROBLEMS_CAPTION) is None,
            "the problems window to close")
        session.press(session.find(box, "push button", "Anuluj"))

    def test_the_progress_bar_stands_out(self):
        self.display.set_dpi(96)
        program = self.start()
        program.make_large(100000)
        edit = session.find(program.main, "text", "Plik  źródłowy")
        edit.queryEditableText().setTextContents(program.export)
        session.press(session.find(program.main, "push button", "Start"))
        # Held still between short slices until the bar has moved.
        pid = program.process.pid
        picture = None
        deadline = time.monotonic() + session.PATIENCE
        while picture is None and time.monotonic() < deadline:
            os.kill(pid, signal.SIGSTOP)
            window = session.find_x_window("Postęp")
            if window is not None:
                shot = session.screenshot("dark_progress", window)
                # The bar's filled start, at its left end.
                if lumas(shot, 20, 32)[0] > DARK:
                    picture = shot
            os.kill(pid, signal.SIGCONT)
            time.sleep(0.01)
        self.assertIsNotNone(picture)
        self.assertLess(lumas(picture, 2, 2)[0], DARK)


if __name__ == "__main__":
    # pyatspi still calls libatspi's older names, which warn.
    unittest.main(verbosity=2, warnings="ignore")
