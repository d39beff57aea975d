"""library_bench's doors beside the translator they call, from its JSON (--benchmark_out).

Usage: python3 bench/library_ratios.py build/release/bench/library_bench.json
Prints, per language, the medians a value of spell_to, numwords_spell and spell (a std::string
each) as times the translator's (the bound: 1.5 times), and spell beside its floor: the
translator and a std::string of the words' length made at all (string_floor), one after the
other.
"""
import json
import sys


def main():
    with open(sys.argv[1]) as file:
        runs = json.load(file)["benchmarks"]
    median = {run["name"][: -len("_median")]: run["ns/number"] * 1e9
              for run in runs if run["name"].endswith("_median")}
    for lang in ("sq", "en", "fr", "it"):
        translator = median[f"translator/{lang}"]
        floor = median[f"string_floor/{lang}"]
        doors = "   ".join(f"{door} {median[f'{door}/{lang}']:5.2f} ns "
                           f"({median[f'{door}/{lang}'] / translator:4.2f} x)"
                           for door in ("spell_to", "numwords_spell", "spell"))
        spell = median[f"spell/{lang}"]
        print(f"{lang}: translator {translator:5.2f} ns   {doors}   string_floor {floor:5.2f} ns:"
              f" spell {spell / (translator + floor):4.2f} x translator + string_floor")


main()
