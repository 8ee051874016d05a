#!/usr/bin/env python3
"""Reads a student export with Python's csv module: the test program writes the export
and, beside it, the texts it stored for the students (as JSON), and every record must come
back as exactly those texts.

    check_student_export.py <tst_user_export>
"""
import csv
import json
import os
import subprocess
import sys
import tempfile


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        environment = dict(os.environ, KD_STUDENT_EXPORT_DIR=folder)
        run = subprocess.run([program, 'exportForReaders'], env=environment, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr, sep='\n', file=sys.stderr)
            return 1
        with open(os.path.join(folder, 'expected.json'), encoding='utf-8') as file:
            expected = json.load(file)
        with open(os.path.join(folder, 'students.csv'), 'rb') as file:
            raw = file.read()
        if raw.startswith(b'\xef\xbb\xbf'):
            print('the export starts with a byte-order mark', file=sys.stderr)
            return 1
        with open(os.path.join(folder, 'students.csv'), encoding='utf-8', newline='') as file:
            records = list(csv.reader(file))
    if records != expected:
        print('read back:', json.dumps(records, ensure_ascii=False, indent=1), file=sys.stderr)
        print('stored:', json.dumps(expected, ensure_ascii=False, indent=1), file=sys.stderr)
        return 1
    print(f'{len(records) - 1} students read back')
    return 0


if __name__ == '__main__':
    sys.exit(main())
