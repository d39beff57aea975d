#!/usr/bin/env python3
"""numwords in one real terminal on its own virtual display (Xvfb; for foot, sway's headless
output), read back by OCR.

Usage: real_terminal.py [--from-private-folder] NUMWORDS TERMINAL [OUT_DIR]

TERMINAL is one of the names in TERMINALS below. The terminal runs a shell that prints a line,
runs numwords, then prints its status; the test types as a person would (xdotool) and reads
the window's screenshots (xwd, then tesseract): the menu appears; Down, Down, Enter picks
English; 12, F5, Alt+E, 3 Enter shows `123 ->` (neither key types anything); 2147483647
Enter shows `2147483647 ->` and `MAX = 2147483647`; the keypad's 2 (Down) and Enter pick
French; F5, and then Alt+E, end the information screen; a resize too narrow for the menu
shows the size message and one back to a large window the menu; Quit leaves the shell's
lines as they were, with status 0, and nothing of the start-up questions on the screen.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The command line of each terminal, with {cmd} for the command's argv words and the window
# at 100 x 30 cells unless said otherwise.
TERMINALS = {
    "xterm-vt340": ["xterm", "-ti", "vt340", "-e", "{cmd}"],  # its default size, 80 x 24
    "xterm-vt340-100x40": ["xterm", "-ti", "vt340", "-geometry", "100x40", "-e", "{cmd}"],
    # 1296 x 988 pixels: room for the picture at 2 : 1, past xterm's largest sixel picture
    # (1000 x 1000, which xterm says when asked): 1 : 1.
    "xterm-vt340-216x76": ["xterm", "-ti", "vt340", "-geometry", "216x76", "-e", "{cmd}"],
    "mlterm": ["mlterm", "-g", "100x30", "-e", "{cmd}"],
    # mlterm's cells are 22 pixels high, no multiple of a sixel band's 6.
    "mlterm-120x45": ["mlterm", "-g", "120x45", "-e", "{cmd}"],
    "kitty": ["kitty", "--config", "NONE", "-o", "initial_window_width=100c",
              "-o", "initial_window_height=32c", "-o", "remember_window_size=no", "{cmd}"],
    # Its default window, 640 x 400 pixels (71 x 20 cells): too small for the picture.
    "kitty-default": ["kitty", "--config", "NONE", "-o", "remember_window_size=no", "{cmd}"],
    "konsole": ["konsole", "--separate", "--builtin-profile", "--hide-menubar",
                "--hide-tabbar", "-p", "TerminalColumns=100", "-p", "TerminalRows=32",
                "-e", "{cmd}"],
    "xfce4-terminal": ["xfce4-terminal", "--disable-server", "--hide-menubar",
                       "--geometry=100x30", "-x", "{cmd}"],
    "alacritty": ["alacritty", "--config-file", "/dev/null",
                  "-o", "window.dimensions.columns=100", "-o", "window.dimensions.lines=30",
                  "-e", "{cmd}"],
    "rxvt-unicode": ["urxvt", "-geometry", "100x30", "+sb", "-e", "{cmd}"],
    "st": ["stterm", "-g", "100x30", "-e", "{cmd}"],
    # The multiplexers cannot ask the xterm around them to send Alt as an Escape before the
    # key (its eighth bit otherwise, a Latin-1 letter in UTF-8), so it is set up as their
    # users set it.
    "tmux": ["xterm", "-ti", "vt340", "-xrm", "XTerm*metaSendsEscape: true", "-geometry",
             "100x31", "-e", "tmux", "-S", "{dir}/tmux", "-f", "/dev/null", "new-session", "{cmd}"],
    "screen": ["xterm", "-ti", "vt340", "-xrm", "XTerm*metaSendsEscape: true", "-geometry",
               "100x30", "-e", "screen", "-c", "/dev/null", "-S", "numwords-test", "{cmd}"],
    # Wayland only: under sway's headless output, run as a user who is not root (sway
    # refuses root); screenshots by grim, keys by wtype.
    "foot": ["foot", "-c", "/dev/null", "-W", "100x30", "{cmd}"],
}
NOBODY = 65534

BEFORE = "BEFORE THE RUN"
AFTER = "STATUS"


class failure(Exception):
    pass


def normal(text):
    """OCR's text with runs of blanks as one and its dashes as the hyphen."""
    for dash in ("\u2014", "\u2013", "--"):
        text = text.replace(dash, "-")
    return re.sub(r"[ \t]+", " ", text)


def start_display(folder):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1600x1000x24", "-nolisten", "tcp", "-nocursor"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(folder, "Xvfb.log"), "w"))
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as r:
        while not number.endswith(b"\n"):
            c = r.read(1)
            if not c:
                raise failure("Xvfb did not start")
            number += c
    return xvfb, ":" + number.decode().strip()


class session:
    def __init__(self, name, numwords, folder):
        self.name = name
        self.folder = folder
        self.env = dict(os.environ)
        home = os.path.join(folder, "home")
        for sub in ("", "/config", "/cache", "/data", "/screens"):
            os.makedirs(home + sub, mode=0o700, exist_ok=True)
        self.env.update(HOME=home, XDG_CONFIG_HOME=home + "/config",
                        XDG_CACHE_HOME=home + "/cache", XDG_DATA_HOME=home + "/data",
                        SCREENDIR=home + "/screens", LIBGL_ALWAYS_SOFTWARE="1",
                        OMP_THREAD_LIMIT="1")
        for name_ in ("NUMWORDS_GRAPHICS", "DBUS_SESSION_BUS_ADDRESS", "TMUX", "STY",
                      "WAYLAND_DISPLAY", "COLORTERM"):
            self.env.pop(name_, None)
        self.xvfb, self.display = start_display(folder)
        self.env["DISPLAY"] = self.display
        # The status as a word: OCR reads 0 as @ or O in some fonts.
        script = (f"printf '{BEFORE}\\n'; '{numwords}'; s=$?; "
                  f"if [ $s = 0 ]; then printf '{AFTER} GOOD\\n'; "
                  f"else printf '{AFTER} BAD %s\\n' $s; fi; exec sleep 600")
        command = []
        for word in TERMINALS[name]:
            if word == "{cmd}":
                command += ["sh", "-c", script]
            else:
                command.append(word.replace("{dir}", folder))
        self.terminal = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                         stderr=open(os.path.join(folder, "terminal.log"), "w"),
                                         start_new_session=True)
        self.window = None
        self.shots = 0

    def x(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              check=check, timeout=20).stdout

    def find_window(self):
        end = time.time() + 20
        while time.time() < end:
            out = self.x("xdotool", "search", "--onlyvisible", "--pid", str(self.terminal.pid),
                         check=False).split()
            if out:
                self.window = out[-1]
                self.x("xdotool", "mousemove", "--window", self.window, "20", "20")
                self.x("xdotool", "windowfocus", "--sync", self.window, check=False)
                return
            time.sleep(0.1)
        raise failure("no window")

    def text(self, wanted=()):
        """The window's screenshot read by OCR (scaled up 3 times, which tesseract reads
        best at these cell sizes)."""
        self.shots += 1
        shot = os.path.join(self.folder, f"shot{self.shots:02d}.png")
        try:
            xwd = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env,
                                 capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            return ""
        if xwd.returncode != 0:
            return ""
        # A window resized while xwd read it gives no picture: a shot to take again.
        if subprocess.run(["/usr/bin/convert", "xwd:-", shot], input=xwd.stdout,
                          capture_output=True, timeout=20).returncode != 0:
            return ""
        return self.read_shot(shot, wanted)

    def read_shot(self, shot, wanted):
        big = os.path.join(self.folder, "big.png")
        subprocess.run(["/usr/bin/convert", shot, "-colorspace", "Gray", "-resize", "300%", big], check=True,
                       timeout=20)
        # The page as a whole (-psm 3), then as sparse text (11), which finds the menu's
        # words in their box; runs of blanks as one, and OCR's dashes as the hyphen.
        out = ""
        for psm in ("3", "11"):
            if psm == "11" and wanted and all(w in normal(out) for w in wanted):
                break
            try:
                # One thread: tesseract's OpenMP threads only spin on a busy machine.
                out += subprocess.run(["tesseract", big, "-", "--psm", psm],
                                      capture_output=True, text=True, timeout=120,
                                      env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
            except subprocess.TimeoutExpired:
                pass
            out += "\n"
        with open(shot + ".txt", "w") as f:
            f.write(out)
        return normal(out)

    def wait_for(self, what, wanted, seconds=90):
        end = time.time() + seconds
        last = ""
        while time.time() < end:
            last = self.text(wanted)
            if all(w in last for w in wanted):
                return last
            time.sleep(0.3)
        raise failure(f"{what}: {wanted} not read in shot{self.shots:02d}.png; read:\n{last}")

    def keys(self, *names):
        self.x("xdotool", "key", "--delay", "80", *names)

    def resize(self, width, height):
        self.x("xdotool", "windowsize", self.window, str(width), str(height), check=False)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "80", text)

    def close(self):
        for p in (self.terminal,):
            try:
                os.killpg(p.pid, 9)
            except ProcessLookupError:
                pass
            p.wait()
        if self.name == "tmux":
            subprocess.run(["tmux", "-S", os.path.join(self.folder, "tmux"), "kill-server"],
                           env=self.env, capture_output=True)
        if self.name == "screen":
            subprocess.run(["screen", "-S", "numwords-test", "-X", "quit"], env=self.env,
                           capture_output=True)
        self.xvfb.kill()
        self.xvfb.wait()


def as_user():
    """The command prefix that runs sway and its clients as a user who is not root: nobody
    when the tests run as root, else the user running them."""
    if os.getuid() != 0:
        return []
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "--"]


def reachable_folder(owner):
    """A new folder of mode 700 that `owner` owns, made where every user may reach it (the
    system's temporary folder, not the build tree: a checkout under /root or a mktemp -d
    folder cannot be entered by anyone but its owner)."""
    def reachable(path):
        while os.stat(path).st_mode & 0o001:
            if path == os.path.dirname(path):
                return True
            path = os.path.dirname(path)
        return False

    base = tempfile.gettempdir()
    base = base if reachable(base) else "/tmp"
    folder = tempfile.mkdtemp(prefix="numwords-foot-", dir=base)
    if os.getuid() == 0:
        os.chown(folder, owner, owner)
    return folder


class wayland_session(session):
    """foot in sway's headless output, as a user who is not root. All that user runs or
    reads (its runtime folder, HOME, the configuration, numwords itself) is in a folder of
    its own outside the build tree; what the test keeps (screenshots, sway's log) is written
    here, by the test."""

    def __init__(self, name, numwords, folder):
        self.name = name
        self.folder = folder
        self.shots = 0
        self.window = None
        self.own = reachable_folder(NOBODY if os.getuid() == 0 else os.getuid())
        run_dir = os.path.join(self.own, "run")
        home = os.path.join(self.own, "home")
        program = os.path.join(self.own, "numwords")
        shutil.copy(numwords, program)
        # numwords links the shared library of its build tree, which that user may not reach
        # either: a copy of it goes beside the program.
        linked = subprocess.run(["ldd", numwords], capture_output=True, text=True).stdout
        for line in linked.splitlines():
            name, _, where = line.strip().partition(" => ")
            if name.startswith("libnumwords.so") and where.startswith("/"):
                shutil.copy(where.split(" (")[0], os.path.join(self.own, name))
        script = os.path.join(self.own, "run.sh")
        with open(script, "w") as f:
            f.write(f"printf '{BEFORE}\\n'; '{program}'; s=$?; "
                    f"if [ $s = 0 ]; then printf '{AFTER} GOOD\\n'; "
                    f"else printf '{AFTER} BAD %s\\n' $s; fi; exec sleep 600\n")
        config = os.path.join(self.own, "sway.conf")
        with open(config, "w") as f:
            # No Xwayland: it would hold X display numbers (and leave their sockets when sway
            # is killed) beside the other tests' Xvfb servers.
            f.write("xwayland disable\n"
                    "output HEADLESS-1 mode 1280x800\n"
                    "for_window [app_id=\"foot\"] floating enable\n"
                    f"exec foot -c /dev/null -W 100x30 sh {script}\n")
        for sub in (run_dir, home):
            os.makedirs(sub, mode=0o700)
        if os.getuid() == 0:
            for path in (run_dir, home, program, script, config):
                os.chown(path, NOBODY, NOBODY)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                    "XDG_RUNTIME_DIR": run_dir, "WLR_BACKENDS": "headless",
                    "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
                    "XDG_CONFIG_HOME": home, "XDG_CACHE_HOME": home,
                    "OMP_THREAD_LIMIT": "1", "LANG": "C.UTF-8", "LD_LIBRARY_PATH": self.own}
        # Started in its own folder: foot's shell starts where foot was started, and the
        # test's folder may be one that only root can enter.
        self.terminal = subprocess.Popen(
            as_user() + ["sway", "-c", config], env=self.env, cwd=self.own,
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "terminal.log"), "w"),
            start_new_session=True)
        self.xvfb = None

    def as_nobody(self, *args, check=True):
        return subprocess.run(as_user() + list(args), env=self.env, cwd=self.own,
                              capture_output=True, text=True, check=check,
                              timeout=20).stdout

    def find_window(self):
        run_dir = self.env["XDG_RUNTIME_DIR"]
        end = time.time() + 30
        while time.time() < end:
            names = os.listdir(run_dir)
            sockets = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc")]
            if sockets and ipc:
                self.env["WAYLAND_DISPLAY"] = sockets[0]
                self.env["SWAYSOCK"] = os.path.join(run_dir, ipc[0])
                tree = self.as_nobody("swaymsg", "-t", "get_tree", check=False)
                if '"app_id": "foot"' in tree:
                    self.window = True
                    return
            time.sleep(0.2)
        raise failure("no foot window")

    def geometry(self):
        import json
        tree = json.loads(self.as_nobody("swaymsg", "-t", "get_tree"))
        stack = [tree]
        while stack:
            node = stack.pop()
            if node.get("app_id") == "foot":
                r = node["rect"]
                return f"{r['x']},{r['y']} {r['width']}x{r['height']}"
            stack += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def text(self, wanted=()):
        self.shots += 1
        shot = os.path.join(self.folder, f"shot{self.shots:02d}.png")
        where = self.geometry()
        try:
            picture = subprocess.run(as_user() + ["grim", *(["-g", where] if where else []), "-"],
                                     env=self.env, capture_output=True, check=True,
                                     timeout=20).stdout
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
            return ""
        with open(shot, "wb") as f:
            f.write(picture)
        return self.read_shot(shot, wanted)

    def keys(self, *names):
        # A pause first: the compositor takes wtype's new keyboard map a moment after it
        # comes, and a key sent at once is lost.
        args = ["-s", "300"]
        for n in names:
            if n.startswith("alt+"):
                args += ["-M", "alt", "-k", n[4:], "-m", "alt", "-s", "80"]
            else:
                args += ["-k", n, "-s", "80"]
        self.as_nobody("wtype", *args)

    def type(self, text):
        self.as_nobody("wtype", "-s", "300", "-d", "80", text)

    def resize(self, width, height):
        self.as_nobody("swaymsg", f"[app_id=foot] resize set {width} {height}", check=False)

    def close(self):
        try:
            os.killpg(self.terminal.pid, 9)
        except ProcessLookupError:
            pass
        self.terminal.wait()
        shutil.rmtree(self.own, ignore_errors=True)


def run(name, numwords, folder):
    # The start-up, up to the menu, is the terminal's and the display's (a GL terminal on
    # Mesa's software renderer on a loaded machine, a display that refuses a client): a
    # terminal that shows no window, or dies or shows nothing before the menu, gets a second
    # display once, and the first start's trouble is printed. What follows the menu is the
    # program's and is never tried again.
    for attempt in (1, 2):
        where = folder if attempt == 1 else folder + "-again"
        os.makedirs(where, exist_ok=True)
        s = (wayland_session if name == "foot" else session)(name, numwords, where)
        try:
            s.find_window()
            s.wait_for("the menu", ["lbanian", "talian"], 60 if attempt == 1 else 90)
            break
        except failure as f:
            s.close()
            with open(os.path.join(where, "terminal.log"), errors="replace") as log:
                said = log.read()[-2000:]
            if attempt == 2:
                raise failure(f"{f}\nthe terminal said:\n{said}")
            print(f"{name}: first start: {f}\nthe terminal said:\n{said}\n(trying again)")
    try:
        time.sleep(1.2)  # the start-up questions' answers, or their wait, are over
        s.keys("Down", "Down", "Return")
        s.wait_for("English by the arrows", ["IN ENGLISH"])
        # F5 and Alt+E type nothing in the line: read as Escape they would clear it, read as
        # characters (Meta's eighth bit as "å", or "[15~") they would stand in the number.
        # That they are keys at all the information screen shows below.
        s.type("12")
        s.keys("F5", "alt+e")
        s.type("3")
        s.keys("Return")
        s.wait_for("F5 and Alt+E in the line", ["123 -> one hundred"])
        s.type("2147483647")
        s.keys("Return")
        s.wait_for("the translation", ["2147483647 ->", "MAX = 2147483647"])
        s.keys("Return")
        s.wait_for("the menu again", ["lbanian"])
        # The keypad's 2 (Down without Num Lock): from English down to French. wtype's
        # virtual keyboard has no keypad (foot gets neither KP_Down nor KP_2 as a keypad
        # key), so foot gets the arrow.
        s.keys("Down" if name == "foot" else "KP_Down", "Return")
        s.wait_for("French by the keypad", ["IN FRENCH"])
        s.keys("Return")
        s.wait_for("the menu again", ["lbanian"])
        # F5 and Alt+E each end the information screen, as any key does; an F-key or an Alt
        # form the program did not read would leave it there, and Alt+E read as Escape, E
        # would pick English. (F1 and F11 are xfce4-terminal's own: help, full screen.)
        for key in ("F5", "alt+e"):
            s.keys("n")
            s.wait_for("the information screen", ["utility"])
            s.keys(key)
            s.wait_for(f"the menu after {key} on the information screen", ["lbanian"])
        # A resize redraws for the new size: too narrow for the menu (at most 41 columns in
        # every terminal here), the program says what it needs ("needs 47x16"); large again,
        # the menu is back. (Not too low: xterm would push the shell's lines out at the top.)
        s.resize(250, 700)
        s.wait_for("the size message after a resize", ["needs"])
        s.resize(900, 700)
        s.wait_for("the menu after a resize", ["lbanian"])
        s.keys("q")
        # GNU screen has no alternate screen by default: the shell's line before the run is
        # gone there, but so is everything of the program's.
        back = [AFTER + " GOOD"] + ([] if name == "screen" else [BEFORE])
        last = s.wait_for("the shell after Quit", back)
        for trace in ("Gi=31", "AAAA", "_G", '"1;1', "lbanian", "talian"):
            if trace in last:
                raise failure(f"a trace of the start-up questions: {trace!r} in\n{last}")
    finally:
        s.close()


def main():
    """With --from-private-folder first, numwords and the run's folder are put in a new
    folder that only this user may enter, as a checkout under /root or in a mktemp -d folder
    is, and the run's files copied to OUT_DIR at the end."""
    args = sys.argv[1:]
    private = bool(args) and args[0] == "--from-private-folder"
    if private:
        args = args[1:]
    numwords, name = os.path.abspath(args[0]), args[1]
    for program in [TERMINALS[name][0]] + (["sway", "grim", "wtype"] if name == "foot" else []):
        if shutil.which(program) is None:
            print(f"{name}: skipped: {program} is not installed")
            return 77
    out = args[2] if len(args) > 2 else tempfile.mkdtemp(prefix="numwords-term-")
    if private:
        where = tempfile.mkdtemp(prefix="numwords-private-")  # mode 700
        shutil.copy(numwords, where)
        numwords = os.path.join(where, os.path.basename(numwords))
        folder = os.path.join(where, "out", name)
        kept = os.path.join(out, name + "-from-private-folder")
    else:
        folder = os.path.join(out, name)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.rmtree(folder + "-again", ignore_errors=True)
    os.makedirs(folder)
    started = time.time()
    try:
        run(name, numwords, folder)
    except failure as f:
        print(f"{name}: FAILED: {f}\n(screenshots in {kept if private else folder})")
        return 1
    finally:
        if private:
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(os.path.dirname(folder), kept)
            shutil.rmtree(where, ignore_errors=True)
    print(f"{name}: passed in {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
