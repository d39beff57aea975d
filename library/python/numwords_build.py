"""The build backend of pyproject.toml: setuptools', whose wheels need the wheel package.

A virtual environment made offline on Debian (python3 -m venv) holds setuptools but not wheel;
then the wheel of Debian's python3-wheel-whl is taken, as ensurepip takes its own wheels."""
import glob
import sys

try:
    import wheel  # noqa: F401
except ImportError:
    sys.path.extend(sorted(glob.glob("/usr/share/python-wheels/wheel-*.whl"))[-1:])

from setuptools.build_meta import *  # noqa: E402,F401,F403
