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



def test_the_wording_may_be_given_in_its_place():
    assert numwords.spell(42, "en", "program") == "fourty-two"


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: numwords.spell(1, "x" * 2**20), "unknown language '" + "x" * 40 + "' ("),
        (lambda: numwords.spell(1, "en", wording="y" * 2**20),
         "unknown wording '" + "y" * 40 + "' ("),
        (lambda: numwords.spell(1, "é" * 50), "unknown language '" + "é" * 40 + "' ("),
        (lambda: numwords.spell(1, "e\n"), "unknown language 'e\\n' ("),
    ],
)
def test_messages_quote_at_most_40_characters(call, message):
    with pytest.raises(ValueError) as error:
        call()
    assert str(error.value).startswith(message)
    assert len(str(error.value)) < 120


def test_version():
    assert numwords.__version__.count(".") == 2
