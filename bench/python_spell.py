"""The Python module numwords beside its references and Debian's num2words, on the same values.

Usage: PYTHONPATH=build/release/library/python:build/release/bench \
    python3 bench/python_spell.py [COUNT [LIBRARY_BENCH_JSON]]
Prints the time of one call, the fastest of five passes over COUNT values (100000 unless
given) from 1 to 2147483647: numwords.spell per language in each wording beside str(v) of the
same values (its reference: the bound is 1.5 times it), numwords.spell_many per value over a
million values beside its floors: list(map(str, values)), a list of a million str made at all,
and python_floor.copies(words), new str of the very words made at their size and copied in one
move each into a new list (bench/python_floor.cpp), the least any batch door can do; and
num2words. With library_bench's JSON (--benchmark_out), spell_many is also shown against the
C++ translator's time a value (the bound: 2 times).
"""
import json
import sys
import time

from num2words import num2words

import numwords
import python_floor


def values(count):
    state = 0x9E3779B97F4A7C15
    out = []
    for _ in range(count):
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        out.append((state >> 33) % 2147483647 + 1)
    return out


def fastest(run, passes=5):
    best = None
    for _ in range(passes):
        start = time.perf_counter()
        run()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None or elapsed < best else best
    return best


# Each loop calls what it measures straight, without a lambda between, as str is called.
def str_loop(sample, lang):
    for v in sample:
        str(v)


def program_loop(sample, lang, spell=numwords.spell):
    for v in sample:
        spell(v, lang)


def standard_loop(sample, lang, spell=numwords.spell):
    for v in sample:
        spell(v, lang, wording="standard")


def num2words_loop(sample, lang):
    for v in sample:
        num2words(v, lang=lang)


def per_call(loop, sample, lang=None, passes=5):
    return fastest(lambda: loop(sample, lang), passes) / len(sample)


def translators(path):
    """The C++ translator's nanoseconds a value for each language, from library_bench's medians."""
    if path is None:
        return {}
    with open(path) as file:
        runs = json.load(file)["benchmarks"]
    return {run["name"][len("translator/"):-len("_median")]: run["ns/number"] * 1e9
            for run in runs if run["name"].startswith("translator/")
            and run["name"].endswith("_median")}


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    translator = translators(sys.argv[2] if len(sys.argv) > 2 else None)
    sample = values(count)
    reference = per_call(str_loop, sample)
    print(f"{count} values from 1 to 2147483647, fastest of 5 passes, per call; "
          f"str(v) {reference * 1e9:.0f} ns")
    million = values(1000000)
    # What a list of a million str costs at all, whatever makes them.
    floor = fastest(lambda: list(map(str, million))) / len(million) * 1e9
    print(f"  list(map(str, values)) over a million values: {floor:.1f} ns a value")
    for lang in ("en", "fr", "it"):
        program = per_call(program_loop, sample, lang)
        standard = per_call(standard_loop, sample, lang)
        line = (f"  {lang}: spell {program * 1e9:4.0f} ns ({program / reference:4.2f} x str)"
                f"   standard {standard * 1e9:4.0f} ns ({standard / reference:4.2f} x str)")
        many = fastest(lambda: numwords.spell_many(million, lang)) / len(million) * 1e9
        words = numwords.spell_many(million, lang)
        copies = fastest(lambda: python_floor.copies(words)) / len(million) * 1e9
        line += (f"   spell_many {many:5.1f} ns a value ({many / floor:4.2f} x list(map(str)),"
                 f" {many / copies:4.2f} x copies {copies:5.1f} ns)")
        if lang in translator:
            line += f" ({many / translator[lang]:4.1f} x translator)"
        # num2words is some hundred times slower: a tenth of the values is enough for it.
        peer = per_call(num2words_loop, sample[: max(1, count // 10)], lang, passes=3)
        print(line + f"   num2words {peer * 1e9:6.0f} ns ({peer / program:5.1f} x spell)")


main()
