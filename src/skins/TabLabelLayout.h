#pragma once
// How the tab bar's labels fit their tabs: one size for all six, on one
// line while that size stays near the one asked for, else on two lines
// (split at a space or a hyphenation point, with its hyphen), else no
// labels at all (icons only; the tabs keep their names for the reader).
// The size asked for carries the text scale; the labels may shrink a
// little below it, never below `smallest`.

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

namespace blinkwerk::skins {

class TabLabelLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY inputChanged)
    // The labels' font at the size asked for (the selected tab's, bold).
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
    // The room of one label across, in pixels.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    Q_PROPERTY(qreal pixelSize READ pixelSize NOTIFY changed)
    // The labels as drawn ("" each when icons only), a line break where two.
    Q_PROPERTY(QStringList shown READ shown NOTIFY changed)
    Q_PROPERTY(int lines READ lines NOTIFY changed)

public:
    enum Mode { OneLine, TwoLines, IconsOnly };
    Q_ENUM(Mode)

    // The least share of the size asked for that labels may shrink to.
    static constexpr double kLeastShare = 0.8;

    struct Result {
        Mode mode = IconsOnly;
        qreal pixelSize = 0;
        QStringList shown;
    };
    // `smallest`: the least pixel size allowed (kLeastShare of the size
    // asked for, where the caller gives nothing smaller).
    static Result decide(const QStringList &labels, const QFont &font, qreal width, qreal smallest);
    // A label on two lines with the narrower widest line: split at a space
    // or at a hyphenation point ("Einkaufs-\nliste"); the label itself when
    // it cannot be split.
    static QString twoLines(const QString &label, const QFont &font);

    explicit TabLabelLayout(QObject *parent = nullptr) : QObject(parent) {}
    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    Mode mode() const { return m_result.mode; }
    qreal pixelSize() const { return m_result.pixelSize; }
    QStringList shown() const { return m_result.shown; }
    int lines() const { return m_result.mode == TwoLines ? 2 : m_result.mode == OneLine ? 1 : 0; }

signals:
    void inputChanged();
    void changed();

private:
    void update();
    QStringList m_labels;
    QFont m_font;
    qreal m_width = 0;
    Result m_result;
};

}  // namespace blinkwerk::skins
