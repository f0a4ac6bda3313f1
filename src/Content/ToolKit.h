#pragma once
// Store addresses (Google Play, Amazon Appstore, Apple App Store) for this app,
// its editions and its sibling apps, and the two stored-text operations.

#include "KeyValueStore.h"
#include "Record.h"

namespace blinkwerk {

class ToolKit {
public:
    static inline const QString GooglePlayBasisURL =
        QStringLiteral("https://play.google.com/store/apps/details?id=air.");
    static inline const QString AmazonBasisURL = QStringLiteral("amzn://apps/android?s=");
    static inline const QString AppleBasisURL = QStringLiteral("itms-apps://itunes.apple.com/app/id");
    static inline const QString alleFendramiAppsGoogle =
        QStringLiteral("https://play.google.com/store/apps/developer?id=Fendrami+Apps");
    static inline const QString alleFendramiAppsAmazon = QStringLiteral("amzn://apps/android?s=example.fendrami");
    static inline const QString alleFendramiAppsApple =
        QStringLiteral("itms-apps://itunes.apple.com/artist/fendrami-apps/id90000000000000000000");

    // The sibling-app table (15 rows, the last one empty).
    static const RecordList &appLinkID();

    static QString gibOS(const QString &manufacturer);        // "And" or "iOS"
    static QString gibAppStore(const QString &manufacturer);  // "Goo", "Amz" or "iOS"
    // {appURL: address}; the field is absent when there is no address.
    static Record gibAppURL(const QString &linkKind, const QString &manufacturer);
    // The store page of this app in this edition ("DieseApp"), or "" when
    // the edition has no identifier for the device's store: an address
    // without an app in it leads nowhere.
    static QString gibDieseAppURL(const QString &manufacturer);

    static QString gibGespeichertenText(const QString &key, const KeyValueStore &store);
    static void speicherText(const QString &key, const QString &text, KeyValueStore &store);
};

}  // namespace blinkwerk
