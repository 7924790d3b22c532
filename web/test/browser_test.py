#!/usr/bin/env python3
"""The page in a real browser (headless Chromium over its debugging protocol), against the
headless game of the same build's sources:
- after scripted keys the canvas, at its own size, is the headless dump of the same keys and
  seed, pixel for pixel (the title's last frame, the palette menu, the first tactical map, the
  help screen);
- a scripted single battle leaves the same files in the page's storage as in the headless game
  directory; after a restart of the browser on the same profile the high-score table is there;
- a key pressed on the page reaches the game, and so does a function-key button;
- a recording dropped on the page plays to the same final screen as its headless replay.
Prints every check; exits 1 when one fails."""

import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, BrowserError  # noqa: E402
from page_server import serve  # noqa: E402
from png_rgb import read_png  # noqa: E402

# From the title to the strategic map of a single battle of scenario 1 (palette 1, speed of
# play 5, no sound, difficulty 3), and on through the battle to the closing question.
BATTLE_START = 'Enter 1 1 5 n 3 Enter'
BATTLE_END = ' wait:2000000 Enter Enter A l e x Enter Space n'
BATTLE_SEED = 5  # a seed whose battle of scenario 1 ends by itself
SCREENS = [
    ('the title', ''),
    ('the palette menu', 'Enter 1'),
    ('the first tactical map', BATTLE_START),
    ('the help screen', BATTLE_START + ' F1'),
]
PAGE_TIMEOUT = 120  # seconds for one scripted run of the page


class Checks:
    def __init__(self):
        self.failed = []

    def check(self, name, ok, detail=''):
        print(('ok     ' if ok else 'FAILED ') + name + ('' if ok or not detail else ': ' + detail))
        sys.stdout.flush()
        if not ok:
            self.failed.append(name)
        return ok


class Headless:
    """The native game without a window, each run in a game directory of its own."""

    def __init__(self, kelmir, work):
        self.kelmir = kelmir
        self.work = work
        self.runs = 0

    def run(self, seed=None, keys=None, keys_file=None, game_dir=None, record=None):
        self.runs += 1
        base = os.path.join(self.work, 'headless-%d' % self.runs)
        dump = os.path.join(base, 'dump')
        os.makedirs(dump)
        if game_dir is None:
            game_dir = os.path.join(base, 'dir')
            os.makedirs(game_dir)
        args = [self.kelmir, '--headless', '--dump', dump, '--dir', game_dir]
        if seed is not None:
            args += ['--seed', str(seed)]
        if keys is not None:
            args += ['--keys', keys]
        if keys_file is not None:
            args += ['--keys-file', keys_file]
        if record is not None:
            args += ['--record-keys', record]
        status = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=600).returncode
        pngs = sorted(n for n in os.listdir(dump) if n.endswith('.png'))
        return status, os.path.join(dump, pngs[-1]), game_dir


def page_url(base, **query):
    parts = []
    for name, value in query.items():
        name = name.replace('_', '-')
        parts.append(name if value is True else name + '=' + urllib.parse.quote_plus(str(value)))
    return base + 'index.html' + ('?' + '&'.join(parts) if parts else '')


def differing_pixels(canvas, png):
    width, height, rgb = canvas
    if (width, height) != png[:2]:
        return 'canvas %dx%d, dump %dx%d' % (width, height, png[0], png[1])
    wrong = sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != png[2][i:i + 3])
    return '%d of %d pixels differ' % (wrong, width * height) if wrong else ''


def run_scripted(browser, url):
    browser.open(url)
    browser.wait_for("zod.state.status === 'ended' || zod.state.status === 'failed'",
                     PAGE_TIMEOUT)
    return browser.evaluate('zod.state')


def clear_storage(browser, base):
    origin = base.rstrip('/')
    browser.page('Storage.clearDataForOrigin', origin=origin, storageTypes='indexeddb')


def game_files(browser):
    names = browser.evaluate('zod.listGameDir()')
    return {n: base64.b64decode(browser.evaluate('zod.readGameFile(%s)' % json.dumps(n)))
            for n in names}


def dir_files(folder):
    files = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                files[name] = f.read()
    return files


def wait_for_canvas(browser, png, timeout):
    deadline = time.monotonic() + timeout
    while True:
        difference = differing_pixels(browser.canvas(), png)
        if not difference or time.monotonic() > deadline:
            return difference
        time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--chromium', required=True)
    parser.add_argument('--kelmir', required=True, help='the native program, for headless runs')
    parser.add_argument('--page', required=True, help='the built page folder')
    parser.add_argument('--seed', type=int, default=4711)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix='zod-browser-')
    checks = Checks()
    headless = Headless(os.path.abspath(args.kelmir), work)
    server, base = serve(os.path.abspath(args.page))
    profile = os.path.join(work, 'profile')
    try:
        with Browser(args.chromium, profile) as browser:
            for name, keys in SCREENS:
                status, dump, _ = headless.run(seed=args.seed, keys=keys)
                clear_storage(browser, base)
                state = run_scripted(browser, page_url(base, seed=args.seed, keys=keys,
                                                       speed='max'))
                checks.check(name + ': the page ends where the headless run does',
                             state['exitStatus'] == status,
                             'page %s, headless %s' % (state['exitStatus'], status))
                difference = differing_pixels(browser.canvas(), read_png(dump))
                checks.check(name + ': canvas equals the headless dump', not difference,
                             difference)

            battle = BATTLE_START + BATTLE_END
            status, _, battle_dir = headless.run(seed=BATTLE_SEED, keys=battle)
            clear_storage(browser, base)
            state = run_scripted(browser, page_url(base, seed=BATTLE_SEED, keys=battle,
                                                   speed='max'))
            checks.check('single battle: the session ends as headless',
                         state['exitStatus'] == status == 0,
                         'page %s, headless %s' % (state['exitStatus'], status))
            expected = dir_files(battle_dir)
            stored = game_files(browser)
            checks.check('single battle: the same results file in the page\'s storage',
                         stored.get('RESULTS.dat') == expected.get('RESULTS.dat') is not None)
            checks.check('single battle: the same files as the headless game directory',
                         stored == expected,
                         'page %s, headless %s' % (sorted(stored), sorted(expected)))

        # A new browser on the same profile: the page loaded again, as after a reload.
        with Browser(args.chromium, profile) as browser:
            browser.open(page_url(base))
            browser.wait_for("zod.state.status === 'running' && zod.state.presents > 0", 30)
            stored = game_files(browser)
            checks.check('after a reload the high-score table is still there',
                         stored.get('vel.sts') == expected.get('vel.sts') is not None)

            # The same game directory for the headless runs that the page now has.
            here = os.path.join(work, 'after-battle')
            shutil.copytree(battle_dir, here)
            _, menu, _ = headless.run(seed=args.seed, keys='F1', game_dir=here)
            browser.click('#function-keys button[data-key="F1"]')
            difference = wait_for_canvas(browser, read_png(menu), 20)
            checks.check('the F1 button reaches the game (title to menu)', not difference,
                         difference)
            _, palette, _ = headless.run(seed=args.seed, keys='F1 1', game_dir=here)
            browser.press('Digit1', '1', '1')
            difference = wait_for_canvas(browser, read_png(palette), 20)
            checks.check('a key pressed on the page reaches the game (menu to palettes)',
                         not difference, difference)

        with Browser(args.chromium, os.path.join(work, 'replay-profile')) as browser:
            recording = os.path.join(work, 'battle.keys')
            headless.run(seed=args.seed, keys=BATTLE_START + ' wait:300 F9', record=recording)
            _, replayed, _ = headless.run(keys_file=recording)
            with open(recording) as f:
                text = f.read()
            browser.open(page_url(base, speed='max'))
            browser.evaluate(
                '(() => { const t = new DataTransfer();'
                ' t.items.add(new File([%s], "battle.keys", {type: "text/plain"}));'
                ' document.body.dispatchEvent(new DragEvent("drop",'
                ' {dataTransfer: t, bubbles: true, cancelable: true})); })()' % json.dumps(text))
            browser.wait_for("location.search.includes('replay=dropped') && window.zod &&"
                             " zod.state.status === 'ended'", PAGE_TIMEOUT)
            difference = differing_pixels(browser.canvas(), read_png(replayed))
            checks.check('a dropped recording plays to its headless final screen',
                         not difference, difference)
    except BrowserError as error:
        checks.check('the browser did as asked', False, str(error))
    finally:
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    if checks.failed:
        print('%d check(s) failed' % len(checks.failed))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
