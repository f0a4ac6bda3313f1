#include "DesignHandler.h"
#include "Fields.h"

#include <QSize>
#include <cmath>

namespace blinkwerk {

namespace {
const QString kTablet = QStringLiteral("tablet");
const QString kTelefon = QStringLiteral("telefon");
}  // namespace

void DesignHandler::setzteDesignVariablen()
{
    struct Metric {
        const char *name;
        double tablet;
        double telefon;
    };
    static const Metric metrics[] = {
        {"checkboxScale", 1.5, 1},
        {"NavigationButtonScale", 1.5, 1},
        {"ZeilenHoehe", 50, 35},
        {"ButtonHeight", 120, 80},
        {"suchTextHoehe", 105, 70},
        {"NotizenHoehe", 200, 130},
        {"Liste_Titel_fontSize", 80, 40},
        {"Liste_DaD_Titel_fontSize", 80, 40},
        {"Liste_LeereZeile", 10, 5},
        {"Liste_LeereZeileVariabelKlein", 4, 3},
        {"List_Subtitel_Zeilenhoehe", 65, 35},
        {"Liste_TrennLinie", 2, 1},
        {"Liste_loeschIcon_Weite", 83, 74},
        {"HGroup_CB_Padding_Top", 27, 15},
        {"checkboxPaddingLeftOne", 100, 64},
        {"checkboxPaddingLeftTwo", 195, 128},
    };
    tabletDesign.insert(keys::GeraeteKlasse, kTablet);
    telefonDesign.insert(keys::GeraeteKlasse, kTelefon);
    for (const Metric &m : metrics) {
        tabletDesign.insert(QLatin1String(m.name), m.tablet);
        telefonDesign.insert(QLatin1String(m.name), m.telefon);
    }
}

const Record &DesignHandler::gibDesign(const KeyValueStore &store)
{
    const QVariant stored = store.read(keys::GeraeteKlasse);
    if (stored.isValid()) {
        setzteDesignVariablen();
        ausgabeDesing = stored.toString() == kTablet ? tabletDesign : telefonDesign;
    }
    return ausgabeDesing;
}

void DesignHandler::speicherGeraeteklasse(KeyValueStore &store, const QString &klasse)
{
    store.setAndSave(keys::GeraeteKlasse, klasse == kTablet ? kTablet : kTelefon);
}

QString DesignHandler::klassifiziere(QSize pixels, double dpi)
{
    // A screen that reports no usable size or density is taken for the
    // smaller class: 0 dpi would make every phone a tablet.
    if (!(dpi > 0) || !std::isfinite(dpi) || pixels.width() <= 0 || pixels.height() <= 0)
        return kTelefon;
    const double x = pixels.width(), y = pixels.height();
    const double diagonal = std::sqrt(x * x + y * y) / dpi;
    return diagonal > 9.0 ? kTablet : kTelefon;
}

}  // namespace blinkwerk
