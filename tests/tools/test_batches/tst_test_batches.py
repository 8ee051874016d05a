#!/usr/bin/env python3
"""tools/test_batches on made-up test sources.

    tst_test_batches.py <tools/test_batches> <C++ compiler>
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
COMPILER = None

HEADER = '#include <QtTest/QtTest>\n\n'


def test_source(name, body, main='QTEST_MAIN'):
    return f'{HEADER}{body}\nclass {name} : public QObject\n{{\n    Q_OBJECT\n}};\n\n{main}({name})\n#include "{name}.moc"\n'


class TestBatches(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tests = []

    def tearDown(self):
        self.folder.cleanup()

    def add(self, name, body='', definitions='', main='QTEST_MAIN', text=None, file_name=None, headers=()):
        path = os.path.join(self.folder.name, file_name or f'{name}.cpp')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text if text is not None else test_source(name, body, main))
        sources = [path] + [os.path.join(self.folder.name, h) for h in headers]
        self.tests.append(f'{name}\t{definitions}\t{";".join(sources)}')

    def plan(self, size=8, include_folders=(), benchmarks=False):
        plan_input = os.path.join(self.folder.name, 'plan.txt')
        with open(plan_input, 'w', encoding='utf-8') as file:
            file.write('\n'.join(self.tests) + '\n')
        result = subprocess.run([sys.executable, SCRIPT] + (['--benchmarks'] if benchmarks else [])
                                + [plan_input, str(size)]
                                + [os.path.join(self.folder.name, f) for f in include_folders],
                                capture_output=True, text=True, check=True)
        return dict(reversed(line.split(' ', 1)) for line in result.stdout.splitlines())

    def test_tests_without_shared_names_share_a_batch(self):
        self.add('tst_a', 'namespace {\nconst int First = 1;\n}\n')
        self.add('tst_b', 'namespace {\nconst int Second = 2;\n}\n')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '0'})

    def test_a_file_level_name_declared_twice_parts_the_tests(self):
        fixture = 'namespace {\nstruct Fixture\n{\n};\n}\n'
        cases = {
            'struct': ('namespace {\nstruct Fixture\n{\n    int x = 0;\n};\n}\n', fixture),
            'constants': ('namespace {\nconstexpr int C = 60, E = 64;\n}\n', 'namespace {\nconst int E = 1;\n}\n'),
            'function': ('namespace {\nQString parsed(const QString &text)\n{\n    return text;\n}\n}\n',
                         'static QByteArray parsed(const QByteArray &bytes)\n{\n    return bytes;\n}\n'),
            'macro': ('#define Fixture 3\n', fixture),
            'alias': ('using Fixture = int;\n', fixture),
            'enumerator': ('namespace {\nenum Flag { Dates = 1, Fixture = 2 };\n}\n', 'namespace {\nconstexpr int Fixture = 3;\n}\n'),
            'namespace_alias': ('namespace Fixture = QtPrivate;\n', 'using Fixture = TContentQuestion;\n'),
            'template': (
                'namespace {\ntemplate<typename T> T *child(const QWidget &editor)\n{\n    return nullptr;\n}\n}\n',
                'template<typename T>\nT *child(QObject *parent)\n{\n    return nullptr;\n}\n'),
        }
        for kind, (first, second) in cases.items():
            with self.subTest(kind=kind):
                self.tests = []
                self.add(f'tst_{kind}_a', first)
                self.add(f'tst_{kind}_b', second)
                self.add(f'tst_{kind}_c', 'namespace {\nconst int Unrelated = 1;\n}\n')
                self.assertEqual(self.plan(), {f'tst_{kind}_a': '0', f'tst_{kind}_b': '1', f'tst_{kind}_c': '0'})

    def test_a_shared_header_joins_and_its_names_part_other_declarations(self):
        with open(os.path.join(self.folder.name, 'fixture.h'), 'w', encoding='utf-8') as file:
            file.write('#pragma once\n#include "deeper.h"\n\ninline QString message(const QString &error)\n{\n    return error;\n}\n')
        with open(os.path.join(self.folder.name, 'deeper.h'), 'w', encoding='utf-8') as file:
            file.write('#pragma once\n\nvoid laidOut(int score);\n')
        self.add('tst_a', '#include "fixture.h"\n')
        self.add('tst_b', '#include "fixture.h"\n')
        self.add('tst_c', 'namespace {\nQString message(const QString &text)\n{\n    return text;\n}\n}\n')
        self.add('tst_d', 'namespace {\nvoid laidOut(int score)\n{\n}\n}\n')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '0', 'tst_c': '1', 'tst_d': '1'})

    def test_a_header_listed_among_the_sources_counts_where_it_is_found(self):
        # level_fixture.h lies above the tests' folders, on their include path.
        with open(os.path.join(self.folder.name, 'level_fixture.h'), 'w', encoding='utf-8') as file:
            file.write('#pragma once\n\nconstexpr int ChordTopicNum = 124;\n')
        self.add('tst_a', '#include "level_fixture.h"\n', file_name='a/tst_a.cpp', headers=['level_fixture.h'])
        self.add('tst_b', '#include "level_fixture.h"\n', file_name='b/tst_b.cpp', headers=['level_fixture.h'])
        self.add('tst_c', 'namespace {\nconstexpr int ChordTopicNum = 124;\n}\n', file_name='c/tst_c.cpp')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '0', 'tst_c': '1'})

    def test_a_header_of_an_include_folder_counts_for_the_tests_including_it(self):
        # support/ is the tests' shared support, on every test's include path.
        os.makedirs(os.path.join(self.folder.name, 'support'))
        with open(os.path.join(self.folder.name, 'support', 'recorder.h'), 'w', encoding='utf-8') as file:
            file.write('#pragma once\n\nclass TLinkRecorder : public QObject\n{\n    Q_OBJECT\n};\n')
        self.add('tst_a', '#include "recorder.h"\n', file_name='a/tst_a.cpp')
        self.add('tst_b', '#include "recorder.h"\n', file_name='b/tst_b.cpp')
        self.add('tst_c', 'namespace {\nclass TLinkRecorder : public QObject\n{\n};\n}\n', file_name='c/tst_c.cpp')
        self.assertEqual(self.plan(include_folders=['support']), {'tst_a': '0', 'tst_b': '0', 'tst_c': '1'})

    def test_the_same_metatype_declared_twice_parts_the_tests(self):
        self.add('tst_a', 'Q_DECLARE_METATYPE(TNotationRect)\n')
        self.add('tst_b', 'Q_DECLARE_METATYPE(TNotationRect)\n')
        self.add('tst_c', 'Q_DECLARE_METATYPE(TOtherType)\n')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '1', 'tst_c': '0'})

    def test_names_inside_bodies_and_members_do_not_part_tests(self):
        member = 'void {0}::helper()\n{{\n    const int Fixture = 1;\n}}\n'
        self.add('tst_a', member.format('tst_a'))
        self.add('tst_b', member.format('tst_b'))
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '0'})

    def test_a_using_declaration_parts_a_test_declaring_the_name_itself(self):
        with open(os.path.join(self.folder.name, 'road.h'), 'w', encoding='utf-8') as file:
            file.write('#pragma once\nnamespace TRoad {\nclass TStudent\n{\n};\n}\n')
        uses = '#include "road.h"\nusing TRoad::TStudent;\n'
        self.add('tst_a', uses)
        self.add('tst_b', '#include "road.h"\nnamespace {\nclass TStudent : public TRoad::TStudent\n{\n};\n}\n')
        self.add('tst_c', uses)
        self.add('tst_d', 'using TOther::TStudent;\n')
        self.add('tst_e', '#include "road.h"\n')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '1', 'tst_c': '0', 'tst_d': '2', 'tst_e': '0'})

    def write(self, file_name, text):
        path = os.path.join(self.folder.name, file_name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text)
        return path

    def headers(self, *sources):
        output = os.path.join(self.folder.name, 'batch_headers.h')
        subprocess.run([sys.executable, SCRIPT, '--headers', output]
                       + [os.path.join(self.folder.name, s) for s in sources], check=True)
        with open(output, encoding='utf-8') as file:
            return [line for line in file.read().splitlines() if line.startswith('#include')]

    def test_tests_whose_namespaces_nest_share_a_batch_in_the_order_of_them(self):
        # Each row: the tests (name, body), then each test's batch, in the order they compile.
        rows = {
            'the same namespace': (
                [('tst_a', 'using namespace TCounterpoint;\n'), ('tst_b', 'using namespace TCounterpoint;\n')],
                [('tst_a', '0'), ('tst_b', '0')]),
            'nested sets, the larger later': (
                [('tst_a', 'using namespace TCounterpoint;\nusing namespace TPartWriting;\n'),
                 ('tst_b', 'using namespace TPartWriting;\n'), ('tst_c', '')],
                [('tst_c', '0'), ('tst_b', '0'), ('tst_a', '0')]),
            'other namespaces apart': (
                [('tst_a', 'using namespace TCounterpoint;\n'), ('tst_b', 'using namespace TPartWriting;\n'),
                 ('tst_c', 'using namespace TCounterpoint;\nusing namespace TPartWriting;\n')],
                [('tst_a', '0'), ('tst_c', '0'), ('tst_b', '1')]),
            'enumerations and literals do not count': (
                [('tst_a', 'using namespace TNoteNameNS;\nusing namespace std::chrono_literals;\n'),
                 ('tst_b', 'using namespace TCounterpoint;\n'), ('tst_c', 'using namespace Qt::StringLiterals;\n')],
                [('tst_a', '0'), ('tst_c', '0'), ('tst_b', '0')]),
            'a clashing name still parts them': (
                [('tst_a', 'using namespace TCounterpoint;\nnamespace {\nconst int Fixture = 1;\n}\n'),
                 ('tst_b', 'using namespace TCounterpoint;\nnamespace {\nconst int Fixture = 2;\n}\n')],
                [('tst_a', '0'), ('tst_b', '1')]),
        }
        for row, (tests, expected) in rows.items():
            with self.subTest(row=row):
                self.tests = []
                for name, body in tests:
                    self.add(name, body)
                self.assertEqual(list(self.plan().items()), expected)

    def test_each_header_comes_first_once_as_its_source_names_it(self):
        self.write('guarded.h', '// A guard.\n#ifndef GUARDED_H\n#define GUARDED_H\nint guarded();\n#endif\n')
        self.write('once.h', '/* Once. */\n#pragma once\nint once();\n')
        self.write('unguarded.h', 'int unguarded();\n')
        self.write('other/once.h', '#pragma once\n')
        guarded = os.path.join(self.folder.name, 'guarded.h')
        once = os.path.join(self.folder.name, 'once.h')
        other = os.path.join(self.folder.name, 'other', 'once.h')
        # Each row: the sources (file, text), then the includes the batch's header holds.
        rows = {
            'guard or pragma once, by the full path': (
                [('a.cpp', '#include "guarded.h"\n#include "once.h"\n')], [f'"{guarded}"', f'"{once}"']),
            'beside its own source': (
                [('other/b.cpp', '#include "once.h"\n'), ('a.cpp', '#include "once.h"\n')], [f'"{other}"', f'"{once}"']),
            'included by several sources, once': (
                [('a.cpp', '#include <QtTest>\n#include "once.h"\n'),
                 ('b.cpp', '#include "guarded.h"\n#include "once.h"\n#include <QtTest>\n')],
                ['<QtTest>', f'"{once}"', f'"{guarded}"']),
            'found on the include path, as written': (
                [('a.cpp', '#include "core/task_result.h"\n#include "ui_form.h"\n')],
                ['"core/task_result.h"', '"ui_form.h"']),
            'no guard: it and the rest of its source stay': (
                [('a.cpp', '#include "once.h"\n#include "unguarded.h"\n#include "guarded.h"\n'),
                 ('b.cpp', '#include <QList>\n')], [f'"{once}"', '<QList>']),
            'after code or under a condition: stays': (
                [('a.cpp', '#include "once.h"\nnamespace {\n}\n#include "guarded.h"\n'),
                 ('b.cpp', '#if defined(KD_X)\n#include <QList>\n#endif\n#include <QMap>\n')], [f'"{once}"']),
            'the moc output stays': (
                [('a.cpp', '#include <QtTest>\nclass A;\n#include "a.moc"\n')], ['<QtTest>']),
        }
        for row, (sources, expected) in rows.items():
            with self.subTest(row=row):
                for file_name, text in sources:
                    self.write(file_name, text)
                self.assertEqual(self.headers(*[s for s, _ in sources]), [f'#include {i}' for i in expected])

    def test_a_header_that_stays_keeps_its_test_from_following_a_namespace(self):
        self.write('unguarded.h', 'int unguarded();\n')
        # Each row: the tests (name, body), then each test's batch, in the order they compile.
        rows = {
            'first, before a test using the same namespace': (
                [('tst_a', 'using namespace TCounterpoint;\n'),
                 ('tst_b', '#include "unguarded.h"\nusing namespace TCounterpoint;\n')],
                [('tst_b', '0'), ('tst_a', '0')]),
            'two of them with the same namespace': (
                [('tst_a', '#include "unguarded.h"\nusing namespace TCounterpoint;\n'),
                 ('tst_b', '#include "unguarded.h"\nusing namespace TCounterpoint;\n')],
                [('tst_a', '0'), ('tst_b', '1')]),
            'after a test using fewer namespaces': (
                [('tst_a', 'using namespace TCounterpoint;\n'),
                 ('tst_b', '#include "unguarded.h"\nusing namespace TCounterpoint;\nusing namespace TPartWriting;\n')],
                [('tst_a', '0'), ('tst_b', '1')]),
            'without a namespace, before one': (
                [('tst_a', 'using namespace TCounterpoint;\n'), ('tst_b', '#include "unguarded.h"\n')],
                [('tst_b', '0'), ('tst_a', '0')]),
        }
        for row, (tests, expected) in rows.items():
            with self.subTest(row=row):
                self.tests = []
                for name, body in tests:
                    self.add(name, body)
                self.assertEqual(list(self.plan().items()), expected)

    def test_a_batch_of_tests_using_one_namespace_compiles_with_its_headers_first(self):
        # value.h, read under tst_a's directive, would name two Values.
        self.write('counterpoint.h', '#pragma once\nnamespace TCounterpoint {\nstruct Value\n{\n    double d;\n};\n}\n')
        self.write('value.h', '#pragma once\nstruct Value\n{\n    int v;\n};\ninline int read(Value value)\n{\n    return value.v;\n}\n')
        self.write('tst_a.cpp', '#include "counterpoint.h"\n\nusing namespace TCounterpoint;\n\n'
                   'double first(TCounterpoint::Value value)\n{\n    return value.d;\n}\n')
        self.write('tst_b.cpp', '#include "counterpoint.h"\n#include "value.h"\n\nusing namespace TCounterpoint;\n\n'
                   'int second()\n{\n    return read(::Value{2});\n}\n')
        headers = os.path.join(self.folder.name, 'batch_headers.h')
        self.headers('tst_a.cpp', 'tst_b.cpp')
        # Each row: what comes before each source, then whether the batch compiles.
        rows = {'headers first': (f'#include "{headers}"\n', True), 'sources alone': ('', False)}
        for row, (before, compiles) in rows.items():
            with self.subTest(row=row):
                unity = self.write('unity.cpp', ''.join(
                    f'{before}#include "{os.path.join(self.folder.name, s)}"\n' for s in ('tst_a.cpp', 'tst_b.cpp')))
                result = subprocess.run([COMPILER, '-std=c++20', '-fsyntax-only', unity],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode == 0, compiles, result.stderr)

    def test_a_definition_with_another_value_parts_the_tests(self):
        self.add('tst_a', definitions='KD_FIXTURE="source:a";KD_OTHER=1')
        self.add('tst_b', definitions='KD_FIXTURE="source:b"')
        self.add('tst_c', definitions='KD_FIXTURE="source:a"')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '1', 'tst_c': '0'})

    def test_a_full_batch_starts_the_next(self):
        for index in range(5):
            self.add(f'tst_{index}')
        self.assertEqual(self.plan(size=2), {'tst_0': '0', 'tst_1': '0', 'tst_2': '1', 'tst_3': '1', 'tst_4': '2'})

    def test_tests_without_a_qtest_main_of_their_own_name_compile_alone(self):
        self.add('tst_own_main', text=HEADER + 'int main(int argc, char *argv[])\n{\n    return 0;\n}\n')
        self.add('tst_other_name', file_name='tst_elsewhere.cpp')
        for main in ('QTEST_MAIN', 'QTEST_GUILESS_MAIN', 'QTEST_APPLESS_MAIN'):
            self.add(f'tst_{main.lower()}', main=main)
        self.assertEqual(self.plan(), {'tst_own_main': 'alone', 'tst_other_name': 'alone',
                                       'tst_qtest_main': '0', 'tst_qtest_guiless_main': '0',
                                       'tst_qtest_appless_main': '0'})

    def test_benchmark_programs_join_by_their_own_main(self):
        def source(body, main=BENCHMARK_OWN_MAIN):
            return f'#include <benchmark/benchmark.h>\n\n{body}\n{main}'
        run = 'namespace {\nvoid BM_Run(benchmark::State &state)\n{\n    for (auto _ : state) {\n    }\n}\n}\n'
        self.add('bench_a', text=source(run + 'BENCHMARK(BM_Run);\nconst int First = 1;\n'))
        # BM_Run again, as a function outside the anonymous namespace: not in bench_a's batch.
        self.add('bench_b', text=source('void BM_Run(benchmark::State &) {}\n'))
        self.add('bench_c', text=source('const int First = 2;\n', 'BENCHMARK_MAIN();\n'))
        # Each program's main() is renamed in its batch: two of them do not clash.
        self.add('bench_f', text=source('const int Sixth = 6;\n'))
        self.add('bench_d', text=source('', 'BENCHMARK_MAIN();\n'), file_name='bench_elsewhere.cpp')
        self.add('bench_e', text=source(''))
        self.tests[-1] += ';' + os.path.join(self.folder.name, 'bench_a.cpp')
        self.assertEqual(self.plan(benchmarks=True), {'bench_a': '0', 'bench_b': '1', 'bench_c': '1', 'bench_f': '0',
                                                      'bench_d': 'alone', 'bench_e': 'alone'})
        # Without --benchmarks none of them is a test of its own name.
        self.assertEqual(set(self.plan().values()), {'alone'})

    def test_a_program_of_a_benchmark_batch_lists_only_its_own_benchmarks(self):
        # A batch as kd_add_benchmark_batch (cmake/KdHelpers.cmake) writes it, compiled against
        # Google Benchmark with the batch's main() (bench/grouped_benchmarks).
        grouped = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(SCRIPT))), 'bench', 'grouped_benchmarks')
        unit = '#include "grouped_benchmark_main.h"\n'
        programs = {'bench_a': ['BM_First', 'BM_Second/8'], 'bench_b': ['BM_Third']}
        for program, benchmarks in programs.items():
            body = ''.join(f'void {b.split("/")[0]}(benchmark::State &state)\n{{\n    for (auto _ : state) {{\n    }}\n}}\n'
                           f'BENCHMARK({b.split("/")[0]}){"->Arg(8)" if "/" in b else ""};\n' for b in benchmarks)
            main = BENCHMARK_OWN_MAIN if program == 'bench_a' else 'BENCHMARK_MAIN();\n'
            with open(os.path.join(self.folder.name, f'{program}.cpp'), 'w', encoding='utf-8') as file:
                file.write(f'#include <benchmark/benchmark.h>\n\nnamespace {{\n{body}}}\n\n{main}')
            unit += (f'#define KD_GROUPED_BENCHMARK_PROGRAM "{program}"\n#define main kdGroupedBenchmarkMain_{program}\n'
                     f'#include "{program}.cpp"\n#undef main\nKD_GROUPED_BENCHMARK_PROGRAM_MAIN({program})\n'
                     '#undef KD_GROUPED_BENCHMARK_PROGRAM\n')
        with open(os.path.join(self.folder.name, 'batch.cpp'), 'w', encoding='utf-8') as file:
            file.write(unit)
        first = os.path.join(self.folder.name, 'bench_a')
        subprocess.run([COMPILER, '-std=c++20', f'-I{grouped}', os.path.join(self.folder.name, 'batch.cpp'),
                        os.path.join(grouped, 'grouped_benchmark_program.cpp'), '-o', first,
                        '-lbenchmark', '-lpthread'], check=True, capture_output=True, text=True)
        os.link(first, os.path.join(self.folder.name, 'bench_b'))
        for program, benchmarks in programs.items():
            with self.subTest(program=program):
                result = subprocess.run([os.path.join(self.folder.name, program), '--benchmark_list_tests'],
                                        capture_output=True, text=True, check=True)
                self.assertEqual(result.stdout.split(), benchmarks)
        # A program of another name holds none of them and says so.
        os.link(first, os.path.join(self.folder.name, 'bench_c'))
        result = subprocess.run([os.path.join(self.folder.name, 'bench_c'), '--benchmark_list_tests'],
                                capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout), (1, ''))
        self.assertIn('bench_a bench_b', result.stderr)


BENCHMARK_OWN_MAIN = ('int main(int argc, char **argv)\n{\n    benchmark::Initialize(&argc, argv);\n'
                      '    benchmark::RunSpecifiedBenchmarks();\n    return 0;\n}\n')


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    COMPILER = sys.argv.pop(2)
    SCRIPT = sys.argv.pop(1)
    unittest.main()
