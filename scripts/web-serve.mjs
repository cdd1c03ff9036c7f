#!/usr/bin/env node
// Serves the built web page and nothing else: the four files of build/web/page (the page, its
// script, its wasm and its data), read fresh on each request.
//   node scripts/web-serve.mjs [--dir DIR] [--address ADDR] [--port PORT] [--check]
// Prints "Serving Tarvex on http://ADDR:PORT/" once it listens (port 0: any free port). With
// --check it asks itself for the page's files once, prints what it got, and stops: exit code 0
// when every file was served.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const files = {
  '/': ['index.html', 'text/html; charset=utf-8'],
  '/index.html': ['index.html', 'text/html; charset=utf-8'],
  '/index.js': ['index.js', 'text/javascript; charset=utf-8'],
  '/index.wasm': ['index.wasm', 'application/wasm'],
  '/index.data': ['index.data', 'application/octet-stream'],
};

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  if (at < 0) return fallback;
  if (at + 1 >= process.argv.length) {
    console.error(`web-serve: ${name} needs a value`);
    process.exit(2);
  }
  return process.argv[at + 1];
}

const top = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const dir = resolve(option('--dir', join(top, 'build/web/page')));
const address = option('--address', '127.0.0.1');
const port = Number(option('--port', '8080'));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`web-serve: --port takes a port number, not '${option('--port', '')}'`);
  process.exit(2);
}

const server = createServer(async (request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const entry = files[path];
  if (!entry || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(entry ? 405 : 404, { 'Content-Type': 'text/plain' });
    response.end(entry ? 'Method not allowed\n' : 'Not found\n');
    return;
  }
  try {
    const body = await readFile(join(dir, entry[0]));
    response.writeHead(200, {
      'Content-Type': entry[1],
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not built yet\n');
  }
});
server.on('error', (error) => {
  console.error(`web-serve: cannot listen on ${address}:${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, address, async () => {
  const { port: actual } = server.address();
  const host = address.includes(':') ? `[${address}]` : address;
  const url = `http://${host}:${actual}/`;
  console.log(`Serving Tarvex on ${url}`);
  if (!process.argv.includes('--check')) return;
  let served = 0;
  const paths = ['/', '/index.js', '/index.wasm', '/index.data'];
  for (const path of paths) {
    try {
      const response = await fetch(url + path.slice(1));
      const body = await response.arrayBuffer();
      const ok = response.status === 200 && body.byteLength > 0;
      served += ok ? 1 : 0;
      console.log(`${ok ? 'ok' : 'FAILED'}: ${path} ${response.status} ${response.headers.get('content-type')} ${body.byteLength} bytes`);
    } catch (error) {
      console.log(`FAILED: ${path}: ${error.message}`);
    }
  }
  console.log(`${served} passed, ${paths.length - served} failed`);
  server.close();
  process.exit(served === paths.length ? 0 : 1);
});
