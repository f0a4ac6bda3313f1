#include "Hyphenation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QStandardPaths>

#include <hyphen.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace blinkwerk::skins {

namespace {
constexpr int kMinPiece = 2;        // letters kept together at either end
constexpr qsizetype kMaxWord = 64;  // longer runs of letters are left whole
constexpr qsizetype kMaxCache = 4096;
const QString kGermanFile = QStringLiteral("hyph_de_DE.dic");

bool isWordLetter(QChar c) { return c.isLetter(); }
}  // namespace

// libhyphen builds its state machine from every pattern of the file when it
// loads it: for the German file (78,000 patterns) that takes seconds and
// some 40 MB. Kept here instead: the file's bytes and an index of its
// patterns by their letters. For a word, the patterns whose letters occur
// in it, the only ones that can apply, go into a dictionary of a few dozen
// lines that libhyphen loads in no time and hyphenates the word with, with
// the same result as with the whole file.
struct Hyphenator::Dict {
    QByteArray bytes;
    bool utf8 = false;
    QByteArray charset;
    // Per level (libhyphen reads two, split by NEXTLEVEL): its directives.
    QByteArray directives[2];
    struct Entry {
        quint32 hash;
        quint32 line;  // offset of the pattern's line in `bytes`
        quint8 level;
        bool operator<(const Entry &o) const { return hash < o.hash; }
    };
    std::vector<Entry> index;

    // A pattern's letters: without its digits, dots and replacement part.
    static QByteArray letters(QByteArrayView pattern)
    {
        QByteArray out;
        out.reserve(pattern.size());
        for (const char c : pattern) {
            if (c == '/')
                break;
            if ((c >= '0' && c <= '9') || c == '.')
                continue;
            out += c;
        }
        return out;
    }
    static quint32 hashOf(QByteArrayView letters)
    {
        quint32 h = 2166136261u;  // FNV-1a
        for (const char c : letters)
            h = (h ^ quint8(c)) * 16777619u;
        return h;
    }
    QByteArrayView lineAt(quint32 offset) const
    {
        const qsizetype end = bytes.indexOf('\n', offset);
        QByteArrayView line(bytes.constData() + offset, (end < 0 ? bytes.size() : end) - offset);
        return line.trimmed();
    }

    bool load(const QString &file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        bytes = in.readAll();
        int level = 0;
        qsizetype at = 0;
        while (at < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', at);
            if (end < 0)
                end = bytes.size();
            const QByteArrayView line = QByteArrayView(bytes.constData() + at, end - at).trimmed();
            const quint32 offset = quint32(at);
            at = end + 1;
            if (line.isEmpty() || line.front() == '%' || line.front() == '#')
                continue;
            if (charset.isEmpty()) {
                charset = line.toByteArray();
                utf8 = charset.startsWith("UTF-8");
                continue;
            }
            if (line == "NEXTLEVEL") {
                level = 1;
                continue;
            }
            if (line.front() >= 'A' && line.front() <= 'Z') {  // LEFTHYPHENMIN, NOHYPHEN …
                directives[level] += line.toByteArray() + '\n';
                continue;
            }
            index.push_back({hashOf(letters(line)), offset, quint8(level)});
        }
        std::sort(index.begin(), index.end());
        return !charset.isEmpty() && !index.empty();
    }

    // A libhyphen dictionary of the patterns that can apply to `word`
    // (in the file's encoding, lower case, with libhyphen's dots around
    // it), and its hyphen values as hnj_hyphen_hyphenate2 gives them.
    QByteArray hyphenate(const QByteArray &word, char ***rep, int **pos, int **cut) const
    {
        QByteArray levels[2];
        for (qsizetype from = 0; from < word.size(); ++from) {
            for (qsizetype length = 1; from + length <= word.size(); ++length) {
                const QByteArrayView part(word.constData() + from, length);
                const quint32 h = hashOf(part);
                auto [it, end] = std::equal_range(index.begin(), index.end(), Entry{h, 0, 0});
                for (; it != end; ++it) {
                    const QByteArrayView line = lineAt(it->line);
                    if (letters(line) == part)
                        levels[it->level] += line.toByteArray() + '\n';
                }
            }
        }
        const QByteArray text = charset + '\n' + directives[0] + levels[0] + "NEXTLEVEL\n" + directives[1] + levels[1];
        QByteArray hyphens(word.size() + 5, '\0');
        FILE *memory = fmemopen(const_cast<char *>(text.constData()), size_t(text.size()), "r");
        if (!memory)
            return {};
        HyphenDict *dict = hnj_hyphen_load_file(memory);
        std::fclose(memory);
        if (!dict)
            return {};
        const int failed = hnj_hyphen_hyphenate2(dict, word.constData(), int(word.size()), hyphens.data(), nullptr,
                                                 rep, pos, cut);
        hnj_hyphen_free(dict);
        return failed ? QByteArray() : hyphens;
    }
};

Hyphenator::Hyphenator(const QString &dictionaryFile) : m_file(dictionaryFile) {}

const Hyphenator::Dict *Hyphenator::dict() const
{
    // Read at the first word that needs it: most screens at most text
    // scales have none, and the launch does not wait for the file.
    if (!m_loaded) {
        m_loaded = true;
        if (!m_file.isEmpty() && QFileInfo(m_file).isFile()) {
            auto dict = std::make_unique<Dict>();
            if (dict->load(m_file))
                m_dict = dict.release();
        }
    }
    return m_dict;
}

Hyphenator::~Hyphenator()
{
    delete m_dict;
}

QString Hyphenator::findGermanDictionary()
{
    QStringList folders;
    const QString own = qEnvironmentVariable("BLINKWERK_HYPHEN_DIR");
    if (!own.isEmpty())
        folders << own;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/hyphen");
    folders << QStringLiteral("/usr/share/hyphen") << QStringLiteral("/usr/local/share/hyphen");
    for (const QString &folder : folders) {
        const QString file = QDir(folder).filePath(kGermanFile);
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

Hyphenator &Hyphenator::german()
{
    static Hyphenator instance(findGermanDictionary());
    return instance;
}

QList<Hyphenator::Point> Hyphenator::points(const QString &word) const
{
    if (word.size() < 2 * kMinPiece || word.size() > kMaxWord || !dict())
        return {};
    const auto cached = m_cache.constFind(word);
    if (cached != m_cache.cend())
        return *cached;

    const QString lower = word.toLower();
    QList<Point> result;
    // One byte per letter in ISO 8859-1; in UTF-8 the letters' byte ends.
    QByteArray bytes;
    QList<int> letterOfByte;
    bool encodable = lower.size() == word.size();
    for (qsizetype i = 0; encodable && i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (m_dict->utf8) {
            const QByteArray b = QString(c).toUtf8();
            bytes += b;
            for (qsizetype k = 0; k < b.size(); ++k)
                letterOfByte << (k + 1 == b.size() ? int(i) : -1);
        } else if (c.unicode() < 256 && !c.isSurrogate()) {
            bytes += char(c.unicode());
            letterOfByte << int(i);
        } else {
            encodable = false;
        }
    }
    if (encodable) {
        char **rep = nullptr;
        int *pos = nullptr;
        int *cut = nullptr;
        const QByteArray hyphens = m_dict->hyphenate(bytes, &rep, &pos, &cut);
        if (!hyphens.isEmpty()) {
            for (qsizetype b = 0; b < bytes.size(); ++b) {
                const int letter = letterOfByte.at(b);
                // A point that changes the spelling around it (old
                // spellings' „ck“ → „k-k“) cannot be a soft hyphen.
                if (letter < 0 || !(hyphens.at(b) & 1) || (rep && rep[b]))
                    continue;
                const int after = letter + 1;
                if (after >= kMinPiece && word.size() - after >= kMinPiece)
                    result.append({after, hyphens.at(b) >= '3'});
            }
        }
        if (rep) {
            for (qsizetype b = 0; b < bytes.size(); ++b)
                std::free(rep[b]);
            std::free(rep);
        }
        std::free(pos);
        std::free(cut);
    }
    if (m_cache.size() >= kMaxCache)
        m_cache.clear();
    m_cache.insert(word, result);
    return result;
}

namespace {
// Calls `each(start, length)` for every run of letters in text[from, to).
template <typename F>
void forEachWord(const QString &text, qsizetype from, qsizetype to, F each)
{
    qsizetype i = from;
    while (i < to) {
        while (i < to && !isWordLetter(text.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < to && isWordLetter(text.at(i)))
            ++i;
        if (i > start)
            each(start, i - start);
    }
}
}  // namespace

QString Hyphenator::hyphenateAll(const QString &text) const
{
    QString out;
    qsizetype copied = 0;
    forEachWord(text, 0, text.size(), [&](qsizetype start, qsizetype length) {
        const QList<Point> pts = points(text.mid(start, length));
        if (pts.isEmpty())
            return;
        out += QStringView(text).sliced(copied, start - copied);
        int done = 0;
        for (const Point &p : pts) {
            out += QStringView(text).sliced(start + done, p.after - done);
            out += QChar::SoftHyphen;
            done = p.after;
        }
        out += QStringView(text).sliced(start + done, length - done);
        copied = start + length;
    });
    if (copied == 0)
        return text;
    out += QStringView(text).sliced(copied);
    return out;
}

qreal Hyphenator::widestPiece(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal hyphen = metrics.horizontalAdvance(QString(QChar(u'-')));
    qreal widest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text.at(i);
        if (!end && !c.isSpace() && c != QChar::SoftHyphen)
            continue;
        if (i > start)
            widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, i - start)) +
                                          (c == QChar::SoftHyphen ? hyphen : 0));
        start = i + 1;
    }
    return widest;
}

QString Hyphenator::fit(const QString &text, const QFont &font, qreal width) const
{
    if (m_file.isEmpty() || !(width > 0) || text.isEmpty())
        return text;
    const QFontMetricsF metrics(font);
    // A token no longer than this many characters fits whatever they are.
    const qsizetype surelyFits = qsizetype(width / std::max<qreal>(1, metrics.maxWidth()));
    const QString hyphen(QChar(u'-'));
    const qreal hyphenWidth = metrics.horizontalAdvance(hyphen);

    QString out;
    qsizetype copied = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && !text.at(i).isSpace())
            ++i;
        const qsizetype length = i - start;
        if (length <= surelyFits || length < 2 * kMinPiece)
            continue;
        const QStringView token = QStringView(text).sliced(start, length);
        // (With a little room: the layout measures with design metrics.)
        if (metrics.horizontalAdvance(token.toString()) <= width * 0.98)
            continue;
        // Too wide: its words' points, as offsets in the token, then the
        // strong ones alone if the pieces between them fit a line.
        QList<Point> all;
        forEachWord(text, start, i, [&](qsizetype wordStart, qsizetype wordLength) {
            for (Point p : points(text.mid(wordStart, wordLength)))
                all.append({int(wordStart - start) + p.after, p.strong});
        });
        if (all.isEmpty())
            continue;
        const auto piecesFit = [&](const QList<Point> &chosen) {
            int from = 0;
            for (qsizetype k = 0; k <= chosen.size(); ++k) {
                const int to = k < chosen.size() ? chosen.at(k).after : int(length);
                const qreal w = metrics.horizontalAdvance(token.sliced(from, to - from).toString()) +
                                (k < chosen.size() ? hyphenWidth : 0);
                if (w > width)
                    return false;
                from = to;
            }
            return true;
        };
        QList<Point> strong;
        for (const Point &p : all)
            if (p.strong)
                strong.append(p);
        const QList<Point> &chosen = !strong.isEmpty() && piecesFit(strong) ? strong : all;

        out += QStringView(text).sliced(copied, start - copied);
        int done = 0;
        for (const Point &p : chosen) {
            out += token.sliced(done, p.after - done);
            out += QChar::SoftHyphen;
            done = p.after;
        }
        out += token.sliced(done);
        copied = i;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).sliced(copied);
    return out;
}

}  // namespace blinkwerk::skins
