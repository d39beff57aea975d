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
        (lambda: numwords.spell(1, "xx"), ValueError),
        (lambda: numwords.spell(1, "de", wording="program"), ValueError),
        (lambda: numwords.spell(1, "en", wording="formal"), ValueError),
        (lambda: numwords.spell(1.5, "en"), TypeError),
        (lambda: numwords.spell("1", "en"), TypeError),
    ],
)
def test_errors(call, error):
    with pytest.raises(error):
        call()


@pytest.mark.parametrize(
    "value, wording, message",
    [
        (0, "program", "0 is outside the program wording's range, 1 to 2147483647"),
        (2147483648, "program",
         "2147483648 is outside the program wording's range, 1 to 2147483647"),
        (-10**18, "standard", "-1000000000000000000 is outside the standard wording's range, "
         "-999999999999999999 to 999999999999999999"),
    ],
)
def test_a_range_error_names_the_range_of_its_wording(value, wording, message):
    with pytest.raises(OverflowError) as error:
        numwords.spell(value, "fr", wording=wording)
    assert str(error.value) == message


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
    "value, locale, rules, words",
    [
        (21, "ru", "spellout-cardinal-feminine", "двадцать одна"),
        (21, "de", "spellout-ordinal", "einundzwanzigste"),
        (21, "de", "%spellout-ordinal", "einundzwanzigste"),
        (21, "de_AT", None, "einundzwanzig"),
        (1999, "en", "spellout-numbering-year", "nineteen ninety-nine"),
        (21, "english", "spellout-ordinal", "twenty-first"),
        (2**63 - 1, "en", "spellout-cardinal", "9,223,372,036,854,775,807"),
        (-(2**63), "de", None, "-9.223.372.036.854.775.808"),
    ],
)
def test_spell_by_rules(value, locale, rules, words):
    assert numwords.spell(value, locale, rules=rules) == words
    assert numwords.spell(value, locale, wording="standard", rules=rules) == words


def test_the_four_languages_without_rules_keep_their_wordings():
    assert numwords.spell(1001, "en") == "one thousand, one"
    assert numwords.spell(1001, "en", rules="spellout-numbering") == "one thousand one"
    with pytest.raises(OverflowError):
        numwords.spell(10**18, "en", wording="standard")
    assert numwords.spell(10**18, "en", rules="spellout-numbering") == "1,000,000,000,000,000,000"


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: numwords.spell(1, "x" * 2**20), "unknown locale '" + "x" * 40 + "' ("),
        (lambda: numwords.spell(1, "en", wording="y" * 2**20),
         "unknown wording '" + "y" * 40 + "' ("),
        (lambda: numwords.spell(1, "é" * 50), "unknown locale '" + "é" * 40 + "' ("),
        (lambda: numwords.spell(1, "e\n"), "unknown locale 'e\\n' ("),
    ],
)
def test_messages_quote_at_most_40_characters(call, message):
    with pytest.raises(ValueError) as error:
        call()
    assert str(error.value).startswith(message)
    assert len(str(error.value)) < 120


def test_version():
    assert numwords.__version__.count(".") == 2


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: numwords.spell(1, "xx", rules="spellout-ordinal"), "unknown locale 'xx'"),
        (lambda: numwords.spell(1, "de", rules="spellout-x"),
         "no rule set 'spellout-x' in locale 'de'"),
        (lambda: numwords.spell(1, "en", wording="program", rules="spellout-ordinal"),
         "rules= is for the standard wording"),
        (lambda: numwords.spell(1, "ru", wording="program"), "has only sq, en, fr and it"),
        (lambda: numwords.rule_sets("x" * 100), "unknown locale '" + "x" * 40 + "'"),
        (lambda: numwords.spell(1, "en", wording="formal"), "unknown wording 'formal'"),
    ],
)
def test_rules_errors_name_what_was_wrong(call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_lists_of_locales_and_rule_sets():
    locales = numwords.locales()
    assert len(locales) == 86
    assert {"de", "en", "ru", "sr_Latn", "zh_Hant"} <= set(locales)
    assert "spellout-cardinal-feminine" in numwords.rule_sets("ru")
    assert sum(len(numwords.rule_sets(locale)) for locale in locales) == 580
    with pytest.raises(OverflowError):
        numwords.spell(2**63, "de")


@pytest.mark.parametrize(
    "values, language, options, words",
    [
        ([1, 2, 3], "en", {}, ["one", "two", "three"]),
        (range(1, 4), "fr", {"wording": "standard"}, ["un", "deux", "trois"]),
        ((v for v in [1001, 14]), "it", {}, ["mileuno", "quatordici"]),
        ([], "en", {}, []),
        ([2147483647], "sq", {}, [numwords.spell(2147483647, "sq")]),
        ([-999999999999999999], "en", {"wording": "standard"},
         [numwords.spell(-999999999999999999, "en", wording="standard")]),
        ([21, True], "de", {"rules": "spellout-ordinal"}, ["einundzwanzigste", "erste"]),
        ([2**63 - 1], "en", {"rules": "spellout-cardinal"}, ["9,223,372,036,854,775,807"]),
        (b"\x01\x02", "en", {}, ["one", "two"]),
    ],
)
def test_spell_many(values, language, options, words):
    assert numwords.spell_many(values, language, **options) == words


@pytest.mark.parametrize("code", ["b", "B", "h", "H", "i", "I", "l", "L", "q", "Q"])
def test_spell_many_reads_integer_buffers_where_they_lie(code):
    import array

    values = array.array(code, [1, 2, 100])
    assert numwords.spell_many(values, "en") == ["one", "two", "one hundred"]
    assert numwords.spell_many(memoryview(values)[::2], "en") == ["one", "one hundred"]


@pytest.mark.parametrize(
    "values, language, options, error, message",
    [
        ([1, 0], "en", {}, OverflowError, r"^values\[1\]: 0 is outside the program wording's range"),
        ([1, 2, "3"], "en", {}, TypeError, r"^values\[2\]: 'str' object cannot be interpreted"),
        ([1.5], "en", {}, TypeError, r"^values\[0\]: "),
        ([2**64], "en", {}, OverflowError, r"^values\[0\]: "),
        ([10**18], "en", {"wording": "standard"}, OverflowError, r"^values\[0\]: "),
        ("array.array('Q', [2**64 - 1])", "de", {}, OverflowError, r"^values\[0\]: "),
        ("array.array('d', [1.0])", "en", {}, TypeError, r"^values\[0\]: "),
        ([1], "xx", {}, ValueError, "^unknown locale 'xx'"),
        ([], "en", {"wording": "formal"}, ValueError, "^unknown wording 'formal'"),
        ([1], "de", {"rules": "spellout-x"}, ValueError, "^no rule set 'spellout-x'"),
        (5, "en", {}, TypeError, "not iterable"),
    ],
)
def test_spell_many_errors_name_the_first_bad_value(values, language, options, error, message):
    import array  # noqa: F401 (the arrays of the cases)

    if isinstance(values, str):
        values = eval(values)
    with pytest.raises(error, match=message):
        numwords.spell_many(values, language, **options)


def test_spell_many_takes_numpy_arrays():
    numpy = pytest.importorskip("numpy")
    for dtype in (numpy.int8, numpy.int32, numpy.int64, numpy.uint64):
        values = numpy.array([1, 2, 100], dtype=dtype)
        assert numwords.spell_many(values, "en") == ["one", "two", "one hundred"]
        assert numwords.spell_many(values[::-2], "en") == ["one hundred", "one"]
    # Not native, or not integers: taken item by item, as spell takes each.
    assert numwords.spell_many(numpy.array([7, 8], dtype=">i4"), "en") == ["seven", "eight"]
    with pytest.raises(OverflowError, match=r"^values\[1\]: "):
        numwords.spell_many(numpy.array([1, 0]), "en")
    with pytest.raises(TypeError, match=r"^values\[0\]: "):
        numwords.spell_many(numpy.array([1.0]), "en")
    with pytest.raises(TypeError, match=r"^values\[0\]: "):
        numwords.spell_many(numpy.array([[1, 2]]), "en")


@pytest.mark.parametrize(
    "call, words",
    [
        (lambda: numwords.spell(value=7, language="en"), "seven"),
        (lambda: numwords.spell(7, "EN", None), "seven"),
        (lambda: numwords.spell(7, "fr", "standard"), "sept"),
        (lambda: numwords.spell(7, language="it", wording="program"), "sette"),
        (lambda: numwords.spell(1001, "fr"), "mille un"),
        (lambda: numwords.spell(5, "de"), "fünf"),
    ],
)
def test_every_way_of_calling_spell(call, words):
    assert call() == words


@pytest.mark.parametrize(
    "language, options",
    [
        ("sq", {}),
        ("it", {"wording": "standard"}),
        ("fr", {"wording": "standard"}),
        ("ru", {}),
        ("ja", {}),
        ("ar", {"rules": "spellout-ordinal-feminine"}),
    ],
)
def test_spell_many_gives_what_spell_gives(language, options):
    # Words of ASCII, of Latin-1 (made a byte a character) and of any other script.
    values = [1 + i * 21474836 for i in range(100)] + [23, 1003, 999999999]
    assert numwords.spell_many(values, language, **options) == [
        numwords.spell(v, language, **options) for v in values
    ]


@pytest.mark.parametrize("language", ["sq", "it", "fr", "en"])
def test_words_beyond_ascii_made_as_utf_8_decodes_them(language):
    # The standard wording's words are made a byte a character; the spell-out rules' words
    # (the same words) go through Python's own decoder. Albanian's ë and Italian's é stand
    # first, last, inside the last eight bytes and past them, in words of every length.
    values = [1 + i * 21474836471 for i in range(300)] + [
        3, 23, 33, 123, 1003, 3000, 23023, 1000003, 999999999999999999, -23, 0]
    assert [numwords.spell(v, language, wording="standard") for v in values] == [
        numwords.spell(v, language, rules="spellout-numbering") for v in values
    ]


class Int(int):
    """An int of a type of its own, which spell takes through its argument parser."""


@pytest.mark.parametrize("wording", ["program", "standard"])
def test_ints_of_every_size_read_alike(wording):
    # Ints of one, two and more 30-bit digits, on either side of each size's edge.
    values = [1, 2**30 - 1, 2**30, 2**31 - 1, 2**31, -1, -(2**30), -(2**30) - 1, 2**60 - 1,
              999999999999999999, -999999999999999999, 10**18, 2**62, -(2**63), 2**63]
    for v in values:
        try:
            expected = numwords.spell(Int(v), "en", wording=wording)
        except OverflowError:
            with pytest.raises(OverflowError):
                numwords.spell(v, "en", wording=wording)
            with pytest.raises(OverflowError):
                numwords.spell_many([v], "en", wording=wording)
            continue
        assert numwords.spell(v, "en", wording=wording) == expected
        assert numwords.spell_many([v], "en", wording=wording) == [expected]
