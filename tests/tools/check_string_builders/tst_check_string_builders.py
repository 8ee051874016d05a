#!/usr/bin/env python3
"""The string builder checks on made-up sources: the GCC plugin that every compile of GCC's
builds loads (tools/string_builder_check) and tools/check_string_builders, which parses a
clang build's units (arguments: the script, the C++ compiler, the plugin, then Qt Core's
include folders joined by ':')."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1)
COMPILER = sys.argv.pop(1)
PLUGIN = sys.argv.pop(1)
QT_INCLUDES = [folder for folder in sys.argv.pop(1).split(':') if folder]

PRELUDE = '''#include <QtCore/QString>
#include <QtCore/QStringBuilder>
#include <functional>
#include <optional>
#include <utility>
'''

# Each source keeps a QStringBuilder past its full-expression on the line marked "here".
KEPT = {
    # The lambda of the activity tool bar's buttonIcon as it was: its deduced return type is
    # the builder of a static string and a temporary of the lambda's own.
    'deduced_lambda': '''const QString imageFolder = QStringLiteral(":/images/");
QString file(const QString &product)
{
    const auto name = [&product](const char *base) { // here
        const QString text = QString::fromLatin1(base);
        return imageFolder + (text.contains(QLatin1String("%1")) ? text.arg(product) : text);
    };
    return name("btn_%1.svg");
}
''',
    'deduced_function': '''auto joined(const QString &a, const QString &b) { return a + b; } // here
QString use() { return joined(QStringLiteral("a"), QStringLiteral("b")); }
''',
    'auto_variable': '''QString f(const QString &a)
{
    auto text = a + QStringLiteral("x"); // here
    return text;
}
''',
    'reference_variable': '''QString f(const QString &a)
{
    const auto &text = a + QString::number(1); // here
    return text;
}
''',
    'pair_of_builders': '''QString f(const QString &a)
{
    const auto pair = std::make_pair(a + QStringLiteral("x"), 1); // here
    return pair.first;
}
''',
    'member': '''struct TLabel
{
    decltype(QString() + QString()) text; // here
};
''',
    'template_instance': '''template <typename T>
auto twice(const T &value) { return value + value; } // here
QString f(const QString &a) { return twice(a); }
''',
    'lambda_in_function': '''QString f(const QString &a)
{
    const std::function<QString()> text = [a] { return a + QStringLiteral("!"); }; // here
    return text();
}
''',
}

# The same strings converted to QString at once: nothing to find.
CONVERTED = '''const QString imageFolder = QStringLiteral(":/images/");
QString file(const QString &product)
{
    const auto name = [&product](const char *base) -> QString {
        const QString text = QString::fromLatin1(base);
        return imageFolder + (text.contains(QLatin1String("%1")) ? text.arg(product) : text);
    };
    return name("btn_%1.svg");
}
QString joined(const QString &a, const QString &b) { return a + b; }
template <typename T> QString shown(const T &value) { return value; }
QString f(const QString &a)
{
    QString text = a + QStringLiteral("x");
    const auto copy = QString(a + a);
    const std::optional<QString> maybe = a + a;
    return shown(a + text) + copy + *maybe + joined(a, a);
}
'''


def marked_line(name):
    """The line of the source made from KEPT[name] that the check must name."""
    lines = (PRELUDE + KEPT[name]).splitlines()
    return next(number for number, line in enumerate(lines, 1) if line.endswith('// here'))


def compile_arguments():
    arguments = ['-std=c++20', '-fPIC', '-DQT_USE_QSTRINGBUILDER']
    for folder in QT_INCLUDES:
        arguments += ['-isystem', folder]
    return arguments


class StringBuilderPluginTest(unittest.TestCase):
    def compile(self, name, text):
        """Compiles the source with the plugin loaded; the exit code and the diagnostics."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, name + '.cpp')
            with open(path, 'w', encoding='utf-8') as file:
                file.write(text)
            result = subprocess.run([COMPILER, '-fsyntax-only', '-fplugin=' + PLUGIN] + compile_arguments() + [path],
                                    capture_output=True, text=True)
            return result.returncode, result.stderr

    def test_each_builder_kept_too_long_fails_the_compile_on_its_line(self):
        for name, text in KEPT.items():
            with self.subTest(name):
                code, errors = self.compile(name, PRELUDE + text)
                self.assertNotEqual(code, 0, errors)
                self.assertIn(f'{name}.cpp:{marked_line(name)}:', errors)
                self.assertIn('holds a QStringBuilder', errors)

    def test_builders_converted_at_once_compile(self):
        code, errors = self.compile('converted', PRELUDE + CONVERTED)
        self.assertEqual(code, 0, errors)


class CheckStringBuildersTest(unittest.TestCase):
    def run_check(self, sources):
        """Writes the sources and a compile_commands.json into a temporary tree and checks it."""
        with tempfile.TemporaryDirectory() as root:
            build = os.path.join(root, 'build')
            os.makedirs(os.path.join(root, 'src'))
            os.makedirs(build)
            entries = []
            for name, text in sources.items():
                path = os.path.join(root, 'src', name + '.cpp')
                with open(path, 'w', encoding='utf-8') as file:
                    file.write(text)
                arguments = ['c++'] + compile_arguments()
                entries.append({'directory': build, 'file': path, 'arguments': arguments + ['-c', path]})
            with open(os.path.join(build, 'compile_commands.json'), 'w', encoding='utf-8') as file:
                json.dump(entries, file)
            result = subprocess.run([sys.executable, SCRIPT, '--jobs', '4', '--source-dir', root, build],
                                    capture_output=True, text=True)
            return result.returncode, result.stderr

    def test_each_builder_kept_too_long_is_found_on_its_line(self):
        code, errors = self.run_check({name: PRELUDE + text for name, text in KEPT.items()})
        self.assertEqual(code, 1, errors)
        for name in KEPT:
            with self.subTest(name):
                self.assertIn(f'src/{name}.cpp:{marked_line(name)}:', errors)
        self.assertIn(f'{len(KEPT)} QStringBuilder(s) that outlive their operands', errors)

    def test_builders_converted_at_once_pass(self):
        code, errors = self.run_check({'converted': PRELUDE + CONVERTED})
        self.assertEqual(code, 0, errors)

    def test_a_place_in_a_header_is_named_once(self):
        header = PRELUDE + 'inline auto joined(const QString &a) { return a + a; }\n'
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'joined.h')
            with open(path, 'w', encoding='utf-8') as file:
                file.write('#pragma once\n' + header)
            source = f'#include "{path}"\nQString f(const QString &a) {{ return joined(a); }}\n'
            code, errors = self.run_check({'first': source, 'second': source})
        self.assertEqual(code, 1, errors)
        self.assertEqual(errors.count('joined.h:'), 1, errors)

    def test_a_unit_that_does_not_parse_fails_the_check(self):
        code, errors = self.run_check({'converted': PRELUDE + CONVERTED, 'broken': PRELUDE + 'QString f() { return x; }\n'})
        self.assertEqual(code, 2, errors)
        self.assertIn('src/broken.cpp: clang cannot parse it', errors)


if __name__ == '__main__':
    unittest.main()
