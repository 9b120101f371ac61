#!/usr/bin/python3
"""Writes the balance page: one self-contained HTML file with a chart per question a designer
asks of the autoplay reports (win rate per round with and without upgrades, the army through
each level's gates, coins gathered and paid per level, battle length per round, tries where a
seed got stuck), drawn by matplotlib as SVG inlined into the page, and the text tables below.

    balance_page.py OUT.html REPORT.json... [--table TITLE FILE]...

A report's kind comes from its own "upgrades" member. Nothing here reads the clock: the same
reports give the same page."""

import argparse
import html
import io
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["svg.hashsalt"] = "squadrun-balance"  # the same ids on every run
matplotlib.rcParams["svg.fonttype"] = "none"              # text stays text: smaller, searchable
import matplotlib.pyplot as plt  # noqa: E402

KINDS = [(True, "with upgrades", "#2f7ed8"), (False, "without upgrades", "#f28f43")]
CHARTS = [
    ("win-rate", "Win rate per round"),
    ("army-gates", "The army through each level"),
    ("coins", "Coins gathered and paid per level"),
    ("battle-length", "Battle length per round"),
    ("stuck-tries", "Tries per level where a seed got stuck"),
]


class ReportError(Exception):
    pass


def load_reports(paths):
    runs = []
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                report = json.load(f)
        except (OSError, ValueError) as e:
            raise ReportError(f"{path}: cannot read the report: {e}")
        if not isinstance(report, dict) or not isinstance(report.get("levels"), list):
            raise ReportError(f"{path}: not a balance report (no \"levels\" list)")
        for i, level in enumerate(report["levels"]):
            for key in ("round", "level", "result"):
                if key not in level:
                    raise ReportError(f"{path}: levels[{i}]: missing \"{key}\"")
        runs.append({"upgrades": bool(report.get("upgrades", True)), "seed": report.get("seed"),
                     "levels": report["levels"]})
    return runs


def place(level):
    return (int(level["round"]), int(level["level"]))


def label(key):
    return f"{key[0]}-{key[1]}"


def no_data(ax, text):
    ax.text(0.5, 0.5, text, ha="center", va="center", transform=ax.transAxes, fontsize=14, color="#888")
    ax.set_xticks([])
    ax.set_yticks([])


def svg_of(fig):
    buffer = io.StringIO()
    fig.savefig(buffer, format="svg", bbox_inches="tight", metadata={"Date": None})
    plt.close(fig)
    text = buffer.getvalue()
    return text[text.index("<svg"):]  # the XML prolog and doctype have no place inside HTML


def chart_win_rate(runs):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    rounds = sorted({place(l)[0] for run in runs for l in run["levels"]})
    if not rounds:
        no_data(ax, "no data: no level was played")
        return svg_of(fig)
    width = 0.38
    for k, (upgrades, name, colour) in enumerate(KINDS):
        rates = []
        for r in rounds:
            played = [l for run in runs if run["upgrades"] == upgrades for l in run["levels"] if place(l)[0] == r]
            rates.append(100 * sum(l["result"] == "won" for l in played) / len(played) if played else 0)
        ax.bar([i + (k - 0.5) * width for i in range(len(rounds))], rates, width, label=name, color=colour)
    ax.set_xticks(range(len(rounds)), [f"round {r}" for r in rounds])
    ax.set_ylabel("levels won (%)")
    ax.set_ylim(0, 105)
    ax.legend()
    return svg_of(fig)


def last_tries(runs, upgrades):
    """Each run's last try at each level it played: the one that won, or its last loss."""
    tries = []
    for run in runs:
        if run["upgrades"] != upgrades:
            continue
        last = {}
        for level in run["levels"]:
            last[place(level)] = level
        tries.append(last)
    return tries


def chart_army(runs):
    fig, ax = plt.subplots(figsize=(11, 4))
    levels = sorted({place(l) for run in runs for l in run["levels"]})
    tries = {upgrades: last_tries(runs, upgrades) for upgrades, _, _ in KINDS}
    # One layout for both kinds: a slot before and after each gate any seed passed there.
    start, ticks, x = {}, [], 0
    gates = {}
    for key in levels:
        gates[key] = max((len(t[key].get("armyAtGates", [])) for ts in tries.values() for t in ts if key in t), default=0)
        start[key] = x
        ticks.append((x, label(key)))
        x += 2 * gates[key] + 1  # a gap between levels
    drawn = False
    for upgrades, name, colour in KINDS:
        xs, medians, lows, highs = [], [], [], []
        for key in levels:
            for g in range(gates[key]):
                for s, side in enumerate(("before", "after")):
                    values = sorted(t[key]["armyAtGates"][g][side] for t in tries[upgrades]
                                    if key in t and len(t[key].get("armyAtGates", [])) > g)
                    if values:
                        xs.append(start[key] + 2 * g + s)
                        medians.append(statistics.median(values))
                        lows.append(values[int(0.1 * (len(values) - 1))])
                        highs.append(values[int(round(0.9 * (len(values) - 1)))])
        if xs:
            drawn = True
            ax.fill_between(xs, lows, highs, color=colour, alpha=0.2, linewidth=0)
            ax.plot(xs, medians, color=colour, label=f"{name}: median, 10-90 % of seeds", linewidth=1.2)
    if not drawn:
        no_data(ax, "no data: no gate was passed")
        return svg_of(fig)
    step = max(1, len(ticks) // 30)
    ax.set_xticks([t[0] for t in ticks][::step], [t[1] for t in ticks][::step], rotation=90, fontsize=7)
    ax.set_xlabel("level (round-level); within a level, the number over the squad before and after each gate")
    ax.set_ylabel("army")
    ax.legend(loc="upper left")
    return svg_of(fig)


def chart_coins(runs):
    fig, ax = plt.subplots(figsize=(11, 4))
    levels = sorted({place(l) for run in runs for l in run["levels"]})
    if not levels:
        no_data(ax, "no data: no level was played")
        return svg_of(fig)
    width = 0.4
    for k, (upgrades, name, colour) in enumerate(KINDS):
        played = [l for run in runs if run["upgrades"] == upgrades for l in run["levels"]]
        gathered, paid = [], []
        for key in levels:
            here = [l for l in played if place(l) == key]
            gathered.append(statistics.mean(l.get("coinsGathered", 0) for l in here) if here else 0)
            paid.append(statistics.mean(l.get("coinsPaid", 0) for l in here) if here else 0)
        xs = [i + (k - 0.5) * width for i in range(len(levels))]
        ax.bar(xs, gathered, width, color=colour, label=f"{name}: gathered on the track")
        ax.bar(xs, paid, width, bottom=gathered, color=colour, alpha=0.45, label=f"{name}: paid by the end page")
    ax.set_xticks(range(len(levels)), [label(k) for k in levels], rotation=90, fontsize=7)
    ax.set_xlabel("level (round-level)")
    ax.set_ylabel("coins per try (mean)")
    ax.legend(fontsize=8)
    return svg_of(fig)


def chart_battle(runs):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    timed = [l for run in runs for l in run["levels"] if isinstance(l.get("battleTime"), (int, float))]
    if not timed:
        no_data(ax, "no data: these reports hold no battleTime")
        return svg_of(fig)
    rounds = sorted({place(l)[0] for l in timed})
    width = 0.38
    for k, (upgrades, name, colour) in enumerate(KINDS):
        data, positions = [], []
        for i, r in enumerate(rounds):
            values = [l["battleTime"] for run in runs if run["upgrades"] == upgrades for l in run["levels"]
                      if place(l)[0] == r and isinstance(l.get("battleTime"), (int, float))]
            if values:
                data.append(values)
                positions.append(i + (k - 0.5) * width)
        if data:
            box = ax.boxplot(data, positions=positions, widths=width * 0.9, patch_artist=True, manage_ticks=False)
            for patch in box["boxes"]:
                patch.set_facecolor(colour)
            ax.plot([], [], color=colour, linewidth=6, label=name)
    ax.set_xticks(range(len(rounds)), [f"round {r}" for r in rounds])
    ax.set_ylabel("battle length (s of game time)")
    ax.legend()
    return svg_of(fig)


def chart_stuck(runs):
    fig, ax = plt.subplots(figsize=(11, 4))
    stuck = {}  # (kind, level) -> tries of each seed that needed more than one
    for run in runs:
        counts = {}
        for level in run["levels"]:
            counts[place(level)] = counts.get(place(level), 0) + 1
        for key, tries in counts.items():
            if tries > 1:
                stuck.setdefault((run["upgrades"], key), []).append(tries)
    levels = sorted({key for _, key in stuck})
    if not levels:
        no_data(ax, "no seed got stuck: every level was won at the first try")
        return svg_of(fig)
    width = 0.4
    ax.set_xlim(-0.8, max(len(levels), 8) - 0.2)  # a bar or two stay bar-wide
    for k, (upgrades, name, colour) in enumerate(KINDS):
        xs = [i + (k - 0.5) * width for i in range(len(levels))]
        means = [statistics.mean(stuck.get((upgrades, key), [0])) for key in levels]
        most = [max(stuck.get((upgrades, key), [0])) for key in levels]
        seeds = [len(stuck.get((upgrades, key), [])) for key in levels]
        ax.bar(xs, means, width, color=colour, label=f"{name}: mean tries of the seeds stuck there")
        ax.scatter(xs, most, color=colour, marker="_", s=120, label=f"{name}: most tries")
        for x, m, n in zip(xs, most, seeds):
            if n:
                ax.annotate(f"{n}", (x, m), textcoords="offset points", xytext=(0, 3), ha="center", fontsize=6)
    ax.set_xticks(range(len(levels)), [label(k) for k in levels], rotation=90, fontsize=7)
    ax.set_xlabel("level (round-level); the number over a bar: seeds stuck there")
    ax.set_ylabel("tries")
    ax.legend(fontsize=8)
    return svg_of(fig)


DRAW = {"win-rate": chart_win_rate, "army-gates": chart_army, "coins": chart_coins,
        "battle-length": chart_battle, "stuck-tries": chart_stuck}


def page(runs, tables):
    kinds = ", ".join(f"{sum(r['upgrades'] == u for r in runs)} {name}" for u, name, _ in KINDS)
    parts = ["<!DOCTYPE html>", "<html lang=\"en\">", "<head>", "<meta charset=\"utf-8\">",
             "<title>Squadrun balance</title>",
             "<style>body{font-family:sans-serif;margin:2em;max-width:1200px}"
             "figure{margin:0 0 2em 0}svg{max-width:100%;height:auto}pre{background:#f4f4f4;padding:1em}</style>",
             "</head>", "<body>", "<h1>Squadrun balance</h1>",
             f"<p>{len(runs)} autoplay runs ({html.escape(kinds)}).</p>"]
    for chart_id, title in CHARTS:
        parts += [f"<figure id=\"{chart_id}\" class=\"chart\">", f"<h2>{html.escape(title)}</h2>",
                  DRAW[chart_id](runs), "</figure>"]
    for title, text in tables:
        parts += [f"<h2>{html.escape(title)}</h2>", f"<pre>{html.escape(text)}</pre>"]
    parts += ["</body>", "</html>", ""]
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description="Writes the balance page from autoplay reports.")
    parser.add_argument("out")
    parser.add_argument("reports", nargs="+")
    parser.add_argument("--table", nargs=2, action="append", default=[], metavar=("TITLE", "FILE"))
    args = parser.parse_args()
    try:
        runs = load_reports(args.reports)
        tables = []
        for title, path in args.table:
            try:
                with open(path, encoding="utf-8") as f:
                    tables.append((title, f.read()))
            except OSError as e:
                raise ReportError(f"{path}: cannot read the table: {e}")
    except ReportError as e:
        print(f"balance page: {e}", file=sys.stderr)
        return 2
    text = page(runs, tables)
    with open(args.out + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(args.out + ".part", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
