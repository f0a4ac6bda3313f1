#pragma once
// German hyphenation for display: libhyphen with the system's hyph_de_DE
// patterns (Debian's hyphen-de), found at run time. Texts stay as they are
// everywhere else (the catalogue, the store, search, copy and share); only
// the string laid out on screen gets soft hyphens (U+00AD), and only in
// words too wide for their line, where the layout would otherwise cut the
// word anywhere. Qt breaks a line at a soft hyphen and draws a hyphen
// there; elsewhere the soft hyphen stays invisible. The pattern file is
// read once, on the first word that needs it, and indexed (see the .cpp):
// loading all of it into libhyphen would take seconds and some 40 MB.

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace blinkwerk::skins {

class Hyphenator {
public:
    // Where a word may be broken: after `after` letters (counted from the
    // word's start); `strong` for the points the patterns rank highest,
    // which in German compounds mostly lie between their parts
    // („Kaffee|maschine“, „Wasch|maschine“).
    struct Point {
        int after = 0;
        bool strong = false;
        bool operator==(const Point &) const = default;
    };

    // The patterns of `dictionaryFile` (ISO 8859-1 or UTF-8, as libhyphen
    // reads them), read when a word first needs them; without a usable file
    // every word is left whole.
    explicit Hyphenator(const QString &dictionaryFile);
    ~Hyphenator();
    Hyphenator(const Hyphenator &) = delete;
    Hyphenator &operator=(const Hyphenator &) = delete;

    // The one German hyphenator of the app, loaded at the first use.
    static Hyphenator &german();
    // Where the German patterns are: $BLINKWERK_HYPHEN_DIR, then the data
    // folders ($XDG_DATA_DIRS/hyphen, /usr/share/hyphen); "" when none.
    static QString findGermanDictionary();

    // Whether the patterns could be read (reads them on the first call).
    bool available() const { return dict() != nullptr; }
    QString file() const { return m_file; }
    // The points of one word of letters, none closer than two letters to
    // either end. Results are kept (per word, bounded).
    QList<Point> points(const QString &word) const;
    // Every point of every word of letters marked with a soft hyphen.
    QString hyphenateAll(const QString &text) const;
    // The text as it should be laid out in `font` on lines `width` wide:
    // each word wider than a line gets soft hyphens, at its strong points
    // where the pieces between them fit a line, else at all its points.
    // Everything else is returned as it is (the same string when nothing
    // changed).
    QString fit(const QString &text, const QFont &font, qreal width) const;

    // The widest piece a line of `text` (as fit() returns it) cannot break
    // further: a word, or a part of one up to a soft hyphen with its hyphen.
    static qreal widestPiece(const QString &text, const QFont &font);

private:
    struct Dict;
    const Dict *dict() const;
    mutable Dict *m_dict = nullptr;
    mutable bool m_loaded = false;
    QString m_file;
    mutable QHash<QString, QList<Point>> m_cache;
};

// The text without the soft hyphens the display added.
inline QString withoutSoftHyphens(QString text)
{
    return text.remove(QChar::SoftHyphen);
}

}  // namespace blinkwerk::skins

#include <QObject>
#include <QtQmlIntegration>

namespace blinkwerk::skins {

// The hyphenation for QML's Text items: `text: Hyphenation.fit(original,
// font, width)`, with the original text as the item's accessible name.
class HyphenationForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Hyphenation)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString fit(const QString &text, const QFont &font, qreal width) const
    {
        return Hyphenator::german().fit(text, font, width);
    }
};

}  // namespace blinkwerk::skins
