"""Whole numbers written out in words: in Albanian, English, French and Italian, and in every
locale and rule set of ICU's spell-out."""
from typing import Iterable, List, Literal, Optional, SupportsIndex, Tuple

__version__: str
languages: Tuple[str, str, str, str]

def spell(
    value: int,
    language: str,
    wording: Optional[Literal["program", "standard"]] = None,
    rules: Optional[str] = None,
) -> str:
    """The words of `value` in `language`.

    For the program's four languages ("sq", "en", "fr", "it" or the English names) without
    rules: wording "program" (the default, 1 to 2147483647) or "standard"
    (-999999999999999999 to 999999999999999999). With rules (one of rule_sets(language)), or
    for any other of locales(), the words of ICU's spell-out rules over the whole 64-bit range;
    rules=None gives the locale's default rule set, and wording is "standard" or None.

    Raises ValueError for an unknown language, locale, rule set or wording, OverflowError for a
    value outside the range."""

def spell_many(
    values: Iterable[SupportsIndex],
    language: str,
    wording: Optional[Literal["program", "standard"]] = None,
    rules: Optional[str] = None,
) -> List[str]:
    """The words of every integer of `values` (any iterable, or an object with the buffer
    protocol such as a NumPy integer array, read where it lies), each as spell gives it.

    Raises what spell raises for the first value it cannot spell, the message naming its
    index ("values[3]: ...")."""

def locales() -> List[str]:
    """The locales whose spell-out rules differ, each under one name ("af", ..., "zh_Hant")."""

def rule_sets(locale: str) -> List[str]:
    """The public spell-out rule sets of `locale`, names without their %. Raises ValueError for
    an unknown locale."""
