#include "SkinGeometry.h"

#include "ActionBarSkin.h"
#include "Content/DesignHandler.h"
#include "ControlSkins.h"
#include "TouchTargets.h"
#include "views/App_Template.h"
#include "views/QmlInstances.h"

namespace blinkwerk {

namespace {

double number(const QVariantMap &in, const char *key, double fallback = 0)
{
    const QVariant v = in.value(QLatin1String(key));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

QVariant pixels(const QRectF &r, double lu) { return QRectF(r.x() * lu, r.y() * lu, r.width() * lu, r.height() * lu); }

}  // namespace

SkinGeometry::SkinGeometry(const KeyValueStore &store, QObject *parent) : QObject(parent), m_store(store) {}

SkinGeometry *SkinGeometry::create(QQmlEngine *engine, QJSEngine *)
{
    App_Template *app = qmlinstances::take<App_Template>(engine);
    return app ? new SkinGeometry(app->context()->store()) : nullptr;
}

QColor SkinGeometry::lightened(const QColor &colour) const { return skins::lightened(colour); }

QVariantMap SkinGeometry::spinnerFrame(const QVariantMap &in) const
{
    const double lu = number(in, "lu", 1) > 0 ? number(in, "lu", 1) : 1;
    const auto m = skins::SpinnerFrameMetrics::forScale(number(in, "scale", 1));
    const auto measured =
        skins::measureSpinnerFrame(QSizeF(number(in, "contentWidth"), number(in, "contentHeight")) / lu, m);
    QVariantMap out{
        {QStringLiteral("measuredWidth"), measured.width * lu},
        {QStringLiteral("measuredMinWidth"), measured.minWidth * lu},
        {QStringLiteral("measuredHeight"), measured.height * lu},
        {QStringLiteral("measuredMinHeight"), measured.minHeight * lu},
        {QStringLiteral("border"), m.border * lu},
    };
    const double W = number(in, "width") / lu;
    const double H = number(in, "height") / lu;
    if (W > 0) {
        const auto g = skins::layoutSpinnerFrame(W, H, m);
        out.insert(QStringLiteral("content"), pixels(g.content, lu));
        out.insert(QStringLiteral("background"), pixels(g.background, lu));
        out.insert(QStringLiteral("shadow"), pixels(g.shadow, lu));
        out.insert(QStringLiteral("selection"), pixels(g.selection, lu));
        out.insert(QStringLiteral("mask"), pixels(g.mask, lu));
        out.insert(QStringLiteral("maskRadius"), g.maskRadius * lu);
    }
    return out;
}

double SkinGeometry::navigationButtonScale() const
{
    DesignHandler design;
    return design.gibDesign(m_store).value(QStringLiteral("NavigationButtonScale")).toDouble();
}

QString SkinGeometry::buttonGraphic(bool pressed) const { return skins::buttonGraphic(pressed); }

QString SkinGeometry::tabGraphic(int index, bool pressed, bool selected) const
{
    return skins::tabGraphic(index, pressed, selected);
}

QVariantMap SkinGeometry::buttonMetrics() const
{
    using M = skins::ButtonMetrics;
    return {
        {QStringLiteral("gap"), M::gap},
        {QStringLiteral("paddingLeft"), M::paddingLeft},
        {QStringLiteral("paddingRight"), M::paddingRight},
        {QStringLiteral("paddingTop"), M::paddingTop},
        {QStringLiteral("paddingBottom"), M::paddingBottom},
        {QStringLiteral("measuredWidth"), M::measuredWidth},
        {QStringLiteral("measuredHeight"), M::measuredHeight},
        {QStringLiteral("cornerSize"), M::cornerSize},
        {QStringLiteral("borderSize"), M::borderSize},
        {QStringLiteral("shadowOffset"), M::shadowOffset},
    };
}

QFont SkinGeometry::buttonFont(double pixelSize) const
{
    QFont font;
    font.setFamilies({QStringLiteral("HelveticaNeue-UltraLight"), QStringLiteral("HelveticaNeue-Light"),
                      QStringLiteral("HelveticaNeue"), QStringLiteral("Helvetica Neue"), QStringLiteral("Helvetica"),
                      QStringLiteral("Arial"), QStringLiteral("RobotoRegular")});
    font.setWeight(QFont::Normal);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

double SkinGeometry::touchMinimum() const { return skins::kMinimumTouchTarget; }

double SkinGeometry::hitOutset(double drawn) const { return skins::hitOutset(QSizeF(drawn, drawn)).left(); }

double SkinGeometry::actionButtonWidth(double barHeight) const { return skins::actionButtonSize(barHeight).width(); }

QVariantMap SkinGeometry::contentSheet(double windowWidth, bool tablet) const
{
    const skins::SheetGeometry g = skins::contentSheet(windowWidth, tablet);
    return {{QStringLiteral("margin"), g.margin}, {QStringLiteral("width"), g.width}, {QStringLiteral("x"), g.x}};
}

}  // namespace blinkwerk
