#!/usr/bin/env python3
"""The area picture of docs/architecture.md matches the areas this build declares.

    tst_architecture_areas.py <tools/check_areas> <build folder> <docs/architecture.md>

It runs `check_areas --graph` on the build's kd_areas.json and compares the output with the
text between the guide's area markers; it fails (with the difference and the command that
regenerates the picture) when an area or a declared dependency changed without it."""
import difflib
import os
import subprocess
import sys

BEGIN_MARKER = '<!-- areas:begin -->'
END_MARKER = '<!-- areas:end -->'


def committed_section(guide):
    with open(guide, encoding='utf-8') as file:
        text = file.read()
    begin = text.find(BEGIN_MARKER)
    end = text.find(END_MARKER, begin + len(BEGIN_MARKER)) if begin >= 0 else -1
    if begin < 0 or end < 0:
        return None
    # The tool writes a line break after the begin marker, then its section.
    return text[begin + len(BEGIN_MARKER):end].removeprefix('\n')


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    script, build, guide = sys.argv[1:]
    result = subprocess.run([sys.executable, script, '--graph', build], capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr, file=sys.stderr, end='')
        print(f'tst_architecture_areas: check_areas --graph {build} failed', file=sys.stderr)
        return 1
    committed = committed_section(guide)
    if committed is None:
        print(f'tst_architecture_areas: {guide} has no {BEGIN_MARKER} ... {END_MARKER} block', file=sys.stderr)
        return 1
    if committed != result.stdout:
        sys.stderr.writelines(difflib.unified_diff(
            committed.splitlines(keepends=True), result.stdout.splitlines(keepends=True),
            f'{guide} (committed)', f'{os.path.join(build, "kd_areas.json")} (declared)'))
        print(f'\ntst_architecture_areas: the area picture of {guide} is stale; regenerate it with\n'
              f'    tools/check_areas --graph {build} --write {guide}\n'
              f'and commit the guide (describe a new area in its list of layers too).', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
