"""The installed Python module numwords, as a Python program takes it."""
import pytest

import numwords


@pytest.mark.parametrize(
    "value, language, words",
    [
        (1001, "en", "one thousand, one"),
        (1001, "sq", "një mijë e një"),
        (1001, "albanian", "një mijë e një"),
        (80, "fr", "quatre-vingts"),
        (2147483647, "English", "two billions, one hundred and fourty-seven millions, four "
         "hundred and eighty-three thousand, six hundred and fourty-seven"),
        (14, "it", "quatordici"),
    ],
)
def test_spell(value, language, words):
    assert numwords.spell(value, language) == words
    assert numwords.spell(value, language, wording="program") == words


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda: numwords.spell(0, "en"), OverflowError),
        (lambda: numwords.spell(2147483648, "en"), OverflowError),
        (lambda: numwords.spell(2**64, "en"), OverflowError),
        (lambda: numwords.spell(1, "de"), ValueError),
        (lambda: numwords.spell(1, "en", wording="formal"), ValueError),
        (lambda: numwords.spell(1.5, "en"), TypeError),
        (lambda: numwords.spell("1", "en"), TypeError),
    ],
)
def test_errors(call, error):
    with pytest.raises(error):
        call()


def test_standard_wording():
    try:
        words = numwords.spell(5, "fr", wording="standard")
    except ValueError as error:
        assert "not in this build" in str(error)
        pytest.skip("the standard wording is not in this build")
    assert words == "cinq"

