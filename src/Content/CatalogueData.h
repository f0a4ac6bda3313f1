#pragma once
// Raw built-in catalogue as compiled into the app. The definitions are
// generated at build time from the sources in catalogue/ by
// tools/catalogue.py; ViewHandler turns them into records once.

namespace blinkwerk::catalogue {

struct RawField {
    const char *name;   // field name, e.g. "ViewID"
    const char *value;  // UTF-8 text, "" for a switch that is not set
};

struct RawRecord {
    const RawField *fields;
    int count;
};

struct RawTable {
    const RawRecord *records;
    int count;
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

}  // namespace blinkwerk::catalogue
