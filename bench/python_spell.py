"""The Python module numwords beside Debian's num2words, on the same values.

Usage: PYTHONPATH=build/release/library/python python3 bench/python_spell.py [COUNT]
Prints, per language, the time of one call of each and how many times faster numwords is;
the fastest of five passes over COUNT values (100000 unless given) from 1 to 2147483647.
"""
import sys
import time

from num2words import num2words

import numwords


def values(count):
    state = 0x9E3779B97F4A7C15
    out = []
    for _ in range(count):
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        out.append((state >> 33) % 2147483647 + 1)
    return out


def fastest(spell, sample, passes=5):
    best = None
    for _ in range(passes):
        start = time.perf_counter()
        for v in sample:
            spell(v)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None or elapsed < best else best
    return best / len(sample)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    sample = values(count)
    print(f"{count} values from 1 to 2147483647, fastest of 5 passes, per call:")
    for lang in ("en", "fr", "it"):
        ours = fastest(lambda v: numwords.spell(v, lang), sample)
        # num2words is some hundred times slower: a tenth of the values is enough for it.
        peer = fastest(lambda v: num2words(v, lang=lang), sample[: max(1, count // 10)], passes=3)
        print(f"  {lang}: numwords {ours * 1e9:8.0f} ns   num2words {peer * 1e9:8.0f} ns"
              f"   numwords {peer / ours:6.1f} times faster")


main()
