# The four lookup dialogs of pallet-host's "Pesquisas" menu driven through the accessibility tree
# (AT-SPI), as a person with a screen reader does: each opened from its menu entry, searched with
# typed keys, a row (or rows) picked, and the pick read back from the host's status bar. Run by
# CTest under a virtual display and a private session bus, like the report window's drive, whose
# helpers it uses; exits 1 naming what failed.
import argparse
import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "reports", "pallet_production"))
import accessibility_tree_test as tree  # noqa: E402

check, find, walk, wait_for, keys = tree.check, tree.find, tree.walk, tree.wait_for, tree.keys


def showing_lookup(app):
    return next((w for w in app if w is not None and w.name.startswith("Pesquisa") and
                 w.getState().contains(pyatspi.STATE_SHOWING)), None)


# The four dialogs are all titled "Pesquisa"; the one on screen is the one opened.
def open_lookup(app, entry):
    item = find(app, "menu item", entry)
    tree.act(item, item.queryAction().getName(0))
    dialog = wait_for(lambda: showing_lookup(app), "no lookup shows for " + entry)
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Pesquisa", "windowfocus",
                    "--sync"],
                   timeout=20, check=False)
    return dialog


def type_in_search_box(dialog, word):
    box = find(dialog, "text", "Texto da pesquisa")
    wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED),
             "the lookup opens with the focus in its search box")
    keys("ctrl+a", "BackSpace")
    subprocess.run(["xdotool", "type", "--delay", "80", word], timeout=20, check=False)


def rows_of(dialog):
    return find(dialog, "table", "Registros").queryTable().nRows


def chosen(app, expected):
    status = wait_for(
        lambda: next((n.name for n, _ in walk(app)
                      if n.name.startswith("Escolhido: ") and expected in n.name), None),
        "the host shows %r as chosen" % expected)
    print("     " + status)
    return status


def closed(app):
    wait_for(lambda: showing_lookup(app) is None, "the lookup closes")


# TF_PesquisaGlobal5: a word that one product holds confirms that product at once.
def drive_pesquisa_global5(app):
    dialog = open_lookup(app, "Pesquisa de produto")
    check(rows_of(dialog) > 10, "the product lookup lists every product")
    type_in_search_box(dialog, "picanha")
    keys("Return")
    closed(app)
    chosen(app, "1001")
    check(True, "TF_PesquisaGlobal5: 'picanha' and Enter choose product 1001")


# TF_PesquisaGlobal5Report: the outsourced chamber's occupied addresses first; Inativos adds the
# free ones; every row is marked with Selecionar Todos and OK returns their search codes.
def drive_pesquisa_global5_report(app):
    dialog = open_lookup(app, "Pesquisa de endereços (seleção múltipla)")
    type_in_search_box(dialog, "terceirizada")
    keys("Return")
    ativos = wait_for(lambda: rows_of(dialog) or None, "the occupied addresses are listed")
    tree.act(find(dialog, "check box", "Inativos"), "Toggle")
    todos = wait_for(lambda: rows_of(dialog) if rows_of(dialog) != ativos else None,
                     "Inativos lists the free addresses too", 10)
    print("     %d occupied addresses, %d in all" % (ativos, todos))
    check(todos > ativos > 1, "Inativos adds the addresses that hold no pallet")
    tree.act(find(dialog, "push button", "Selecionar Todos"), "Press")
    tree.act(find(dialog, "push button", "OK"), "Press")
    closed(app)
    status = chosen(app, "[")
    check(status.count(",") == todos - 1, "OK returns the search code of every marked address")


# TF_PesquisaGlobal: the word fills the statement's parameter; Enter searches and moves to the
# grid, where Down goes to the second product and Enter confirms.
def drive_pesquisa_global(app):
    dialog = open_lookup(app, "Pesquisa de produto por palavra")
    type_in_search_box(dialog, "mignon")
    keys("Return")
    wait_for(lambda: rows_of(dialog) == 2 or None, "the word narrows the products to two")
    keys("Down", "Return")
    closed(app)
    chosen(app, "7002")
    check(True, "TF_PesquisaGlobal: 'mignon', Enter, Down and Enter choose product 7002")


# TF_PesquisaGlobal2: a search that finds one row leaves the dialog open on it.
def drive_pesquisa_global2(app):
    dialog = open_lookup(app, "Pesquisa de almoxarifado")
    type_in_search_box(dialog, "export")
    keys("Return")
    wait_for(lambda: rows_of(dialog) == 1 or None, "the search finds the export warehouse")
    check(dialog.getState().contains(pyatspi.STATE_SHOWING), "one row found stays open")
    keys("Return")
    closed(app)
    chosen(app, "40")
    check(True, "TF_PesquisaGlobal2: 'export', Enter and Enter choose warehouse 40")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--bus-launcher", required=True)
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
            subprocess.run(["xdotool", "search", "--name", "^pallet-host", "windowfocus",
                            "--sync"], timeout=20, check=False)
            for drive in (drive_pesquisa_global5, drive_pesquisa_global5_report,
                          drive_pesquisa_global, drive_pesquisa_global2):
                drive(app)
        finally:
            host.kill()
            bus.terminate()  # the launcher ends the accessibility bus it started
            bus.wait()
    sys.exit(1 if tree.failures else 0)


if __name__ == "__main__":
    main()
