// The browser's core module against the native trace tool: many tasks of one
// seeded stream, every drawing call (the page adds arrows to figures of three
// rays), the draws and the solution line of each; in one run also the page's
// verdicts on the answers at each unknown's range's ends, against the trace's.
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
  { name: 'all types, both sides', seed: 1, count: 20000, mask: 31, bothSides: true, window: [601, 428, 33] },
  { name: 'all types, one side, full HD', seed: 7, count: 5000, mask: 31, bothSides: false, window: [1920, 1080, 33] },
  { name: '3 rays on a phone', seed: 3, count: 2000, mask: 16, bothSides: true, window: [360, 560, 0] },
  { name: 'answers at the ranges\' ends', seed: 5, count: 2000, mask: 31, bothSides: true, window: [601, 428, 33], ranges: true },
];

// The page's calls are the trace's (the window's), and for "3 Strahlen, 2
// Parallelen" the arrows on the parallels after them: black three-point
// polylines.
function sameCalls(ops, traced, type) {
  const arrows = ops.slice(traced.length);
  return isDeepStrictEqual(ops.slice(0, traced.length), traced) &&
    (type === 4 || arrows.length === 0) &&
    arrows.every((op) => op.op === 'polyline' && op.points.length === 3 && op.colour === undefined);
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
  const [width, height, panel] = run.window;
  const trace = spawnSync(tracePath, [
    '--seed', String(run.seed), '--count', String(run.count), '--types', types,
    run.bothSides ? '--both-sides' : '--one-side', '--separator', ',', '--fixed-metric',
    '--width', String(width), '--height', String(height), '--panel', String(panel),
    ...(run.ranges ? ['--ranges'] : []),
  ], { encoding: 'utf8', maxBuffer: 1 << 30 });
  if (trace.status !== 0) throw new Error(`strahlen-trace failed: ${trace.stderr}`);
  const lines = trace.stdout.trimEnd().split('\n');

  core.seed(run.seed, 0);
  let differences = 0;
  let marked = 0;
  let threeRays = 0;
  lines.forEach((line, i) => {
    const expected = JSON.parse(line);
    const type = core.next(run.mask, run.bothSides);
    const draws = core.draws();
    const { ops, solution } = core.present(width, height, panel, true);
    const same = type === expected.type && isDeepStrictEqual(draws, expected.draws.map((d) => d[1])) &&
      sameCalls(ops, expected.ops, type) && solution === expected.solution &&
      core.taskNumber() === expected.task;
    if (expected.type === 4) threeRays++;
    if (ops.length > expected.ops.length) marked++;
    const verdicts = run.ranges ? verdictsDiffer(expected.ranges) : null;
    if ((!same || verdicts) && differences++ < 3) {
      console.error(`${run.name}: task ${i + 1} differs${verdicts ? ` in a verdict (${verdicts})` : ''}`);
      console.error(`  native: ${JSON.stringify({ type: expected.type, ops: expected.ops, solution: expected.solution })}`);
      console.error(`  wasm:   ${JSON.stringify({ type, ops, solution })}`);
    }
  });
  // A task taken from its draws is the same task again.
  const last = JSON.parse(lines[lines.length - 1]);
  core.fromDraws(last.draws.map((d) => d[1]), run.mask, run.bothSides);
  const again = core.present(width, height, panel, true);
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
  '--task', number, '--separator', ',', '--fixed-metric', '--width', '601', '--height', '428', '--panel', '33',
], { encoding: 'utf8' });
let numbersDiffering = 0;
const numbers = ['X001-0P2T-VAJ', '0010-P2TV-AB', '0011-YSRS-3Q', '2A70-ZFN1-QV', '000Z-0622-BZ', 'x0010p2tvaj',
  'X001-0P2T-AVJ', 'Y001-0P2T-VA4', '0010-P2TV-AC', 'X001-0P2T-VA'];
for (const number of numbers) {
  const native = traceTask(number);
  let wasm;
  try {
    core.fromNumber(number);
    const { ops, solution } = core.present(601, 428, 33, true);
    wasm = { ops, solution, task: core.taskNumber() };
  } catch (error) {
    wasm = { error: error.message };
  }
  const line = native.status === 0 ? JSON.parse(native.stdout) : null;
  const expected = line ? { ops: line.ops, solution: line.solution, task: line.task }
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
