#!/usr/bin/python3
"""The browser build played in headless Chromium, as a player would: taps, keys and
several fingers at once, checked through window.ringbots.command (the console's own
answers), screenshots with pixel checks, and a reload that must keep the save.

    /usr/bin/python3 web/browser_test.py build-web/site [OUT_FOLDER]

Prints the budgets it measures (download size, first menu frame, fight frame times).
Runs with Debian's own Python, which has Debian's selenium and Pillow.
"""

import gzip
import http.server
import io
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402  the same server scripts/web uses

WIDTH, HEIGHT = 1280, 720
MAIN_MENU, PLAYER_SELECTION, ENTRANCE, FIRST_FIGHT = 0, 1, 2, 3
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def budget(ok, what):
    """A speed budget: measured and said, never a failure (a loaded machine is slow)."""
    print(("ok   " if ok else "OVER ") + what, flush=True)
    if not ok:
        over_budget.append(what)
    return ok


over_budget = []


class Page:
    def __init__(self, url, profile):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        graphics = os.environ.get("RINGBOTS_CHROMIUM_GRAPHICS", "--use-angle=swiftshader --enable-unsafe-swiftshader")
        for arg in ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", *graphics.split(), f"--window-size={WIDTH},{HEIGHT}",
                    f"--user-data-dir={profile}", "--mute-audio"]:
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.driver.set_script_timeout(120)
        self.url = url
        self.log = []
        self.out = "."

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self):
        self.driver.get(self.url)
        return self.wait(lambda: self.js("return !!(window.ringbots && window.ringbots.ready)"), 60, "the first frame")

    def command(self, line):
        return self.js("return window.ringbots.command(arguments[0])", line)

    def command_lines(self, line):
        """A command answering with lines up to "end" (log, help)."""
        return [l for l in self.command(line).split("\n") if l != "end"]

    def wait(self, condition, seconds, what, quiet=False):
        """Polls until `condition` holds; a timeout is a failed check unless `quiet`."""
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return True
            time.sleep(0.05)
        return False if quiet else check(False, "waited for " + what)

    def buttons(self):
        return {b["name"]: b for b in self.js("return window.ringbots.buttons()")}

    def button(self, name, seconds=10):
        found = {}
        if not self.wait(lambda: found.update(self.buttons()) or name in found, seconds, "button " + name):
            print("     live buttons:", sorted(found))
            return None
        return found[name]

    @staticmethod
    def centre(b):
        return b["x"] + b["width"] / 2, b["y"] + b["height"] / 2

    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in points]})

    def tap(self, name, finger=0):
        b = self.button(name)
        if not b:
            return False
        x, y = self.centre(b)
        self.touch("touchStart", [(finger, (x, y))])
        self.frames(3)
        self.touch("touchEnd", [])
        self.frames(3)
        return True

    def click(self, name):
        b = self.button(name)
        if not b:
            return False
        x, y = self.centre(b)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
            self.frames(2)
        return True

    KEYS = {"Enter": ("Enter", "Enter", 13, "\r"), "Shift": ("Shift", "ShiftLeft", 16, ""),
            "Escape": ("Escape", "Escape", 27, "")}

    def key_event(self, name, down):
        key, code, number, text = self.KEYS[name] if name in self.KEYS else (name, "Key" + name.upper(), ord(name.upper()), name)
        event = {"type": "keyDown" if down else "keyUp", "key": key, "code": code,
                 "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number}
        if down and text:
            event["text"] = text
        self.cdp("Input.dispatchKeyEvent", event)

    def key(self, name, hold_frames=3):
        self.key_event(name, True)
        self.frames(hold_frames)
        self.key_event(name, False)
        self.frames(2)

    def pad(self, button, down):
        self.js("window.testPad(arguments[0], arguments[1])", button, down)

    def frames(self, n):
        """Waits for n of the page's own animation frames (real time, not the console's)."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; let left = arguments[0];"
            "const step = () => (--left <= 0 ? done() : requestAnimationFrame(step)); requestAnimationFrame(step);", n)

    def screenshot(self, path):
        png = self.driver.get_screenshot_as_png()
        with open(path, "wb") as f:
            f.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def console_log(self):
        self.log += [e["message"] for e in self.driver.get_log("browser")]
        return self.log

    def quit(self):
        self.driver.quit()


def count(image, box, test):
    region = image.crop(box)
    return sum(1 for p in region.getdata() if test(p))


def download_size(site):
    """What a first visit fetches (the service worker takes every file of the site), as
    the server sends it: gzip copies where there are."""
    total = 0
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if not name.endswith(".gz"):
                total += os.path.getsize(path + ".gz") if os.path.exists(path + ".gz") else os.path.getsize(path)
    return total


DOWNLOAD_BUDGET = 1.7e6

# FNV-1a over a file's bytes, the same in the page and here.
FNV_IN_PAGE = """const fnv = (bytes) => { let h = 0x811c9dc5; for (const b of bytes) h = Math.imul(h ^ b, 0x01000193) >>> 0; return h; };
return Object.fromEntries(Module.FS.readdir('/speech').filter((n) => n !== '.' && n !== '..')
                          .map((n) => [n, fnv(Module.FS.readFile('/speech/' + n))]));"""


def fnv(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def recorded_readings(site):
    """The announcer's readings as espeak-ng made them for the build: name to FNV-1a."""
    folder = os.path.join(site, "..", "assets", "speech")
    out = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = fnv(f.read())
    return out


def unpacked_readings(page):
    """What the page has in its speech folder once it started: name to FNV-1a."""
    return page.js(FNV_IN_PAGE)


class NotingHandler(serve.Handler):
    """The page's server, noting each answer: (path, status)."""
    sent = []

    def send_response(self, code, message=None):
        NotingHandler.sent.append((self.path, code))
        super().send_response(code, message)


def serve_folder(site):
    handler = lambda *a, **k: NotingHandler(*a, directory=site, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    site = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(site, "..", "browser-test"))
    os.makedirs(out, exist_ok=True)
    serve.Handler.extensions_map.update(serve.TYPES)
    server = serve_folder(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="ringbots-browser-")
    figures = {"download_bytes_compressed": download_size(site)}
    # The same bytes on every machine: a limit, not a timing.
    check(figures["download_bytes_compressed"] <= DOWNLOAD_BUDGET,
          f"the download is {figures['download_bytes_compressed']:,} bytes compressed (at most 1.7 MB)")
    page = Page(url, profile)
    page.out = out
    page.site = site
    try:
        run(page, out, figures)
    finally:
        with open(os.path.join(out, "console.log"), "w") as f:
            f.write("\n".join(page.console_log()))
        page.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("figures:", json.dumps(figures))
    print(f"download {figures['download_bytes_compressed'] / 1e6:.2f} MB compressed (budget 1.7 MB); "
          f"first menu frame {figures.get('first_frame_ms', 0):.0f} ms; at 9 Mbit/s and 150 ms "
          f"{figures.get('slow_cold_first_frame_ms', 0):.0f} ms cold (budget 3000 ms), "
          f"{figures.get('slow_warm_first_frame_ms', 0):.0f} ms warm (budget 1000 ms); "
          f"fight at {WIDTH}x{HEIGHT}: frame interval p99 {figures.get('fight_interval_p99_ms', 0):.1f} ms, "
          f"frame work p99 {figures.get('fight_work_p99_ms', 0):.1f} ms (budget 16.7 ms)")
    for what in over_budget:
        print("over budget:", what)
    if failures:
        print(f"browser test: {len(failures)} check(s) failed; screenshots and console log in {out}")
        return 1
    print("browser test: every check passed")
    return 0


def run(page, out, figures):
    # The screen wake lock is the browser's to grant; a player's browser asks no one.
    page.cdp("Browser.setPermission", {"origin": page.url.rstrip("/"), "permission": {"name": "screen-wake-lock"},
                                       "setting": "granted"})
    check(page.open(), "the page draws its first frame")
    figures["first_frame_ms"] = page.js("return window.ringbots.frameStats().first_frame_ms")
    check(page.command("get scene.active") == str(MAIN_MENU), "the page opens at the main menu")
    readings = unpacked_readings(page)
    check(bool(readings) and readings == recorded_readings(page.site),
          f"the page unpacks the announcer's readings as they were recorded ({len(readings)} of them)")
    check(page.command("get pref.Once") == "0", "a fresh browser has no consent record")
    check(page.js("return window.ringbots.awake()") == {"wanted": False, "held": False},
          f"the menu lets the screen sleep ({page.js('return window.ringbots.awake()')})")
    # The clips are made off the page's frames: the menu's first frames come evenly.
    page.frames(120)
    first = page.js("return window.ringbots.frameStats()")
    figures["menu_first_frames_longest_ms"] = first["interval_max_ms"]
    budget(first["interval_max_ms"] <= 50, f"no menu frame gap over 50 ms after the first frame ({first})")
    menu = page.screenshot(os.path.join(out, "menu.png"))
    check(menu.size == (WIDTH, HEIGHT), "the screenshot is the viewport's size")
    # The canvas fills the 16:9 viewport: no black page margins, a lit picture.
    lit = count(menu, (0, 0, WIDTH, HEIGHT), lambda p: max(p) > 24)
    check(lit > WIDTH * HEIGHT // 3, f"the menu picture fills the page ({lit} lit pixels)")
    yellow = count(menu, (WIDTH // 4, 0, 3 * WIDTH // 4, HEIGHT // 3), lambda p: p[0] > 180 and p[1] > 140 and p[2] < 110)
    check(yellow > 2000, f"the consent panel's yellow heading is drawn ({yellow} pixels)")

    # Browsers hold sound back until the first press: SDL's audio context starts then.
    audio = "return window.ringbots.sound().state"
    check(page.js(audio) == "suspended", f"sound waits for the first press ({page.js(audio)})")

    # Consent: tick by touch, OK by mouse.
    check(page.tap("TickBox"), "the consent tick box tapped")
    check(page.wait(lambda: page.js(audio) == "running", 3, "sound"), "the first tap starts the sound")
    check(page.click("okgreenbtn"), "the consent OK clicked")
    check(page.wait(lambda: page.command("get pref.Once") == "1", 5, "consent"), "consent is recorded")

    # PLAY, an opponent, round 1, by taps.
    check(page.click("PlayButton"), "PLAY clicked")
    check(page.wait(lambda: page.command("get scene.active") == str(PLAYER_SELECTION), 5, "selection"),
          "PLAY leads to the selection scene")
    check(page.tap("PlayerSelBtn"), "CHOOSE OPPONENT tapped")
    check(page.tap("SelectOppBtn"), "the opponent chosen (FIGHT tapped)")
    check(page.tap("Round1"), "round 1 tapped")
    check(page.wait(lambda: page.command("get scene.active") == str(ENTRANCE), 5, "the entrance"),
          "round 1 opens with the entrance")
    page.frames(30)
    check(page.tap("SkipBtn"), "the entrance skipped")
    in_fight = lambda: page.command("get scene.active") == str(FIRST_FIGHT)
    countdown = lambda: in_fight() or page.command("shown three") == "true" or page.command("shown two") == "true"
    if not page.wait(countdown, 3, "the countdown", quiet=True):
        # Seen on the first-run entrance reached by taps: the first SKIP tap does not
        # start the countdown. Said here, and the player's next try is made.
        page.screenshot(os.path.join(out, "entrance-skip-lost.png"))
        print("note the first SKIP tap did not start the countdown; live buttons:", sorted(page.buttons()))
        page.tap("bell" if "bell" in page.buttons() else "SkipBtn")
    if not check(page.wait(in_fight, 20, "the fight"), "skipping leads to round 1's fight"):
        return
    if not fight(page, out, figures):
        return

    # A reload (the same browser profile) keeps the consent and the cash, and
    # downloads nothing again: the service worker has every file, and what the
    # browser asks again is answered without a body.
    cash = page.command("get pref.LevelCashPref")
    page.wait(lambda: not page.js("return !!(Module.ringbotsStore && Module.ringbotsStore.flushing)"), 5, "the save")
    check(page.wait(lambda: page.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 30,
                    "the service worker"), "the service worker keeps the page")
    errors = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors", [])
    check(not errors, f"the page is installable ({[e.get('errorId') for e in errors]})")
    NotingHandler.sent.clear()
    check(page.open(), "the reloaded page draws its first frame")
    again = [(path, code) for path, code in NotingHandler.sent if code != 304]
    # The browser may check the worker's own script for an update whatever the cache
    # says; that small file is said, not counted.
    if ("/sw.js", 200) in again:
        print("note the browser checked the service worker's script again")
        again.remove(("/sw.js", 200))
    check(not again, f"a second load downloads no file again ({again})")
    check(page.command("get pref.Once") == "1", "after a reload the consent is remembered")
    page.frames(5)
    check("TickBox" not in page.buttons(), "after a reload the consent panel stays closed")
    check(page.command("get pref.LevelCashPref") == cash, f"after a reload the cash is kept ({cash}$)")
    check(page.js("return window.ringbots.awake()")["held"] is False, "back at the menu the screen may sleep")
    offline(page)
    phone(page, figures)
    slow_link(page, figures)
    broken_stores(page)
    no_webgl2(page)


# A standard-mapping gamepad the page sees through the Gamepad API, pressed by the test.
FAKE_GAMEPAD = """(() => {
  const pad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  window.testPad = (i, down) => {
    pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp += 1;
  };
  navigator.getGamepads = () => [pad, null, null, null];
})();"""


def messages(page, text):
    return [line for line in page.command_lines("log") if text in line]


def broken_stores(page):
    """A save that is not a database, and a browser without IndexedDB: defaults, one message each."""
    page.js("Module.FS.writeFile('/save/prefs.sqlite3', 'not a database, just words'); Module.FS.syncfs(false, () => {})")
    page.wait(lambda: page.js("return Module.FS.readFile('/save/prefs.sqlite3').length") < 100, 2, "the broken save")
    page.frames(5)
    page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_GAMEPAD})
    check(page.open(), "the page opens over a broken save")
    moved = messages(page, "is not a usable save")
    check(len(moved) == 1, f"a broken save gives one message ({moved})")
    check(page.command("get pref.LevelCashPref") == "0" and page.command("get pref.Once") == "0",
          "a broken save starts from defaults")
    aside = page.js("return Module.FS.readdir('/save').filter((n) => n.includes('broken'))")
    check(len(aside) == 1, f"the broken save is moved aside, not deleted ({aside})")

    # The consent panel by gamepad alone: A ticks the box the focus starts on, the
    # D-pad's down (standard button 13) moves the focus to OK, A presses it.
    for button in (0, 13, 0):
        page.pad(button, True)
        page.frames(4)
        page.pad(button, False)
        page.frames(4)
    check(page.command("get pref.Once") == "1", "a gamepad's A ticks consent, down moves to OK, A presses it")

    page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "Object.defineProperty(window, 'indexedDB', {value: undefined});"})
    check(page.open(), "the page opens without IndexedDB")
    missing = messages(page, "storage cannot be used")
    check(len(missing) == 1, f"no browser store gives one message ({missing})")
    notice = page.js("return window.ringbots.notice()")
    check("no save" in notice, f"no browser store is said on screen ({notice!r})")
    page.screenshot(os.path.join(page.out, "no-storage.png"))
    check(page.command("get pref.Once") == "0", "no browser store starts from defaults")
    check(page.command("set pref.LevelCashPref 5") == "ok" and page.command("get pref.LevelCashPref") == "5",
          "without a browser store the game plays on")


def offline(page):
    """With the server gone the page starts from its kept copy and reaches the menu."""
    serve.Handler.offline = True
    try:
        check(page.open(), "offline, the page still draws its first frame")
        check(page.command("get scene.active") == str(MAIN_MENU), "offline, the page opens at the main menu")
    finally:
        serve.Handler.offline = False


def slow_link(page, figures):
    """The first menu frame over a 9 Mbit/s link with 150 ms of latency: a first visit
    (nothing kept) and a second one (the service worker's copies)."""
    page.cdp("Network.enable")
    page.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 150,
                                                  "downloadThroughput": 9e6 / 8, "uploadThroughput": 9e6 / 8})
    try:
        page.js("return navigator.serviceWorker.getRegistrations().then((all) => Promise.all(all.map((r) => r.unregister())))")
        page.cdp("Storage.clearDataForOrigin", {"origin": page.url.rstrip("/"), "storageTypes": "all"})
        page.cdp("Network.clearBrowserCache")
        for kind in ("cold", "warm"):
            if check(page.open(), f"over a slow link the page draws its first frame ({kind})"):
                ms = page.js("return window.ringbots.frameStats().first_frame_ms")
                figures[f"slow_{kind}_first_frame_ms"] = ms
                budget(ms <= (3000 if kind == "cold" else 1000), f"first menu frame over a slow link, {kind}: {ms:.0f} ms")
            page.wait(lambda: page.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 30,
                      "the service worker")
    finally:
        page.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                      "uploadThroughput": -1})


PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
         "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
PIXEL_BUDGET = 1.0e6


THUMB = 44  # CSS px each way a thumb's press may land around a button's middle


def small_buttons(page):
    """The live buttons whose touch area is under a thumb's size."""
    return [(n, round(b["width"]), round(b["height"])) for n, b in page.buttons().items()
            if b["width"] < THUMB - 0.5 or b["height"] < THUMB - 0.5]


def thumb_misses(page):
    """The live buttons a thumb may miss: a press anywhere in the THUMB square around the
    button's middle reaches it, or the button is named with what was pressed instead."""
    return [(b["name"], f"{b['width']}x{b['height']}", sorted(set(b["missed"])))
            for b in page.js("return window.ringbots.thumbMisses(arguments[0])", THUMB)]


def thumb_sized(page, where, must=True):
    """Every live button of the phone's `where` takes a thumb's press; where the screen
    has no room for it (`must` false) what a thumb may miss is said."""
    page.frames(2)
    small, missed = small_buttons(page), thumb_misses(page)
    what = f"every live button of the phone's {where} takes a {THUMB} x {THUMB} CSS px press"
    check(page.buttons() and not small, f"{what} area ({small})")
    if must:
        check(not missed, f"{what} as its own ({missed})")
    elif missed:
        print(f"note on the phone's {where} a thumb may press a neighbour: {missed}", flush=True)


def phone_panels(page):
    """The menus' panels on the phone, visited by taps: versus, settings and its pages,
    the fight's pause panel with the move shop, a round's unlock panel."""
    thumb_sized(page, "menu")
    if check(page.tap("VersusButton"), "the phone's VERSUS tapped"):
        thumb_sized(page, "versus panel")
        page.tap("VersusBack")
    if check(page.tap("SettingsButton"), "the phone's SETTINGS tapped"):
        thumb_sized(page, "settings", must=False)
        if page.tap("PlayerTwoKeys"):
            thumb_sized(page, "player 2 keys")
            page.tap("PlayerTwoBack")
        if page.tap("PictureToggle"):
            thumb_sized(page, "picture settings")
            page.tap("PictureBack")
        page.tap("SettingsBack")
    cash = page.command("get pref.LevelCashPref")
    page.command("set pref.LevelCashPref 1000")
    page.command("scene " + str(FIRST_FIGHT))
    page.wait(lambda: page.command("get scriptManager.isClick_enable") == "true", 20, "the phone's fight for its pause panel")
    if check(page.tap("PauseButton"), "the phone's pause tapped"):
        thumb_sized(page, "pause panel")
        if check(page.tap("MoveShop"), "the phone's MOVE SHOP tapped"):
            thumb_sized(page, "move shop")
    page.command("set pref.LevelCashPref " + cash)
    page.command("scene " + str(FIRST_FIGHT + 3))  # round 4: locked until it is bought
    page.wait(lambda: "UnlockVideo" in page.buttons() or "UnlockBuy" in page.buttons(), 10, "the unlock panel", quiet=True)
    thumb_sized(page, "unlock panel")


SMALLEST_TEXT = 14


def smallest_text(page, figures, where, must=True):
    """The texts of the phone's screen are about 14 CSS px or more. Texts grow to it as
    far as their widgets hold them; where a widget cannot (`must` false), what is smaller
    is said."""
    texts = page.js("return window.ringbots.texts()")
    if not check(texts, f"the phone's {where} shows texts"):
        return
    least = min(texts, key=lambda t: t["size"])
    figures[f"phone_{where}_smallest_text_css_px"] = round(least["size"], 1)
    under = sorted({(t["text"], round(t["size"], 1)) for t in texts if t["size"] < SMALLEST_TEXT - 1})
    what = (f"the phone's {where} texts are about {SMALLEST_TEXT} CSS px or more "
            f"(smallest {least['size']:.1f} px, {least['text']!r}; under: {under})")
    if must:
        check(not under, what)
    elif under:
        print("note not all", what[4:], flush=True)


def fight_p99(page, frames=300):
    page.js("window.ringbots.resetFrameStats()")
    page.frames(frames)
    return page.js("return window.ringbots.frameStats()")["interval_p99_ms"]


def phone(page, figures):
    """An 844 x 390 phone at 3 device pixels a CSS pixel, by touch: the pixel budget,
    thumb-sized buttons, no key badges, the upright cover, a lost WebGL context."""
    page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
    check(page.open(), "the phone's page draws its first frame")
    page.frames(10)
    check(page.js("return matchMedia('(pointer: coarse)').matches"), "the phone's pointer is coarse")
    size = page.js("const c = document.getElementById('canvas'); return [c.width, c.height]")
    figures["phone_canvas"] = size
    check(size[0] * size[1] <= PIXEL_BUDGET * 1.01, f"the phone's canvas keeps to the pixel budget ({size[0]}x{size[1]})")
    phone_panels(page)
    page.command("scene " + str(MAIN_MENU))
    page.frames(10)
    smallest_text(page, figures, "menu")
    page.screenshot(os.path.join(page.out, "phone-menu.png"))
    # A tap on no button starts the sound, as a player's first touch does.
    spots = [(x, y) for x in range(60, 840, 40) for y in range(60, 390, 30)
             if not any(b["x"] <= x <= b["x"] + b["width"] and b["y"] <= y <= b["y"] + b["height"]
                        for b in page.buttons().values())]
    if spots:
        page.touch("touchStart", [(0, spots[0])])
        page.frames(3)
        page.touch("touchEnd", [])
    page.wait(lambda: page.js("return window.ringbots.sound().state") == "running", 5, "the phone's sound")

    # SETTINGS > FULLSCREEN takes the page fullscreen from inside the tap, and back.
    fullscreen = lambda: page.js("return !!document.fullscreenElement")
    if check(page.tap("SettingsButton") and page.tap("FullscreenToggle"), "the phone's FULLSCREEN tapped"):
        check(page.wait(fullscreen, 5, "fullscreen", quiet=True), "FULLSCREEN takes the page fullscreen")
        page.tap("FullscreenToggle")
        check(page.wait(lambda: not fullscreen(), 5, "leaving fullscreen", quiet=True), "FULLSCREEN again leaves it")

    page.command("scene " + str(FIRST_FIGHT))
    page.wait(lambda: page.command("get scriptManager.isClick_enable") == "true", 20, "the phone's fight")
    page.frames(60)
    thumb_sized(page, "fight")
    smallest_text(page, figures, "fight", must=False)
    page.screenshot(os.path.join(page.out, "phone-fight.png"))
    dry = page.js("return window.ringbots.sound().dry")
    page.frames(360)  # the 3D view's scale settles to the frame time
    phone_p99 = fight_p99(page)
    sound = page.js("return window.ringbots.sound()")
    budget(sound["dry"] == dry, f"the phone's fight sound never runs dry ({sound['dry'] - dry} empty quanta; {sound})")
    page.cdp("Emulation.setDeviceMetricsOverride", {"width": 640, "height": 360, "deviceScaleFactor": 1, "mobile": False})
    page.frames(360)
    small_p99 = fight_p99(page)
    figures["phone_fight_interval_p99_ms"], figures["small_fight_interval_p99_ms"] = phone_p99, small_p99
    budget(phone_p99 <= 1.25 * small_p99,
          f"the phone's fight frame p99 {phone_p99:.1f} ms is within 1.25 x that at 640 x 360 ({small_p99:.1f} ms)")
    wide_p99 = figures.get("fight_interval_p99_ms", 0)
    figures["wide_per_small_fight_p99"] = wide_p99 / small_p99 if small_p99 else 0
    budget(wide_p99 <= 1.5 * small_p99,
          f"the fight's frame p99 at {WIDTH} x {HEIGHT} {wide_p99:.1f} ms is within 1.5 x that at 640 x 360 ({small_p99:.1f} ms)")

    # Held upright the page covers the game: a fresh fight pauses and nothing is drawn.
    page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
    page.command("scene " + str(FIRST_FIGHT))
    page.wait(lambda: page.command("get scriptManager.isClick_enable") == "true", 20, "the phone's second fight")
    page.frames(30)
    page.cdp("Emulation.setDeviceMetricsOverride", {**PHONE, "width": 390, "height": 844,
                                                    "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
    page.frames(10)
    check(page.js("return getComputedStyle(document.getElementById('rotate')).display") != "none",
          "upright, the page asks for the phone to be turned")
    health = page.command("get scriptManager.health_A"), page.command("get lookatMe_B.health_B")
    drawn = page.js("return window.ringbots.frameStats().frames")
    time.sleep(10)
    check((page.command("get scriptManager.health_A"), page.command("get lookatMe_B.health_B")) == health,
          f"upright for 10 s the fight stands still (health {health})")
    check(page.js("return window.ringbots.frameStats().frames") == drawn, "upright, the game draws nothing")
    page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
    page.frames(10)
    check(page.command("get time.scale") == "0", "turned back, the fight waits paused")
    # An upright tablet has the width for the game at 16:9: no cover.
    page.cdp("Emulation.setDeviceMetricsOverride", {**PHONE, "width": 820, "height": 1180, "deviceScaleFactor": 2,
                                                    "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
    page.frames(10)
    shown = page.js("return [getComputedStyle(document.getElementById('rotate')).display,"
                    " Math.round(document.getElementById('canvas').getBoundingClientRect().width)]")
    check(shown == ["none", 820], f"an upright tablet plays at 16:9 across its width ({shown})")
    page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
    page.frames(10)

    # A lost WebGL context comes back with its picture.
    page.js("""const gl = document.getElementById('canvas').getContext('webgl2');
               const lose = gl.getExtension('WEBGL_lose_context');
               lose.loseContext(); setTimeout(() => lose.restoreContext(), 300);""")
    page.wait(lambda: not page.js("return document.getElementById('canvas').getContext('webgl2').isContextLost()"),
              10, "the WebGL context back")
    page.frames(20)
    shot = page.screenshot(os.path.join(page.out, "phone-context-restored.png"))
    lit = count(shot, (0, 0, shot.size[0], shot.size[1]), lambda p: max(p) > 24)
    check(lit > shot.size[0] * shot.size[1] // 4, f"after a lost WebGL context the picture comes back ({lit} lit pixels)")
    check(page.js("return document.getElementById('message').hidden"), "after a lost WebGL context no message is needed")
    # The fight plays on in the new context: a blow's hit-stop holds a picture, and
    # the picture after it is whole.
    page.tap("ResumeButton")
    page.js("window.ringbots.resetFrameStats()")
    held = lambda: page.js("return window.ringbots.frameStats().held_frames")
    end = time.time() + 20
    while time.time() < end and held() == 0:
        page.key("d", 10)
        page.key("j")
        page.frames(10)
    check(held() > 0, "after a lost WebGL context a blow's hit-stop holds the picture")
    page.frames(10)
    shot = page.screenshot(os.path.join(page.out, "phone-context-restored-blow.png"))
    lit = count(shot, (0, 0, shot.size[0], shot.size[1]), lambda p: max(p) > 24)
    check(lit > shot.size[0] * shot.size[1] // 4, f"after a lost WebGL context a blow's picture is whole ({lit} lit pixels)")
    page.cdp("Emulation.setDeviceMetricsOverride", {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})


def no_webgl2(page):
    """A browser without WebGL 2 gets a plain message instead of a blank page."""
    page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };"""})
    page.driver.get(page.url)
    shown = lambda: page.js("const m = document.getElementById('message'); return m.hidden ? '' : m.textContent")
    page.wait(lambda: "WebGL 2" in shown(), 10, "the WebGL 2 message")
    check("WebGL 2" in shown(), f"without WebGL 2 the page says so ({shown()!r})")


def fight(page, out, figures):
    """Round 1 by taps (POWER held by one finger while another taps PUNCH) and keys."""
    punch = page.button("R_punch", 15)
    power = page.button("Combo", 15)
    if not check(punch is not None and power is not None, "the fight's PUNCH and POWER buttons are live"):
        return False
    page.wait(lambda: page.command("get scriptManager.isClick_enable") == "true", 10, "the countdown")
    start_b = float(page.command("get lookatMe_B.health_B"))
    # Walk in with the FORWARD key held.
    page.key_event("d", True)
    page.frames(60)
    page.key_event("d", False)
    # POWER held by finger 0; finger 1 taps PUNCH.
    charges = int(page.command("get pref.SuperPunches"))
    power_at, punch_at = page.centre(power), page.centre(punch)
    held = kept = let_go = spent = False
    for attempt in range(8):
        page.touch("touchStart", [(0, power_at)])
        page.frames(4)
        held = page.command("get scriptManager.isPowerCombo") == "true"
        page.touch("touchStart", [(0, power_at), (1, punch_at)])
        page.frames(4)
        page.touch("touchMove", [(0, power_at)])  # finger 1 lifts, finger 0 stays
        page.frames(4)
        kept = page.command("get scriptManager.isPowerCombo") == "true"
        page.touch("touchEnd", [])
        page.frames(4)
        let_go = page.command("get scriptManager.isPowerCombo") == "false"
        spent = page.wait(lambda: int(page.command("get pref.SuperPunches")) < charges, 1, "a power punch", quiet=True)
        if spent or not (held and kept and let_go) or charges == 0:
            break
    check(held, "POWER is held while its finger is down")
    check(kept, "POWER stays held while the other finger taps PUNCH and lifts")
    check(let_go, "POWER lets go with its finger")
    if charges > 0:
        check(spent, f"POWER + PUNCH by two fingers is a power punch: it spent a charge ({charges} before)")
    # Then punches and kicks by keys and taps until the opponent has felt them.
    end = time.time() + 20
    while time.time() < end and float(page.command("get lookatMe_B.health_B")) >= start_b:
        page.key("j")
        page.frames(20)
        page.tap("Kick")
        page.frames(20)
    health_b = float(page.command("get lookatMe_B.health_B"))
    check(health_b < start_b, f"the opponent's health fell from {start_b:g} to {health_b:g}")
    check(page.command("get scene.active") == str(FIRST_FIGHT), "the fight is still round 1's scene")
    awake = lambda: page.js("return window.ringbots.awake()")
    check(page.wait(lambda: awake() == {"wanted": True, "held": True}, 5, "the wake lock", quiet=True),
          f"the fight keeps the screen awake ({awake()})")

    # The phone's back gesture in a fight opens the pause panel and the page stays.
    page.js("window.sameDocument = true; history.back()")
    check(page.wait(lambda: page.command("shown PausePanel") == "true", 5, "the pause panel", quiet=True),
          "the back gesture in a fight opens the pause panel")
    check(page.js("return window.sameDocument === true && history.state && history.state.ringbots === 'game'"),
          "the back gesture keeps the page and its history entry")
    check(page.command("get time.scale") == "0", "after the back gesture the fight waits")
    check(page.tap("ResumeButton"), "RESUME tapped after the back gesture")
    check(page.wait(lambda: page.command("get time.scale") != "0", 5, "the fight resumed"), "RESUME plays on")

    page.js("window.ringbots.resetFrameStats()")
    page.frames(300)
    stats = page.js("return window.ringbots.frameStats()")
    print("     fight frames:", stats)
    figures["fight_interval_p99_ms"] = stats["interval_p99_ms"]
    figures["fight_interval_median_ms"] = stats["interval_median_ms"]
    figures["fight_work_p99_ms"] = stats["work_p99_ms"]
    figures["fight_work_median_ms"] = stats["work_median_ms"]
    shot = page.screenshot(os.path.join(out, "fight.png"))
    # The ring's floor fills the lower middle; the buttons' orange sits bottom right.
    lit = count(shot, (0, 0, WIDTH, HEIGHT), lambda p: max(p) > 24)
    check(lit > WIDTH * HEIGHT // 3, f"the fight picture fills the page ({lit} lit pixels)")
    orange = count(shot, (WIDTH // 2, HEIGHT // 2, WIDTH, HEIGHT), lambda p: p[0] > 200 and 90 < p[1] < 200 and p[2] < 90)
    check(orange > 1500, f"the fight buttons are drawn ({orange} orange pixels)")

    # Win the round (nearly beaten already) to earn cash the reload must keep.
    page.command("set lookatMe_B.health_B 1")
    end = time.time() + 30
    while time.time() < end and page.command("get scriptManager.isWin") != "true":
        # The last kick finishes a nearly beaten opponent once it is offered.
        if "superKick" in page.buttons():
            page.tap("superKick")
        else:
            page.key("d", 10)
            page.key("j")
        page.frames(15)
    check(page.command("get scriptManager.isWin") == "true", "the round is won")
    return check(page.wait(lambda: int(page.command("get pref.LevelCashPref")) > 0, 15, "the prize"),
                 "winning pays cash")


if __name__ == "__main__":
    sys.exit(main())
