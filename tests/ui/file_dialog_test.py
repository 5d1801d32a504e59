"""The file dialog ("Znajdź") at 96, 144 and 192 dpi: the dialog grows by
dpi / 96 with its fonts, so that its layout, every control in its place
and size, stays as at 96 dpi, where every control lies inside the dialog.
Its pictures are kept as file_dialog_DPIdpi.png, the main window's beside
them as main_window_DPIdpi.png."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session as session  # noqa: E402

DIALOG_CAPTION = "Otwieranie"
# What the dialog must show, in Polish: the controls a user needs to choose
# a file, by role and name.
CONTROLS = [
    ("label", "Szukaj w:"),
    ("label", "Nazwa pliku:"),
    ("text", "Nazwa pliku:"),
    ("label", "Pliki rodzaju:"),
    ("combo box", "TXT file (*.TXT)"),
    ("push button", "Otwórz"),
    ("push button", "Anuluj"),
    ("push button", "Katalog wyżej"),
]


def showing(dialog):
    """The dialog's controls on screen: (role, name) -> place relative to
    the dialog, in Qt's pixels."""
    left, top, _, _ = session.extents(dialog)
    places = {}
    for item in session.descendants(dialog):
        if item is dialog or not item.getState().contains(
                session.pyatspi.STATE_SHOWING):
            continue
        role = item.getRoleName()
        if role in ("table cell", "list item", "unknown"):
            continue  # the folder's files and the splitter's handle
        x, y, w, h = session.extents(item)
        # The folder's name differs from run to run.
        name = "FOLDER" if item.name.startswith("/") else item.name
        places[(role, name)] = (x - left, y - top, w, h)
    return places


class FileDialogTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display()
        session.screen_reader_on()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def open_dialog(self, dpi):
        """The dialog's picture, its size on the screen and its controls'
        places, at the dpi."""
        self.display.set_dpi(dpi)
        program = session.Program()
        try:
            session.screenshot("main_window_%ddpi" % dpi,
                               session.x_window(session.MAIN_CAPTION))
            session.press(session.find(program.main, "push button", "Znajdź"))
            dialog = program.wait_for_window(DIALOG_CAPTION)
            window = session.x_window(DIALOG_CAPTION)
            session.screenshot("file_dialog_%ddpi" % dpi, window)
            places = showing(dialog)
            size = session.x_geometry(window)[2:]
            session.press(session.find(dialog, "push button", "Anuluj"))
            session.wait_for(lambda: program.window(DIALOG_CAPTION) is None,
                             "the dialog to close")
        finally:
            program.close()
        return size, places

    def test_the_dialog_grows_with_the_screen(self):
        size96, places96 = self.open_dialog(96)
        names = [(role, name.replace("*", "")) for role, name in places96]
        for control in CONTROLS:
            self.assertIn((control[0], control[1].replace("*", "")), names)
        width, height = size96
        for (role, name), (x, y, w, h) in places96.items():
            with self.subTest(role=role, name=name):
                self.assertTrue(0 <= x and 0 <= y and x + w <= width and
                                y + h <= height, (x, y, w, h))
        for dpi in (144, 192):
            with self.subTest(dpi=dpi):
                size, places = self.open_dialog(dpi)
                self.assertEqual(size, (round(width * dpi / 96),
                                        round(height * dpi / 96)))
                self.assertEqual(places, places96)


if __name__ == "__main__":
    # pyatspi still calls libatspi's older names, which warn.
    unittest.main(verbosity=2, warnings="ignore")
