#pragma once
// The skins' geometry for QML (singleton "Skins").
// QML hands over pixel sizes together with `lu`, the pixels of one layout
// unit; the skins compute in layout units and the results come back in
// pixels, rectangles as QML rects, absent parts as undefined.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace blinkwerk {

class KeyValueStore;

class SkinGeometry : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Skins)
    QML_SINGLETON
public:
    // `store` holds the device class the scales follow.
    explicit SkinGeometry(const KeyValueStore &store, QObject *parent = nullptr);
    // The singleton Skins of a QML engine, on the store of the app attached to it.
    static SkinGeometry *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QColor lightened(const QColor &colour) const;

    // In: width, height (the frame; 0 = measure only), contentWidth,
    // contentHeight, lu, scale (NavigationButtonScale).
    // Out: measuredWidth, measuredMinWidth, measuredHeight, measuredMinHeight,
    // content, background, shadow, selection, mask, maskRadius, border.
    Q_INVOKABLE QVariantMap spinnerFrame(const QVariantMap &in) const;
    // NavigationButtonScale of the design record for the stored device class.
    Q_INVOKABLE double navigationButtonScale() const;

    Q_INVOKABLE QString buttonGraphic(bool pressed) const;
    Q_INVOKABLE QString tabGraphic(int index, bool pressed, bool selected) const;
    // The ButtonSkin layout numbers in layout units: gap, paddingLeft,
    // paddingRight, paddingTop, paddingBottom, measuredWidth,
    // measuredHeight, cornerSize, borderSize, shadowOffset.
    Q_INVOKABLE QVariantMap buttonMetrics() const;
    // The button label's font: "HelveticaNeue-UltraLight", "HelveticaNeue-
    // Light", "HelveticaNeue", "Helvetica Neue", "Helvetica", "Arial", then
    // the generic sans-serif face, which is the app's own Roboto (as on
    // Android); normal weight.
    Q_INVOKABLE QFont buttonFont(double pixelSize) const;

    // Touch targets (layout units): the least extent a hit area has, and
    // how far a hit area reaches beyond each side of an element drawn
    // `drawn` large along one direction.
    Q_INVOKABLE double touchMinimum() const;
    Q_INVOKABLE double hitOutset(double drawn) const;
    // The width of an action-bar icon button in a bar whose content is
    // `barHeight` high.
    Q_INVOKABLE double actionButtonWidth(double barHeight) const;
    // The content sheet for a window `windowWidth` wide (layout units):
    // {margin, width, x}.
    Q_INVOKABLE QVariantMap contentSheet(double windowWidth, bool tablet) const;

private:
    const KeyValueStore &m_store;
};

}  // namespace blinkwerk
