"""The program over the AT-SPI bus, asked what a screen reader asks.

Run by atspi_test.sh, which starts the X server, the D-Bus session, the accessibility bus and
the program. Every answer must come within a short time: a question that the program cannot
answer freezes it, and every later one then times out.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

# Milliseconds within which every answer must come.
ANSWER_TIME = 3000
# The code box tells only what changed between its old and its new text; with this off, these
# rows would report what it sends and not fail.
CODE_BOX_NOTICES_FOLLOW_CHANGES = True

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


class Frozen(Exception):
    pass


def call(what, function, *args):
    """Calls over the bus; a call that gets no answer in time means the program froze."""
    try:
        return function(*args)
    except GLib.Error as error:
        raise Frozen("%s: %s" % (what, error.message)) from None


def find_program():
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "murelik":
                return app
        time.sleep(0.1)
    raise SystemExit("FAIL: the program did not appear on the accessibility bus")


def states(obj):
    return obj.getState()


def is_multi_line(obj):
    return states(obj).contains(pyatspi.STATE_MULTI_LINE)


def text_objects(root):
    found = []

    def walk(obj):
        if obj.getRole() == pyatspi.ROLE_TEXT:
            found.append(obj)
        for child in obj:
            if child is not None:
                walk(child)

    walk(root)
    return found


def panels(app):
    window = app[0]
    return [child for child in window if child is not None and child.getRole() == pyatspi.ROLE_PANEL]


def pump(seconds, until=lambda: False):
    """Runs the event loop that delivers the bus's events, for a while or until `until`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not until():
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)
    while context.pending():
        context.iteration(False)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


def focus_window():
    ids = subprocess.run(["xdotool", "search", "--name", "^murelik$"], capture_output=True, text=True).stdout.split()
    if not ids:
        raise SystemExit("FAIL: no window named murelik")
    subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=True)


def wait_for(what, predicate, seconds=5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        pump(0.05)
    fail(what)
    return False


def focus(obj):
    call("grab focus", obj.queryComponent().grabFocus)
    wait_for("the focus goes to %s" % obj.name, lambda: states(obj).contains(pyatspi.STATE_FOCUSED))


B = pyatspi
CHAR = B.TEXT_BOUNDARY_CHAR
WORD_START = B.TEXT_BOUNDARY_WORD_START
WORD_END = B.TEXT_BOUNDARY_WORD_END
SENTENCE_START = B.TEXT_BOUNDARY_SENTENCE_START
SENTENCE_END = B.TEXT_BOUNDARY_SENTENCE_END
LINE_START = B.TEXT_BOUNDARY_LINE_START
LINE_END = B.TEXT_BOUNDARY_LINE_END
NAMES = {
    CHAR: "char",
    WORD_START: "word start",
    WORD_END: "word end",
    SENTENCE_START: "sentence start",
    SENTENCE_END: "sentence end",
    LINE_START: "line start",
    LINE_END: "line end",
}
NONE = ("", -1, -1)
# The X key symbol of Return.
RETURN = 0xFF0D


def ask(text, how, offset, boundary):
    function = {
        "before": text.getTextBeforeOffset,
        "at": text.getTextAtOffset,
        "after": text.getTextAfterOffset,
    }[how]
    answer = call("%s %s %d" % (NAMES[boundary], how, offset), function, offset, boundary)
    return (answer[0], answer[1], answer[2])


SNIPPET = '<SCRIPT Language="JavaScript">\r\n<!--\r\n'
DASHES = "-----"
SPACE = " ab c"
KANA = "ここに表示させる文を入力してください。"
BREAKS = "a\r\nb\rc\nd\u2028e\u2029f"

# (what, text, boundary, how, offset, answer in a code box, answer in a field). A field shows
# its whole text on one line, whatever breaks it holds.
TABLE = [
    ("bracket at 0", SNIPPET, WORD_START, "at", 0, ("<", 0, 1), None),
    ("bracket at 0, word ends", SNIPPET, WORD_END, "at", 0, ("<", 0, 1), None),
    ("no word before 0", SNIPPET, WORD_START, "before", 0, NONE, None),
    ("word after the bracket", SNIPPET, WORD_START, "after", 0, ("SCRIPT ", 1, 8), None),
    ("word at the end", SNIPPET, WORD_START, "at", 38, ("<!--\r\n", 32, 38), None),
    ("word before the end", SNIPPET, WORD_END, "before", 38, ('JavaScript">\r\n', 18, 32), None),
    ("no word after the end", SNIPPET, WORD_START, "after", 38, NONE, None),
    ("no word beyond the end", SNIPPET, WORD_START, "at", 39, NONE, None),
    ("bracket", SNIPPET, CHAR, "at", 0, ("<", 0, 1), None),
    ("CR LF is one character", SNIPPET, CHAR, "at", 30, ("\r\n", 30, 32), None),
    ("no character at the end", SNIPPET, CHAR, "at", 38, NONE, None),
    ("character before the end", SNIPPET, CHAR, "before", 38, ("\r\n", 36, 38), None),
    ("no character after the last", SNIPPET, CHAR, "after", 37, NONE, None),
    ("sentence at 0", SNIPPET, SENTENCE_START, "at", 0, ('<SCRIPT Language="JavaScript">\r\n', 0, 32), None),
    ("sentence at the end", SNIPPET, SENTENCE_END, "at", 38, ("<!--\r\n", 32, 38), None),
    ("no sentence after the end", SNIPPET, SENTENCE_START, "after", 38, NONE, None),
    ("line at 0", SNIPPET, LINE_START, "at", 0, ('<SCRIPT Language="JavaScript">\r\n', 0, 32), (SNIPPET, 0, 38)),
    ("line at the end", SNIPPET, LINE_START, "at", 38, ("", 38, 38), (SNIPPET, 0, 38)),
    ("line before the end", SNIPPET, LINE_END, "before", 38, ("<!--\r\n", 32, 38), NONE),
    ("line after 0", SNIPPET, LINE_START, "after", 0, ("<!--\r\n", 32, 38), NONE),
    ("no line beyond the end", SNIPPET, LINE_START, "at", 39, NONE, None),
    ("dashes are one word", DASHES, WORD_START, "at", 0, (DASHES, 0, 5), None),
    ("dashes at the end", DASHES, WORD_END, "at", 5, (DASHES, 0, 5), None),
    ("dashes' sentence at the end", DASHES, SENTENCE_START, "at", 5, (DASHES, 0, 5), None),
    ("no dash at the end", DASHES, CHAR, "at", 5, NONE, None),
    ("dashes' line at the end", DASHES, LINE_START, "at", 5, (DASHES, 0, 5), None),
    ("the leading space", SPACE, WORD_START, "at", 0, (" ", 0, 1), None),
    ("the last word at the end", SPACE, WORD_START, "at", 5, ("c", 4, 5), None),
    ("word before the end after a space", SPACE, WORD_END, "before", 5, ("ab ", 1, 4), None),
    ("kana are one word at the end", KANA, WORD_START, "at", 19, (KANA, 0, 19), None),
    ("kana are one word at 0", KANA, WORD_END, "at", 0, (KANA, 0, 19), None),
    ("no word after the kana", KANA, WORD_START, "after", 0, NONE, None),
    ("kana sentence at the end", KANA, SENTENCE_END, "at", 19, (KANA, 0, 19), None),
    ("no kana at the end", KANA, CHAR, "at", 19, NONE, None),
    ("the full stop before the end", KANA, CHAR, "before", 19, ("。", 18, 19), None),
    ("line with CR LF", BREAKS, LINE_START, "at", 2, ("a\r\n", 0, 3), (BREAKS, 0, 12)),
    ("line with a lone CR", BREAKS, LINE_START, "at", 3, ("b\r", 3, 5), (BREAKS, 0, 12)),
    ("line with a lone LF", BREAKS, LINE_END, "at", 5, ("c\n", 5, 7), (BREAKS, 0, 12)),
    ("line with U+2028", BREAKS, LINE_START, "at", 7, ("d\u2028", 7, 9), (BREAKS, 0, 12)),
    ("line with U+2029", BREAKS, LINE_START, "at", 9, ("e\u2029", 9, 11), (BREAKS, 0, 12)),
    ("CR LF one character", BREAKS, CHAR, "at", 1, ("\r\n", 1, 3), None),
    ("a lone CR one character", BREAKS, CHAR, "at", 4, ("\r", 4, 5), None),
    ("word with a lone CR", BREAKS, WORD_START, "at", 3, ("b\r", 3, 5), None),
    ("sentence with a lone CR", BREAKS, SENTENCE_START, "at", 3, ("b\r", 3, 5), None),
    ("no character in nothing", "", CHAR, "at", 0, NONE, None),
    ("no word in nothing", "", WORD_START, "at", 0, NONE, None),
    ("no sentence in nothing", "", SENTENCE_END, "at", 0, NONE, None),
    ("no line in nothing", "", LINE_START, "at", 0, NONE, None),
]


def check_table(obj, label):
    text = obj.queryText()
    editable = obj.queryEditableText()
    multi = is_multi_line(obj)
    current = None
    for what, content, boundary, how, offset, in_box, in_field in TABLE:
        if content != current:
            call("set the text", editable.setTextContents, content)
            current = content
            got = call("the text", text.getText, 0, -1)
            if got != content:
                fail("%s: holds %r after it was given %r" % (label, got, content))
        expected = in_box if multi or in_field is None else in_field
        answer = ask(text, how, offset, boundary)
        if answer != expected:
            fail("%s: %s: %s %s %d gave %r, not %r" % (label, what, NAMES[boundary], how, offset, answer, expected))


def check_first_freezes(app):
    """The questions that froze the window, asked as a screen reader asks them after keys."""
    focus_window()
    window_panels = panels(app)
    code = [t for t in text_objects(window_panels[0]) if is_multi_line(t)][0]
    focus(code)
    keys("ctrl+Home")
    text = code.queryText()
    wait_for("Ctrl+Home puts the caret at 0", lambda: text.caretOffset == 0)
    for boundary in (WORD_START, WORD_END):
        expected = {"before": NONE, "at": ("<", 0, 1), "after": ("SCRIPT ", 1, 8)}
        for how, answer in expected.items():
            got = ask(text, how, text.caretOffset, boundary)
            if got != answer:
                fail("code box 0 after Ctrl+Home: %s %s gave %r, not %r" % (NAMES[boundary], how, got, answer))
    keys("ctrl+Right")
    wait_for("Ctrl+Right goes to the next word", lambda: text.caretOffset == 1)
    got = ask(text, "at", 1, WORD_START)
    if got != ("SCRIPT ", 1, 8):
        fail("code box 0 after Ctrl+Right: word at 1 gave %r" % (got,))

    # Template 8 through the list, as the keyboard chooses it: back to the list, where the
    # first Down chooses the first title, and eight more the ninth.
    template_list = app[0][0]
    keys("shift+Tab")
    wait_for("Shift+Tab goes back to the list", lambda: states(template_list).contains(pyatspi.STATE_FOCUSED))
    keys(*(["Down"] * 9))
    wait_for("template 8's panel shows", lambda: states(window_panels[8]).contains(pyatspi.STATE_SHOWING))
    chosen = template_list[8]
    if not states(chosen).contains(pyatspi.STATE_FOCUSED):
        fail("the chosen title is not focused while the list has the focus")
    field = [t for t in text_objects(window_panels[8]) if not is_multi_line(t)][0]
    focus(field)
    # The focus has left the list: the chosen title stays chosen, and is focused no more.
    focused = [item.name for item in template_list if states(item).contains(pyatspi.STATE_FOCUSED)]
    if focused or not states(chosen).contains(pyatspi.STATE_SELECTED):
        fail("with the focus in a field, the list's titles focused are %r" % (focused,))
    keys("End")
    text = field.queryText()
    wait_for("End puts the caret at the end", lambda: text.caretOffset == 19)
    for boundary in (WORD_START, WORD_END, SENTENCE_START):
        for how, answer in {"before": NONE, "at": (KANA, 0, 19), "after": NONE}.items():
            got = ask(text, how, text.caretOffset, boundary)
            if got != answer:
                fail("template 8's first field at its end: %s %s gave %r" % (NAMES[boundary], how, got))
    keys("ctrl+Left")
    wait_for("Ctrl+Left goes to the start", lambda: text.caretOffset == 0)


class Notices:
    """The text notices of some objects, as a screen reader hears them."""

    KINDS = ("object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved",
             "object:text-selection-changed", "object:property-change:accessible-description")

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.heard, *self.KINDS)

    def heard(self, event):
        self.events.append((event.type, event.source, event.detail1, event.detail2, event.any_data))

    def of(self, source, kind=None):
        return [e for e in self.events if e[1] == source and (kind is None or e[0].startswith(kind))]

    def clear(self):
        pump(0.1)
        self.events.clear()


def pending(what, ok):
    if ok:
        return
    if CODE_BOX_NOTICES_FOLLOW_CHANGES:
        fail(what)
    else:
        print("PENDING: " + what)


def check_notices(app, notices):
    """Typing into a field: the field tells what was typed, the code box what changed."""
    window_panels = panels(app)
    template_list = app[0][0]
    keys("shift+Tab")
    wait_for("Shift+Tab goes back to the list", lambda: states(template_list).contains(pyatspi.STATE_FOCUSED))
    keys("Down", "Down")
    wait_for("template 10's panel shows", lambda: states(window_panels[10]).contains(pyatspi.STATE_SHOWING))
    texts = text_objects(window_panels[10])
    field = [t for t in texts if not is_multi_line(t)][0]
    code = [t for t in texts if is_multi_line(t)][0]
    focus(field)
    keys("End")
    field_text = field.queryText()
    end = field_text.characterCount
    wait_for("End puts the caret at the end of Text10", lambda: field_text.caretOffset == end)
    notices.clear()
    type_text("x")
    wait_for("the code box hears of the typing", lambda: notices.of(code, "object:text-changed:insert"))
    pump(0.3)
    inserted = [(e[2], e[3], e[4]) for e in notices.of(field, "object:text-changed:insert")]
    if inserted != [(end, 1, "x")]:
        fail("typing x into Text10: the field told %r" % (inserted,))
    if not notices.of(field, "object:text-caret-moved"):
        fail("typing x into Text10: the field told of no caret move")
    # The first composition differs from the stored text also at its end, where the stored
    # text has a line break more: one change, from the place typed at to the end.
    box_text = code.queryText()
    new = call("the code", box_text.getText, 0, -1)
    changes = [(e[0].rsplit(":", 1)[1], e[2], e[4]) for e in notices.of(code, "object:text-changed")]
    at = new.find('x");')
    pending("typing x into Text10 first: the code box tells %r" % ([(k, p, len(t)) for k, p, t in changes],),
            changes == [("delete", at, '");\r\n// -->\r\n</SCRIPT>\r\n'),
                        ("insert", at, 'x");\r\n// -->\r\n</SCRIPT>')])
    notices.clear()
    type_text("y")
    wait_for("the code box hears of the second key", lambda: notices.of(code, "object:text-changed:insert"))
    pump(0.3)
    new = call("the code", box_text.getText, 0, -1)
    changes = notices.of(code, "object:text-changed")
    told = sum(e[3] for e in changes)
    pending("typing one character into Text10: the code box tells %d changes carrying %d characters, not one of 1"
            % (len(changes), told), [(e[0], e[2], e[3], e[4]) for e in changes] ==
            [("object:text-changed:insert", at + 1, 1, "y")] and 'xy");' in new)
    pending("typing into Text10: the code box tells of a selection that did not change",
            not notices.of(code, "object:text-selection-changed"))


def check_list_notices(app, notices):
    """Adding entries to template 7's list: each add composes anew, and the code box tells only
    what the new text changed, not the whole text again."""
    window_panels = panels(app)
    panel = window_panels[7]
    texts = text_objects(panel)
    entry = [t for t in texts if not is_multi_line(t)][0]
    code = [t for t in texts if is_multi_line(t)][0]
    # From template 10's copy button back to the list, and up to template 7.
    template_list = app[0][0]
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    wait_for("Shift+Tab goes back to the list", lambda: states(template_list).contains(pyatspi.STATE_FOCUSED))
    keys("Up", "Up", "Up")
    wait_for("template 7's panel shows", lambda: states(panel).contains(pyatspi.STATE_SHOWING))
    focus(entry)
    writer = entry.queryEditableText()
    reader = entry.queryText()
    notices.clear()

    def add_entry(text):
        call("set the entry", writer.setTextContents, text)
        # Enter in the entry field adds it, and empties the field. Given through the bus, as
        # one key in a run of two hundred is quicker so than by starting xdotool.
        call("Enter", pyatspi.Registry.generateKeyboardEvent, RETURN, None, pyatspi.KEY_SYM)
        deadline = time.monotonic() + 5
        while call("the entry", reader.getText, 0, -1) and time.monotonic() < deadline:
            time.sleep(0.001)

    # The first adds, as literals: after "a" and "b", adding "c" replaces the end of the array
    # and the count.
    for text in ("a", "b"):
        add_entry(text)
    pump(0.3)
    notices.clear()
    add_entry("c")
    wait_for("the code box hears of the third entry", lambda: notices.of(code, "object:text-changed:insert"))
    pump(0.2)
    head = '<SCRIPT Language="JavaScript">\r\n<!--\r\nrndbun = new Array("a","b"'
    changes = [(e[0].rsplit(":", 1)[1], e[2], e[4]) for e in notices.of(code, "object:text-changed")]
    pending("adding \"c\": the code box tells %r" % ([(k, p, len(t)) for k, p, t in changes],),
            changes == [("delete", len(head), ");\r\nrnd1 = Math.floor(Math.random()*2"),
                        ("insert", len(head), ',"c");\r\nrnd1 = Math.floor(Math.random()*3')])

    notices.clear()
    for number in range(200):
        add_entry("entry %d" % number)
    wait_for("the code box holds 203 entries", lambda: "Math.random()*203)" in call(
        "the code", code.queryText().getText, 0, -1), seconds=20)
    pump(0.5)
    changes = notices.of(code, "object:text-changed")
    told = sum(e[3] for e in changes)
    print("200 added entries: the code box told %d changes carrying %d characters, the longest %d, and %d caret moves"
          % (len(changes), told, max((e[3] for e in changes), default=0),
             len(notices.of(code, "object:text-caret-moved"))))
    pending("200 added entries: the code box tells %d changes carrying %d characters, not at most 400 of 100 each"
            % (len(changes), told), len(changes) <= 400 and told <= 200 * 100)
    selections = notices.of(code, "object:text-selection-changed")
    pending("200 added entries: the code box tells %d selection changes, though nothing was selected"
            % len(selections), not selections)


WARNING = "「\"」でスクリプトの文字列がそこで終わってしまいます。"
COPIED = "コピーしました"


def descriptions_told(notices, source):
    return [e[4] for e in notices.of(source, "object:property-change:accessible-description")]


def check_spoken(app, notices):
    """The field's warning and the copy's confirmation go out with their texts, which is what a
    screen reader speaks of a change of the focused control's description."""
    texts = text_objects(panels(app)[10])
    field = [t for t in texts if not is_multi_line(t)][0]
    copy = [c for c in panels(app)[10] if c.getRole() == pyatspi.ROLE_PUSH_BUTTON][0]
    notices.clear()
    type_text('"')
    wait_for("the warning is told", lambda: WARNING in descriptions_told(notices, field))
    if field.description != WARNING:
        fail("the field's description is %r, not the warning" % field.description)
    # What Qt itself sends carries the field, not the text: a screen reader cannot speak that.
    told = [d for d in descriptions_told(notices, field) if isinstance(d, str)]
    if told != [WARNING]:
        fail("the warning went out as %r" % (told,))
    keys("Tab", "Tab")
    wait_for("the focus goes to the copy button", lambda: states(copy).contains(pyatspi.STATE_FOCUSED))
    notices.clear()
    keys("space")
    wait_for("the copy is told", lambda: COPIED in descriptions_told(notices, copy))
    # And gone again by itself, with nothing to speak.
    wait_for("the confirmation ends", lambda: "" in descriptions_told(notices, copy), seconds=5)
    told = [d for d in descriptions_told(notices, copy) if isinstance(d, str)]
    if told != [COPIED, ""]:
        fail("the copy went out as %r" % (told,))


def main():
    # From the first question on: the program is up once it is on the bus.
    pyatspi.setTimeout(ANSWER_TIME, -1)
    app = find_program()
    notices = Notices()
    try:
        check_first_freezes(app)
        check_notices(app, notices)
        check_spoken(app, notices)
        check_list_notices(app, notices)
        texts = text_objects(app)
        if len(texts) != 78:
            fail("the window has %d text objects, not 78 (45 fields and entry fields, 33 code boxes)" % len(texts))
        for index, obj in enumerate(texts):
            check_table(obj, "text object %d (%s)" % (index, obj.name))
        # Still answering afterwards.
        call("the program's name", lambda: app.name)
        call("a text", texts[0].queryText().getText, 0, -1)
    except Frozen as frozen:
        fail("no answer within %d ms, the program froze: %s" % (ANSWER_TIME, frozen))
    if failures:
        print("%d failures" % len(failures), file=sys.stderr)
        return 1
    print("ok: %d rows in each of the window's text objects" % len(TABLE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
