"""Whole numbers written out in words in Albanian, English, French and Italian."""
from typing import Literal, Tuple

__version__: str
languages: Tuple[str, str, str, str]

def spell(value: int, language: str, wording: Literal["program", "standard"] = "program") -> str:
    """The words of `value` in `language` ("sq", "en", "fr", "it" or the English names).

    Raises ValueError for an unknown language or wording, OverflowError for a value outside
    the wording's range (program: 1 to 2147483647; standard: -999999999999999999 to
    999999999999999999)."""
