#pragma once
// The pictures of content rows, decoded off the GUI thread.
//
// A tip's picture takes longer to decode than the rest of its screen takes
// to build, so the screen starts the decode as soon as it knows its rows
// (prepare), before QML makes a single row; the row's Image then asks the
// provider "image://bild/<resource path>" for it at the width it is drawn
// and gets the decode that is under way, made once at that width: a
// palette picture's pixels are averaged down straight from its indices,
// never made into colours at the file's full size first. A
// decoded picture is kept only until an Image has taken it, and at most
// kMaxKept pictures prepared but not taken yet are kept at all.

#include <QAtomicInt>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <memory>

namespace blinkwerk {

class PictureDecoder {
public:
    static constexpr int kMaxKept = 2;

    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder &) = delete;
    PictureDecoder &operator=(const PictureDecoder &) = delete;

    // Starts decoding the picture at `url` ("qrc:/…" or ":/…") in the
    // background, unless that is under way or done; with a `size` (as
    // take() will ask for it), made at that size there too, so that the Image
    // that asks for it at that size gets it at once.
    void prepare(const QString &url, QSize size = {});
    // The picture at `url`, at most `size` (a zero side follows the other
    // by the picture's aspect; an empty size: the picture's own size),
    // premultiplied for drawing. Waits for a decode under way, or decodes
    // itself; a null image when the file is no picture. Blocks: not for the
    // GUI thread.
    QImage take(const QString &url, QSize size);
    // Pictures prepared and not taken yet.
    int kept() const;
    // Files read so far (each read is one decode of the file).
    int reads() const;

    // The provider's URL for the picture at resource `url` ("" stays "").
    static QString providerUrl(const QString &url);
    static constexpr const char *kProviderId = "bild";

private:
    struct Decode;
    static void run(Decode &decode, QAtomicInt &reads);
    // A picture as read (readFile) at the size it is drawn at: made smaller
    // by averaging the pixels each drawn pixel covers, straight from the
    // palette for a palette picture.
    static QImage drawn(const QImage &read, QSize size);
    QImage read(const QString &path);

    mutable QMutex m_mutex;
    QHash<QString, std::shared_ptr<Decode>> m_decodes;
    QStringList m_order;  // oldest prepare first
    QAtomicInt m_reads;
    QThreadPool m_pool;
};

// "image://bild/<path>": the picture at ":/<path>" through a PictureDecoder.
class PictureProvider final : public QQuickAsyncImageProvider {
public:
    explicit PictureProvider(PictureDecoder &decoder) : m_decoder(decoder) {}
    // With a decoder of its own.
    PictureProvider() : m_own(std::make_unique<PictureDecoder>()), m_decoder(*m_own) {}
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    std::unique_ptr<PictureDecoder> m_own;
    PictureDecoder &m_decoder;
};

}  // namespace blinkwerk
