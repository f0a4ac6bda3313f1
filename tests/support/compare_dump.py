#!/usr/bin/env python3
"""The app's --dump-catalogue output must equal the catalogue tool's dump.

usage: compare_dump.py APP TOOL LANG
"""
import json
import subprocess
import sys


def run(cmd):
    return json.loads(subprocess.run(cmd, check=True, capture_output=True, text=True,
                                     env={"QT_QPA_PLATFORM": "offscreen"}).stdout)


def main() -> int:
    app, tool, lang = sys.argv[1:4]
    ours = run([app, "--dump-catalogue", lang])
    theirs = run([sys.executable, tool, "dump", lang])
    ok = True
    for table in ("groups", "headers", "rows", "intervals"):
        if ours[table] != theirs[table]:
            ok = False
            print(f"{table}: app has {len(ours[table])} records, tool has {len(theirs[table])}")
            for i, (a, b) in enumerate(zip(ours[table], theirs[table])):
                if a != b:
                    print(f"  first difference at {i}: {a} != {b}")
                    break
    if ok:
        print({t: len(ours[t]) for t in ours})
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
