// Prints a Lighthouse report's category scores, the timings behind Performance, and every
// audit that lost points. Usage: node scores.mjs REPORT.json
import { readFileSync } from 'node:fs';

const report = JSON.parse(readFileSync(process.argv[2], 'utf8'));
for (const category of Object.values(report.categories)) {
  console.log(`${category.title.padEnd(15)} ${Math.round(category.score * 100)}`);
  for (const ref of category.auditRefs) {
    const audit = report.audits[ref.id];
    if (ref.weight > 0 && audit.score !== null && audit.score < 1)
      console.log(`  ${Math.round(audit.score * 100).toString().padStart(3)}  ${audit.title}` +
                  (audit.displayValue ? ` (${audit.displayValue})` : ''));
  }
}
const timing = (id) => report.audits[id]?.displayValue ?? '-';
console.log(`timings: first contentful paint ${timing('first-contentful-paint')}, largest ${timing('largest-contentful-paint')}, ` +
            `total blocking ${timing('total-blocking-time')}, speed index ${timing('speed-index')}, layout shift ${timing('cumulative-layout-shift')}`);
