#pragma once
// The action bar's geometry for QML (ActionBar.qml): the bar hands over
// what it holds (the sizes of its groups and title, in pixels, with `lu`,
// the pixels of one layout unit) and reads back where each part goes.
//
// The bar's inputs change many times while a page is made (each button and
// the title arrive one after another); every change is computed here at
// once, in C++, and only the results that really changed are signalled, so
// that the bindings of the bar's parts run only when their own box moves.
// (Computed from the first input on, while the page is being made too: the
// bar has its height before its buttons are sized by it, so that nothing
// below the bar moves in the first frame's polish.)

#include "ActionBarSkin.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQmlIntegration>

namespace blinkwerk {

class ActionBarGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- in (pixels) ----
    // The bar's own size.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY inputsChanged)
    Q_PROPERTY(qreal lu READ lu WRITE setLu NOTIFY inputsChanged)
    // "ActionBarIOS7_Tablet" or the phone skin.
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY inputsChanged)
    // The groups' natural sizes; a group of size 0 × 0 has no content.
    Q_PROPERTY(QSizeF navigationSize READ navigationSize WRITE setNavigationSize NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF actionsSize READ actionsSize WRITE setActionsSize NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF titleContentSize READ titleContentSize WRITE setTitleContentSize NOTIFY inputsChanged)
    // The title text's natural size.
    Q_PROPERTY(QSizeF titleTextSize READ titleTextSize WRITE setTitleTextSize NOTIFY inputsChanged)
    Q_PROPERTY(qreal titlePaddingLeft READ titlePaddingLeft WRITE setTitlePaddingLeft NOTIFY inputsChanged)
    Q_PROPERTY(qreal titlePaddingRight READ titlePaddingRight WRITE setTitlePaddingRight NOTIFY inputsChanged)
    // "left", "center" or "right".
    Q_PROPERTY(QString titleAlign READ titleAlign WRITE setTitleAlign NOTIFY inputsChanged)

    // ---- out (pixels) ----
    Q_PROPERTY(qreal measuredWidth READ measuredWidth NOTIFY measuredWidthChanged)
    Q_PROPERTY(qreal measuredHeight READ measuredHeight NOTIFY measuredHeightChanged)
    Q_PROPERTY(QRectF background READ background NOTIFY backgroundChanged)
    Q_PROPERTY(QRectF gradient READ gradient NOTIFY gradientChanged)
    Q_PROPERTY(qreal gradientSecondStop READ gradientSecondStop CONSTANT)
    // The boxes of the parts; an absent part has `has…` false and an
    // empty box at 0, 0.
    Q_PROPERTY(bool hasNavigation READ hasNavigation NOTIFY navigationChanged)
    Q_PROPERTY(QRectF navigation READ navigation NOTIFY navigationChanged)
    Q_PROPERTY(bool hasActions READ hasActions NOTIFY actionsChanged)
    Q_PROPERTY(QRectF actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(bool hasTitleGroup READ hasTitleGroup NOTIFY titleGroupChanged)
    Q_PROPERTY(QRectF titleGroup READ titleGroup NOTIFY titleGroupChanged)
    Q_PROPERTY(bool hasTitleContent READ hasTitleContent NOTIFY titleContentChanged)
    Q_PROPERTY(QRectF titleContent READ titleContent NOTIFY titleContentChanged)
    Q_PROPERTY(bool hasTitleText READ hasTitleText NOTIFY titleTextChanged)
    Q_PROPERTY(QRectF titleText READ titleText NOTIFY titleTextChanged)
    // How the text is drawn in its box: true for right-aligned, otherwise
    // left (a centred title is centred by its box).
    Q_PROPERTY(bool titleTextRight READ titleTextRight NOTIFY titleTextRightChanged)

public:
    explicit ActionBarGeometry(QObject *parent = nullptr);

    qreal width() const { return m_width; }
    void setWidth(qreal v) { setInput(m_width, v); }
    qreal height() const { return m_height; }
    void setHeight(qreal v) { setInput(m_height, v); }
    qreal lu() const { return m_lu; }
    void setLu(qreal v) { setInput(m_lu, v); }
    QString skin() const { return m_skin; }
    void setSkin(const QString &v);
    QSizeF navigationSize() const { return m_navigationSize; }
    void setNavigationSize(const QSizeF &v) { setInput(m_navigationSize, v); }
    QSizeF actionsSize() const { return m_actionsSize; }
    void setActionsSize(const QSizeF &v) { setInput(m_actionsSize, v); }
    QSizeF titleContentSize() const { return m_titleContentSize; }
    void setTitleContentSize(const QSizeF &v) { setInput(m_titleContentSize, v); }
    QSizeF titleTextSize() const { return m_titleTextSize; }
    void setTitleTextSize(const QSizeF &v) { setInput(m_titleTextSize, v); }
    qreal titlePaddingLeft() const { return m_titlePaddingLeft; }
    void setTitlePaddingLeft(qreal v) { setInput(m_titlePaddingLeft, v); }
    qreal titlePaddingRight() const { return m_titlePaddingRight; }
    void setTitlePaddingRight(qreal v) { setInput(m_titlePaddingRight, v); }
    QString titleAlign() const { return m_titleAlign; }
    void setTitleAlign(const QString &v);

    qreal measuredWidth() const { return m_measured.width(); }
    qreal measuredHeight() const { return m_measured.height(); }
    QRectF background() const { return m_background; }
    QRectF gradient() const { return m_gradient; }
    qreal gradientSecondStop() const { return skins::kGradientSecondStop; }
    bool hasNavigation() const { return m_navigation.has_value(); }
    QRectF navigation() const { return m_navigation.value_or(QRectF()); }
    bool hasActions() const { return m_actions.has_value(); }
    QRectF actions() const { return m_actions.value_or(QRectF()); }
    bool hasTitleGroup() const { return m_titleGroup.has_value(); }
    QRectF titleGroup() const { return m_titleGroup.value_or(QRectF()); }
    bool hasTitleContent() const { return m_titleContent.has_value(); }
    QRectF titleContent() const { return m_titleContent.value_or(QRectF()); }
    bool hasTitleText() const { return m_titleText.has_value(); }
    QRectF titleText() const { return m_titleText.value_or(QRectF()); }
    bool titleTextRight() const { return m_titleTextRight; }

    // How often the geometry was computed (for tests and measurements).
    int computations() const { return m_computations; }

signals:
    void inputsChanged();
    void measuredWidthChanged();
    void measuredHeightChanged();
    void backgroundChanged();
    void gradientChanged();
    void navigationChanged();
    void actionsChanged();
    void titleGroupChanged();
    void titleContentChanged();
    void titleTextChanged();
    void titleTextRightChanged();

private:
    template <typename T> void setInput(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit inputsChanged();
        update();
    }
    void update();

    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_lu = 1;
    QString m_skin;
    QSizeF m_navigationSize{0, 0};
    QSizeF m_actionsSize{0, 0};
    QSizeF m_titleContentSize{0, 0};
    QSizeF m_titleTextSize{0, 0};
    qreal m_titlePaddingLeft = 0;
    qreal m_titlePaddingRight = 0;
    QString m_titleAlign = QStringLiteral("center");

    int m_computations = 0;
    skins::ActionBarMetrics m_metrics;
    QSizeF m_measured{0, 0};
    QRectF m_background;
    QRectF m_gradient;
    std::optional<QRectF> m_navigation;
    std::optional<QRectF> m_actions;
    std::optional<QRectF> m_titleGroup;
    std::optional<QRectF> m_titleContent;
    std::optional<QRectF> m_titleText;
    bool m_titleTextRight = false;
};

}  // namespace blinkwerk
