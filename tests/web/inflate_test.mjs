// The single file's inflater (web/inflate.js, used where a browser lacks
// DecompressionStream) against node's zlib: the site's packed files and a few
// made here, with stored, fixed and dynamic blocks, unpack to their bytes.
// Usage: node inflate_test.mjs INFLATE_JS SITE_DIR
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { runInThisContext } from 'node:vm';
import { gzipSync, constants } from 'node:zlib';

const [inflateJs, site] = process.argv.slice(2);
runInThisContext(readFileSync(inflateJs, 'utf8'));
let failed = 0;
const check = (name, original, packed) => {
  const got = globalThis.strahlenInflate(new Uint8Array(packed));
  if (Buffer.compare(Buffer.from(got), original) !== 0) {
    console.error(`${name}: unpacked ${got.length} bytes, not the ${original.length} it holds`);
    ++failed;
  }
};
for (const name of readdirSync(site).filter((n) => n.endsWith('.gz'))) {
  check(name, readFileSync(join(site, name.slice(0, -3))), readFileSync(join(site, name)));
}
// Scripted bytes, not random: a run, a repeating pattern, every byte value.
const made = Buffer.alloc(200000);
for (let i = 0; i < made.length; ++i) made[i] = i < 70000 ? 65 : (i * 7919 + (i >> 5)) & 0xff;
for (const [name, options] of [['stored', { level: 0 }], ['fixed', { strategy: constants.Z_FIXED }],
  ['dynamic', { level: 9 }], ['empty', {}]]) {
  const data = name === 'empty' ? Buffer.alloc(0) : made;
  check(name, data, gzipSync(data, options));
}
let refused = false;
try {
  globalThis.strahlenInflate(new Uint8Array([1, 2, 3]));
} catch {
  refused = true;
}
if (!refused) {
  console.error('bytes that are no gzip data were taken');
  ++failed;
}
console.log(failed === 0 ? 'inflate: every file unpacked' : `inflate: ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
