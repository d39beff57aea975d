// The Python module numwords over the library's C API:
//     numwords.spell(1001, "en")                     -> 'one thousand, one'
//     numwords.spell(5, "fr", wording="standard")
//     numwords.spell(21, "de", rules="spellout-ordinal") -> 'einundzwanzigste'
//     numwords.locales(), numwords.rule_sets("de")
// ValueError for an unknown language, locale, rule set or wording, OverflowError for a value
// outside the wording's range, TypeError for a value that is not an integer.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <errno.h>
#include <string.h>

#include "numwords/numwords.h"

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

constexpr char spell_doc[] =
    "spell(value, language, wording=None, rules=None)\n--\n\n"
    "The words of the integer `value` in `language` as a str.\n"
    "For the program's four languages (\"sq\", \"en\", \"fr\", \"it\" or the English names)\n"
    "without rules: wording=\"program\" (the default) gives the words numwords shows, 1 to\n"
    "2147483647; wording=\"standard\" the words of common usage, -999999999999999999 to\n"
    "999999999999999999.\n"
    "With rules (one of rule_sets(language)), or for any other of locales() (a name as ICU\n"
    "takes it: \"de\", \"de_AT\", \"pt-BR\"), the words of ICU's spell-out rules, over the whole\n"
    "64-bit range; rules=None gives the locale's default rule set. wording is then \"standard\"\n"
    "or None.\n"
    "Raises ValueError for an unknown language, locale, rule set or wording and OverflowError\n"
    "for a value outside the range.";

// The words a writer gives (snprintf-like: it returns the whole length, or -1 on error) as a
// str; nullptr with `length` -1 when it fails, leaving the exception to the caller.
template <typename Writer>
PyObject* words_of(Writer write, ptrdiff_t& length) {
    char words[512];
    length = write(words, sizeof words);
    if (length < 0)
        return nullptr;
    if (size_t(length) < sizeof words)
        return PyUnicode_DecodeUTF8(words, length, "strict");
    // Longer words than the buffer on the stack: ask again with room for them.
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

PyObject* spell(PyObject*, PyObject* args, PyObject* keywords) {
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
    if (errno == ERANGE)
        return PyErr_Format(
            PyExc_OverflowError, "%lld is outside the %s wording's range, %s", value, wording_name,
            wording == NUMWORDS_WORDING_PROGRAM ? "1 to 2147483647"
                                                : "-999999999999999999 to 999999999999999999");
    return PyErr_Format(PyExc_ValueError, "the %s wording is not in this build", wording_name);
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
     METH_VARARGS | METH_KEYWORDS, spell_doc},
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
