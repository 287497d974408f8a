// The page around the tables. {{tables}} and {{upload}} are filled in.
#pragma once

// A raw string, so the CSS and HTML need no escaping. Each marker appears once. {{tables}} sits
// inside the main grid, so each section becomes a grid cell, and the replays section spans every
// column through its class. At widths up to 520px, cells of class wide are hidden, such as the
// FPS, date and frames columns, and padding and font size shrink.
inline constexpr const char* kLeaderboardTemplate = R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>pellunato ranking</title>
<style>
:root { color-scheme: dark; --bg: #10131c; --panel: #1a1f2e; --line: #2c3348; --text: #e8ebf4;
        --dim: #8d96ad; --accent: #ffcc4d; --ok: #5fd38d; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--bg); color: var(--text);
       font: 15px/1.4 system-ui, "DejaVu Sans", "IPAGothic", sans-serif; }
header { padding: 16px 20px 4px; }
h1 { margin: 0; font-size: 1.6em; letter-spacing: .05em; color: var(--accent); }
header p { margin: 4px 0 0; color: var(--dim); }
main { display: grid; gap: 16px; padding: 16px 20px 24px;
       grid-template-columns: repeat(auto-fill, minmax(min(100%, 440px), 1fr)); }
section { background: var(--panel); border: 1px solid var(--line); border-radius: 10px;
          padding: 10px 12px; overflow-x: auto; }
h2 { margin: 2px 0 8px; font-size: 1.1em; }
h2 small { color: var(--dim); font-weight: normal; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 4px 6px; text-align: left; white-space: nowrap; border-bottom: 1px solid var(--line); }
th { color: var(--dim); font-weight: normal; font-size: .85em; }
td.n, th.n { text-align: right; }
td.mark { color: var(--ok); }
td.mark a { color: var(--ok); text-decoration: none; }
td.none { color: var(--dim); }
td.changed { color: var(--accent); }
a.watch { font-size: .85em; }
section.replays { grid-column: 1 / -1; }
.empty { color: var(--dim); font-style: italic; }
form { margin: 0 20px 24px; padding: 12px; background: var(--panel); border: 1px solid var(--line);
       border-radius: 10px; }
@media (max-width: 520px) {
  body { font-size: 14px; }
  main { padding: 10px; gap: 10px; }
  th, td { padding: 3px 4px; }
  .wide { display: none; }
}
</style>
</head>
<body>
<header>
<h1>pellunato ranking</h1>
<p>Best score of each player per table. &#x2714; marks a score reached by a replay this server played back; follow the mark to download the replay, or watch it in the browser. Only runs with the default play settings are marked; every verified replay is listed below with its settings.</p>
</header>
<main>
{{tables}}</main>
{{upload}}</body>
</html>
)HTML";

// Posts the chosen file as multipart form data to the relative path replays, which resolves beside
// the page. The field is named replay. The accept attribute only suggests .dat files to the
// browser's picker; it does not restrict what is sent.
inline constexpr const char* kUploadForm = R"HTML(<form method="post" action="replays" enctype="multipart/form-data">
<label>Verify a replay (save/replay_NN.dat): <input type="file" name="replay" accept=".dat"></label>
<button type="submit">Upload</button>
</form>
)HTML";
