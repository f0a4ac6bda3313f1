#pragma once
// What a screen reader says about content rows beyond their visible text:
// where a link goes, and which row a delete icon removes.

#include "Content/KeyValueStore.h"
#include "Content/Record.h"

#include <QObject>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace blinkwerk {

namespace spoken {
// "E-Mail an …", "Webseite …", "öffnet „Titel“" (an entry), "öffnet die
// Liste „Titel“" (a group), "öffnet den Store" (a store link); "" for a
// row that is no link. Entries and groups are named by their titles.
QString linkTarget(const Record &row, const KeyValueStore &store);
// "„Text“ von der Einkaufsliste löschen".
QString deleteName(const Record &row);
}  // namespace spoken

// The same for QML (singleton "Spoken").
class AccessibleTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Spoken)
    QML_SINGLETON
public:
    explicit AccessibleTexts(const KeyValueStore *store, QObject *parent = nullptr)
        : QObject(parent), m_store(store)
    {
    }
    // The singleton of a QML engine, on the store of the app attached to it.
    static AccessibleTexts *create(QQmlEngine *engine, QJSEngine *);
    Q_INVOKABLE QString linkTarget(const QVariantMap &row) const;
    Q_INVOKABLE QString deleteName(const QVariantMap &row) const { return spoken::deleteName(row); }

private:
    const KeyValueStore *m_store = nullptr;
};

}  // namespace blinkwerk
