#include "AccessibleTexts.h"

#include "App_Template.h"
#include "Content/Fields.h"
#include "Content/ViewHandler.h"
#include "QmlInstances.h"
#include "Texts.h"

#include <QUrl>

namespace blinkwerk {

namespace spoken {

namespace {
QString text(const char *key, const QString &arg = {})
{
    const QString t = texts::Vorlesen.value(QLatin1String(key)).toString();
    return arg.isNull() ? t : t.arg(arg);
}
}  // namespace

QString linkTarget(const Record &row, const KeyValueStore &store)
{
    const QString target = rec::text(row, fields::ZusatzInhalt);
    if (rec::isX(row, QStringLiteral("Typ_Ext_Link"))) {
        const QUrl url(target);
        if (url.scheme() == QLatin1String("mailto"))
            return text("emailAn", url.path());
        const QString host = url.host().startsWith(QLatin1String("www.")) ? url.host().mid(4) : url.host();
        return text("webseite", host.isEmpty() ? target : host);
    }
    const QString intern = rec::text(row, QStringLiteral("Typ_Int_Link"));
    if (intern == QLatin1String("x")) {
        const QString title = rec::text(ViewHandler::gibKopf(target, store), fields::ViewTitel);
        return text("oeffnetEintrag", title.isEmpty() ? target : title);
    }
    if (intern == QLatin1String("g")) {
        const QString title = rec::text(ViewHandler::gibViewGruppenDetails(target, store), fields::ViewGruppeTitel);
        return text("oeffnetListe", title.isEmpty() ? target : title);
    }
    if (rec::isX(row, QStringLiteral("Typ_App_Link")))
        return text("oeffnetStore");
    return {};
}

QString deleteName(const Record &row)
{
    return text("vonEinkaufslisteLoeschen", rec::text(row, fields::Inhalt));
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
