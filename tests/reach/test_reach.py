#!/usr/bin/env python3
"""The reach checks on small trees: a function only a test calls, and a view field only a test
binds, each make the check fail; wiring them in product code or listing them makes it pass."""
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / 'scripts'


def write(root, path, text):
    target = root / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(textwrap.dedent(text))


def run(*args):
    done = subprocess.run([str(a) for a in args], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class UnreachedFunctions(unittest.TestCase):
    """Builds a two-file "game" and a client the way scripts/reach does, then checks it."""

    def build(self, root, main_calls):
        write(root, 'src/feature/Screen.cpp', '''
            int screenOpen(int x) { return x + 1; }
            int screenOnlyTested(int x) { return x * 2; }
            struct Screen { static int refresh(int x); };
            int Screen::refresh(int x) { return x - 1; }
            ''')
        write(root, 'app/main.cpp', f'''
            int screenOpen(int);
            int screenOnlyTested(int);
            struct Screen {{ static int refresh(int x); }};
            int main(int argc, char**) {{ return {main_calls}; }}
            ''')
        build = root / 'build'
        obj = build / 'src/CMakeFiles/game.dir/feature/Screen.cpp.o'
        obj.parent.mkdir(parents=True)
        flags = ['g++', '-std=c++20', '-O0', '-g0', '-ffunction-sections', '-fdata-sections']
        self.assertEqual(run(*flags, '-c', root / 'src/feature/Screen.cpp', '-o', obj)[0], 0)
        (build / 'app').mkdir()
        code, out = run(*flags, root / 'app/main.cpp', obj, '-Wl,--gc-sections', '-o',
                        build / 'app/quorlith')
        self.assertEqual(code, 0, out)
        return build

    def check(self, build, allow_text):
        allow = build / 'unreached.txt'
        allow.write_text(allow_text)
        return run(sys.executable, SCRIPTS / 'unreached-functions', build, '--allow', allow)

    def test_function_called_only_by_a_test_fails_until_called_or_listed(self):
        with tempfile.TemporaryDirectory() as tmp:
            build = self.build(pathlib.Path(tmp), 'screenOpen(argc) + Screen::refresh(argc)')
            code, out = self.check(build, '')
            self.assertEqual(code, 1, out)
            self.assertIn('src/feature/Screen.cpp: function screenOnlyTested is never reached', out)
            self.assertNotIn('screenOpen', out)
            self.assertNotIn('Screen::refresh', out)

            code, out = self.check(build, 'function screenOnlyTested | called only by a tool\n')
            self.assertEqual(code, 0, out)

    def test_listed_function_the_client_reaches_is_a_stale_entry(self):
        with tempfile.TemporaryDirectory() as tmp:
            build = self.build(pathlib.Path(tmp),
                               'screenOpen(argc) + screenOnlyTested(argc) + Screen::refresh(argc)')
            code, out = self.check(build, 'function screenOnlyTested | todo: not joined yet\n')
            self.assertEqual(code, 1, out)
            self.assertIn('function screenOnlyTested is listed but reached', out)

    def test_malformed_entry_is_refused_with_its_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            build = self.build(pathlib.Path(tmp), 'screenOpen(argc)')
            code, out = self.check(build, '# comment\nfunction screenOnlyTested no reason\n')
            self.assertEqual(code, 1, out)
            self.assertIn('unreached.txt:2: not', out)


PANEL = '''
    #pragma once
    #include "platform/core/ObjRef.h"
    namespace engine { class Text; class GameObject; }
    class Panel : public engine::Behaviour {
    public:
        engine::ObjRef<engine::Text> label;
        engine::ObjRef<engine::GameObject> shown = {};
        int count = 0;  // not a view field
        void refresh();
    };
    '''


class UnboundFields(unittest.TestCase):
    def check(self, root, allow_text=''):
        allow = root / 'unreached.txt'
        allow.write_text(allow_text)
        return run(sys.executable, SCRIPTS / 'unbound-fields', '--root', root, '--allow', allow)

    def tree(self, tmp, product_binding):
        root = pathlib.Path(tmp)
        write(root, 'src/feature/Panel.h', PANEL)
        write(root, 'src/feature/Panel.cpp', '''
            #include "feature/Panel.h"
            void Panel::refresh() { if (label) show(label); }
            ''')
        write(root, 'tests/feature/PanelTest.cpp', '''
            #include "feature/Panel.h"
            void wire(Panel& panel) { panel.label = makeText(); panel.shown = make(); }
            ''')
        write(root, 'src/feature/PanelTemplate.cpp', '#include "feature/Panel.h"\n' +
              textwrap.dedent(product_binding))
        return root

    def test_field_bound_only_by_a_test_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = self.tree(tmp, 'void build(Panel* panel) { panel->shown = object(); }\n')
            code, out = self.check(root)
            self.assertEqual(code, 1, out)
            self.assertIn('src/feature/Panel.h:7: field Panel::label is never bound', out)
            self.assertNotIn('Panel::shown', out)
            self.assertNotIn('Panel::count', out)
            code, out = self.check(root, 'field Panel::label | content would bind it\n')
            self.assertEqual(code, 0, out)

    def test_product_bindings_of_every_form_count(self):
        cases = {
            'assignment': 'void f(Panel* p) { p->label = t(); p->shown = o(); }',
            'choice': 'void f(Panel& p, bool a) { (a ? p.label : p.label) = t(); '
                      'p.shown = o(); }',
            'address': 'void f(Panel& p) { bindText(&p.label); bindObject(&p.shown); }',
            'out parameter': 'void fill(engine::ObjRef<engine::Text>& slot);\n'
                             'void take(engine::ObjRef<engine::GameObject>& slot);\n'
                             'void f(Panel& p) { fill(p.label); take(p.shown); }',
        }
        for name, binding in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                code, out = self.check(self.tree(tmp, binding + '\n'))
                self.assertEqual(code, 0, out)

    def test_a_write_that_cannot_see_the_class_does_not_bind_it(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = self.tree(tmp, 'void f(Panel* p) { p->shown = o(); }\n')
            write(root, 'src/other/Elsewhere.cpp', 'void g(Other* o) { o->label = t(); }\n')
            code, out = self.check(root)
            self.assertEqual(code, 1, out)
            self.assertIn('field Panel::label is never bound', out)

    def test_a_const_reference_parameter_reads_and_does_not_bind(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = self.tree(tmp, 'void show(const engine::ObjRef<engine::Text>& slot);\n'
                                  'void f(Panel& p) { show(p.label); p.shown = o(); }\n')
            code, out = self.check(root)
            self.assertEqual(code, 1, out)
            self.assertIn('field Panel::label is never bound', out)

    def test_listed_field_bound_after_all_is_a_stale_entry(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = self.tree(tmp, 'void f(Panel* p) { p->label = t(); p->shown = o(); }\n')
            code, out = self.check(root, 'field Panel::label | todo: not joined yet\n')
            self.assertEqual(code, 1, out)
            self.assertIn('field Panel::label is listed but bound', out)


if __name__ == '__main__':
    unittest.main(verbosity=2)
