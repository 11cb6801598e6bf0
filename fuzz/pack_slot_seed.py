#!/usr/bin/env python3
"""Packs the files of a real save slot into one seed of the saved_slot target.

    fuzz/pack_slot_seed.py OUT FILE...

Each FILE goes where its name says (game.id, campaign.dat, 1.map, 2.map and
3.map into the slot; Highscores.dat beside it): it is written after the
separator and the byte that is its place in kFiles of saved_slot.cpp. Keep
seeds small: the slot's current map, and one more at most.
"""
import os
import sys

SEPARATOR = b"\xa7\xa7FILE"
PLACES = {"game.id": 0, "campaign.dat": 1, "1.map": 2, "2.map": 3, "3.map": 4, "Highscores.dat": 9}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    seed = b""
    for path in sys.argv[2:]:
        name = os.path.basename(path)
        if name not in PLACES:
            sys.exit(f"{path}: the target has no place for {name} (one of {', '.join(PLACES)})")
        with open(path, "rb") as f:
            seed += SEPARATOR + bytes([PLACES[name]]) + f.read()
    with open(sys.argv[1], "wb") as f:
        f.write(seed)


if __name__ == "__main__":
    main()
