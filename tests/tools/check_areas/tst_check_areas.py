#!/usr/bin/env python3
"""tools/check_areas on made-up trees of areas (the path of the script is the argument)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', '..', 'tools', 'check_areas')


class CheckAreasTest(unittest.TestCase):
    def run_check(self, areas, files):
        """Writes the sources and kd_areas.json into a temporary tree and runs the check."""
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), 'w', encoding='utf-8') as file:
                    file.write(text)
            build = os.path.join(root, 'build')
            os.makedirs(build)
            with open(os.path.join(build, 'kd_areas.json'), 'w', encoding='utf-8') as file:
                json.dump({'source_dir': root, 'areas': areas}, file)
            result = subprocess.run([sys.executable, SCRIPT, build], capture_output=True, text=True)
            return result.returncode, result.stderr

    AREAS = {
        'core': {'folder': 'src/core', 'areas': [], 'exclude': []},
        'database': {'folder': 'src/database', 'areas': ['core'], 'exclude': []},
        'widget': {'folder': 'src/widget', 'areas': ['core'], 'exclude': ['^admin/']},
        'widget_admin': {'folder': 'src/widget/admin', 'areas': ['widget', 'database'], 'exclude': []},
        'application': {'folder': 'src/application', 'areas': ['widget_admin'], 'exclude': ['^main/']},
    }

    def test_includes_of_declared_areas_pass(self):
        code, errors = self.run_check(self.AREAS, {
            'src/core/a.h': '#pragma once\n',
            'src/database/b.cpp': '#include "database/b.h"\n#include "core/a.h"\n#include <QtCore/QString>\n',
            # Through widget_admin, which builds on database and widget.
            'src/application/c.cpp': '#include "core/a.h"\n#include "database/b.h"\n#include "widget/admin/d.h"\n',
            # The program sources are no part of the area.
            'src/application/main/main.cpp': '#include "topics/anything.h"\n',
        })
        self.assertEqual(code, 0, errors)

    def test_include_of_an_undeclared_area_fails(self):
        code, errors = self.run_check(self.AREAS, {
            'src/database/b.cpp': '#include "core/a.h"\n  #  include "widget/w.h"\n',
            # widget does not build on its own admin part, which is an area of its own.
            'src/widget/w.cpp': '#include "widget/admin/d.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('src/database/b.cpp: includes widget/w.h of the area widget', errors)
        self.assertIn('src/widget/w.cpp: includes widget/admin/d.h of the area widget_admin', errors)
        self.assertIn('2 problem(s)', errors)

    def test_file_left_out_of_a_sub_area_belongs_to_the_area_above(self):
        areas = dict(self.AREAS)
        areas['widget'] = {'folder': 'src/widget', 'areas': ['core'], 'exclude': ['^admin/d']}
        areas['widget_admin'] = {'folder': 'src/widget/admin', 'areas': ['widget', 'database'],
                                 'exclude': ['^enums\\.h$']}
        code, errors = self.run_check(areas, {
            # widget may include the header its sub-area leaves out ...
            'src/widget/w.cpp': '#include "widget/admin/enums.h"\n',
            # ... which is checked as widget's: widget does not build on database.
            'src/widget/admin/enums.h': '#include "database/b.h"\n',
            'src/widget/admin/d.cpp': '#include "database/b.h"\n#include "widget/admin/enums.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('src/widget/admin/enums.h: includes database/b.h of the area database', errors)
        self.assertIn('1 problem(s)', errors)

    def test_cycle_and_unknown_area_fail(self):
        areas = dict(self.AREAS)
        areas['core'] = {'folder': 'src/core', 'areas': ['widget_admin'], 'exclude': []}
        areas['database'] = {'folder': 'src/database', 'areas': ['core', 'sound'], 'exclude': []}
        code, errors = self.run_check(areas, {'src/core/a.h': '#pragma once\n'})
        self.assertEqual(code, 1)
        self.assertIn('database: declares the unknown area sound', errors)
        self.assertIn('run in a cycle: widget_admin -> widget -> core -> widget_admin', errors)

    def run_graph(self, areas, *arguments):
        """Runs the check with --graph on an area list of a made-up tree (no sources needed)."""
        with tempfile.TemporaryDirectory() as build:
            with open(os.path.join(build, 'kd_areas.json'), 'w', encoding='utf-8') as file:
                json.dump({'source_dir': build, 'areas': areas}, file)
            return subprocess.run([sys.executable, SCRIPT, '--graph', build, *arguments],
                                  capture_output=True, text=True)

    def test_graph_draws_the_declared_edges_grouped_by_top_folder(self):
        result = self.run_graph(self.AREAS)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        edges = {line.strip() for line in lines if line.startswith('    area_') and '-->' in line}
        # Direct declarations only: application reaches core through widget_admin, drawn no further.
        self.assertEqual(edges, {
            'area_database --> area_core', 'area_widget --> area_core',
            'area_widget_admin --> area_widget', 'area_widget_admin --> area_database',
            'area_application --> area_widget_admin'})
        # widget and its admin part share the group of src/widget.
        start = lines.index('    subgraph folder_src_widget["src/widget"]')
        group = lines[start + 1:lines.index('    end', start)]
        self.assertEqual([line.split('[')[0].strip() for line in group], ['area_widget', 'area_widget_admin'])
        # Bottom up by layer: one above the highest area declared.
        table = [line for line in lines if line.startswith('| ') and line[2].isdigit()]
        self.assertEqual(table, [
            '| 0 | core | src/core | (nothing) |',
            '| 1 | database | src/database | core |',
            '| 1 | widget | src/widget | core |',
            '| 2 | widget_admin | src/widget/admin | database, widget |',
            '| 3 | application | src/application | widget_admin |'])

    def test_graph_leaves_out_an_edge_that_another_road_implies(self):
        areas = dict(self.AREAS)
        areas['application'] = dict(areas['application'], areas=['widget_admin', 'database'])
        result = self.run_graph(areas)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        edges = {line.strip() for line in lines if line.startswith('    area_') and '-->' in line}
        # application reaches database through widget_admin: the picture draws that road only,
        # the table keeps the declaration.
        self.assertIn('area_application --> area_widget_admin', edges)
        self.assertNotIn('area_application --> area_database', edges)
        self.assertIn('| 3 | application | src/application | database, widget_admin |', lines)

    def test_graph_does_not_depend_on_the_order_of_declarations(self):
        shuffled = {name: dict(area, areas=list(reversed(area['areas'])))
                    for name, area in reversed(list(self.AREAS.items()))}
        first = self.run_graph(self.AREAS)
        second = self.run_graph(shuffled)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(first.stdout, second.stdout)

    def test_write_replaces_only_the_marked_block(self):
        with tempfile.TemporaryDirectory() as folder:
            guide = os.path.join(folder, 'guide.md')
            before = '# Guide\n\n<!-- areas:begin -->\n'
            after = '<!-- areas:end -->\n\nThe rest stays.\n'
            with open(guide, 'w', encoding='utf-8') as file:
                file.write(before + 'an old picture\n' + after)
            written = self.run_graph(self.AREAS, '--write', guide)
            self.assertEqual(written.returncode, 0, written.stderr)
            self.assertEqual(written.stdout, '')
            with open(guide, encoding='utf-8') as file:
                text = file.read()
        self.assertEqual(text, before + self.run_graph(self.AREAS).stdout + after)

    def test_write_into_a_file_without_the_markers_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            guide = os.path.join(folder, 'guide.md')
            with open(guide, 'w', encoding='utf-8') as file:
                file.write('# Guide\n<!-- areas:begin -->\n')
            result = self.run_graph(self.AREAS, '--write', guide)
            with open(guide, encoding='utf-8') as file:
                self.assertEqual(file.read(), '# Guide\n<!-- areas:begin -->\n')
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('has no <!-- areas:begin --> ... <!-- areas:end --> block', result.stderr)

    def test_missing_area_list_is_reported(self):
        with tempfile.TemporaryDirectory() as build:
            result = subprocess.run([sys.executable, SCRIPT, build], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('configure the build first', result.stderr)


if __name__ == '__main__':
    unittest.main()
