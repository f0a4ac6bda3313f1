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

// A palette picture in the premultiplied form the renderer draws: each
// colour of the palette is premultiplied once, then every pixel is a plain
// lookup (QImage's own conversion premultiplies pixel by pixel).
QImage fromPalette(const QImage &indexed)
{
    const QList<QRgb> table = indexed.colorTable();
    std::array<QRgb, 256> colours{};  // indices past the table draw nothing
    for (qsizetype i = 0; i < qMin<qsizetype>(table.size(), 256); ++i)
        colours[size_t(i)] = qPremultiply(table.at(i));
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

// The picture at its own size, in the form the renderer draws without
// converting it.
QImage decodeFile(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Indexed8)
        return fromPalette(image);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace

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

void PictureDecoder::run(Decode &decode)
{
    {
        QMutexLocker lock(&decode.mutex);
        if (decode.state != Decode::Queued)
            return;  // an Image took it and decodes it itself
        decode.state = Decode::Running;
    }
    QImage image = given(decode.size) ? scaled(decodeFile(decode.path), decode.size) : decodeFile(decode.path);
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
    m_pool.start([decode] { run(*decode); });
}

int PictureDecoder::kept() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_decodes.size());
}

QImage PictureDecoder::scaled(const QImage &natural, QSize size)
{
    if (natural.isNull() || natural.width() <= 0 || natural.height() <= 0)
        return natural;
    int w = size.width() > 0 ? size.width() : 0;
    int h = size.height() > 0 ? size.height() : 0;
    if (w == 0 && h == 0)
        return natural;
    if (w == 0)
        w = qMax(1, qRound(double(natural.width()) * h / natural.height()));
    if (h == 0)
        h = qMax(1, qRound(double(natural.height()) * w / natural.width()));
    if (w == natural.width() && h == natural.height())
        return natural;
    return natural.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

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
        return scaled(decodeFile(path), size);
    QImage natural;
    {
        QMutexLocker lock(&decode->mutex);
        if (decode->state == Decode::Queued) {
            // Not started yet (the pool is busy): decode it here instead.
            decode->state = Decode::Running;
            lock.unlock();
            natural = decodeFile(path);
        } else {
            while (decode->state != Decode::Done)
                decode->done.wait(&decode->mutex);
            if (given(decode->size)) {
                // Scaled already: at the size asked for as it is, at any
                // other from the file once more.
                if (decode->size == size)
                    return std::move(decode->image);
                lock.unlock();
                return scaled(decodeFile(path), size);
            }
            natural = std::move(decode->image);
        }
    }
    return scaled(natural, size);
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
