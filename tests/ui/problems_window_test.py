"""The problems window as a screen reader and a mouse user meet it, at 96,
144 and 192 dpi: a click on the question's "Pokaż wszystkie…" opens it,
scaled by dpi / 96 from its designed 720x460 (its least size 640x400); the
list is the window's one table, named "Problemy", with its column headers,
a row for each problem and the first one selected, its cells the problem's
line, kind and text; the record line below reads as text. The save dialog
it opens is Polish and scaled as the open dialog is, and adds ".txt" to a
name typed without it. The pictures are kept
as problems_window_DPIdpi.png and save_dialog_DPIdpi.png. On a list of over
146,000 problems the table still counts every row, while its children are
its column headers and the rows in view, so that a screen reader walks
them as quickly as a small list's."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session as session  # noqa: E402

SAVE_CAPTION = "Zapisywanie jako"
HEADERS = ["Wiersz", "Rodzaj", "Opis"]
LIST_NAME = "Problemy"


class ProblemsWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display()
        session.screen_reader_on()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def test_the_window_at_every_dpi(self):
        for dpi in (96, 144, 192):
            with self.subTest(dpi=dpi):
                self.display.set_dpi(dpi)
                self.window_at(dpi)

    def test_a_large_list_is_walked_in_a_screenful(self):
        self.display.set_dpi(96)
        program = session.Program()
        try:
            program.make_problems()
            program.make_large(14640)
            _, window = program.open_problems()
            table = session.find(window, "table", LIST_NAME)
            rows = table.queryTable().nRows
            start = time.monotonic()
            children = [table.getChildAtIndex(i)
                        for i in range(table.childCount)]
            seconds = time.monotonic() - start
            print("listed %d children of a table of %d rows in %.3f s"
                  % (len(children), rows, seconds))
            self.assertGreater(rows, 146000)
            # The headers, then the rows in view, from the first.
            self.assertEqual([child.name for child in children[:3]], HEADERS)
            self.assertEqual(children[3].name, "7")
            self.assertEqual(children[3].getRoleName(), "table cell")
            self.assertLess(len(children), 3 * 100)
            # It took minutes when every row was a child; a generous bound.
            self.assertLess(seconds, 5)
        finally:
            program.close()

    def window_at(self, dpi):
        program = session.Program()
        try:
            self.check_window(program, dpi)
        finally:
            program.close()

    def check_window(self, program, dpi):
        program.make_problems()
        box, window = program.open_problems(dpi)
        x_window = session.x_window(session.PROBLEMS_CAPTION)
        session.screenshot("problems_window_%ddpi" % dpi, x_window)
        print("\n".join(
            "%s %r" % (item.getRoleName(), item.name)
            for item in session.descendants(window)
            if item.getRoleName() not in ("table cell",)))
        _, _, width, height = session.x_geometry(x_window)
        self.assertEqual((width, height),
                         (round(720 * dpi / 96), round(460 * dpi / 96)))

        tables = [item for item in session.descendants(window)
                  if item.getRoleName() == "table"]
        self.assertEqual([item.name for item in tables], [LIST_NAME])
        table = tables[0]
        cells = table.queryTable()
        self.assertEqual(cells.nRows, 7)
        self.assertEqual(cells.nColumns, 3)
        self.assertEqual([cells.getColumnHeader(i).name for i in range(3)],
                         HEADERS)
        self.assertEqual(list(cells.getSelectedRows()), [0])
        self.assertEqual(
            [cells.getAccessibleAt(1, i).name for i in range(3)],
            ["8", "data nie istnieje w kolejności DD-MM-RR",
             "data „05-13-98” nie jest datą kalendarzową w kolejności "
             "DD-MM-RR"])
        record = session.find(window, "text", "Wiersz eksportu:")
        self.assertIsNotNone(record)
        text = record.queryText().getText(0, -1).split("\n")
        self.assertEqual(text[2][:31], "12-05-98 1234     14.0Z5 DL1ABC")
        self.assertEqual(text[3], " " * 16 + "^" * 8)

        # The focus frame shows where Tab puts the focus: Kopiuj, Zapisz
        # listę…, Zamknij, the kind and the list again each look different.
        pictures = session.focus_pictures(x_window, "problems_%ddpi" % dpi, 5)
        for stop in range(1, 5):
            self.assertNotEqual(pictures[stop - 1], pictures[stop], stop)

        session.press(session.find(window, "push button", "Zapisz listę…"))
        dialog = program.wait_for_window(SAVE_CAPTION)
        session.screenshot("save_dialog_%ddpi" % dpi,
                           session.x_window(SAVE_CAPTION))
        name = next(item for item in session.descendants(dialog)
                    if item.getRoleName() == "text" and
                    item.name == "Nazwa pliku:")
        self.assertEqual(name.queryText().getText(0, -1),
                         "eksport-problemy.txt")
        # A name typed without an extension gets ".txt", as on Windows.
        name.queryEditableText().setTextContents("lista")
        subprocess.run(["xdotool", "windowfocus", "--sync",
                        session.x_window(SAVE_CAPTION), "key", "Return"],
                       check=True)
        session.wait_for(lambda: program.window(SAVE_CAPTION) is None,
                         "the save dialog to close")
        session.wait_for(lambda: os.path.exists(
            os.path.join(program.folder, "lista.txt")), "lista.txt")

        session.press(session.find(window, "push button", "Zamknij"))
        session.wait_for(
            lambda: program.window(session.PROBLEMS_CAPTION) is None,
            "the problems window to close")
        self.assertIsNotNone(program.window("Uwaga"))
        session.press(session.find(box, "push button", "Anuluj"))
        session.wait_for(lambda: program.window("Uwaga") is None,
                         "the question to close")
        self.assertFalse(os.path.exists(
            os.path.join(program.folder, "eksport.adi")))


if __name__ == "__main__":
    # pyatspi still calls libatspi's older names, which warn.
    unittest.main(verbosity=2, warnings="ignore")
