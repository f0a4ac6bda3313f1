#include "LargeText.h"

#include "Hyphenation.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGImageNode>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace blinkwerk::skins {

namespace {

// Qt's raster painter draws glyphs up to this size (device pixels) from the
// font engine's hinted bitmaps, placed on whole pixels vertically and on
// quarter pixels horizontally, and fills larger ones from their outlines
// where they fall. The masks are drawn by that painter at those places, so
// that they match what Text draws.
constexpr qreal kBitmapGlyphLimit = 64;
constexpr int kSteps = 4;  // positions per pixel a mask is drawn for

struct MaskKey {
    QString family;
    QString style;
    int weight;
    int fontStyle;
    int hinting;
    qreal pixelSize;  // device pixels
    quint32 glyph;
    int step;  // quarter pixels right of the glyph's origin pixel
    bool operator==(const MaskKey &o) const
    {
        return glyph == o.glyph && step == o.step && pixelSize == o.pixelSize &&
               weight == o.weight && fontStyle == o.fontStyle && hinting == o.hinting && family == o.family &&
               style == o.style;
    }
};

size_t qHash(const MaskKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.style, k.weight, k.fontStyle, k.hinting, k.pixelSize, k.glyph, k.step);
}

// A glyph's coverage (Alpha8), trimmed to its ink; `offset` is where its
// top left lies from the glyph's origin pixel.
struct GlyphMask {
    QImage coverage;
    QPoint offset;
};

class MaskCache {
public:
    GlyphMask get(const MaskKey &key, const QRawFont &font, qreal ratio)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (const GlyphMask *m = m_cache.object(key))
                return *m;
        }
        GlyphMask made = draw(font, key.glyph, ratio, qreal(key.step) / kSteps);
        QMutexLocker lock(&m_mutex);
        // A mask larger than the whole cache is used once and not kept.
        m_cache.insert(key, new GlyphMask(made), made.coverage.sizeInBytes() + 64);
        return made;
    }
    qsizetype bytes()
    {
        QMutexLocker lock(&m_mutex);
        return m_cache.totalCost();
    }

private:
    static GlyphMask draw(const QRawFont &font, quint32 glyph, qreal ratio, qreal fraction)
    {
        const QRectF box = font.boundingRect(glyph);
        if (box.isEmpty())
            return {};
        // Room around the outline's box for antialiasing and hinting.
        const int margin = 3;
        const QRect canvas(QPoint(int(std::floor(box.left() * ratio)) - margin, int(std::floor(box.top() * ratio)) - margin),
                           QPoint(int(std::ceil(box.right() * ratio)) + margin, int(std::ceil(box.bottom() * ratio)) + margin));
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.translate(fraction - canvas.left(), -canvas.top());
            painter.scale(ratio, ratio);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({glyph});
            run.setPositions({QPointF()});
            painter.drawGlyphRun(QPointF(), run);
        }
        // Trimmed to the pixels the glyph covers.
        const int w = image.width(), h = image.height();
        int top = h, bottom = -1, left = w, right = -1;
        for (int y = 0; y < h; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (qAlpha(line[x])) {
                    top = std::min(top, y);
                    bottom = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        if (bottom < 0)
            return {};
        QImage coverage(right - left + 1, bottom - top + 1, QImage::Format_Alpha8);
        for (int y = top; y <= bottom; ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y)) + left;
            uchar *out = coverage.scanLine(y - top);
            for (int x = 0; x <= right - left; ++x)
                out[x] = uchar(qAlpha(in[x]));
        }
        return {coverage, canvas.topLeft() + QPoint(left, top)};
    }

    QMutex m_mutex;
    QCache<MaskKey, GlyphMask> m_cache{LargeText::kMaskCacheLimit};
};

// `c` times a / 255, channel by channel.
QRgb byteMul(QRgb c, uint a)
{
    const auto mul = [a](uint v) { return (v * a + 127) / 255; };
    return qRgba(int(mul(qRed(c))), int(mul(qGreen(c))), int(mul(qBlue(c))), int(mul(qAlpha(c))));
}

MaskCache &masks()
{
    static MaskCache cache;
    return cache;
}

QTextOption layoutOption(int wrapMode)
{
    // As Text lays out plain text (Qt's own rendering: design metrics).
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrapMode == QTextOption::WordWrap ? QTextOption::WordWrap
                                                         : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    return option;
}

// A text laid out at a line width (kUnlimited: as wide as its lines are).
constexpr qreal kUnlimited = 1e7;

struct LayoutKey {
    QString text;
    QFont font;
    qreal lineWidth;
    int wrapMode;
    bool operator==(const LayoutKey &o) const
    {
        return lineWidth == o.lineWidth && wrapMode == o.wrapMode && text == o.text && font == o.font;
    }
};

size_t qHash(const LayoutKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.lineWidth, k.wrapMode);
}

struct LaidOut {
    QList<QGlyphRun> runs;
    qreal height = 0;
    qreal firstAscent = 0;
    qreal widest = 0;
    int lines = 0;
    // Each line as shown: a hyphen where it ends at a soft hyphen.
    QStringList shown;
};

LaidOut layOut(const LayoutKey &key)
{
    // Words too wide for a line break at a hyphen, not anywhere; a text
    // with a piece that still does not fit (a syllable wider than the
    // line, on the narrowest windows with the largest text) is set smaller
    // until it does.
    QString text = key.text;
    QFont font = key.font;
    if (key.lineWidth < kUnlimited && key.lineWidth > 0) {
        const Hyphenator &hyphenator = Hyphenator::german();
        text = hyphenator.fit(key.text, font, key.lineWidth);
        for (int round = 0; round < 4; ++round) {
            const qreal widest = Hyphenator::widestPiece(text, font);
            if (widest <= key.lineWidth || font.pixelSize() <= 1)
                break;
            font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * key.lineWidth / widest))));
            text = hyphenator.fit(key.text, font, key.lineWidth);
        }
    }
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.setTextOption(layoutOption(key.wrapMode));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    LaidOut out;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(key.lineWidth);
        line.setPosition(QPointF(0, out.height));
        if (out.lines == 0)
            out.firstAscent = line.ascent();
        out.height += line.height();
        out.widest = std::max(out.widest, line.naturalTextWidth());
        ++out.lines;
        QString part = text.mid(line.textStart(), line.textLength());
        const bool hyphen = part.trimmed().endsWith(QChar::SoftHyphen);
        part = withoutSoftHyphens(part).trimmed();
        out.shown.append(hyphen ? part + u'-' : part);
    }
    layout.endLayout();
    out.runs = layout.glyphRuns();
    return out;
}

// Laid-out texts, shared by every item: shaping a text is most of laying
// it out. Used on the GUI thread only.
class LayoutCache {
public:
    const LaidOut &get(const LayoutKey &key)
    {
        if (const LaidOut *hit = m_cache.object(key))
            return *hit;
        auto *made = new LaidOut(layOut(key));
        m_cache.insert(key, made);
        return *made;
    }

private:
    // Glyph indexes and positions: a few kilobytes each at most.
    QCache<LayoutKey, LaidOut> m_cache{512};
};

LayoutCache &layouts()
{
    static LayoutCache cache;
    return cache;
}

// A text's picture as compose() makes it, for the same layout, place in
// the item, colour, pixel ratio and fraction of a pixel.
struct PictureKey {
    LayoutKey layout;
    QPointF origin;
    QRgb colour;
    qreal ratio;
    QPointF shift;
    bool operator==(const PictureKey &o) const
    {
        return colour == o.colour && ratio == o.ratio && shift == o.shift && origin == o.origin && layout == o.layout;
    }
};

size_t qHash(const PictureKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.layout, k.origin.x(), k.origin.y(), k.colour, k.ratio, k.shift.x(), k.shift.y());
}

struct Picture {
    QImage image;
    QPoint origin;
};

// Pictures of whole texts, shared by every item (an item keeps its own
// until its text changes), bounded in bytes; the GUI thread's only.
QCache<PictureKey, Picture> &pictures()
{
    static QCache<PictureKey, Picture> cache(LargeText::kPictureCacheLimit);
    return cache;
}

}  // namespace

LargeText::LargeText(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

qsizetype LargeText::maskCacheBytes()
{
    return masks().bytes();
}

qsizetype LargeText::pictureCacheBytes()
{
    return pictures().totalCost();
}

void LargeText::setWrapMode(int mode)
{
    if (mode == m_wrapMode)
        return;
    m_wrapMode = mode;
    m_naturalWidthValid = false;
    layout();
    emit wrapModeChanged();
}

void LargeText::setMaximumLineCount(int lines)
{
    if (lines == m_maximumLineCount)
        return;
    m_maximumLineCount = lines;
    layout();
    emit maximumLineCountChanged();
}

void LargeText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_naturalWidthValid = false;
    layout();
    emit textChanged();
}

void LargeText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_naturalWidthValid = false;
    layout();
    emit fontChanged();
}

void LargeText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_pictureValid = false;
    needsPicture();
    emit colorChanged();
}

void LargeText::setPadding(int side, qreal p)
{
    if (p == m_padding[side])
        return;
    m_padding[side] = p;
    layout();
    emit paddingChanged();
}

void LargeText::componentComplete()
{
    QQuickItem::componentComplete();
    layout();
}

void LargeText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        layout();
}

void LargeText::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Another window may have another pixel ratio.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        m_pictureValid = false;
        needsPicture();
    }
}

void LargeText::layout()
{
    if (!isComponentComplete())
        return;
    const qreal sides = m_padding[1] + m_padding[2];

    // A width given from outside wraps the text; without one it is as
    // wide as its longest line.
    if (!m_naturalWidthValid) {
        m_naturalWidth = layouts().get({m_text, m_font, kUnlimited, m_wrapMode}).widest;
        m_naturalWidthValid = true;
    }
    m_lineWidth = widthValid() ? std::max<qreal>(0, width() - sides) : kUnlimited;
    const LaidOut &laidOut = layouts().get({m_text, m_font, m_lineWidth, m_wrapMode});
    const bool truncated = laidOut.lines > m_maximumLineCount;
    // A text cut at its last line is not drawn here.
    m_runs = truncated ? QList<QGlyphRun>() : laidOut.runs;
    m_shownLines = laidOut.shown;
    const bool widthChanged = laidOut.widest != m_paintedWidth;
    m_paintedWidth = laidOut.widest;

    setImplicitSize(m_naturalWidth + sides, laidOut.height + m_padding[0] + m_padding[3]);
    setBaselineOffset(m_padding[0] + laidOut.firstAscent);
    m_pictureValid = false;
    needsPicture();
    if (laidOut.lines != m_lineCount) {
        m_lineCount = laidOut.lines;
        emit lineCountChanged();
    }
    if (widthChanged)
        emit paintedWidthChanged();
    if (truncated != m_truncated) {
        m_truncated = truncated;
        emit truncatedChanged();
    }
}

void LargeText::needsPicture()
{
    if (isComponentComplete())
        polish();
}

qreal LargeText::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

QPointF LargeText::pixelShift(qreal ratio) const
{
    // Across: where the item's origin falls within a device pixel now (the
    // glyphs are placed at quarter pixels, as Text would place them there).
    // Down: Text's painter puts baselines on whole pixels, the nearest to
    // where they fall, and the picture is drawn at the nearest whole pixel
    // too; made with its first baseline on a pixel's edge, the picture puts
    // the glyphs where Text would, wherever the item moves down or up by
    // whatever fraction (as a list's rows do when rows above come or go).
    const qreal x = mapToScene(QPointF()).x() * ratio;
    const qreal baseline = baselineOffset() * ratio;
    return {x - std::floor(x), std::ceil(baseline) - baseline};
}

void LargeText::updatePolish()
{
    if (!m_pictureValid)
        compose();
    update();
}

void LargeText::compose()
{
    const qreal ratio = pixelRatio();
    struct Placed {
        GlyphMask mask;
        QPoint at;
    };
    std::vector<Placed> placed;
    QRect bounds;
    const QPointF origin(m_padding[1], m_padding[0]);
    // The glyphs are placed as Text would place them, and the picture is
    // drawn on whole device pixels (after a move across by a fraction, to
    // the nearest).
    const QPointF shift = pixelShift(ratio);
    m_pictureRatio = ratio;
    m_pictureShift = shift;
    m_pictureValid = true;
    m_pictureChanged = true;
    const PictureKey pictureKey{{m_text, m_font, m_lineWidth, m_wrapMode}, origin, m_color.rgba(), ratio, shift};
    if (m_runs.isEmpty()) {
        m_picture = QImage();
        return;
    }
    if (const Picture *hit = pictures().object(pictureKey)) {
        m_picture = hit->image;
        m_pictureOrigin = hit->origin;
        return;
    }
    for (const QGlyphRun &run : std::as_const(m_runs)) {
        const QRawFont font = run.rawFont();
        const qreal devicePixels = font.pixelSize() * ratio;
        MaskKey key{font.familyName(), font.styleName(), font.weight(), int(font.style()), int(font.hintingPreference()),
                    devicePixels, 0, 0};
        const bool outlines = devicePixels > kBitmapGlyphLimit;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF p = (origin + positions[i]) * ratio + shift;
            // Baselines on whole pixels (below the limit as the painter puts
            // them; above it the outline would fall on a fraction, at most
            // half a pixel away), across in quarter pixels: the quarter at
            // or left of the position as the painter picks its bitmap, the
            // nearest one for outlines.
            const int y = qRound(p.y());
            const qreal steps = outlines ? std::round(p.x() * kSteps) : std::floor(p.x() * kSteps);
            const int x = int(std::floor(steps / kSteps));
            key.step = int(steps) - x * kSteps;
            key.glyph = glyphs[i];
            GlyphMask mask = masks().get(key, font, ratio);
            if (mask.coverage.isNull())
                continue;
            const QPoint at = QPoint(x, y) + mask.offset;
            bounds |= QRect(at, mask.coverage.size());
            placed.push_back({std::move(mask), at});
        }
    }

    m_pictureOrigin = bounds.topLeft();
    m_picture = QImage();
    if (!bounds.isEmpty()) {
        // The colour at each coverage, premultiplied.
        QRgb shade[256];
        const QRgb c = m_color.rgba();
        for (int a = 0; a < 256; ++a)
            shade[a] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), (qAlpha(c) * a + 127) / 255));
        m_picture = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        // Glyphs that touch are laid over each other as the painter blends
        // them one after the other.
        for (const Placed &g : placed) {
            const QImage &src = g.mask.coverage;
            const QPoint d = g.at - bounds.topLeft();
            const int w = src.width(), h = src.height();
            for (int y = 0; y < h; ++y) {
                const uchar *in = src.constScanLine(y);
                QRgb *out = reinterpret_cast<QRgb *>(m_picture.scanLine(d.y() + y)) + d.x();
                for (int x = 0; x < w; ++x) {
                    if (!in[x])
                        continue;
                    const QRgb over = shade[in[x]];
                    out[x] = out[x] ? over + byteMul(out[x], 255 - qAlpha(over)) : over;
                }
            }
        }
    }
    // A picture larger than the whole cache is used once and not kept.
    pictures().insert(pictureKey, new Picture{m_picture, m_pictureOrigin}, std::max<qsizetype>(1, m_picture.sizeInBytes()));
}

QSGNode *LargeText::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_picture.isNull()) {
        delete node;
        return nullptr;
    }
    if (node && m_pictureChanged) {
        // A new node owns the new texture; the old one goes with its own.
        delete node;
        node = nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(m_picture));
        node->setOwnsTexture(true);
        // Drawn pixel for pixel: the masks are already placed as the
        // glyphs would be.
        node->setFiltering(QSGTexture::Nearest);
    }
    m_pictureChanged = false;
    node->setRect(pictureRect());
    return node;
}

}  // namespace blinkwerk::skins
