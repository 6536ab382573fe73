#!/usr/bin/env python3
"""Screenshots of the puzzle: dealt, half solved (a tile selected) and won, in each language
and at three screen sizes. The deal is read from a first run's dump, then played by taps.
Usage: tests/puzzle/puzzle_screenshots.py [OUT]   (BIN= picks the game binary)"""
import json, os, subprocess, sys

BIN = os.environ.get("BIN", "build/Release/crew-arcade")
OUT = sys.argv[1] if len(sys.argv) > 1 else "/tmp/puzzleshots"
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
LANGS = {"ru": "РУССКИЙ", "en": "ENGLISH", "es": "ESPAÑOL"}
SIZES = ["720x1280", "1280x720", "1080x2340"]


def run(args):
    subprocess.run([BIN, "--headless", "--scene", "4", "--ads", "never"] + args, env=ENV,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def shoot(code, size, seed=9):
    tag = f"{OUT}/{code}_{size}"
    prefs = f"{OUT}/prefs-{code}"
    os.makedirs(prefs, exist_ok=True)
    with open(f"{prefs}/prefs.json", "w") as f:
        json.dump({"format": "crew-prefs", "version": 1,
                   "values": {"LOCALIZATION_KEY": {"string": LANGS[code]}}}, f)
    common = ["--seed", str(seed), "--size", size, "--prefs-dir", prefs]
    run(common + ["--frames", "10", "--dump", f"{tag}_deal.json", "--screenshot", f"{tag}_dealt.png"])
    order = [0] * 9
    for o in json.load(open(f"{tag}_deal.json"))["objects"]:
        if o["name"].startswith("Buttons") and "sprite" in o:
            order[int(o["name"][7:])] = int(o["sprite"].rsplit(".", 1)[1])
    lines, t, halfway = [], 1.0, False
    for i in range(9):
        if order[i] == i:
            continue
        j = order.index(i)
        lines += [f"{t:.2f} tap Buttons{j}", f"{t + 0.25:.2f} tap Buttons{i}"]
        order[i], order[j] = order[j], order[i]
        t += 0.5
        if not halfway and i >= 3:  # about half: a tile held, waiting for its partner
            halfway = True
            lines += [f"{t:.2f} tap Buttons8", f"{t + 0.3:.2f} screenshot {tag}_half.png", f"{t + 0.35:.2f} tap Buttons8"]
            t += 0.5
    lines.append(f"{t + 0.6:.2f} screenshot {tag}_won.png")
    with open(f"{tag}_script.txt", "w") as f:
        f.write("\n".join(lines) + "\n")
    run(common + ["--seconds", f"{t + 0.8:.2f}", "--script", f"{tag}_script.txt"])


os.makedirs(OUT, exist_ok=True)
for code in LANGS:
    shoot(code, SIZES[0])
shoot("en", SIZES[1])
shoot("es", SIZES[2])
print("\n".join(sorted(p for p in os.listdir(OUT) if p.endswith(".png"))))
