#!/usr/bin/python3
"""The program as a screen reader sees it, through the accessibility bus.

Starts the built `pontarel` on a virtual display of its own (Xvfb, with the
openbox window manager, which gives the focus back to a window after a
message box, as every desktop does), with a session bus of its own on which
the accessibility bus starts (at-spi2-core), and talks to it only through that
bus (pyatspi), as Orca does:

* The walk: in every window the program has (the main window with its help
  and statutes, the directory chooser, the report registry, the result entry
  window with its total report and its check, the season window, the editor
  with its print panel, the committee's tables, the about box), opened by
  their keys, every control a user can reach must say what it is and what it
  is called: a control that is showing and enabled and can take the focus or
  be pressed needs a role and a name.

* The focus order, window by window. Tab is pressed until the focus comes back
  to where it started, and the cycle must
    - stay in the window (no message box, no other window, never nowhere),
    - come back to its start, visiting each control once (no trap),
    - read as the window does: each step goes down, or right on the same
      line, or up into a column to the right of the control it leaves (a form
      read column by column); a step up and back to the left, or to the left
      on the same line, is a jump back, and one cycle may have one: the step
      from the last control to the first (lines count as one when their
      middles lie within half the lower control's height);
    - be the same cycle backwards under Shift+Tab.
  A control that takes the focus but is in no Tab cycle must name a key in its
  description ("Hurtigtast: ...") or carry a mnemonic, or the keyboard cannot
  reach it.

* The road of one result, through the bus's own interfaces: the buttons are
  pressed with their Action, the fields filled with EditableText and left
  with ENTER, as a screen reader user types: a new report folder, a report, the
  group «LØP 1», one result, the note, «LAGRE», the total report; then the
  group file and the total report's listing must hold the result.

Exits 0 when all is well, 1 on any fault (each named), 77 (skipped) only when
the display, the window manager, the buses or pyatspi are not installed;
scripts/setup.sh installs them.

Usage: test_atspi.py PATH-TO-pontarel [--keep] [--verbose]
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Every wait ends: a step the program has not answered within this many
# seconds is a fault (the machine may be busy, or the program built with the
# sanitizers; the value is generous for both).
WAIT = float(os.environ.get("PONTAREL_ATSPI_WAIT", "30"))
# How long a key that should move the focus may take before we take it that
# the focus stays where it is (a window with one control in its Tab cycle).
SETTLE = float(os.environ.get("PONTAREL_ATSPI_SETTLE", "2.5"))
POLL = 0.05

VERBOSE = "--verbose" in sys.argv

# X key codes of the evdev keymap that Xvfb starts with.
KEYCODE = {"Alt": 64, "Shift": 50, "Control": 37}
KEYSYM = {
    "Tab": 0xFF09,
    "Return": 0xFF0D,
    "Escape": 0xFF1B,
    "F1": 0xFFBE,
    "Down": 0xFF54,
    "End": 0xFF57,
    "space": 0x20,
}

faults = []


def log(*args):
    if VERBOSE:
        print(*args, flush=True)


def fault(text):
    print("FAULT: " + text, flush=True)
    faults.append(text)


class Stop(Exception):
    """A step that the rest cannot go on without failed."""


def wait_for(what, predicate, timeout=WAIT):
    """Polls predicate until it returns something true; Stop when it does not
    within `timeout` seconds. Errors from the bus while the program changes
    windows count as not yet."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as error:  # the bus answers for objects that went away
            last_error = error
        if time.monotonic() > end:
            raise Stop("waited %.0f s for %s%s" % (
                timeout, what, " (%s)" % last_error if last_error else ""))
        time.sleep(POLL)


# --- the display, the buses and the program ---------------------------------


def tool(name, package):
    path = shutil.which(name) or (os.path.exists(name) and name)
    if not path:
        print("SKIPPED: %s is missing (Debian package %s; scripts/setup.sh test installs it)"
              % (name, package))
        sys.exit(SKIP)
    return path


class Session:
    """Xvfb, openbox, a session bus with the accessibility bus, the program;
    each started here and ended here, whatever happens in between."""

    def __init__(self, program):
        self.xvfb = tool("Xvfb", "xvfb")
        self.openbox = tool("openbox", "openbox")
        self.dbus = tool("dbus-daemon", "dbus-daemon")
        tool("/usr/libexec/at-spi-bus-launcher", "at-spi2-core")
        self.program = program
        self.processes = []
        self.root = tempfile.mkdtemp(prefix="pontarel-atspi-")
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "run")
        self.reports = os.path.join(self.root, "rapporter")
        for d in (self.home, self.runtime, self.reports):
            os.makedirs(d, mode=0o700)
        self.env = None
        self.app_process = None

    def start(self):
        # A display number that nobody else has: Xvfb picks it and tells it.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            [self.xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.processes.append(xvfb)
        os.close(write_end)
        display = b""
        end = time.monotonic() + WAIT
        while not display.endswith(b"\n"):
            if time.monotonic() > end or xvfb.poll() is not None:
                raise Stop("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Stop("Xvfb did not start")
            display += chunk
        os.close(read_end)

        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "DISPLAY": ":" + display.decode().strip(),
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
        }
        # The sanitizers' settings reach the program under test.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]

        # The session bus; the accessibility bus and its registry start on it
        # when first asked, as children of it, with its environment.
        bus = subprocess.Popen(
            [self.dbus, "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.processes.append(bus)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Stop("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address

        # The window manager first, and ready (it runs its start-up command
        # once it manages the screen): a window shown before it would not be
        # made active.
        ready = os.path.join(self.root, "wm-ready")
        wm = subprocess.Popen([self.openbox, "--sm-disable", "--startup", "touch " + ready],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True)
        self.processes.append(wm)
        wait_for("the window manager", lambda: os.path.exists(ready))

        self.env = env
        os.environ.update(env)

    def start_program(self):
        env = dict(self.env)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            # Qt tells the bus about itself even when no screen reader asked.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        })
        # What it says goes to a file: a pipe nobody reads could fill and
        # stop it.
        self.output = os.path.join(self.root, "program-output.txt")
        with open(self.output, "wb") as output:
            self.app_process = subprocess.Popen(
                [self.program], cwd=self.reports, env=env, start_new_session=True,
                stdout=output, stderr=subprocess.STDOUT)
        self.processes.append(self.app_process)

    def program_output(self):
        try:
            with open(self.output, "rb") as f:
                return f.read().decode(errors="replace")
        except (AttributeError, OSError):
            return ""

    def stop(self, remove=True):
        # The program first (it may still be saying goodbye to the bus), then
        # the window manager, the buses and the display: each process group
        # that was started here, by its own id.
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait(timeout=10)
            # What the bus started (the accessibility bus, its registry)
            # stays in the bus's process group; end it too.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        if remove:
            self.remove()

    def remove(self):
        if "--keep" in sys.argv:
            print("kept: " + self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)


# --- the accessible tree ------------------------------------------------------

pyatspi = None  # imported once the session bus is there

# Roles a user acts on: these need a name whenever they are showing and
# enabled, whether or not they take the focus.
CONTROL_ROLES = set()
# Views whose items are their content, read through the view (cells, rows).
VIEW_ROLES = set()
# Parts of a control that speak through it (a field's scroll bars, the
# fillers Qt puts around them).
PART_ROLES = set()


def init_roles():
    r = pyatspi
    CONTROL_ROLES.update({
        r.ROLE_PUSH_BUTTON, r.ROLE_TOGGLE_BUTTON, r.ROLE_CHECK_BOX, r.ROLE_RADIO_BUTTON,
        r.ROLE_TEXT, r.ROLE_ENTRY, r.ROLE_PASSWORD_TEXT, r.ROLE_COMBO_BOX, r.ROLE_SPIN_BUTTON,
        r.ROLE_SLIDER, r.ROLE_LIST, r.ROLE_LIST_BOX, r.ROLE_TABLE, r.ROLE_TREE,
        r.ROLE_TREE_TABLE, r.ROLE_MENU, r.ROLE_MENU_ITEM, r.ROLE_CHECK_MENU_ITEM,
        r.ROLE_RADIO_MENU_ITEM, r.ROLE_PAGE_TAB, r.ROLE_LINK, r.ROLE_DOCUMENT_TEXT,
    })
    VIEW_ROLES.update({r.ROLE_LIST, r.ROLE_LIST_BOX, r.ROLE_TABLE, r.ROLE_TREE,
                       r.ROLE_TREE_TABLE})
    PART_ROLES.update({r.ROLE_SCROLL_BAR, r.ROLE_FILLER})


def states(acc):
    return acc.getState()


def has(acc, state):
    return acc.getState().contains(state)


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def describe(acc):
    if acc is None:
        return "nothing"
    try:
        return "%s «%s» at %s" % (acc.getRoleName(), acc.name, extents(acc)[:2])
    except Exception:
        return "a control that went away"


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def key_of(acc):
    """An accessible's identity across calls: its role, name and place."""
    return (acc.getRole(), acc.name, extents(acc))


class Program:
    """The program's application object on the bus, and its windows."""

    def __init__(self):
        self.app = None

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "PONTAREL":
                return app
        return None

    def attach(self):
        self.app = wait_for("the program on the accessibility bus", self.find_app)

    def windows(self):
        return list(children(self.app))

    def active_window(self):
        for window in self.windows():
            if has(window, pyatspi.STATE_ACTIVE):
                return window
        return None

    def window(self, title):
        """The window titled `title` once it is shown and active."""
        def shown():
            for window in self.windows():
                if (window.name == title and has(window, pyatspi.STATE_ACTIVE)
                        and has(window, pyatspi.STATE_SHOWING)):
                    return window
            return None
        return wait_for("the window «%s»" % title, shown)

    def gone(self, title):
        def closed():
            return not any(w.name == title and has(w, pyatspi.STATE_SHOWING)
                           for w in self.windows())
        wait_for("«%s» to close" % title, closed)

    def focus(self):
        """The control that has the keyboard focus, in whichever window, or
        None. A view counts as one control: its items keep their focused
        state while the focus is elsewhere."""
        window = self.active_window()
        if window is None:
            return None
        return focused_in(window)


def focused_in(acc):
    st = acc.getState()
    role = acc.getRole()
    if role in VIEW_ROLES:
        return acc if st.contains(pyatspi.STATE_FOCUSED) else None
    for child in children(acc):
        if child.getState().contains(pyatspi.STATE_SHOWING):
            found = focused_in(child)
            if found is not None:
                return found
    # A field's viewport shares its focus: the field is the control.
    if role in PART_ROLES:
        return None
    return acc if st.contains(pyatspi.STATE_FOCUSED) else None


def walk(acc, skip_views=True):
    """The showing accessibles below `acc`, depth first, without the items of
    views."""
    for child in children(acc):
        if not has(child, pyatspi.STATE_SHOWING):
            continue
        yield child
        if skip_views and child.getRole() in VIEW_ROLES:
            continue
        yield from walk(child, skip_views)


def find(window, name, role=None):
    """The showing control named `name` (and of `role`) in `window`."""
    def look():
        for acc in walk(window):
            if acc.name == name and (role is None or acc.getRole() == role):
                return acc
        return None
    return wait_for("«%s» in «%s»" % (name, window.name), look)


def press(acc):
    """Presses a button, checks an option, as a screen reader does: its first
    action (Press, Toggle)."""
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "Toggle", "press", "click"):
        if wanted in names:
            if not action.doAction(names.index(wanted)):
                raise Stop("%s refused «%s»" % (describe(acc), wanted))
            return
    raise Stop("%s has no press action (only %s)" % (describe(acc), names))


def key(name, *modifiers):
    """One key, with modifiers held, as the keyboard sends it."""
    for modifier in modifiers:
        pyatspi.Registry.generateKeyboardEvent(KEYCODE[modifier], None, pyatspi.KEY_PRESS)
    sym = KEYSYM.get(name) or ord(name)
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
    for modifier in reversed(modifiers):
        pyatspi.Registry.generateKeyboardEvent(KEYCODE[modifier], None, pyatspi.KEY_RELEASE)


def text_of(acc):
    return acc.queryText().getText(0, -1)


# --- the checks ---------------------------------------------------------------


def reachable(acc):
    st = acc.getState()
    if not st.contains(pyatspi.STATE_ENABLED):
        return False
    return st.contains(pyatspi.STATE_FOCUSABLE) or acc.getRole() in CONTROL_ROLES


def check_names(window, where):
    """Every control a user can reach has a role and a name. Returns the
    number of controls checked."""
    checked = 0
    for acc in walk(window):
        role = acc.getRole()
        if role in PART_ROLES or not reachable(acc):
            continue
        checked += 1
        if role in (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID) or not acc.getRoleName():
            fault("%s: a control without a role: %s" % (where, describe(acc)))
        if not acc.name.strip():
            fault("%s: a control without a name: %s (description «%s»)"
                  % (where, describe(acc), acc.description))
    log("%s: %d controls named" % (where, checked))
    return checked


def same_line(a, b):
    """Whether two controls sit on one line: their middles lie within half
    the height of the lower one."""
    ya = a[1] + a[3] / 2
    yb = b[1] + b[3] / 2
    lower = a if ya > yb else b
    return abs(ya - yb) <= max(4, lower[3] / 2)


def jumps_back(a, b):
    """Whether Tab from a control at `a` to one at `b` goes back against the
    reading order (see the top of this file). Places are x, y, width, height."""
    if same_line(a, b):
        return b[0] + b[2] / 2 < a[0] + a[2] / 2
    if b[1] + b[3] / 2 < a[1] + a[3] / 2:
        # Up: a new column if it starts right of where this control ends.
        return b[0] < a[0] + a[2] - 4
    return False


slowest_step = 0.0


def step_focus(program, before, keyname, *modifiers):
    """Sends a key and returns where the focus went; the same control when it
    did not move within SETTLE seconds, or ten times the slowest move seen so
    far when that is longer (a busy machine, a build with the sanitizers)."""
    global slowest_step
    key(keyname, *modifiers)
    sent = time.monotonic()
    end = sent + max(SETTLE, 10 * slowest_step)
    while True:
        try:
            now = program.focus()
            if now is not None and (before is None or key_of(now) != key_of(before)):
                slowest_step = max(slowest_step, time.monotonic() - sent)
                return now
        except Exception:
            pass
        if time.monotonic() > end:
            return program.focus()
        time.sleep(POLL)


def tab_cycle(program, window, where, backwards):
    """Tab (or Shift+Tab) round the window; returns the cycle's controls by
    their identity, place and description, or None after a fault."""
    start = program.focus()
    start_key = key_of(start)
    seen = [start_key]
    places = [extents(start)]
    names = [describe(start)]
    limit = 2 * sum(1 for a in walk(window) if has(a, pyatspi.STATE_FOCUSABLE)) + 4
    current = start
    modifiers = ("Shift",) if backwards else ()
    for _ in range(limit):
        current = step_focus(program, current, "Tab", *modifiers)
        active = program.active_window()
        if active is None or key_of(active) != key_of(window):
            fault("%s: %s leaves the window after %s (to %s in «%s»)" % (
                where, "Shift+Tab" if backwards else "Tab", names[-1], describe(current),
                active.name if active else "no window"))
            # Close whatever took the focus, so the rest can go on.
            key("Escape")
            return None
        if current is None:
            fault("%s: Tab after %s leaves the focus nowhere" % (where, names[-1]))
            return None
        k = key_of(current)
        if k == start_key:
            return list(zip(seen, places, names))
        if k in seen:
            fault("%s: the %s cycle from %s never comes back: %s" % (
                where, "Shift+Tab" if backwards else "Tab", names[0],
                " -> ".join(names + [describe(current)])))
            return None
        seen.append(k)
        places.append(extents(current))
        names.append(describe(current))
    fault("%s: Tab finds no end after %d steps: %s" % (where, limit, " -> ".join(names)))
    return None


def check_focus_order(program, window, where, focus_expected=True):
    """The Tab cycle of `window` from where its focus is now (see the top of
    this file). Returns the cycle's length."""
    try:
        wait_for("the focus in «%s»" % window.name, program.focus, timeout=SETTLE)
    except Stop:
        if focus_expected:
            fault("%s: no control has the focus" % where)
        return 0
    forward = tab_cycle(program, window, where, backwards=False)
    if forward is None:
        return 0
    log("%s: Tab: %s" % (where, " -> ".join(n for _, _, n in forward)))
    if len(forward) > 1:
        back = []
        for i in range(len(forward)):
            a = forward[i]
            b = forward[(i + 1) % len(forward)]
            if jumps_back(a[1], b[1]):
                back.append("%s -> %s" % (a[2], b[2]))
        if len(back) > 1:
            fault("%s: Tab jumps back against the reading order %d times: %s" % (
                where, len(back), "; ".join(back)))
        backward = tab_cycle(program, window, where, backwards=True)
        if backward is not None:
            expected = [forward[0][0]] + [k for k, _, _ in reversed(forward[1:])]
            if [k for k, _, _ in backward] != expected:
                fault("%s: Shift+Tab does not go Tab's way back: %s" % (
                    where, " -> ".join(n for _, _, n in backward)))

    # Controls that take the focus but that Tab never reaches need a key.
    in_cycle = {k for k, _, _ in forward}
    for acc in walk(window):
        if not (has(acc, pyatspi.STATE_FOCUSABLE) and has(acc, pyatspi.STATE_ENABLED)):
            continue
        if acc.getRole() in PART_ROLES or acc.getRole() == pyatspi.ROLE_LABEL:
            continue
        if key_of(acc) in in_cycle:
            continue
        if acc.getRole() == pyatspi.ROLE_RADIO_BUTTON and any(
                key_of(other) in in_cycle for other in children(acc.parent)
                if other.getRole() == pyatspi.ROLE_RADIO_BUTTON):
            continue  # the arrow keys move within the option group
        binding = ""
        try:
            action = acc.queryAction()
            binding = "".join(action.getKeyBinding(i) for i in range(action.nActions))
        except NotImplementedError:
            pass
        if (where.split(",")[0], acc.name) in KEPT_FROM_TAB:
            continue
        if "Hurtigtast" not in acc.description and not binding.strip():
            fault("%s: %s takes the focus, but neither Tab nor a key reaches it" % (
                where, describe(acc)))
    return len(forward)


# Controls that the windows' forms keep from Tab, with how a keyboard user
# gets at what they hold instead. Any other control that Tab skips needs a key.
KEPT_FROM_TAB = {
    ("registry window", "Rapportene i katalogen"):
        "a report is shown in the fields by its number in «Rapportnummer» and ENTER",
    ("result entry window", "Øvelse"): "shown from the event number",
    ("result entry window", "Merke: vekt eller hekkhøyde"): "shown from event and birth year",
    ("result entry window", "Poeng"): "shown when «Resultat» is left",
    ("result entry window", "Øvelsene i gruppen"): "an event is chosen by its number",
    ("result entry window", "Resultatliste"): "a result is noted by «Noter resultat»",
}
for (where, name), reason in list(KEPT_FROM_TAB.items()):
    # The total report lies over the entry window, which stays behind it.
    if where == "result entry window":
        KEPT_FROM_TAB[("total report", name)] = reason


def check_window(program, window, where, order=True, focus_expected=True):
    """The names in a window and, where asked, its focus order."""
    check_names(window, where)
    if order:
        check_focus_order(program, window, where, focus_expected)


# --- the windows, by their keys -----------------------------------------------

MAIN = "Skriv rapport for veteranserien"
CHOOSER = "velg katalog"
REGISTRY = "VELG / SKRIV RAPPORT"
ENTRY = "SKRIV  RAPPORT"
SEASON = "Sesongresultater: beste lovlige rapport"
TABLES = "Serietabeller"
ABOUT = "PONTAREL"
EDITOR = "EDITOR - RAPPORT.TXT"


def showing(window, name):
    """Whether a control named `name` shows in `window` now."""
    return any(acc.name == name for acc in walk(window))


def open_and_check(program, menu_key, title, where):
    """Opens a window from the main window by its key and walks it. The key
    is sent once the main window is the active one again: the window manager
    gives it back after a dialog in its own time."""
    program.window(MAIN)
    key(menu_key)
    window = program.window(title)
    check_window(program, window, where)
    return window


def close_with_escape(program, title):
    key("Escape")
    program.gone(title)


def walk_main_window(program):
    main = program.window(MAIN)
    # The program's own window, not one more dialog.
    if main.getRole() != pyatspi.ROLE_FRAME:
        fault("main window: announced as %s, not as a window" % main.getRoleName())
    # Its menu is chosen by the keys 1 to 4; no control takes the focus.
    check_window(program, main, "main window", focus_expected=False)
    # The help and the statutes, each closed with Esc.
    for keys, text, where in ((("F1",), "Veiledning", "main window, help"),
                              (("s", "Alt"), "Statutter for veteranseriene",
                               "main window, statutes")):
        key(*keys)
        wait_for("«%s» shown" % text, lambda: showing(main, text))
        check_window(program, main, where, order=False)
        key("Escape")
        wait_for("«%s» closed" % text, lambda: not showing(main, text))

    open_and_check(program, "1", CHOOSER, "directory chooser")
    close_with_escape(program, CHOOSER)

    registry = open_and_check(program, "2", REGISTRY, "registry window")
    key("F1")
    wait_for("the registry's help", lambda: showing(registry, "Hjelp : "))
    check_window(program, registry, "registry window, help", order=False)
    key("Escape")
    wait_for("the registry's help closed", lambda: not showing(registry, "Hjelp : "))
    key("Escape")
    program.gone(REGISTRY)

    open_and_check(program, "4", TABLES, "committee's tables")
    close_with_escape(program, TABLES)

    program.window(MAIN)
    key("o", "Alt")
    about = wait_for("the about box", lambda: next(
        (w for w in program.windows() if w.name == ABOUT and w.getRole() == pyatspi.ROLE_DIALOG
         and has(w, pyatspi.STATE_ACTIVE)), None))
    check_window(program, about, "about box")
    key("Return")
    wait_for("the about box closed", lambda: not has(about, pyatspi.STATE_SHOWING))
    program.window(MAIN)


# --- the road of one result, through the bus ----------------------------------


def cells(table):
    """The texts of a table's cells, row by row, as the bus gives them."""
    t = table.queryTable()
    return [[(t.getAccessibleAt(r, c).name if t.getAccessibleAt(r, c) else "")
             for c in range(t.nColumns)] for r in range(t.nRows)]


def holds(table, text):
    return any(text in cell for row in cells(table) for cell in row)


def no_message_box(program, where):
    for window in program.windows():
        if window.getRole() == pyatspi.ROLE_ALERT and has(window, pyatspi.STATE_SHOWING):
            said = " ".join(a.name for a in walk(window) if a.getRole() == pyatspi.ROLE_LABEL)
            raise Stop("%s: a message box says «%s»" % (where, said))


def set_field(window, name, text):
    field = find(window, name, pyatspi.ROLE_TEXT)
    if not field.queryEditableText().setTextContents(text):
        raise Stop("«%s» refused its text" % name)
    wait_for("«%s» to read «%s»" % (name, text), lambda: text_of(field) == text)


def type_and_leave(program, where, name, text, leave):
    """Types `text` into the field with the focus, which must be `name`, and
    leaves it with the key `leave`, as the secretary does."""
    field = wait_for("the focus in «%s»" % name, lambda: (
        lambda f: f if f is not None and f.name == name else None)(program.focus()))
    field.queryEditableText().insertText(0, text, len(text))
    wait_for("«%s» to read «%s»" % (name, text), lambda: text in text_of(field))
    key(leave)
    wait_for("the focus to leave «%s»" % name, lambda: (
        lambda f: f is not None and key_of(f) != key_of(field))(program.focus()))
    no_message_box(program, where)


def road(program, session):
    main = program.window(MAIN)
    press(find(main, "Velg rapportkatalog"))
    chooser = program.window(CHOOSER)
    set_field(chooser, "Navn på ny rapportkatalog", "Veteraner")
    press(find(chooser, "Opprett ny rapportkatalog"))
    folder = os.path.join(session.reports, "Veteraner")
    wait_for("the new folder", lambda: os.path.isdir(folder))
    no_message_box(program, "new folder")
    # Into it: the list's last entry, and the space bar.
    folders = find(chooser, "Rapportkataloger")
    wait_for("the new folder in the list", lambda: any(
        item.name == "Veteraner" for item in children(folders)))
    folders.queryComponent().grabFocus()
    wait_for("the focus in the folder list", lambda: (
        lambda f: f is not None and f.name == "Rapportkataloger")(program.focus()))
    key("End")
    key("space")
    wait_for("the chooser in the new folder", lambda: showing(chooser, folder))
    press(find(chooser, "OK, bruk valgt katalog"))

    registry = program.window(REGISTRY)
    for name, text in (("Klubb eller lag", "Ørsta IL"), ("Divisjon", "2. div"),
                       ("Rapport per dato", "31.12.2025"), ("Kontaktperson", "Kari Nordmann"),
                       ("År", "2025")):
        set_field(registry, name, text)
    men = find(registry, "Menn", pyatspi.ROLE_RADIO_BUTTON)
    press(men)
    wait_for("«Menn» checked", lambda: has(men, pyatspi.STATE_CHECKED))
    press(find(registry, "Lagre rapportdata"))
    reports = find(registry, "Rapportene i katalogen")
    wait_for("the report in the registry's list", lambda: holds(reports, "2. div  Menn"))
    no_message_box(program, "saving the report")
    wait_for("RAPPORT.VSR", lambda: os.path.exists(os.path.join(folder, "RAPPORT.VSR")))
    press(find(registry, "Åpne rapport"))

    entry = program.window(ENTRY)
    check_window(program, entry, "result entry window", order=False)
    press(find(entry, "Øvelsesgruppe løp 1"))
    wait_for("the group «LØP 1»", lambda: showing(entry, "LØP 1"))
    where = "result entry window"
    for name, text, leave in (("Øvelsesnummer", "2", "Return"),
                              ("Utøver", "Ola Nordmann", "Down"),
                              ("Fødselsår", "1960", "Return"),
                              ("Resultat", "12,8", "Return"),
                              ("Sted", "Bislett", "Down"),
                              ("Dato", "0806", "Return")):
        type_and_leave(program, where, name, text, leave)
    note = wait_for("the focus on «Noter resultat»", lambda: (
        lambda f: f if f is not None and f.name == "Noter resultat" else None)(program.focus()))
    # The Tab order with a whole result in the fields: leaving a field
    # checks it, and these pass.
    check_focus_order(program, entry, where)
    no_message_box(program, where)
    press(note)
    results = find(entry, "Resultatliste")
    wait_for("the result in the result list", lambda: holds(results, "Ola Nordmann"))
    no_message_box(program, "noting the result")

    press(find(entry, "Lagre resultatene i gruppen"))
    group_file = os.path.join(folder, "RAPP11.VSR")

    def saved():
        with open(group_file, "rb") as f:
            return "Ola Nordmann".encode("cp1252") in f.read()
    wait_for("the result in the group file RAPP11.VSR", saved)
    no_message_box(program, "saving the group")

    press(find(entry, "Totalrapport"))
    listing = find(entry, "Totalrapport", pyatspi.ROLE_TABLE)
    wait_for("the result in the total report", lambda: holds(listing, "Ola Nordmann"))
    check_window(program, entry, "total report")
    no_message_box(program, "the total report")

    # The check against the statutes, a panel over the listing.
    press(find(entry, "Kontroll mot statuttene"))
    find(entry, "Funn i kontrollen")
    check_window(program, entry, "total report, check", order=False)
    press(find(entry, "Lukk kontrollen"))
    wait_for("the check closed", lambda: not showing(entry, "Funn i kontrollen"))

    # RAPPORT.TXT, and the editor on it.
    press(find(entry, "Skriv rapporten til tekstfil og åpne editoren"))
    editor = program.window(EDITOR)
    text = find(editor, "Tekst", pyatspi.ROLE_TEXT)
    wait_for("the result in the editor's text", lambda: "Ola Nordmann" in text_of(text))
    with open(os.path.join(folder, "RAPPORT.TXT"), "rb") as f:
        if "Ola Nordmann".encode("cp1252") not in f.read():
            fault("RAPPORT.TXT does not hold the result")
    check_window(program, editor, "editor")
    if "\t" in text_of(text):
        fault("editor: Tab went into the text as a character")
    press(find(editor, "Utskrift"))
    find(editor, "Lukk utskriftspanelet")
    check_window(program, editor, "editor, print panel", order=False)
    press(find(editor, "Lukk utskriftspanelet"))
    wait_for("the print panel closed", lambda: not showing(editor, "Lukk utskriftspanelet"))
    press(find(editor, "Avslutt editoren"))
    program.gone(EDITOR)

    # The season window, by its key, and closed by its own.
    entry = program.window(ENTRY)
    key("n", "Alt")
    season = program.window(SEASON)
    check_window(program, season, "season window")
    key("k", "Alt")
    program.gone(SEASON)

    entry = program.window(ENTRY)
    press(find(entry, "Avslutt"))
    program.gone(ENTRY)


def quit_program(program, session):
    """«AVSLUTT» in the main window ends the program, and well."""
    main = program.window(MAIN)
    press(find(main, "Avslutt programmet"))
    try:
        status = session.app_process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Stop("the program did not end on «AVSLUTT»")
    if status != 0:
        fault("the program ended with status %d" % status)


def main():
    global pyatspi
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 1 or not os.access(args[0], os.X_OK):
        print(__doc__)
        return 2
    session = Session(os.path.abspath(args[0]))
    program = Program()
    started = time.monotonic()
    try:
        session.start()
        try:
            import pyatspi as module
        except ImportError:
            print("SKIPPED: pyatspi is missing (Debian package python3-pyatspi; "
                  "scripts/setup.sh test installs it)")
            return SKIP
        pyatspi = module
        init_roles()
        session.start_program()
        program.attach()
        walk_main_window(program)
        road(program, session)
        quit_program(program, session)
    except Stop as stop:
        fault(str(stop))
        # Where the program stood, for the log.
        try:
            for window in program.windows():
                if has(window, pyatspi.STATE_SHOWING):
                    print("  showing: %s «%s»%s" % (
                        window.getRoleName(), window.name,
                        " (active)" if has(window, pyatspi.STATE_ACTIVE) else ""))
            print("  focus: " + describe(program.focus()))
        except Exception as error:
            print("  (the bus could not say where the program stood: %s)" % error)
    finally:
        session.stop(remove=False)
        output = session.program_output()
        if faults and output.strip():
            print("The program said:\n" + output)
        session.remove()
    print("%d faults, %.1f s" % (len(faults), time.monotonic() - started))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
