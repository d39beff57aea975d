// What a list of str costs to make at all in this Python: python_floor.copies(words) makes a
// new list of new str objects of the same characters, each at its size and copied in one move,
// the least any batch door (numwords.spell_many) can do for the same words.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string.h>

namespace {

PyObject* copies(PyObject*, PyObject* words) {
    if (!PyList_CheckExact(words))
        return PyErr_Format(PyExc_TypeError, "copies takes a list of str");
    Py_ssize_t count = PyList_GET_SIZE(words);
    PyObject* list = PyList_New(count);
    for (Py_ssize_t i = 0; list != nullptr && i < count; ++i) {
        PyObject* word = PyList_GET_ITEM(words, i);
        if (!PyUnicode_Check(word) || PyUnicode_KIND(word) != PyUnicode_1BYTE_KIND) {
            Py_CLEAR(list);
            return PyErr_Format(PyExc_TypeError, "copies takes str of one byte a character");
        }
        Py_ssize_t length = PyUnicode_GET_LENGTH(word);
        PyObject* copy = PyUnicode_New(length, PyUnicode_MAX_CHAR_VALUE(word));
        if (copy == nullptr) {
            Py_CLEAR(list);
            return nullptr;
        }
        memcpy(PyUnicode_1BYTE_DATA(copy), PyUnicode_1BYTE_DATA(word), size_t(length));
        PyList_SET_ITEM(list, i, copy);
    }
    return list;
}

PyMethodDef methods[] = {
    {"copies", copies, METH_O, "A new list of new str objects of the same characters."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module = {PyModuleDef_HEAD_INIT,
                      "python_floor",
                      nullptr,
                      -1,
                      methods,
                      nullptr,
                      nullptr,
                      nullptr,
                      nullptr};

} // namespace

PyMODINIT_FUNC PyInit_python_floor() {
    return PyModule_Create(&module);
}
