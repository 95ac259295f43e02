// What the page loads on first use (later.js): the worksheet view with its
// quiz, package and the class's QR code, the class's link, the package's run
// on the learning platform and Entdecken, and the factory of the core module
// that has their calls (its glue comes before this script).
import { Explore } from './explore.js';
import { ClassRun } from './klasse.js';
import { PackageRun } from './scorm.js';
import { SheetCore, SheetView, newSheetNumber } from './sheet.js';

globalThis.strahlenMehr = {
  Explore, ClassRun, PackageRun, SheetCore, SheetView, newSheetNumber, createCore: createStrahlenVoll,
};
