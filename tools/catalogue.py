#!/usr/bin/env python3
"""Build tool for Blinkwerk's built-in catalogue.

Reads the TOML sources under catalogue/ and turns them into the three
built-in tables (groups, entry headers, content rows), the picture registry
and the maker's app table.

    catalogue.py generate --out DIR   write catalogue_data.cpp and pictures.txt
    catalogue.py check                validate the sources, one line per problem
    catalogue.py stats [--prefix a-]  counts over the tips (for content authors)
    catalogue.py dump de|en           the three tables as JSON

Every subcommand takes --root DIR (default: the repository this file lives in).
Python 3.11 standard library only.
"""

from __future__ import annotations

import argparse
import itertools
import json
import math
import re
import sys
import tomllib
import xml.etree.ElementTree as ET
from collections import Counter
from dataclasses import dataclass, field
from pathlib import Path

# ---------------------------------------------------------------------------
# Table layout

GROUP_FIELDS = [
    "ViewGruppeID", "ViewGruppeTitel", "SuperGruppe", "NoAds", "Suchfeld",
    "Prompt", "ZurueckButton", "Dynamisch", "MitSubGruppen", "Subtitel",
    "ViewGruppeBeschreibung",
]
HEADER_FIELDS = [
    "ViewID", "ViewTitel", "ViewSubtitel", "ViewGruppeID", "Notizen",
    "Impressum", "Favoriten", "ZurueckButton", "NoAds", "NachBewertung",
    "KeinText", "Dynamisch", "HTML_Fendrami_Apps",
]
ROW_FIELDS = [
    "ViewID", "Zeile", "Inhalt", "Typ_Text", "Typ_Label", "Typ_CB",
    "Typ_Funktion", "Typ_Button", "Typ_App_Link", "Typ_Ext_Link",
    "Typ_Int_Link", "Typ_Bild", "Typ_Eingabe", "Typ_Datum", "Typ_Auswahl",
    "Typ_Einruecken", "Typ_Freilassen", "Zusatz_Inhalt", "Auswahl_Daten",
]
APP_FIELDS = [
    "AppBeschreibung", "AppID", "SkuFull", "AppleIDFull", "SkuLite",
    "AppleIDLite", "SkuAD", "AppleIDAD",
]

GENERAL_GROUP = "AllgemeineTexte"
ALL_TIPS_GROUP = "AlleHausmittel"
# General entries come first, in this order; any other general file follows
# sorted by file name.
GENERAL_ORDER = [
    "Impressum", "Bildverzeichnis", "BewertungsView", "Disclaimer",
    "Merkliste", "weitereFendramiApps", "Startseite",
]

# Room groups a tip may belong to, with the name shown under "Kategorie:".
ROOMS = {
    "Kueche": "Küche",
    "Bad": "Bad",
    "Moebel": "Möbel",
    "Fussboeden": "Fußböden",
    "Sonstiges": "Sonstiges",
}

# Sections of one set, in the order they must appear.
SET_ORDER = ["brauchst", "anleitung", "einwirkdauer", "wissenswert", "wirkungsweise"]
VARIANTS = {"tipp1": "Tipp 1", "tipp2": "Tipp 2"}
HEADINGS = {
    "vorsicht": "Vorsicht:",
    "kategorie": "Kategorie:",
    "brauchst": "Du brauchst:",
    "anleitung": "Und so geht\u2019s:",
    "einwirkdauer": "Einwirkdauer:",
    "wissenswert": "Wissenswert:",
    "wirkungsweise": "Wirkungsweise:",
}
# Allowed number of paragraphs (or ingredients) per section: (min, max).
ITEM_LIMITS = {
    "vorsicht": (1, None),
    "brauchst": (1, 6),
    "anleitung": (1, None),
    "einwirkdauer": (1, 1),
    "wissenswert": (1, 4),
    "wirkungsweise": (1, 3),
}
MAX_TIP_ROW = 220
PICTURE_WIDTH = 1080
APP_LINK_SPECIAL = {"ZFM", "DieseApp", "DieseApp_FULL"}

TIP_KEYS = {"titel", "bild", "gruppen", "nach_bewertung", "abschnitt"}
SECTION_KEYS = {"art", "text", "zutaten", "luecke"}
GENERAL_KEYS = set(HEADER_FIELDS) | {"flags", "ohne", "zeile"}

# Sizes the complete German catalogue must have.
EXPECTED_GROUP_IDS = [
    "AllgemeineTexte", "Favoriten", "AlleHausmittel", "Bad", "Fussboeden",
    "Moebel", "Kueche", "Sonstiges", "AlleGruppen",
]
EXPECTED_GENERAL_ROWS = {
    "Startseite": 14, "Impressum": 16, "Bildverzeichnis": 61, "Disclaimer": 3,
    "BewertungsView": 5, "weitereFendramiApps": 26, "Merkliste": 0,
}
EXPECTED_TIP_PICTURES = sorted("""
    Abfluss Badewanne Besen Brettchen Buegeleisen Couch Duschkabine Duschkopf
    Duschvorhang Fensterputzen Fensterrahmen Fleischwolf Fliesen
    Geschirrspueler Glaeser Glastisch Grill Heller_Teppich Holz Kaffeekanne
    Kaffeemaschine Karaffen Klobuerste Kochloeffel Kuehlschrank Kunststoff
    Kupferbecher Leder Mikrowelle Mixer Muelleimer Parkett Pfanne
    Rattanmoebel Scherben Sieb Silberbesteck Spiegel Spray Staubsauger
    Steinplatten Tastatur Teppichflecken Teppichklopfer Tiere Toaster
    Toilette Vase Verkalkter_Wasserhahn Wasserhahn Wasserkocher
    Zahnputzbecher""".split())
EXPECTED = {
    "groups": 9,
    "header records": 251,
    "content rows": 1380,
    "general entries": 7,
    "general rows": 125,
    "tips": 104,
    "tip rows": 1255,
    "tips with rows": 103,
    "room-group records Kueche": 53,
    "room-group records Bad": 29,
    "room-group records Sonstiges": 26,
    "room-group records Moebel": 17,
    "room-group records Fussboeden": 15,
    "tips in one room group": 77,
    "tips in two room groups": 15,
    "tips in three room groups": 11,
    "tips in no room group": 1,
    "nach_bewertung tips": 5,
    "tips listed without rating": 99,
    "Kueche tips listed without rating": 48,
    "Bad tips listed without rating": 26,
    "Sonstiges tips listed without rating": 22,
    "Moebel tips listed without rating": 17,
    "Fussboeden tips listed without rating": 15,
    "tips with a picture": 67,
    "ingredient rows": 199,
    "tips with \"Vorsicht:\"": 4,
    "\"Einwirkdauer:\" sections": 33,
    "\"Wissenswert:\" sections": 29,
    "\"Wirkungsweise:\" sections": 78,
    "tips without \"Du brauchst:\"": 4,
    "tips with two variants": 5,
    "highest row number in a tip": "220",
    "app rows": 15,
}


class CatalogueError(Exception):
    """A problem that makes generating the tables impossible."""


# ---------------------------------------------------------------------------
# Model

@dataclass
class Problem:
    file: str
    title: str
    message: str
    fatal: bool = False   # generating is impossible while this is unsolved

    def __str__(self) -> str:
        return f"{self.file}: {self.title}: {self.message}"


@dataclass
class Section:
    art: str
    items: list[str]
    luecke: bool = False


@dataclass
class Tip:
    file: str                     # path relative to the root, for messages
    titel: str
    bild: str = ""
    gruppen: list[str] = field(default_factory=list)
    nach_bewertung: bool = False
    sections: list[Section] = field(default_factory=list)
    rows: list[dict] = field(default_factory=list)

    @property
    def label(self) -> str:
        return self.titel or "-"

    def arts(self) -> list[str]:
        return [s.art for s in self.sections]


@dataclass
class General:
    file: str
    view_id: str
    header: dict
    rows: list[dict]


@dataclass
class Picture:
    file: str
    name: str
    svg: Path
    width: int = 0
    height: int = 0


@dataclass
class Catalogue:
    root: Path
    problems: list[Problem] = field(default_factory=list)
    groups: list[dict] = field(default_factory=list)
    generals: list[General] = field(default_factory=list)
    tips: list[Tip] = field(default_factory=list)
    pictures: list[Picture] = field(default_factory=list)
    pictures_known: bool = False   # pictures.toml was there and readable
    apps: list[dict] = field(default_factory=list)
    apps_known: bool = False
    # Groups of words for the same thing, for the search (thesaurus.toml).
    thesaurus: list[list[str]] = field(default_factory=list)
    intervals: list[dict] = field(default_factory=list)   # {ViewID, Intervall}, file order

    def report(self, file: str, title: str, message: str, fatal: bool = False) -> None:
        self.problems.append(Problem(file, title, message, fatal))

    # -- derived tables ----------------------------------------------------

    def group_ids(self) -> list[str]:
        return [g["ViewGruppeID"] for g in self.groups]

    def room_groups(self) -> list[str]:
        """Room groups in groups.toml order (those that tips may use)."""
        return [g for g in self.group_ids() if g in ROOMS]

    def headers(self) -> list[dict]:
        out = [g.header for g in self.generals]
        for room in self.room_groups():
            out += [tip_header(t, room) for t in self.tips if room in t.gruppen]
        out += [tip_header(t, ALL_TIPS_GROUP) for t in self.tips]
        return out

    def rows(self) -> list[dict]:
        out = []
        for g in self.generals:
            out += g.rows
        for t in self.tips:
            out += t.rows
        return out

    def tables(self) -> dict:
        return {"groups": self.groups, "headers": self.headers(), "rows": self.rows()}


def tip_header(tip: Tip, group: str) -> dict:
    h = dict.fromkeys(HEADER_FIELDS, "")
    h.update(ViewID=tip.titel, ViewTitel=tip.titel, ViewGruppeID=group,
             Notizen="x", Favoriten="x", ZurueckButton="x",
             NachBewertung="x" if tip.nach_bewertung else "")
    return h


def make_row(view_id: str, number: int, inhalt: str, **flags: str) -> dict:
    r = dict.fromkeys(ROW_FIELDS, "")
    r.update(ViewID=view_id, Zeile=f"{number:03d}", Inhalt=inhalt, **flags)
    return r


# ---------------------------------------------------------------------------
# Loading

def rel(cat: Catalogue, path: Path) -> str:
    try:
        return path.relative_to(cat.root).as_posix()
    except ValueError:
        return path.as_posix()


def load_toml(cat: Catalogue, path: Path) -> dict | None:
    try:
        with path.open("rb") as f:
            return tomllib.load(f)
    except tomllib.TOMLDecodeError as e:
        cat.report(rel(cat, path), "-", f"TOML syntax error: {e}", fatal=True)
    except OSError as e:
        cat.report(rel(cat, path), "-", f"cannot read: {e.strerror}", fatal=True)
    return None


def is_str_list(value) -> bool:
    return isinstance(value, list) and all(isinstance(v, str) for v in value)


def load_catalogue_file(cat: Catalogue, filename: str):
    """(name for messages, parsed TOML) of a file in catalogue/; the data is
    None (and the problem reported) when the file is missing or broken."""
    path = cat.root / "catalogue" / filename
    name = rel(cat, path)
    if not path.exists():
        cat.report(name, "-", "file is missing")
        return name, None
    return name, load_toml(cat, path)


def load_groups(cat: Catalogue) -> None:
    name, data = load_catalogue_file(cat, "groups.toml")
    if data is None:
        return
    entries = data.get("gruppe", [])
    for key in data:
        if key != "gruppe":
            cat.report(name, "-", f"unknown key '{key}' (expected [[gruppe]] entries)")
    seen = set()
    for i, entry in enumerate(entries if isinstance(entries, list) else []):
        gid = entry.get("ViewGruppeID", "") if isinstance(entry, dict) else ""
        label = gid or f"entry {i + 1}"
        if not isinstance(entry, dict) or not isinstance(gid, str) or not gid:
            cat.report(name, label, "group without ViewGruppeID", fatal=True)
            continue
        record = dict.fromkeys(GROUP_FIELDS, "")
        for key, value in entry.items():
            if key not in GROUP_FIELDS:
                cat.report(name, label, f"unknown field '{key}'")
            elif not isinstance(value, str):
                cat.report(name, label, f"field '{key}' must be a string", fatal=True)
            else:
                record[key] = value
        if gid in seen:
            cat.report(name, label, "duplicate ViewGruppeID")
        seen.add(gid)
        cat.groups.append(record)


def svg_size(path: Path) -> tuple[float, float]:
    """Natural width and height of an SVG, from its viewBox (or width/height)."""
    root = ET.parse(path).getroot()
    box = root.get("viewBox")
    if box:
        parts = [float(p) for p in re.split(r"[\s,]+", box.strip())]
        if len(parts) != 4:
            raise ValueError(f"bad viewBox '{box}'")
        w, h = parts[2], parts[3]
    else:
        def length(attr: str) -> float:
            m = re.match(r"\s*([0-9.]+)\s*(px)?\s*$", root.get(attr) or "")
            if not m:
                raise ValueError(f"no viewBox and no usable {attr}")
            return float(m.group(1))
        w, h = length("width"), length("height")
    if w <= 0 or h <= 0:
        raise ValueError("empty picture size")
    return w, h


def load_pictures(cat: Catalogue) -> None:
    name, data = load_catalogue_file(cat, "pictures.toml")
    if data is None:
        return
    cat.pictures_known = True
    seen = set()
    for i, entry in enumerate(data.get("bild", [])):
        pname = entry.get("name", "")
        label = pname if isinstance(pname, str) and pname else f"bild {i + 1}"
        for key in entry:
            if key not in ("name", "datei", "credit"):
                cat.report(name, label, f"unknown field '{key}'")
        if not isinstance(pname, str) or not re.fullmatch(r"[A-Za-z0-9_]+", pname):
            cat.report(name, label, "picture name must be letters, digits and _", fatal=True)
            continue
        if pname in seen:
            cat.report(name, label, "duplicate picture name")
            continue
        seen.add(pname)
        datei = entry.get("datei", "")
        if not isinstance(datei, str) or not datei:
            cat.report(name, label, "no artwork file (datei)", fatal=True)
            continue
        svg = (cat.root / datei).resolve()
        pic = Picture(name, pname, svg)
        if not svg.is_file():
            cat.report(name, label, f"artwork file {datei} is missing", fatal=True)
        else:
            try:
                w, h = svg_size(svg)
                pic.width = PICTURE_WIDTH
                pic.height = max(1, int(PICTURE_WIDTH * h / w + 0.5))
            except (ET.ParseError, ValueError, TypeError) as e:
                cat.report(name, label, f"cannot read the size of {datei}: {e}", fatal=True)
        cat.pictures.append(pic)


def load_apps(cat: Catalogue) -> None:
    name, data = load_catalogue_file(cat, "apps.toml")
    if data is None:
        return
    cat.apps_known = True
    # The file holds one array of tables ([[app]]); take whichever key it uses.
    lists = [v for v in data.values()
             if isinstance(v, list) and all(isinstance(e, dict) for e in v)]
    if len(lists) != 1 or len(data) != 1:
        cat.report(name, "-", "expected exactly one list of [[app]] entries", fatal=True)
        return
    for i, entry in enumerate(lists[0]):
        record = dict.fromkeys(APP_FIELDS, "")
        for key, value in entry.items():
            if key not in APP_FIELDS:
                cat.report(name, f"app {i + 1}", f"unknown field '{key}'")
            elif not isinstance(value, str):
                cat.report(name, f"app {i + 1}", f"field '{key}' must be a string", fatal=True)
            else:
                record[key] = value
        cat.apps.append(record)


# Codes of the cleaning plan's intervals (the app knows the same set).
INTERVALS = ["1w", "2w", "1m", "3m", "6m", "1j"]
INTERVALS_FILE = "catalogue/intervals.toml"


def load_intervals(cat: Catalogue) -> None:
    """The suggested intervals (optional file: without it no tip has one)."""
    path = cat.root / INTERVALS_FILE
    if not path.exists():
        return
    data = load_toml(cat, path)
    if data is None:
        return
    table = data.get("intervall")
    if set(data) != {"intervall"} or not isinstance(table, dict):
        cat.report(INTERVALS_FILE, "-", "expected exactly one table [intervall]", fatal=True)
        return
    for title, code in table.items():
        if not isinstance(code, str) or code not in INTERVALS:
            cat.report(INTERVALS_FILE, title, f"interval must be one of {', '.join(INTERVALS)}, not {code!r}")
            continue
        cat.intervals.append({"ViewID": title, "Intervall": code})


def load_general(cat: Catalogue, path: Path) -> General | None:
    name = rel(cat, path)
    data = load_toml(cat, path)
    if data is None:
        return None
    view_id = data.get("ViewID", "")
    if not isinstance(view_id, str) or not view_id:
        cat.report(name, "-", "no ViewID", fatal=True)
        return None
    if view_id != path.stem:
        cat.report(name, view_id, f"file name should be {view_id}.toml")
    header = dict.fromkeys(HEADER_FIELDS, "")
    header["ViewGruppeID"] = GENERAL_GROUP
    for key, value in data.items():
        if key not in GENERAL_KEYS:
            cat.report(name, view_id, f"unknown key '{key}'")
        elif key in HEADER_FIELDS:
            if key == "ViewGruppeID" and value != GENERAL_GROUP:
                cat.report(name, view_id, f"general entries belong to {GENERAL_GROUP}")
            elif not isinstance(value, str):
                cat.report(name, view_id, f"'{key}' must be a string", fatal=True)
            else:
                header[key] = value
    for key in ("flags", "ohne"):
        value = data.get(key, [])
        if not is_str_list(value):
            cat.report(name, view_id, f"'{key}' must be a list of header field names", fatal=True)
            continue
        for f in value:
            if f not in HEADER_FIELDS or f in ("ViewID", "ViewGruppeID"):
                cat.report(name, view_id, f"'{key}' names unknown header field '{f}'")
            elif key == "flags":
                header[f] = "x"
            else:
                header.pop(f, None)
    rows = []
    last = 0
    zeilen = data.get("zeile", [])
    if not isinstance(zeilen, list) or not all(isinstance(z, dict) for z in zeilen):
        cat.report(name, view_id, "'zeile' must be a list of [[zeile]] tables", fatal=True)
        zeilen = []
    for z in zeilen:
        row = dict.fromkeys(ROW_FIELDS, "")
        row["ViewID"] = view_id
        zeile = z.get("Zeile", "")
        where = f"row {zeile or '?'}"
        for key, value in z.items():
            if key not in ROW_FIELDS:
                cat.report(name, view_id, f"{where}: unknown field '{key}'")
            elif not isinstance(value, str):
                cat.report(name, view_id, f"{where}: '{key}' must be a string", fatal=True)
            elif key == "ViewID" and value != view_id:
                cat.report(name, view_id, f"{where}: ViewID '{value}' differs from the entry's")
            else:
                row[key] = value
        if not isinstance(zeile, str) or not re.fullmatch(r"\d{3}", zeile):
            cat.report(name, view_id, f"{where}: Zeile must be three digits")
        elif int(zeile) <= last:
            cat.report(name, view_id, f"{where}: row numbers must rise")
        else:
            last = int(zeile)
        rows.append(row)
    return General(name, view_id, header, rows)


def load_generals(cat: Catalogue) -> None:
    files = sorted((cat.root / "catalogue" / "general").glob("*.toml"))
    loaded = [g for g in (load_general(cat, p) for p in files) if g]
    rank = {v: i for i, v in enumerate(GENERAL_ORDER)}
    # stable: fixed order first, the rest keeps its file-name order
    loaded.sort(key=lambda g: rank.get(g.view_id, len(rank)))
    cat.generals = loaded


def load_tip(cat: Catalogue, path: Path) -> Tip | None:
    name = rel(cat, path)
    data = load_toml(cat, path)
    if data is None:
        return None
    titel = data.get("titel", "")
    if not isinstance(titel, str) or not titel.strip():
        cat.report(name, "-", "no titel", fatal=True)
        titel = ""
    tip = Tip(name, titel)
    label = tip.label

    def bad(msg: str, fatal: bool = False) -> None:
        cat.report(name, label, msg, fatal)

    for key in data:
        if key not in TIP_KEYS:
            bad(f"unknown key '{key}'")
    bild = data.get("bild", "")
    if not isinstance(bild, str):
        bad("bild must be a picture name", fatal=True)
    else:
        tip.bild = bild
    gruppen = data.get("gruppen", [])
    if not is_str_list(gruppen):
        bad("gruppen must be a list of group IDs", fatal=True)
    else:
        for g in gruppen:
            if g not in ROOMS:
                bad(f"unknown group '{g}' (tips may use {', '.join(ROOMS)})")
            elif g in tip.gruppen:
                bad(f"group '{g}' listed twice")
            else:
                tip.gruppen.append(g)
    nb = data.get("nach_bewertung", False)
    if not isinstance(nb, bool):
        bad("nach_bewertung must be true or false", fatal=True)
    else:
        tip.nach_bewertung = nb

    sections = data.get("abschnitt", [])
    if not isinstance(sections, list) or not all(isinstance(s, dict) for s in sections):
        bad("'abschnitt' must be a list of [[abschnitt]] tables", fatal=True)
        sections = []
    for i, s in enumerate(sections, 1):
        art = s.get("art", "")
        where = f"section {i} ({art})" if isinstance(art, str) and art else f"section {i}"
        for key in s:
            if key not in SECTION_KEYS:
                bad(f"{where}: unknown key '{key}'")
        if not isinstance(art, str) or not art:
            bad(f"{where}: no art", fatal=True)
            continue
        if art not in ITEM_LIMITS and art not in VARIANTS:
            bad(f"{where}: unknown section '{art}'", fatal=True)
            continue
        luecke = s.get("luecke", False)
        if not isinstance(luecke, bool):
            bad(f"{where}: luecke must be true or false")
            luecke = False
        items: list[str] = []
        if art in VARIANTS:
            for key in ("text", "zutaten"):
                if key in s:
                    bad(f"{where}: a variant marker has no '{key}'")
        else:
            key, other = ("zutaten", "text") if art == "brauchst" else ("text", "zutaten")
            if other in s:
                bad(f"{where}: uses '{other}', expected '{key}'")
            value = s.get(key, s.get(other, []))
            if not is_str_list(value):
                bad(f"{where}: '{key}' must be a list of strings", fatal=True)
                value = []
            items = value
            lo, hi = ITEM_LIMITS[art]
            what = "ingredients" if art == "brauchst" else "paragraphs"
            if len(items) < lo or (hi is not None and len(items) > hi):
                allowed = f"exactly {lo}" if lo == hi else (f"{lo}–{hi}" if hi else f"at least {lo}")
                bad(f"{where}: {len(items)} {what}, allowed {allowed}")
            for n, item in enumerate(items, 1):
                if not item.strip():
                    bad(f"{where}: {what[:-1]} {n} has empty Inhalt")
        tip.sections.append(Section(art, items, luecke))

    check_section_order(tip, bad)
    if not tip.sections and tip.gruppen:
        bad("has room groups but no sections")
    if tip.bild and not tip.sections and not tip.gruppen:
        bad("bild is set on a tip without rows")
    tip.rows = build_tip_rows(tip)
    return tip


def check_section_order(tip: Tip, bad) -> None:
    """Section grammar: [vorsicht] (set | tipp1 set tipp2 set), where a set is
    brauchst? anleitung einwirkdauer? wissenswert? wirkungsweise?"""
    sets: list[tuple[str, list[str]]] = []   # (label, arts)
    seen_variants: list[str] = []
    for i, art in enumerate(tip.arts()):
        if art == "vorsicht":
            if i != 0:
                bad("vorsicht must be the first section")
            continue
        if art == "tipp1":
            if seen_variants:
                bad("tipp1 must come only once, before tipp2")
            elif sets:
                bad("tipp1 must come before the first set of sections")
            seen_variants.append(art)
            sets.append(("Tipp 1", []))
            continue
        if art == "tipp2":
            if "tipp1" not in seen_variants:
                bad("tipp2 without tipp1 before it")
            elif "tipp2" in seen_variants:
                bad("tipp2 must come only once")
            seen_variants.append(art)
            sets.append(("Tipp 2", []))
            continue
        if not sets:
            sets.append(("", []))
        label, arts = sets[-1]
        where = f" in {label}" if label else ""
        if art in arts:
            bad(f"section {art} appears twice{where}")
        elif arts and SET_ORDER.index(art) < SET_ORDER.index(arts[-1]):
            bad(f"section {art} out of order{where}: must come before {arts[-1]} "
                f"(order: {', '.join(SET_ORDER)})")
        arts.append(art)
    if seen_variants == ["tipp1"]:
        bad("tipp1 without tipp2")
    for label, arts in sets:
        if "anleitung" not in arts:
            bad(f"no anleitung section{' in ' + label if label else ''}")


def build_tip_rows(tip: Tip) -> list[dict]:
    """The content rows of a tip; numbers rise by ten, luecke skips one."""
    if not tip.sections and not tip.gruppen:
        return []
    rows: list[dict] = []
    vid = tip.titel
    number = 10
    if tip.bild:
        rows.append(make_row(vid, 10, tip.bild, Typ_Bild="x"))
    number = 20
    rows.append(make_row(vid, number, tip.titel, Typ_Label="1"))

    def add(inhalt: str, luecke: bool = False, **flags: str) -> None:
        nonlocal number
        number += 20 if luecke else 10
        rows.append(make_row(vid, number, inhalt, **flags))

    sections = list(tip.sections)
    if sections and sections[0].art == "vorsicht":
        s = sections.pop(0)
        add(HEADINGS["vorsicht"], s.luecke, Typ_Label="2")
        for text in s.items:
            add(text, Typ_Text="x")
    if tip.gruppen:
        add(HEADINGS["kategorie"], Typ_Label="2")
        bullet = "• " if len(tip.gruppen) > 1 else ""
        for g in tip.gruppen:
            add(bullet + ROOMS[g], Typ_Text="x")
    for s in sections:
        if s.art in VARIANTS:
            add(VARIANTS[s.art], s.luecke, Typ_Label="1")
            continue
        add(HEADINGS[s.art], s.luecke, Typ_Label="2")
        for text in s.items:
            if s.art == "brauchst":
                add(text, Typ_Text="x", Typ_CB="x", Typ_Funktion="aufMerkliste")
            else:
                add(text, Typ_Text="x")
    return rows


def load_tips(cat: Catalogue, prefix: str = "") -> None:
    files = sorted((cat.root / "catalogue" / "tips").glob(f"{prefix}*.toml"))
    cat.tips = [t for t in (load_tip(cat, p) for p in files) if t]


def load(root: Path, prefix: str = "") -> Catalogue:
    cat = Catalogue(root.resolve())
    load_groups(cat)
    load_pictures(cat)
    load_apps(cat)
    load_generals(cat)
    load_tips(cat, prefix)
    load_thesaurus(cat)
    load_intervals(cat)
    return cat


THESAURUS_WORD = re.compile(r"^[A-Za-zÄÖÜäöüß]+(-[A-Za-zÄÖÜäöüß]+)*$")


def load_thesaurus(cat: Catalogue) -> None:
    """thesaurus.toml: [[gruppe]] woerter = [...], each group words for the
    same thing. Optional; a catalogue without it has no other words."""
    path = cat.root / "catalogue" / "thesaurus.toml"
    if not path.exists():
        return
    data = load_toml(cat, path)
    if data is None:
        return
    f = rel(cat, path)
    unknown = set(data) - {"gruppe"}
    if unknown:
        cat.report(f, "thesaurus", f"unknown keys {sorted(unknown)}", fatal=True)
    groups = data.get("gruppe", [])
    if not isinstance(groups, list):
        cat.report(f, "thesaurus", "'gruppe' must be an array of tables", fatal=True)
        return
    for n, g in enumerate(groups, 1):
        words = g.get("woerter") if isinstance(g, dict) else None
        if not is_str_list(words) or set(g) - {"woerter"}:
            cat.report(f, f"gruppe {n}", "needs exactly 'woerter', a list of texts", fatal=True)
            continue
        bad = [w for w in words if not THESAURUS_WORD.match(w) or "|" in w]
        if bad:
            cat.report(f, f"gruppe {n}", f"not single words: {bad}", fatal=True)
            continue
        cat.thesaurus.append(list(words))


def fold_word(word: str) -> str:
    """The search's folding: lower case, no diacritics, ß as ss, and ae, oe,
    ue (not after q) as a, o, u."""
    import unicodedata
    s = "".join(c for c in unicodedata.normalize("NFD", word.lower())
                if unicodedata.category(c) != "Mn").replace("ß", "ss")
    return re.sub(r"(?<!q)ue", "u", re.sub(r"[ao]e", lambda m: m.group(0)[0], s))


# ---------------------------------------------------------------------------
# Cross-checks (links, pictures, IDs)

def check_references(cat: Catalogue) -> None:
    pictures = {p.name: p for p in cat.pictures}
    group_ids = set(cat.group_ids())
    app_ids = {a["AppID"] for a in cat.apps if a["AppID"]}

    # unique IDs over general entries and tips
    owners: dict[str, str] = {}
    for g in cat.generals:
        if g.view_id in owners:
            cat.report(g.file, g.view_id, f"duplicate ViewID (also in {owners[g.view_id]})")
        owners.setdefault(g.view_id, g.file)
    for t in cat.tips:
        if not t.titel:
            continue
        if t.titel in owners:
            cat.report(t.file, t.label, f"duplicate title/ViewID (also in {owners[t.titel]})")
        owners.setdefault(t.titel, t.file)
    view_ids = set(owners)

    tip_titles = {t.titel for t in cat.tips if t.titel}
    for iv in cat.intervals:
        if iv["ViewID"] not in tip_titles:
            cat.report(INTERVALS_FILE, iv["ViewID"], "interval for a tip that does not exist")

    if cat.groups:
        for room in ROOMS:
            if room not in group_ids:
                cat.report("catalogue/groups.toml", room, "room group is missing")

    def picture_ok(file: str, title: str, name: str, where: str) -> None:
        if not cat.pictures_known:
            return
        if name not in pictures:
            cat.report(file, title, f"{where}picture '{name}' is not in pictures.toml")
        elif not pictures[name].svg.is_file():
            cat.report(file, title, f"{where}picture '{name}': its artwork file is missing")

    for t in cat.tips:
        if t.bild:
            picture_ok(t.file, t.label, t.bild, "")
        for r in t.rows:
            if int(r["Zeile"]) > MAX_TIP_ROW:
                cat.report(t.file, t.label,
                           f"row {r['Zeile']} is above {MAX_TIP_ROW:03d} ('{r['Inhalt'][:30]}')")
                break

    for g in cat.generals:
        for r in g.rows:
            where = f"row {r['Zeile']}: "
            if not r["Inhalt"].strip():
                cat.report(g.file, g.view_id, f"{where}empty Inhalt")
            if r["Typ_Bild"]:
                picture_ok(g.file, g.view_id, r["Inhalt"], where)
            link = r["Typ_Int_Link"]
            target = r["Zusatz_Inhalt"] or r["Inhalt"]
            if link == "x" and target not in view_ids:
                cat.report(g.file, g.view_id, f"{where}internal link to unknown ViewID '{target}'")
            elif link == "g" and target not in group_ids:
                cat.report(g.file, g.view_id, f"{where}internal link to unknown group '{target}'")
            elif link not in ("", "x", "g"):
                cat.report(g.file, g.view_id, f"{where}Typ_Int_Link must be 'x' or 'g', not '{link}'")
            if r["Typ_App_Link"] == "x":
                code = r["Zusatz_Inhalt"]
                if code not in APP_LINK_SPECIAL and code not in app_ids:
                    cat.report(g.file, g.view_id, f"{where}app link to unknown app code '{code}'")
            if r["Typ_CB"]:
                cat.report(g.file, g.view_id, f"{where}checkbox rows belong only under \"Du brauchst:\" in tips")

    # every checkbox row must be an ingredient under "Du brauchst:"
    for t in cat.tips:
        heading = ""
        for r in t.rows:
            if r["Typ_Label"] == "2":
                heading = r["Inhalt"]
            if r["Typ_CB"] and (heading != HEADINGS["brauchst"] or r["Typ_Funktion"] != "aufMerkliste"):
                cat.report(t.file, t.label, f"row {r['Zeile']}: checkbox row outside \"Du brauchst:\"")

    if cat.apps_known:
        seen = set()
        for i, a in enumerate(cat.apps, 1):
            if a["AppID"] and a["AppID"] in seen:
                cat.report("catalogue/apps.toml", f"app {i}", f"duplicate AppID '{a['AppID']}'")
            seen.add(a["AppID"])
            if i < len(cat.apps) and not a["AppID"]:
                cat.report("catalogue/apps.toml", f"app {i}", "no AppID (only the last row is empty)")


# ---------------------------------------------------------------------------
# Content checks: what a reader would call wrong and a script can see

# One name per product: ticking an ingredient puts its text on the shopping
# list, so the same product under two names becomes two items there. Each
# entry: the one spelling ingredient rows use, and a pattern that finds every
# spelling of that product.
PRODUCT_NAMES = [
    ("Tafelessig", r"\b(?:Essig(?!essenz)\w*|\w+essig)\b"),
    ("Brennspiritus", r"\b\w*[Ss]piritus\b"),
    ("Zitronensäure (Pulver)", r"\bZitronensäure(?:-\w+|\s*\([^)]*\))?"),
    ("Gebissreinigertablette", r"\bGebissreiniger[\w-]*"),
    ("Haushaltshandschuhe", r"\b\w*(?:Gummi|Haushalts)handschuh\w*"),
    ("Neutralreiniger", r"\bpH-neutral\w*\s+Reiniger\b|\b\w*[Nn]eutralreiniger\b"),
]
PLURALS = {"Gebissreinigertablette": "Gebissreinigertabletten"}

WORD = r"[A-Za-zÄÖÜäöüß]+(?:-[A-Za-zÄÖÜäöüß]+)*"

# Acid next to marble or other calcareous stone: every sentence that names
# the stone must be a warning.
ACID = re.compile(r"essig(?!essenz)|zitronensäure|zitronensaft|\bzitrone\b|\bsäure", re.I)
STONE = re.compile(r"marmor|naturstein|kalkstein|travertin", re.I)
WARNING = re.compile(r"\b(?:nicht|nie|niemals|kein\w*|tabu|greift|greifen|angreif\w*|angegriffen|"
                     r"ätzt|vorsicht|achtung)\b", re.I)

# Two tips whose methods (title and "Und so geht’s:") reach this similarity
# are treated as duplicates. Cosine of tf-idf weighted word stems; the
# duplicates found in the catalogue so far scored 0.43 and more, the closest
# distinct tips (laminate and parquet floors) 0.35.
METHOD_SIMILARITY_LIMIT = 0.40


def ingredient_items(tip: Tip) -> list[str]:
    return [i for s in tip.sections if s.art == "brauchst" for i in s.items]


def tip_texts(tip: Tip) -> list[str]:
    return [i for s in tip.sections if s.art != "brauchst" for i in s.items]


def method_texts(tip: Tip) -> list[str]:
    """The text of each way a tip describes (one, or one per variant)."""
    methods, current = [], []
    for s in tip.sections:
        if s.art in VARIANTS and current:
            methods.append(current)
            current = []
        if s.art == "anleitung":
            current += s.items
    if current:
        methods.append(current)
    return [" ".join(m) for m in methods]


def check_product_names(cat: Catalogue) -> None:
    for t in cat.tips:
        for item in ingredient_items(t):
            for name, pattern in PRODUCT_NAMES:
                for m in re.finditer(pattern, item):
                    if m.group(0) not in (name, PLURALS.get(name)):
                        cat.report(t.file, t.label, f"ingredient '{item}': write '{name}' "
                                   f"instead of '{m.group(0)}' (one name per product)")
    # Beyond the known products: names that differ only by hyphens, blanks,
    # brackets or case ("Zitronensäure-Pulver", "Zitronensäure (Pulver)").
    spellings: dict[str, Counter] = {}
    users: dict[tuple[str, str], list[Tip]] = {}
    for t in cat.tips:
        for item in ingredient_items(t):
            words = re.findall(WORD, item)
            for k in (1, 2):
                for i in range(len(words) - k + 1):
                    surface = " ".join(words[i:i + k])
                    key = re.sub(r"[-\s]", "", surface).lower()
                    spellings.setdefault(key, Counter())[surface] += 1
                    users.setdefault((key, surface), []).append(t)
    for key, counter in spellings.items():
        if len(counter) < 2:
            continue
        usual = sorted(counter, key=lambda s: (-counter[s], s))[0]
        for surface in counter:
            if surface != usual:
                for t in users[(key, surface)]:
                    cat.report(t.file, t.label, f"ingredient spelling '{surface}' differs from "
                               f"'{usual}' used elsewhere (one name per product)")


def check_acid_on_stone(cat: Catalogue) -> None:
    for t in cat.tips:
        uses_acid = any(ACID.search(x) for x in ingredient_items(t) + method_texts(t))
        if not uses_acid:
            continue
        for text in tip_texts(t):
            for sentence in re.split(r"(?<=[.!?])\s+", text):
                if STONE.search(sentence) and not WARNING.search(sentence):
                    cat.report(t.file, t.label, "acid and marble or natural stone without a warning: "
                               f"„{sentence}“")


def stem_weights(texts: list[str]) -> list[dict[str, float]]:
    """Unit tf-idf vectors over crude word stems (first six letters of words
    of four letters or more)."""
    counts = [Counter(w[:6] for w in re.findall(r"[a-zäöüß]+", x.lower()) if len(w) > 3)
              for x in texts]
    df = Counter(w for c in counts for w in c)
    n = len(counts)
    vectors = []
    for c in counts:
        v = {w: (1 + math.log(k)) * math.log(n / df[w]) for w, k in c.items()}
        norm = math.sqrt(sum(x * x for x in v.values())) or 1.0
        vectors.append({w: x / norm for w, x in v.items()})
    return vectors


def check_similar_methods(cat: Catalogue) -> None:
    methods = [(t, t.titel + " " + m) for t in cat.tips for m in method_texts(t)]
    vectors = stem_weights([m for _, m in methods])
    for i, j in itertools.combinations(range(len(methods)), 2):
        a, b = methods[i][0], methods[j][0]
        if a is b:
            continue
        score = sum(x * vectors[j].get(w, 0.0) for w, x in vectors[i].items())
        if score >= METHOD_SIMILARITY_LIMIT:
            cat.report(b.file, b.label, f"method nearly the same as in „{a.titel}“ ({a.file}), "
                       f"similarity {score:.2f}")


# Numbers and their units stay on one line: between them goes a no-break
# space (U+00A0), written "\u00A0" in the sources. Times are the exception:
# the waiting-time timer reads "15 Minuten" with a plain space.
UNITS = r"(?:EL|TL|ml|l|g|kg|cm|mm|°C|%)"
NUMBER = r"(?:\d+(?:[.,]\d+)?|[½¼¾])"
UNIT_AFTER_BLANK = re.compile(rf"(?<![\w.,]){NUMBER}([ \t]+){UNITS}(?![\wÄÖÜäöüß])")
UNIT_SPELLED_OUT = re.compile(
    r"(?<![\w.,])\d+(?:[.,]\d+)?[ \u00a0]+(Litern?|Milliliter|Gramm|Kilogramm|Esslöffel|Teelöffel|"
    r"Zentimeter|Millimeter|Prozent)\b")
UNIT_ABBREVIATION = {"Liter": "l", "Litern": "l", "Milliliter": "ml", "Gramm": "g", "Kilogramm": "kg",
                     "Esslöffel": "EL", "Teelöffel": "TL", "Zentimeter": "cm", "Millimeter": "mm",
                     "Prozent": "%"}
TIME_AFTER_NO_BREAK = re.compile(r"\d[\u00a0\u202f](?:Minuten?|Stunden?|Tagen?|Tage|Wochen?)\b")


def shown_texts(cat: Catalogue):
    """(file, title, where, text) of every text a reader sees, titles aside
    (a tip's title is its ID and is never rewritten)."""
    for t in cat.tips:
        for s in t.sections:
            for item in s.items:
                yield t.file, t.label, s.art, item
    for g in cat.generals:
        for r in g.rows:
            if r["Typ_Text"] or r["Typ_Label"] or r["Typ_Button"]:
                yield g.file, g.view_id, f"row {r['Zeile']}", r["Inhalt"]


def check_unit_spaces(cat: Catalogue) -> None:
    for file, title, where, text in shown_texts(cat):
        for m in UNIT_AFTER_BLANK.finditer(text):
            cat.report(file, title, f"{where}: „{m.group(0)}“ can break between number and unit: "
                       "write a no-break space (\\u00A0)")
        for m in UNIT_SPELLED_OUT.finditer(text):
            cat.report(file, title, f"{where}: „{m.group(0)}“: write the unit as "
                       f"„{UNIT_ABBREVIATION[m.group(1)]}“ (one spelling per unit)")
        if where == "einwirkdauer":
            for m in TIME_AFTER_NO_BREAK.finditer(text):
                cat.report(file, title, f"{where}: „{m.group(0)}“: the timer reads times only "
                           "with a plain space")


# A product on the shopping list is one item only when every ingredient row
# writes it the same way: no qualifier after the name ("Tafelessig (5 %)")
# and liquids in ml or l, not in cups.
PRODUCT_QUALIFIER = re.compile(r"\s*\(")
CUP = re.compile(r"\b(?:Tassen?|Becher)\b")


def check_product_spelling(cat: Catalogue) -> None:
    for t in cat.tips:
        for item in ingredient_items(t):
            for name, _ in PRODUCT_NAMES:
                for spelling in (PLURALS.get(name), name):
                    if not spelling:
                        continue
                    at = item.find(spelling)
                    if at < 0:
                        continue
                    if PRODUCT_QUALIFIER.match(item, at + len(spelling)):
                        cat.report(t.file, t.label, f"ingredient '{item}': nothing after '{name}' "
                                   "in brackets (one spelling per product)")
                    if name in LIQUID_PRODUCTS and CUP.search(item[:at]):
                        cat.report(t.file, t.label, f"ingredient '{item}': measure '{name}' in ml "
                                   "or l, not in cups")
                    break


LIQUID_PRODUCTS = {"Tafelessig", "Brennspiritus", "Neutralreiniger"}

# A text that asks for gloves puts them on the list, or they never reach
# the shopping list.
GLOVES = re.compile(r"(?<!ofen)(?<!topf)handschuh", re.I)   # oven mitts are not bought


def check_gloves_listed(cat: Catalogue) -> None:
    for t in cat.tips:
        if any(GLOVES.search(x) for x in tip_texts(t)) and \
                not any(GLOVES.search(x) for x in ingredient_items(t)):
            cat.report(t.file, t.label, "the text asks for gloves, but no ingredient row lists them")


# Acid next to grout, enamel, zinc or a tap finish other than chrome: every
# sentence that names them must warn or limit ("nur", "nicht", "aussparen" …),
# and a sentence that sends acid onto taps must limit it to chrome.
ACID_SENSITIVE = re.compile(r"fuge|fliese|emaille|verzink|vergoldet|beschichtet|eloxiert", re.I)
TAPS = re.compile(r"armatur", re.I)
CHROME = re.compile(r"chrom", re.I)
LIMIT = re.compile(r"\b(?:nur|ausgenommen|aussparen|ausgespart|meiden|vermeiden|außer|testen|ausprobieren)\b", re.I)
# what carries the acid in a sentence that does not name it
ACID_CARRIER = re.compile(r"\b(?:Lösung|Reiniger|Mischung|Paste|Spray)\b")


def check_acid_limits(cat: Catalogue) -> None:
    for t in cat.tips:
        if not any(ACID.search(x) for x in ingredient_items(t) + method_texts(t)):
            continue
        for text in tip_texts(t):
            for sentence in re.split(r"(?<=[.!?])\s+", text):
                warns = WARNING.search(sentence) or LIMIT.search(sentence)
                if ACID_SENSITIVE.search(sentence) and not warns:
                    cat.report(t.file, t.label, "acid and tiles, grout, enamel or a coated finish without "
                               f"a limit: „{sentence}“")
                applies = ACID.search(sentence) or ACID_CARRIER.search(sentence)
                if TAPS.search(sentence) and applies and not CHROME.search(sentence) and not warns:
                    cat.report(t.file, t.label, "acid on taps without limiting it to chrome: "
                               f"„{sentence}“")


def check_content(cat: Catalogue) -> None:
    check_product_names(cat)
    check_acid_on_stone(cat)
    check_similar_methods(cat)
    check_unit_spaces(cat)
    check_product_spelling(cat)
    check_gloves_listed(cat)
    check_acid_limits(cat)
    check_thesaurus(cat)


def check_thesaurus(cat: Catalogue) -> None:
    """Every group holds two words or more, no word is in two groups, and
    every group leads to tips: one of its words is a word of a tip, or the
    start or end of one (a compound), with at least four letters."""
    f = "catalogue/thesaurus.toml"
    words = {fold_word(w) for t in cat.tips
             for x in [t.titel] + ingredient_items(t) + tip_texts(t)
             for w in re.findall(r"[^\W\d_]+", x)}
    seen: dict[str, int] = {}
    for n, group in enumerate(cat.thesaurus, 1):
        label = f"gruppe {n} ({', '.join(group)})"
        if len(group) < 2:
            cat.report(f, label, "a group needs at least two words")
        for w in group:
            k = fold_word(w)
            if k in seen and seen[k] != n:
                cat.report(f, label, f"„{w}“ is also in group {seen[k]}")
            seen[k] = n

        def leads(w: str) -> bool:
            k = fold_word(w)
            return k in words or (len(k) >= 4 and any(x.startswith(k) or x.endswith(k) for x in words))
        if not any(leads(w) for w in group):
            cat.report(f, label, "no word of the group is in any tip")


def check_pictures_used(cat: Catalogue) -> None:
    """Every registered picture is shown somewhere (a tip or a general entry)."""
    used = {t.bild for t in cat.tips if t.bild}
    used |= {r["Inhalt"] for g in cat.generals for r in g.rows if r["Typ_Bild"]}
    for p in cat.pictures:
        if p.name not in used:
            cat.report("catalogue/pictures.toml", p.name, "picture is never used")


# ---------------------------------------------------------------------------
# Counting

def tip_stats(tips: list[Tip], room_order: list[str] | None = None) -> dict:
    rooms = room_order or list(ROOMS)
    s: dict = {}
    with_rows = [t for t in tips if t.rows]
    s["tips"] = len(tips)
    s["tips with rows"] = len(with_rows)
    s["rows"] = sum(len(t.rows) for t in tips)
    pics = Counter(t.bild for t in tips if t.bild and t.rows)
    s["tips with a picture"] = sum(pics.values())
    s["picture names"] = dict(sorted(pics.items()))
    s["room-group records"] = {r: sum(r in t.gruppen for t in tips) for r in rooms}
    s["room-group records without rating"] = {
        r: sum(r in t.gruppen and not t.nach_bewertung for t in tips) for r in rooms}
    s["tips per number of groups"] = {n: sum(len(t.gruppen) == n for t in tips) for n in range(4)}
    s["group sets"] = dict(sorted(Counter("+".join(t.gruppen) or "(none)" for t in tips).items()))
    s["nach_bewertung"] = sum(t.nach_bewertung for t in tips)
    s["vorsicht"] = sum("vorsicht" in t.arts() for t in tips)
    s["variants"] = sum("tipp1" in t.arts() for t in tips)
    s["tips without brauchst"] = sum(bool(t.sections) and "brauchst" not in t.arts() for t in tips)
    secs = [sec for t in tips for sec in t.sections]
    s["ingredient rows"] = sum(len(x.items) for x in secs if x.art == "brauchst")
    s["anleitung paragraphs"] = sum(len(x.items) for x in secs if x.art == "anleitung")
    for art in ("einwirkdauer", "wissenswert", "wirkungsweise"):
        s[f"{art} sections"] = sum(x.art == art for x in secs)
    s["wissenswert+wirkungsweise paragraphs"] = sum(
        len(x.items) for x in secs if x.art in ("wissenswert", "wirkungsweise"))
    highest = max((int(r["Zeile"]), t.titel) for t in tips for r in t.rows) if s["rows"] else (0, "")
    s["highest row number"] = f"{highest[0]:03d}"
    s["highest row tips"] = sorted(t.titel for t in tips
                                   if t.rows and int(t.rows[-1]["Zeile"]) == highest[0])
    s["tips with luecke"] = sum(any(x.luecke for x in t.sections) for t in tips)
    return s


def check_sizes(cat: Catalogue) -> None:
    headers, rows = cat.headers(), cat.rows()
    ts = tip_stats(cat.tips)
    actual = {
        "groups": len(cat.groups),
        "header records": len(headers),
        "content rows": len(rows),
        "general entries": len(cat.generals),
        "general rows": sum(len(g.rows) for g in cat.generals),
        "tips": ts["tips"],
        "tip rows": ts["rows"],
        "tips with rows": ts["tips with rows"],
        "tips in one room group": ts["tips per number of groups"][1],
        "tips in two room groups": ts["tips per number of groups"][2],
        "tips in three room groups": ts["tips per number of groups"][3],
        "tips in no room group": ts["tips per number of groups"][0],
        "nach_bewertung tips": ts["nach_bewertung"],
        "tips listed without rating": ts["tips"] - ts["nach_bewertung"],
        "tips with a picture": ts["tips with a picture"],
        "ingredient rows": ts["ingredient rows"],
        "tips with \"Vorsicht:\"": ts["vorsicht"],
        "\"Einwirkdauer:\" sections": ts["einwirkdauer sections"],
        "\"Wissenswert:\" sections": ts["wissenswert sections"],
        "\"Wirkungsweise:\" sections": ts["wirkungsweise sections"],
        "tips without \"Du brauchst:\"": ts["tips without brauchst"],
        "tips with two variants": ts["variants"],
        "highest row number in a tip": ts["highest row number"],
        "app rows": len(cat.apps),
    }
    for room in ROOMS:
        actual[f"room-group records {room}"] = ts["room-group records"][room]
    for room in ROOMS:
        actual[f"{room} tips listed without rating"] = ts["room-group records without rating"][room]

    files = {
        "groups": "catalogue/groups.toml", "app rows": "catalogue/apps.toml",
        "header records": "catalogue", "content rows": "catalogue",
        "general entries": "catalogue/general", "general rows": "catalogue/general",
    }
    for key, want in EXPECTED.items():
        if key == "app rows" and not cat.apps_known:
            continue
        got = actual[key]
        if got != want:
            cat.report(files.get(key, "catalogue/tips"), "(sizes)",
                       f"{key}: expected {want}, found {got}")

    if cat.groups and cat.group_ids() != EXPECTED_GROUP_IDS:
        cat.report("catalogue/groups.toml", "(sizes)",
                   f"groups must be {', '.join(EXPECTED_GROUP_IDS)}; found {', '.join(cat.group_ids())}")
    found = {g.view_id: len(g.rows) for g in cat.generals}
    for vid, want in EXPECTED_GENERAL_ROWS.items():
        if vid not in found:
            cat.report("catalogue/general", vid, f"general entry is missing (expected {want} rows)")
        elif found[vid] != want:
            cat.report(f"catalogue/general/{vid}.toml", vid,
                       f"rows: expected {want}, found {found[vid]}")
    used = set(ts["picture names"])
    missing = sorted(set(EXPECTED_TIP_PICTURES) - used)
    extra = sorted(used - set(EXPECTED_TIP_PICTURES))
    if missing:
        cat.report("catalogue/tips", "(sizes)", f"tip pictures never used: {', '.join(missing)}")
    if extra:
        cat.report("catalogue/tips", "(sizes)", f"pictures not meant for tips: {', '.join(extra)}")
    if cat.apps_known and cat.apps and any(cat.apps[-1].values()):
        cat.report("catalogue/apps.toml", f"app {len(cat.apps)}", "the last row must be all empty")


# ---------------------------------------------------------------------------
# Output

def c_string(text: str) -> str:
    """A C++ string literal holding text as UTF-8."""
    out = []
    prev = ""
    for ch in text:
        if ch == "?" and prev == "?":
            out.append("\\?")   # no "??x" trigraph look-alikes
        elif ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append(f"\\{ord(ch):03o}")
        else:
            out.append(ch)
        prev = ch
    return '"' + "".join(out) + '"'


class TextPool:
    """The texts of the generated tables: one block of NUL-terminated UTF-8
    texts, each distinct text once, named by its byte offset."""

    def __init__(self) -> None:
        self.offsets: dict[str, int] = {}
        self.texts: list[str] = []
        self.size = 0

    def offset(self, text: str) -> int:
        at = self.offsets.get(text)
        if at is None:
            at = self.offsets[text] = self.size
            self.texts.append(text)
            self.size += len(text.encode("utf-8")) + 1
        return at

    def render(self, lines: list[str]) -> None:
        lines.append("static const char texts[] =")
        # One literal per text, each ending in its NUL: adjacent literals
        # never run into each other's escapes.
        for text in self.texts:
            lines.append(f"    {c_string(text)[:-1]}\\0\"")
        lines.append("    ;")
        # The offsets above count the bytes of exactly these texts.
        lines.append(f"static_assert(sizeof(texts) == {self.size} + 1);")


def c_table(lines: list[str], name: str, records: list[dict], pool: TextPool) -> None:
    if not records:
        lines.append(f"const RawTable {name} = {{nullptr, 0, nullptr, texts}};")
        return
    fields: list[str] = []
    starts: list[tuple[int, int]] = []
    for rec in records:
        starts.append((len(fields), len(rec)))
        fields += [f"{{{pool.offset(k)}, {pool.offset(v)}}}" for k, v in rec.items()]
    lines.append(f"static const RawField {name}Fields[] = {{")
    for i in range(0, len(fields), 8):
        lines.append("    " + ", ".join(fields[i:i + 8]) + ",")
    lines.append("};")
    lines.append(f"static const RawRecord {name}Records[] = {{")
    for i in range(0, len(starts), 8):
        lines.append("    " + ", ".join(f"{{{a}, {n}}}" for a, n in starts[i:i + 8]) + ",")
    lines.append("};")
    lines.append(f"const RawTable {name} = {{{name}Records, {len(records)}, {name}Fields, texts}};")


def c_row_index(lines: list[str], name: str, rows: list[dict], pool: TextPool) -> None:
    """Where each entry's shown rows are in its rows table (a ViewID and an
    Inhalt that is not ""), by ViewID in the order of its UTF-8 bytes (the
    order of strcmp), each entry's positions in table order."""
    of_view: dict[str, list[int]] = {}
    for i, r in enumerate(rows):
        if "ViewID" not in r or r.get("Inhalt") == "":
            continue
        of_view.setdefault(r["ViewID"], []).append(i)
    if not of_view:
        lines.append(f"const RawRowIndex {name} = {{nullptr, 0, nullptr}};")
        return
    entries: list[str] = []
    positions: list[int] = []
    for view_id in sorted(of_view, key=lambda v: v.encode("utf-8")):
        at = of_view[view_id]
        entries.append(f"{{{pool.offset(view_id)}, {len(positions)}, {len(at)}}}")
        positions += at
    lines.append(f"static const RawRowIndexEntry {name}Entries[] = {{")
    for i in range(0, len(entries), 8):
        lines.append("    " + ", ".join(entries[i:i + 8]) + ",")
    lines.append("};")
    lines.append(f"static const int {name}Positions[] = {{")
    for i in range(0, len(positions), 16):
        lines.append("    " + ", ".join(str(n) for n in positions[i:i + 16]) + ",")
    lines.append("};")
    lines.append(f"const RawRowIndex {name} = {{{name}Entries, {len(entries)}, {name}Positions}};")


def render_cpp(cat: Catalogue) -> str:
    t = cat.tables()
    lines = [
        "// Generated by tools/catalogue.py from catalogue/ -- do not edit.",
        '#include "CatalogueData.h"',
        "",
        "namespace blinkwerk::catalogue {",
        "",
    ]
    pool = TextPool()
    tables: list[str] = []
    c_table(tables, "groupsDe", t["groups"], pool)
    c_table(tables, "headersDe", t["headers"], pool)
    c_table(tables, "rowsDe", t["rows"], pool)
    c_table(tables, "intervalsDe", cat.intervals, pool)
    c_row_index(tables, "rowIndexDe", t["rows"], pool)
    tables.append("")
    for name in ("groupsEn", "headersEn", "rowsEn", "intervalsEn"):
        tables.append(f"const RawTable {name} = {{nullptr, 0, nullptr, texts}};")
    tables.append("const RawRowIndex rowIndexEn = {nullptr, 0, nullptr};")
    pool.render(lines)
    lines.append("")
    lines += tables
    lines.append("")
    lines.append("const RawPicture pictures[] = {")
    for p in cat.pictures:
        lines.append(f"    {{{c_string(p.name)}, {c_string(f':/pictures/{p.name}.png')}, "
                     f"{p.width}, {p.height}}},")
    if not cat.pictures:
        lines.append("    {nullptr, nullptr, 0, 0},")
    lines.append("};")
    lines.append(f"const int pictureCount = {len(cat.pictures)};")
    lines.append("")
    lines.append("const RawApp apps[] = {")
    for a in cat.apps:
        lines.append("    {" + ", ".join(c_string(a[f]) for f in APP_FIELDS) + "},")
    if not cat.apps:
        lines.append("    {" + ", ".join(['""'] * len(APP_FIELDS)) + "},")
    lines.append("};")
    lines.append(f"const int appCount = {len(cat.apps)};")
    lines.append("")
    lines.append("const char *const thesaurus[] = {")
    for g in cat.thesaurus:
        lines.append(f"    {c_string('|'.join(g))},")
    if not cat.thesaurus:
        lines.append("    nullptr,")
    lines.append("};")
    lines.append(f"const int thesaurusCount = {len(cat.thesaurus)};")
    lines.append("")
    lines.append("}  // namespace blinkwerk::catalogue")
    return "\n".join(lines) + "\n"


def render_pictures_txt(cat: Catalogue) -> str:
    return "".join(f"{p.name};{p.svg.as_posix()};{p.width};{p.height}\n" for p in cat.pictures)


def render_dump(cat: Catalogue, lang: str) -> str:
    """One JSON document, one record per line (the app's --dump-catalogue
    prints exactly this)."""
    tables = cat.tables() if lang == "de" else {"groups": [], "headers": [], "rows": []}
    tables["intervals"] = cat.intervals if lang == "de" else []
    parts = ["{"]
    names = list(tables)
    for n, name in enumerate(names):
        parts.append(f'"{name}": [')
        recs = tables[name]
        for i, rec in enumerate(recs):
            parts.append(json.dumps(rec, ensure_ascii=False) + ("," if i < len(recs) - 1 else ""))
        parts.append("]" + ("," if n < len(names) - 1 else ""))
    parts.append("}")
    return "\n".join(parts) + "\n"


def write_if_changed(path: Path, text: str) -> bool:
    data = text.encode("utf-8")
    if path.exists() and path.read_bytes() == data:
        return False
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    tmp.replace(path)
    return True


# ---------------------------------------------------------------------------
# Commands

def cmd_generate(args) -> int:
    cat = load(args.root)
    check_references(cat)
    fatal = [p for p in cat.problems if p.fatal]
    for p in cat.problems:
        if p.fatal:
            print(f"error: {p}", file=sys.stderr)
    if fatal:
        print(f"catalogue.py: {len(fatal)} error(s), nothing generated", file=sys.stderr)
        return 1
    if cat.problems:
        print(f"catalogue.py: warning: {len(cat.problems)} problem(s) in the catalogue, "
              f"run 'tools/catalogue.py check'", file=sys.stderr)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    write_if_changed(out / "catalogue_data.cpp", render_cpp(cat))
    write_if_changed(out / "pictures.txt", render_pictures_txt(cat))
    return 0


def cmd_check(args) -> int:
    cat = load(args.root)
    check_references(cat)
    check_content(cat)
    if not args.no_sizes:
        check_sizes(cat)
        check_pictures_used(cat)
    for p in cat.problems:
        print(p)
    return 1 if cat.problems else 0


def cmd_stats(args) -> int:
    cat = load(args.root, args.prefix)
    check_references(cat)
    s = tip_stats(cat.tips, cat.room_groups() or None)
    out = [f"tips: {s['tips']}",
           f"tips with rows: {s['tips with rows']}",
           f"rows: {s['rows']}"]
    names = ", ".join(f"{n} ×{c}" if c > 1 else n for n, c in s["picture names"].items())
    out.append(f"pictures used: {s['tips with a picture']} tips, "
               f"{len(s['picture names'])} names: {names or '-'}")
    out.append("room-group records: " + ", ".join(
        f"{r} {c}" for r, c in s["room-group records"].items()))
    out.append("  of them without nach_bewertung: " + ", ".join(
        f"{r} {c}" for r, c in s["room-group records without rating"].items()))
    out.append("tips per number of groups: " + ", ".join(
        f"{n}: {c}" for n, c in s["tips per number of groups"].items()))
    out.append("group sets: " + ", ".join(f"{k} {v}" for k, v in s["group sets"].items()))
    for key in ("nach_bewertung", "vorsicht", "variants", "tips without brauchst",
                "ingredient rows", "anleitung paragraphs", "einwirkdauer sections",
                "wissenswert sections", "wirkungsweise sections",
                "wissenswert+wirkungsweise paragraphs"):
        out.append(f"{key}: {s[key]}")
    out.append(f"highest row number: {s['highest row number']}"
               + (f" ({'; '.join(s['highest row tips'])})" if s["highest row tips"] else ""))
    out.append(f"tips with luecke: {s['tips with luecke']}")
    tip_files = {t.file for t in cat.tips}
    prefix_dir = f"catalogue/tips/{args.prefix}"
    own = [p for p in cat.problems if p.file in tip_files or p.file.startswith(prefix_dir)]
    out.append(f"problems in these files: {len(own)}")
    out += [f"  {p}" for p in own]
    print("\n".join(out))
    return 0


def cmd_dump(args) -> int:
    cat = load(args.root)
    fatal = [p for p in cat.problems if p.fatal]
    for p in fatal:
        print(f"error: {p}", file=sys.stderr)
    if fatal:
        return 1
    sys.stdout.buffer.write(render_dump(cat, args.lang).encode("utf-8"))
    return 0


def main(argv: list[str] | None = None) -> int:
    default_root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description="Blinkwerk catalogue tool")
    sub = parser.add_subparsers(dest="command", required=True)

    def add(name: str, func, help_text: str):
        p = sub.add_parser(name, help=help_text)
        p.add_argument("--root", type=Path, default=default_root,
                       help="repository root holding catalogue/ (default: %(default)s)")
        p.set_defaults(func=func)
        return p

    p = add("generate", cmd_generate, "write catalogue_data.cpp and pictures.txt")
    p.add_argument("--out", required=True, help="output directory")
    p = add("check", cmd_check, "validate the catalogue")
    p.add_argument("--no-sizes", action="store_true",
                   help="skip the checks of the complete catalogue's sizes (for small trees)")
    p = add("stats", cmd_stats, "counts over the tips")
    p.add_argument("--prefix", default="", help="only tips whose file name starts with this")
    p = add("dump", cmd_dump, "print the tables as JSON")
    p.add_argument("lang", choices=["de", "en"])
    args = parser.parse_args(argv)
    return args.func(args)


if __name__ == "__main__":
    sys.exit(main())
