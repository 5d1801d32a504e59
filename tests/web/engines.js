// The browser engines that the web page's tests and bench/web drive, each
// as a page with the same few calls: Debian's chromium and firefox-esr
// through puppeteer-core (Chrome's protocol, WebDriver BiDi), WebKitGTK
// through selenium-webdriver and WebKitWebDriver, under Xvfb.
'use strict';
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {Builder, By, Key} = require('selenium-webdriver');

// A wait long enough for a busy machine.
const kPatience = 300000;

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const {port} = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// An engine's page as the tables drive it: open(url), evaluate(function,
// ...args) (the function runs in the page and may return a promise),
// upload(path) into "Plik źródłowy", press(key) (Enter, Escape, Tab) and
// close().
async function puppeteerEngine(work, options) {
  const browser = await puppeteer.launch({
    headless: true, protocolTimeout: kPatience,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')), ...options,
  });
  const page = await browser.newPage();
  return {
    page,
    open: (url) => page.goto(url, {timeout: kPatience}),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    upload: async (file) => (await page.$('#source')).uploadFile(file),
    press: (key) => page.keyboard.press(key),
    close: () => browser.close(),
  };
}

async function webkitEngine() {
  const port = await freePort();
  // Its own group, so that Xvfb, the driver and the browser end together.
  const driverProcess = spawn('xvfb-run', ['-a', 'WebKitWebDriver',
                                           `--port=${port}`],
                              {detached: true, stdio: 'ignore'});
  const stop = () => {
    try {
      process.kill(-driverProcess.pid, 'SIGTERM');
    } catch {}
  };
  try {
    let driver;
    for (let tries = 0; !driver; ++tries) {
      try {
        driver = await new Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
              'browserName': 'MiniBrowser',
              'webkitgtk:browserOptions': {
                binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                args: ['--automation'],
              },
            }).build();
      } catch (error) {
        if (tries > 100) throw error;
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
    }
    await driver.manage().setTimeouts({script: kPatience});
    return {
      driver,
      open: (url) => driver.get(url),
      evaluate: (fn, ...args) => driver.executeScript(
          `return (${fn}).apply(null, arguments);`, ...args),
      upload: async (file) =>
        (await driver.findElement(By.id('source'))).sendKeys(file),
      press: (key) => driver.actions()
          .sendKeys({Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB}[key])
          .perform(),
      close: async () => {
        await driver.quit();
        stop();
      },
    };
  } catch (error) {
    stop();
    throw error;
  }
}

// The three engines, each {name, make() giving its page},
// their profiles under work.
function engines(work) {
  return [
  {name: 'Chromium',
   make: () => puppeteerEngine(work, {
     executablePath: '/usr/bin/chromium',
     args: ['--no-sandbox', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-sync',
            '--disable-component-update'],
   })},
  {name: 'Firefox',
   make: () => puppeteerEngine(work, {browser: 'firefox',
                                executablePath: '/usr/bin/firefox-esr'})},
  {name: 'WebKit', make: webkitEngine},
  ];
}

// Waits until fn (run in the page) gives a true value, and gives it.
async function waitFor(engine, fn, ...args) {
  const end = Date.now() + kPatience;
  for (;;) {
    const value = await engine.evaluate(fn, ...args);
    if (value) return value;
    if (Date.now() > end) throw new Error(`no ${fn} in time`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

module.exports = {engines, waitFor, kPatience};
