// The browser's full-zoo frame benchmark (make bench-web): opens build/web-bench in Debian's
// headless Chromium and prints the "bench: ..." lines of bench/web/WebFloorFrame.cpp.
'use strict';
const path = require('path');
const { fail, serve, launch } = require('./serve-and-launch');

async function main() {
  const dir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web-bench'));
  const server = await serve(dir);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    page.on('console', (m) => { if (m.text().startsWith('bench: ')) console.log(m.text()); });
    page.on('pageerror', (e) => console.error('page error: ' + e.message));
    const done = page.waitForEvent('console', { predicate: (m) => m.text() === 'bench: done', timeout: 300000 });
    await page.goto(`http://127.0.0.1:${server.port}/index.html`);
    await done.catch(() => fail('the benchmark page did not finish'));
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => { console.error(e.message); process.exitCode = 1; });
