// The Python module numwords over the library's C API:
//     numwords.spell(1001, "en")                     -> 'one thousand, one'
//     numwords.spell(5, "fr", wording="standard")
// ValueError for an unknown language or wording, OverflowError for a value outside the
// wording's range, TypeError for a value that is not an integer.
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

// Raises ValueError with `format`, whose one %U is `text` quoted; returns NULL.
PyObject* reject(const char* format, const char* text) {
    PyObject* shown = quoted(text);
    if (shown != nullptr) {
        PyErr_Format(PyExc_ValueError, format, shown);
        Py_DECREF(shown);
    }
    return nullptr;
}

constexpr char spell_doc[] =
    "spell(value, language, wording='program')\n--\n\n"
    "The words of the integer `value` in `language` (\"sq\", \"en\", \"fr\", \"it\" or the "
    "English\n"
    "names) as a str. wording=\"program\": the words numwords shows, 1 to 2147483647;\n"
    "wording=\"standard\": the words of common usage, -999999999999999999 to 999999999999999999.\n"
    "Raises ValueError for an unknown language or wording and OverflowError for a value\n"
    "outside the wording's range.";

PyObject* spell(PyObject*, PyObject* args, PyObject* keywords) {
    static const char* names[] = {"value", "language", "wording", nullptr};
    long long value = 0;
    const char* language = nullptr;
    const char* wording_name = "program";
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "Ls|s:spell", const_cast<char**>(names),
                                     &value, &language, &wording_name))
        return nullptr;
    int wording;
    if (strcmp(wording_name, "program") == 0) {
        wording = NUMWORDS_WORDING_PROGRAM;
    } else if (strcmp(wording_name, "standard") == 0) {
        wording = NUMWORDS_WORDING_STANDARD;
    } else {
        return reject("unknown wording %U (program or standard)", wording_name);
    }
    char words[512];
    ptrdiff_t length = numwords_spell(words, sizeof words, value, language, wording);
    if (length < 0) {
        if (errno == ERANGE)
            PyErr_Format(PyExc_OverflowError, "%lld is outside the %s wording's range, %s", value,
                         wording_name,
                         wording == NUMWORDS_WORDING_PROGRAM
                             ? "1 to 2147483647"
                             : "-999999999999999999 to 999999999999999999");
        else if (errno == EINVAL)
            reject("unknown language %U (sq, en, fr, it or their English names)", language);
        else
            PyErr_Format(PyExc_ValueError, "the %s wording is not in this build", wording_name);
        return nullptr;
    }
    if (size_t(length) < sizeof words)
        return PyUnicode_DecodeUTF8(words, length, "strict");
    // Longer words than the buffer on the stack: ask again with room for them.
    PyObject* text = PyBytes_FromStringAndSize(nullptr, length);
    if (text == nullptr)
        return nullptr;
    numwords_spell(PyBytes_AS_STRING(text), size_t(length) + 1, value, language, wording);
    PyObject* result = PyUnicode_DecodeUTF8(PyBytes_AS_STRING(text), length, "strict");
    Py_DECREF(text);
    return result;
}

PyMethodDef methods[] = {
    {"spell", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(spell)),
     METH_VARARGS | METH_KEYWORDS, spell_doc},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module = {
    PyModuleDef_HEAD_INIT,
    "numwords",
    "Whole numbers written out in words in Albanian, English, French and Italian.",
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
