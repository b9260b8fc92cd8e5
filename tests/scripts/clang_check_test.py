#!/usr/bin/env python3
"""The clang pass on a small build: sources read together must report what each reports alone."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "clang-check")


def run_on(files):
    """Runs the pass over a build folder whose generated sources are `files` (each compiled with
    the same command) and returns (status, output)."""
    with tempfile.TemporaryDirectory() as build:
        generated = os.path.join(build, "generated")
        os.makedirs(generated)
        entries = []
        for name, text in files.items():
            with open(os.path.join(generated, name), "w") as f:
                f.write(text)
            if name.endswith(".cpp"):
                entries.append({"directory": build, "file": os.path.join(generated, name),
                                "command": f"c++ -std=c++17 -o {name}.o -c {os.path.join(generated, name)}"})
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        done = subprocess.run([sys.executable, CHECK, build, "-j", "2"], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


# Two sources with a helper of one name: they cannot share a unit, and neither warns.
CLASHING = {
    "a.cpp": "static int helper() { return 1; }\nint useA() { return helper(); }\n",
    "b.cpp": "static int helper() { return 2; }\nint useB() { return helper(); }\n",
    "d.h": "#pragma once\nconstexpr int kD = 4;\n",
    "d.cpp": '#include "d.h"\nint useD() { return kD; }\n',
}


class ClangCheckTest(unittest.TestCase):
    def test_sources_that_clash_together_pass_when_each_is_clean(self):
        status, out = run_on(CLASHING)
        self.assertEqual(status, 0, out)
        self.assertIn("3 files", out)
        self.assertNotIn("redefinition", out)

    def test_a_warning_clang_gives_only_in_the_main_file_names_its_source(self):
        # An unused constant is reported only when its file is the unit's main file.
        files = dict(CLASHING)
        files["c.cpp"] = "namespace {\nconst int kUnused = 3;\n}\nint useC() { return 0; }\n"
        status, out = run_on(files)
        self.assertEqual(status, 1, out)
        self.assertRegex(out, r"generated/c\.cpp:2:11: error: unused variable 'kUnused'")
        self.assertNotIn("a.cpp", out)
        self.assertIn("1 with warnings or errors", out)


if __name__ == "__main__":
    unittest.main()
