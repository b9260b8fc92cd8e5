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

    def test_circle_inside_one_folder_and_headers_of_other_folders_pass(self):
        status, out = run_on({
            "sclib/engine/sprite_nodes/CCSprite.h": "#pragma once\n",
            "sclib/engine/sprite_nodes/CCSprite.cpp": '#include "CCSpriteBatchNode.h"\n',
            "sclib/engine/sprite_nodes/CCSpriteBatchNode.h": "#pragma once\n",
            "sclib/engine/sprite_nodes/CCSpriteBatchNode.cpp": '#include "CCSprite.h"\n',
            # The director above its nodes: one direction between folders passes.
            "sclib/engine/CCDirector.cpp": '#include "CCSprite.h"\n',
            # Same base name in two top folders: includes stay within their own.
            "widgets/CCNode.cpp": '#include "SCButton.h"\n',
            "widgets/ui/SCButton.h": '#include "CCNode.h"\n',
            "sclib/engine/platform/linux/CCSocket.cpp": "#include <sys/socket.h>\n#include <SDL.h>\n"
                                                        "#include <unistd.h>\n#include <dlfcn.h>\n",
            "linux/Device.cpp": "#include <sys/utsname.h>\n#include <spawn.h>\n#include <sys/wait.h>\n",
            # The game calls down into the libraries; a name both have is the library's.
            "Classes/Net/Login.cpp": '#include "scLog.h"\n#include "SCButton.h"\n',
            "Classes/Log/Trace.h": "#pragma once\n",
            "sclib/viZeridu/System/scLog.h": "#pragma once\n",
            "sclib/viZeridu/Net/Link.cpp": '#include "scLog.h"\n#include "Trace.h"\n',
            "sclib/viZeridu/System/Trace.h": "#pragma once\n",
        })
        self.assertEqual(status, 0, out)

    def test_circles_between_folders_at_every_depth_are_named(self):
        status, out = run_on({
            # The director and a node folder below it.
            "sclib/engine/CCDirector.h": "#pragma once\n",
            "sclib/engine/CCDirector.cpp": '#include "CCLabel.h"\n',
            "sclib/engine/label_nodes/CCLabel.h": "#pragma once\n",
            "sclib/engine/label_nodes/CCLabel.cpp": '#include "CCDirector.h"\n',
            # Two sibling folders of one library.
            "sclib/engine/textures/CCTexture.h": "#pragma once\n",
            "sclib/engine/textures/CCTexture.cpp": '#include "CCFrame.h"\n',
            "sclib/engine/sprite_nodes/CCFrame.h": '#include "CCTexture.h"\n',
            # Three folders deep in the widgets.
            "widgets/ui/list/List.h": '#include "Cell.h"\n',
            "widgets/ui/cell/Cell.h": "#pragma once\n",
            "widgets/ui/cell/Cell.cpp": '#include "List.h"\n',
            # Two modules of the game, two folders below it.
            "Classes/Module/Battle/Battle.cpp": '#include "Map.h"\n',
            "Classes/Module/Map/Map.h": '#include "Battle.h"\n',
            "Classes/Module/Battle/Battle.h": "#pragma once\n",
        })
        self.assertEqual(status, 1)
        self.assertIn("include circle of 2 units across sclib/engine, sclib/engine/label_nodes:", out)
        self.assertIn('sclib/engine/CCDirector.cpp:1 includes "CCLabel.h"', out)
        self.assertIn('sclib/engine/label_nodes/CCLabel.cpp:1 includes "CCDirector.h"', out)
        self.assertIn("include circle of 2 units across sclib/engine/sprite_nodes, sclib/engine/textures:", out)
        self.assertIn("include circle of 2 units across widgets/ui/cell, widgets/ui/list:", out)
        self.assertIn("include circle of 2 units across Classes/Module/Battle, Classes/Module/Map:", out)
        self.assertIn('Classes/Module/Battle/Battle.cpp:1 includes "Map.h"', out)
        self.assertIn('Classes/Module/Map/Map.h:1 includes "Battle.h"', out)
        self.assertIn("check-includes: 4 finding(s)", out)

    def test_platform_headers_above_the_platform_folders_are_named(self):
        status, out = run_on({
            "sclib/viZeridu/Net/Link.cpp": "#include <vector>\n#include <sys/socket.h>\n",
            "widgets/Edit.cpp": "#include <SDL2/SDL_keyboard.h>\n",
            "Classes/Thread.cpp": "#include <pthread.h>\n",
            "sclib/engine/Loader.h": "#include <mutex>\n#include <condition_variable>\n",
            "OrvantaSDK/Model/Screen.cpp": "#include <gtk/gtk.h>\n",
            "OrvantaSDK/OVUI/gtk/Window.cpp": "#include <gtk/gtk.h>\n#include <X11/Xlib.h>\n",
            "OrvantaSDK/Base/Crash.cpp": "#include <execinfo.h>\n#include <csignal>\n",
            "Classes/Device.cpp": "#include <cstdio>\n#include <spawn.h>\n#include <sys/wait.h>\n",
            "sclib/viZeridu/System/Files.cpp": "#include <unistd.h>\n#include <fcntl.h>\n#include <dlfcn.h>\n",
        })
        self.assertEqual(status, 1)
        lines = [l for l in out.splitlines() if "belongs below the platform" in l]
        self.assertEqual(sorted(lines), [
            "Classes/Device.cpp:2: <spawn.h> belongs below the platform folders",
            "Classes/Device.cpp:3: <sys/wait.h> belongs below the platform folders",
            "Classes/Thread.cpp:1: <pthread.h> belongs below the platform folders",
            "OrvantaSDK/Base/Crash.cpp:1: <execinfo.h> belongs below the platform folders",
            "OrvantaSDK/Model/Screen.cpp:1: <gtk/gtk.h> belongs below the platform folders",
            "sclib/engine/Loader.h:2: <condition_variable> belongs below the platform folders",
            "sclib/viZeridu/Net/Link.cpp:2: <sys/socket.h> belongs below the platform folders",
            "sclib/viZeridu/System/Files.cpp:1: <unistd.h> belongs below the platform folders",
            "sclib/viZeridu/System/Files.cpp:2: <fcntl.h> belongs below the platform folders",
            "sclib/viZeridu/System/Files.cpp:3: <dlfcn.h> belongs below the platform folders",
            "widgets/Edit.cpp:1: <SDL2/SDL_keyboard.h> belongs below the platform folders",
        ])

    def test_includes_of_the_game_below_the_game_are_named(self):
        status, out = run_on({
            "Classes/Log/scLog.h": "#pragma once\n",
            "Classes/Log/scLog.cpp": '#include "scLog.h"\n',
            "Classes/UI/Screen.h": "#pragma once\n",
            # By base name (the game's folders were include directories), by path, and relative.
            "sclib/viZeridu/Net/SCHttpClientGet.cpp": '#include <string>\n#include "scLog.h"\n',
            "widgets/ui/Panel.cpp": '#include "Classes/UI/Screen.h"\n',
            "sclib/engine/Probe.cpp": '#include "../../Classes/Log/scLog.h"\n',
            # A name the game has but that is missing everywhere else is the game's too.
            "widgets/Edit.cpp": '#include "Screen.h"\n',
        })
        self.assertEqual(status, 1)
        lines = sorted(l for l in out.splitlines() if "never includes it" in l)
        self.assertEqual(lines, [
            'sclib/engine/Probe.cpp:1: "../../Classes/Log/scLog.h" is the game\'s Classes/Log/scLog.h: '
            "sclib sits below the game and never includes it",
            'sclib/viZeridu/Net/SCHttpClientGet.cpp:2: "scLog.h" is the game\'s Classes/Log/scLog.h: '
            "sclib sits below the game and never includes it",
            'widgets/Edit.cpp:1: "Screen.h" is the game\'s Classes/UI/Screen.h: '
            "widgets sits below the game and never includes it",
            'widgets/ui/Panel.cpp:1: "Classes/UI/Screen.h" is the game\'s Classes/UI/Screen.h: '
            "widgets sits below the game and never includes it",
        ])


if __name__ == "__main__":
    unittest.main()
