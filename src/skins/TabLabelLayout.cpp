#include "TabLabelLayout.h"

#include "Hyphenation.h"

#include <QFontMetricsF>
#include <cmath>

namespace blinkwerk::skins {

namespace {
qreal widestLine(const QString &text, const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The largest whole pixel size, at most the font's, at which every text's
// widest line fits `width` (0 for none); widths grow with the size.
qreal fittingSize(const QStringList &texts, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, widestLine(text, metrics));
    const qreal asked = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    if (widest <= width)
        return asked;
    // Glyph widths are near proportional to the size; check the candidate
    // and step down until it fits.
    QFont trial = font;
    for (int px = int(std::floor(asked * width / widest)); px > 0; --px) {
        trial.setPixelSize(px);
        const QFontMetricsF m(trial);
        bool all = true;
        for (const QString &text : texts)
            all = all && widestLine(text, m) <= width;
        if (all)
            return px;
        if (px < asked * 0.5)
            break;
    }
    return 0;
}
}  // namespace

QString TabLabelLayout::twoLines(const QString &label, const QFont &font)
{
    const QFontMetricsF metrics(font);
    QString best = label;
    qreal bestWidth = metrics.horizontalAdvance(label);
    const auto consider = [&](const QString &first, const QString &second) {
        const qreal w = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (w < bestWidth) {
            bestWidth = w;
            best = first + u'\n' + second;
        }
    };
    for (qsizetype i = 1; i + 1 < label.size(); ++i)
        if (label.at(i).isSpace())
            consider(label.left(i), label.mid(i + 1));
    if (!label.contains(u' '))
        for (const Hyphenator::Point &p : Hyphenator::german().points(label))
            consider(label.left(p.after) + u'-', label.mid(p.after));
    return best;
}

TabLabelLayout::Result TabLabelLayout::decide(const QStringList &labels, const QFont &font, qreal width,
                                              qreal smallest)
{
    Result r;
    if (labels.isEmpty() || !(width > 0))
        return r;
    const qreal oneLine = fittingSize(labels, font, width);
    if (oneLine > 0 && oneLine >= smallest) {
        r.mode = OneLine;
        r.pixelSize = oneLine;
        r.shown = labels;
        return r;
    }
    // Two lines: only the labels that need them, at the size where the
    // widest of all fits.
    QStringList split;
    for (const QString &label : labels)
        split << twoLines(label, font);
    const qreal twoLine = fittingSize(split, font, width);
    if (twoLine > 0 && twoLine >= smallest) {
        QFont at = font;
        at.setPixelSize(int(twoLine));
        const QFontMetricsF metrics(at);
        r.mode = TwoLines;
        r.pixelSize = twoLine;
        for (qsizetype i = 0; i < labels.size(); ++i)
            r.shown << (metrics.horizontalAdvance(labels.at(i)) <= width ? labels.at(i) : split.at(i));
        return r;
    }
    for (qsizetype i = 0; i < labels.size(); ++i)
        r.shown << QString();
    return r;
}

void TabLabelLayout::setLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    emit inputChanged();
    update();
}

void TabLabelLayout::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit inputChanged();
    update();
}

void TabLabelLayout::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit inputChanged();
    update();
}

void TabLabelLayout::update()
{
    const qreal asked = m_font.pixelSize() > 0 ? m_font.pixelSize() : 0;
    Result r = decide(m_labels, m_font, m_width, asked * kLeastShare);
    if (r.mode == m_result.mode && r.pixelSize == m_result.pixelSize && r.shown == m_result.shown)
        return;
    m_result = std::move(r);
    emit changed();
}

}  // namespace blinkwerk::skins
