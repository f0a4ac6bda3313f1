#include "ActionBarGeometry.h"

namespace blinkwerk {

namespace {

std::optional<QSizeF> group(const QSizeF &pixels, double lu)
{
    if (pixels.width() <= 0 && pixels.height() <= 0)
        return std::nullopt;
    return pixels / lu;
}

QRectF toPixels(const QRectF &r, double lu) { return {r.x() * lu, r.y() * lu, r.width() * lu, r.height() * lu}; }

std::optional<QRectF> toPixels(const std::optional<QRectF> &r, double lu)
{
    return r ? std::optional<QRectF>(toPixels(*r, lu)) : std::nullopt;
}

// Sets `field` to `value`; true when that is a change.
template <typename T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

ActionBarGeometry::ActionBarGeometry(QObject *parent)
    : QObject(parent), m_metrics(skins::ActionBarMetrics::forSkin(QString()))
{
    update();
}

void ActionBarGeometry::setSkin(const QString &v)
{
    if (m_skin == v)
        return;
    m_skin = v;
    m_metrics = skins::ActionBarMetrics::forSkin(v);
    emit inputsChanged();
    update();
}

void ActionBarGeometry::setTitleAlign(const QString &v)
{
    const QString align = v.isEmpty() ? QStringLiteral("center") : v;
    setInput(m_titleAlign, align);
}

void ActionBarGeometry::update()
{
    ++m_computations;
    const double lu = m_lu > 0 ? m_lu : 1;
    skins::ActionBarContent c;
    c.navigation = group(m_navigationSize, lu);
    c.actions = group(m_actionsSize, lu);
    c.titleContent = group(m_titleContentSize, lu);
    c.titleText = m_titleTextSize / lu;
    c.titlePaddingLeft = m_titlePaddingLeft / lu;
    c.titlePaddingRight = m_titlePaddingRight / lu;
    c.titleAlign = m_titleAlign;

    const QSizeF measured = skins::measureActionBar(c, m_metrics) * lu;
    const skins::ActionBarLayout g = skins::layoutActionBar(m_width / lu, m_height / lu, c, m_metrics);

    // Every result first, then the signals: a binding that runs on one of
    // them reads the others already new.
    const bool measuredWidth = assign(m_measured.rwidth(), measured.width());
    const bool measuredHeight = assign(m_measured.rheight(), measured.height());
    const bool background = assign(m_background, toPixels(g.background, lu));
    const bool gradient = assign(m_gradient, toPixels(g.gradient, lu));
    const bool navigation = assign(m_navigation, toPixels(g.navigation, lu));
    const bool actions = assign(m_actions, toPixels(g.actions, lu));
    const bool titleGroup = assign(m_titleGroup, toPixels(g.titleGroup, lu));
    const bool titleContent = assign(m_titleContent, toPixels(g.titleContent, lu));
    const bool titleText = assign(m_titleText, toPixels(g.titleText, lu));
    const bool titleTextRight = assign(m_titleTextRight, g.titleTextAlign == QLatin1String("right"));

    if (measuredWidth)
        emit measuredWidthChanged();
    if (measuredHeight)
        emit measuredHeightChanged();
    if (background)
        emit backgroundChanged();
    if (gradient)
        emit gradientChanged();
    if (navigation)
        emit navigationChanged();
    if (actions)
        emit actionsChanged();
    if (titleGroup)
        emit titleGroupChanged();
    if (titleContent)
        emit titleContentChanged();
    if (titleText)
        emit titleTextChanged();
    if (titleTextRight)
        emit titleTextRightChanged();
}

}  // namespace blinkwerk
