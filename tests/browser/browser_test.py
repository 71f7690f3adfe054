#!/usr/bin/env python3
"""Every snippet in the three browser engines of today: the preview pages that the program
writes, loaded from a server of our own on 127.0.0.1 into Blink (headless Chromium), Gecko
(headless Firefox) and WebKit (WebKitGTK's MiniBrowser on an X server of the test's own), the
three side by side, one browser session each, and each template's effect checked as its
description tells it, with the same probes in every engine. The test also holds each record's
word on each engine to account: a snippet recorded as working there must work, one recorded as
working only in quirks mode must work in the page the program writes and fail with a DOCTYPE in
front of it, and one recorded as showing nothing must show nothing.

The instrumentation (a fixed clock, and records of window.open, print(), dialogs and script
errors) is one script that the test's server puts first into every page it serves, before the
page's own scripts: WebKitGTK's driver has no hook for a script before the page's, and one way
for all three means the same instrumentation in each. The page files that the program writes
hold none of it. A request that a page makes to any address but the test's server fails the
test: Chromium's log and puppeteer report each request of a page, and WebKitGTK sends every
request, those for the server too, through a proxy of the test's that answers the server's and
records and refuses the rest. In every engine that proxy takes all that is not for 127.0.0.1,
so nothing leaves the machine. Before any page, the test checks in each engine the time zone,
the page size, quirks mode without a DOCTYPE, the clock, and that a page's request to another
address is seen, and stops with what is wrong if any of them is not so.

Usage: browser_test.py WRITE_PREVIEW_PAGES
Needs Debian's chromium, chromium-driver, python3-selenium, firefox-esr, nodejs,
webkit2gtk-driver and xvfb, and puppeteer-core installed by `npm ci` beside this file
(`make test` does that).
"""

import concurrent.futures
import datetime
import email.utils
import http.server
import json
import os
import re
import secrets
import shutil
import signal
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions

HERE = os.path.dirname(os.path.abspath(__file__))
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FIREFOX = "/usr/bin/firefox-esr"
NODE = "/usr/bin/node"
GECKO_DRIVER = os.path.join(HERE, "gecko_driver.mjs")
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# The page's clock: Saturday 9 March 2024, 8:05:07 in Tokyo, running on from there.
CLOCK_BASE_MS = int(datetime.datetime(2024, 3, 8, 23, 5, 7, tzinfo=datetime.timezone.utc).timestamp() * 1000)
TIMEZONE = "Asia/Tokyo"
WINDOW = [800, 600]

# The instrumentation, served at INSTRUMENTATION_PATH and run first in every page of ours.
INSTRUMENTATION_PATH = "/instrumentation.js"
INSTRUMENTATION = """
(() => {
  const base = %d;
  const RealDate = Date;
  function FixedDate(...args) {
    if (!new.target) return new RealDate(base + performance.now()).toString();
    return args.length ? new RealDate(...args) : new RealDate(base + performance.now());
  }
  FixedDate.prototype = RealDate.prototype;
  FixedDate.now = () => base + performance.now();
  FixedDate.UTC = RealDate.UTC;
  FixedDate.parse = RealDate.parse;
  window.Date = FixedDate;
  const probe = window.__probe = {opened: [], printed: 0, dialogs: [], errors: []};
  const open = window.open;
  window.open = function (...args) {
    probe.opened.push(args.map(String));
    return open.apply(this, args);
  };
  // Recorded instead of shown: a dialog would stop the page until a driver answered it, and
  // each driver answers in its own way. confirm() and prompt() answer as if cancelled.
  window.alert = message => { probe.dialogs.push(['alert', String(message)]); };
  window.confirm = message => { probe.dialogs.push(['confirm', String(message)]); return false; };
  window.prompt = message => { probe.dialogs.push(['prompt', String(message)]); return null; };
  // The print dialog, which a headless browser has no use for.
  window.print = function () { probe.printed++; };
  window.addEventListener('error', e => probe.errors.push(String(e.message)));
})();
""" % CLOCK_BASE_MS

# The sample inputs, by template number: field texts by control name, entries of the item list.
# "{base}" stands for the address of the test's server.
SAMPLES = {
    1: {"fields": {"Text2_0": "今は", "Text2_1": "です！"}},
    6: {"fields": {"Text3_%d" % i: "%s曜の文" % d for i, d in enumerate("日月火水木金土")}},
    7: {"entries": ["春の文", "夏の文"]},
    8: {"fields": {"Text5": "流れる文", "Text9": "＊"}},
    9: {"fields": {"Text6": "流れる文", "Text8": "＊", "Text7": "20"}},
    10: {"fields": {"Text10": "読み込み中です"}},
    11: {"fields": {"Text11": "前へ"}},
    12: {"fields": {"Text12": "次へ"}},
    13: {"fields": {"Text13": "読み直す"}},
    14: {"fields": {"Text14": "印刷する"}},
    15: {"fields": {"Text15": "{base}fav.html", "Text16": "お気に入りの題", "Text17": "追加する"}},
    16: {"fields": {"Text18": "押す", "Text19": "押されました"}},
    17: {"fields": {"Text20": "開く", "Text21": "{base}popup.html", "Text22": "320", "Text23": "240"}},
    18: {"fields": {"Text27": "開く", "Text26": "{base}popup.html", "Text25": "320", "Text24": "240"}},
    23: {"fields": {"Text28": "{base}normal.png", "Text29": "{base}over.png", "Text30": "{base}target.html"}},
    24: {"fields": {"Text31": "ついてくる文"}},
    25: {"fields": {"Text32": "{base}normal.png"}},
    28: {"fields": {"Text33": "200"}},
    29: {"fields": {"Text34": "色を変える"}},
    30: {"fields": {"Text36": "大きくなる文", "Text37": "12"}},
    31: {"entries": ["{base}a.html", "{base}b.html"], "fields": {"Text38": "どこかへ"}},
    32: {"entries": ["{base}normal.png", "{base}over.png"]},
}


def png(rgb, size=8):
    """A small PNG of one colour."""
    raw = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


class Site(http.server.SimpleHTTPRequestHandler):
    """The test's pages, each with the instrumentation first. /standards/NAME serves NAME with a
    DOCTYPE in front of it."""

    def translate_path(self, path):
        return super().translate_path(path.replace("/standards/", "/", 1))

    def send(self, body, kind, stamp=None):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if stamp is not None:
            self.send_header("Last-Modified", email.utils.formatdate(stamp, usegmt=True))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == INSTRUMENTATION_PATH:
            return self.send(INSTRUMENTATION.encode(), "text/javascript")
        if not path.endswith(".html"):
            return super().do_GET()
        try:
            with open(self.translate_path(path), "rb") as f:
                page = f.read()
                stamp = os.fstat(f.fileno()).st_mtime
        except OSError:
            return self.send_error(404)
        # No charset in the header: the page's own <meta charset> must do, as on the user's disk.
        doctype = b"<!DOCTYPE html>" if path.startswith("/standards/") else b""
        self.send(doctype + b'<script src="%s"></script>' % INSTRUMENTATION_PATH.encode() + page, "text/html", stamp)

    def log_message(self, *args):
        pass


class Blocker(Site):
    """An engine's proxy. A request for the test's server is answered as the server answers
    it (WebKitGTK sends even those here); every other request was meant for another address,
    and is recorded and refused."""

    def do_GET(self):
        if self.server.base and self.path.startswith(self.server.base):
            self.path = self.path[len(self.server.base) - 1:]
            return super().do_GET()
        self.refuse()

    def refuse(self):
        with self.server.lock:
            self.server.seen.append(self.requestline)
        self.send_response(403)
        self.send_header("Content-Length", "0")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True

    do_CONNECT = do_HEAD = do_POST = do_PUT = do_DELETE = do_OPTIONS = do_PATCH = refuse


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def serve(handler, directory, base=None):
    server = Server(("127.0.0.1", 0), lambda *a: handler(*a, directory=directory))
    server.base = base
    server.seen = []
    server.lock = threading.Lock()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def taken(server):
    """What reached a blocker since the last call."""
    with server.lock:
        seen, server.seen[:] = list(server.seen), []
    return seen


class EngineError(Exception):
    pass


class Engine:
    """One browser session. The probes speak to every engine through these calls only."""

    name = None

    def __init__(self, work, blocker):
        self.work = os.path.join(work, self.name.lower())
        os.makedirs(self.work)
        self.blocker = blocker
        # The browser's own local time too (document.lastModified), not only that of its scripts.
        self.env = dict(os.environ, TZ=TIMEZONE, HOME=self.work, XDG_CACHE_HOME=os.path.join(self.work, "cache"),
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        XDG_DATA_HOME=os.path.join(self.work, "data"))

    def outside(self, base):
        """The addresses other than our server's that the pages asked for since the last
        call, and any dialog that got past the instrumentation."""
        raise NotImplementedError

    def own_requests(self):
        """What the browser itself asked of other addresses, apart from its pages."""
        return []


# No call to a WebDriver server waits for ever: the longest probe takes about 11 s.
RemoteConnection.set_timeout(60)


class SeleniumEngine(Engine):
    driver = None

    def setup(self):
        self.driver.set_page_load_timeout(20)
        self.driver.set_script_timeout(20)
        # The page's size, whatever the window around it takes for itself.
        self.driver.get("about:blank")
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        outer = self.driver.get_window_rect()
        self.driver.set_window_rect(width=outer["width"] + WINDOW[0] - inner[0],
                                    height=outer["height"] + WINDOW[1] - inner[1])

    def call(self, method, *args):
        try:
            return method(*args)
        except WebDriverException as e:
            raise EngineError(e.msg) from None
        except Exception as e:  # the driver's connection: a time-out, a driver that is gone
            raise EngineError(str(e)) from None

    def load(self, url):
        self.call(self.driver.get, url)

    def js(self, body, *args):
        return self.call(self.driver.execute_script, body, *args)

    def click(self, css):
        self.call(lambda: self.driver.find_element(By.CSS_SELECTOR, css).click())

    def mouse_at(self, x, y):
        def move():
            builder = ActionBuilder(self.driver)
            builder.pointer_action.move_to_location(x, y)
            builder.perform()

        self.call(move)

    def windows(self):
        return self.call(lambda: self.driver.window_handles)

    def current_window(self):
        return self.call(lambda: self.driver.current_window_handle)

    def switch_to(self, handle):
        self.call(self.driver.switch_to.window, handle)

    def close_window(self):
        self.call(self.driver.close)

    def quit(self):
        if self.driver:
            try:
                self.driver.quit()
            except Exception:  # a driver that is gone already: nothing to end
                pass


class Blink(SeleniumEngine):
    name = "Blink"

    def start(self):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in [
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--disable-dev-shm-usage",
            "--window-size=%d,%d" % tuple(WINDOW),
            "--user-data-dir=" + os.path.join(self.work, "profile"),
            # Fewer requests of the browser's own, which the blocker would answer anyway.
            "--disable-default-apps",
            "--disable-domain-reliability",
            "--disable-client-side-phishing-detection",
            "--no-pings",
            "--no-default-browser-check",
            "--disable-features=AutofillServerCommunication,OptimizationHints,NetworkTimeServiceQuerying,"
            "MediaRouter,Translate,SignInProfileCreation,DnsOverHttps",
            # Loopback goes straight to our server; everything else to the blocker.
            "--proxy-server=http://127.0.0.1:%d" % self.blocker.server_address[1],
            "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
        ]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("unhandledPromptBehavior", "dismiss and notify")
        # Every request that a page makes, for the check that none leaves 127.0.0.1.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER, env=self.env), options=options)
        self.setup()
        # The browser's own first tab is nothing of ours.
        self.driver.get_log("performance")

    def outside(self, base):
        outside = []
        for entry in self.call(self.driver.get_log, "performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                if not url.startswith(base) and not url.startswith(("data:", "about:", "javascript:", "chrome:")):
                    outside.append(url)
        return outside

    def own_requests(self):
        # Chromium asks for updates and sign-in pages of its own, which no page caused.
        return taken(self.blocker)


class WebKit(SeleniumEngine):
    name = "WebKit"
    xvfb = None
    server = None

    def start(self):
        self.start_xvfb()
        port = self.free_port()
        self.server = subprocess.Popen([WEBKIT_DRIVER, "--port=%d" % port], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.work, "driver.log"), "w"))
        options = WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # Commands wait for a load event that a page from the back-forward cache never fires.
        options.add_argument("--enable-page-cache=false")
        options.set_capability("unhandledPromptBehavior", "dismiss and notify")
        proxy = "127.0.0.1:%d" % self.blocker.server_address[1]
        # Every request, those for the test's server too: no other way shows what a page asks for.
        options.set_capability("proxy", {"proxyType": "manual", "httpProxy": proxy, "sslProxy": proxy})
        end = time.monotonic() + 20
        while True:
            try:
                self.driver = webdriver.Remote("http://127.0.0.1:%d" % port, options=options)
                break
            except Exception:
                if time.monotonic() > end or self.server.poll() is not None:
                    raise
                time.sleep(0.1)
        self.setup()

    def start_xvfb(self):
        cookie = secrets.token_hex(16)
        auth = os.path.join(self.work, "xvfb-auth")
        client = os.path.join(self.work, "Xauthority")
        for name in (auth, client):
            open(name, "w").close()
        subprocess.run(["xauth", "-q", "-f", auth, "add", ":0", ".", cookie], check=True)
        read, write = os.pipe()
        # Bounded, so that a run killed from outside leaves no server behind for long.
        self.xvfb = subprocess.Popen(["timeout", "600", "Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset",
                                      "-auth", auth, "-screen", "0", "1280x1024x24"], pass_fds=[write],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        if not display.isdigit():
            raise EngineError("Xvfb did not start")
        subprocess.run(["xauth", "-q", "-f", client, "add", ":" + display, ".", cookie], check=True)
        self.env.update(DISPLAY=":" + display, XAUTHORITY=client, NO_AT_BRIDGE="1")

    @staticmethod
    def free_port():
        server = socketserver.TCPServer(("127.0.0.1", 0), None)
        port = server.server_address[1]
        server.server_close()
        return port

    def outside(self, base):
        # MiniBrowser asks nothing of its own: whatever the blocker refused, a page asked for.
        return taken(self.blocker)

    def quit(self):
        super().quit()
        for process in (self.server, self.xvfb):
            if process:
                process.terminate()
                process.wait()


class Gecko(Engine):
    name = "Gecko"
    process = None

    def start(self):
        if not os.path.isdir(os.path.join(HERE, "node_modules", "puppeteer-core")):
            raise EngineError("puppeteer-core is not installed: run `npm ci` in tests/browser (make test does)")
        self.process = subprocess.Popen(
            [NODE, GECKO_DRIVER, FIREFOX, os.path.join(self.work, "profile"), str(self.blocker.server_address[1])],
            env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=open(os.path.join(self.work, "driver.log"), "w"), text=True, encoding="utf-8")
        self.command(windows=True)
        self.main = self.command(current=True)

    def command(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            with open(os.path.join(self.work, "driver.log")) as f:
                raise EngineError("Firefox's driver ended: " + f.read()[-2000:])
        answer = json.loads(line)
        if "error" in answer:
            raise EngineError(answer["error"])
        return answer["value"]

    def load(self, url):
        self.command(load=url)

    def js(self, body, *args):
        return self.command(js=body, args=list(args))

    def click(self, css):
        self.command(click=css)

    def mouse_at(self, x, y):
        self.command(mouse=[x, y])

    def windows(self):
        return self.command(windows=True)

    def current_window(self):
        return self.command(current=True)

    def switch_to(self, handle):
        self.command(switch=handle)

    def close_window(self):
        self.command(close=True)

    def outside(self, base):
        seen = self.command(requests=True)
        outside = [url for url in seen["requests"] if not url.startswith((base, "data:", "about:", "javascript:"))]
        return outside + ["dialog " + d for d in seen["dialogs"]]

    def own_requests(self):
        return taken(self.blocker)

    def quit(self):
        if not self.process:
            return
        try:
            self.process.stdin.write(json.dumps({"quit": True}) + "\n")
            self.process.stdin.close()
        except OSError:
            pass
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            # puppeteer ends Firefox, which runs in a process group of its own, on SIGTERM.
            self.process.terminate()
            self.process.wait()


class Probe:
    """One page in an engine: what was checked and what came of it."""

    def __init__(self, engine, base, name):
        self.engine = engine
        self.base = base
        self.name = name
        self.url = base + name

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def sample(self, expression, seconds, until=None, then=0.0):
        """The distinct values of EXPRESSION over SECONDS, polled in the page every 10 ms; with
        UNTIL, only until it takes that value, and THEN seconds more."""
        return self.js(
            """
            const [expression, ms, until, then] = arguments;
            const read = new Function('return ' + expression);
            return new Promise(done => {
              const seen = [read()];
              const start = performance.now();
              let end = start + ms;
              const timer = setInterval(() => {
                const value = read();
                if (value !== seen[seen.length - 1]) seen.push(value);
                if (until !== null && value === until && end > performance.now() + then) {
                  end = performance.now() + then;
                }
                if (performance.now() >= end) {
                  clearInterval(timer);
                  done({seen: seen, elapsed: performance.now() - start});
                }
              }, 10);
            });
            """,
            expression,
            int(seconds * 1000),
            until,
            int(then * 1000),
        )

    def wait(self, expression, seconds=5):
        """EXPRESSION's value once it is true, or its last value after SECONDS; a page that is
        still being replaced is asked again."""
        end = time.monotonic() + seconds
        while True:
            try:
                value = self.js("return " + expression)
            except EngineError:
                if time.monotonic() > end:
                    raise
                value = None
            if value or time.monotonic() > end:
                return value
            time.sleep(0.02)

    def load(self, url=None):
        self.engine.load(url or self.url)

    def body_text(self):
        """The page's visible text, without the line of ours that a quiet snippet gets."""
        return self.js(
            "const p = document.body.querySelector(':scope > p:first-child');"
            "return document.body.innerText.slice(p ? p.innerText.length : 0).trim();"
        )

    def mouse_at(self, x, y):
        self.engine.mouse_at(x, y)

    def mouse_over(self, css):
        """The mouse to the middle of the element, even one without a size of its own."""
        x, y = self.js(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]", css)
        self.mouse_at(x, y)

    def click(self, css):
        self.engine.click(css)


def rotations(text):
    return {text[i:] + text[:i] for i in range(len(text))}


# Each check takes a loaded Probe and the template's sample inputs (or None for the defaults)
# and returns (worked, what was seen).


def check_text(expected):
    def check(p, variant):
        want = expected[variant] if isinstance(expected, dict) else expected
        seen = p.body_text()
        return seen == want, "text %r" % seen

    return check


def check_alert(expected, click=None):
    def check(p, variant):
        if click:
            p.click(click)
        seen = p.wait("window.__probe.dialogs.length && window.__probe.dialogs")
        return seen == [["alert", expected[variant]]], "dialogs %s" % (seen or "none")

    return check


def check_clock(p, variant):
    result = p.sample("document.tokei1.tokei2.value", 1.6)
    values = result["seen"]
    seconds = [int(m.group(1)) for m in (re.fullmatch(r"8時5分(\d+)秒", v or "") for v in values) if m]
    ok = len(seconds) == len(values) >= 2 and all(b == a + 1 for a, b in zip(seconds, seconds[1:]))
    return ok, "values %s" % values


def check_scroll(p, variant):
    message = {"sample": "流れる文＊"}.get(variant, "ここに表示する文を入力してください。-----")
    size = {"sample": 20}.get(variant, 50)
    result = p.sample("document.m1.m2.value", 1.3)
    values = result["seen"]
    steps = len(values) - 1
    turning = values[0] in rotations(message) and all(b == a[1:] + a[:1] for a, b in zip(values, values[1:]))
    # A timer never fires early: at most one step per 300 ms, and at least two in 1.3 s.
    paced = 2 <= steps <= result["elapsed"] / 300 + 1
    box = p.js("return document.m1.m2.size")
    return turning and paced and box == size, "%d one-character turns in %d ms, size %s" % (
        steps, result["elapsed"], box)


def check_status(p, variant):
    message = {"sample": "流れる文＊"}.get(variant, "ここに表示させる文を入力してください。-----")
    result = p.sample("window.status", 0.7)
    turning = len(result["seen"]) >= 2 and all(v in rotations(message) for v in result["seen"])
    seen = p.body_text()
    # What the user would see: nothing but our line, however window.status turns.
    return bool(seen), "window.status turns (%s), page text %r" % ("yes" if turning else "no", seen)


def check_history(direction):
    def check(p, variant):
        blank = p.base + "blank.html"
        if direction == "back":
            p.load(blank)
            p.load()
            p.click("input")
            return p.wait("location.href === %r" % blank), "at %s" % p.js("return location.pathname")
        p.load()
        p.load(blank)
        # As from the page, not the driver: some drivers wait for a load event that a page
        # from the back-forward cache never fires.
        p.js("history.back()")
        p.wait("location.href === %r && document.readyState === 'complete'" % p.url)
        p.click("input")
        return p.wait("location.href === %r" % blank), "at %s" % p.js("return location.pathname")

    return check


def check_reload(p, variant):
    p.js("window.__before = 1")
    p.click("input")
    reloaded = p.wait("window.__before === undefined && document.readyState === 'complete'")
    kind = p.js("return performance.getEntriesByType('navigation')[0].type")
    return bool(reloaded) and kind == "reload", "navigation %s" % kind


def check_print(p, variant):
    p.click("input")
    printed = p.js("return window.__probe.printed")
    return printed == 1, "print() called %s time(s)" % printed


def check_favourite(p, variant):
    p.click("input")
    time.sleep(0.1)
    errors = p.js("return window.__probe.errors")
    exists = p.js("return typeof (window.external && window.external.AddFavorite) === 'function'")
    return exists and not errors, "AddFavorite %s, on click %s" % ("exists" if exists else "missing", errors)


def check_new_window(click):
    def check(p, variant):
        address = {"sample": p.base + "popup.html"}.get(variant, "http://")
        features = {"stored": "width=100,height=100", "default": "width=100, height=100"}.get(
            variant, "width=320, height=240")
        handles = set(p.engine.windows())
        p.click(click)
        time.sleep(0.2)
        opened = p.js("return window.__probe.opened")
        ok = opened == [[address, "", features]]
        detail = "window.open(%s)" % (", ".join(repr(a) for a in opened[0]) if opened else "")
        if variant == "sample":
            # The address is ours: the window must open on it.
            new = [h for h in p.engine.windows() if h not in handles]
            if len(new) == 1:
                main = p.engine.current_window()
                p.engine.switch_to(new[0])
                p.wait("document.readyState === 'complete' && location.href !== 'about:blank'")
                at = p.js("return location.href")
                p.engine.close_window()
                p.engine.switch_to(main)
                ok = ok and at == address
                detail += ", the new window shows %s" % at[len(p.base) - 1:]
            else:
                ok = False
                detail += ", %d new windows" % len(new)
        return ok, detail

    return check


def check_last_modified(p, variant):
    stamp = os.stat(os.path.join(PAGES, p.name.split("/")[-1])).st_mtime
    local = datetime.datetime.fromtimestamp(int(stamp), datetime.timezone(datetime.timedelta(hours=9)))
    expected = local.strftime("%m/%d/%Y %H:%M:%S")
    seen = p.body_text()
    return seen == expected, "text %r (file time in Tokyo %r)" % (seen, expected)


def check_undefined(p, variant):
    seen = p.body_text()
    return seen != "undefined", "text %r" % seen


def check_image_link(p, variant):
    if variant != "sample":
        # No images and no link target: the mouse over the link must only run its script.
        p.mouse_over("a")
        p.mouse_at(400, 300)
        time.sleep(0.1)
        errors = p.js("return window.__probe.errors")
        href = p.js("return document.links[0].getAttribute('href')")
        want = "" if variant == "stored" else "http://"
        return not errors and href == want, "link %r, errors on hover %s" % (href, errors)
    image = "document.images[0]"
    p.wait(image + ".complete")
    name = p.js("return %s.name" % image)
    before = p.js("return %s.src" % image)
    p.mouse_over("img")
    p.wait("%s.src.endsWith('over.png')" % image, 2)
    over = p.js("return %s.src" % image)
    p.mouse_at(400, 300)
    p.wait("%s.src.endsWith('normal.png')" % image, 2)
    after = p.js("return %s.src" % image)
    p.click("a")
    target = p.base + "target.html"
    followed = p.wait("location.href === %r" % target)
    short = [s.rsplit("/", 1)[-1] for s in (before, over, after)]
    ok = name == "photo305" and short == ["normal.png", "over.png", "normal.png"] and followed
    return ok, "%s: %s under the mouse, then %s; click goes to %s" % (
        name, short[1], short[2], p.js("return location.pathname"))


def check_follower(p, variant):
    p.wait("document.readyState === 'complete'")
    # From elsewhere: a pointer that does not move makes no event in every engine.
    p.mouse_at(100, 100)
    p.mouse_at(200, 150)
    time.sleep(0.1)
    box = p.js("const r = document.getElementById('move1').getBoundingClientRect(); return [r.left, r.top]")
    ok = box == [200, 130]
    detail = "follower at %s for the mouse at [200, 150]" % box
    if variant == "sample" and p.js("return document.images.length") == 1:
        loaded = p.js("return document.images[0].naturalWidth > 0")
        ok = ok and loaded
        detail += ", image %s" % ("shown" if loaded else "missing")
    return ok, detail


def check_cursor(p, variant):
    cursor = p.js("return getComputedStyle(document.body).cursor")
    return cursor == "crosshair", "body cursor %s" % cursor


def colour_set(p):
    # Three numbers from 0 to 256 in hexadecimal without padding: 3 to 9 digits after "#",
    # which the legacy colour rules turn into a colour whatever the count.
    colour = p.js("return document.bgColor")
    painted = p.js("return getComputedStyle(document.body).backgroundColor")
    return bool(re.fullmatch(r"#[0-9a-f]{3,9}", colour or "")) and painted != "rgba(0, 0, 0, 0)", colour, painted


def check_colour_at_load(p, variant):
    ok, colour, painted = colour_set(p)
    return ok, "bgColor %s, painted %s" % (colour, painted)


def check_colour_interval(p, variant):
    interval = 200 if variant == "sample" else 1000
    seconds = 1.3 if variant == "sample" else 2.6
    result = p.sample("document.bgColor", seconds)
    changes = len(result["seen"]) - 1
    ok = colour_set(p)[0] and 2 <= changes <= result["elapsed"] / interval + 1
    return ok, "%d changes in %d ms at %d ms" % (changes, result["elapsed"], interval)


def check_colour_button(p, variant):
    ok, first, _ = colour_set(p)
    colours = [first]
    for _ in range(3):
        p.click("input")
        colours.append(p.js("return document.bgColor"))
        if colours[-1] != first:
            break
    return ok and colours[-1] != first, "bgColor %s" % " -> ".join(colours)


def check_growing(p, variant):
    limit = 12 if variant == "sample" else 30
    size = "document.getElementById('kmozi').style.fontSize"
    first = p.sample(size, 0.5)["seen"]
    if len(first) == 1:
        return False, "font size %r, unchanged for 500 ms" % first[0]
    # Until the last size and 300 ms more, in which it must stay; a slow machine gets time.
    rest = p.sample(size, limit * 0.1 + 8, "%dpx" % (limit - 1), 0.3)["seen"]
    sizes = first + rest[1:] if rest[0] == first[-1] else first + rest
    want = ["%dpx" % i for i in range(1, limit)]
    # The first steps may pass before the first look.
    ok = len(sizes) > 1 and sizes == want[len(want) - len(sizes):]
    return ok, "font size %s ... %s (%d steps seen)" % (sizes[0], sizes[-1], len(sizes))


def check_random_text(p, variant):
    seen = p.body_text()
    want = {"stored": [""], "default": ["undefined"], "sample": ["春の文", "夏の文"]}[variant]
    return seen in want, "text %r" % seen


def check_random_link(p, variant):
    if variant == "stored":
        return p.body_text() == "", "empty page"
    text = p.js("return document.links[0].textContent")
    p.click("a")
    if variant == "default":
        # The empty list's entry, undefined, taken as an address next to the page.
        want = [p.base + "pages/undefined"]
    else:
        want = [p.base + "a.html", p.base + "b.html"]
    p.wait("document.readyState === 'complete' && location.pathname !== %r" % ("/" + p.name))
    at = p.js("return location.href")
    return at in want and text == {"default": "ランダムリンク"}.get(variant, "どこかへ"), "link %r goes to %s" % (
        text, at[len(p.base) - 1:])


def check_random_image(p, variant):
    if variant == "stored":
        return p.body_text() == "", "empty page"
    p.wait("document.images.length && document.images[0].complete")
    src = p.js("return document.images.length ? document.images[0].getAttribute('src') : null")
    shown = p.js("return document.images.length ? document.images[0].naturalWidth > 0 : false")
    if variant == "default":
        return src == "undefined", "image %r" % src
    return src in (p.base + "normal.png", p.base + "over.png") and shown, "image %s %s" % (
        src[len(p.base) - 1:], "shown" if shown else "missing")


TIME = "8時5分"
CHECKS = {
    0: ("the hour and minute written", check_text(TIME)),
    1: ("the alert with the time", check_alert(
        {"stored": "ただいまの時間は%sです。" % TIME, "default": "ただいまの時間は%sです。" % TIME,
         "sample": "今は%sです！" % TIME})),
    2: ("the clock in the text box, each second", check_clock),
    3: ("the clock on the button, each second", check_clock),
    4: ("the date written", check_text("2024年3月9日")),
    5: ("the date and day written", check_text("3月9日(土)")),
    6: ("Saturday's sentence written", check_text({"stored": "ようこそ７", "default": "ようこそ７", "sample": "土曜の文"})),
    7: ("one entry written", check_random_text),
    8: ("the message shown while window.status turns", check_status),
    9: ("the text box turning one character each 300 ms, its size", check_scroll),
    10: ("the alert at load", check_alert(
        {"stored": "ここに表示する文を入力してください。", "default": "ここに表示する文を入力してください。",
         "sample": "読み込み中です"})),
    11: ("the button goes back", check_history("back")),
    12: ("the button goes forward", check_history("forward")),
    13: ("the button reloads", check_reload),
    14: ("the button prints", check_print),
    15: ("the button adds a favourite", check_favourite),
    16: ("the button's alert", check_alert(
        {"stored": "メッセージです", "default": "メッセージです", "sample": "押されました"}, click="input")),
    17: ("window.open from the link, address and features", check_new_window("a")),
    18: ("window.open from the button, address and features", check_new_window("input")),
    19: ("document.lastModified written", check_last_modified),
    20: ("a modification date written", check_undefined),
    21: ("a creation date written", check_undefined),
    22: ("a file size written", check_undefined),
    23: ("the image swap under the mouse and the link", check_image_link),
    24: ("the text follows the mouse", check_follower),
    25: ("the image follows the mouse", check_follower),
    26: ("the crosshair cursor", check_cursor),
    27: ("a background colour at load", check_colour_at_load),
    28: ("the background colour on the interval", check_colour_interval),
    29: ("a background colour at load and on each click", check_colour_button),
    30: ("the font growing to the limit", check_growing),
    31: ("the link to one of the entries", check_random_link),
    32: ("one of the entries shown as an image", check_random_image),
}
# Loading the page is part of these checks.
LOADS_ITSELF = {11, 12}


def run_check(engine, base, number, name, variant, standards=False):
    p = Probe(engine, base, ("standards/" if standards else "") + name)
    try:
        main = engine.current_window()
        # Every page starts with the pointer in the same place, away from what it shows: an
        # engine may tell an element that appears under a resting pointer that the mouse is over it.
        engine.mouse_at(WINDOW[0] - 1, WINDOW[1] - 1)
        if number not in LOADS_ITSELF:
            p.load()
        worked, detail = CHECKS[number][1](p, variant)
        # A window that a page left open must not spill over into the next page.
        for handle in engine.windows():
            if handle != main:
                engine.switch_to(handle)
                engine.close_window()
        engine.switch_to(main)
        outside = engine.outside(base)
        if outside:
            worked, detail = False, detail + "; requests to other addresses: %s" % outside
        if not standards and number not in LOADS_ITSELF | {13, 31} and p.js("return location.href") == p.url:
            mode = p.js("return [document.compatMode, document.characterSet]")
            if mode != ["BackCompat", "UTF-8"]:
                worked, detail = False, detail + "; page in %s, %s" % tuple(mode)
    except EngineError as e:
        worked, detail = False, "error: %s" % e
    return bool(worked), detail


def check_setting(engine, base):
    """What every probe takes for granted, in ENGINE; a list of what is not so."""
    problems = []
    engine.load(base + "blank.html")
    zone, offset, size, mode, clock = engine.js(
        "return [Intl.DateTimeFormat().resolvedOptions().timeZone, new Date(2024, 2, 9).getTimezoneOffset(),"
        " [innerWidth, innerHeight], document.compatMode, window.__probe ? Date.now() : null]")
    if zone != TIMEZONE or offset != -540:
        problems.append("time zone %s (UTC offset %s min) instead of %s" % (zone, -offset, TIMEZONE))
    if size != WINDOW:
        problems.append("page %sx%s instead of %sx%s" % tuple(size + WINDOW))
    if mode != "BackCompat":
        problems.append("a page without a DOCTYPE in %s instead of quirks mode (BackCompat)" % mode)
    if clock is None or not CLOCK_BASE_MS <= clock < CLOCK_BASE_MS + 60000:
        problems.append("the test's clock is not in the page (Date.now() %s)" % clock)
    engine.load(base + "standards/blank.html")
    mode = engine.js("return document.compatMode")
    if mode != "CSS1Compat":
        problems.append("a page with a DOCTYPE in %s instead of standards mode (CSS1Compat)" % mode)
    # The one rule that every page is held to must see a request when there is one.
    engine.load(base + "outside.html")
    engine.js("return Promise.all([...document.images].map(i => i.complete ||"
              " new Promise(done => { i.onerror = i.onload = done; })))")
    time.sleep(0.2)
    seen = engine.outside(base)
    for address in ("http://outside.invalid/", ELSEWHERE):
        if not any(address in url for url in seen):
            problems.append("a page's request to %s went unseen" % address)
    taken(engine.blocker)
    return problems


def hold_to_account(engine, base, records, site):
    """Every page of every template in ENGINE, each against the engine's record: the rows of
    the table and the failures."""
    failures = []
    rows = []
    for number in sorted(records):
        record = records[number]
        support = record["support"][engine.name]
        variants = ["stored"] if record["kind"] == "fixed" else ["stored", "default", "sample"]
        for variant in variants:
            name = "pages/%02d-%s.html" % (number, variant)
            if not os.path.exists(os.path.join(site, name)):
                failures.append("%d %s: the program wrote no page" % (number, variant))
                continue
            worked, detail = run_check(engine, base, number, name, variant)
            verdict = "works" if worked else "does not work"
            if support == "NothingVisible":
                if worked:
                    failures.append("%d %s: recorded as showing nothing, but works: %s" % (number, variant, detail))
            elif not worked:
                failures.append("%d %s: recorded as %s, but fails: %s" % (number, variant, support, detail))
            elif support == "QuirksModeOnly" or variant == variants[-1]:
                # Working in today's browsers means in a page with a DOCTYPE too; once per
                # template for those recorded as working, every time for the others.
                strict, strict_detail = run_check(engine, base, number, name, variant, standards=True)
                verdict += "; with a DOCTYPE it %s (%s)" % ("works" if strict else "does not", strict_detail)
                if support == "QuirksModeOnly" and strict:
                    failures.append("%d %s: recorded as quirks mode only, but works with a DOCTYPE: %s" % (
                        number, variant, strict_detail))
                elif support == "Works" and not strict:
                    failures.append("%d %s: recorded as working, but fails with a DOCTYPE: %s" % (
                        number, variant, strict_detail))
            rows.append((number, variant, engine.name, support, CHECKS[number][0], verdict, detail))
    return rows, ["%s %s" % (engine.name, failure) for failure in failures]


PAGES = None
ELSEWHERE = None
ENGINES = (Blink, Gecko, WebKit)


def write_site(work, writer):
    """The test's site in WORK, with the pages that WRITER writes: its folder, its address and
    the templates' records."""
    global PAGES
    site = os.path.join(work, "site")
    PAGES = os.path.join(site, "pages")
    os.makedirs(PAGES)
    for name in ("blank", "a", "b", "target", "popup", "fav"):
        with open(os.path.join(site, name + ".html"), "w") as f:
            f.write("<html><body>%s</body></html>" % name)
    with open(os.path.join(site, "normal.png"), "wb") as f:
        f.write(png((40, 120, 200)))
    with open(os.path.join(site, "over.png"), "wb") as f:
        f.write(png((220, 60, 40)))

    server = serve(Site, site)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    # The rule's own test: a page that asks another host and another port of this machine.
    global ELSEWHERE
    ELSEWHERE = "http://127.0.0.1:%d/" % serve(Blocker, site).server_address[1]
    with open(os.path.join(site, "outside.html"), "w") as f:
        f.write('<html><body><img src="http://outside.invalid/probe.png"><img src="%sprobe.png"></body></html>'
                % ELSEWHERE)

    inputs = {str(n): json.loads(json.dumps(sample).replace("{base}", base)) for n, sample in SAMPLES.items()}
    inputs_path = os.path.join(work, "inputs.json")
    with open(inputs_path, "w") as f:
        json.dump(inputs, f, ensure_ascii=False)
    subprocess.run([writer, PAGES, inputs_path], check=True, timeout=60)
    with open(os.path.join(PAGES, "templates.json")) as f:
        records = {int(n): r for n, r in json.load(f).items()}
    return site, base, records


def main():
    work = tempfile.mkdtemp(prefix="murelik-browser-")
    engines = []
    try:
        site, base, records = write_site(work, sys.argv[1])
        engines = [kind(work, serve(Blocker, site, base)) for kind in ENGINES]
        pool = concurrent.futures.ThreadPoolExecutor(len(engines))

        def ready(engine):
            try:
                engine.start()
                return check_setting(engine, base)
            except (EngineError, WebDriverException, OSError, subprocess.CalledProcessError) as e:
                return ["it did not start: %s" % e]

        unfit = {e.name: problems for e, problems in zip(engines, pool.map(ready, engines)) if problems}
        if unfit:
            for name, problems in unfit.items():
                print("%s does not run the pages as this test needs: %s" % (name, "; ".join(problems)), file=sys.stderr)
            return 1
        results = list(pool.map(lambda e: hold_to_account(e, base, records, site), engines))

        print("| No. | Page | Engine | Record | Checked | Result | Seen |")
        print("|---|---|---|---|---|---|---|")
        order = {"stored": 0, "default": 1, "sample": 2}
        names = [kind.name for kind in ENGINES]
        for row in sorted((row for rows, _ in results for row in rows),
                          key=lambda row: (row[0], order[row[1]], names.index(row[2]))):
            print("| %d | %s | %s | %s | %s | %s | %s |" % row)
        # What reached a blocker and came from no page is the browser's own; it is shown, and
        # was answered with nothing.
        for engine in engines:
            own = engine.own_requests()
            if own:
                print("%s's own requests, blocked: %s" % (engine.name, sorted(set(own))))
        failures = [failure for _, failures in results for failure in failures]
        for failure in failures:
            print("FAIL: " + failure, file=sys.stderr)
        return 1 if failures else 0
    finally:
        # Also when ended from outside, as by a time limit: no browser outlives the test.
        for engine in engines:
            engine.quit()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("browser_test: ended from outside"))
    sys.exit(main())
