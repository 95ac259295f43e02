// Unpacks gzip data (RFC 1952 around RFC 1951's deflate) for the single file,
// whose core is carried packed: where the browser has DecompressionStream it
// unpacks, elsewhere (Safari before 16.4) this small inflater does. A plain
// script, put into the single file's head by make_site.py.
/* exported strahlenUnpack */

function strahlenInflate(data) {
  let pos = 0;
  let bit = 0;
  let out = new Uint8Array(data.length * 4 + 1024);
  let size = 0;
  const need = (n) => {
    if (size + n <= out.length) return;
    const bigger = new Uint8Array(Math.max(out.length * 2, size + n));
    bigger.set(out.subarray(0, size));
    out = bigger;
  };
  const bits = (n) => {
    let v = 0;
    for (let i = 0; i < n; ++i) {
      if (pos >= data.length) throw new Error('gzip: Daten zu kurz');
      v |= ((data[pos] >> bit) & 1) << i;
      if (++bit === 8) {
        bit = 0;
        ++pos;
      }
    }
    return v;
  };
  // A canonical Huffman code from its lengths: counts per length and the
  // symbols in code order.
  const code = (lengths) => {
    const counts = new Uint16Array(16);
    for (const l of lengths) ++counts[l];
    counts[0] = 0;
    const offsets = new Uint16Array(16);
    for (let l = 1; l < 16; ++l) offsets[l] = offsets[l - 1] + counts[l - 1];
    const symbols = new Uint16Array(lengths.length);
    lengths.forEach((l, s) => {
      if (l) symbols[offsets[l]++] = s;
    });
    return { counts, symbols };
  };
  const decode = ({ counts, symbols }) => {
    let first = 0;
    let index = 0;
    let c = 0;
    for (let l = 1; l < 16; ++l) {
      c |= bits(1);
      const count = counts[l];
      if (c - first < count) return symbols[index + c - first];
      index += count;
      first = (first + count) << 1;
      c <<= 1;
    }
    throw new Error('gzip: ungültiger Code');
  };
  const LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258];
  const LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const DIST_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const DIST_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  const block = (lit, dist) => {
    for (;;) {
      const s = decode(lit);
      if (s < 256) {
        need(1);
        out[size++] = s;
      } else if (s === 256) {
        return;
      } else {
        const length = LENGTH_BASE[s - 257] + bits(LENGTH_EXTRA[s - 257]);
        const d = decode(dist);
        const back = DIST_BASE[d] + bits(DIST_EXTRA[d]);
        if (back > size) throw new Error('gzip: Abstand zu weit');
        need(length);
        for (let i = 0; i < length; ++i, ++size) out[size] = out[size - back];
      }
    }
  };
  const fixed = () => {
    const lengths = new Array(288).fill(8, 0, 144).fill(9, 144, 256).fill(7, 256, 280).fill(8, 280, 288);
    return [code(lengths), code(new Array(30).fill(5))];
  };
  const ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  const dynamic = () => {
    const nlit = bits(5) + 257;
    const ndist = bits(5) + 1;
    const nlen = bits(4) + 4;
    const lenLengths = new Array(19).fill(0);
    for (let i = 0; i < nlen; ++i) lenLengths[ORDER[i]] = bits(3);
    const lenCode = code(lenLengths);
    const lengths = [];
    while (lengths.length < nlit + ndist) {
      const s = decode(lenCode);
      if (s < 16) lengths.push(s);
      else if (s === 16) lengths.push(...new Array(3 + bits(2)).fill(lengths[lengths.length - 1]));
      else lengths.push(...new Array(s === 17 ? 3 + bits(3) : 11 + bits(7)).fill(0));
    }
    return [code(lengths.slice(0, nlit)), code(lengths.slice(nlit))];
  };
  // The gzip header: magic, method 8, flags; an optional name or comment is skipped.
  if (data[0] !== 0x1f || data[1] !== 0x8b || data[2] !== 8) throw new Error('gzip: keine gzip-Daten');
  const flags = data[3];
  pos = 10;
  if (flags & 4) pos += 2 + (data[pos] | (data[pos + 1] << 8));
  for (const flag of [8, 16]) if (flags & flag) while (data[pos++] !== 0);
  if (flags & 2) pos += 2;
  for (let last = 0; !last;) {
    last = bits(1);
    const type = bits(2);
    if (type === 0) {
      if (bit) {
        bit = 0;
        ++pos;
      }
      const length = data[pos] | (data[pos + 1] << 8);
      pos += 4;
      need(length);
      out.set(data.subarray(pos, pos + length), size);
      size += length;
      pos += length;
    } else if (type === 1) {
      block(...fixed());
    } else if (type === 2) {
      block(...dynamic());
    } else {
      throw new Error('gzip: ungültiger Block');
    }
  }
  return out.subarray(0, size);
}

// The single file carries packed bytes as text of 85 digits, five for each
// four bytes, after the bytes' count and a colon ("1234:…"): a sixteenth
// shorter than base64, and with no character that HTML or a script's string
// would take for something else (make_site.py writes them).
const STRAHLEN_DIGITS = '!#$%()*+,-./0123456789;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_abcdefghijklmnopqrstuvwxyz{|}';

function strahlenBytes(text) {
  const colon = text.indexOf(':');
  const length = Number(text.slice(0, colon));
  const groups = Math.ceil(length / 4);
  if (colon < 1 || !Number.isInteger(length) || text.length - colon - 1 !== groups * 5) {
    throw new Error('gepackte Daten beschädigt');
  }
  const values = new Uint8Array(128);
  for (let i = 0; i < STRAHLEN_DIGITS.length; ++i) values[STRAHLEN_DIGITS.charCodeAt(i)] = i;
  const out = new Uint8Array(groups * 4);
  for (let i = colon + 1, o = 0; o < out.length; i += 5, o += 4) {
    let v = 0;
    for (let k = 0; k < 5; ++k) v = v * 85 + values[text.charCodeAt(i + k)];
    out[o] = v >>> 24;
    out[o + 1] = (v >>> 16) & 255;
    out[o + 2] = (v >>> 8) & 255;
    out[o + 3] = v & 255;
  }
  return out.subarray(0, length);
}

// The bytes of such text holding gzip data, unpacked.
async function strahlenUnpack(text) {
  const packed = strahlenBytes(text);
  if (typeof DecompressionStream === 'function') {
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  return strahlenInflate(packed);
}
