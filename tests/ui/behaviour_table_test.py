"""The problems window's table of behaviours (tests/behaviour/
window_behaviours.tsv) driven on Qt: the keys of each case go to the window
through xdotool, and what the list, the kind box, the record line and the
clipboard then hold is read through AT-SPI (pyatspi) and xclip, as the Wine
window test reads the Win32 window's controls through their messages."""

import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session as session  # noqa: E402

BEHAVIOURS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          os.pardir, "behaviour")
# Each case starts from the first row of every kind, with the focus in the
# list.
RESET = "focus:list shift+Tab Home Tab Home"
SENTINEL = "nothing copied"
# How long the window has to show a case's state.
SETTLE = 5


def cases():
    """The table's rows as dictionaries of its columns."""
    with open(os.path.join(BEHAVIOURS, "window_behaviours.tsv"),
              encoding="utf-8") as table:
        rows = [line.rstrip("\n").split("\t") for line in table
                if line.strip() and not line.startswith("#")]
    return [dict(zip(rows[0], row)) for row in rows[1:]]


def export_lines():
    with open(os.path.join(BEHAVIOURS, "eksport.txt"), "rb") as export:
        return export.read().decode("cp1250").split("\r\n")


def rows(text, current):
    """The rows a "selected" cell names: "none", "current", "I-J" or
    "I,J,..."."""
    if text == "none":
        return []
    if text == "current":
        return [current]
    if "-" in text:
        first, last = text.split("-")
        return list(range(int(first), int(last) + 1))
    return [int(row) for row in text.split(",")]


def control(window, kind):
    """The problems window's list or record line."""
    if kind == "list":
        return next(item for item in session.descendants(window)
                    if item.getRoleName() == "table")
    return session.find(window, "text", "Wiersz eksportu:")


def keys(program, names):
    """Presses the keys of a case in the problems window, and clicks the
    control that a case gives the focus to. (At 96 dpi, where AT-SPI's
    places are the screen's.)"""
    for name in names.split():
        if name == "-":
            continue
        if name == "wait":
            time.sleep(1)
        elif name.startswith("path:"):
            export = os.path.join(program.folder, name[len("path:"):])
            shutil.copy(os.path.join(BEHAVIOURS, name[len("path:"):]), export)
            session.find(program.main, "text", "Plik  źródłowy"
                         ).queryEditableText().setTextContents(export)
        elif name == "focus:path":
            edit = session.find(program.main, "text", "Plik  źródłowy")
            x, y, w, h = session.extents(edit)
            subprocess.run(["xdotool", "mousemove", str(x + w // 2),
                            str(y + h // 2), "click", "1"], check=True)
            session.wait_for(lambda: edit.getState().contains(
                session.pyatspi.STATE_FOCUSED), "the focus in the path field")
        elif name.startswith("focus:"):
            window = program.wait_for_window(session.PROBLEMS_CAPTION)
            kind = name[len("focus:"):]
            x, y, w, h = session.extents(control(window, kind))
            subprocess.run(["xdotool", "mousemove", str(x + w // 2),
                            str(y + h // 2), "click", "1"], check=True)
            session.wait_for(lambda: focused(window) == kind,
                             "the focus in the " + kind)
        else:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name],
                           check=True)
            time.sleep(0.05)


def focused(window):
    """The name the table gives the control with the focus."""
    kinds = {"table": "list", "combo box": "kind", "text": "record"}
    for item in session.descendants(window):
        role = item.getRoleName()
        if (role in kinds or role == "push button") and item.getState(
        ).contains(session.pyatspi.STATE_FOCUSED):
            return kinds.get(role, item.name)
    return None


def converted(folder):
    """The files a conversion wrote beside the exports (bar the .txt
    lists)."""
    return [name for name in os.listdir(folder)
            if not name.startswith(".") and not name.endswith(".txt")]


def written(folder):
    """The kinds of file written beside the export, as the table's "written"
    cell names them."""
    kinds = sorted(os.path.splitext(name)[1][1:]
                   for name in converted(folder))
    return " ".join(kinds) or "none"


def clear_written(folder):
    for name in converted(folder):
        os.remove(os.path.join(folder, name))


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                          capture_output=True, text=True).stdout


class State:
    """What the problems window shows now (when the case looks at it), and
    the files a conversion wrote beside the export."""

    def __init__(self, program, case):
        self.written = written(program.folder)
        self.order = next(
            (item.name for item in session.descendants(program.main)
             if item.getRoleName() == "radio button"
             and item.name in ("DD-MM-RR", "MM-DD-RR")
             and item.getState().contains(session.pyatspi.STATE_CHECKED)),
            None)
        if case["filter"] == "-":
            return
        window = program.wait_for_window(session.PROBLEMS_CAPTION)
        self.focus = focused(window)
        table = next(item for item in session.descendants(window)
                     if item.getRoleName() == "table").queryTable()
        self.count = table.nRows
        self.selected = sorted(table.getSelectedRows())
        self.current = next(
            (row for row in range(self.count) for column in range(3)
             if table.getAccessibleAt(row, column).getState().contains(
                 session.pyatspi.STATE_FOCUSED)), -1)
        combo = next(item for item in session.descendants(window)
                     if item.getRoleName() == "combo box")
        self.filter = combo.name
        record = session.find(window, "text", "Wiersz eksportu:")
        lines = record.queryText().getText(0, -1).split("\n")
        self.record = lines[2] if len(lines) > 2 else ""
        self.copied = clipboard()

    def __repr__(self):
        return repr(self.__dict__)


def failures(case, state, lines):
    """What of the case's expectations the state misses, in words."""
    missed = []
    if case["written"] != "-" and state.written != case["written"]:
        missed.append("written")
    if case["order"] != "-" and state.order != case["order"]:
        missed.append("order")
    if case["filter"] == "-":
        return missed
    if state.filter != case["filter"]:
        missed.append("filter")
    if str(state.count) != case["count"]:
        missed.append("count")
    expected = case["current"]
    if (state.current <= int(expected[1:]) if expected.startswith(">")
            else state.current != int(expected)):
        missed.append("current")
    if state.selected != rows(case["selected"], state.current):
        missed.append("selected")
    if case["record"] != "-" and (
            state.record.rstrip() != lines[int(case["record"]) - 1].rstrip()):
        missed.append("record")
    if case["copied"] != "-":
        copied = [line for line in state.copied.split("\n") if line]
        if state.copied == SENTINEL or len(copied) != int(case["copied"]):
            missed.append("copied")
        elif len(copied) == 1:
            line = int(copied[0].split(".txt:")[1].split(":")[0])
            if state.record.rstrip() != lines[line - 1].rstrip():
                missed.append("copied row's record")
    if case["focus"] != "-" and state.focus != case["focus"]:
        missed.append("focus")
    return missed


class BehaviourTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display()
        session.screen_reader_on()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def test_every_case(self):
        lines = export_lines()
        program = session.Program(
            export=os.path.join(BEHAVIOURS, "eksport.txt"))
        try:
            program.open_problems()
            for case in cases():
                with self.subTest(case=case["case"]):
                    # After a case that answered the question.
                    if program.window(session.PROBLEMS_CAPTION) is None:
                        program.open_problems()
                    clear_written(program.folder)
                    keys(program, RESET)
                    subprocess.run(["xclip", "-selection", "clipboard"],
                                   input=SENTINEL, text=True, check=True)
                    keys(program, case["keys"])
                    deadline = time.monotonic() + SETTLE
                    while True:
                        state = State(program, case)
                        missed = failures(case, state, lines)
                        if not missed or time.monotonic() > deadline:
                            break
                        time.sleep(0.2)
                    self.assertEqual(missed, [], state)
        finally:
            program.close()


if __name__ == "__main__":
    # pyatspi still calls libatspi's older names, which warn.
    unittest.main(verbosity=2, warnings="ignore")
