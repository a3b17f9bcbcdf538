#!/usr/bin/python3
"""Partner bridge: offers the spreadsheet partner (EXCEL) and the word processor partner (WINWORD)
on Karvel's link transport and carries their commands out in a LibreOffice over UNO (headless, or
with its windows where there is a desktop).

Started by Karvel with an argument vector:
  kvbridge.py --pipe NAME --socket-folder DIR --owner-pid PID --service EXCEL --service WINWORD [--visible]

The link transport: one Unix-domain stream socket per service in DIR, named SERVICE@PID, reachable
by this user only; every connection is checked to come from the same user. Messages are frames: a
32-bit length, then kind (1 byte), sequence (32 bits), code (32 bits), the count of texts (1 byte)
and each text as a 32-bit length and its bytes; numbers little-endian; texts Windows-1252.

Topics: "System" takes commands; a sheet "[book.ods]Sheet1" (or with its folder) offers cell ranges
"R1C1:R2C2" to request, follow (advise) and poke; a workbook's file name or a document's full path
answers a connect when that document is open. The bridge ends when its owner is gone and closes the
LibreOffice it spoke to.

The user's own road for the planning program's links: the bridge adds "Paste Link from Karvel" to the
Edit menu of Calc and Writer, beside Paste Special, and serves its command (PASTE_LINK_URL) in every
document window. The command asks the planning program which of its figures is on the clipboard (its
command topic "System", item "Clipboard") and pastes that figure as a link at the selected cell of a
sheet, or at the cursor of a text.
"""

import argparse
import os
import re
import select
import signal
import socket
import struct
import sys
import time

import threading

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.document import XDocumentEventListener
from com.sun.star.frame import XDispatch, XDispatchProviderInterceptor, FeatureStateEvent

K_CONNECT, K_ADVSTART, K_ADVSTOP, K_REQUEST, K_EXECUTE, K_POKE, K_TERMINATE, K_REPLY, K_ADVDATA = range(1, 10)
DDE_FACK = 0x8000
MAX_FRAME = 16 << 20
POLL_SECONDS = 0.25


def log(text):
    sys.stderr.write("kvbridge: %s\n" % text)
    sys.stderr.flush()


def enc(text):
    return text.encode("cp1252", errors="replace")


def dec(data):
    return data.decode("cp1252", errors="replace")


def frame(kind, seq, code, texts):
    body = struct.pack("<BIIB", kind, seq, code, len(texts))
    for t in texts:
        body += struct.pack("<I", len(t)) + t
    return struct.pack("<I", len(body)) + body


def receive(sock):
    """What has arrived on a socket; b"" when its other side is gone."""
    try:
        return sock.recv(65536)
    except OSError:
        return b""


def take_frame(buf):
    """(frame or None, rest, bad)"""
    if len(buf) < 4:
        return None, buf, False
    (length,) = struct.unpack_from("<I", buf, 0)
    if length < 10 or length > MAX_FRAME:
        return None, buf, True
    if len(buf) < 4 + length:
        return None, buf, False
    kind, seq, code, count = struct.unpack_from("<BIIB", buf, 4)
    at, end = 14, 4 + length
    texts = []
    for _ in range(count):
        if end - at < 4:
            return None, buf, True
        (n,) = struct.unpack_from("<I", buf, at)
        at += 4
        if n > end - at:
            return None, buf, True
        texts.append(bytes(buf[at:at + n]))
        at += n
    if at != end:
        return None, buf, True
    return (kind, seq, code, texts), buf[end:], False


# ---- cell references ---------------------------------------------------------------------------
RANGE_RE = re.compile(r"^R(\d+)C(\d+)(?::R(\d+)C(\d+))?$", re.I)


def parse_range(item):
    m = RANGE_RE.match(item.strip())
    if not m:
        return None
    r1, c1 = int(m.group(1)), int(m.group(2))
    r2, c2 = (int(m.group(3)), int(m.group(4))) if m.group(3) else (r1, c1)
    if min(r1, c1, r2, c2) < 1 or r2 < r1 or c2 < c1 or r2 > 1048576 or c2 > 16384:
        return None
    return r1, c1, r2, c2


# ---- command strings ----------------------------------------------------------------------------
def parse_string(text, i):
    """A quoted string from text[i] == '"' on (an inner quote doubled): (value, next) or None."""
    n, value = len(text), []
    i += 1
    while True:
        if i >= n:
            return None
        if text[i] == '"':
            if i + 1 < n and text[i + 1] == '"':
                value.append('"')
                i += 2
                continue
            return "".join(value), i + 1
        value.append(text[i])
        i += 1


def blanks(text, i):
    while i < len(text) and text[i] == " ":
        i += 1
    return i


def parse_value(text, i, stops):
    """A quoted string or a bare word up to one of `stops`, blanks around it skipped:
    (value, next) or None."""
    i = blanks(text, i)
    if i < len(text) and text[i] == '"':
        v = parse_string(text, i)
        return None if v is None else (v[0], blanks(text, v[1]))
    j = i
    while j < len(text) and text[j] not in stops:
        if text[j] == '"':
            v = parse_string(text, j)
            if v is None:
                return None
            j = v[1]
            continue
        j += 1
    return text[i:j].strip(), j


def parse_commands(text):
    """Bracketed calls one after another, each "[Name(arg, ...)]" (spreadsheet macro functions) or
    "[Name arg, .Key = value, .Flag]" (word processor statements); arguments are quoted strings (a
    quote inside doubled) or bare words. A list of (NAME, positional, named), or None when the text
    is not of that form."""
    calls, i, n = [], 0, len(text)
    word = re.compile(r"[A-Za-z][A-Za-z0-9_.$]*")
    while True:
        while i < n and text[i] in " \t":
            i += 1
        if i >= n:
            return calls
        if text[i] != "[":
            return None
        m = word.match(text, i + 1)
        if not m:
            return None
        name, i = m.group(0).upper(), m.end()
        args, named = [], {}
        parens = i < n and text[i] == "("
        if parens:
            i += 1
        # Arguments up to ")" (then "]") or up to "]", separated by commas.
        end = ")" if parens else "]"
        while True:
            i = blanks(text, i)
            if i >= n:
                return None
            if text[i] == end:
                break
            if not parens and text[i] == ".":
                m = word.match(text, i + 1)
                if not m:
                    return None
                key, i, value = m.group(0).upper(), blanks(text, m.end()), True
                if i < n and text[i] == "=":
                    v = parse_value(text, i + 1, ",]")
                    if v is None:
                        return None
                    value, i = v
                named[key] = value
            else:
                v = parse_value(text, i, ",)]" if parens else ",]")
                if v is None:
                    return None
                args.append(v[0])
                i = v[1]
            if i < n and text[i] == ",":
                i += 1
            elif i >= n or text[i] != end:
                return None
        if parens:
            i += 1
        if i >= n or text[i] != "]":
            return None
        calls.append((name, args, named))
        i += 1


def process_alive(pid):
    """Whether a process of that number runs (one of another user counts as running)."""
    if pid <= 0:
        return False
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def lock_file_of(path):
    """The lock file an office program keeps beside a document it has open."""
    folder, name = os.path.split(path)
    return os.path.join(folder, ".~lock." + name + "#")


def kind_of(doc):
    return "sheet" if hasattr(doc, "getSheets") else "text"


def service_kind(service):
    """The documents a service plays with: the word processor's texts, the spreadsheet's sheets."""
    return "text" if (service or "").upper() == "WINWORD" else "sheet"


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Office:
    """The documents of the LibreOffice this bridge speaks to."""

    def __init__(self, pipe, timeout, visible=False):
        # With a desktop the documents open in windows the user sees; headless they stay hidden.
        self.visible = visible
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.desktop = self.ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)
        self.active = {}  # kind ("sheet" or "text") -> full path of the active document of that kind
        self.on_open = None  # told of every document this bridge opens

    def documents(self):
        out = {}
        comps = self.desktop.getComponents().createEnumeration()
        while comps.hasMoreElements():
            doc = comps.nextElement()
            try:
                url = doc.getURL()
            except Exception:
                continue
            if url:
                out[uno.fileUrlToSystemPath(url)] = doc
        return out

    def find(self, name):
        """A document by its full path or its file name (letter case ignored)."""
        want = name.upper()
        for path, doc in self.documents().items():
            if path.upper() == want or os.path.basename(path).upper() == want:
                return path, doc
        return None, None

    def open(self, path):
        if not os.path.isabs(path) or not os.path.isfile(path):
            return False
        found, doc = self.find(path)
        if doc is None and os.path.exists(lock_file_of(path)):
            # Another office program holds the document open: loading it here would stop at the
            # question whether to open it anyway, with nobody to answer it for the planning
            # program. It is refused; the planning program tells the user.
            log("%s is open in another office program" % path)
            return False
        if doc is None:
            # Documents are opened with their macros off and their own outside links left alone: a
            # linked workbook is data, never code, and fetches nothing by itself. On a desktop a
            # document the planning program opens is loaded out of sight and then goes to the task
            # bar at once: its window never takes the focus, so the keys the user goes on typing
            # reach the planning program, and the user brings the window up when wanted.
            doc = self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0,
                                                    (prop("Hidden", True), prop("MacroExecutionMode", 0),
                                                     prop("UpdateDocMode", 0)))
            if doc is None:
                return False
            if self.visible:
                try:
                    window = doc.getCurrentController().getFrame().getContainerWindow()
                    window.setVisible(True)
                    window.IsMinimized = True
                except Exception as e:
                    log("%s was not shown minimized: %s" % (path, e))
            found = path
            if self.on_open:
                self.on_open(found, doc)
        self.active[kind_of(doc)] = found
        return True

    def sheet(self, topic):
        """The sheet a topic "[book]sheet" (a folder before "[" allowed) names, or None."""
        m = re.match(r"^(.*)\[([^\]]+)\](.+)$", topic)
        if not m:
            return None, None, None
        folder, book, name = m.group(1), m.group(2), m.group(3)
        path, doc = self.find(os.path.join(folder, book) if folder else book)
        if doc is None or not hasattr(doc, "getSheets"):
            return None, None, None
        sheets = doc.getSheets()
        if not sheets.hasByName(name):
            return None, None, None
        return path, doc, sheets.getByName(name)


def range_text(sheet, rng):
    r1, c1, r2, c2 = rng
    lines = []
    for r in range(r1 - 1, r2):
        lines.append("\t".join(sheet.getCellByPosition(c, r).getString() for c in range(c1 - 1, c2)))
    return "\r\n".join(lines) + "\r\n"


NUMBER_RE = re.compile(r"^\(?-?\$?[0-9,]*\.?[0-9]+\)?$")


def set_cell(sheet, row, col, value, formulas=True):
    """A formula (only where the user's own program pokes or sends one: `formulas`), a number
    (thousands separators, a dollar sign and parentheses for a negative amount allowed, as amounts
    are shown) or a text. A text is stored as text, whatever it begins with: Calc never evaluates
    it."""
    cell = sheet.getCellByPosition(col - 1, row - 1)
    text = value.rstrip("\r\n")
    if formulas and text.startswith("="):
        cell.setFormula(text)
        return
    plain = text.strip()
    if NUMBER_RE.match(plain) and (plain.startswith("(") == plain.endswith(")")):
        number = float(plain.strip("()").replace(",", "").replace("$", ""))
        cell.setValue(-number if plain.startswith("(") else number)
    else:
        cell.setString(text)


def unwrap_field_path(text):
    """A path as a field code writes it, without the quotes around a path that holds a blank."""
    return text[1:-1] if len(text) > 1 and text[0] == '"' and text[-1] == '"' else text


PATH_CHARS = "_-./\\~"


def continues_path(before, after):
    """The text beside a found path makes it part of a longer one: a name character or a folder
    separator touches it, or a dot that an extension follows."""
    if before[-1:] and (before[-1:].isalnum() or before[-1:] in PATH_CHARS):
        return True
    first, second = after[:1], after[1:2]
    if first and (first.isalnum() or (first in PATH_CHARS and first != ".")):
        return True
    return first == "." and bool(second) and (second.isalnum() or second in "_-")


def replace_whole_paths(doc, old, new, match_case):
    """The plan's old path replaced by the new one in a document's text wherever it stands as a
    whole path, never inside a longer one (/plans/smith.kv.old keeps its name)."""
    if not old:
        return
    d = doc.createSearchDescriptor()
    d.setSearchString(old)
    d.SearchCaseSensitive = match_case
    found = doc.findAll(d)
    for i in reversed(range(found.getCount())):
        rng = found.getByIndex(i)
        text = rng.getText()
        before = text.createTextCursorByRange(rng.getStart())
        before.goLeft(1, True)
        after = text.createTextCursorByRange(rng.getEnd())
        after.goRight(2, True)
        if not continues_path(before.getString(), after.getString()):
            rng.setString(new)


# The spreadsheet's first sixteen colour indexes, as the program's palette maps to them.
PALETTE = {1: 0x000000, 2: 0xFFFFFF, 3: 0xFF0000, 4: 0x00FF00, 5: 0x0000FF, 6: 0xFFFF00, 7: 0xFF00FF, 8: 0x00FFFF,
           9: 0x800000, 10: 0x008000, 11: 0x000080, 12: 0x808000, 13: 0x800080, 14: 0x008080, 15: 0xC0C0C0,
           16: 0x808080}
AUTOMATIC = -1


def palette_colour(text):
    try:
        return PALETTE.get(int(str(text).strip()))
    except ValueError:
        return None


def paint_range(sheet, rng, colour, paint):
    """The font colour of the range's cells: the link colour, or automatic again where a cell
    shows the link colour (a colour of the user's own stays)."""
    r1, c1, r2, c2 = rng
    for r in range(r1 - 1, r2):
        for c in range(c1 - 1, c2):
            cell = sheet.getCellByPosition(c, r)
            if paint:
                cell.CharColor = colour
            elif cell.CharColor == colour:
                cell.CharColor = AUTOMATIC


PASTE_LINK_URL = "vnd.karvel.link:PasteLink"
PASTE_LINK_LABEL = "Paste Link from ~Karvel"
MENU_MODULES = ("com.sun.star.sheet.SpreadsheetDocument", "com.sun.star.text.TextDocument")
MENUBAR = "private:resource/menubar/menubar"


def menu_entry(entry, name):
    for p in entry:
        if p.Name == name:
            return p.Value
    return None


def add_paste_link_to_menus(ctx):
    """Edit > Paste Link from Karvel in Calc's and Writer's menus, right after Paste Special; the
    profile is the one the planning program made for this office, so no other profile changes."""
    supplier = ctx.ServiceManager.createInstanceWithContext(
        "com.sun.star.ui.ModuleUIConfigurationManagerSupplier", ctx)
    for module in MENU_MODULES:
        try:
            manager = supplier.getUIConfigurationManager(module)
            bar = manager.getSettings(MENUBAR, True)
            edit = None
            for i in range(bar.getCount()):
                if menu_entry(bar.getByIndex(i), "CommandURL") == ".uno:EditMenu":
                    edit = menu_entry(bar.getByIndex(i), "ItemDescriptorContainer")
            if edit is None:
                continue
            at = edit.getCount()
            for i in range(edit.getCount()):
                url = menu_entry(edit.getByIndex(i), "CommandURL")
                if url == PASTE_LINK_URL:
                    at = -1
                    break
                if url in (".uno:PasteSpecialMenu", ".uno:PasteSpecial"):
                    at = i + 1
            if at < 0:
                continue
            entry = (prop("CommandURL", PASTE_LINK_URL), prop("Label", PASTE_LINK_LABEL), prop("Type", 0))
            uno.invoke(edit, "insertByIndex", (at, uno.Any("[]com.sun.star.beans.PropertyValue", entry)))
            manager.replaceSettings(MENUBAR, bar)
            manager.store()
        except Exception as e:
            log("the Edit menu of %s did not take Paste Link: %s" % (module, e))


class Paste_Link_Command(unohelper.Base, XDispatchProviderInterceptor, XDispatch):
    """The command of Paste Link from Karvel in one document window; every other command goes on to
    the window's own. The office calls it on a thread of its own: a dispatch is handed to the
    bridge's loop, which carries it out."""

    def __init__(self, frame, bridge):
        self.frame = frame
        self.bridge = bridge
        self.slave = None
        self.master = None

    # XDispatchProviderInterceptor
    def getSlaveDispatchProvider(self):
        return self.slave

    def setSlaveDispatchProvider(self, slave):
        self.slave = slave

    def getMasterDispatchProvider(self):
        return self.master

    def setMasterDispatchProvider(self, master):
        self.master = master

    def queryDispatch(self, url, target, flags):
        if url.Complete == PASTE_LINK_URL:
            return self
        return self.slave.queryDispatch(url, target, flags) if self.slave else None

    def queryDispatches(self, requests):
        return tuple(self.queryDispatch(r.FeatureURL, r.FrameName, r.SearchFlags) for r in requests)

    # XDispatch
    def dispatch(self, url, arguments):
        if url.Complete == PASTE_LINK_URL:
            self.bridge.request_paste_link(self.frame)

    def addStatusListener(self, listener, url):
        state = FeatureStateEvent()
        state.FeatureURL = url
        state.IsEnabled = True
        state.Source = self
        try:
            listener.statusChanged(state)
        except Exception:
            pass

    def removeStatusListener(self, listener, url):
        pass


class Window_Watch(unohelper.Base, XDocumentEventListener):
    """Every document window that opens takes the Paste Link command."""

    def __init__(self, bridge):
        self.bridge = bridge

    def documentEventOccured(self, event):
        if event.EventName in ("OnNew", "OnLoad", "OnViewCreated"):
            try:
                self.bridge.serve_paste_link(event.Source.getCurrentController().getFrame())
            except Exception:
                pass

    def disposing(self, source):
        pass


class Planner_Link:
    """A link of a document to figures the planning program serves ("KVWIN|plan path!Link(n)"),
    followed over a conversation of its own; every text it receives is written at its anchor."""

    def __init__(self, name, path, sheet, row, col):
        self.name, self.path, self.sheet, self.row, self.col = name, path, sheet, row, col
        # The partner the planning program sees: the spreadsheet for a sheet, else the word processor.
        self.program = "EXCEL" if sheet else "WINWORD"
        self.sock = None
        self.inbuf = b""
        self.seq = 0
        self.size = (1, 1)  # rows and columns of the text last written

    def parts(self):
        m = re.match(r"^([^|]+)\|(.*)!([^!]+)$", self.name)
        return (m.group(1), m.group(2), m.group(3)) if m else (None, None, None)


class Conversation:
    def __init__(self, sock):
        self.sock = sock
        self.inbuf = b""
        self.topic = None
        self.service = None
        self.advised = {}  # item (upper) -> (item as named, last text sent)


class Bridge:
    def __init__(self, office, folder, services, owner):
        self.office = office
        self.folder = folder
        self.owner = owner
        self.listeners = {}
        self.conversations = {}
        self.selection = {}  # kind -> (path, sheet name, range text) last selected or pasted into
        self.planner_links = []  # Planner_Link
        self.macro = None  # the temporary macro sheet of an update: cell -> formula
        self.refusal = ""  # why the last call on a link's block was refused
        office.on_open = self.opened
        self.ready_folder()
        for service in services:
            self.listen(service)
        # Paste Link from Karvel: the menus, the command in each window, and the pastes the office's
        # threads hand over (the wake pipe stops the loop's wait).
        self.paste_requests = []
        self.paste_lock = threading.Lock()
        self.wake_read, self.wake_write = os.pipe()
        os.set_blocking(self.wake_read, False)
        self.served_frames = []
        add_paste_link_to_menus(office.ctx)
        frames = office.desktop.getFrames()
        for i in range(frames.getCount()):
            self.serve_paste_link(frames.getByIndex(i))
        try:
            broadcaster = office.ctx.getValueByName("/singletons/com.sun.star.frame.theGlobalEventBroadcaster")
            self.window_watch = Window_Watch(self)
            broadcaster.addDocumentEventListener(self.window_watch)
        except Exception as e:
            log("windows opened later get no Paste Link: %s" % e)

    def opened(self, path, doc):
        self.restore_planner_links(path, doc)
        try:
            self.serve_paste_link(doc.getCurrentController().getFrame())
        except Exception:
            pass

    def serve_paste_link(self, frame):
        """The window serves Paste Link from Karvel (once)."""
        if frame is None:
            return
        with self.paste_lock:
            for served in self.served_frames:
                if served == frame:
                    return
            self.served_frames.append(frame)
        frame.registerDispatchProviderInterceptor(Paste_Link_Command(frame, self))

    def request_paste_link(self, frame):
        with self.paste_lock:
            self.paste_requests.append(frame)
        try:
            os.write(self.wake_write, b"p")
        except OSError:
            pass

    def paste_link_requests(self):
        try:
            while os.read(self.wake_read, 64):
                pass
        except OSError:
            pass
        with self.paste_lock:
            requests, self.paste_requests = self.paste_requests, []
        for frame in requests:
            try:
                if not self.paste_link_from_program(frame):
                    log("Paste Link from Karvel linked nothing")
            except Exception as e:
                log("Paste Link from Karvel failed: %s" % e)

    def paste_link_from_program(self, frame):
        """The user's Paste Link from Karvel in a window: the figure the planning program has on the
        clipboard goes as a link to the selected cell of the sheet, or to the text's cursor."""
        controller = frame.getController()
        doc = controller.getModel() if controller else None
        if doc is None or not doc.getURL():
            # A document never saved has no name for the link to follow: the copy of the planning
            # program whose figure is on the clipboard tells the user (this bridge's own, when none).
            self.tell_program("Unsaved", self.program_clipboard(with_server=True)[1])
            return True
        path = uno.fileUrlToSystemPath(doc.getURL())
        reference = self.program_clipboard()
        if not reference:
            # No figure of the plan was copied: the program tells the user.
            self.tell_program("NoFigure")
            return True
        if hasattr(doc, "getSheets"):
            selection = controller.getSelection()
            if hasattr(selection, "getCellAddress"):
                a = selection.getCellAddress()
                row, col, index = a.Row, a.Column, a.Sheet
            elif hasattr(selection, "getRangeAddress"):
                a = selection.getRangeAddress()
                row, col, index = a.StartRow, a.StartColumn, a.Sheet
            else:
                return False
            sheet = doc.getSheets().getByIndex(index).getName()
            return self.paste_link(doc, path, reference, sheet, "R%dC%d" % (row + 1, col + 1))
        cursor = controller.getViewCursor() if hasattr(controller, "getViewCursor") else None
        return self.paste_link(doc, path, reference, None, None, cursor)

    def own_program_server(self):
        """The socket of the planning program that started this bridge."""
        return "KVWIN@%d" % self.owner

    def tell_program(self, item, server=None):
        """A refusal the planning program shows the user, asked on its command topic: of the copy
        whose server is named, else of the copy that started this bridge."""
        link = Planner_Link("KVWIN|System!" + item, "", None, 0, 0)
        try:
            if self.connect_first(link, "KVWIN", "System", [server or self.own_program_server()]):
                self.ask(link, K_REQUEST, 1, [item.encode()], want_text=True)
                return
        except OSError as e:
            log("the planning program could not be told: %s" % e)
        finally:
            self.close_planner_link(link)
        log("Paste Link from Karvel was refused and no planning program answered")

    def program_clipboard(self, with_server=False):
        """The planning program's figure on the clipboard ("KVWIN|plan!Link(n)"), asked of each
        running copy of the planning program on its command topic in turn, the one that started this
        bridge first; "" when none has one. With the server: (figure, socket of the copy whose
        figure it is, None when none)."""
        own = self.own_program_server()
        servers = [own] + [s for s in self.program_servers("KVWIN") if s != own]
        for server in servers:
            link = Planner_Link("KVWIN|System!Clipboard", "", None, 0, 0)
            try:
                if self.connect_first(link, "KVWIN", "System", [server]):
                    answer = self.ask(link, K_REQUEST, 1, [b"Clipboard"], want_text=True)
                    if answer is not None:
                        text = answer[0].split("\0")[0].strip()
                        if text:
                            return (text, server) if with_server else text
            except OSError as e:
                log("the planning program did not tell its clipboard: %s" % e)
            finally:
                self.close_planner_link(link)
        return ("", None) if with_server else ""

    def ready_folder(self):
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        st = os.lstat(self.folder)
        if st.st_uid != os.geteuid() or (st.st_mode & 0o077) or not os.path.isdir(self.folder):
            raise SystemExit("the link folder %s is not a folder of this user's alone" % self.folder)

    def listen(self, service):
        name = "".join(ch if (ch.isascii() and (ch.isalnum() or ch in "_-")) else "%%%02X" % ord(ch)
                       for ch in service.upper())
        path = os.path.join(self.folder, "%s@%d" % (name, os.getpid()))
        try:
            os.unlink(path)
        except FileNotFoundError:
            pass
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        old = os.umask(0o077)
        try:
            s.bind(path)
        finally:
            os.umask(old)
        os.chmod(path, 0o600)
        s.listen(16)
        s.setblocking(False)
        self.listeners[s] = (service, path)

    def close(self):
        for s, (service, path) in self.listeners.items():
            try:
                os.unlink(path)
            except OSError:
                pass
            s.close()
        for c in list(self.conversations.values()):
            c.sock.close()

    def owner_alive(self):
        try:
            os.kill(self.owner, 0)
            return True
        except ProcessLookupError:
            return False
        except PermissionError:
            return True

    def run(self):
        while self.owner_alive():
            socks = list(self.listeners) + [c.sock for c in self.conversations.values()]
            socks += [l.sock for l in self.planner_links if l.sock]
            readable, _, _ = select.select(socks + [self.wake_read], [], [], POLL_SECONDS)
            if self.paste_requests or self.wake_read in readable:
                self.paste_link_requests()
            for s in readable:
                if s == self.wake_read:
                    continue
                if s in self.listeners:
                    self.accept(s)
                elif s.fileno() in self.conversations:
                    self.read(self.conversations[s.fileno()])
                else:
                    for link in self.planner_links:
                        if link.sock is s:
                            self.read_planner_link(link)
            self.advise_changes()

    def accept(self, listener):
        try:
            s, _ = listener.accept()
        except BlockingIOError:
            return
        pid, uid, gid = struct.unpack("3i", s.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i")))
        if uid != os.geteuid():
            log("a connection from a process of another user was refused")
            s.close()
            return
        s.setblocking(True)
        s.settimeout(5)
        self.conversations[s.fileno()] = Conversation(s)

    def drop(self, conv):
        self.conversations.pop(conv.sock.fileno(), None)
        conv.sock.close()

    def send(self, conv, kind, seq, code, texts):
        try:
            conv.sock.sendall(frame(kind, seq, code, texts))
        except OSError:
            self.drop(conv)

    def read(self, conv):
        data = receive(conv.sock)
        if not data:
            self.drop(conv)
            return
        conv.inbuf += data
        while conv.sock.fileno() in self.conversations:
            f, conv.inbuf, bad = take_frame(conv.inbuf)
            if bad:
                log("a malformed message was dropped and its connection closed")
                self.drop(conv)
                return
            if f is None:
                return
            try:
                self.handle(conv, *f)
            except Exception as e:  # a failing partner call refuses the transaction, the bridge goes on
                log("%s failed: %s" % (f[0], e))
                self.send(conv, K_REPLY, f[1], 0, [])

    def topic_ok(self, topic):
        if topic.upper() == "SYSTEM":
            return True
        if self.office.sheet(topic)[2] is not None:
            return True
        return self.office.find(topic)[1] is not None

    def handle(self, conv, kind, seq, code, texts):
        text = lambda i: dec(texts[i]) if i < len(texts) else ""
        if conv.topic is None and kind != K_CONNECT:
            self.drop(conv)
            return
        if kind == K_CONNECT:
            ok = conv.topic is None and self.topic_ok(text(1))
            self.send(conv, K_REPLY, seq, 1 if ok else 0, [])
            if ok:
                conv.service, conv.topic = text(0), text(1)
            else:
                self.drop(conv)
        elif kind == K_TERMINATE:
            self.drop(conv)
        elif kind == K_ADVSTART:
            current = self.item_text(conv, text(0))
            ok = current is not None
            if ok:
                conv.advised[text(0).upper()] = (text(0), current)
            self.send(conv, K_REPLY, seq, 1 if ok else 0, [])
        elif kind == K_ADVSTOP:
            conv.advised.pop(text(0).upper(), None)
            self.send(conv, K_REPLY, seq, 1, [])
        elif kind == K_REQUEST:
            value = self.item_text(conv, text(0))
            self.send(conv, K_REPLY, seq, 1 if value is not None else 0, [] if value is None else [enc(value)])
        elif kind == K_POKE:
            ok = self.poke(conv, text(0), text(1))
            self.send(conv, K_REPLY, seq, DDE_FACK if ok else 0, [])
            self.advise_changes()
        elif kind == K_EXECUTE:
            ok = self.execute(conv, text(0))
            self.send(conv, K_REPLY, seq, DDE_FACK if ok else 0, [])
            self.advise_changes()
        else:
            self.drop(conv)

    def item_text(self, conv, item):
        if conv.topic.upper() == "SYSTEM":
            if item.upper() == "SELECTION" and service_kind(conv.service) in self.selection:
                path, sheet, rng = self.selection[service_kind(conv.service)]
                if sheet is None:
                    return path  # the word processor names its document
                folder, book = os.path.split(path)
                return "%s|%s/[%s]%s!%s" % (conv.service.upper(), folder, book, sheet, rng)
            if item.upper() == "LINKSOURCES":
                path, doc = self.target(conv)
                return None if doc is None else "\t".join(self.link_sources(path, doc))
            if item.upper() == "TOPICS":
                return "\t".join(["System"] + list(self.office.documents()))
            if item.upper() == "MODIFIED":
                # The documents of this partner's kind with changes not saved yet (a pasted link
                # among them): the planning program asks the user about each before it ends.
                kind = service_kind(conv.service)
                return "\t".join(p for p, d in self.office.documents().items()
                                 if kind_of(d) == kind and d.isModified())
            return None
        if item.upper() == "REFUSAL":
            return self.refusal
        if item.upper() == "LINKSOURCES":
            path, doc = self.target(conv)
            return None if doc is None else "\t".join(self.link_sources(path, doc))
        path, doc, sheet = self.office.sheet(conv.topic)
        rng = parse_range(item)
        if sheet is None or rng is None:
            return None
        return range_text(sheet, rng)

    def poke(self, conv, item, value):
        path, doc, sheet = self.office.sheet(conv.topic)
        rng = parse_range(item)
        if sheet is None or rng is None:
            return False
        rows = value.replace("\r\n", "\n").rstrip("\n").split("\n")
        for dr, row in enumerate(rows):
            for dc, field in enumerate(row.split("\t")):
                if rng[0] + dr <= rng[2] and rng[1] + dc <= rng[3]:
                    set_cell(sheet, rng[0] + dr, rng[1] + dc, field)
        return True

    def execute(self, conv, command):
        calls = parse_commands(command)
        if calls is None:
            return False
        for name, args, named in calls:
            if not self.call(conv, name, args, named):
                log("%s was refused" % name)
                return False
        return True

    def target(self, conv):
        """The document a command acts on: the one the conversation's topic names, the active one
        on the command topic."""
        office = self.office
        if conv.topic.upper() != "SYSTEM":
            path, doc, sheet = office.sheet(conv.topic)
            if doc is None:
                path, doc = office.find(conv.topic)
            return path, doc
        active = office.active.get(service_kind(conv.service))
        return office.find(active) if active else (None, None)

    # Statements that only steer the partner's screen or its error display, and the steps of the
    # word processor's link refresh loop, which the bridge does itself for its fields.
    NO_OPS = {"ECHO", "ERROR", "SCREENUPDATING", "STARTOFDOCUMENT", "VIEWFIELDCODES", "EDITFIND", "WHILE", "WEND",
              "DIM", "GETCURVALUES", "EDITLINKS", "CHARRIGHT", "REPEATFIND", "EDITBOOKMARK", "EXTENDSELECTION", "IF",
              "EDITGOTO", "END", "ON", "IGNORE"}

    def call(self, conv, name, args, named):
        office = self.office
        if name == "EDITLINKS" and str(named.get("APPLICATION", "")).upper() == "KVWIN":
            # The word processor's update of one link of the plan, "KVWIN|file!item": the field of
            # the active document reconnects and shows the plan's figures again. The other
            # EditLinks of the refresh loop change nothing.
            path, doc = self.target(conv)
            item, fname = named.get("ITEM"), named.get("FILENAME")
            if doc is None or not isinstance(item, str) or not isinstance(fname, str):
                return False
            return self.update_link(path, "KVWIN|%s!%s" % (fname, item))
        if name in self.NO_OPS:
            return True
        if name in ("COPY", "INSERT", "EDITCUT"):
            # The copy names the selection, which after a Paste Link is where the link went.
            return service_kind(conv.service) in self.selection
        if name == "PASTE.LINK":
            # [Paste.Link("KVWIN|plan!Link(n)", "Sheet1", "R3C2")] for a sheet, one argument for a letter.
            path, doc = self.target(conv)
            if doc is None or not args:
                return False
            return self.paste_link(doc, path, args[0], args[1] if len(args) > 1 else None,
                                   args[2] if len(args) > 2 else None)
        if name in ("OPEN", "FILEOPEN"):
            path = args[0] if args else named.get("NAME", "")
            return bool(path) and office.open(path)
        if name == "ACTIVATE":
            path, doc = office.find(args[0]) if args else (None, None)
            if doc is None:
                return False
            office.active[kind_of(doc)] = path
            return True
        if name == "SELECT" and self.macro is not None and len(args) == 1:
            return True  # the first cell of the temporary macro sheet
        if name == "SELECT":
            # [Select("Sheet1", "R1C1:R2C2")] on the active workbook: the range a copy names.
            path, doc = self.target(conv)
            if doc is None or len(args) < 2 or parse_range(args[1]) is None:
                return False
            if not hasattr(doc, "getSheets") or not doc.getSheets().hasByName(args[0]):
                return False
            self.selection[kind_of(doc)] = (path, args[0], args[1].upper())
            return True
        if name == "FORMULA" and conv.topic.upper() == "SYSTEM":
            # A cell of the temporary macro sheet.
            if self.macro is None or len(args) < 2:
                return False
            self.macro[args[1].upper()] = args[0]
            return True
        if name == "FORMULA":
            # [Formula("text", "R2C3")] on the sheet of the conversation.
            path, doc, sheet = office.sheet(conv.topic)
            rng = parse_range(args[1]) if len(args) > 1 else None
            if sheet is None or rng is None:
                return False
            set_cell(sheet, rng[0], rng[1], args[0])
            return True
        if name == "EDITREPLACE":
            path, doc = self.target(conv)
            find, replace = named.get("FIND"), named.get("REPLACE")
            if doc is None or not isinstance(find, str) or not isinstance(replace, str) or not find:
                return False
            if hasattr(doc, "createSearchDescriptor"):
                replace_whole_paths(doc, unwrap_field_path(find), unwrap_field_path(replace),
                                    named.get("MATCHCASE", "0") not in ("0", True))
            self.rename_links_by_path(path, doc, find, replace)
            return True
        if name == "CHANGE.LINK":
            # [Change.Link("old link", "new link", 2)]: a planner link of the document takes the new
            # plan path; no such link is an error.
            path, doc = self.target(conv)
            return doc is not None and len(args) >= 2 and self.change_link(path, doc, args[0], args[1])
        if name == "CLOSE.BOOK":
            # [Close.Book("full path")]: that workbook only, by its full path, and only unchanged.
            if not args:
                return False
            for p, d in self.office.documents().items():
                if p == args[0] and hasattr(d, "getSheets"):
                    if d.isModified():
                        return False
                    self.drop_planner_links(p)
                    d.close(True)
                    for kind, active in list(self.office.active.items()):
                        if active == p:
                            del self.office.active[kind]
            return True
        if name == "WORKBOOK.INSERT":
            self.macro = {}
            return True
        if name == "WORKBOOK.DELETE":
            self.macro = None
            return True
        if name == "RUN" and self.macro is not None:
            return self.run_macro(conv)
        if name == "CHECK.EDIT":
            path, doc, sheet = office.sheet(conv.topic)
            return sheet is not None and len(args) > 0 and parse_range(args[0]) is not None and \
                not sheet.isProtected()
        if name in ("FONT.COLORINDEX", "FONT.UNCOLOR"):
            path, doc, sheet = office.sheet(conv.topic)
            rng = parse_range(args[0]) if args else None
            colour = palette_colour(args[1] if len(args) > 1 else "")
            if sheet is None or rng is None or colour is None or sheet.isProtected():
                return False
            paint_range(sheet, rng, colour, name == "FONT.COLORINDEX")
            return True
        if name in ("LINK.COLORINDEX", "WIDEN.LINK"):
            path, doc = self.target(conv)
            return doc is not None and len(args) >= 3 and self.link_block_call(path, doc, name, args)
        if name == "SAVE.DOCUMENT":
            # [Save.Document("full path")]: that open document, in its own place and format.
            for p, d in self.office.documents().items():
                if args and p == args[0]:
                    d.store()
                    return True
            return False
        if name in ("SAVE", "FILESAVE"):
            path, doc = self.target(conv)
            if doc is None:
                return False
            doc.store()
            return True
        if name in ("SAVE.AS", "FILESAVEAS"):
            path, doc = self.target(conv)
            new = args[0] if args else named.get("NAME", "")
            if doc is None or not isinstance(new, str) or not os.path.isabs(new):
                return False
            self.save_as(doc, new)
            self.follow_saved_document(path, new, doc)
            return True
        if name in ("CLOSE", "FILECLOSE"):
            path, doc = self.target(conv)
            if doc is None or doc.isModified():
                return False  # only an unchanged document is closed
            doc.close(True)
            return True
        return False

    # ---- planner links: this bridge as a client of the planning program's server ----------------
    def connect_planner_link(self, link):
        """Opens the link's conversation, follows its item and writes its first text; False when
        the server does not take it."""
        service, topic, item = link.parts()
        if service is None:
            return False
        try:
            if not self.connect_first(link, service, topic):
                log("no planning program took the topic of %s" % link.name)
            elif not self.ask(link, K_ADVSTART, 1, [enc(item)]):
                log("the planning program did not follow %s" % link.name)
            else:
                answer = self.ask(link, K_REQUEST, 1, [enc(item)], want_text=True)
                if answer is not None:
                    self.write_planner_link(link, *answer)
                return True
        except OSError as e:
            log("the planning program did not answer for %s: %s" % (link.name, e))
        self.close_planner_link(link)
        return False

    def connect_first(self, link, service, topic, only=None):
        """Asks every running program's server of the service for the topic at once; the first
        that takes it holds the link's conversation (link.sock), the others are closed. A server
        that refuses is left at once, one that never answers when the first took the topic or at
        the deadline; False when none took it. The partner's own conversations are served while
        the answers are awaited."""
        asked = {}  # socket -> what it has sent
        for entry in self.program_servers(service):
            if only is not None and entry not in only:
                continue
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.setblocking(False)
            try:
                s.connect(os.path.join(self.folder, entry))  # a server too busy to take it is skipped
                pid, uid, gid = struct.unpack("3i", s.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                                                 struct.calcsize("3i")))
                if uid != os.geteuid():
                    raise OSError("a server of another user")
                s.send(frame(K_CONNECT, 1, 1, [enc(service), enc(topic), enc(link.program)]))
                asked[s] = b""
            except OSError as e:
                log("the planning program's server %s was not asked for %s: %s" % (entry, link.name, e))
                s.close()
        winner = None
        deadline = time.monotonic() + 5
        try:
            while asked and winner is None and time.monotonic() < deadline:
                others = list(self.listeners) + [c.sock for c in self.conversations.values()]
                readable, _, _ = select.select(list(asked) + others, [], [], max(0.0, deadline - time.monotonic()))
                for r in readable:
                    if r in self.listeners:
                        self.accept(r)
                    elif r not in asked and r.fileno() in self.conversations:
                        self.read(self.conversations[r.fileno()])
                for r in [r for r in readable if r in asked]:
                    if winner is not None:
                        break
                    data = receive(r)
                    f, rest, bad = take_frame(asked[r] + data) if data else (None, b"", True)
                    asked[r] = rest
                    if bad or (f is not None and not (f[0] == K_REPLY and f[1] == 1 and f[2] != 0)):
                        del asked[r]  # refused, closed or garbled: left at once
                        r.close()
                    elif f is not None:
                        winner = r
        finally:
            # Every server asked and not taken is let go, whatever ended the wait.
            for s in list(asked):
                if s is winner:
                    continue
                try:
                    s.send(frame(K_TERMINATE, 0, 0, []))
                except OSError:
                    pass
                s.close()
        if winner is None:
            return False
        winner.settimeout(5)
        link.sock, link.inbuf, link.seq = winner, asked[winner], 1
        return True

    def program_servers(self, service):
        """The sockets of the running programs that offer the service, by name."""
        prefix = "".join(ch if (ch.isascii() and (ch.isalnum() or ch in "_-")) else "%%%02X" % ord(ch)
                         for ch in service.upper()) + "@"
        servers = []
        for entry in sorted(os.listdir(self.folder)):
            if not entry.startswith(prefix) or not entry[len(prefix):].isdigit():
                continue
            if process_alive(int(entry[len(prefix):])):
                servers.append(entry)
                continue
            # Left behind by a program that did not end normally: never waited on, and gone. A
            # process it started may still hold its socket open, so that a connect would be taken
            # and never answered.
            try:
                os.unlink(os.path.join(self.folder, entry))
            except OSError:
                pass
        return servers

    def ask(self, link, kind, code, texts, want_text=False):
        """Sends a frame and waits for its answer (advise data that comes first is written)."""
        link.seq += 1
        link.sock.sendall(frame(kind, link.seq, code, texts))
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            f, link.inbuf, bad = take_frame(link.inbuf)
            if bad:
                raise OSError("malformed answer")
            if f is None:
                # While the answer is awaited the partner keeps serving: the planning program may
                # call on it before it answers (it colours the linked ranges, say).
                others = list(self.listeners) + [c.sock for c in self.conversations.values()]
                readable, _, _ = select.select([link.sock] + others, [], [], max(0.0, deadline - time.monotonic()))
                for other in readable:
                    if other is link.sock:
                        continue
                    if other in self.listeners:
                        self.accept(other)
                    elif other.fileno() in self.conversations:
                        self.read(self.conversations[other.fileno()])
                if link.sock not in readable:
                    continue
                data = link.sock.recv(65536)
                if not data:
                    raise OSError("closed")
                link.inbuf += data
                continue
            fkind, seq, fcode, ftexts = f
            if fkind == K_ADVDATA and len(ftexts) > 1:
                self.write_planner_link(link, dec(ftexts[1]), dec(ftexts[2]) if len(ftexts) > 2 else None)
            elif fkind == K_REPLY and seq == link.seq:
                if not want_text:
                    return fcode != 0
                # The text, and what each of its cells is when the server says so.
                if not (fcode and ftexts):
                    return None
                return dec(ftexts[0]), dec(ftexts[1]) if len(ftexts) > 1 else None
            elif fkind == K_TERMINATE:
                raise OSError("closed")
        raise OSError("no answer")

    def read_planner_link(self, link):
        data = receive(link.sock)
        if not data:
            self.close_planner_link(link)
            return
        link.inbuf += data
        while link.sock:
            f, link.inbuf, bad = take_frame(link.inbuf)
            if bad or f is None:
                if bad:
                    self.close_planner_link(link)
                return
            if f[0] == K_ADVDATA and len(f[3]) > 1:
                self.write_planner_link(link, dec(f[3][1]), dec(f[3][2]) if len(f[3]) > 2 else None)
            elif f[0] == K_TERMINATE:
                self.close_planner_link(link)

    @staticmethod
    def close_planner_link(link):
        if link.sock:
            try:
                link.sock.sendall(frame(K_TERMINATE, 0, 0, []))
            except OSError:
                pass
            link.sock.close()
        link.sock = None

    def write_planner_link(self, link, text, kinds=None):
        """The served text, rows by line and columns by tab, at the link's anchor: cells of a sheet,
        or the text of the word processor's field. `kinds` (a letter a cell, a line a row) says
        which cells are the plan's texts ("T") and which its amounts ("N")."""
        path, doc = self.office.find(link.path)
        if doc is None:
            return
        text = text.split("\0")[0]
        if link.sheet is None:
            field = self.writer_field(doc, link.name)
            if field is not None:
                field.Content = text.rstrip("\r\n").replace("\r\n", "\n").replace("\t", " ")
                doc.getTextFields().refresh()
            return
        sheets = doc.getSheets()
        if not sheets.hasByName(link.sheet):
            return
        sheet = sheets.getByName(link.sheet)
        rows = text.replace("\r\n", "\n").rstrip("\n").split("\n")
        kind_rows = (kinds or "").split("\0")[0].replace("\r\n", "\n").split("\n")
        link.size = (len(rows), max(len(r.split("\t")) for r in rows))
        for dr, row in enumerate(rows):
            letters = kind_rows[dr] if dr < len(kind_rows) else ""
            for dc, field in enumerate(row.split("\t")):
                # What the plan serves is data: its texts (captions, names, notes) stay texts, also
                # one that reads like a number; only an amount becomes a number.
                if dc < len(letters) and letters[dc] == "T":
                    sheet.getCellByPosition(link.col + dc - 1, link.row + dr - 1).setString(field.strip())
                else:
                    set_cell(sheet, link.row + dr, link.col + dc, field.strip(), formulas=False)

    @staticmethod
    def writer_field(doc, name):
        fields = doc.getTextFields().createEnumeration()
        while fields.hasMoreElements():
            f = fields.nextElement()
            if f.supportsService("com.sun.star.text.textfield.Input") and f.Hint == name:
                return f
        return None

    def paste_link(self, doc, path, name, sheet, cell, cursor=None):
        """The user's Paste Link of the planning program's reference into the document: a sheet's
        cells from `cell` on, or a field at the text's cursor (at the end of the text without one)."""
        if not re.match(r"^KVWIN\|/[^!]*![Ll][Ii][Nn][Kk]\(\d+\)$", name):
            return False
        if hasattr(doc, "getSheets"):
            rng = parse_range(cell or "")
            if not sheet or rng is None or not doc.getSheets().hasByName(sheet):
                return False
            link = Planner_Link(name, path, sheet, rng[0], rng[1])
            where = (path, sheet, cell.upper())
        else:
            field = doc.createInstance("com.sun.star.text.textfield.Input")
            field.Hint = name
            field.Content = ""
            if cursor is not None:
                cursor.getText().insertTextContent(cursor, field, False)
            else:
                text = doc.getText()
                text.insertTextContent(text.getEnd(), field, False)
            link = Planner_Link(name, path, None, 0, 0)
            where = (path, None, None)
        self.planner_links.append(link)
        self.store_link_names(doc)
        self.selection[kind_of(doc)] = where  # a copy now names where the link went
        self.office.active[kind_of(doc)] = path
        return self.connect_planner_link(link)

    def store_link_names(self, doc):
        """A workbook keeps its planner links with their anchors in a document property."""
        if not hasattr(doc, "getSheets"):
            return
        path = uno.fileUrlToSystemPath(doc.getURL())
        lines = ["%s\t%s\tR%dC%d" % (l.name, l.sheet, l.row, l.col) for l in self.planner_links
                 if l.path == path and l.sheet]
        props = doc.getDocumentProperties().getUserDefinedProperties()
        if props.getPropertySetInfo().hasPropertyByName("KarvelLinks"):
            props.setPropertyValue("KarvelLinks", "\n".join(lines))
        else:
            props.addProperty("KarvelLinks", 128, "\n".join(lines))  # REMOVABLE

    @staticmethod
    def save_as(doc, path):
        """Stores the document under a new name in its own format, with the passwords it has."""
        keep = []
        for a in doc.getArgs():
            if a.Name in ("FilterName", "EncryptionData", "Password", "ModifyPasswordInfo"):
                keep.append(prop(a.Name, a.Value))
        doc.storeAsURL(uno.systemPathToFileUrl(path), tuple(keep))

    def restore_planner_links(self, path, doc):
        """The planner links a document opened from disk holds: a workbook's from its document
        property, a letter's from its fields. They follow the plan again when it updates them."""
        self.drop_planner_links(path)
        if hasattr(doc, "getSheets"):
            props = doc.getDocumentProperties().getUserDefinedProperties()
            if not props.getPropertySetInfo().hasPropertyByName("KarvelLinks"):
                return
            for line in str(props.getPropertyValue("KarvelLinks")).split("\n"):
                parts = line.split("\t")
                rng = parse_range(parts[2]) if len(parts) == 3 else None
                if rng and re.match(r"^KVWIN\|/[^!]*![Ll][Ii][Nn][Kk]\(\d+\)$", parts[0]):
                    self.planner_links.append(Planner_Link(parts[0], path, parts[1], rng[0], rng[1]))
            return
        fields = doc.getTextFields().createEnumeration()
        while fields.hasMoreElements():
            f = fields.nextElement()
            if f.supportsService("com.sun.star.text.textfield.Input") and str(f.Hint).upper().startswith("KVWIN|"):
                self.planner_links.append(Planner_Link(f.Hint, path, None, 0, 0))

    def drop_planner_links(self, path):
        for link in [l for l in self.planner_links if l.path == path]:
            self.close_planner_link(link)
            self.planner_links.remove(link)

    def follow_saved_document(self, old, new, doc):
        """After a save under a new name the document's links and its place as active document
        go with it."""
        for link in self.planner_links:
            if link.path == old:
                link.path = new
        for kind, active in list(self.office.active.items()):
            if active == old:
                self.office.active[kind] = new
        for kind, where in list(self.selection.items()):
            if where[0] == old:
                self.selection[kind] = (new,) + tuple(where[1:])
        self.store_link_names(doc)

    def rename_links_by_path(self, path, doc, old, new):
        """The document's planner links to the plan `old` (the whole path between "|" and "!",
        as a field code writes it) take the plan `new`."""
        old, new = unwrap_field_path(old), unwrap_field_path(new)
        for link in [l for l in self.planner_links if l.path == path]:
            service, topic, item = link.parts()
            if service is not None and topic == old:
                self.change_link(path, doc, link.name, "%s|%s!%s" % (service, new, item))

    def update_link(self, path, name):
        """A planner link of the document fetches the plan's figures again: its conversation
        is opened anew. No such link, or no answer, is a failure."""
        found = [l for l in self.planner_links if l.path == path and l.name.upper() == name.upper()]
        if not found:
            return False
        ok = True
        for link in found:
            self.close_planner_link(link)
            ok = self.connect_planner_link(link) and ok
        return ok

    UPDATE_RE = re.compile(r'^=\s*UPDATE\.LINK\(\s*"((?:[^"]|"")*)"\s*,\s*2\s*\)$', re.I)

    def run_macro(self, conv):
        """The temporary macro sheet of an update: each Update.Link formula refreshes that link
        of the active workbook; the other formulas (error display, return) change nothing."""
        path, doc = self.target(conv)
        ok = True
        for cell in sorted(self.macro):
            m = self.UPDATE_RE.match(self.macro[cell].strip())
            if m:
                ok = doc is not None and self.update_link(path, m.group(1).replace('""', '"')) and ok
        return ok

    def link_block(self, path, number):
        for link in self.planner_links:
            if link.path == path and link.sheet and link.name.upper().endswith("!LINK(%s)" % number):
                return link
        return None

    def link_block_call(self, path, doc, name, args):
        """Paint a planner link's block, or widen it by a number of columns, the old block's
        bottom-right cell's format carried into the new ones; the reason of a refusal is kept."""
        self.refusal = ""
        m = re.match(r"^LINK\((\d+)\)$", args[0].upper())
        link = self.link_block(path, m.group(1)) if m else None
        if link is None:
            self.refusal = "notfound"
            return False
        sheet = doc.getSheets().getByName(link.sheet)
        rows, cols = link.size
        if sheet.isProtected():
            self.refusal = "protected"
            return False
        if name == "LINK.COLORINDEX":
            colour = palette_colour(args[1])
            if colour is None:
                return False
            paint_range(sheet, (link.row, link.col, link.row + rows - 1, link.col + cols - 1), colour, args[2] == "1")
            return True
        try:
            more = int(args[1])
        except ValueError:
            return False
        for r in range(link.row, link.row + rows):
            for c in range(link.col + cols, link.col + cols + more):
                cell = sheet.getCellByPosition(c - 1, r - 1)
                if any(o is not link and o.path == path and o.sheet == link.sheet and
                       o.row <= r < o.row + o.size[0] and o.col <= c < o.col + o.size[1] for o in self.planner_links):
                    self.refusal = "other"
                    return False
                if cell.getString() and args[2] != "1":
                    self.refusal = "overwrite"
                    return False
        # The format of the old block's bottom-right cell goes to every cell of the new columns.
        kept = sheet.getCellByPosition(link.col + cols - 2, link.row + rows - 2)
        carried = []
        for prop_name in self.CARRIED_FORMAT:
            try:
                carried.append((prop_name, kept.getPropertyValue(prop_name)))
            except Exception:
                pass
        added = sheet.getCellRangeByPosition(link.col + cols - 1, link.row - 1, link.col + cols + more - 2,
                                             link.row + rows - 2)
        try:
            added.merge(False)  # the link writes a figure into each cell: none is joined to another
        except Exception:
            pass
        for r in range(link.row - 1, link.row + rows - 1):
            for c in range(link.col + cols - 1, link.col + cols + more - 1):
                cell = sheet.getCellByPosition(c, r)
                for prop_name, value in carried:
                    try:
                        cell.setPropertyValue(prop_name, value)
                    except Exception:
                        pass
                # The block's cells are locked, as the rest of a linked block.
                protection = cell.CellProtection
                protection.IsLocked = True
                cell.CellProtection = protection
        link.size = (rows, cols + more)
        return True

    # The cell format a widened block carries into its new columns: font, colours, the borders
    # (the two diagonals and the four edges), number format, alignment, orientation, reading order,
    # indent, wrapping and shrinking.
    CARRIED_FORMAT = ("CharFontName", "CharHeight", "CharWeight", "CharPosture", "CharUnderline", "CharColor",
                      "CellBackColor", "IsCellBackgroundTransparent",
                      "DiagonalTLBR", "DiagonalBLTR", "LeftBorder", "TopBorder", "BottomBorder", "RightBorder",
                      "NumberFormat", "HoriJustify", "VertJustify", "Orientation", "RotateAngle", "WritingMode",
                      "ParaIndent", "IsTextWrapped", "ShrinkToFit")

    def link_sources(self, path, doc):
        """The planner links a document holds, as their link names (service|topic!item)."""
        return [l.name for l in self.planner_links if l.path == path]

    def change_link(self, path, doc, old, new):
        """A planner link takes its new name and follows the plan under it."""
        found = False
        for link in self.planner_links:
            if link.path == path and link.name == old:
                found = True
                self.close_planner_link(link)
                link.name = new
                if link.sheet is None:
                    field = self.writer_field(doc, old)
                    if field is not None:
                        field.Hint = new
                self.connect_planner_link(link)
        if found:
            self.store_link_names(doc)
        return found

    def advise_changes(self):
        for conv in list(self.conversations.values()):
            if not conv.advised or conv.topic.upper() == "SYSTEM":
                continue
            for key, (item, last) in list(conv.advised.items()):
                try:
                    now = self.item_text(conv, item)
                except Exception:
                    now = None
                if now is None or now == last:
                    continue
                conv.advised[key] = (item, now)
                self.send(conv, K_ADVDATA, 0, 0, [enc(item), enc(now)])
                if conv.sock.fileno() not in self.conversations:
                    break


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pipe", required=True)
    ap.add_argument("--socket-folder", required=True)
    ap.add_argument("--owner-pid", type=int, required=True)
    ap.add_argument("--service", action="append", required=True)
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("--visible", action="store_true")
    a = ap.parse_args()
    # Asked to end: leave through the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    office = Office(a.pipe, a.timeout, a.visible)
    bridge = Bridge(office, a.socket_folder, a.service, a.owner_pid)
    try:
        bridge.run()
    finally:
        bridge.close()
        # Every document closed unsaved first, so that none keeps a lock that would stand in the
        # way when it is opened again.
        try:
            open_documents = office.documents().items()
        except Exception:
            open_documents = []  # the office has gone already
        for path, doc in open_documents:
            try:
                doc.close(True)
            except Exception:
                pass
        try:
            office.desktop.terminate()
        except Exception:
            pass


if __name__ == "__main__":
    main()
