"""Headless Chromium driven over its debugging protocol on a pipe (--remote-debugging-pipe):
no package beyond Python's own. One Browser is one browser process with one profile folder;
two in turn on the same folder see the same storage, as a player's reload would."""

import base64
import fcntl
import json
import os
import subprocess
import time


class BrowserError(RuntimeError):
    pass


def chromium_flags(profile):
    flags = [
        '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync',
        '--autoplay-policy=no-user-gesture-required', '--remote-debugging-pipe',
        '--user-data-dir=' + profile,
    ]
    # Chromium's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        flags.append('--no-sandbox')
    return flags


class Browser:
    def __init__(self, executable, profile):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def give_pipes():
            # The protocol's pipe is the browser's file descriptors 3 (in) and 4 (out); both are
            # moved out of the way first, as either may be one of those numbers already.
            inward = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            outward = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(inward, 3)
            os.dup2(outward, 4)

        self._process = subprocess.Popen(
            [executable] + chromium_flags(profile) + ['about:blank'],
            preexec_fn=give_pipes, pass_fds=(3, 4), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b''
        self._next_id = 0
        self._events = []
        targets = self.call('Target.getTargets')['targetInfos']
        page = next(t for t in targets if t['type'] == 'page')
        self._session = self.call('Target.attachToTarget', targetId=page['targetId'],
                                  flatten=True)['sessionId']
        self.page('Page.enable')
        self.page('Runtime.enable')

    def close(self):
        try:
            self.call('Browser.close')
        except (BrowserError, OSError):
            pass
        try:
            self._process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the protocol ---------------------------------------------------------------------

    def _send(self, message):
        data = json.dumps(message).encode() + b'\0'
        while data:
            data = data[os.write(self._to_browser, data):]

    def _receive(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise BrowserError('the browser went away')
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        self._send(message)
        while True:
            reply = self._receive()
            if reply.get('id') == self._next_id:
                if 'error' in reply:
                    raise BrowserError(method + ': ' + reply['error'].get('message', ''))
                return reply.get('result', {})
            if 'method' in reply:
                self._events.append(reply)

    def page(self, method, **params):
        return self.call(method, session=self._session, **params)

    # --- the page -------------------------------------------------------------------------

    def evaluate(self, expression, await_promise=True):
        result = self.page('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            text = details.get('exception', {}).get('description') or details.get('text')
            raise BrowserError('in the page: ' + str(text))
        return result['result'].get('value')

    def open(self, url):
        self.page('Page.navigate', url=url)
        self.wait_for("document.readyState === 'complete' && window.zod !== undefined", 30)

    def wait_for(self, expression, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                if self.evaluate(expression):
                    return
            except BrowserError:
                pass  # the page is between documents
            if time.monotonic() > deadline:
                raise BrowserError('timed out waiting for: ' + expression)
            time.sleep(0.05)

    def canvas(self):
        """The canvas at its own size: (width, height, bytes of RGB rows)."""
        shot = self.evaluate('zod.canvasPixels()')
        return shot['width'], shot['height'], base64.b64decode(shot['rgb'])

    def press(self, code, key, text=''):
        """A key as the keyboard gives it: down (with its text) and up."""
        params = {'code': code, 'key': key}
        if text:
            params['text'] = text
        self.page('Input.dispatchKeyEvent', type='keyDown', **params)
        self.page('Input.dispatchKeyEvent', type='keyUp', **params)

    def click(self, selector):
        box = self.evaluate(
            '(() => { const r = document.querySelector(%s).getBoundingClientRect();'
            ' return [r.x + r.width / 2, r.y + r.height / 2]; })()' % json.dumps(selector))
        for kind in ('mousePressed', 'mouseReleased'):
            self.page('Input.dispatchMouseEvent', type=kind, x=box[0], y=box[1], button='left',
                      clickCount=1)
