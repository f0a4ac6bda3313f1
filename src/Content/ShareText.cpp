#include "ShareText.h"
#include "Fields.h"

#include "ToolKit.h"
#include "ViewHandler.h"

namespace blinkwerk::share {

namespace {
// The item on one line: runs of blanks and line breaks become one blank, as
// QString::simplified() does, but a no-break space (between a number and its
// unit, "2 EL") stays what it is.
QString oneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}
}  // namespace

QString shoppingListText(const QString &title, const RecordList &rows,
                         const std::function<QString(const QString &)> &tipTitle,
                         const std::function<bool(const Record &)> &ticked)
{
    QStringList origins;
    QHash<QString, QStringList> items;
    for (const Record &row : rows) {
        const QString origin = rec::text(row, fields::ViewIDUrsprung);
        if (!items.contains(origin))
            origins.append(origin);
        items[origin].append((ticked(row) ? QStringLiteral("✓ ") : QStringLiteral("• ")) +
                             oneLine(rec::text(row, fields::Inhalt)));
    }
    QString text = title + QLatin1Char('\n');
    for (const QString &origin : origins) {
        const QString name = tipTitle(origin);
        text += QLatin1Char('\n') + (name.isEmpty() ? origin : name) + QLatin1Char('\n');
        for (const QString &item : items.value(origin))
            text += item + QLatin1Char('\n');
    }
    return text;
}

QString shoppingListText(const KeyValueStore &store)
{
    RecordList rows = ViewHandler::gib_View_Inhalte_Aus_Speicher(fields::Merkliste, store);
    ViewHandler::sortiereListe(rows, fields::Zeile, true);
    QString title = rec::text(ViewHandler::gibKopf(fields::Merkliste, store), fields::ViewTitel);
    if (title.isEmpty())
        title = QStringLiteral("Einkaufsliste");
    return shoppingListText(
        title, rows,
        [&](const QString &id) { return rec::text(ViewHandler::gibKopf(id, store), fields::ViewTitel); },
        [&](const Record &row) {
            return ToolKit::gibGespeichertenText(rec::text(row, fields::ViewID) + rec::text(row, fields::Zeile),
                                                 store) == QLatin1String("1");
        });
}

}  // namespace blinkwerk::share
