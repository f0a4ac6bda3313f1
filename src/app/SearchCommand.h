#pragma once
#include <QStringList>
namespace blinkwerk {
// The titles the list of all tips shows for a search text, in its order:
// the titles that contain the text, then the further matches, as on a
// fresh install (the tips reserved for raters among them, locked).
QStringList searchAllTips(const QString &text);
}
