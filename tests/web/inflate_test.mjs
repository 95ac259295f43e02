// The single file's inflater (web/inflate.js, used where a browser lacks
// DecompressionStream) against node's zlib: the site's packed files and a few
// made here, with stored, fixed and dynamic blocks, unpack to their bytes; and
// the single file's packed core and help unpack to the site's files, with and
// without DecompressionStream.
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
// The single file's packed core and help, as its page unpacks them: with the
// browser's DecompressionStream, and with this inflater where it is missing.
const single = readFileSync(join(site, 'strahlensaetze.html'), 'utf8');
const carried = [
  ['the core', /strahlenUnpack\("(\d+:[^"]*)"\)/, readFileSync(join(site, 'strahlen-voll.wasm'))],
  ['the help', /<template id="hilfe-inhalt">(\d+:[^<]*)<\/template>/, readFileSync(join(site, 'hilfe.html'))],
];
const browsers = globalThis.DecompressionStream;
// Node run without fetch (the build's flag) has no Response; the page reads
// the stream through one.
globalThis.Response ??= class {
  constructor(stream) {
    this.stream = stream;
  }

  async arrayBuffer() {
    const chunks = [];
    for await (const chunk of this.stream) chunks.push(chunk);
    return new Uint8Array(Buffer.concat(chunks)).buffer;
  }
};
for (const [name, pattern, original] of carried) {
  const text = pattern.exec(single)?.[1];
  if (!text) {
    console.error(`the single file carries no packed text of ${name}`);
    ++failed;
    continue;
  }
  for (const [how, stream] of [['DecompressionStream', browsers], ['the fallback', undefined]]) {
    globalThis.DecompressionStream = stream;
    const got = Buffer.from(await globalThis.strahlenUnpack(text));
    // The help is hilfe.html without its pictures.
    const expected = name === 'the help'
      ? Buffer.from(original.toString('utf8').replace(/<p><img [^>]*><\/p>\n/g, ''), 'utf8') : original;
    const same = Buffer.compare(got, expected) === 0;
    if (!same) {
      console.error(`${name} unpacked with ${how}: ${got.length} bytes, not its ${original.length}`);
      ++failed;
    }
  }
}
globalThis.DecompressionStream = browsers;
// Text whose count or digits do not fit is refused, not unpacked to garbage.
for (const text of ['5:!!!!!', '4:!!!!', 'x:!!!!!', '']) {
  try {
    globalThis.strahlenBytes(text);
    console.error(`packed text "${text}" was taken`);
    ++failed;
  } catch {
    // refused, as it should be
  }
}
console.log(failed === 0 ? 'inflate: every file unpacked' : `inflate: ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
