#!/usr/bin/env python3
"""One demo folder, one ./tools/run: the lock of tools/lib/demo_lock.sh, and tools/run's start on a
folder that a running run holds.

    tst_demo_lock.py <tools/lib/demo_lock.sh> <tools/run>
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

LOCK_SCRIPT = None
RUN_SCRIPT = None


def snapshot(folder):
    """Every file and folder below <folder> with its mode, modification time and content."""
    found = {}
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(parent, name)
            status = os.lstat(path)
            content = None
            if os.path.isfile(path):
                with open(path, 'rb') as file:
                    content = file.read()
            found[os.path.relpath(path, folder)] = (status.st_mode, status.st_mtime_ns, content)
    top = os.lstat(folder)
    found['.'] = (top.st_mode, top.st_mtime_ns, None)
    return found


def never_a_process():
    """A process id above the system's largest, which no process has."""
    with open('/proc/sys/kernel/pid_max', encoding='ascii') as file:
        return int(file.read()) + 1


class DemoLockTest(unittest.TestCase):
    def demo_folder(self):
        parent = tempfile.mkdtemp(prefix='kd-demo-lock-')
        self.addCleanup(shutil.rmtree, parent, True)
        return os.path.join(parent, 'demo')

    def used_folder(self):
        """A demo folder with what a run leaves in it: the service's files, its port and log."""
        folder = self.demo_folder()
        os.makedirs(os.path.join(folder, 'service'))
        os.chmod(folder, 0o700)
        for name, text in (('port', '43117\n'), ('service.log', 'serving the demo school\n'),
                           ('service/demo.fdb', 'database\n')):
            with open(os.path.join(folder, name), 'w', encoding='ascii') as file:
                file.write(text)
        return folder

    def hold(self, command):
        """Starts <command> (bash, the lock script sourced), which prints a line once it holds the
        lock and then sleeps; the process, running."""
        holder = subprocess.Popen(['bash', '-c', f'set -euo pipefail; source "$1"; {command}', 'holder',
                                   LOCK_SCRIPT], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(holder.communicate)
        self.addCleanup(holder.kill)
        if holder.stdout.readline() != 'holding\n':
            holder.wait()
            self.fail(holder.stderr.read())
        return holder

    def hold_as_a_run(self, folder):
        return self.hold(f'zentoria_demo_lock "{folder}"; echo holding; exec sleep 600')

    def lock(self, folder):
        """zentoria_demo_lock in a shell of its own, which then prints its process id and the lock
        file's content."""
        return subprocess.run(['bash', '-c', 'set -euo pipefail; source "$1"; zentoria_demo_lock "$2"; '
                               'echo "$$"; cat "$2/run.lock"', 'lock', LOCK_SCRIPT, folder],
                              capture_output=True, text=True, timeout=60)

    def run_tools_run(self, folder):
        # Should the lock come after the build, the build stops at once in this folder, which
        # holds no configured build.
        build = tempfile.mkdtemp(prefix='kd-demo-lock-build-')
        self.addCleanup(shutil.rmtree, build, True)
        open(os.path.join(build, 'build.ninja'), 'w', encoding='ascii').close()
        env = dict(os.environ, ZENTORIA_DEMO_DIR=folder, ZENTORIA_BUILD_DIR=build)
        return subprocess.run(['bash', RUN_SCRIPT], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=300)

    def test_a_second_start_on_a_folder_in_use_says_so_and_leaves_it_alone(self):
        unknown = never_a_process()
        cases = [
            # A run that holds the lock has written its process id.
            ('a run', self.hold_as_a_run, True),
            # A run in the moment between taking the lock and writing its id: the file still
            # names the run before it, which has ended.
            ('a run before it names itself',
             lambda folder: self.hold(f'printf "{unknown}\\n" >"{folder}/run.lock"; exec 9<>"{folder}/run.lock"; '
                                      'flock --nonblock 9; echo holding; exec sleep 600'),
             False),
        ]
        for name, start_holder, named in cases:
            with self.subTest(holder=name):
                folder = self.used_folder()
                holder = start_holder(folder)
                before = snapshot(folder)

                result = self.run_tools_run(folder)

                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                process = f' (process {holder.pid})' if named else ''
                self.assertEqual(result.stderr.splitlines()[0],
                                 f'The demo school in {folder} is already in use by a running ./tools/run{process}.')
                self.assertIn('Close the program of that run first, or set ZENTORIA_DEMO_DIR to another folder',
                              result.stderr)
                # Nothing of the running one's folder changed, and it runs on with its lock.
                self.assertEqual(snapshot(folder), before)
                self.assertIsNone(holder.poll())
                self.assertEqual(self.lock(folder).returncode, 1)

    def test_a_lock_file_that_no_run_holds_does_not_block(self):
        def killed_run(folder):
            holder = self.hold_as_a_run(folder)
            holder.send_signal(signal.SIGKILL)
            holder.wait()

        def naming_a_running_process(folder):
            # A process that runs, but holds no lock: a file alone is no lock.
            os.makedirs(folder)
            with open(os.path.join(folder, 'run.lock'), 'w', encoding='ascii') as file:
                file.write(f'{os.getpid()}\n')

        for name, leave in (('a run that was killed', killed_run),
                            ('a file naming a running process', naming_a_running_process)):
            with self.subTest(left=name):
                folder = self.demo_folder()
                leave(folder)

                result = self.lock(folder)

                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, '')
                pid, content = result.stdout.splitlines()
                self.assertEqual(content, pid)


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    RUN_SCRIPT = os.path.abspath(sys.argv.pop(2))
    LOCK_SCRIPT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
