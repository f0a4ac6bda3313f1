#pragma once
// Build constants of the app, the language in force, short interface texts,
// the picture registry and the named lists that choice rows offer.

#include "KeyValueStore.h"
#include "Record.h"

#include <QSize>

namespace blinkwerk {

class MetadatenHandler {
public:
    // Edition of this build: "AD", "FULL" or "LITE".
    static QString appVersion();
    static inline const QString androidShop = QStringLiteral("1");
    static inline const QString appName = QStringLiteral("Blinkwerk");
    static inline const QString appBasisKuerzel = QStringLiteral("TAVO");
    static inline const QString appStandardSprachID = QStringLiteral("de");
    static inline const QString bewertungsDank = QString();
    static inline const QString disclaimer = QStringLiteral("x");
    static constexpr int minViewsVorPrompt = 15;
    static constexpr int minTageCoolDown = 2;

    static const RecordList &appSprachen();
    static const RecordList &notizenText();

    // Store identity of this app's editions, taken from the app table of the
    // catalogue (the row of appBasisKuerzel) so that there is one source.
    // This app's store identifiers, from the app table of the catalogue;
    // tests install their own with ScopedDieseAppIDs.
    struct DieseAppIDs {
        QString full, fullApple, ad, adApple, lite, liteApple;
    };
    class ScopedDieseAppIDs {
    public:
        explicit ScopedDieseAppIDs(DieseAppIDs ids);
        ~ScopedDieseAppIDs();
        ScopedDieseAppIDs(const ScopedDieseAppIDs &) = delete;
        ScopedDieseAppIDs &operator=(const ScopedDieseAppIDs &) = delete;
    };
    static QString dieseAppID();
    static QString dieseAppAppleID();
    static QString dieseAppADID();
    static QString dieseAppADAppleID();
    static QString dieseAppLiteID();
    static QString dieseAppLiteAppleID();
    static inline const QString urlFendramiAppsAD = QStringLiteral("https://www.fendrami.example/apps/ad/");
    static inline const QString urlFendramiAppsFULL = QStringLiteral("https://www.fendrami.example/apps/");

    static QString gibEingestellteSprachID(const KeyValueStore &store);
    // Whether the app has texts (and built-in tables) for a language code:
    // an offered language or one of the notes texts' languages.
    static bool hatSprache(const QString &code);
    static void setzeSystemSprache(KeyValueStore &store, const QString &code);
    static void setzeManuelleSprache(KeyValueStore &store, const QString &code);
    // The named list ("AppSprachen"), empty for an unknown name.
    static RecordList gibListe(const QString &name, const KeyValueStore &store);
    // The record of the language in force of a named text list
    // ("notizenText"); empty when there is none.
    static Record gibTextObjekt(const QString &name, const KeyValueStore &store);

    // More-apps page with campaign parameters.
    static QString gibUrlFendramiApps(const QString &manufacturer);

    // Picture registry: resource URL ("qrc:/pictures/…") of a registered
    // picture, "" for an unknown name.
    static QString bildURL(const QString &name);
    static QSize bildGroesse(const QString &name);  // natural size; invalid when unknown

    // Row functions (dispatcher for row codes the renderer does not run itself).
    static void fuhreFunktionAus(const QString &name, const Record &record, KeyValueStore &store);
    static bool pruefeIstViewIDBewertungsrelevant(const QString &viewID, const KeyValueStore &store);
};

}  // namespace blinkwerk
