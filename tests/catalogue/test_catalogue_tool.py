"""Tests for tools/catalogue.py on small fixture trees.

The fixture tree fixtures/good is a complete, valid miniature catalogue. The
broken cases copy it into a temporary directory and change one thing each.
RealTreeTest checks the real catalogue of the repository; set
CATALOGUE_SKIP_REAL_TREE=1 to leave it out (ctest runs it separately).
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
TOOL = REPO / "tools" / "catalogue.py"
GOOD = HERE / "fixtures" / "good"

PFANNE = "catalogue/tips/a-pfanne.toml"
ZWEI = "catalogue/tips/b-zwei-wege.toml"
FLIESEN = "catalogue/tips/c-zwei-raeume.toml"
START = "catalogue/general/Startseite.toml"
IMPRESSUM = "catalogue/general/Impressum.toml"
PICTURES = "catalogue/pictures.toml"
INTERVALS = "catalogue/intervals.toml"


def run_tool(*args, root=GOOD):
    return subprocess.run([sys.executable, str(TOOL), *args, "--root", str(root)],
                          capture_output=True, text=True, encoding="utf-8")


def dump(root=GOOD, lang="de"):
    p = run_tool("dump", lang, root=root)
    if p.returncode != 0:
        raise AssertionError(p.stderr)
    return json.loads(p.stdout)


class FixtureCopy:
    """A writable copy of the good fixture tree."""

    def __init__(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.root = Path(self._tmp.name) / "tree"
        shutil.copytree(GOOD, self.root)

    def edit(self, path, old, new):
        """Replace old by new in path (old=None: append new)."""
        f = self.root / path
        text = f.read_text(encoding="utf-8")
        if old is None:
            text += new
        else:
            if old not in text:
                raise AssertionError(f"{old!r} not in {path}")
            text = text.replace(old, new, 1)
        f.write_text(text, encoding="utf-8")

    def close(self):
        self._tmp.cleanup()


def rows_of(tables, view_id):
    return [r for r in tables["rows"] if r["ViewID"] == view_id]


def kind(row):
    """Short description of a row's type for the expectation tables."""
    if row["Typ_Bild"]:
        return "bild"
    if row["Typ_Label"]:
        return "label" + row["Typ_Label"]
    if row["Typ_CB"]:
        return "zutat" if row["Typ_Text"] == "x" and row["Typ_Funktion"] == "aufMerkliste" else "cb?"
    if row["Typ_Text"] == "x":
        return "text"
    return "?"


class CheckTest(unittest.TestCase):
    def test_good_fixture_is_clean(self):
        p = run_tool("check", "--no-sizes")
        self.assertEqual(p.stdout, "")
        self.assertEqual(p.returncode, 0, p.stderr)

    # (what, file, old text or None to append, new text, file:title the line
    #  must start with, fragment of the message)
    BROKEN = [
        ("unknown section", PFANNE, None, '\n[[abschnitt]]\nart = "tricks"\ntext = ["x"]\n',
         f"{PFANNE}: Pfanne retten", "unknown section 'tricks'"),
        ("section out of order", PFANNE, 'art = "einwirkdauer"\ntext = ["Etwa 30 Minuten."]',
         'art = "wissenswert"\ntext = ["Gut zu wissen."]\n\n[[abschnitt]]\n'
         'art = "einwirkdauer"\ntext = ["Etwa 30 Minuten."]',
         f"{PFANNE}: Pfanne retten", "section einwirkdauer out of order"),
        ("brauchst after anleitung", FLIESEN, None,
         '\n[[abschnitt]]\nart = "brauchst"\nzutaten = ["1 Tuch"]\n',
         f"{FLIESEN}: Fliesen im Bad und im Flur", "section brauchst out of order"),
        ("section twice", PFANNE, None, '\n[[abschnitt]]\nart = "einwirkdauer"\ntext = ["Mehr"]\n',
         f"{PFANNE}: Pfanne retten", "section einwirkdauer appears twice"),
        ("vorsicht not first", PFANNE, None, '\n[[abschnitt]]\nart = "vorsicht"\ntext = ["Achtung"]\n',
         f"{PFANNE}: Pfanne retten", "vorsicht must be the first section"),
        ("interval code unknown", INTERVALS, '= "3m"', '= "4m"',
         f"{INTERVALS}: Fliesen im Bad und im Flur", "interval must be one of"),
        ("interval of a missing tip", INTERVALS, None, '"Gibt es nicht" = "1w"\n',
         f"{INTERVALS}: Gibt es nicht", "tip that does not exist"),
        ("tipp2 without tipp1", ZWEI, '[[abschnitt]]\nart = "tipp1"\n', "",
         f"{ZWEI}: Zwei Wege zum Glanz", "tipp2 without tipp1"),
        ("tipp1 without tipp2", ZWEI, '[[abschnitt]]\nart = "tipp2"\n', "",
         f"{ZWEI}: Zwei Wege zum Glanz", "tipp1 without tipp2"),
        ("tipp1 after a set", PFANNE, None, '\n[[abschnitt]]\nart = "tipp1"\n',
         f"{PFANNE}: Pfanne retten", "tipp1 must come before the first set"),
        ("variant set without anleitung", ZWEI,
         '[[abschnitt]]\nart = "anleitung"\ntext = ["Mit warmem Essigwasser abwischen."]\n', "",
         f"{ZWEI}: Zwei Wege zum Glanz", "no anleitung section in Tipp 2"),
        ("tip without anleitung", FLIESEN,
         '[[abschnitt]]\nart = "anleitung"\ntext = ["Mit einem feuchten Tuch abwischen."]\n', "",
         f"{FLIESEN}: Fliesen im Bad und im Flur", "no anleitung section"),
        ("tip picture not registered", PFANNE, 'bild = "Pfanne"', 'bild = "Topf"',
         f"{PFANNE}: Pfanne retten", "picture 'Topf' is not in pictures.toml"),
        ("tip picture without artwork", PICTURES, 'assets/pfanne.svg', 'assets/fehlt.svg',
         f"{PFANNE}: Pfanne retten", "picture 'Pfanne': its artwork file is missing"),
        ("artwork missing in the registry", PICTURES, 'assets/pfanne.svg', 'assets/fehlt.svg',
         f"{PICTURES}: Pfanne", "artwork file assets/fehlt.svg is missing"),
        ("general picture not registered", START, 'Inhalt = "Banner"', 'Inhalt = "Fehlbild"',
         f"{START}: Startseite", "row 010: picture 'Fehlbild' is not in pictures.toml"),
        ("internal link to unknown entry", START, 'Zusatz_Inhalt = "Pfanne retten"',
         'Zusatz_Inhalt = "Pfanne retten!"',
         f"{START}: Startseite", "row 040: internal link to unknown ViewID 'Pfanne retten!'"),
        ("internal link to unknown group", START, 'Zusatz_Inhalt = "Kueche"', 'Zusatz_Inhalt = "Keller"',
         f"{START}: Startseite", "row 050: internal link to unknown group 'Keller'"),
        ("app link to unknown app", START, 'Zusatz_Inhalt = "FLFU"', 'Zusatz_Inhalt = "GAGL"',
         f"{START}: Startseite", "row 060: app link to unknown app code 'GAGL'"),
        ("tip in unknown group", PFANNE, 'gruppen = ["Kueche"]', 'gruppen = ["Kueche", "Keller"]',
         f"{PFANNE}: Pfanne retten", "unknown group 'Keller'"),
        ("tip in a group that is not a room", PFANNE, 'gruppen = ["Kueche"]',
         'gruppen = ["AlleHausmittel"]', f"{PFANNE}: Pfanne retten", "unknown group 'AlleHausmittel'"),
        ("duplicate tip title", FLIESEN, 'titel = "Fliesen im Bad und im Flur"',
         'titel = "Pfanne retten"', f"{FLIESEN}: Pfanne retten", "duplicate title/ViewID"),
        ("tip title equals a general ViewID", FLIESEN, 'titel = "Fliesen im Bad und im Flur"',
         'titel = "Impressum"', f"{FLIESEN}: Impressum", "duplicate title/ViewID"),
        ("general row with empty Inhalt", IMPRESSUM, 'Inhalt = "Fendrami Apps GmbH"', 'Inhalt = ""',
         f"{IMPRESSUM}: Impressum", "row 020: empty Inhalt"),
        ("empty paragraph", FLIESEN, '"Ein Fön trocknet schneller."', '" "',
         f"{FLIESEN}: Fliesen im Bad und im Flur", "paragraph 2 has empty Inhalt"),
        ("empty ingredient", PFANNE, '"1 Tasse Wasser"', '""',
         f"{PFANNE}: Pfanne retten", "ingredient 2 has empty Inhalt"),
        ("five wissenswert paragraphs", FLIESEN, '"Ein Fön trocknet schneller."',
         '"b", "c", "d", "e"', f"{FLIESEN}: Fliesen im Bad und im Flur",
         "(wissenswert): 5 paragraphs, allowed 1–4"),
        ("four wirkungsweise paragraphs", ZWEI, '["Säure löst Kalk."]', '["a", "b", "c", "d"]',
         f"{ZWEI}: Zwei Wege zum Glanz", "(wirkungsweise): 4 paragraphs, allowed 1–3"),
        ("two einwirkdauer paragraphs", PFANNE, '["Etwa 30 Minuten."]', '["Etwa 30 Minuten.", "Oder länger."]',
         f"{PFANNE}: Pfanne retten", "(einwirkdauer): 2 paragraphs, allowed exactly 1"),
        ("seven ingredients", PFANNE, '"1 Tasse Wasser"', '"a", "b", "c", "d", "e", "f"',
         f"{PFANNE}: Pfanne retten", "(brauchst): 7 ingredients, allowed 1–6"),
        ("no ingredients", PFANNE, '["2\\u00A0EL Natron", "1 Tasse Wasser"]', '[]',
         f"{PFANNE}: Pfanne retten", "(brauchst): 0 ingredients, allowed 1–6"),
        ("row above 220", PFANNE, '"1 Tasse Wasser"', '"b", "c", "d", "e", "f"',
         f"{PFANNE}: Pfanne retten", "row 230 is above 220"),
        ("checkbox row in a general entry", IMPRESSUM, 'Inhalt = "Fendrami Apps GmbH"',
         'Inhalt = "Fendrami Apps GmbH"\nTyp_CB = "x"', f"{IMPRESSUM}: Impressum",
         "row 020: checkbox rows belong only under"),
        ("misspelt key", PFANNE, 'gruppen =', 'gruppe = ["Bad"]\ngruppen =',
         f"{PFANNE}: Pfanne retten", "unknown key 'gruppe'"),
        ("zutaten in a text section", FLIESEN, 'text = ["Fugen', 'zutaten = ["Fugen',
         f"{FLIESEN}: Fliesen im Bad und im Flur", "uses 'zutaten', expected 'text'"),
        ("general rows must rise", IMPRESSUM, 'Zeile = "020"', 'Zeile = "005"',
         f"{IMPRESSUM}: Impressum", "row 005: row numbers must rise"),
    ]

    # added to a-pfanne for "row above 220": with 6 ingredients this takes the
    # tip (which has a picture) to row 240
    LONG_TAIL = ('\n[[abschnitt]]\nart = "wissenswert"\ntext = ["1", "2", "3", "4"]\n'
                 '\n[[abschnitt]]\nart = "wirkungsweise"\ntext = ["1", "2", "3"]\n')

    def test_each_problem_is_reported_with_file_and_tip(self):
        for what, path, old, new, where, fragment in self.BROKEN:
            with self.subTest(what):
                tree = FixtureCopy()
                try:
                    if what == "row above 220":
                        tree.edit(path, None, self.LONG_TAIL)
                    tree.edit(path, old, new)
                    p = run_tool("check", "--no-sizes", root=tree.root)
                finally:
                    tree.close()
                self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
                hits = [l for l in p.stdout.splitlines()
                        if l.startswith(where + ": ") and fragment in l]
                self.assertTrue(hits, f"expected '{where}: …{fragment}…' in:\n{p.stdout}")

    def test_toml_syntax_error_is_reported_and_stops_generate(self):
        tree = FixtureCopy()
        try:
            tree.edit(FLIESEN, 'gruppen = ["Bad", "Fussboeden"]', 'gruppen = ["Bad", ')
            p = run_tool("check", "--no-sizes", root=tree.root)
            self.assertEqual(p.returncode, 1)
            self.assertIn(f"{FLIESEN}: -: TOML syntax error", p.stdout)
            out = Path(tree._tmp.name) / "out"
            g = run_tool("generate", "--out", str(out), root=tree.root)
            self.assertNotEqual(g.returncode, 0)
            self.assertIn(FLIESEN, g.stderr)
            self.assertFalse((out / "catalogue_data.cpp").exists())
        finally:
            tree.close()

    def test_sizes_of_the_complete_catalogue_are_checked(self):
        p = run_tool("check")
        self.assertEqual(p.returncode, 1)
        lines = set(p.stdout.splitlines())
        for line in [
            "catalogue: (sizes): header records: expected 251, found 14",
            "catalogue: (sizes): content rows: expected 1380, found 48",
            "catalogue/general: (sizes): general entries: expected 7, found 4",
            "catalogue/tips: (sizes): tips: expected 104, found 4",
            "catalogue/tips: (sizes): tips with rows: expected 103, found 3",
            "catalogue/tips: (sizes): ingredient rows: expected 199, found 3",
            "catalogue/tips: (sizes): room-group records Kueche: expected 53, found 2",
            "catalogue/tips: (sizes): Bad tips listed without rating: expected 26, found 1",
            "catalogue/tips: (sizes): highest row number in a tip: expected 220, found 200",
            "catalogue/apps.toml: (sizes): app rows: expected 15, found 3",
            "catalogue/general/Startseite.toml: Startseite: rows: expected 14, found 7",
            "catalogue/general: Disclaimer: general entry is missing (expected 3 rows)",
            # registered but shown nowhere; Pfanne (a tip) and Banner (the start page) are used
            "catalogue/pictures.toml: Schmal: picture is never used",
        ]:
            self.assertIn(line, lines)
        self.assertFalse(any(l.startswith(("catalogue/pictures.toml: Pfanne:", "catalogue/pictures.toml: Banner:"))
                             for l in lines))
        self.assertTrue(any(l.startswith("catalogue/tips: (sizes): tip pictures never used: Abfluss,")
                            for l in lines))
        # sizes that match are not reported
        self.assertFalse(any("tips in no room group" in l or "groups must be" in l
                             or "not meant for tips" in l for l in lines))
        # the tip picture set is exact: a general picture in a tip is reported
        tree = FixtureCopy()
        try:
            tree.edit(PFANNE, 'bild = "Pfanne"', 'bild = "Banner"')
            p = run_tool("check", root=tree.root)
        finally:
            tree.close()
        self.assertIn("catalogue/tips: (sizes): pictures not meant for tips: Banner", p.stdout)

    def test_group_table_must_be_the_nine_groups_in_order(self):
        tree = FixtureCopy()
        try:
            tree.edit("catalogue/groups.toml", 'ViewGruppeID = "Bad"', 'ViewGruppeID = "Keller"')
            p = run_tool("check", root=tree.root)
        finally:
            tree.close()
        self.assertIn("catalogue/groups.toml: Bad: room group is missing", p.stdout)
        self.assertIn("catalogue/groups.toml: (sizes): groups must be AllgemeineTexte, Favoriten, "
                      "AlleHausmittel, Bad,", p.stdout)

    def test_last_app_row_must_be_empty(self):
        tree = FixtureCopy()
        try:
            tree.edit("catalogue/apps.toml", None, 'AppBeschreibung = "Rest"\n')
            p = run_tool("check", root=tree.root)
        finally:
            tree.close()
        self.assertIn("catalogue/apps.toml: app 3: the last row must be all empty", p.stdout)


class ContentCheckTest(unittest.TestCase):
    """What a reader would call wrong in the texts: each case changes the good
    fixture and expects a report (fragment) or none (None)."""

    SIMILAR_TIP = "catalogue/tips/e-pfanne-kopie.toml"

    CASES = [
        ("second name for a known product", PFANNE, '"1 Tasse Wasser"', '"1 Schuss Essig"',
         f"{PFANNE}: Pfanne retten", "write 'Tafelessig' instead of 'Essig'"),
        ("compound with the known product", PFANNE, '"1 Tasse Wasser"', '"1 Tasse Essigwasser"',
         f"{PFANNE}: Pfanne retten", "write 'Tafelessig' instead of 'Essigwasser'"),
        ("the one name passes", PFANNE, '"1 Tasse Wasser"', '"1 Schuss Tafelessig"', None, None),
        ("spelling differs by a hyphen only", PFANNE, '["2\\u00A0EL Natron", "1 Tasse Wasser"]',
         '["2\\u00A0EL Natron-Pulver", "1\\u00A0TL Natron Pulver"]',
         f"{PFANNE}: Pfanne retten", "spelling 'Natron-Pulver' differs from 'Natron Pulver'"),
        ("acid tip recommends itself for marble", ZWEI, '"Danach klar nachspülen."',
         '"Danach klar nachspülen. So glänzt auch die Fensterbank aus Marmor."',
         f"{ZWEI}: Zwei Wege zum Glanz", "acid and marble or natural stone without a warning: "
         "„So glänzt auch die Fensterbank aus Marmor.“"),
        ("acid tip warns about natural stone", ZWEI, '"Danach klar nachspülen."',
         '"Danach klar nachspülen. Auf Naturstein nicht verwenden."', None, None),
        ("stone mentioned in a tip without acid", FLIESEN, '"Ein Fön trocknet schneller."',
         '"Auch Marmor lässt sich so wischen."', None, None),
    ]

    def run_case(self, path, old, new):
        tree = FixtureCopy()
        try:
            tree.edit(path, old, new)
            return run_tool("check", "--no-sizes", root=tree.root)
        finally:
            tree.close()

    def test_each_content_problem_is_reported(self):
        for what, path, old, new, where, fragment in self.CASES:
            with self.subTest(what):
                p = self.run_case(path, old, new)
                if where is None:
                    self.assertEqual((p.returncode, p.stdout), (0, ""))
                else:
                    self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
                    self.assertTrue(any(l.startswith(where + ": ") and fragment in l
                                        for l in p.stdout.splitlines()),
                                    f"expected '{where}: …{fragment}…' in:\n{p.stdout}")

    def test_near_identical_method_under_another_title(self):
        pfanne = (GOOD / PFANNE).read_text(encoding="utf-8")
        for what, text, reported in [
            ("reworded copy", pfanne.replace('"Pfanne retten"', '"Pfanne schonend retten"')
             .replace("Natron aufstreuen, Wasser", "Das Natron aufstreuen, etwas Wasser"), True),
            ("another method", pfanne.replace('"Pfanne retten"', '"Topf entkalken"')
             .replace("Natron aufstreuen, Wasser dazugeben und aufkochen.",
                      "Zitronensäure lösen, einfüllen und stehen lassen."), False),
        ]:
            with self.subTest(what):
                tree = FixtureCopy()
                try:
                    (tree.root / self.SIMILAR_TIP).write_text(text, encoding="utf-8")
                    p = run_tool("check", "--no-sizes", root=tree.root)
                finally:
                    tree.close()
                hits = [l for l in p.stdout.splitlines() if "method nearly the same" in l]
                if reported:
                    self.assertEqual(len(hits), 1, p.stdout)
                    self.assertTrue(hits[0].startswith(f"{self.SIMILAR_TIP}: Pfanne schonend retten: "
                                                       "method nearly the same as in „Pfanne retten“"),
                                    hits[0])
                else:
                    self.assertEqual(hits, [])


class TextRuleTest(unittest.TestCase):
    """The rules on units, product spellings, gloves and acid: each fixture in
    fixtures/rules breaks one rule and is reported exactly once; mended as a
    content author would mend it, the tree is clean again."""

    RULES = HERE / "fixtures" / "rules"

    # (fixture, fragment of the one report, text to mend, mended text)
    CASES = [
        ("e-einheit-umbruch.toml", "„2 EL“ can break between number and unit",
         '"2 EL Natron"', '"2\\u00A0EL Natron"'),
        ("e-einheit-ausgeschrieben.toml", "„1 Liter“: write the unit as „l“",
         "1 Liter", "1\\u00A0l"),
        ("e-zeit-festes-leerzeichen.toml", "the timer reads times only with a plain space",
         "2\\u00A0Stunden", "2 Stunden"),
        ("e-essig-mit-zusatz.toml", "nothing after 'Tafelessig' in brackets",
         " (5\\u00A0%)", ""),
        ("e-essig-in-tassen.toml", "measure 'Tafelessig' in ml or l, not in cups",
         "1 Tasse Tafelessig", "250\\u00A0ml Tafelessig"),
        ("e-handschuhe-nicht-gelistet.toml", "the text asks for gloves, but no ingredient row lists them",
         '"1 alte Zahnbürste"]', '"1 alte Zahnbürste", "1 Paar Haushaltshandschuhe"]'),
        ("e-saeure-auf-fliesen.toml", "acid and tiles, grout, enamel or a coated finish without a limit",
         "auf Glaswände, Fliesen und Fugen sprühen", "nur auf Glaswände sprühen, nicht auf Fliesen und Fugen"),
        ("e-saeure-auf-armaturen.toml", "acid on taps without limiting it to chrome",
         "auf die Armaturen", "auf verchromte Armaturen"),
    ]

    def check_with(self, name, old=None, new=None):
        tree = FixtureCopy()
        try:
            target = f"catalogue/tips/{name}"
            shutil.copy(self.RULES / name, tree.root / target)
            if old is not None:
                tree.edit(target, old, new)
            return run_tool("check", "--no-sizes", root=tree.root).stdout.splitlines()
        finally:
            tree.close()

    def test_each_rule_reports_its_fixture_once_and_accepts_the_mended_text(self):
        for name, fragment, old, new in self.CASES:
            with self.subTest(name):
                lines = self.check_with(name)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(f"catalogue/tips/{name}: "), lines[0])
                self.assertIn(fragment, lines[0])
                self.assertEqual(self.check_with(name, old, new), [])

    def test_oven_mitts_are_not_gloves_to_buy(self):
        lines = self.check_with("e-handschuhe-nicht-gelistet.toml",
                                "Handschuhe anziehen, die", "Mit einem Ofenhandschuh die")
        self.assertEqual(lines, [])


class ThesaurusTest(unittest.TestCase):
    """catalogue/thesaurus.toml: checked, and compiled into the tables."""

    def run_with(self, text, *args):
        tree = FixtureCopy()
        try:
            (tree.root / "catalogue" / "thesaurus.toml").write_text(text, encoding="utf-8")
            if args:
                out = Path(tree._tmp.name) / "out"
                p = run_tool(*args, "--out", str(out), root=tree.root)
                return p, (out / "catalogue_data.cpp").read_text(encoding="utf-8") if p.returncode == 0 else ""
            return run_tool("check", "--no-sizes", root=tree.root), ""
        finally:
            tree.close()

    GOOD_GROUP = '[[gruppe]]\nwoerter = ["Pfanne", "Bratpfanne"]\n'

    def test_a_group_that_leads_to_tips_is_clean_and_compiled(self):
        p, _ = self.run_with(self.GOOD_GROUP)
        self.assertEqual((p.returncode, p.stdout), (0, ""), p.stderr)
        p, cpp = self.run_with(self.GOOD_GROUP, "generate")
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn('"Pfanne|Bratpfanne",', cpp)
        self.assertIn("const int thesaurusCount = 1;", cpp)

    def test_each_problem_is_reported(self):
        for what, text, fragment in [
            ("one word", '[[gruppe]]\nwoerter = ["Pfanne"]\n', "a group needs at least two words"),
            ("word in two groups", self.GOOD_GROUP + '[[gruppe]]\nwoerter = ["pfanne", "Tiegel"]\n',
             "„pfanne“ is also in group 1"),
            ("no word in any tip", '[[gruppe]]\nwoerter = ["Quasselstrippe", "Plaudertasche"]\n',
             "no word of the group is in any tip"),
            ("not single words", '[[gruppe]]\nwoerter = ["heißes Wasser", "Pfanne"]\n', "not single words"),
            ("not a list", '[[gruppe]]\nwoerter = "Pfanne"\n', "a list of texts"),
        ]:
            with self.subTest(what):
                p, _ = self.run_with(text)
                self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
                self.assertTrue(any(l.startswith("catalogue/thesaurus.toml: ") and fragment in l
                                    for l in p.stdout.splitlines()), p.stdout)

    def test_umlauts_and_compounds_lead_to_tips(self):
        # A group word leads to the tips whose words it begins or ends, not
        # to those whose words it merely contains; case and umlauts fold.
        p, _ = self.run_with('[[gruppe]]\nwoerter = ["Tiegel", "Pfännchen", "Bratpfannen"]\n')
        self.assertIn("no word of the group", p.stdout)
        p, _ = self.run_with('[[gruppe]]\nwoerter = ["Tiegel", "PFANNE"]\n')
        self.assertEqual((p.returncode, p.stdout), (0, ""))


class TablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = dump()

    def rows(self, view_id):
        return [(r["Zeile"], kind(r), r["Inhalt"]) for r in rows_of(self.tables, view_id)]

    def test_simple_tip_with_picture(self):
        self.assertEqual(self.rows("Pfanne retten"), [
            ("010", "bild", "Pfanne"),
            ("020", "label1", "Pfanne retten"),
            ("030", "label2", "Kategorie:"),
            ("040", "text", "Küche"),
            ("050", "label2", "Du brauchst:"),
            ("060", "zutat", "2\u00a0EL Natron"),
            ("070", "zutat", "1 Tasse Wasser"),
            ("080", "label2", "Und so geht\u2019s:"),
            ("090", "text", "Natron aufstreuen, Wasser dazugeben und aufkochen."),
            ("100", "label2", "Einwirkdauer:"),
            ("110", "text", "Etwa 30 Minuten."),
        ])

    def test_variants_warning_bullets_and_gap(self):
        self.assertEqual(self.rows("Zwei Wege zum Glanz"), [
            ("020", "label1", "Zwei Wege zum Glanz"),
            ("030", "label2", "Vorsicht:"),
            ("040", "text", "Nie mit Chlorreiniger mischen."),
            ("050", "label2", "Kategorie:"),
            ("060", "text", "• Bad"),
            ("070", "text", "• Küche"),
            ("080", "text", "• Sonstiges"),
            ("090", "label1", "Tipp 1"),
            ("100", "label2", "Du brauchst:"),
            ("110", "zutat", "1 Zitrone"),
            ("120", "label2", "Und so geht\u2019s:"),
            ("130", "text", "Zitrone halbieren und damit abreiben."),
            ("140", "text", "Danach klar nachspülen."),
            ("150", "label1", "Tipp 2"),
            ("160", "label2", "Und so geht\u2019s:"),
            ("170", "text", "Mit warmem Essigwasser abwischen."),
            # luecke = true on wirkungsweise: 180 is left out
            ("190", "label2", "Wirkungsweise:"),
            ("200", "text", "Säure löst Kalk."),
        ])

    def test_two_rooms_get_bullets_and_umlauts(self):
        self.assertEqual(self.rows("Fliesen im Bad und im Flur")[:4], [
            ("020", "label1", "Fliesen im Bad und im Flur"),
            ("030", "label2", "Kategorie:"),
            ("040", "text", "• Bad"),
            ("050", "text", "• Fußböden"),
        ])

    def test_tip_without_sections_and_groups_has_no_rows(self):
        self.assertEqual(self.rows("Mein eigenes Hausmittel"), [])
        ids = [h["ViewID"] for h in self.tables["headers"]]
        self.assertEqual(ids.count("Mein eigenes Hausmittel"), 1)

    def test_records_carry_all_fields_in_table_order(self):
        sys.path.insert(0, str(TOOL.parent))
        import catalogue
        for r in self.tables["rows"]:
            self.assertEqual(list(r), catalogue.ROW_FIELDS)
        for g in self.tables["groups"]:
            self.assertEqual(list(g), catalogue.GROUP_FIELDS)
        for h in self.tables["headers"]:
            if h["ViewID"] != "BewertungsView":
                self.assertEqual(list(h), catalogue.HEADER_FIELDS)

    def test_header_order_and_fields(self):
        got = [(h["ViewGruppeID"], h["ViewID"]) for h in self.tables["headers"]]
        tips = ["Pfanne retten", "Zwei Wege zum Glanz", "Fliesen im Bad und im Flur",
                "Mein eigenes Hausmittel"]
        self.assertEqual(got, [
            # fixed order first, then further general files by name
            ("AllgemeineTexte", "Impressum"),
            ("AllgemeineTexte", "BewertungsView"),
            ("AllgemeineTexte", "Startseite"),
            ("AllgemeineTexte", "Anhang"),
            # room groups in groups.toml order: Bad, Fussboeden, Moebel, Kueche, Sonstiges
            ("Bad", "Zwei Wege zum Glanz"),
            ("Bad", "Fliesen im Bad und im Flur"),
            ("Fussboeden", "Fliesen im Bad und im Flur"),
            ("Kueche", "Pfanne retten"),
            ("Kueche", "Zwei Wege zum Glanz"),
            ("Sonstiges", "Zwei Wege zum Glanz"),
        ] + [("AlleHausmittel", t) for t in tips])
        by = {(h["ViewGruppeID"], h["ViewID"]): h for h in self.tables["headers"]}
        self.assertNotIn("NachBewertung", by[("AllgemeineTexte", "BewertungsView")])
        imp = by[("AllgemeineTexte", "Impressum")]
        self.assertEqual((imp["ZurueckButton"], imp["NoAds"], imp["Notizen"]), ("x", "x", ""))
        self.assertEqual(by[("AllgemeineTexte", "Anhang")]["ViewSubtitel"], "Zusatzseite")
        tip = by[("Kueche", "Zwei Wege zum Glanz")]
        self.assertEqual(tip, {**dict.fromkeys(tip, ""), "ViewID": "Zwei Wege zum Glanz",
                               "ViewTitel": "Zwei Wege zum Glanz", "ViewGruppeID": "Kueche",
                               "Notizen": "x", "Favoriten": "x", "ZurueckButton": "x",
                               "NachBewertung": "x"})
        self.assertEqual(by[("AlleHausmittel", "Pfanne retten")]["NachBewertung"], "")

    def test_general_rows_come_first_in_entry_order(self):
        order = []
        for r in self.tables["rows"]:
            if not order or order[-1] != r["ViewID"]:
                order.append(r["ViewID"])
        self.assertEqual(order, ["Impressum", "BewertungsView", "Startseite",
                                 "Pfanne retten", "Zwei Wege zum Glanz",
                                 "Fliesen im Bad und im Flur"])

    def test_english_tables_are_empty(self):
        self.assertEqual(dump(lang="en"), {"groups": [], "headers": [], "rows": [], "intervals": []})

    def test_suggested_intervals_are_dumped_with_their_tip(self):
        self.assertEqual(dump()["intervals"], [{"ViewID": "Fliesen im Bad und im Flur", "Intervall": "3m"}])


def find_compiler():
    for name in (os.environ.get("CXX"), "c++", "g++", "clang++"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


PRINT_MAIN = r"""
#include "CatalogueData.h"
#include <cstdio>
using namespace blinkwerk::catalogue;
static void table(const char *name, const RawTable &t) {
    for (int i = 0; i < t.count; ++i)
        for (unsigned f = 0; f < t.records[i].count; ++f)
            std::printf("%s\x1f%d\x1f%s\x1f%s\x1e", name, i, t.text(t.field(t.records[i], f).name),
                        t.text(t.field(t.records[i], f).value));
}
int main() {
    table("groups", groupsDe); table("headers", headersDe); table("rows", rowsDe);
    std::printf("en\x1f%d\x1f%d\x1f%d\x1e", groupsEn.count, headersEn.count, rowsEn.count);
    for (int i = 0; i < pictureCount; ++i)
        std::printf("pic\x1f%s\x1f%s\x1f%d\x1f%d\x1e", pictures[i].name, pictures[i].resource,
                    pictures[i].width, pictures[i].height);
    for (int i = 0; i < appCount; ++i)
        std::printf("app\x1f%s\x1f%s\x1f%s\x1e", apps[i].AppBeschreibung, apps[i].AppID, apps[i].SkuLite);
    return 0;
}
"""


class GenerateTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.out = Path(self._tmp.name)

    def tearDown(self):
        self._tmp.cleanup()

    def test_pictures_txt_has_raster_sizes(self):
        p = run_tool("generate", "--out", str(self.out))
        self.assertEqual(p.returncode, 0, p.stderr)
        assets = GOOD / "assets"
        self.assertEqual((self.out / "pictures.txt").read_text(encoding="utf-8").splitlines(), [
            f"Pfanne;{assets / 'pfanne.svg'};1080;1080",
            f"Banner;{assets / 'banner.svg'};1080;716",     # viewBox 300x199 -> 716.4
            f"Schmal;{assets / 'schmal.svg'};1080;3240",    # width/height attributes, no viewBox
        ])

    def test_generated_source_compiles_and_holds_the_dumped_tables(self):
        cxx = find_compiler()
        if not cxx:
            self.skipTest("no C++ compiler")
        p = run_tool("generate", "--out", str(self.out))
        self.assertEqual(p.returncode, 0, p.stderr)
        (self.out / "main.cpp").write_text(PRINT_MAIN, encoding="utf-8")
        exe = self.out / "print"
        c = subprocess.run([cxx, "-std=c++20", "-Wall", "-Wextra", "-Werror",
                            "-I", str(REPO / "src" / "Content"),
                            str(self.out / "catalogue_data.cpp"), str(self.out / "main.cpp"),
                            "-o", str(exe)], capture_output=True, text=True)
        self.assertEqual(c.returncode, 0, c.stderr)
        got = subprocess.run([str(exe)], capture_output=True).stdout.decode("utf-8")

        tables = dump()
        want = []
        for name in ("groups", "headers", "rows"):
            for i, rec in enumerate(tables[name]):
                want += [f"{name}\x1f{i}\x1f{k}\x1f{v}" for k, v in rec.items()]
        want.append("en\x1f0\x1f0\x1f0")
        want += ["pic\x1fPfanne\x1f:/pictures/Pfanne.png\x1f1080\x1f1080",
                 "pic\x1fBanner\x1f:/pictures/Banner.png\x1f1080\x1f716",
                 "pic\x1fSchmal\x1f:/pictures/Schmal.png\x1f1080\x1f3240",
                 "app\x1fBlinkwerk\x1fTAVO\x1f",
                 "app\x1fFleckenfuchs\x1fFLFU\x1fde.fendrami.fleckenfuchs.lite",
                 "app\x1f\x1f\x1f"]
        self.assertEqual(got.split("\x1e")[:-1], want)
        # quotes, backslash, newline, tab and "??=" survive the round trip
        self.assertIn("Zitat: „Sauber“ – mit \"Anführung\", Backslash \\ und\nZeilenumbruch\t"
                      "und Tab ??= ok.", got)

    def test_only_changed_files_are_rewritten(self):
        tree = FixtureCopy()
        try:
            self.assertEqual(run_tool("generate", "--out", str(self.out), root=tree.root).returncode, 0)
            cpp, txt = self.out / "catalogue_data.cpp", self.out / "pictures.txt"
            before = (cpp.stat().st_mtime_ns, txt.stat().st_mtime_ns)
            time.sleep(0.05)
            tree.edit(PFANNE, None, "# nur ein Kommentar\n")
            run_tool("generate", "--out", str(self.out), root=tree.root)
            self.assertEqual((cpp.stat().st_mtime_ns, txt.stat().st_mtime_ns), before)
            tree.edit(PFANNE, "Etwa 30 Minuten.", "Etwa eine Stunde.")
            run_tool("generate", "--out", str(self.out), root=tree.root)
            self.assertNotEqual(cpp.stat().st_mtime_ns, before[0])
            self.assertEqual(txt.stat().st_mtime_ns, before[1])
            self.assertIn("Etwa eine Stunde.", cpp.read_text(encoding="utf-8"))
        finally:
            tree.close()


class StatsTest(unittest.TestCase):
    def test_counts_of_the_fixture(self):
        p = run_tool("stats")
        self.assertEqual(p.returncode, 0, p.stderr)
        lines = p.stdout.splitlines()
        for line in [
            "tips: 4", "tips with rows: 3", "rows: 38",
            "pictures used: 1 tips, 1 names: Pfanne",
            "room-group records: Bad 2, Fussboeden 1, Moebel 0, Kueche 2, Sonstiges 1",
            "tips per number of groups: 0: 1, 1: 1, 2: 1, 3: 1",
            "nach_bewertung: 1", "vorsicht: 1", "variants: 1",
            "tips without brauchst: 1",   # the empty tip does not count
            "ingredient rows: 3", "anleitung paragraphs: 5",
            "einwirkdauer sections: 1", "wissenswert sections: 1", "wirkungsweise sections: 1",
            "wissenswert+wirkungsweise paragraphs: 3",
            "highest row number: 200 (Zwei Wege zum Glanz)",
            "tips with luecke: 1",
            "problems in these files: 0",
        ]:
            self.assertIn(line, lines)

    def test_prefix_selects_files(self):
        p = run_tool("stats", "--prefix", "b-")
        self.assertIn("tips: 1", p.stdout.splitlines())
        self.assertIn("rows: 18", p.stdout.splitlines())


@unittest.skipIf(os.environ.get("CATALOGUE_SKIP_REAL_TREE"), "real tree is checked separately")
class RealTreeTest(unittest.TestCase):
    def test_real_catalogue_is_clean(self):
        p = run_tool("check", root=REPO)
        self.assertEqual(p.stdout, "")
        self.assertEqual(p.returncode, 0)


if __name__ == "__main__":
    unittest.main()
