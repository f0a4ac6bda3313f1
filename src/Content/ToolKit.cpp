#include "ToolKit.h"

#include "CatalogueData.h"
#include "MetadatenHandler.h"

#include <optional>

namespace blinkwerk {

const RecordList &ToolKit::appLinkID()
{
    static const RecordList table = [] {
        RecordList rows;
        for (int i = 0; i < catalogue::appCount; ++i) {
            const catalogue::RawApp &a = catalogue::apps[i];
            rows.append(Record{
                {QStringLiteral("AppBeschreibung"), QString::fromUtf8(a.AppBeschreibung)},
                {QStringLiteral("AppID"), QString::fromUtf8(a.AppID)},
                {QStringLiteral("SkuFull"), QString::fromUtf8(a.SkuFull)},
                {QStringLiteral("AppleIDFull"), QString::fromUtf8(a.AppleIDFull)},
                {QStringLiteral("SkuLite"), QString::fromUtf8(a.SkuLite)},
                {QStringLiteral("AppleIDLite"), QString::fromUtf8(a.AppleIDLite)},
                {QStringLiteral("SkuAD"), QString::fromUtf8(a.SkuAD)},
                {QStringLiteral("AppleIDAD"), QString::fromUtf8(a.AppleIDAD)},
            });
        }
        return rows;
    }();
    return table;
}

QString ToolKit::gibOS(const QString &manufacturer)
{
    return manufacturer.contains(QLatin1String("Android"), Qt::CaseSensitive) ? QStringLiteral("And")
                                                                               : QStringLiteral("iOS");
}

QString ToolKit::gibAppStore(const QString &manufacturer)
{
    if (manufacturer.contains(QLatin1String("Android"), Qt::CaseSensitive))
        return MetadatenHandler::androidShop == QLatin1String("1") ? QStringLiteral("Goo")
                                                                   : QStringLiteral("Amz");
    return QStringLiteral("iOS");
}

Record ToolKit::gibAppURL(const QString &k, const QString &manufacturer)
{
    const QString edition = MetadatenHandler::appVersion();
    const bool full = edition == QLatin1String("FULL");
    const bool lite = edition == QLatin1String("LITE");
    const auto field = [](const Record &r, const char *name) { return rec::text(r, QLatin1String(name)); };
    std::optional<QString> address;

    if (gibOS(manufacturer) == QLatin1String("And")) {
        const bool google = MetadatenHandler::androidShop == QLatin1String("1");
        QString url;
        if (k == QLatin1String("ZFM"))
            url = google ? alleFendramiAppsGoogle : alleFendramiAppsAmazon;
        else
            url = google ? GooglePlayBasisURL : AmazonBasisURL;
        if (k == QLatin1String("DieseApp"))
            url += full ? MetadatenHandler::dieseAppID()
                        : lite ? MetadatenHandler::dieseAppLiteID() : MetadatenHandler::dieseAppADID();
        if (k == QLatin1String("DieseApp_FULL"))
            url += MetadatenHandler::dieseAppID();
        for (const Record &row : appLinkID()) {
            if (field(row, "AppID") != k)
                continue;
            if (full)
                url += field(row, "SkuFull");
            else if (!field(row, "SkuLite").isEmpty())
                url += field(row, "SkuLite");
            else
                url += field(row, "SkuAD");
        }
        address = url;
    } else {
        if (k == QLatin1String("ZFM"))
            address = alleFendramiAppsApple;
        if (k == QLatin1String("DieseApp"))
            address = AppleBasisURL + (full ? MetadatenHandler::dieseAppAppleID()
                                            : lite ? MetadatenHandler::dieseAppLiteAppleID()
                                                   : MetadatenHandler::dieseAppADAppleID());
        if (k == QLatin1String("DieseApp_FULL"))
            address = AppleBasisURL + MetadatenHandler::dieseAppAppleID();
        for (const Record &row : appLinkID()) {
            if (field(row, "AppID") != k)
                continue;
            if (full)
                address = AppleBasisURL + field(row, "AppleIDFull");
            else if (!field(row, "SkuLite").isEmpty())
                address = AppleBasisURL + field(row, "AppleIDLite");
            else
                address = AppleBasisURL + field(row, "AppleIDAD");
        }
    }
    Record result;
    if (address)
        result.insert(QStringLiteral("appURL"), *address);
    return result;
}

QString ToolKit::gibDieseAppURL(const QString &manufacturer)
{
    const QString edition = MetadatenHandler::appVersion();
    const bool full = edition == QLatin1String("FULL");
    const bool lite = edition == QLatin1String("LITE");
    const QString id = gibOS(manufacturer) == QLatin1String("And")
                           ? (full ? MetadatenHandler::dieseAppID()
                                   : lite ? MetadatenHandler::dieseAppLiteID() : MetadatenHandler::dieseAppADID())
                           : (full ? MetadatenHandler::dieseAppAppleID()
                                   : lite ? MetadatenHandler::dieseAppLiteAppleID()
                                          : MetadatenHandler::dieseAppADAppleID());
    if (id.trimmed().isEmpty())
        return {};
    return rec::text(gibAppURL(QStringLiteral("DieseApp"), manufacturer), QStringLiteral("appURL"));
}

QString ToolKit::gibGespeichertenText(const QString &key, const KeyValueStore &store)
{
    const QVariant v = store.read(key);
    return v.isValid() ? v.toString() : QString();
}

void ToolKit::speicherText(const QString &key, const QString &text, KeyValueStore &store)
{
    store.setAndSave(key, text);
}

}  // namespace blinkwerk
