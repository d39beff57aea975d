"""The folder under PREFIX where this Python reads modules: python_dir.py PREFIX.

Prints the path relative to PREFIX of the first folder of this interpreter's that lies under it
(site.getsitepackages(), then the user's site), or its site-packages there followed by
" unread" when this Python reads no folder under PREFIX.
"""
import os
import site
import sys
import sysconfig

prefix = os.path.abspath(sys.argv[1])
folders = site.getsitepackages()
if site.ENABLE_USER_SITE is not False:
    folders.append(site.getusersitepackages())
for folder in folders:
    relative = os.path.relpath(folder, prefix)
    if relative.startswith("lib") and not relative.startswith(".."):
        print(relative)
        break
else:
    platlib = sysconfig.get_path("platlib", "posix_prefix", {"base": prefix, "platbase": prefix})
    print(os.path.relpath(platlib, prefix) + " unread")
