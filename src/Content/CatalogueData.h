#pragma once
// Raw built-in catalogue as compiled into the app. The definitions are
// generated at build time from the sources in catalogue/ by
// tools/catalogue.py; Catalogue turns them into records as they are asked
// for.

namespace blinkwerk::catalogue {

// The tables hold no pointers of their own: fields name their texts by
// offsets into one block of UTF-8 texts, each ending in a NUL, and records
// their fields by position. The program loader has nothing to relocate in
// them, so their pages stay untouched until a record is read; equal texts
// are stored once.
struct RawField {
    unsigned name;   // field name, e.g. "ViewID"
    unsigned value;  // UTF-8 text, "" for a switch that is not set
};

struct RawRecord {
    unsigned first;  // position of its first field in RawTable::fields
    unsigned count;
};

struct RawTable {
    const RawRecord *records;
    int count;
    const RawField *fields;
    const char *texts;

    const RawField &field(const RawRecord &r, unsigned f) const { return fields[r.first + f]; }
    const char *text(unsigned offset) const { return texts + offset; }
};

// Where each entry's shown rows are in its rows table (rows with a ViewID
// and an Inhalt that is not ""), made when the tables are generated: the
// entries sorted by their ViewID's UTF-8 bytes (strcmp's order), entry e's
// rows at positions[e.first .. e.first + e.count), in table order.
struct RawRowIndexEntry {
    unsigned viewID;  // offset into the rows table's texts
    unsigned first;
    unsigned count;
};

struct RawRowIndex {
    const RawRowIndexEntry *entries;
    int count;
    const int *positions;
};

struct RawPicture {
    const char *name;      // registered name used by content rows
    const char *resource;  // Qt resource path of the rasterised picture
    int width;             // natural size in pixels
    int height;
};

// One branch per language; "en" may be empty.
extern const RawTable groupsDe, headersDe, rowsDe;
extern const RawTable groupsEn, headersEn, rowsEn;
// Suggested intervals of the cleaning plan: records {ViewID, Intervall}.
extern const RawTable intervalsDe, intervalsEn;
extern const RawRowIndex rowIndexDe, rowIndexEn;

extern const RawPicture pictures[];
extern const int pictureCount;

// The maker's apps, one row per app, for store links; the last row is empty.
struct RawApp {
    const char *AppBeschreibung;
    const char *AppID;
    const char *SkuFull;
    const char *AppleIDFull;
    const char *SkuLite;
    const char *AppleIDLite;
    const char *SkuAD;
    const char *AppleIDAD;
};

extern const RawApp apps[];
extern const int appCount;

// The search's other words for the same thing: one group per text, its
// words separated by '|'.
extern const char *const thesaurus[];
extern const int thesaurusCount;

}  // namespace blinkwerk::catalogue
