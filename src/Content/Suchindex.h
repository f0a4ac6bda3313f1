#pragma once
// The search over the tips' whole content: titles, room groups, ingredient
// rows and paragraphs, with German word handling.
//
// A word is lower-cased and folded (ä/ae → a, ö/oe → o, ü/ue → u, ß → ss),
// then stemmed with the Snowball German stemmer, so that word forms,
// umlauts typed without dots or spelled out all meet. A query word matches
// a tip, from the best kind of match to the weakest:
//   - by its stem,
//   - by another word for the same thing (the thesaurus of the catalogue),
//   - as part of a compound the tip holds (Kalk → Kalkflecken, Fleck →
//     Teeflecken; also the start of a word, so a word half typed finds),
//     or, for a compound typed, by all of its parts (Kalkflecken → Kalk and
//     Flecken); a word inside a compound has at least kMindestTeil
//     letters, a part of a compound typed at least three,
//   - only when none of these finds anything: by a typo, one edit for words
//     of five letters or more, two from nine (a swap of neighbours counts
//     as one), against the stems the index holds.
// Every word of a query must match (in any field); short filler words
// ("und", "mit", "im" …) are left out of a query that has other words.
//
// The index is a small in-memory one: the stems of all tips with, for each,
// the tips that hold it and in which fields. It is built once, on the
// first search, and used on the GUI thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

struct sb_stemmer;

namespace blinkwerk {

class Catalogue;

class Suchindex {
public:
    // Where a word was found, best first.
    enum Feld : std::uint8_t { FeldTitel = 0, FeldZutat = 1, FeldGruppe = 2, FeldText = 3 };
    // How a query word matched, best first.
    enum Art : std::uint8_t { ArtStamm = 0, ArtSynonym = 1, ArtKompositum = 2, ArtTippfehler = 3 };

    // The searchable content of one tip.
    struct Tipp {
        QString viewID;
        QString titel;
        QStringList gruppen;  // room groups as shown ("Küche")
        QStringList zutaten;  // ingredient rows
        QStringList texte;    // every other paragraph
    };

    // A tip that matches every word of a query.
    struct Treffer {
        int tipp;     // index into tipps()
        Feld stufe;   // the weakest field among the words' best matches
        int punkte;   // higher is better within a step
    };

    static constexpr int kMindestTeil = 4;  // letters of a word matched inside a compound

    Suchindex(QList<Tipp> tipps, const QList<QStringList> &thesaurus);
    ~Suchindex();
    Suchindex(const Suchindex &) = delete;
    Suchindex &operator=(const Suchindex &) = delete;

    // The tips of a catalogue: every entry outside the general texts, once.
    static QList<Tipp> tippsAus(const Catalogue &catalogue);
    // The thesaurus compiled into the app: groups of words for the same thing.
    static QList<QStringList> eingebauterThesaurus();

    const QList<Tipp> &tipps() const { return m_tipps; }
    int tippIndex(const QString &viewID) const { return m_tippNachID.value(viewID, -1); }

    // Every tip that matches all words of the text, ranked: by step, then
    // by points; tips equal in both keep the order of tipps().
    std::vector<Treffer> suche(const QString &text) const;

    // One line of the tip's ingredients or text around the first word that
    // matched (the words that matched in bold, the text HTML-escaped, "…"
    // where it is cut); "" when only the title matched. `alsHtml` false:
    // the same line as plain text (for screen readers).
    QString auszug(int tipp, const QString &text, bool alsHtml = true) const;
    // The same line for the stems of staemmeDerAnfrage(text), in both forms
    // at once ({} for none): what a list shows for each row it finds.
    struct Auszug {
        QString html;
        QString text;
    };
    Auszug auszugFuer(int tipp, const std::vector<int> &staemme) const;

    // The stems the words of the text match, sorted: two texts with the
    // same stems find the same tips and show the same excerpts.
    std::vector<int> staemmeDerAnfrage(const QString &text) const;

    // With no tip for the text: the text with the word that found nothing
    // replaced by the nearest word the index holds, as the tips write it,
    // when that finds tips; "" otherwise.
    QString meintestDu(const QString &text) const;

    // Bytes the index holds beyond the tips' texts (which the catalogue owns).
    std::size_t speicherBytes() const;
    int anzahlStaemme() const { return int(m_staemme.size()); }

    // ---- German word handling, for the tests and the catalogue check ------
    // Lower-cased and folded: "Spüle" and "Spuele" give "spule".
    static QString falte(const QString &wort);
    // The words of a text, as written, with their positions.
    struct Wort {
        int pos;
        int laenge;
    };
    static std::vector<Wort> woerter(const QString &text);
    // The folded word's Snowball stem.
    QString stamm(const QString &wort) const;
    // Restricted Damerau–Levenshtein distance, or grenze + 1 once above it.
    static int abstand(const QString &a, const QString &b, int grenze);

private:
    struct Eintrag {
        std::uint32_t tipp;
        std::uint8_t felder;  // bit per Feld
        std::uint8_t anzahl;  // occurrences, capped
    };
    // What one query word matches: stems with the kind of match, and
    // pairs of stems that must both be in a tip (a compound typed).
    struct WortSuche {
        std::vector<std::pair<int, Art>> staemme;
        std::vector<std::pair<int, int>> teile;
        bool leer() const { return staemme.empty() && teile.empty(); }
    };

    void fuegeHinzu(int tipp, Feld feld, const QString &text);
    int stammID(const QString &stamm) const { return m_stammNachText.value(stamm, -1); }
    int stammDesWorts(const QString &wort) const;  // a word as written: its stem's ID, or -1
    const WortSuche &sucheWort(const QString &gefaltet) const;
    QStringList anfrageWoerter(const QString &text) const;
    void sammle(const WortSuche &ws, std::vector<int> &bestesFeld, std::vector<int> &punkte) const;

    QList<Tipp> m_tipps;
    QHash<QString, int> m_tippNachID;
    mutable sb_stemmer *m_stemmer = nullptr;

    std::vector<QString> m_staemme;
    QHash<QString, int> m_stammNachText;
    std::vector<std::vector<Eintrag>> m_eintraege;  // per stem, by tip
    // Every word as folded, with its stem and how the tips write it.
    struct Form {
        QString gefaltet;
        int stamm;
        QString schreibweise;
    };
    std::vector<Form> m_formen;
    QHash<QString, int> m_formNachText;  // folded word → form
    std::vector<std::vector<int>> m_formenNachLaenge;  // forms by folded length
    std::vector<int> m_formenSortiert;                 // forms in text order
    std::vector<std::pair<QString, int>> m_staemmeRueckwaerts;  // reversed stems, sorted
    // The thesaurus: its groups as stems, and the groups of each stem.
    std::vector<QStringList> m_gruppen;
    QHash<QString, QList<int>> m_gruppenNachStamm;

    mutable QHash<QString, WortSuche> m_wortCache;
    // The words of a tip's ingredient rows, texts and room groups (the
    // order the excerpts look in), each with its stem's ID; made on a
    // tip's first excerpt.
    struct AbsatzWoerter {
        const QString *absatz;
        std::vector<Wort> woerter;
        std::vector<int> staemme;
    };
    const std::vector<AbsatzWoerter> &woerterDesTipps(int tipp) const;
    mutable std::vector<std::vector<AbsatzWoerter>> m_woerterDerTipps;
};

}  // namespace blinkwerk
