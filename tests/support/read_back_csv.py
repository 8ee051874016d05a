#!/usr/bin/env python3
"""Reads a CSV file that a test wrote with Python's csv module: the test function writes the
file and, beside it, the texts it meant to write (as JSON, a list of records), and every
record must come back as exactly those texts.

    read_back_csv.py <test program> <test function> <file name>

The test function finds the folder to write into in KD_CSV_READBACK_DIR.
"""
import csv
import json
import os
import subprocess
import sys
import tempfile


def main():
    program, function, name = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        environment = dict(os.environ, KD_CSV_READBACK_DIR=folder)
        run = subprocess.run([program, function], env=environment, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr, sep='\n', file=sys.stderr)
            return 1
        with open(os.path.join(folder, 'expected.json'), encoding='utf-8') as file:
            expected = json.load(file)
        with open(os.path.join(folder, name), 'rb') as file:
            raw = file.read()
        if raw.startswith(b'\xef\xbb\xbf'):
            print(f'{name} starts with a byte-order mark', file=sys.stderr)
            return 1
        with open(os.path.join(folder, name), encoding='utf-8', newline='') as file:
            records = list(csv.reader(file))
    if records != expected:
        print('read back:', json.dumps(records, ensure_ascii=False, indent=1), file=sys.stderr)
        print('written:', json.dumps(expected, ensure_ascii=False, indent=1), file=sys.stderr)
        return 1
    print(f'{len(records)} records read back')
    return 0


if __name__ == '__main__':
    sys.exit(main())
