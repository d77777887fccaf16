"""What the two reach checks share: the allow-list and the failure report.

The allow-list (docs/unreached.txt) holds one entry a line:

    function Class::name | why the client may leave it unreached
    field Class::member | why no product code binds it

A reason that starts with "todo:" marks an entry that waits for its wiring. Blank lines and
lines starting with "#" are comments.
"""
import pathlib
import re
import sys

ENTRY = re.compile(r'^(function|field)\s+(\S+)\s*\|\s*(\S.*)$')


class AllowList:
    def __init__(self, path):
        self.path = pathlib.Path(path)
        self.entries = {}  # (kind, name) -> reason
        self.errors = []
        if not self.path.exists():
            return
        for number, line in enumerate(self.path.read_text().splitlines(), 1):
            text = line.strip()
            if not text or text.startswith('#'):
                continue
            match = ENTRY.match(text)
            if not match:
                self.errors.append(f'{self.path}:{number}: not "function|field NAME | reason"')
                continue
            kind, name, reason = match.groups()
            if (kind, name) in self.entries:
                self.errors.append(f'{self.path}:{number}: {kind} {name} is listed twice')
            self.entries[(kind, name)] = reason

    def names(self, kind):
        return {name for (k, name) in self.entries if k == kind}

    def todo_count(self):
        return sum(1 for reason in self.entries.values() if reason.startswith('todo'))


def report(kind, missing, stale, allow, advice):
    """Prints what is neither reached nor listed, and listed entries that no longer need to be;
    returns the number of failures."""
    for where, name in missing:
        print(f'{where}: {kind} {name} is never {advice[0]} by the client')
    if missing:
        print(f'  -> {advice[1]}, or list it in {allow.path} with its reason')
    for name in sorted(stale):
        print(f'{allow.path}: {kind} {name} is listed but {advice[2]}: remove the entry')
    return len(missing) + len(stale)


def fail_on_list_errors(allow):
    for error in allow.errors:
        print(error)
    if allow.errors:
        sys.exit(1)
