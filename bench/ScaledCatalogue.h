#pragma once
// A catalogue k times the built-in German one, made in the benchmark: every
// tip (each header outside "AllgemeineTexte", with its rows) k times, copy c
// under the ViewID "<id>~c" and a title that sorts elsewhere ("<n>. <title>"
// from the second copy on), the groups and the general pages once.

#include "Content/Catalogue.h"

#include <QHash>
#include <QSet>

namespace bench {

struct ScaledTables {
    blinkwerk::RecordList groups, headers, rows;
    int tips = 0;  // headers of "AlleHausmittel"
};

inline ScaledTables scaledCatalogue(int k)
{
    using namespace blinkwerk;
    const Catalogue &de = Catalogue::forLanguage(QStringLiteral("de"));
    ScaledTables out;
    out.groups = de.groups();
    const QString kViewID = QStringLiteral("ViewID"), kTitel = QStringLiteral("ViewTitel"),
                  kGruppe = QStringLiteral("ViewGruppeID");
    QSet<QString> general;
    for (const Record &h : de.headers())
        if (rec::text(h, kGruppe) == QLatin1String("AllgemeineTexte"))
            general.insert(rec::text(h, kViewID));
    QHash<QString, RecordList> rowsOf;
    for (const Record &r : de.rows())
        rowsOf[rec::text(r, kViewID)].append(r);
    for (const Record &r : de.rows())
        out.rows.append(r);
    for (const Record &h : de.headers()) {
        out.headers.append(h);
        out.tips += rec::text(h, kGruppe) == QLatin1String("AlleHausmittel");
    }
    for (int c = 1; c < k; ++c) {
        QSet<QString> copied;
        for (Record h : de.headers()) {
            const QString id = rec::text(h, kViewID);
            if (general.contains(id))
                continue;
            const QString newId = id + QLatin1Char('~') + QString::number(c);
            h.insert(kViewID, newId);
            h.insert(kTitel, QString::number(c + 1) + QStringLiteral(". ") + rec::text(h, kTitel));
            out.tips += rec::text(h, kGruppe) == QLatin1String("AlleHausmittel");
            out.headers.append(h);
            if (copied.contains(id))
                continue;
            copied.insert(id);
            for (Record r : rowsOf.value(id)) {
                r.insert(kViewID, newId);
                out.rows.append(r);
            }
        }
    }
    return out;
}

}  // namespace bench
