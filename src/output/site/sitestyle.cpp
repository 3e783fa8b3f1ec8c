/*
 * Builds the style sheet text for the generated pages. It is a fixed block of rules followed by
 * one stroke rule and one fill rule for each chart colour index, so SVG charts use the colours
 * chartColor gives. The sheet is assembled anew on every call and nothing is cached. The layout
 * relies on the markup carrying the class names used here (list, res, cat, nosn, x, wf, wfl,
 * tools, scroll, board). It also relies on the custom properties --rk, --sn, --nm and --tot, which
 * set both the widths of the sticky columns and their left offsets.
 */
#include "output/charts/linechart.h"
#include "output/site/sitepages.h"

namespace output {

// One style sheet for every page. A results table sits in a box of its own
// that scrolls both ways, so its heading row stays in view and its sideways
// scrollbar is at the bottom of the screen; rank, boat, name and total stay
// in view at the left (sticky, with fixed widths so that each knows where
// the one before it ends), the races scroll beside them. Nothing caps the
// width of a page. On a phone a results table shows only those four columns
// until "Wettfahrten" is ticked. No fonts, scripts or pictures are loaded
// from anywhere: the site works from a USB stick.
QByteArray siteStyleSheet() {
    // Colours are only ever read through var(--…) names, so the dark-mode and print blocks
    // recolour everything by redefining them. Each sticky offset is the sum of the widths before
    // it: on a wide screen the total column starts at 2.3 + 6.4 + 13 = 21.7em, and under .nosn the
    // sail-number width drops out of the sum. Below 48em the hidden but focusable checkbox .wf
    // shows or hides the race cells (.x) through the ~ sibling selector, so it must precede .tools
    // and .scroll as a sibling. From 48em up, both it and its label are hidden. Printing removes
    // stickiness and scrolling and shows every race column.
    QByteArray css = QByteArrayLiteral(R"css(:root {
  color-scheme: light dark;
  --text: #1b1f24;
  --muted: #57606a;
  --page: #ffffff;
  --head: #e8eef5;
  --line: #d0d7de;
  --stripe: #f6f8fa;
  --link: #0550ae;
  --accent: #0a6ebd;
  --up: #1a7f37;
  --down: #cf222e;
  --rk: 2.3em;
  --sn: 5.6em;
  --nm: 8.6em;
  --tot: 3.9em;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e6edf3;
    --muted: #9da7b3;
    --page: #0d1117;
    --head: #1c2430;
    --line: #30363d;
    --stripe: #151b23;
    --link: #79b8ff;
    --accent: #58a6ff;
    --up: #3fb950;
    --down: #f85149;
  }
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0;
  padding: 0.5em 0.75em;
  font-family: system-ui, -apple-system, "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
  font-size: 100%;
  line-height: 1.4;
  color: var(--text);
  background: var(--page);
  overflow-wrap: anywhere;
}
a { color: var(--link); }
h1 { font-size: 1.4em; margin: 0.1em 0; }
h2 { font-size: 1.15em; margin: 1em 0 0.3em; }
h3 { font-size: 1em; margin: 0.8em 0 0.3em; }
header p, footer p { margin: 0.15em 0; }
main > p { margin: 0.3em 0; max-width: 50em; }
nav { display: flex; flex-wrap: wrap; gap: 0.2em 1em; margin-bottom: 0.3em; }
nav a[aria-current="page"] { font-weight: bold; color: var(--text); text-decoration: none; }
.event, .status, .about, .legend, .made, footer { color: var(--muted); }
.none { font-style: italic; }
footer { margin-top: 2em; font-size: 0.85em; border-top: 1px solid var(--line); padding-top: 0.5em; }
ul.classes { list-style: none; padding: 0; margin: 0; max-width: 50em; }
ul.classes li { border: 1px solid var(--line); border-radius: 0.4em; padding: 0.5em 0.75em; margin: 0.6em 0; }
ul.classes h2 { margin: 0; }
ul.classes p { margin: 0.25em 0; }
.links a { margin-right: 1em; }
.scroll {
  overflow: auto;
  width: fit-content;
  max-width: 100%;
  max-height: 92vh;
  border: 1px solid var(--line);
  -webkit-overflow-scrolling: touch;
}
table { border-collapse: separate; border-spacing: 0; font-size: 0.9em; }
th, td { padding: 0.3em 0.4em; text-align: left; vertical-align: top; white-space: nowrap; background: var(--page); }
thead th { background: var(--head); vertical-align: bottom; }
.scroll thead th { position: sticky; top: 0; z-index: 2; }
tbody tr:nth-child(even) > * { background: var(--stripe); }
.num { text-align: center; }
td.tot { font-weight: bold; }
td.dis, tr.dis td { color: var(--muted); }
.up { color: var(--up); }
.down { color: var(--down); }
.list .rk, .list .sn, .list .nm, .list .tot { position: sticky; z-index: 1; }
.scroll thead .rk, .scroll thead .sn, .scroll thead .nm, .scroll thead .tot { z-index: 3; }
.list .rk { left: 0; width: var(--rk); min-width: var(--rk); max-width: var(--rk); padding-left: 0.25em; padding-right: 0.25em; }
.list .sn { left: var(--rk); width: var(--sn); min-width: var(--sn); max-width: var(--sn); white-space: normal; overflow-wrap: anywhere; }
.list .nm {
  left: calc(var(--rk) + var(--sn));
  width: var(--nm); min-width: var(--nm); max-width: var(--nm);
  white-space: normal; overflow-wrap: anywhere;
}
.list .tot {
  left: calc(var(--rk) + var(--sn) + var(--nm));
  width: var(--tot); min-width: var(--tot); max-width: var(--tot);
  border-right: 1px solid var(--line);
}
.list:not(.res):not(.cat) .nm { border-right: 1px solid var(--line); }
.list.nosn .nm { left: var(--rk); }
.list .rk + .nm { left: var(--rk); }
.list.nosn .tot { left: calc(var(--rk) + var(--nm)); }
.wf { position: absolute; opacity: 0; width: 1px; height: 1px; }
.tools { display: flex; flex-wrap: wrap; gap: 0.4em 1em; align-items: center; margin: 0.4em 0; }
.wfl { border: 1px solid var(--line); border-radius: 0.3em; padding: 0.15em 0.6em; cursor: pointer; background: var(--head); }
.wfl::before { content: "\25B8  "; }
.wf:checked ~ .tools .wfl::before { content: "\25BE  "; }
.wf:focus-visible ~ .tools .wfl { outline: 2px solid var(--accent); }
.find input { font: inherit; padding: 0.15em 0.4em; max-width: 14em; }
th.sort { cursor: pointer; }
th[aria-sort="ascending"]::after { content: " \25B4"; }
th[aria-sort="descending"]::after { content: " \25BE"; }
dl.legend { display: grid; grid-template-columns: max-content 1fr; gap: 0.1em 0.8em; margin: 0.6em 0; max-width: 50em; }
dl.legend dt { font-weight: bold; }
dl.legend dd { margin: 0; }
table.boat { margin-bottom: 0.5em; }
table.boat tr.tot > * { font-weight: bold; border-top: 1px solid var(--line); }
section { margin-bottom: 1em; }
figure { margin: 1em 0; }
figure svg { width: 100%; max-width: 510px; height: auto; }
figcaption { color: var(--muted); font-size: 0.9em; }
details { margin: 0.3em 0; }
svg .grid { stroke: var(--line); stroke-width: 1; }
svg .axis { fill: var(--muted); font-size: 12px; }
svg .legend text { fill: var(--text); font-size: 12px; }
svg .line { fill: none; stroke-width: 2; }
@media (max-width: 47.99em) {
  :root { --nm: 10.3em; }
  .wf:not(:checked) ~ .scroll .x { display: none; }
  .wf:not(:checked) ~ .scroll .list .tot { border-right: 0; }
  .wf:checked ~ .scroll { --sn: 4.6em; --nm: 6.8em; }
}
@media (min-width: 48em) {
  :root { --sn: 6.4em; --nm: 13em; --tot: 4.2em; }
  body { padding: 1em 1.5em; }
  .wfl, .wf { display: none; }
}
@media (min-width: 100em) {
  :root { --nm: 19em; }
}
main.board section { break-inside: avoid-column; }
main.board { font-size: 1.6em; columns: 24em; column-gap: 2em; }
table.board { width: 100%; font-size: 1em; }
table.board th, table.board td { white-space: normal; }
table.board td.tot { font-weight: bold; }
h2 small { font-size: 0.6em; font-weight: normal; color: var(--muted); }
header.board h1 { font-size: 2em; }
@media print {
  @page { size: A4; margin: 12mm; }
  :root { --text: #000; --muted: #333; --page: #fff; --head: #eee; --stripe: #fff; --line: #999; --link: #000; }
  body { padding: 0; font-size: 9pt; }
  nav, .links, footer a, .tools { display: none; }
  .scroll { overflow: visible; border: 0; max-height: none; }
  .list .rk, .list .sn, .list .nm, .list .tot, .scroll thead th { position: static; }
  .wf:not(:checked) ~ .scroll .x { display: table-cell; }
  th, td { white-space: normal; }
  a { text-decoration: none; }
  thead { display: table-header-group; }
  tr, section { break-inside: avoid; }
}
)css");
    // The colours of the chart lines, the same as on paper.
    for (int n = 0; n < chartColors; ++n) {
        // Only indices below chartColors get a rule, so a class cN at or beyond that count has no
        // colour here. name() yields #rrggbb text, which is plain ASCII and usable in CSS as it
        // stands.
        const QByteArray colour = chartColor(n).name().toLatin1();
        // For n = 0 this appends a rule setting the stroke of class "line c0". The sheet's svg
        // .line rule sets no stroke colour, so a line's colour comes only from this rule.
        css += ".line.c" + QByteArray::number(n) + " { stroke: " + colour + "; }\n";
        // Elements of class dot with the same index get that colour as their fill.
        css += ".dot.c" + QByteArray::number(n) + " { fill: " + colour + "; }\n";
    }
    // The chart rules come last, after the print block.
    return css;
}

} // namespace output
