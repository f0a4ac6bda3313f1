#include "AccessibleTexts.h"

#include "App_Template.h"
#include "Content/ViewHandler.h"
#include "QmlInstances.h"

#include <QUrl>

namespace blinkwerk {

namespace spoken {

namespace {
QString quoted(const QString &s) { return QStringLiteral("„") + s + QStringLiteral("“"); }
}  // namespace

QString linkTarget(const Record &row, const KeyValueStore &store)
{
    const QString target = rec::text(row, QStringLiteral("Zusatz_Inhalt"));
    if (rec::isX(row, QStringLiteral("Typ_Ext_Link"))) {
        const QUrl url(target);
        if (url.scheme() == QLatin1String("mailto"))
            return QStringLiteral("E-Mail an ") + url.path();
        const QString host = url.host().startsWith(QLatin1String("www.")) ? url.host().mid(4) : url.host();
        return QStringLiteral("Webseite ") + (host.isEmpty() ? target : host);
    }
    const QString intern = rec::text(row, QStringLiteral("Typ_Int_Link"));
    if (intern == QLatin1String("x")) {
        const QString title = rec::text(ViewHandler::gibKopf(target, store), QStringLiteral("ViewTitel"));
        return QStringLiteral("öffnet ") + quoted(title.isEmpty() ? target : title);
    }
    if (intern == QLatin1String("g")) {
        const QString title = rec::text(ViewHandler::gibViewGruppenDetails(target, store), QStringLiteral("ViewGruppeTitel"));
        return QStringLiteral("öffnet die Liste ") + quoted(title.isEmpty() ? target : title);
    }
    if (rec::isX(row, QStringLiteral("Typ_App_Link")))
        return QStringLiteral("öffnet den Store");
    return {};
}

QString deleteName(const Record &row)
{
    return quoted(rec::text(row, QStringLiteral("Inhalt"))) + QStringLiteral(" von der Einkaufsliste löschen");
}

}  // namespace spoken

AccessibleTexts *AccessibleTexts::create(QQmlEngine *engine, QJSEngine *)
{
    App_Template *app = qmlinstances::take<App_Template>(engine);
    return new AccessibleTexts(app ? &app->context()->store() : nullptr);
}

QString AccessibleTexts::linkTarget(const QVariantMap &row) const
{
    return m_store ? spoken::linkTarget(row, *m_store) : QString();
}

}  // namespace blinkwerk
