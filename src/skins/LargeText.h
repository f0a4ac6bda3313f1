#pragma once
// A plain text drawn as one picture: headings and other texts whose glyphs
// can be more than 64 device pixels high, and the titles of long lists.
//
// Qt 6.4 draws glyphs up to 64 px from the font engine's cached bitmaps but
// fills larger ones from their outlines anew in every frame (a heading of
// two lines cost several milliseconds of every frame it was in). This item
// lays out its text as Text does (same font, wrapping at its width, design
// metrics, paddings, so the same implicit size and line breaks), draws each
// glyph once with Qt's own painter into a coverage mask that every item
// shares (a small cache bounded in bytes), puts the masks together into one
// picture in its colour and hands that to the scene graph. A later frame
// draws the picture; a change of colour puts the masks together anew.
//
// The software renderer draws such a picture with one blend of its pixels,
// several times faster than it draws the glyphs of a Text one by one (in
// every frame in which the text moves, as the rows of a list do when rows
// above them come or go). Laid-out texts and their pictures are kept in
// caches shared by all items (bounded in entries and bytes), so an item
// that takes a text shown before, as a list's reused rows do, neither
// shapes it nor puts its picture together again.
//
// For plain left-aligned text that wraps at word boundaries, or anywhere if a
// word is longer than the line (Text.Wrap, the default) or only at word
// boundaries (Text.WordWrap, `wrapMode`); text changes, the font (text
// scale), the width and the colour (palette) follow live. A text of more
// lines than `maximumLineCount` is not drawn and says so (`truncated`): its
// place is for a Text that elides it.
//
// Workaround, Qt 6.4: the limit is the raster paint engine's (glyphs above
// QT_MAX_CACHED_GLYPH_SIZE, 64 px, are not taken from the glyph cache; see
// QRasterPaintEngine::shouldDrawCachedGlyphs). Still needed? With a newer
// Qt, draw a heading above 64 px as a plain Text in the group list's frame
// benchmark (bench_group_list, GroupListRow.qml) and compare its render time
// with LargeText's; once Text costs no more, Text can take its place again
// (test_large_text holds the two to the same layout).

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QtQmlIntegration>
#include <limits>

namespace blinkwerk::skins {

class LargeText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY paddingChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    // Text.Wrap or Text.WordWrap (the values of QTextOption::WrapMode).
    Q_PROPERTY(int wrapMode READ wrapMode WRITE setWrapMode NOTIFY wrapModeChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY maximumLineCountChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged)
    // The widest line as laid out at the item's width (paddings not
    // included), as Text's paintedWidth.
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedWidthChanged)

public:
    explicit LargeText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal topPadding() const { return m_padding[0]; }
    qreal leftPadding() const { return m_padding[1]; }
    qreal rightPadding() const { return m_padding[2]; }
    qreal bottomPadding() const { return m_padding[3]; }
    void setTopPadding(qreal p) { setPadding(0, p); }
    void setLeftPadding(qreal p) { setPadding(1, p); }
    void setRightPadding(qreal p) { setPadding(2, p); }
    void setBottomPadding(qreal p) { setPadding(3, p); }
    int lineCount() const { return m_lineCount; }
    int wrapMode() const { return m_wrapMode; }
    void setWrapMode(int mode);
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int lines);
    bool truncated() const { return m_truncated; }
    // The lines as laid out now, each as the reader sees it (with the
    // hyphen where a word is broken).
    Q_INVOKABLE QStringList shownLines() const { return m_shownLines; }
    qreal paintedWidth() const { return m_paintedWidth; }
    // The picture drawn now (premultiplied, in device pixels) and where it
    // lies in the item; a null picture before the first is made.
    QImage picture() const { return m_picture; }
    QRectF pictureRect() const
    {
        return {(QPointF(m_pictureOrigin) - m_pictureShift) / m_pictureRatio, QSizeF(m_picture.size()) / m_pictureRatio};
    }

    // The shared glyph masks: how many bytes they hold now, and the most
    // they may hold (the least recently used go first).
    static qsizetype maskCacheBytes();
    static constexpr qsizetype kMaskCacheLimit = 4 * 1024 * 1024;
    // The shared pictures of whole texts, in bytes, and their limit.
    static qsizetype pictureCacheBytes();
    static constexpr qsizetype kPictureCacheLimit = 6 * 1024 * 1024;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void paddingChanged();
    void lineCountChanged();
    void paintedWidthChanged();
    void wrapModeChanged();
    void maximumLineCountChanged();
    void truncatedChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void setPadding(int side, qreal p);
    // Lays the text out at the current width (and, when the text or font
    // changed, once more without a width for the natural width).
    void layout();
    void compose();
    void needsPicture();
    // The pixel ratio and where the item's origin falls within a device pixel.
    qreal pixelRatio() const;
    QPointF pixelShift(qreal ratio) const;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    qreal m_padding[4] = {0, 0, 0, 0};
    int m_lineCount = 0;
    int m_wrapMode = 4;  // QTextOption::WrapAtWordBoundaryOrAnywhere
    int m_maximumLineCount = std::numeric_limits<int>::max();
    bool m_truncated = false;

    qreal m_naturalWidth = 0;
    bool m_naturalWidthValid = false;
    QList<QGlyphRun> m_runs;
    QStringList m_shownLines;
    qreal m_paintedWidth = 0;
    // What the text was laid out as (the key of the shared caches).
    qreal m_lineWidth = 0;

    // The glyphs in their colour, in device pixels: where the picture lies
    // from the item's origin pixel, the pixel ratio and the fraction of a
    // pixel the item's origin was off the pixel grid when it was made.
    QImage m_picture;
    QPoint m_pictureOrigin;
    qreal m_pictureRatio = 1;
    QPointF m_pictureShift;
    bool m_pictureValid = false;
    bool m_pictureChanged = false;
};

}  // namespace blinkwerk::skins
