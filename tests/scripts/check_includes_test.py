#!/usr/bin/env python3
"""The include check on small trees: what it must name, and what it must let pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-includes")


def run_on(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_circle_across_modules_is_named_with_its_includes(self):
        status, out = run_on({
            "Classes/Chat/Chat.h": "#pragma once\n",
            "Classes/Chat/Chat.cpp": '#include "Chat.h"\n#include "Items.h"\n',
            "Classes/Item/Items.h": "#pragma once\n",
            "Classes/Item/Items.cpp": '#include "Items.h"\n\n#include "Helpers.h"\n',
            "Classes/Helpers.h": "#pragma once\n",
            "Classes/Helpers.cpp": '#include "Helpers.h"\n#include "Chat.h"\n',
            # A library below includes none of the circle: it stays out of the report.
            "Classes/Log/Log.h": "#pragma once\n",
            "Classes/Item/Other.cpp": '#include "Log.h"\n',
        })
        self.assertEqual(status, 1)
        self.assertIn("include circle of 3 units across Classes, Classes/Chat, Classes/Item", out)
        self.assertIn('Classes/Chat/Chat.cpp:2 includes "Items.h"', out)
        self.assertIn('Classes/Item/Items.cpp:3 includes "Helpers.h"', out)
        self.assertIn('Classes/Helpers.cpp:2 includes "Chat.h"', out)
        self.assertNotIn("Log", out)

    def test_circle_inside_one_module_and_headers_of_other_folders_pass(self):
        status, out = run_on({
            "sclib/engine/base_nodes/CCNode.h": "#pragma once\n",
            "sclib/engine/base_nodes/CCNode.cpp": '#include "CCDirector.h"\n',
            "sclib/engine/CCDirector.h": "#pragma once\n",
            "sclib/engine/CCDirector.cpp": '#include "CCNode.h"\n',
            # Same base name in two top folders: includes stay within their own.
            "widgets/CCNode.cpp": '#include "SCButton.h"\n',
            "widgets/ui/SCButton.h": '#include "CCNode.h"\n',
            "sclib/engine/platform/linux/CCSocket.cpp": "#include <sys/socket.h>\n#include <SDL.h>\n",
            "linux/Device.cpp": "#include <sys/utsname.h>\n",
        })
        self.assertEqual(status, 0, out)

    def test_platform_headers_above_the_platform_folders_are_named(self):
        status, out = run_on({
            "sclib/viZeridu/Net/Link.cpp": "#include <vector>\n#include <sys/socket.h>\n",
            "widgets/Edit.cpp": "#include <SDL2/SDL_keyboard.h>\n",
            "Classes/Thread.cpp": "#include <pthread.h>\n",
            "sclib/engine/Loader.h": "#include <mutex>\n#include <condition_variable>\n",
            "OrvantaSDK/Model/Screen.cpp": "#include <gtk/gtk.h>\n",
            "OrvantaSDK/OVUI/gtk/Window.cpp": "#include <gtk/gtk.h>\n#include <X11/Xlib.h>\n",
        })
        self.assertEqual(status, 1)
        lines = [l for l in out.splitlines() if "belongs below the platform" in l]
        self.assertEqual(sorted(lines), [
            "Classes/Thread.cpp:1: <pthread.h> belongs below the platform folders",
            "OrvantaSDK/Model/Screen.cpp:1: <gtk/gtk.h> belongs below the platform folders",
            "sclib/engine/Loader.h:2: <condition_variable> belongs below the platform folders",
            "sclib/viZeridu/Net/Link.cpp:2: <sys/socket.h> belongs below the platform folders",
            "widgets/Edit.cpp:1: <SDL2/SDL_keyboard.h> belongs below the platform folders",
        ])


if __name__ == "__main__":
    unittest.main()
