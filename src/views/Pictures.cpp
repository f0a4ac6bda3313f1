#include "Pictures.h"

#include <QImageReader>
#include <QMutexLocker>
#include <QQuickTextureFactory>
#include <QRunnable>
#include <QWaitCondition>
#include <array>

namespace blinkwerk {

struct PictureDecoder::Decode {
    enum State { Queued, Running, Done };
    Decode(QString path, QSize size) : path(std::move(path)), size(size) {}
    const QString path;
    // The size it is scaled to (as take() asks for it); 0 × 0: its own.
    const QSize size;
    QMutex mutex;
    QWaitCondition done;
    State state = Queued;
    QImage image;
};

namespace {

// A size to scale to: one side at least (a zero side follows the other).
bool given(QSize size) { return size.width() > 0 || size.height() > 0; }

QString resourcePath(const QString &url)
{
    if (url.startsWith(QLatin1String("qrc:/")))
        return url.mid(3);
    return url;
}

// The premultiplied colours of a palette picture's indices: each colour of
// the palette premultiplied once (QImage's own conversion premultiplies
// pixel by pixel); indices past the table draw nothing.
std::array<QRgb, 256> premultipliedPalette(const QImage &indexed)
{
    const QList<QRgb> table = indexed.colorTable();
    std::array<QRgb, 256> colours{};
    for (qsizetype i = 0; i < qMin<qsizetype>(table.size(), 256); ++i)
        colours[size_t(i)] = qPremultiply(table.at(i));
    return colours;
}

// A palette picture at its own size in the form the renderer draws: every
// pixel a plain lookup.
QImage fromPalette(const QImage &indexed)
{
    const std::array<QRgb, 256> colours = premultipliedPalette(indexed);
    QImage out(indexed.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    const int width = indexed.width();
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *src = indexed.constScanLine(y);
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = colours[src[x]];
    }
    return out;
}

// What one pixel of a smaller line takes from the larger one: the source
// pixels its span covers, from `first` on, each with the share of the span
// it covers in 1/256 (the shares add up to 256).
struct Span {
    int first = 0;
    int count = 0;
    int weights = 0;  // where its shares start in the list of all shares
};

struct Spans {
    std::vector<Span> spans;
    std::vector<quint32> shares;
};

// The spans of `to` pixels over `from` pixels (to <= from): pixel o covers
// [o·from/to, (o+1)·from/to). Each share is the difference of rounded
// running totals, so they add up to exactly 256.
Spans spansOf(int from, int to)
{
    Spans out;
    out.spans.resize(size_t(to));
    out.shares.reserve(size_t(from) + size_t(to));
    for (int o = 0; o < to; ++o) {
        // In units of 1/to source pixel: the span is [o·from, (o+1)·from).
        const qint64 left = qint64(o) * from, right = qint64(o + 1) * from;
        Span &span = out.spans[size_t(o)];
        span.first = int(left / to);
        span.weights = int(out.shares.size());
        int given = 0;
        for (qint64 i = span.first; i * to < right; ++i) {
            const qint64 covered = qMin((i + 1) * to, right) - left;  // from the span's start
            const int total = int((covered * 256 + from / 2) / from);
            if (total > given) {
                if (span.count == 0)
                    span.first = int(i);
                out.shares.push_back(quint32(total - given));
                ++span.count;
                given = total;
            } else if (span.count == 0) {
                span.first = int(i + 1);
            }
        }
    }
    return out;
}

// A premultiplied pixel with its four channels in 16-bit lanes, so that one
// multiplication by a share (at most 256) weighs all four: the sum of
// shares of at most 256 keeps each lane under 65,536.
inline quint64 lanes(QRgb c)
{
    return quint64(c & 0x00ff00ffu) | (quint64((c >> 8) & 0x00ff00ffu) << 32);
}
constexpr quint64 kLaneMask = 0x00ff00ff00ff00ffull;
constexpr quint64 kLaneHalf = 0x0080008000800080ull;
inline QRgb fromLanes(quint64 sum)
{
    const quint64 v = ((sum + kLaneHalf) >> 8) & kLaneMask;
    return QRgb(quint32(v) | (quint32(v >> 32) << 8));
}

// The picture averaged down to `size` (each side at most the source's): each
// target pixel the mean of the source pixels its area covers, by their
// share of it. Premultiplied pixels average without a colour fringe at
// transparent edges. `line(y)` gives source line y, `pixel(line, x)` its
// pixel x premultiplied, in lanes().
template <typename Line, typename Pixel>
QImage averagedDown(const QImage &source, QSize size, Line line, Pixel pixel)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    const Spans across = spansOf(source.width(), size.width());
    const Spans down = spansOf(source.height(), size.height());
    const int width = size.width();
    // The source lines averaged across, each once, in a ring of as many as
    // one target line takes.
    int ring = 1;
    for (const Span &span : down.spans)
        ring = qMax(ring, span.count);
    std::vector<quint64> lines(static_cast<size_t>(width) * size_t(ring));
    int made = 0;  // source lines averaged across so far
    // At most a half smaller (a phone's picture): every target pixel takes
    // three source pixels, the missing ones with no share, without a loop.
    struct Three {
        int at[3];
        quint64 share[3];
    };
    std::vector<Three> three;
    if (std::all_of(across.spans.cbegin(), across.spans.cend(), [](const Span &s) { return s.count <= 3; })) {
        three.resize(size_t(width));
        for (int x = 0; x < width; ++x) {
            const Span &span = across.spans[size_t(x)];
            for (int k = 0; k < 3; ++k) {
                three[size_t(x)].at[k] = qMin(span.first + k, source.width() - 1);
                three[size_t(x)].share[k] = k < span.count ? across.shares[size_t(span.weights + k)] : 0;
            }
        }
    }
    auto makeLine = [&](int y) {
        const auto src = line(y);
        quint64 *into = lines.data() + size_t(y % ring) * size_t(width);
        if (!three.empty()) {
            const Three *t = three.data();
            for (int x = 0; x < width; ++x, ++t) {
                const quint64 sum = pixel(src, t->at[0]) * t->share[0] + pixel(src, t->at[1]) * t->share[1]
                    + pixel(src, t->at[2]) * t->share[2];
                into[x] = ((sum + kLaneHalf) >> 8) & kLaneMask;
            }
            return;
        }
        const Span *span = across.spans.data();
        const quint32 *shares = across.shares.data();
        for (int x = 0; x < width; ++x, ++span) {
            const quint32 *share = shares + span->weights;
            quint64 sum = 0;
            for (int k = 0; k < span->count; ++k)
                sum += pixel(src, span->first + k) * share[k];
            into[x] = ((sum + kLaneHalf) >> 8) & kLaneMask;
        }
    };
    std::vector<const quint64 *> taken(static_cast<size_t>(ring));
    for (int y = 0; y < size.height(); ++y) {
        const Span &span = down.spans[size_t(y)];
        while (made < span.first + span.count)
            makeLine(made++);
        const quint32 *share = down.shares.data() + span.weights;
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int k = 0; k < span.count; ++k)
            taken[size_t(k)] = lines.data() + size_t((span.first + k) % ring) * size_t(width);
        if (span.count == 2) {
            const quint64 *a = taken[0], *b = taken[1];
            const quint64 wa = share[0], wb = share[1];
            for (int x = 0; x < width; ++x)
                dst[x] = fromLanes(a[x] * wa + b[x] * wb);
        } else {
            for (int x = 0; x < width; ++x) {
                quint64 sum = 0;
                for (int k = 0; k < span.count; ++k)
                    sum += taken[size_t(k)][x] * share[k];
                dst[x] = fromLanes(sum);
            }
        }
    }
    return out;
}

// The size a picture of `natural` size is drawn at for `size` (a zero side
// follows the other by the picture's aspect; neither side given: its own).
QSize drawnSize(QSize natural, QSize size)
{
    if (natural.width() <= 0 || natural.height() <= 0)
        return natural;
    int w = size.width() > 0 ? size.width() : 0;
    int h = size.height() > 0 ? size.height() : 0;
    if (w == 0 && h == 0)
        return natural;
    if (w == 0)
        w = qMax(1, qRound(double(natural.width()) * h / natural.height()));
    if (h == 0)
        h = qMax(1, qRound(double(natural.height()) * w / natural.width()));
    return {w, h};
}

// The file as read: a palette picture as its indices (made into colours
// only at the size it is drawn at), any other in the form the renderer
// draws without converting it.
QImage readFile(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull() || image.format() == QImage::Format_Indexed8)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace

QImage PictureDecoder::drawn(const QImage &read, QSize size)
{
    if (read.isNull())
        return {};
    const QSize natural = read.size();
    const QSize target = drawnSize(natural, size);
    const bool indexed = read.format() == QImage::Format_Indexed8;
    if (target == natural)
        return indexed ? fromPalette(read) : read;
    if (target.width() > natural.width() || target.height() > natural.height()) {
        // Wider than the file (a tablet): Qt's smooth scale of the colours.
        const QImage colours = indexed ? fromPalette(read) : read;
        return colours.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    auto line = [&read](int y) { return read.constScanLine(y); };
    if (indexed) {
        const std::array<QRgb, 256> colours = premultipliedPalette(read);
        std::array<quint64, 256> spread;
        for (size_t i = 0; i < spread.size(); ++i)
            spread[i] = lanes(colours[i]);
        return averagedDown(read, target, line, [&spread](const uchar *src, int x) { return spread[src[x]]; });
    }
    const bool opaque = read.format() == QImage::Format_RGB32;
    QImage out = averagedDown(read, target, line, [](const uchar *src, int x) {
        return lanes(reinterpret_cast<const QRgb *>(src)[x]);
    });
    return opaque ? std::move(out).convertToFormat(QImage::Format_RGB32) : out;
}

PictureDecoder::PictureDecoder()
{
    // One picture decodes while an Image may wait for another.
    m_pool.setMaxThreadCount(2);
}

PictureDecoder::~PictureDecoder() { m_pool.waitForDone(); }

QString PictureDecoder::providerUrl(const QString &url)
{
    const QString path = resourcePath(url);
    if (!path.startsWith(QLatin1String(":/")))
        return url;
    return QStringLiteral("image://") + QLatin1String(kProviderId) + path.mid(1);
}

void PictureDecoder::run(Decode &decode, QAtomicInt &reads)
{
    {
        QMutexLocker lock(&decode.mutex);
        if (decode.state != Decode::Queued)
            return;  // an Image took it and decodes it itself
        decode.state = Decode::Running;
    }
    // With a size: the picture as it is drawn; without: as read, made into
    // colours at the size take() asks for.
    QImage image = readFile(decode.path);
    reads.fetchAndAddRelaxed(1);
    if (given(decode.size))
        image = drawn(image, decode.size);
    QMutexLocker lock(&decode.mutex);
    decode.image = std::move(image);
    decode.state = Decode::Done;
    decode.done.wakeAll();
}

void PictureDecoder::prepare(const QString &url, QSize size)
{
    const QString path = resourcePath(url);
    if (path.isEmpty())
        return;
    std::shared_ptr<Decode> decode;
    {
        QMutexLocker lock(&m_mutex);
        if (m_decodes.contains(path))
            return;
        while (m_order.size() >= kMaxKept) {
            const std::shared_ptr<Decode> dropped = m_decodes.take(m_order.takeFirst());
            QMutexLocker droppedLock(&dropped->mutex);
            if (dropped->state == Decode::Queued)
                dropped->state = Decode::Done;  // nobody will take it
        }
        decode = std::make_shared<Decode>(path, size);
        m_decodes.insert(path, decode);
        m_order.append(path);
    }
    m_pool.start([decode, this] { run(*decode, m_reads); });
}

int PictureDecoder::kept() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_decodes.size());
}

QImage PictureDecoder::read(const QString &path)
{
    m_reads.fetchAndAddRelaxed(1);
    return readFile(path);
}

int PictureDecoder::reads() const { return m_reads.loadRelaxed(); }

QImage PictureDecoder::take(const QString &url, QSize size)
{
    const QString path = resourcePath(url);
    std::shared_ptr<Decode> decode;
    {
        QMutexLocker lock(&m_mutex);
        decode = m_decodes.take(path);
        m_order.removeOne(path);
    }
    if (!decode)
        return drawn(read(path), size);
    QImage natural;
    {
        QMutexLocker lock(&decode->mutex);
        if (decode->state == Decode::Queued) {
            // Not started yet (the pool is busy): decode it here instead.
            decode->state = Decode::Running;
            lock.unlock();
            return drawn(read(path), size);
        }
        while (decode->state != Decode::Done)
            decode->done.wait(&decode->mutex);
        if (given(decode->size)) {
            // Drawn already: at the size asked for as it is, at any other
            // from the file once more.
            if (decode->size == size)
                return std::move(decode->image);
            lock.unlock();
            return drawn(read(path), size);
        }
        natural = std::move(decode->image);
    }
    return drawn(natural, size);
}

namespace {

class PictureJob final : public QObject, public QRunnable {
    Q_OBJECT
public:
    PictureJob(PictureDecoder &decoder, QString url, QSize size)
        : m_decoder(decoder), m_url(std::move(url)), m_size(size)
    {
    }
    void run() override { emit decoded(m_decoder.take(m_url, m_size)); }

signals:
    void decoded(const QImage &image);

private:
    PictureDecoder &m_decoder;
    const QString m_url;
    const QSize m_size;
};

class PictureResponse final : public QQuickImageResponse {
    Q_OBJECT
public:
    PictureResponse(PictureDecoder &decoder, const QString &url, QSize size, QThreadPool &pool)
    {
        auto *job = new PictureJob(decoder, url, size);
        connect(job, &PictureJob::decoded, this, [this](const QImage &image) {
            m_image = image;
            if (m_image.isNull())
                m_error = QStringLiteral("no picture");
            emit finished();
        });
        pool.start(job);
    }
    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

private:
    QImage m_image;
    QString m_error;
};

}  // namespace

QQuickImageResponse *PictureProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    return new PictureResponse(m_decoder, QStringLiteral(":/") + id, requestedSize, *QThreadPool::globalInstance());
}

}  // namespace blinkwerk

#include "Pictures.moc"
