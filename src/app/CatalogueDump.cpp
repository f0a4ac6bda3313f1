#include "CatalogueDump.h"

#include "Content/CatalogueData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace blinkwerk {

namespace {
QJsonArray toJson(const catalogue::RawTable &table)
{
    QJsonArray out;
    for (int i = 0; i < table.count; ++i) {
        QJsonObject record;
        const catalogue::RawRecord &r = table.records[i];
        for (unsigned f = 0; f < r.count; ++f) {
            const catalogue::RawField &field = table.field(r, f);
            record.insert(QString::fromUtf8(table.text(field.name)), QString::fromUtf8(table.text(field.value)));
        }
        out.append(record);
    }
    return out;
}
}  // namespace

QByteArray dumpCatalogue(const QString &language)
{
    static const catalogue::RawTable empty{nullptr, 0, nullptr, ""};
    const bool de = language == QLatin1String("de"), en = language == QLatin1String("en");
    const catalogue::RawTable &groups = de ? catalogue::groupsDe : en ? catalogue::groupsEn : empty;
    const catalogue::RawTable &headers = de ? catalogue::headersDe : en ? catalogue::headersEn : empty;
    const catalogue::RawTable &rows = de ? catalogue::rowsDe : en ? catalogue::rowsEn : empty;
    const catalogue::RawTable &intervals = de ? catalogue::intervalsDe : en ? catalogue::intervalsEn : empty;
    const QJsonObject doc{{QStringLiteral("groups"), toJson(groups)},
                          {QStringLiteral("headers"), toJson(headers)},
                          {QStringLiteral("rows"), toJson(rows)},
                          {QStringLiteral("intervals"), toJson(intervals)}};
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

}  // namespace blinkwerk
