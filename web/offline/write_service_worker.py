#!/usr/bin/python3
"""Writes the site's service worker: the template with every file of the site and a
version drawn from their bytes, so that any change to the build is a new cache.

    write_service_worker.py TEMPLATE SITE_FOLDER OUTPUT
"""

import hashlib
import json
import os
import sys


def site_files(site, output):
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            path = os.path.join(folder, name)
            if name.endswith(".gz") or os.path.abspath(path) == os.path.abspath(output):
                continue
            yield os.path.relpath(path, site).replace(os.sep, "/")


def main():
    template, site, output = sys.argv[1:4]
    files = sorted(site_files(site, output))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template) as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(output, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
