#!/usr/bin/env python3
"""How much CPU the page takes while the game waits for a key: the page at the main menu in
headless Chromium, its main thread's task time over a span (Chromium's performance metrics),
as a share of one core. A measurement, not a test:
    web/test/idle_cpu.py --page build/web/page [--chromium chromium] [--seconds 10]"""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser  # noqa: E402
from page_server import serve  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--page', required=True, help='the built page folder')
    parser.add_argument('--chromium', default='chromium')
    parser.add_argument('--seconds', type=float, default=10)
    args = parser.parse_args()
    server, base = serve(os.path.abspath(args.page))
    profile = tempfile.mkdtemp(prefix='zod-idle-')
    try:
        with Browser(shutil.which(args.chromium) or args.chromium, profile) as browser:
            browser.open(base + 'index.html')
            browser.wait_for("zod.state.status === 'running' && zod.state.presents > 0", 30)
            browser.click('#function-keys button[data-key="F1"]')  # the title, to the menu
            time.sleep(2)
            browser.page('Performance.enable')

            def metrics():
                reply = browser.page('Performance.getMetrics')['metrics']
                return {m['name']: m['value'] for m in reply}

            before, start = metrics(), time.monotonic()
            time.sleep(args.seconds)
            after, span = metrics(), time.monotonic() - start
            for name in ('TaskDuration', 'ScriptDuration'):
                print('%-15s %.1f %% of one core' % (name, 100 * (after[name] - before[name]) / span))
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
