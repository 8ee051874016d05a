#!/usr/bin/env python3
"""tools/lib/fbserver.sh: real Firebird test servers, each in a work dir of its own.

    tst_fbserver.py <tools/lib/fbserver.sh>
"""
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
SERVER = '/usr/sbin/firebird'


def missing_programs():
    return [p for p in (SERVER, shutil.which('isql-fb'), shutil.which('fbsvcmgr'), shutil.which('start-stop-daemon'))
            if not p or not os.access(p, os.X_OK)]


def accepts(port):
    """True when something accepts connections on 127.0.0.1:<port>."""
    with socket.socket() as probe:
        probe.settimeout(2)
        return probe.connect_ex(('127.0.0.1', port)) == 0


def answers(port, password):
    """True when the server on 127.0.0.1:<port> lets SYSDBA in with <password>."""
    env = dict(os.environ, ISC_USER='SYSDBA', ISC_PASSWORD=password)
    result = subprocess.run(['fbsvcmgr', f'127.0.0.1/{port}:service_mgr', 'info_server_version'],
                            env=env, capture_output=True, text=True, timeout=60)
    return result.returncode == 0


def process_alive(pid):
    try:
        with open(f'/proc/{pid}/stat', encoding='ascii') as stat:
            return stat.read().rsplit(')', 1)[1].split()[0] != 'Z'
    except FileNotFoundError:
        return False


def servers_in(folder):
    """The pids of the Firebird servers whose root folder lies in <folder>."""
    setting = f'FIREBIRD={os.path.join(os.path.realpath(folder), "root")}'.encode()
    found = []
    for entry in filter(str.isdigit, os.listdir('/proc')):
        try:
            if os.readlink(f'/proc/{entry}/exe') != SERVER:
                continue
            with open(f'/proc/{entry}/environ', 'rb') as environ:
                if setting in environ.read().split(b'\0'):
                    found.append(int(entry))
        except OSError:
            continue
    return found


class FbServerTest(unittest.TestCase):
    def setUp(self):
        missing = missing_programs()
        if missing:
            message = f'Firebird server programs missing: {missing}'
            if os.environ.get('CI'):
                self.fail(message)
            self.skipTest(message)

    def shell(self, commands, user=None):
        """Runs bash with the script sourced; <user> runs it as another user (needs root)."""
        argv = ['bash', '-c', f'set -euo pipefail; source "$1"; {commands}', 'fbserver', SCRIPT]
        if user:
            argv = ['runuser', '-u', user, '--'] + argv
        return subprocess.run(argv, capture_output=True, text=True, timeout=180, cwd='/')

    def work_dir(self, owner=None):
        parent = tempfile.mkdtemp(prefix='kd-fbserver-')
        self.addCleanup(shutil.rmtree, parent, True)
        # As tools/test leaves its work dir: open to the user the server runs as.
        os.chmod(parent, 0o755)
        if owner:
            os.chown(parent, pwd.getpwnam(owner).pw_uid, pwd.getpwnam(owner).pw_gid)
        return os.path.join(parent, 'server')

    def start(self, folder, user=None):
        """Starts a server in <folder>; what it exports, with its pid."""
        result = self.shell(f'zentoria_fbserver_start "{folder}"; '
                            'printf "%s\\n" "$KD_TEST_FB_HOST" "$KD_TEST_FB_PORT" "$KD_TEST_FB_PASSWORD" '
                            '"$KD_TEST_FB_DIR" "$ZENTORIA_FB_WORK"', user)
        self.addCleanup(self.no_server_left, folder)
        self.addCleanup(self.stop, folder, user)
        self.assertEqual(result.returncode, 0, result.stderr)
        host, port, password, databases, work = result.stdout.split('\n')[:5]
        with open(os.path.join(folder, 'firebird.pid'), encoding='ascii') as file:
            pid = int(file.read())
        return {'host': host, 'port': int(port), 'password': password, 'databases': databases, 'work': work,
                'pid': pid}

    def stop(self, folder, user=None):
        return self.shell(f'zentoria_fbserver_stop "{folder}"', user)

    def no_server_left(self, folder):
        """After the stop, no server of the folder runs on (one that does is ended here)."""
        left = servers_in(folder)
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        self.assertEqual(left, [])

    def remote_protocol(self, server, name):
        """Creates a database on the server in its database folder; the protocol of the attachment."""
        path = os.path.join(server['databases'], name)
        sql = (f"create database '{server['host']}/{server['port']}:{path}' user 'SYSDBA' "
               f"password '{server['password']}' default character set utf8;\n"
               "select mon$remote_protocol from mon$attachments where mon$attachment_id = current_connection;\n")
        result = subprocess.run(['isql-fb', '-q', '-b'], input=sql, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(path))
        return result.stdout.split()[-1]

    def test_servers_run_side_by_side_and_stop_apart(self):
        first_folder, second_folder = self.work_dir(), self.work_dir()
        first = self.start(first_folder)
        second = self.start(second_folder)

        self.assertEqual(first['host'], '127.0.0.1')
        self.assertEqual(first['work'], os.path.realpath(first_folder))
        self.assertTrue(first['databases'].startswith(os.path.realpath(first_folder) + '/'))
        self.assertNotEqual(first['port'], second['port'])
        # Not the port that the package's server and a school's server listen on.
        self.assertNotIn(3050, (first['port'], second['port']))
        # Starting the second left the first running, and each has a security database of its own.
        self.assertTrue(answers(first['port'], first['password']))
        self.assertTrue(answers(second['port'], second['password']))
        self.assertNotEqual(first['password'], second['password'])
        self.assertFalse(answers(first['port'], second['password']))
        self.assertFalse(answers(second['port'], first['password']))
        self.assertEqual(self.remote_protocol(first, 'made.fdb'), 'TCPv4')

        result = self.stop(first_folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(process_alive(first['pid']))
        self.assertFalse(accepts(first['port']))
        self.assertFalse(os.path.exists(os.path.join(first_folder, 'firebird.pid')))
        self.assertEqual(servers_in(first_folder), [])
        self.assertTrue(answers(second['port'], second['password']))
        self.assertEqual(self.remote_protocol(second, 'after.fdb'), 'TCPv4')

    def test_a_second_start_in_the_same_folder_leaves_the_running_server_alone(self):
        folder = self.work_dir()
        server = self.start(folder)
        again = self.shell(f'zentoria_fbserver_start "{folder}"')
        self.assertNotEqual(again.returncode, 0)
        self.assertIn('already runs', again.stderr)
        self.assertTrue(process_alive(server['pid']))
        self.assertTrue(answers(server['port'], server['password']))

    def test_stop_ends_no_process_but_the_server_of_its_pid_file(self):
        folder = self.work_dir()
        os.makedirs(folder)
        bystander = subprocess.Popen(['sleep', '300'])
        self.addCleanup(bystander.wait)
        self.addCleanup(bystander.kill)
        with open(os.path.join(folder, 'firebird.pid'), 'w', encoding='ascii') as file:
            file.write(f'{bystander.pid}\n')
        result = self.stop(folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIsNone(bystander.poll())
        self.assertTrue(process_alive(bystander.pid))

    def test_the_server_runs_as_the_firebird_user_under_root_and_as_the_caller_otherwise(self):
        cases = [(None, 'firebird' if os.geteuid() == 0 else pwd.getpwuid(os.geteuid()).pw_name)]
        if os.geteuid() == 0 and shutil.which('runuser'):
            cases.append(('nobody', 'nobody'))
        for caller, runs_as in cases:
            with self.subTest(caller=caller):
                folder = self.work_dir(owner=caller)
                server = self.start(folder, caller)
                self.assertEqual(os.stat(f'/proc/{server["pid"]}').st_uid, pwd.getpwnam(runs_as).pw_uid)
                self.assertTrue(answers(server['port'], server['password']))
                self.assertEqual(self.remote_protocol(server, 'own.fdb'), 'TCPv4')
                result = self.stop(folder, caller)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertFalse(process_alive(server['pid']))
                self.assertEqual(servers_in(folder), [])


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SCRIPT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
