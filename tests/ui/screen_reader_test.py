"""Pelkonv as a screen reader meets it: under a session bus with AT-SPI
switched on, the application shows with every control of the main window
in its role and with its name; a conversion started by the "Start" button's
action ends in a summary that is read as an alert with its text; the
information box reads the same way, and so does the question asked
before a conversion with problems replaces anything, with its buttons."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session as session  # noqa: E402

# The main window's controls: role and name, as a screen reader reads them.
CONTROLS = [
    ("label", "Plik  źródłowy"),
    ("text", "Plik  źródłowy"),  # Edit1, named by its label
    ("push button", "Start"),
    ("push button", "Info"),
    ("push button", "Koniec"),
    ("push button", "Znajdź"),
    ("radio button", "DD-MM-RR"),
    ("radio button", "MM-DD-RR"),
    ("radio button", "RR-MM-DD"),
    ("panel", "Format daty"),  # RadioGroup1
    ("radio button", "DX4WIN"),
    ("radio button", "Inne programy (ADIF 3: .adi i .adx)"),
    ("panel", "Program docelowy"),  # RadioGroup2
    ("label", "Znak stacji:"),
    ("text", "Znak stacji:"),  # Edit2, named by its label
]


def tree(accessible, depth=0):
    """The accessible's role, name and description and those below it, a
    line each, indented by depth."""
    lines = ["  " * depth + "%s %r%s" % (
        accessible.getRoleName(), accessible.name,
        " description %r" % accessible.description
        if accessible.description else "")]
    for i in range(accessible.childCount):
        lines += tree(accessible.getChildAtIndex(i), depth + 1)
    return lines


class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display("1024x768x24")
        session.screen_reader_on()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.program = session.Program()
        self.addCleanup(self.program.close)

    def test_every_control_has_its_role_and_name(self):
        main = self.program.main
        print("\n".join(tree(self.program.application)))
        self.assertEqual(main.getRoleName(), "frame")
        found = [(item.getRoleName(), item.name)
                 for item in session.descendants(main)
                 if (item.getRoleName(), item.name) in CONTROLS]
        self.assertCountEqual(found, CONTROLS)
        checked = [item.name for item in session.descendants(main)
                   if item.getRoleName() == "radio button" and
                   item.getState().contains(session.pyatspi.STATE_CHECKED)]
        self.assertEqual(checked, ["DD-MM-RR", "DX4WIN"])
        edit = session.find(main, "text", "Plik  źródłowy")
        self.assertTrue(
            edit.getState().contains(session.pyatspi.STATE_FOCUSED))

    def test_start_by_its_action_and_the_summary_is_read(self):
        main = self.program.main
        edit = session.find(main, "text", "Plik  źródłowy")
        edit.queryEditableText().setTextContents(self.program.export)
        session.press(session.find(main, "push button", "Start"))
        box = self.program.wait_for_window("Konwersja zakończona")
        adif = os.path.join(self.program.folder, "eksport.adi")
        summary = "3 QSO(s) zapisanych w pliku " + adif
        print("\n".join(tree(box)))
        self.assertEqual(box.getRoleName(), "alert")
        self.assertEqual(box.description, summary)
        self.assertIsNotNone(session.find(box, "label", summary))
        session.press(session.find(box, "push button", "OK"))
        session.wait_for(
            lambda: self.program.window("Konwersja zakończona") is None,
            "the summary to close")
        self.assertTrue(os.path.exists(adif))

    def test_the_question_is_read_with_its_buttons(self):
        main = self.program.main
        edit = session.find(main, "text", "Plik  źródłowy")
        edit.queryEditableText().setTextContents(self.program.export)
        session.press(session.find(main, "radio button", "MM-DD-RR"))
        session.press(session.find(main, "push button", "Start"))
        box = self.program.wait_for_window("Uwaga")
        print("\n".join(tree(box)))
        self.assertEqual(box.getRoleName(), "alert")
        self.assertTrue(box.description.startswith(
            "Znaleziono 1 problem w rekordach:\n"), box.description)
        self.assertTrue(box.description.endswith(
            "przekonwertować eksport jeszcze raz w kolejności DD-MM-RR?"),
            box.description)
        for name in ("Użyj DD-MM-RR", "Zapisz", "Pokaż wszystkie…"):
            self.assertIsNotNone(session.find(box, "push button", name))
        session.press(session.find(box, "push button", "Anuluj"))
        session.wait_for(lambda: self.program.window("Uwaga") is None,
                         "the question to close")
        self.assertFalse(os.path.exists(
            os.path.join(self.program.folder, "eksport.adi")))

    def test_the_information_box_is_read_whole(self):
        session.press(session.find(self.program.main, "push button", "Info"))
        box = self.program.wait_for_window("Informacja o programie")
        self.assertEqual(box.getRoleName(), "alert")
        lines = box.description.split("\n")
        self.assertEqual(len(lines), 10)
        self.assertEqual(lines[8], "")
        self.assertEqual(lines[0], "Program ten służy do konwersji danych "
                         "wyeksportowanych z logu Dorvika")
        self.assertEqual(lines[-1], "Pelkonv ver. 3.04")
        session.press(session.find(box, "push button", "OK"))


if __name__ == "__main__":
    # pyatspi still calls libatspi's older names, which warn.
    unittest.main(verbosity=2, warnings="ignore")
