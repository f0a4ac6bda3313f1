"""Checks of the real catalogue's general entries, picture credits and app
table that the catalogue tool's size checks do not cover: what the texts
promise must match the catalogue, the credits must meet the licences of the
artwork and the font, and no store identifier may point at a real app."""

import importlib.util
import re
import sys
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent.parent
SYSTEM_APACHE = Path("/usr/share/common-licenses/Apache-2.0")
URL = re.compile(r"https?://[^\s)]*[^\s).,;:]")


def _load_tool():
    spec = importlib.util.spec_from_file_location("catalogue_tool", REPO / "tools" / "catalogue.py")
    module = importlib.util.module_from_spec(spec)
    sys.modules[spec.name] = module          # dataclasses look their module up
    spec.loader.exec_module(module)
    return module


TOOL = _load_tool()
CAT = TOOL.load(REPO)


def general(view_id):
    return next(g for g in CAT.generals if g.view_id == view_id)


def words(text):
    return " ".join(text.split())


class CreditsPageTest(unittest.TestCase):
    rows = general("Bildverzeichnis").rows
    page = "\n".join(r["Inhalt"] for r in rows)

    def test_every_web_address_is_a_link_to_the_address_its_row_names(self):
        linked = set()
        for r in self.rows:
            named = URL.findall(r["Inhalt"])
            with self.subTest(row=r["Zeile"]):
                if named:
                    self.assertEqual(r["Typ_Ext_Link"], "x")
                    self.assertEqual(r["Zusatz_Inhalt"], named[0])
                    linked.add(named[0])
                else:
                    self.assertEqual(r["Typ_Ext_Link"], "")
        # CC BY-SA asks for the licence's address; it and the artwork's origin must be tappable.
        self.assertIn("https://creativecommons.org/licenses/by-sa/4.0/deed.de", linked)
        self.assertIn("https://openmoji.org", linked)

    def test_apache_licence_ships_word_for_word(self):
        start = next(i for i, r in enumerate(self.rows) if "Apache License\nVersion 2.0" in r["Inhalt"])
        shipped = "\n".join(r["Inhalt"] for r in self.rows[start:])
        shipped = shipped[shipped.index("Apache License\nVersion 2.0"):]
        source = (REPO / "assets" / "source" / "material-symbols" / "LICENSE").read_text(encoding="utf-8")
        if SYSTEM_APACHE.is_file():           # the package's copy is the genuine licence
            self.assertEqual(words(source), words(SYSTEM_APACHE.read_text(encoding="utf-8")))
        # the terms, up to their closing line (the appendix only explains how to apply it)
        end = "END OF TERMS AND CONDITIONS"
        self.assertTrue(shipped.endswith(end))
        self.assertEqual(words(shipped), words(source[:source.index(end) + len(end)]))

    def test_each_picture_names_the_licence_of_its_sources_and_every_source_is_credited(self):
        pictures = TOOL.load_toml(CAT, REPO / "catalogue" / "pictures.toml")["bild"]
        for p in pictures:
            credit = p["credit"]
            with self.subTest(picture=p["name"]):
                self.assertEqual("OpenMoji" in credit, "CC BY-SA 4.0" in credit)
                self.assertEqual("Material Symbols" in credit, "Apache License 2.0" in credit)
                for source in re.findall(r"„[^“]+“ \([0-9A-F-]+\)|„[a-z_]+“", credit):
                    self.assertIn(source, self.page)
        self.assertRegex(self.page, r"Roboto[^\n]*Apache License 2\.0")


class RatingAndStartTextsTest(unittest.TestCase):
    def test_start_page_counts_match_the_catalogue(self):
        text = "\n".join(r["Inhalt"] for r in general("Startseite").rows)
        with_rows = [t for t in CAT.tips if t.rows]
        empty = [t for t in CAT.tips if not t.rows]
        locked = [t for t in with_rows if t.nach_bewertung]
        self.assertEqual((len(empty), len(locked)), (1, 5))
        self.assertIn(f"{len(with_rows)} bewährte Hausmittel", text)
        self.assertIn(f"{len(with_rows) - len(locked)} davon kannst du sofort nutzen, fünf weitere", text)
        self.assertIn(f"„{empty[0].titel}“", text)

    def test_rating_texts_name_no_single_store_and_the_same_reward(self):
        reward = "Als Dankeschön schaltest du damit fünf weitere Tipps frei."
        for view_id, zeile in (("BewertungsView", "040"), ("Impressum", "060")):
            text = next(r["Inhalt"] for r in general(view_id).rows if r["Zeile"] == zeile)
            with self.subTest(entry=view_id):
                self.assertNotRegex(text, r"App Store|Google Play|Amazon")
                self.assertTrue(text.endswith(reward), text)


class AppTableTest(unittest.TestCase):
    def test_identifiers_are_fictitious_unique_and_complete(self):
        seen = []
        for a in CAT.apps[:-1]:
            with self.subTest(app=a["AppID"]):
                for field in ("SkuFull", "SkuLite", "SkuAD"):
                    if a[field]:
                        self.assertTrue(a[field].startswith("example.fendrami."), a[field])
                        seen.append(a[field])
                for field in ("AppleIDFull", "AppleIDLite", "AppleIDAD"):
                    if a[field]:
                        self.assertRegex(a[field], r"^\d+$")
                        self.assertGreater(int(a[field]), 2**64)
                        seen.append(a[field])
                # an edition has both identifiers or neither
                for sku, apple in (("SkuFull", "AppleIDFull"), ("SkuLite", "AppleIDLite"), ("SkuAD", "AppleIDAD")):
                    self.assertEqual(bool(a[sku]), bool(a[apple]))
                editions = {e for e in ("SkuLite", "SkuAD") if a[e]}
                if a["AppID"] == "TAVO":
                    self.assertEqual(editions, {"SkuLite", "SkuAD"})   # this app ships all three
                else:
                    self.assertEqual(len(editions), 1)
                self.assertTrue(a["SkuFull"])
        self.assertEqual(len(seen), len(set(seen)))
        self.assertEqual(len(CAT.apps), 15)


if __name__ == "__main__":
    unittest.main()
