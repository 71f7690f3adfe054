#!/usr/bin/env python3
"""Every snippet in a real browser engine: the preview pages that the program writes, loaded
from a server of our own on 127.0.0.1 into headless Chromium, and each template's effect
checked as its description tells it. The test also holds each record's word on today's
browsers to account: a snippet recorded as working must work, one recorded as working only in
quirks mode must work in the page the program writes and fail with a DOCTYPE in front of it,
and one recorded as showing nothing must show nothing.

Usage: browser_test.py WRITE_PREVIEW_PAGES
Needs Debian's chromium, chromium-driver and python3-selenium. Every request to an address
other than 127.0.0.1 goes to a proxy of the test's that answers none of them and fails the
test.
"""

import datetime
import email.utils
import http.server
import json
import os
import re
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# The page's clock: Saturday 9 March 2024, 8:05:07 in Tokyo, running on from there.
CLOCK_BASE_MS = int(datetime.datetime(2024, 3, 8, 23, 5, 7, tzinfo=datetime.timezone.utc).timestamp() * 1000)
TIMEZONE = "Asia/Tokyo"

# Test-side instrumentation, evaluated in every new document before the page's own script: the
# fixed clock, and records of window.open, print() and script errors. The page files hold none
# of it.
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
  const probe = window.__probe = {opened: [], printed: 0, errors: []};
  const open = window.open;
  window.open = function (...args) {
    probe.opened.push(args.map(String));
    return open.apply(this, args);
  };
  // Recorded instead of the print dialog, which a headless browser has no use for.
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
    """The test's pages. /standards/NAME serves NAME with a DOCTYPE in front of it."""

    def translate_path(self, path):
        return super().translate_path(path.replace("/standards/", "/", 1))

    def do_GET(self):
        if not self.path.startswith("/standards/"):
            return super().do_GET()
        try:
            with open(self.translate_path(self.path), "rb") as f:
                body = b"<!DOCTYPE html>" + f.read()
                stamp = os.fstat(f.fileno()).st_mtime
        except OSError:
            return self.send_error(404)
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Last-Modified", email.utils.formatdate(stamp, usegmt=True))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


OUTSIDE = []


class Blocker(http.server.BaseHTTPRequestHandler):
    """The browser's proxy: every request that reaches it was meant for another address."""

    def handle_one_request(self):
        try:
            self.raw_requestline = self.rfile.readline(65537)
            if self.raw_requestline:
                OUTSIDE.append(self.raw_requestline.decode("latin-1").strip())
                self.wfile.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        except OSError:
            pass
        self.close_connection = True

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def serve(handler, directory=None):
    factory = (lambda *a: handler(*a, directory=directory)) if directory else handler
    server = Server(("127.0.0.1", 0), factory)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(proxy_port, profile):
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
        "--window-size=800,600",
        "--user-data-dir=" + profile,
        # Loopback goes straight to our server; everything else to the blocker.
        # Fewer requests of the browser's own, which the blocker would answer anyway.
        "--disable-default-apps",
        "--disable-domain-reliability",
        "--disable-client-side-phishing-detection",
        "--no-pings",
        "--no-default-browser-check",
        "--disable-features=AutofillServerCommunication,OptimizationHints,NetworkTimeServiceQuerying,"
        "MediaRouter,Translate,SignInProfileCreation,DnsOverHttps",
        "--proxy-server=http://127.0.0.1:%d" % proxy_port,
        "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    ]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("unhandledPromptBehavior", "ignore")
    # Every request that a page makes, for the check that none leaves 127.0.0.1.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    # The browser's own local time too (document.lastModified), not only that of its scripts.
    env = dict(os.environ, TZ=TIMEZONE)
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER, env=env), options=options)
    driver.set_page_load_timeout(20)
    driver.set_script_timeout(20)
    driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": TIMEZONE})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": INSTRUMENTATION})
    # The browser's own first tab is nothing of ours.
    driver.get_log("performance")
    return driver


class Probe:
    """One page in the browser: what was checked and what came of it."""

    def __init__(self, driver, base, name):
        self.driver = driver
        self.base = base
        self.name = name
        self.url = base + name

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def sample(self, expression, seconds, until=None, then=0.0):
        """The distinct values of EXPRESSION over SECONDS, polled in the page every 10 ms; with
        UNTIL, only until it takes that value, and THEN seconds more."""
        return self.driver.execute_async_script(
            """
            const [expression, ms, until, then, done] = arguments;
            const read = new Function('return ' + expression);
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
            """,
            expression,
            int(seconds * 1000),
            until,
            int(then * 1000),
        )

    def wait(self, expression, seconds=5):
        end = time.monotonic() + seconds
        while True:
            value = self.js("return " + expression)
            if value or time.monotonic() > end:
                return value
            time.sleep(0.02)

    def alert_text(self, seconds=5):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                alert = self.driver.switch_to.alert
                text = alert.text
                alert.accept()
                return text
            except NoAlertPresentException:
                time.sleep(0.02)
        return None

    def load(self, url=None):
        self.driver.get(url or self.url)

    def body_text(self):
        """The page's visible text, without the line of ours that a quiet snippet gets."""
        return self.js(
            "const p = document.body.querySelector(':scope > p:first-child');"
            "return document.body.innerText.slice(p ? p.innerText.length : 0).trim();"
        )

    def mouse_at(self, x, y):
        builder = ActionBuilder(self.driver)
        builder.pointer_action.move_to_location(x, y)
        builder.perform()

    def mouse_over(self, css):
        """The mouse to the middle of the element, even one without a size of its own."""
        x, y = self.js(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]", css)
        self.mouse_at(x, y)

    def click(self, css):
        self.driver.find_element(By.CSS_SELECTOR, css).click()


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
        seen = p.alert_text()
        return seen == expected[variant], "alert %r" % seen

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
        p.driver.back()
        p.wait("location.href === %r" % p.url)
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
        handles = set(p.driver.window_handles)
        p.click(click)
        time.sleep(0.2)
        opened = p.js("return window.__probe.opened")
        ok = opened == [[address, "", features]]
        detail = "window.open(%s)" % (", ".join(repr(a) for a in opened[0]) if opened else "")
        if variant == "sample":
            # The address is ours: the window must open on it.
            new = [h for h in p.driver.window_handles if h not in handles]
            if len(new) == 1:
                main = p.driver.current_window_handle
                p.driver.switch_to.window(new[0])
                p.wait("document.readyState === 'complete'")
                at = p.js("return location.href")
                p.driver.close()
                p.driver.switch_to.window(main)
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


def page_requests_outside(driver, base):
    """The addresses other than our server's that the pages asked for since the last call."""
    outside = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            url = message["params"]["request"]["url"]
            if not url.startswith(base) and not url.startswith(("data:", "about:", "javascript:", "chrome:")):
                outside.append(url)
    return outside


def run_check(driver, base, number, name, variant, standards=False):
    p = Probe(driver, base, ("standards/" if standards else "") + name)
    if number not in LOADS_ITSELF:
        p.load()
    try:
        worked, detail = CHECKS[number][1](p, variant)
    except WebDriverException as e:
        worked, detail = False, "error: %s" % e.msg
    # Whatever a page left open must not spill over into the next one.
    while p.alert_text(0.05) is not None:
        pass
    outside = page_requests_outside(driver, base)
    if outside:
        worked, detail = False, detail + "; requests to other addresses: %s" % outside
    if not standards and number not in LOADS_ITSELF | {13, 31} and p.js("return location.href") == p.url:
        mode = p.js("return [document.compatMode, document.characterSet]")
        if mode != ["BackCompat", "UTF-8"]:
            worked, detail = False, detail + "; page in %s, %s" % tuple(mode)
    return bool(worked), detail


PAGES = None


def main():
    global PAGES
    writer = sys.argv[1]
    work = tempfile.mkdtemp(prefix="murelik-browser-")
    try:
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
        blocker = serve(Blocker)
        base = "http://127.0.0.1:%d/" % server.server_address[1]

        inputs = {
            str(n): json.loads(json.dumps(sample).replace("{base}", base)) for n, sample in SAMPLES.items()
        }
        inputs_path = os.path.join(work, "inputs.json")
        with open(inputs_path, "w") as f:
            json.dump(inputs, f, ensure_ascii=False)
        subprocess.run([writer, PAGES, inputs_path], check=True, timeout=60)
        with open(os.path.join(PAGES, "templates.json")) as f:
            records = {int(n): r for n, r in json.load(f).items()}

        driver = start_browser(blocker.server_address[1], os.path.join(work, "profile"))
        failures = []
        rows = []
        try:
            for number in sorted(records):
                record = records[number]
                support = record["support"]["Blink"]
                variants = ["stored"] if record["kind"] == "fixed" else ["stored", "default", "sample"]
                for variant in variants:
                    name = "pages/%02d-%s.html" % (number, variant)
                    if not os.path.exists(os.path.join(site, name)):
                        failures.append("%d %s: the program wrote no page" % (number, variant))
                        continue
                    worked, detail = run_check(driver, base, number, name, variant)
                    verdict = "works" if worked else "does not work"
                    if support == "NothingVisible":
                        if worked:
                            failures.append("%d %s: recorded as showing nothing, but works: %s" % (
                                number, variant, detail))
                    elif not worked:
                        failures.append("%d %s: recorded as %s, but fails: %s" % (number, variant, support, detail))
                    elif support == "QuirksModeOnly" or variant == variants[-1]:
                        # Working in today's browsers means in a page with a DOCTYPE too; once
                        # per template for those recorded as working, every time for the others.
                        strict, strict_detail = run_check(driver, base, number, name, variant, standards=True)
                        verdict += "; with a DOCTYPE it %s (%s)" % ("works" if strict else "does not", strict_detail)
                        if support == "QuirksModeOnly" and strict:
                            failures.append("%d %s: recorded as quirks mode only, but works with a DOCTYPE: %s" % (
                                number, variant, strict_detail))
                        elif support == "Works" and not strict:
                            failures.append("%d %s: recorded as working, but fails with a DOCTYPE: %s" % (
                                number, variant, strict_detail))
                    rows.append((number, variant, support, CHECKS[number][0], verdict, detail))
        finally:
            driver.quit()

        print("| No. | Page | Record | Checked | Result | Seen |")
        print("|---|---|---|---|---|---|")
        for row in rows:
            print("| %d | %s | %s | %s | %s | %s |" % row)
        # What reached the blocker and came from no page is the browser's own; it is shown, and
        # was answered with nothing.
        if OUTSIDE:
            print("The browser's own requests, blocked: %s" % sorted(set(OUTSIDE)))
        for failure in failures:
            print("FAIL: " + failure, file=sys.stderr)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
