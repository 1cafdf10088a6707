// Shared by the browser test and the browser benchmark: serves a folder on 127.0.0.1 with Python's
// http.server and starts Debian's headless Chromium (software GL, no calls to the internet).
'use strict';
const { spawn, execFileSync } = require('child_process');
const net = require('net');
const { chromium } = require('playwright-core');

function fail(message) {
  console.error('browser test: FAILED: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

function findChromium() {
  if (process.env.ZOOMIX_CHROMIUM) return process.env.ZOOMIX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch (e) { /* try the next name */ }
  }
  fail('no chromium on PATH (scripts/bootstrap-web installs it; ZOOMIX_CHROMIUM names another)');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const port = server.address().port;
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function waitForServer(port) {
  for (let i = 0; i < 100; ++i) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail('the page server did not start on 127.0.0.1:' + port);
}

async function serve(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
    { stdio: 'ignore' });
  await waitForServer(port);
  return { port, stop: () => server.kill() };
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
}

module.exports = { fail, serve, launch };
