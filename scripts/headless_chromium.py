"""Debian's Chromium, headless, driven by Selenium, and a folder served on a free
port of 127.0.0.1: shared by the browser tests, the benchmark and the
screenshot."""
import http.server
import os
import threading

import serve_site

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


class Server:
    """A folder on a free port of 127.0.0.1, in a thread, until stop(); as
    scripts/web.sh serves it, compressed where the browser asks for it."""

    def __init__(self, root):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve_site.handler(root, quiet=True))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


def start(profile, width=1024, height=768, ratio=1, extra=(), network_log=False):
    """A fresh browser with its own profile folder; with network_log, its
    requests in driver.get_log("performance")."""
    options = webdriver.ChromeOptions()
    if network_log:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                 f"--window-size={width},{height}", f"--force-device-scale-factor={ratio}", *extra]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait(driver, timeout=10):
    """A WebDriverWait that looks every 20 ms rather than every half second:
    the page is ready within milliseconds, and the tests wait many times."""
    return WebDriverWait(driver, timeout, poll_frequency=0.02)


def wait_ready(driver, timeout=30):
    """Until the page has drawn its first task, or shows why it could not."""
    wait(driver, timeout).until(
        lambda d: d.execute_script(
            "return !!(window.strahlenSeite && strahlenSeite.ready) || "
            "!(document.getElementById('fehler') || {hidden: true}).hidden"))
    error = driver.execute_script(
        "const e = document.getElementById('fehler'); return e && !e.hidden ? e.textContent : ''")
    if error:
        raise AssertionError(error)
