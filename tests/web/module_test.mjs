// The browser's core module against the native trace tool: many tasks of one
// seeded stream (of every task, or of a level's), every drawing call, the
// draws and the solution line of each; in one run also the page's verdicts on
// the answers at each unknown's range's ends, against the trace's. The page
// draws into its drawing area what the trace draws for a window as wide and 40
// pixels higher without a panel, moved to the middle of the area and, at a
// device pixel ratio, in device pixels.
// Usage: node --no-experimental-fetch module_test.mjs CORE_NODE_JS STRAHLEN_TRACE
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { isDeepStrictEqual } from 'node:util';
import { Core } from '../../web/core.js';

const [modulePath, tracePath] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const fixedMetric = { width: (t) => 6 * [...t].length, height: () => 13 };
const core = await Core.load(require(modulePath), fixedMetric);
core.setSeparator(',');

const runs = [
  { name: 'all types, both sides', seed: 1, count: 20000, mask: 31, bothSides: true, area: [601, 388], ratio: 1 },
  { name: 'all types, one side, full HD, zoomed out', seed: 7, count: 5000, mask: 31, bothSides: false, area: [1920, 1040], ratio: 0.9 },
  { name: '3 rays on a phone', seed: 3, count: 2000, mask: 16, bothSides: true, area: [360, 520], ratio: 2.625 },
  { name: 'answers at the ranges\' ends', seed: 5, count: 2000, mask: 31, bothSides: true, area: [601, 388], ratio: 1, ranges: true },
  // A level keeps the stream's tasks that fit it, each with its own draws only.
  { name: 'Stufe 1, one side', seed: 9, count: 1000, mask: 31, bothSides: false, area: [601, 388], ratio: 1, stufe: 1 },
  { name: 'Stufe 2', seed: 13, count: 2000, mask: 31, bothSides: true, area: [601, 388], ratio: 1, stufe: 2 },
];

// The trace's calls, all but the clearing first one moved by the shift that
// took the first marker (the first rectangle after it) to where the page drew it.
function moved(traced, ops) {
  const i = traced.findIndex((op, k) => k > 0 && op.op === 'rect');
  if (i < 0 || !ops[i] || ops[i].op !== 'rect') return traced;
  const [dx, dy] = [ops[i].x1 - traced[i].x1, ops[i].y1 - traced[i].y1];
  return traced.map((op, k) => {
    if (k === 0) return op;
    if (op.op === 'polyline') return { ...op, points: op.points.map(([x, y]) => [x + dx, y + dy]) };
    if (op.op === 'rect') return { ...op, x1: op.x1 + dx, y1: op.y1 + dy, x2: op.x2 + dx, y2: op.y2 + dy };
    return { ...op, x: op.x + dx, y: op.y + dy };
  });
}

// Whether the page's calls are the trace's, but for a label that ran into a
// label written before it (a small area crowds the window's labels): the page
// writes that one elsewhere, clear of those before it.
function sameOrUnclashed(ops, expected) {
  const before = [];
  const meets = (a) => before.some((b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h);
  return expected.every((want, i) => {
    const got = ops[i];
    if (want.op !== 'text' || !got || got.op !== 'text') return isDeepStrictEqual(got, want);
    const same = isDeepStrictEqual(got, want) ||
      (got.text === want.text && got.w === want.w && got.h === want.h && meets(want) && !meets(got));
    before.push(got);
    return same;
  });
}

// The page's calls are the trace's (the window's), moved, and for "3 Strahlen,
// 2 Parallelen" the arrows on the parallels after them: black three-point
// polylines; then the points' names ("A", "B'", "Z"), as practice mode names them.
function sameCalls(ops, traced, type) {
  const added = ops.slice(traced.length);
  const arrows = added.filter((op) => op.op !== 'text');
  const names = added.slice(arrows.length);
  return sameOrUnclashed(ops, moved(traced, ops)) &&
    (type === 4 || arrows.length === 0) &&
    arrows.every((op) => op.op === 'polyline' && op.points.length === 3 && op.colour === undefined) &&
    names.length >= 3 && names.every((op) => op.op === 'text' && /^[A-Z][*']*$/.test(op.text));
}

// Calls in CSS pixels as the page gets them at a device pixel ratio: every
// coordinate and box edge rounded to its device pixel, half up, and the pen
// as wide in device pixels (at least one).
function inDevicePixels(ops, ratio) {
  const px = (v) => Math.round(v * ratio);
  const pen = (op) => {
    const width = Math.max(1, px(op.lineWidth || 1));
    const colour = op.colour === undefined ? 0xff000000 : op.colour;
    return colour === 0xff000000 && width === 1 ? {} : { colour, lineWidth: width };
  };
  return ops.map((op) => {
    if (op.op === 'polyline') return { op: op.op, points: op.points.map(([x, y]) => [px(x), px(y)]), ...pen(op) };
    if (op.op === 'rect') return { op: op.op, x1: px(op.x1), y1: px(op.y1), x2: px(op.x2), y2: px(op.y2), ...pen(op) };
    return { op: op.op, x: px(op.x), y: px(op.y), text: op.text, w: px(op.x + op.w) - px(op.x), h: px(op.y + op.h) - px(op.y) };
  });
}

// The page's calls for the current task in an area of width x height CSS
// pixels: at ratio 1, and checked against those at the run's ratio.
function present(width, height, ratio) {
  const atOne = core.present(width, height, 1, true);
  if (ratio !== 1) {
    const { ops } = core.present(width * ratio, height * ratio, ratio, true);
    if (!isDeepStrictEqual(ops, inDevicePixels(atOne.ops, ratio))) atOne.ops = [{ op: `not in device pixels at ${ratio}` }];
  }
  return atOne;
}

// The verdicts that the page's fields get for the answers that the trace
// judged at the ends of each unknown's range, one "Prüfen" for each column.
function verdictsDiffer(expected) {
  const letters = core.letters();
  if (!isDeepStrictEqual(letters, Object.keys(expected))) return `letters ${letters}`;
  const columns = Math.max(...letters.map((l) => (expected[l] ? expected[l].answers.length : 0)));
  for (let k = 0; k < columns; ++k) {
    const asked = letters.filter((l) => expected[l]);
    for (const l of asked) core.setAnswer(l, expected[l].answers[k][0]);
    core.checkAnswers();
    for (const l of asked) {
      const [answer, verdict] = expected[l].answers[k];
      const got = core.verdict(l);
      if (!got || got.verdict !== verdict) return `${l}=${answer}: ${got && got.verdict}, native ${verdict}`;
    }
  }
  return null;
}

let passed = 0;
let failed = 0;
for (const run of runs) {
  const types = [0, 1, 2, 3, 4].filter((t) => run.mask & (1 << t)).join(',');
  const [width, height] = run.area;
  const trace = spawnSync(tracePath, [
    '--seed', String(run.seed), '--count', String(run.count), '--types', types,
    run.bothSides ? '--both-sides' : '--one-side', '--separator', ',', '--fixed-metric',
    '--width', String(width), '--height', String(height + 40), '--panel', '0',
    // The page practises: its stream is a level's, Stufe 3 where none is chosen.
    ...(run.ranges ? ['--ranges'] : []), '--stufe', String(run.stufe ?? 3),
  ], { encoding: 'utf8', maxBuffer: 1 << 30 });
  if (trace.status !== 0) throw new Error(`strahlen-trace failed: ${trace.stderr}`);
  const lines = trace.stdout.trimEnd().split('\n');

  core.seed(run.seed, 0);
  let differences = 0;
  let marked = 0;
  let threeRays = 0;
  lines.forEach((line, i) => {
    const expected = JSON.parse(line);
    const type = core.next(run.mask, run.bothSides, run.stufe);
    const draws = core.draws();
    const { ops, solution } = present(width, height, run.ratio);
    const same = type === expected.type && isDeepStrictEqual(draws, expected.draws.map((d) => d[1])) &&
      sameCalls(ops, expected.ops, type) && solution === (expected.solution_written ?? expected.solution) &&
      core.taskNumber() === expected.task;
    if (expected.type === 4) threeRays++;
    if (ops.length > expected.ops.length) marked++;
    const verdicts = run.ranges ? verdictsDiffer(expected.ranges) : null;
    if ((!same || verdicts) && differences++ < 3) {
      console.error(`${run.name}: task ${i + 1} differs${verdicts ? ` in a verdict (${verdicts})` : ''}`);
      console.error(`  native: ${JSON.stringify({ type: expected.type, ops: expected.ops, solution: expected.solution_written ?? expected.solution })}`);
      console.error(`  wasm:   ${JSON.stringify({ type, ops, solution })}`);
    }
  });
  // A task taken from its draws is the same task again.
  const last = JSON.parse(lines[lines.length - 1]);
  core.fromDraws(last.draws.map((d) => d[1]), run.mask, run.bothSides);
  const again = present(width, height, run.ratio);
  if (!sameCalls(again.ops, last.ops, last.type)) {
    console.error(`${run.name}: the last task from its draws differs`);
    differences++;
  }
  // Most figures of three rays have room for arrows (a short piece goes without).
  if (marked < threeRays * 0.9) {
    console.error(`${run.name}: only ${marked} of ${threeRays} figures of three rays marked`);
    differences++;
  }
  console.log(`${run.name}: ${lines.length} tasks, ${differences} differing, ${marked} with arrows`);
  if (differences === 0) passed++;
  else failed++;
}

// A number opens the same task as in the native tools, in today's form and as
// printed before its version character; a wrong one gives the same message.
const traceTask = (number) => spawnSync(tracePath, [
  '--task', number, '--separator', ',', '--fixed-metric', '--width', '601', '--height', '428', '--panel', '0',
], { encoding: 'utf8' });
let numbersDiffering = 0;
const numbers = ['X001-0P2T-VAJ', '0010-P2TV-AB', '0011-YSRS-3Q', '2A70-ZFN1-QV', '000Z-0622-BZ', 'x0010p2tvaj',
  'X001-0P2T-AVJ', 'Y001-0P2T-VA4', '0010-P2TV-AC', 'X001-0P2T-VA'];
for (const number of numbers) {
  const native = traceTask(number);
  let wasm;
  try {
    core.fromNumber(number);
    const { ops, solution } = present(601, 388, 1);
    wasm = { ops, solution, task: core.taskNumber() };
  } catch (error) {
    wasm = { error: error.message };
  }
  const line = native.status === 0 ? JSON.parse(native.stdout) : null;
  const expected = line ? { ops: line.ops, solution: line.solution_written ?? line.solution, task: line.task }
    : { error: native.stderr.split('\n')[0].split('--task: ', 2)[1] };
  // The page's arrows of three rays come after the trace's calls.
  if (line && wasm.ops && sameCalls(wasm.ops, line.ops, line.type)) wasm.ops = line.ops;
  if (!isDeepStrictEqual(wasm, expected)) {
    console.error(`task number ${number}: native ${JSON.stringify(expected).slice(0, 200)}`);
    console.error(`  wasm ${JSON.stringify(wasm).slice(0, 200)}`);
    numbersDiffering++;
  }
}
console.log(`task numbers: ${numbers.length} opened, ${numbersDiffering} differing`);
if (numbersDiffering === 0) passed++;
else failed++;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
