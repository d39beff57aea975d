// The Python module numwords over the library's C API:
//     numwords.spell(1001, "en")                     -> 'one thousand, one'
//     numwords.spell(5, "fr", wording="standard")
//     numwords.spell(21, "de", rules="spellout-ordinal") -> 'einundzwanzigste'
//     numwords.spell_many([1, 2, 3], "en")           -> ['one', 'two', 'three']
//     numwords.locales(), numwords.rule_sets("de")
// ValueError for an unknown language, locale, rule set or wording, OverflowError for a value
// outside the wording's range, TypeError for a value that is not an integer.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <optional>
#include <string_view>

#include "core/text.h"
#include "library/latin1.h"
#include "numwords/numwords.h"
#include "numwords/numwords.hpp"
#include "words/ranges.h"

namespace {

// How many characters of a rejected text a message shows, as numspell does.
constexpr Py_ssize_t quoted_characters = 40;

// `text`'s first 40 characters as Python writes a str ('abc', with escapes), or NULL with an
// exception set.
PyObject* quoted(const char* text) {
    PyObject* whole = PyUnicode_DecodeUTF8(text, Py_ssize_t(strlen(text)), "replace");
    if (whole == nullptr)
        return nullptr;
    PyObject* cut = PyUnicode_Substring(whole, 0, quoted_characters);
    Py_DECREF(whole);
    if (cut == nullptr)
        return nullptr;
    PyObject* shown = PyObject_Repr(cut);
    Py_DECREF(cut);
    return shown;
}

// Raises ValueError with `format`, whose %U are `first` and then `second` (twice) quoted;
// returns NULL.
PyObject* reject(const char* format, const char* first, const char* second = nullptr) {
    PyObject* a = quoted(first);
    PyObject* b = second == nullptr ? nullptr : quoted(second);
    if (a != nullptr && (second == nullptr || b != nullptr))
        PyErr_Format(PyExc_ValueError, format, a, b, b);
    Py_XDECREF(a);
    Py_XDECREF(b);
    return nullptr;
}

// The wordings' ranges filled in from words/ranges.h.
constexpr fixed_text<1024> spell_doc = joined_text<1024>(
    "spell(value, language, wording=None, rules=None)\n--\n\n"
    "The words of the integer `value` in `language` as a str.\n"
    "For the program's four languages (\"sq\", \"en\", \"fr\", \"it\" or the English names)\n"
    "without rules: wording=\"program\" (the default) gives the words numwords shows, ",
    decimal_of(program_smallest), " to\n", decimal_of(program_largest),
    "; wording=\"standard\" the words of common usage, ", decimal_of(standard_smallest), " to\n",
    decimal_of(standard_largest),
    ".\n"
    "With rules (one of rule_sets(language)), or for any other of locales() (a name as ICU\n"
    "takes it: \"de\", \"de_AT\", \"pt-BR\"), the words of ICU's spell-out rules, over the whole\n"
    "64-bit range; rules=None gives the locale's default rule set. wording is then \"standard\"\n"
    "or None.\n"
    "Raises ValueError for an unknown language, locale, rule set or wording and OverflowError\n"
    "for a value outside the range.");
static_assert(spell_doc.length < spell_doc.capacity, "the docstring is cut");

// The text a writer gives (words, or names parted by spaces; snprintf-like: it returns the whole
// length, or -1 on error) as a str; nullptr with `length` -1 when it fails, leaving the
// exception to the caller.
template <typename Writer>
PyObject* words_of(Writer write, ptrdiff_t& length) {
    char words[512];
    length = write(words, sizeof words);
    if (length < 0)
        return nullptr;
    if (size_t(length) < sizeof words)
        return PyUnicode_DecodeUTF8(words, length, "strict");
    // Longer than the buffer on the stack, as a list of rule sets may be (ru's takes 1638
    // bytes): ask again with room for it.
    PyObject* text = PyBytes_FromStringAndSize(nullptr, length);
    if (text == nullptr)
        return nullptr;
    write(PyBytes_AS_STRING(text), size_t(length) + 1);
    PyObject* result = PyUnicode_DecodeUTF8(PyBytes_AS_STRING(text), length, "strict");
    Py_DECREF(text);
    return result;
}

PyObject* unknown_locale(const char* locale) {
    return reject("unknown locale %U (numwords.locales() lists them)", locale);
}

// The words of ICU's spell-out rules (rules NULL: the locale's default).
PyObject* spell_rules(long long value, const char* locale, const char* rules) {
    ptrdiff_t length;
    PyObject* words =
        words_of([&](char* out,
                     size_t room) { return numwords_spell_rules(out, room, value, locale, rules); },
                 length);
    if (length >= 0)
        return words;
    if (errno != ENOENT)
        return unknown_locale(locale);
    return reject("no rule set %U in locale %U (numwords.rule_sets(%U) lists them)", rules, locale);
}

// spell's whole argument parsing, every error of it included; spell itself takes the common
// calls on a faster way and leaves the others to this.
PyObject* spell_parsed(PyObject* args, PyObject* keywords) {
    static const char* names[] = {"value", "language", "wording", "rules", nullptr};
    long long value = 0;
    const char* language = nullptr;
    const char* wording_name = nullptr;
    const char* rules = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "Ls|zz:spell", const_cast<char**>(names),
                                     &value, &language, &wording_name, &rules))
        return nullptr;
    if (wording_name != nullptr && strcmp(wording_name, "program") != 0 &&
        strcmp(wording_name, "standard") != 0) {
        return reject("unknown wording %U (program or standard)", wording_name);
    }
    bool program_language = numwords_spell(nullptr, 0, 1, language, NUMWORDS_WORDING_PROGRAM) >= 0;
    if (rules != nullptr || !program_language) {
        if (wording_name != nullptr && strcmp(wording_name, "program") == 0) {
            if (rules != nullptr)
                return PyErr_Format(PyExc_ValueError,
                                    "rules= is for the standard wording, not the program's");
            if (numwords_rule_sets(nullptr, 0, language) < 0)
                return unknown_locale(language);
            return reject("the program wording has only sq, en, fr and it, not %U", language);
        }
        return spell_rules(value, language, rules);
    }
    if (wording_name == nullptr)
        wording_name = "program";
    int wording =
        strcmp(wording_name, "program") == 0 ? NUMWORDS_WORDING_PROGRAM : NUMWORDS_WORDING_STANDARD;
    ptrdiff_t length;
    PyObject* words = words_of(
        [&](char* out, size_t room) { return numwords_spell(out, room, value, language, wording); },
        length);
    if (length >= 0)
        return words;
    if (errno == ERANGE) {
        bool program = wording == NUMWORDS_WORDING_PROGRAM;
        return PyErr_Format(
            PyExc_OverflowError, "%lld is outside the %s wording's range, %lld to %lld", value,
            wording_name, static_cast<long long>(program ? program_smallest : standard_smallest),
            static_cast<long long>(program ? program_largest : standard_largest));
    }
    return PyErr_Format(PyExc_ValueError, "the %s wording is not in this build", wording_name);
}

// How many bytes `words` begins with that are ASCII: sixteen at a time, then the eight where
// the first other one is, and the last eight (again in part) where fewer are left.
size_t ascii_prefix(const char* words, size_t length) {
    auto eight_at = [words](size_t at) {
        uint64_t eight;
        memcpy(&eight, words + at, 8);
        return eight & latin1_high_bits;
    };
    size_t i = 0;
    while (i + 16 <= length && (eight_at(i) | eight_at(i + 8)) == 0)
        i += 16;
    for (; i + 8 <= length; i += 8) {
        if (uint64_t high = eight_at(i); high != 0)
            return i + size_t(__builtin_ctzll(high) / 8);
    }
    if (length >= 8) {
        // Those before i are ASCII: the first other one of the last eight is past them.
        uint64_t high = eight_at(length - 8);
        return high == 0 ? length : length - 8 + size_t(__builtin_ctzll(high) / 8);
    }
    while (i < length && static_cast<unsigned char>(words[i]) < 0x80)
        ++i;
    return i;
}

// Room for the words of any value in either wording.
constexpr size_t words_room = 512;

// The value of an exact int, read where it lies when its digits are few (as most are), through
// the C API otherwise; false for an int beyond the long long range, with no exception set.
bool value_of(PyObject* number, long long& value) {
#if PY_VERSION_HEX >= 0x030C0000
    if (PyUnstable_Long_IsCompact(reinterpret_cast<PyLongObject*>(number))) {
        value = PyUnstable_Long_CompactValue(reinterpret_cast<PyLongObject*>(number));
        return true;
    }
#elif PyLong_SHIFT == 30
    // Up to two digits of 30 bits, the size's sign the value's.
    Py_ssize_t size = Py_SIZE(number);
    const digit* digits = reinterpret_cast<PyLongObject*>(number)->ob_digit;
    if (size >= -2 && size <= 2) {
        long long magnitude = size == 0 ? 0
                              : size == 1 || size == -1
                                  ? digits[0]
                                  : static_cast<long long>(digits[1]) << PyLong_SHIFT | digits[0];
        value = size < 0 ? -magnitude : magnitude;
        return true;
    }
#endif
    int overflow = 0;
    value = PyLong_AsLongLongAndOverflow(number, &overflow);
    if (overflow == 0 && !(value == -1 && PyErr_Occurred()))
        return true;
    PyErr_Clear();
    return false;
}

// A str of `length` bytes of UTF-8 words, made straight at its size: one byte a character
// where the words are Latin-1 (all those of the program's languages), decoded otherwise.
PyObject* str_of(const char* words, size_t length) {
    size_t i = ascii_prefix(words, length);
    if (i == length) {
        PyObject* text = PyUnicode_New(Py_ssize_t(length), 127);
        if (text != nullptr)
            memcpy(PyUnicode_1BYTE_DATA(text), words, length);
        return text;
    }
    // A byte a character from the first that is not ASCII on, into room of our own: their
    // number is known at the end. Decoded as any UTF-8 where one is beyond Latin-1.
    Py_UCS1 latin1[words_room + 8];
    if (length > words_room)
        return PyUnicode_DecodeUTF8(words, Py_ssize_t(length), "strict");
    memcpy(latin1, words, i);
    ptrdiff_t rest = copy_latin1(words + i, length - i, latin1 + i);
    if (rest < 0)
        return PyUnicode_DecodeUTF8(words, Py_ssize_t(length), "strict");
    // At least one character beyond ASCII: 255 is the str's true widest.
    auto characters = i + size_t(rest);
    PyObject* text = PyUnicode_New(Py_ssize_t(characters), 255);
    if (text != nullptr)
        memcpy(PyUnicode_1BYTE_DATA(text), latin1, characters);
    return text;
}

// "wording", "program" and "standard", interned as Python interns the names of a program's
// keywords and its constant strings, so that a call's are most often these very objects.
PyObject* wording_keyword;
PyObject* program_name;
PyObject* standard_name;

// The wording a wording= argument names (None: the program's), or nothing for anything else.
std::optional<numwords::wording> wording_of(PyObject* name) {
    if (name == Py_None || name == program_name)
        return numwords::wording::program;
    if (name == standard_name)
        return numwords::wording::standard;
    if (!PyUnicode_CheckExact(name))
        return std::nullopt;
    if (PyUnicode_CompareWithASCIIString(name, "program") == 0)
        return numwords::wording::program;
    if (PyUnicode_CompareWithASCIIString(name, "standard") == 0)
        return numwords::wording::standard;
    return std::nullopt;
}

// The program's language a str names, or nothing (a locale, or no str). The last str asked
// about is kept, and its answer: a program most often passes the same one again.
std::optional<numwords::language> language_of(PyObject* name) {
    static PyObject* last_name = nullptr; // a reference of its own: never another str at its place
    static std::optional<numwords::language> last_language;
    if (name == last_name)
        return last_language;
    if (!PyUnicode_CheckExact(name))
        return std::nullopt;
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(name, &size);
    if (text == nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    std::optional<numwords::language> found =
        numwords::language_of(std::string_view(text, size_t(size)));
    Py_INCREF(name);
    Py_XSETREF(last_name, name);
    last_language = found;
    return found;
}

// The words of a value of the program's four languages without rules, the common call, or
// nullptr and no exception when the call is any other, left to spell_parsed.
PyObject* spell_fast(PyObject* const* args, Py_ssize_t count, PyObject* keywords) {
    PyObject* wording_name = Py_None;
    if (count == 3 && keywords == nullptr)
        wording_name = args[2];
    else if (count == 2 && keywords != nullptr && PyTuple_GET_SIZE(keywords) == 1 &&
             (PyTuple_GET_ITEM(keywords, 0) == wording_keyword ||
              PyUnicode_CompareWithASCIIString(PyTuple_GET_ITEM(keywords, 0), "wording") == 0))
        wording_name = args[2];
    else if (count != 2 || keywords != nullptr)
        return nullptr;
    if (!PyLong_CheckExact(args[0]))
        return nullptr;
    long long value = 0;
    if (!value_of(args[0], value))
        return nullptr;
    std::optional<numwords::wording> wording = wording_of(wording_name);
    std::optional<numwords::language> language = wording ? language_of(args[1]) : std::nullopt;
    if (!language)
        return nullptr;
    char words[words_room];
    size_t length = numwords::spell_to(words, sizeof words, value, *language, *wording);
    if (length == numwords::spell_error)
        return nullptr;
    return str_of(words, length);
}

PyObject* spell(PyObject*, PyObject* const* args, Py_ssize_t count, PyObject* keywords) {
    Py_ssize_t given = PyVectorcall_NARGS(count);
    PyObject* words = spell_fast(args, given, keywords);
    if (words != nullptr || PyErr_Occurred())
        return words;
    // Any other call: as a tuple and a dict, for the parser that says every error as Python does.
    PyObject* positional = PyTuple_New(given);
    if (positional == nullptr)
        return nullptr;
    for (Py_ssize_t i = 0; i < given; ++i) {
        Py_INCREF(args[i]);
        PyTuple_SET_ITEM(positional, i, args[i]);
    }
    PyObject* named = nullptr;
    if (keywords != nullptr && PyTuple_GET_SIZE(keywords) > 0) {
        named = PyDict_New();
        for (Py_ssize_t i = 0; named != nullptr && i < PyTuple_GET_SIZE(keywords); ++i) {
            if (PyDict_SetItem(named, PyTuple_GET_ITEM(keywords, i), args[given + i]) < 0)
                Py_CLEAR(named);
        }
        if (named == nullptr) {
            Py_DECREF(positional);
            return nullptr;
        }
    }
    words = spell_parsed(positional, named);
    Py_DECREF(positional);
    Py_XDECREF(named);
    return words;
}

constexpr char spell_many_doc[] =
    "spell_many(values, language, wording=None, rules=None)\n--\n\n"
    "The words of every integer of `values` as a list of str, each as spell(value, language,\n"
    "wording, rules) gives it. `values` is any iterable of integers, or an object with the buffer\n"
    "protocol holding them (a NumPy integer array, an array.array), read where it lies.\n"
    "Raises what spell raises for the first value it cannot spell, the message naming its\n"
    "index (values[3]: ...).";

// A value of a buffer's item `at`, of the struct module's one-letter `format`, as a long long;
// false where it holds none (an unsigned value beyond the long long range).
bool buffer_item(const char* at, char format, long long& value) {
    // Read by memcpy: a buffer's items need not be aligned.
    auto item = [at](auto held) {
        memcpy(&held, at, sizeof held);
        return held;
    };
    switch (format) {
    case 'b':
        value = item(static_cast<signed char>(0));
        return true;
    case 'B':
        value = item(static_cast<unsigned char>(0));
        return true;
    case 'h':
        value = item(short(0));
        return true;
    case 'H':
        value = item(static_cast<unsigned short>(0));
        return true;
    case 'i':
        value = item(0);
        return true;
    case 'I':
        value = item(0u);
        return true;
    case 'l':
        value = item(0l);
        return true;
    case 'q':
        value = item(0ll);
        return true;
    case 'n':
        value = item(Py_ssize_t(0));
        return true;
    default: {
        unsigned long long u = format == 'L'   ? item(0ul)
                               : format == 'Q' ? item(0ull)
                                               : item(size_t(0));
        value = static_cast<long long>(u);
        return u <= static_cast<unsigned long long>(LLONG_MAX);
    }
    }
}

// The one-letter native integer format of a buffer ("l", "@q"), or 0 for any other.
char integer_format(const char* format) {
    if (format == nullptr)
        return 'B';
    if (format[0] == '@')
        ++format;
    if (format[0] != 0 && format[1] == 0 && strchr("bBhHiIlLqQnN", format[0]) != nullptr)
        return format[0];
    return 0;
}

// What spell_many spells with: the language, wording and rules of the call, checked.
struct batch {
    PyObject* language = nullptr;
    PyObject* wording = Py_None;
    PyObject* rules = Py_None;
    // The program's language and wording, or none (then the spell-out rules of locale and
    // rule_set).
    std::optional<numwords::language> lang;
    numwords::wording w = numwords::wording::program;
    std::string_view locale, rule_set;

    // The words of `item`, which holds `value` when `held`: straight where it can, as spell
    // gives them otherwise (any error, and values of other int types, as spell says them),
    // the error then naming index `index`.
    PyObject* words(PyObject* item, long long value, bool held, Py_ssize_t index) const {
        if (held) {
            char out[words_room];
            size_t length = lang ? numwords::spell_to(out, sizeof out, value, *lang, w)
                                 : numwords::spell_to(out, sizeof out, value, locale, rule_set);
            if (length != numwords::spell_error && length < sizeof out)
                return str_of(out, length);
        }
        PyObject* owned = item == nullptr ? PyLong_FromLongLong(value) : nullptr;
        PyObject* call = PyTuple_Pack(4, item != nullptr ? item : owned, language, wording, rules);
        Py_XDECREF(owned);
        if (call == nullptr)
            return nullptr;
        PyObject* result = spell_parsed(call, nullptr);
        Py_DECREF(call);
        if (result == nullptr)
            name_index(index);
        return result;
    }

    // Puts "values[index]: " before the message of the exception raised.
    static void name_index(Py_ssize_t index) {
        PyObject *type, *error, *trace;
        PyErr_Fetch(&type, &error, &trace);
        PyErr_NormalizeException(&type, &error, &trace);
        if (error == nullptr) {
            PyErr_Restore(type, error, trace);
            return;
        }
        PyErr_Format(type, "values[%zd]: %S", index, error);
        Py_XDECREF(type);
        Py_XDECREF(error);
        Py_XDECREF(trace);
    }
};

// The words of the integers of a one-dimensional buffer, or nullptr and no exception for a
// buffer of anything else, left to be iterated.
PyObject* spell_buffer(const batch& b, PyObject* values, bool& taken) {
    taken = false;
    Py_buffer view;
    if (PyObject_GetBuffer(values, &view, PyBUF_RECORDS_RO) < 0) {
        PyErr_Clear();
        return nullptr;
    }
    char format = integer_format(view.format);
    if (view.ndim != 1 || format == 0) {
        PyBuffer_Release(&view);
        return nullptr;
    }
    taken = true;
    Py_ssize_t count = view.shape[0];
    PyObject* list = PyList_New(count);
    for (Py_ssize_t i = 0; list != nullptr && i < count; ++i) {
        long long value = 0;
        bool held =
            buffer_item(static_cast<const char*>(view.buf) + i * view.strides[0], format, value);
        PyObject* words;
        if (held) {
            words = b.words(nullptr, value, true, i);
        } else {
            // Beyond the long long range: as spell says it of the same int.
            unsigned long long u = static_cast<unsigned long long>(value);
            PyObject* item = PyLong_FromUnsignedLongLong(u);
            words = item == nullptr ? nullptr : b.words(item, 0, false, i);
            Py_XDECREF(item);
        }
        if (words == nullptr)
            Py_CLEAR(list);
        else
            PyList_SET_ITEM(list, i, words);
    }
    PyBuffer_Release(&view);
    return list;
}

PyObject* spell_many(PyObject*, PyObject* args, PyObject* keywords) {
    static const char* names[] = {"values", "language", "wording", "rules", nullptr};
    batch b;
    PyObject* values = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "OO|OO:spell_many", const_cast<char**>(names),
                                     &values, &b.language, &b.wording, &b.rules))
        return nullptr;
    // The language, wording and rules said wrong as spell says them, whatever the values.
    PyObject* one = PyLong_FromLong(1);
    PyObject* probe =
        one == nullptr ? nullptr : PyTuple_Pack(4, one, b.language, b.wording, b.rules);
    Py_XDECREF(one);
    if (probe == nullptr)
        return nullptr;
    PyObject* checked = spell_parsed(probe, nullptr);
    Py_DECREF(probe);
    if (checked == nullptr)
        return nullptr;
    Py_DECREF(checked);
    std::optional<numwords::wording> wording = wording_of(b.wording);
    if (b.rules == Py_None && wording)
        b.lang = language_of(b.language);
    if (b.lang) {
        b.w = *wording;
    } else {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(b.language, &size);
        if (text == nullptr)
            return nullptr;
        b.locale = std::string_view(text, size_t(size));
        if (b.rules != Py_None) {
            text = PyUnicode_AsUTF8AndSize(b.rules, &size);
            if (text == nullptr)
                return nullptr;
            b.rule_set = std::string_view(text, size_t(size));
        }
    }

    bool taken = false;
    PyObject* list = spell_buffer(b, values, taken);
    if (taken || list != nullptr)
        return list;
    // Any other iterable, held as a tuple: the values cannot change under the loop.
    PyObject* items = PySequence_Tuple(values);
    if (items == nullptr)
        return nullptr;
    Py_ssize_t count = PyTuple_GET_SIZE(items);
    list = PyList_New(count);
    for (Py_ssize_t i = 0; list != nullptr && i < count; ++i) {
        PyObject* item = PyTuple_GET_ITEM(items, i);
        long long value = 0;
        bool held = false;
        if (PyLong_CheckExact(item))
            held = value_of(item, value);
        PyObject* words = b.words(item, value, held, i);
        if (words == nullptr)
            Py_CLEAR(list);
        else
            PyList_SET_ITEM(list, i, words);
    }
    Py_DECREF(items);
    return list;
}

// A list of names from a writer of names parted by spaces (as numwords_locales writes them).
template <typename Writer>
PyObject* name_list(Writer write) {
    ptrdiff_t length;
    PyObject* all = words_of(write, length);
    if (all == nullptr)
        return nullptr;
    PyObject* names = PyUnicode_Split(all, nullptr, -1);
    Py_DECREF(all);
    return names;
}

constexpr char locales_doc[] =
    "locales()\n--\n\n"
    "The locales whose spell-out rules differ, each under one name (\"af\", ..., \"zh_Hant\"),\n"
    "as a list of str; any other name ICU takes falls back to one of them.";

PyObject* locales(PyObject*, PyObject*) {
    return name_list([](char* out, size_t room) { return numwords_locales(out, room); });
}

constexpr char rule_sets_doc[] =
    "rule_sets(locale)\n--\n\n"
    "The public spell-out rule sets of `locale` (names without their %), as a list of str.\n"
    "Raises ValueError for an unknown locale.";

PyObject* rule_sets(PyObject*, PyObject* args) {
    const char* locale = nullptr;
    if (!PyArg_ParseTuple(args, "s:rule_sets", &locale))
        return nullptr;
    PyObject* names =
        name_list([&](char* out, size_t room) { return numwords_rule_sets(out, room, locale); });
    if (names == nullptr && !PyErr_Occurred())
        return unknown_locale(locale);
    return names;
}

PyMethodDef methods[] = {
    {"spell", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(spell)),
     METH_FASTCALL | METH_KEYWORDS, spell_doc.chars},
    {"spell_many", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(spell_many)),
     METH_VARARGS | METH_KEYWORDS, spell_many_doc},
    {"locales", locales, METH_NOARGS, locales_doc},
    {"rule_sets", rule_sets, METH_VARARGS, rule_sets_doc},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module = {
    PyModuleDef_HEAD_INIT,
    "numwords",
    "Whole numbers written out in words: in Albanian, English, French and Italian, and in\n"
    "every locale and rule set of ICU's spell-out.",
    -1,
    methods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

} // namespace

PyMODINIT_FUNC PyInit_numwords() {
    wording_keyword = PyUnicode_InternFromString("wording");
    program_name = PyUnicode_InternFromString("program");
    standard_name = PyUnicode_InternFromString("standard");
    if (wording_keyword == nullptr || program_name == nullptr || standard_name == nullptr)
        return nullptr;
    PyObject* m = PyModule_Create(&module);
    if (m == nullptr)
        return nullptr;
    if (PyModule_AddStringConstant(m, "__version__", numwords_version()) < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    PyObject* languages = Py_BuildValue("(ssss)", "sq", "en", "fr", "it");
    if (languages == nullptr || PyModule_AddObject(m, "languages", languages) < 0) {
        Py_XDECREF(languages);
        Py_DECREF(m);
        return nullptr;
    }
    return m;
}
