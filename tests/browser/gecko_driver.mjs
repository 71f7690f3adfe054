// Firefox for browser_test.py, which has no WebDriver server for it: Debian ships no
// geckodriver, so puppeteer-core speaks WebDriver BiDi to Firefox itself, and this script
// takes the test's commands as JSON lines on standard input and answers each with one line on
// standard output.
//
// Usage: node gecko_driver.mjs FIREFOX PROFILE PROXY_PORT
// Commands: {"load": URL}, {"js": BODY, "args": [...]} (BODY as in WebDriver's Execute Script,
// a returned promise awaited), {"click": CSS}, {"mouse": [X, Y]},
// {"windows": true}, {"current": true}, {"switch": ID}, {"close": true}, {"requests": true}
// (the addresses that the pages asked for since the last time, and the dialogs they showed),
// {"quit": true}.
// Answers: {"value": ...} or {"error": "..."}.
import puppeteer from 'puppeteer-core';
import readline from 'node:readline';

const [firefox, profile, proxyPort] = process.argv.slice(2);
const proxy = Number(proxyPort);

const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    userDataDir: profile,
    headless: true,
    extraPrefsFirefox: {
        // Loopback goes straight to the test's server; everything else to its blocker.
        'network.proxy.type': 1,
        'network.proxy.http': '127.0.0.1',
        'network.proxy.http_port': proxy,
        'network.proxy.ssl': '127.0.0.1',
        'network.proxy.ssl_port': proxy,
        'network.proxy.no_proxies_on': '127.0.0.1',
        'network.proxy.allow_hijacking_localhost': false,
        // Fewer requests of the browser's own, which the blocker would answer anyway.
        'network.dns.disablePrefetch': true,
        'network.predictor.enabled': false,
        'network.http.speculative-parallel-limit': 0,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.provider.mozilla.updateURL': '',
        'app.normandy.enabled': false,
        'dom.push.enabled': false,
        // A page from the back-forward cache fires no load event, which navigation waits for.
        'browser.sessionhistory.max_total_viewers': 0,
    },
});

const ids = new WeakMap();
const byId = new Map();
let nextId = 0;
const requests = [];
const dialogs = [];

function watch(page) {
    if (ids.has(page)) {
        return;
    }
    const id = 'w' + nextId++;
    ids.set(page, id);
    byId.set(id, page);
    page.on('request', request => requests.push(request.url()));
    // The test's instrumentation answers every dialog in the page: one that gets here escaped
    // it, and is reported.
    page.on('dialog', dialog => {
        dialogs.push(dialog.type() + ': ' + dialog.message());
        dialog.dismiss().catch(() => {});
    });
}

browser.on('targetcreated', async target => {
    if (target.type() === 'page') {
        watch(await target.page());
    }
});
let page = (await browser.pages())[0];
watch(page);
await page.setViewport({width: 800, height: 600});

async function open() {
    const pages = [];
    for (const p of await browser.pages()) {
        if (!p.isClosed()) {
            watch(p);
            pages.push(p);
        }
    }
    return pages;
}

// As WebDriver's timeouts: a command that never ends is an error, not a hang.
function within(promise, seconds = 30) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`no answer within ${seconds} s`)), seconds * 1000);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const commands = {
    load: async url => {
        await page.goto(url, {waitUntil: 'load', timeout: 20000});
    },
    js: async (body, command) =>
        page.evaluate(`(function () {\n${body}\n}).apply(null, ${JSON.stringify(command.args || [])})`),
    click: async css => {
        await page.click(css);
    },
    mouse: async ([x, y]) => {
        await page.mouse.move(x, y);
    },
    windows: async () => (await open()).map(p => ids.get(p)),
    current: async () => ids.get(page),
    switch: async id => {
        page = byId.get(id);
        await page.bringToFront();
    },
    close: async () => {
        await page.close();
    },
    requests: async () => ({requests: requests.splice(0), dialogs: dialogs.splice(0)}),
};

const lines = readline.createInterface({input: process.stdin});
for await (const line of lines) {
    const command = JSON.parse(line);
    if (command.quit) {
        break;
    }
    const [name] = Object.keys(command).filter(key => key in commands);
    let answer;
    try {
        answer = {value: (await within(commands[name](command[name], command))) ?? null};
    } catch (error) {
        answer = {error: String(error && error.message ? error.message : error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
