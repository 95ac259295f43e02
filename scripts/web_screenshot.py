#!/usr/bin/python3
"""docs/browser.png: the page in headless Chromium at tablet size, with every
task type, after a few presses of Start, with a wrong answer checked and the
first hint shown; and, where a second file is named, the page's worksheet
view of sheet 2026 with 12 exercises of every type.
Usage: web_screenshot.py SITE_DIR OUTPUT.png [SHEET.png]"""
import os
import sys
import tempfile

from selenium.webdriver.common.by import By

import headless_chromium as headless

site, output = sys.argv[1], sys.argv[2]
server = headless.Server(site)
with tempfile.TemporaryDirectory() as profile:
    driver = headless.start(profile, 1024, 800, 1, ["--hide-scrollbars"])
    try:
        driver.get(server.url)
        headless.wait_ready(driver)
        driver.find_element(By.ID, "typen-knopf").click()
        for box in driver.find_elements(By.CSS_SELECTOR, 'input[name="typ"]'):
            if not box.is_selected():
                box.click()
        driver.find_element(By.ID, "typen-knopf").click()
        for _ in range(int(os.environ.get("STRAHLEN_SCREENSHOT_PRESSES", "4"))):
            driver.find_element(By.ID, "start").click()
        # A wrong answer, checked, and the first rung of the hint ladder.
        driver.find_element(By.CSS_SELECTOR, "#felder input").send_keys("12")
        driver.find_element(By.ID, "pruefen").click()
        driver.find_element(By.ID, "tipp").click()
        driver.save_screenshot(output)
        if len(sys.argv) > 3:
            driver.get(server.url + "#blatt=2026&anzahl=12&typen=0,1,2,3,4")
            driver.refresh()
            headless.wait_ready(driver)
            driver.save_screenshot(sys.argv[3])
            print(sys.argv[3])
    finally:
        driver.quit()
        server.stop()
print(output)
