#pragma once
#include <QByteArray>
#include <QString>
namespace blinkwerk {
// The three built-in tables of a language as JSON:
// {"groups": [...], "headers": [...], "rows": [...]}; empty lists for a
// language the catalogue does not have.
QByteArray dumpCatalogue(const QString &language);
}
