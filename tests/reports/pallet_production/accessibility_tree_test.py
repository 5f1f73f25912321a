# The report window of pallet-host driven through the accessibility tree (AT-SPI), as a person
# with a screen reader does: every control of the window is named, and one run goes through it
# (tick Câmara, type a code, leave the field, Visualiza). Run by CTest under a virtual display and
# a private session bus (see CMakeLists.txt; the display must not reset between clients); exits 1
# naming what failed.
import argparse
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

# Roles a person reads or works; each needs a name of its own or a label that labels it.
CONTROL_ROLES = {"push button", "check box", "radio button", "text", "combo box", "label"}

EXPECTED = [
    ("text", "Câmara"), ("text", "Pallet"), ("text", "Endereço"), ("text", "Ordem de Produção"),
    ("text", "Produto"), ("text", "Mix de Produto"), ("text", "Destino"), ("text", "Etiqueta"),
    ("text", "Data Produção inicial"), ("text", "Data Produção final"),
    ("text", "Data Alocação inicial"), ("text", "Data Alocação final"),
    ("text", "Data Abate inicial"), ("text", "Data Abate final"), ("text", "Data Base"),
    ("push button", "Pesquisar Câmara"), ("push button", "Pesquisar Destino"),
    ("push button", "Visualiza"), ("push button", "Imprime"), ("push button", "Sair"),
    ("label", "Descrição de Câmara: <Todas>"),
]

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def wait_for(probe, what, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.25)
    sys.exit("FAIL " + what)


def find(root, role, name):
    return wait_for(
        lambda: next((n for n, _ in walk(root) if n.getRoleName() == role and n.name == name),
                     None),
        "no %s named %r" % (role, name))


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


# Runs the named action. An action that opens a modal window answers only when that window
# closes, so a call may end without a reply while its effect is under way.
def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    try:
        actions.doAction(names.index(action))
    except Exception as error:  # the reply of a modal action never comes in time
        print("note %s on %r: %s" % (action, node.name, str(error).splitlines()[0][:60]))


def window_named(app, prefix):
    return wait_for(
        lambda: next((w for w in app if w is not None and w.name.startswith(prefix)), None),
        "no window " + prefix)


def check_names(window):
    unnamed = []
    for node, depth in walk(window):
        print("  " * depth + "%s %r" % (node.getRoleName(), node.name))
        if node.getRoleName() in CONTROL_ROLES and not node.name and not labels_of(node):
            unnamed.append(node.getRoleName())
    check(not unnamed, "every control is named (unnamed: %s)" % unnamed)
    for role, name in EXPECTED:
        present = any(n.getRoleName() == role and n.name == name for n, _ in walk(window))
        check(present, "%s named %r" % (role, name))
    company = next(n for n, _ in walk(window) if n.getRoleName() == "combo box")
    check(labels_of(company) == ["Empresa"], "the company list is labelled 'Empresa'")


def drive_one_run(app, window, with_lookup):
    # Without a window manager nothing activates the window; a person's click would.
    subprocess.run(["xdotool", "search", "--name", window.name, "windowfocus", "--sync"],
                   timeout=20, check=False)
    box = find(window, "check box", "Câmara")
    act(box, "Toggle")
    field = find(window, "text", "Câmara")
    wait_for(lambda: field.getState().contains(pyatspi.STATE_ENABLED),
             "ticking Câmara enables its field")
    field.queryComponent().grabFocus()
    field.queryEditableText().setTextContents("5")
    find(window, "check box", "Pallet").queryComponent().grabFocus()
    described = wait_for(
        lambda: next((n.name for n, _ in walk(window)
                      if n.name.startswith("Descrição de Câmara: ")
                      and n.name != "Descrição de Câmara: <Todas>"), None),
        "leaving the field describes chamber 5")
    print("     " + described)
    if with_lookup:
        drive_lookup(app, window)
    act(find(window, "push button", "Visualiza"), "Press")
    window_named(app, "Visualização")
    check(True, "Visualiza shows the preview window")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], timeout=20, check=False)


# F3 in the chamber field opens the lookup; a word typed and Enter search; Ctrl+End and Enter pick
# the last row; the field's description follows the pick. Real key presses, read back from the
# tree.
def drive_lookup(app, window):
    field = find(window, "text", "Câmara")
    field.queryComponent().grabFocus()
    field.queryEditableText().setTextContents("0")  # every chamber again: the pick must show
    before = "Descrição de Câmara: <Todas>"
    keys("F3")
    dialog = window_named(app, "Pesquisa")
    subprocess.run(["xdotool", "search", "--name", "^Pesquisa", "windowfocus", "--sync"],
                   timeout=20, check=False)
    word = find(dialog, "text", "Texto da pesquisa")
    wait_for(lambda: word.getState().contains(pyatspi.STATE_FOCUSED),
             "the lookup opens with the focus in its search field")
    subprocess.run(["xdotool", "type", "--delay", "80", "congelados"], timeout=20, check=False)
    keys("Return")
    grid = find(dialog, "table", "Registros")
    rows = wait_for(lambda: grid.queryTable().nRows or None, "the search lists chambers")
    print("     the search lists %d chambers" % rows)
    check(rows > 1, "a search for 'congelados' lists several chambers")
    keys("ctrl+End", "Return")
    picked = wait_for(
        lambda: next((n.name for n, _ in walk(window)
                      if n.name.startswith("Descrição de Câmara: ") and n.name != before), None),
        "the pick is described beside the field")
    print("     " + picked)
    check(True, "F3, a search and a pick with Enter describe the chamber chosen")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--bus-launcher", required=True)
    parser.add_argument("--with-lookup", action="store_true",
                        help="also open the chamber's lookup with F3 and pick a row")
    args = parser.parse_args()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with tempfile.TemporaryDirectory() as folder:
        db = os.path.join(folder, "demo.sqlite")
        subprocess.run([args.tool, "demo-db", "--out", db, "--boxes", "2000", "--user", "MORVA"],
                       check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        bus = subprocess.Popen([args.bus_launcher, "--launch-immediately"], **quiet)
        host = subprocess.Popen([args.host, "--db", db, "--user", "MORVA"], env=env)
        try:
            pyatspi.setTimeout(3000, 15000)
            app = wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                         if a is not None and a.name == "pallet-host"), None),
                           "pallet-host on the accessibility bus", 60)
            act(find(app, "push button", "Relatório de Pallets e Produção (não modal)"), "Press")
            window = window_named(app, "Relatório de Pallets e Produção")
            check_names(window)
            drive_one_run(app, window, args.with_lookup)
        finally:
            host.kill()
            bus.terminate()  # the launcher ends the accessibility bus it started
            bus.wait()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
