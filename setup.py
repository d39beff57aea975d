"""The Python module numwords as setuptools builds it (pyproject.toml says how to run it).

The extension is compiled from the library's own sources, every .cpp file of words/ and
library/ beside the module's library/python/module.cpp, so that a source added there is built
here too. The version is the one of project() in CMakeLists.txt, and <numwords/version.h> is
written from library/include/numwords/version.h.in as CMake writes it. The build goes to
build/python (or $NUMWORDS_PYTHON_BUILD), beside the CMake trees, out of the sources.
"""
import os
import re
import shutil
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

root = Path(__file__).resolve().parent
build_base = Path(os.environ.get("NUMWORDS_PYTHON_BUILD", root / "build" / "python"))


def project_version():
    text = (root / "CMakeLists.txt").read_text()
    found = re.search(r"project\(numwords\s+VERSION\s+(\d+)\.(\d+)\.(\d+)", text)
    if not found:
        raise RuntimeError("CMakeLists.txt names no project(numwords VERSION X.Y.Z)")
    return found.groups()


def write_version_header(folder, major, minor, patch):
    text = (root / "library/include/numwords/version.h.in").read_text()
    values = {"PROJECT_VERSION_MAJOR": major, "PROJECT_VERSION_MINOR": minor,
              "PROJECT_VERSION_PATCH": patch, "PROJECT_VERSION": f"{major}.{minor}.{patch}"}
    text = re.sub(r"@(\w+)@", lambda m: values[m.group(1)], text)
    header = folder / "numwords" / "version.h"
    header.parent.mkdir(parents=True, exist_ok=True)
    if not header.exists() or header.read_text() != text:
        header.write_text(text)


class build_module(build_ext):
    """The extension, with its type stubs beside it."""

    def run(self):
        super().run()
        stubs = root / "library/python/numwords.pyi"
        shutil.copyfile(stubs, Path(self.build_lib) / stubs.name)
        if self.inplace:
            shutil.copyfile(stubs, Path(self.get_ext_fullpath("numwords")).parent / stubs.name)


major, minor, patch = project_version()
generated = build_base / "generated"
write_version_header(generated, major, minor, patch)
sources = ["library/python/module.cpp"] + sorted(
    str(path.relative_to(root)) for folder in ("words", "library") for path in
    (root / folder).glob("*.cpp"))

setup(
    version=f"{major}.{minor}.{patch}",
    ext_modules=[Extension(
        "numwords", sources=sources,
        include_dirs=[str(root), str(root / "library/include"), str(generated)],
        language="c++",
        extra_compile_args=["-std=c++20", "-O2", "-fvisibility=hidden",
                            "-fvisibility-inlines-hidden", "-Wall", "-Wextra"])],
    cmdclass={"build_ext": build_module},
    options={"build": {"build_base": str(build_base)},
             "egg_info": {"egg_base": str(build_base)}},
    py_modules=[],
    packages=[],
    zip_safe=False,
)
