#!/usr/bin/env python3
"""tools/test_batches on made-up test sources.

    tst_test_batches.py <tools/test_batches>
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

HEADER = '#include <QtTest/QtTest>\n\n'


def test_source(name, body, main='QTEST_MAIN'):
    return f'{HEADER}{body}\nclass {name} : public QObject\n{{\n    Q_OBJECT\n}};\n\n{main}({name})\n#include "{name}.moc"\n'


class TestBatches(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tests = []

    def tearDown(self):
        self.folder.cleanup()

    def add(self, name, body='', definitions='', main='QTEST_MAIN', text=None, file_name=None):
        path = os.path.join(self.folder.name, file_name or f'{name}.cpp')
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text if text is not None else test_source(name, body, main))
        self.tests.append(f'{name}\t{definitions}\t{path}')

    def plan(self, size=8):
        plan_input = os.path.join(self.folder.name, 'plan.txt')
        with open(plan_input, 'w', encoding='utf-8') as file:
            file.write('\n'.join(self.tests) + '\n')
        result = subprocess.run([sys.executable, SCRIPT, plan_input, str(size)],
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

    def test_a_batch_holds_one_test_with_a_using_directive_and_compiles_it_last(self):
        self.add('tst_a', 'using namespace TCounterpoint;\n')
        self.add('tst_b', 'using namespace TCounterpoint;\n')
        self.add('tst_c', 'using namespace TNoteNameNS;\nusing namespace std::chrono_literals;\n')
        self.add('tst_d')
        self.assertEqual(self.plan(), {'tst_a': '0', 'tst_b': '1', 'tst_c': '0', 'tst_d': '0'})
        self.assertEqual(list(self.plan()), ['tst_c', 'tst_d', 'tst_a', 'tst_b'])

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


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    SCRIPT = sys.argv.pop(1)
    unittest.main()
