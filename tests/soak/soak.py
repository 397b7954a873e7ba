#!/usr/bin/env python3
"""Soak test: the player bot plays every mode on a few seeds, on 11 and 13 columns.

After every shot the bot checks the board (no ball lost or left hanging; the grid, the ball
objects and the colour census agree) and logs any fault as an error. A game passes when the bot
reports no fault and the program logs no error line at all.

  soak.py --hexapop BUILD/app/hexapop [--assets DIR] [--long] [--jobs N]

The short form runs in every `./run test`; `--long` (`./run soak`) plays more seeds, every
Adventure level and longer endless games.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

SIZES = {"11 columns": "1080x1920", "13 columns": "1440x1920"}


def games(long_form):
    """(label, preferences, shots) of every game to play."""
    endless = 300 if long_form else 40
    out = [("Arcade", {"TypePlay": 1}, endless)]
    for name, colours in (("slow", 3), ("fast", 5), ("dangerous", 7)):
        out.append((f"Time Rush {name}", {"TypePlay": 2, "NumTypeBall": colours}, endless))
    levels = range(1, 46) if long_form else (1, 12, 23, 34, 45)
    for level in levels:
        colours = 3 if level <= 14 else (5 if level <= 29 else 7)
        out.append((f"Adventure {level}",
                    {"TypePlay": 3, "Level": level, "NumTypeBall": colours}, 1000))
    return out


def play(hexapop, assets, workdir, label, prefs, shots, size, seed):
    tag = f"{label.replace(' ', '_')}-{size}-{seed}"
    prefs_file = os.path.join(workdir, tag + ".prefs.json")
    dump_file = os.path.join(workdir, tag + ".dump.json")
    with open(prefs_file, "w", encoding="utf-8") as f:
        json.dump(prefs, f)
    script = f"bot {shots}\ndump {dump_file}\n"
    args = [hexapop, "--headless", "--seed", str(seed), "--size", size, "--prefs", prefs_file,
            "--scene", "GameScenes", "--script", "-"]
    if assets:
        args += ["--assets", assets]
    run = subprocess.run(args, input=script, capture_output=True, text=True, timeout=600)
    problems = []
    if run.returncode != 0:
        problems.append(f"exit {run.returncode}: {run.stderr.strip()[-400:]}")
    problems += [line for line in run.stderr.splitlines() if line.startswith("[error]")]
    bot = {}
    if os.path.exists(dump_file):
        with open(dump_file, encoding="utf-8") as f:
            bot = json.load(f).get("bot", {})
        if not bot.get("shots"):
            problems.append("the bot fired no shot")
    elif run.returncode == 0:
        problems.append("no dump written")
    return {"game": label, "size": size, "seed": seed, "shots": bot.get("shots", 0),
            "checks": bot.get("checks", 0), "outcome": bot.get("outcome", "?"),
            "problems": problems}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hexapop", required=True)
    parser.add_argument("--assets", default="")
    parser.add_argument("--long", action="store_true")
    parser.add_argument("--jobs", type=int,
                        default=min(5, int(os.environ.get("HEXAPOP_JOBS", os.cpu_count() or 2))))
    opts = parser.parse_args(argv)
    seeds = range(1, 9) if opts.long else (1, 2)
    runs = [(label, prefs, shots, size, seed)
            for label, prefs, shots in games(opts.long)
            for size in SIZES.values() for seed in seeds]
    results = []
    with tempfile.TemporaryDirectory(prefix="hexapop-soak-") as workdir:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
            futures = [pool.submit(play, opts.hexapop, opts.assets, workdir, *r) for r in runs]
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                r = future.result()
                results.append(r)
                mark = "FAIL" if r["problems"] else "ok"
                print(f"[{done}/{len(runs)}] {mark:4} {r['game']}, {r['size']}, seed {r['seed']}: "
                      f"{r['shots']} shots, {r['checks']} checks, {r['outcome']}", flush=True)
                for p in r["problems"][:10]:
                    print(f"      {p}", flush=True)
    failed = [r for r in results if r["problems"]]
    shots = sum(r["shots"] for r in results)
    checks = sum(r["checks"] for r in results)
    modes = sorted({r["game"].rsplit(" ", 1)[0] if r["game"].startswith("Adventure")
                    else r["game"] for r in results})
    print(f"soak: {len(results)} games ({', '.join(modes)}; {len(seeds)} seeds; "
          f"{' and '.join(SIZES)}), {shots} shots, {checks} board checks after shots: "
          f"{len(failed)} with faults")
    print(f"{len(results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
