#include "output/charts/linechart.h"
#include "output/site/sitepages.h"

namespace output {

// One style sheet for every page. The tables sit in a box of their own
// that scrolls sideways; rank, sail number and name stay in view (sticky,
// with fixed widths so that each knows where the one before it ends), so on
// a phone only the columns after them move. No fonts, scripts or pictures
// are loaded from anywhere: the site works from a USB stick.
QByteArray siteStyleSheet() {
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
  --rk: 2.4em;
  --sn: 5.2em;
  --nm: 9.5em;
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
  }
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0 auto;
  max-width: 80em;
  padding: 0.75em;
  font-family: system-ui, -apple-system, "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
  font-size: 100%;
  line-height: 1.4;
  color: var(--text);
  background: var(--page);
}
a { color: var(--link); }
h1 { font-size: 1.5em; margin: 0.2em 0; }
h2 { font-size: 1.15em; margin: 1em 0 0.3em; }
header p, footer p { margin: 0.2em 0; }
nav { display: flex; flex-wrap: wrap; gap: 0.3em 1em; margin-bottom: 0.5em; }
nav a[aria-current="page"] { font-weight: bold; color: var(--text); text-decoration: none; }
.event, .status, .about, .legend, .made, footer { color: var(--muted); }
.none { font-style: italic; }
footer { margin-top: 2em; font-size: 0.85em; border-top: 1px solid var(--line); padding-top: 0.5em; }
ul.classes { list-style: none; padding: 0; margin: 0; }
ul.classes li { border: 1px solid var(--line); border-radius: 0.4em; padding: 0.5em 0.75em; margin: 0.6em 0; }
ul.classes h2 { margin: 0; }
ul.classes p { margin: 0.25em 0; }
.links a { margin-right: 1em; }
.scroll {
  overflow-x: auto;
  width: fit-content;
  max-width: 100%;
  border: 1px solid var(--line);
  -webkit-overflow-scrolling: touch;
}
table { border-collapse: separate; border-spacing: 0; font-size: 0.9em; }
th, td { padding: 0.3em 0.4em; text-align: left; vertical-align: top; white-space: nowrap; background: var(--page); }
thead th { background: var(--head); vertical-align: bottom; }
tbody tr:nth-child(even) > * { background: var(--stripe); }
.num { text-align: center; }
td.tot { font-weight: bold; }
td.dis, tr.dis td { color: var(--muted); }
.list .rk, .list .sn, .list .nm { position: sticky; z-index: 1; }
.list .rk { left: 0; width: var(--rk); min-width: var(--rk); max-width: var(--rk); }
.list .sn { left: var(--rk); width: var(--sn); min-width: var(--sn); max-width: var(--sn); white-space: normal; overflow-wrap: anywhere; }
.list .nm {
  left: calc(var(--rk) + var(--sn));
  width: var(--nm); min-width: var(--nm); max-width: var(--nm);
  white-space: normal; overflow-wrap: anywhere;
  border-right: 1px solid var(--line);
}
.list.nosn .nm { left: var(--rk); }
.list .rk + .nm { left: var(--rk); }
table.boat { margin-bottom: 0.5em; }
table.boat tr.tot > * { font-weight: bold; border-top: 1px solid var(--line); }
section { margin-bottom: 1em; }
figure { margin: 1em 0; }
figure svg { max-width: 100%; height: auto; }
figcaption { color: var(--muted); font-size: 0.9em; }
details { margin: 0.3em 0; }
svg .grid { stroke: var(--line); stroke-width: 1; }
svg .axis { fill: var(--muted); font-size: 11px; }
svg .legend text { fill: var(--text); font-size: 12px; }
svg .line { fill: none; stroke-width: 2; }
@media (min-width: 48em) {
  :root { --sn: 6em; --nm: 15em; }
  body { padding: 1em 1.5em; }
}
@media print {
  @page { size: A4; margin: 12mm; }
  :root { --text: #000; --muted: #333; --page: #fff; --head: #eee; --stripe: #fff; --line: #999; --link: #000; }
  body { max-width: none; padding: 0; font-size: 9pt; }
  nav, .links, footer a { display: none; }
  .scroll { overflow: visible; border: 0; }
  .list .rk, .list .sn, .list .nm { position: static; }
  th, td { white-space: normal; }
  a { text-decoration: none; }
  thead { display: table-header-group; }
  tr, section { break-inside: avoid; }
}
)css");
    // The colours of the chart lines, the same as on paper.
    for (int n = 0; n < chartColors; ++n) {
        const QByteArray colour = chartColor(n).name().toLatin1();
        css += ".line.c" + QByteArray::number(n) + " { stroke: " + colour + "; }\n";
        css += ".dot.c" + QByteArray::number(n) + " { fill: " + colour + "; }\n";
    }
    return css;
}

} // namespace output
