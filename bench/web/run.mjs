// Runs the core's WebAssembly bench in headless Chromium and prints its
// figures beside the native plain walk's on the same machine.
//
//   node bench/web/run.mjs [BUILD_WEB [BENCH_TRACER]]
//
// BUILD_WEB (default build-web) holds page_bench.js and page_bench.html;
// BENCH_TRACER (default build/bench_tracer) is the native Google Benchmark
// program. playwright-core comes from web/node_modules (npm ci in web/).

import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const root = resolve(new URL('../..', import.meta.url).pathname);
const buildWeb = resolve(process.argv[2] ?? join(root, 'build-web'));
const benchTracer = resolve(process.argv[3] ?? join(root, 'build/bench_tracer'));
const require = createRequire(join(root, 'web/package.json'));
const { chromium } = require('playwright-core');

// Only the two files the page needs are served, and only on the loopback.
function serve() {
  const files = {
    '/': ['page_bench.html', 'text/html; charset=utf-8'],
    '/page_bench.js': ['page_bench.js', 'text/javascript'],
  };
  const server = createServer((req, res) => {
    const f = files[req.url];
    if (!f) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': f[1] }).end(readFileSync(join(buildWeb, f[0])));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

async function inChromium() {
  const server = await serve();
  const profile = mkdtempSync(join(tmpdir(), 'zarion-bench-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => m.type() === 'error' && console.error('page:', m.text()));
    page.setDefaultTimeout(0);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    return JSON.parse(await page.evaluate(() => window.benchDone));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// The medians of the native plain walk and shipped tracer on the worst case.
function native() {
  if (!existsSync(benchTracer))
    return null;
  const out = execFileSync(benchTracer, ['--benchmark_filter=^(Plain|Shipped)/Worst',
    '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true',
    '--benchmark_format=json'], { encoding: 'utf8', maxBuffer: 1 << 24 });
  const median = (name) => JSON.parse(out).benchmarks
    .find((b) => b.run_name.startsWith(name) && b.aggregate_name === 'median');
  const ms = (b) => b.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
  return { plain_ms: ms(median('Plain/Worst')), shipped_ms: ms(median('Shipped/Worst')) };
}

const web = await inChromium();
const nat = native();
const f = (x) => x.toFixed(1).padStart(8);
console.log('worst case, 50 charges of +12 at one point, lmax 512000:');
console.log(`  WebAssembly, shipped tracer   ${f(web.worst.shipped.median_ms)} ms  ` +
  `(first run ${web.worst.shipped.first_ms.toFixed(1)} ms; ${web.worst.kernel})`);
console.log(`  WebAssembly, plain walk       ${f(web.worst.plain.median_ms)} ms`);
if (nat) {
  console.log(`  native, plain walk            ${f(nat.plain_ms)} ms`);
  console.log(`  native, shipped tracer        ${f(nat.shipped_ms)} ms`);
  const r = web.worst.shipped.median_ms / nat.plain_ms;
  console.log(`  WebAssembly shipped / native plain: ${r.toFixed(2)} (target: at most 2)`);
} else {
  console.log(`  native bench not found at ${benchTracer}`);
}
console.log('default build of each example in Chromium (target: under 16 ms):');
for (const e of web.examples) {
  if (e.error) {
    console.log(`  ${e.file}: ${e.error}`);
    continue;
  }
  console.log(`  ${e.file.padEnd(22)} ${e.charges} charges, lmax ${String(e.lmax).padStart(6)}: ` +
    `${f(e.build.median_ms)} ms (first ${e.build.first_ms.toFixed(1)}, ` +
    `min ${e.build.min_ms.toFixed(1)}, max ${e.build.max_ms.toFixed(1)})`);
}
console.log(JSON.stringify({ chromium: web, native: nat }));
