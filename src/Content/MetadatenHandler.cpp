#include "MetadatenHandler.h"
#include "Fields.h"

#include "CatalogueData.h"
#include "Edition.h"
#include "ToolKit.h"

#include <QHash>

namespace blinkwerk {

namespace {

const catalogue::RawApp *thisAppRow()
{
    for (int i = 0; i < catalogue::appCount; ++i)
        if (MetadatenHandler::appBasisKuerzel == QLatin1String(catalogue::apps[i].AppID))
            return &catalogue::apps[i];
    return nullptr;
}

QString thisApp(const char *catalogue::RawApp::*field)
{
    const catalogue::RawApp *row = thisAppRow();
    return row ? QString::fromUtf8(row->*field) : QString();
}

struct PictureInfo {
    QString url;
    QSize size;
};

const QHash<QString, PictureInfo> &pictureRegistry()
{
    static const QHash<QString, PictureInfo> registry = [] {
        QHash<QString, PictureInfo> map;
        for (int i = 0; i < catalogue::pictureCount; ++i) {
            const catalogue::RawPicture &p = catalogue::pictures[i];
            map.insert(QString::fromUtf8(p.name),
                       {QStringLiteral("qrc") + QString::fromUtf8(p.resource), QSize(p.width, p.height)});
        }
        return map;
    }();
    return registry;
}
}  // namespace

QString MetadatenHandler::appVersion() { return QString::fromLatin1(kAppVersion); }

const RecordList &MetadatenHandler::appSprachen()
{
    static const RecordList list{{{fields::ID, QStringLiteral("de")},
                                  {fields::Titel, QStringLiteral("Deutsch")}}};
    return list;
}

const RecordList &MetadatenHandler::notizenText()
{
    static const RecordList list{
        {{fields::SprachID, QStringLiteral("de")},
         {fields::Ueberschrift, QStringLiteral("Notizen")},
         {fields::PromptText, QStringLiteral("Notizen werden automatisch gespeichert.")}},
        {{fields::SprachID, QStringLiteral("en")},
         {fields::Ueberschrift, QStringLiteral("Notes")},
         {fields::PromptText, QStringLiteral("Notes are saved automatically.")}},
    };
    return list;
}

namespace {
const MetadatenHandler::DieseAppIDs *g_ids = nullptr;
}  // namespace

MetadatenHandler::ScopedDieseAppIDs::ScopedDieseAppIDs(DieseAppIDs ids) { g_ids = new DieseAppIDs(std::move(ids)); }
MetadatenHandler::ScopedDieseAppIDs::~ScopedDieseAppIDs()
{
    delete g_ids;
    g_ids = nullptr;
}

QString MetadatenHandler::dieseAppID() { return g_ids ? g_ids->full : thisApp(&catalogue::RawApp::SkuFull); }
QString MetadatenHandler::dieseAppAppleID() { return g_ids ? g_ids->fullApple : thisApp(&catalogue::RawApp::AppleIDFull); }
QString MetadatenHandler::dieseAppADID() { return g_ids ? g_ids->ad : thisApp(&catalogue::RawApp::SkuAD); }
QString MetadatenHandler::dieseAppADAppleID() { return g_ids ? g_ids->adApple : thisApp(&catalogue::RawApp::AppleIDAD); }
QString MetadatenHandler::dieseAppLiteID() { return g_ids ? g_ids->lite : thisApp(&catalogue::RawApp::SkuLite); }
QString MetadatenHandler::dieseAppLiteAppleID() { return g_ids ? g_ids->liteApple : thisApp(&catalogue::RawApp::AppleIDLite); }

bool MetadatenHandler::hatSprache(const QString &code)
{
    for (const RecordList *list : {&appSprachen(), &notizenText()})
        for (const Record &r : *list)
            if (rec::text(r, list == &appSprachen() ? fields::ID : fields::SprachID) == code)
                return true;
    return false;
}

QString MetadatenHandler::gibEingestellteSprachID(const KeyValueStore &store)
{
    // A manual choice counts when it is a language record of a language the
    // app has texts for; anything else (an empty or unknown code, a value
    // that is no record) would leave every screen blank, and reads as absent.
    const QVariant manual = store.read(keys::ManuelleSprache);
    if (manual.typeId() == QMetaType::QVariantMap) {
        const QVariant code = manual.toMap().value(fields::SprachID);
        if (code.typeId() == QMetaType::QString && hatSprache(code.toString()))
            return code.toString();
    }
    QString answer = appStandardSprachID;
    const QString system = store.read(keys::SystemSprache).toMap().value(fields::SprachID).toString();
    for (const Record &lang : appSprachen())
        if (rec::text(lang, fields::ID) == system)
            answer = system;
    return answer;
}

void MetadatenHandler::setzeSystemSprache(KeyValueStore &store, const QString &code)
{
    store.set(keys::SystemSprache, Record{{fields::SprachID, code}});
}

void MetadatenHandler::setzeManuelleSprache(KeyValueStore &store, const QString &code)
{
    store.set(keys::ManuelleSprache, Record{{fields::SprachID, code}});
}

RecordList MetadatenHandler::gibListe(const QString &name, const KeyValueStore &)
{
    if (name == fields::AppSprachen)
        return appSprachen();
    return {};
}

Record MetadatenHandler::gibTextObjekt(const QString &name, const KeyValueStore &store)
{
    if (name != fields::NotizenText)
        return {};
    const QString lang = gibEingestellteSprachID(store);
    Record result;
    for (const Record &r : notizenText())
        if (rec::text(r, fields::SprachID) == lang)
            result = r;
    return result;
}

QString MetadatenHandler::gibUrlFendramiApps(const QString &manufacturer)
{
    const QString edition = appVersion();
    // Only the paid edition has a page of its own; the free editions (with
    // adverts) share the AD page.
    const QString base = edition == QLatin1String("FULL") ? urlFendramiAppsFULL : urlFendramiAppsAD;
    return base + QStringLiteral("?utm_source=APP&utm_medium=") + appBasisKuerzel +
           QStringLiteral("&utm_content=") + appBasisKuerzel + QLatin1Char('_') + edition +
           QLatin1Char('_') + ToolKit::gibAppStore(manufacturer);
}

QString MetadatenHandler::bildURL(const QString &name)
{
    return pictureRegistry().value(name).url;
}

QSize MetadatenHandler::bildGroesse(const QString &name)
{
    return pictureRegistry().value(name).size;
}

}  // namespace blinkwerk
