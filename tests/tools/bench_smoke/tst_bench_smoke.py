#!/usr/bin/env python3
"""tools/bench_smoke on build folders whose benchmark programs are small shell scripts.

    tst_bench_smoke.py <tools/bench_smoke>
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
# Seconds a program may run before the smoke run stops it; the stand-ins that end do so at once.
LIMIT = 5

RUNS = '#!/bin/sh\necho "BM_Runs 1 ms"\n'
# Each failing stand-in prints "last words" before it fails, which the report must show.
FAILING = {
    'crash': ('#!/bin/sh\necho "last words"\nkill -SEGV $$\n', '', 'ended by signal SEGV'),
    'exit_status': ('#!/bin/sh\necho "last words"\nexit 3\n', '', 'ended with exit status 3'),
    # As the embedded database engine does: SIGTERM is caught and the program goes on.
    'hang': ("#!/bin/sh\necho \"last words\"\ntrap '' TERM\nsleep 60\n", '', f'did not end within {LIMIT} s'),
    'benchmark_error': ('#!/bin/sh\necho "last words"\necho "BM_Fails ERROR OCCURRED: \'no database\'"\n', '',
                        'reported an error'),
    'smoke_arguments': ('#!/bin/sh\necho "last words"\n'
                        '[ "$*" = "--benchmark_min_time=0.001 --benchmark_color=false --rows=2 --benchmark_filter=-BM_Long" ]'
                        ' || exit 9\n', '--rows=1', 'ended with exit status 9'),
}


class BenchSmokeTest(unittest.TestCase):
    def make_build(self, folder, programs, waiting=()):
        """A build folder listing the programs (name: (script, smoke arguments)) in kd_benchmarks.txt,
        those named in waiting as waiting on a clock."""
        lines = []
        for name, (text, arguments) in programs.items():
            path = os.path.join(folder, 'bench', name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if text is not None:
                with open(path, 'w', encoding='utf-8') as program:
                    program.write(text)
                os.chmod(path, 0o755)
            kind = 'waits' if name in waiting else 'computes'
            lines.append(f'{name}\t{path}\t{kind}\t{arguments}\n')
        with open(os.path.join(folder, 'kd_benchmarks.txt'), 'w', encoding='utf-8') as listed:
            listed.writelines(lines)

    def smoke(self, folder, jobs=2, **extra):
        # A test server's address keeps the script from starting a server the stand-ins do not need.
        env = dict(os.environ, KD_TEST_FB_HOST='127.0.0.1', KD_BENCH_SMOKE_TIMEOUT=str(LIMIT), ZENTORIA_JOBS=str(jobs),
                   **extra)
        return subprocess.run([SCRIPT, folder], env=env, capture_output=True, text=True, timeout=120)

    def test_programs_that_run_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            self.make_build(folder, {'first': (RUNS, ''), 'second': (RUNS, '--rows=2;--rounds=1')})
            result = self.smoke(folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn('all 2 benchmark programs ran', result.stdout)
            with open(os.path.join(folder, 'bench-smoke', 'second.log'), encoding='utf-8') as log:
                self.assertIn('BM_Runs', log.read())

    def test_waiting_programs_run_beside_the_others(self):
        # Each stand-in marks that it runs and ends well only once it has seen the marks of the
        # others within its time: one program at a time, as ZENTORIA_JOBS=1 asks, would fail
        # the first unless the two waiting ones run beside it and beside each other.
        def meets(name):
            others = ' '.join(f'"$MARKS/{other}"' for other in ('wait_a', 'wait_b', 'computes') if other != name)
            return ('#!/bin/sh\n'
                    f'touch "$MARKS/{name}"\n'
                    'tick=0\n'
                    'while [ $tick -lt 40 ]; do\n'
                    '    met=1\n'
                    f'    for mark in {others}; do [ -e "$mark" ] || met=0; done\n'
                    '    if [ $met -eq 1 ]; then echo "BM_Met 1 ms"; exit 0; fi\n'
                    '    tick=$((tick + 1)); sleep 0.1\n'
                    'done\n'
                    'echo "alone"; exit 7\n')
        with tempfile.TemporaryDirectory() as folder:
            marks = os.path.join(folder, 'marks')
            os.makedirs(marks)
            self.make_build(folder, {name: (meets(name), '') for name in ('computes', 'wait_a', 'wait_b')},
                            waiting=('wait_a', 'wait_b'))
            result = self.smoke(folder, jobs=1, MARKS=marks)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn('all 3 benchmark programs ran', result.stdout)

    def test_the_summary_of_many_programs_does_not_fail_the_run(self):
        # Past a pipe's 64 KiB of names, a summary that stops reading after its first lines
        # leaves the sort writing into a closed pipe, which ended the whole run with SIGPIPE.
        programs = {f'{index:03d}_' + 'n' * 200: (RUNS, '') for index in range(400)}
        with tempfile.TemporaryDirectory() as folder:
            self.make_build(folder, programs)
            result = self.smoke(folder, jobs=8)
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])
            self.assertIn('all 400 benchmark programs ran', result.stdout)
            summary = result.stdout.split('the most processor time (seconds, user and system):\n')[1]
            self.assertEqual(len([line for line in summary.splitlines() if line.startswith('    ')]), 8)

    def test_a_failing_program_fails_the_run_and_is_named_with_its_last_output(self):
        for case, (text, arguments, reason) in FAILING.items():
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                if case == 'smoke_arguments':
                    arguments = '--rows=2;--benchmark_filter=-BM_Long'
                    # The same program with the arguments it wants runs: only the wrong ones fail.
                    self.make_build(folder, {'runs_first': (RUNS, ''), case: (text, arguments)})
                    self.assertEqual(self.smoke(folder).returncode, 0)
                    arguments = '--rows=1'
                self.make_build(folder, {'runs_first': (RUNS, ''), case: (text, arguments), 'runs_last': (RUNS, '')})
                result = self.smoke(folder)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f'{case} {reason}', result.stderr)
                self.assertIn('last words', result.stderr)
                self.assertNotIn('runs_first', result.stderr)
                self.assertNotIn('runs_last', result.stderr)
                self.assertIn('1 of 3 benchmark programs failed', result.stderr)

    def test_a_listed_program_that_is_not_built_fails_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            self.make_build(folder, {'runs': (RUNS, ''), 'unbuilt': (None, '')})
            result = self.smoke(folder)
            self.assertEqual(result.returncode, 1)
            self.assertIn('unbuilt ended with exit status 127', result.stderr)
            self.assertIn('is not built', result.stderr)

    def test_a_build_without_the_list_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            result = self.smoke(folder)
            self.assertEqual(result.returncode, 2)
            self.assertIn('kd_benchmarks.txt is missing', result.stderr)


if __name__ == '__main__':
    SCRIPT = sys.argv.pop(1)
    unittest.main()
