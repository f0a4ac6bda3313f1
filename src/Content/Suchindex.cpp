#include "Suchindex.h"

#include "Catalogue.h"
#include "CatalogueData.h"
#include "Fields.h"

#include <libstemmer.h>

#include <QSet>
#include <algorithm>
#include <array>

namespace blinkwerk {

using namespace fields;

namespace {

// Words a query can leave out: they say nothing about the remedy.
const QSet<QString> &fuellwoerter()
{
    static const QSet<QString> woerter = [] {
        QSet<QString> s;
        for (const char *w : {"der", "die", "das", "den", "dem", "des", "ein", "eine", "einen", "einem", "einer",
                              "und", "oder", "mit", "ohne", "in", "im", "ins", "auf", "aus", "von", "vom", "zu",
                              "zum", "zur", "fur", "bei", "an", "am", "als", "wie", "was", "ist", "sind", "so",
                              "man", "ich", "mein", "meine", "wird", "werden", "kann", "nach"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return woerter;
}

// Linking letters between the parts of a German compound.
constexpr std::array<const char *, 6> kFugen = {"s", "n", "en", "es", "e", "er"};

constexpr int kMindestSplitTeil = 3;  // letters of each part of a compound typed
constexpr int kPunkteArt[] = {40, 30, 20, 10};

int maxTippfehler(int laenge) { return laenge >= 9 ? 2 : laenge >= 5 ? 1 : 0; }

int feldAus(std::uint8_t felder)
{
    for (int f = 0; f < 4; ++f)
        if (felder & (1u << f))
            return f;
    return Suchindex::FeldText;
}

QString htmlEscaped(QStringView s) { return s.toString().toHtmlEscaped(); }

}  // namespace

// ---- German word handling ---------------------------------------------------

QString Suchindex::falte(const QString &wort)
{
    // Letters of Latin-1 directly (the words of the catalogue and of most
    // queries), anything else through its canonical decomposition.
    QString s;
    s.reserve(wort.size() + 2);
    for (const QChar c : wort) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            s += QChar(u >= 'A' && u <= 'Z' ? u + 32 : u);
            continue;
        }
        if (u == 0x00E4 || u == 0x00C4 || u == 0x00F6 || u == 0x00D6 || u == 0x00FC || u == 0x00DC) {
            s += QLatin1Char(u == 0x00E4 || u == 0x00C4 ? 'a' : u == 0x00F6 || u == 0x00D6 ? 'o' : 'u');
            continue;
        }
        if (u == 0x00DF || u == 0x1E9E) {  // ß, ẞ
            s += QLatin1String("ss");
            continue;
        }
        for (const QChar d : QString(c.toLower()).normalized(QString::NormalizationForm_D))
            if (d.category() != QChar::Mark_NonSpacing)  // ä → a, é → e
                s += d;
    }
    // Umlauts written out: ae, oe, ue (not the u of "qu").
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        out += c;
        if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('e') &&
            (c == QLatin1Char('a') || c == QLatin1Char('o') ||
             (c == QLatin1Char('u') && !(i > 0 && s.at(i - 1) == QLatin1Char('q')))))
            ++i;
    }
    return out;
}

std::vector<Suchindex::Wort> Suchindex::woerter(const QString &text)
{
    std::vector<Wort> out;
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        if (!text.at(i).isLetterOrNumber()) {
            ++i;
            continue;
        }
        const int start = i;
        bool buchstabe = false;
        while (i < n && (text.at(i).isLetterOrNumber() || text.at(i).category() == QChar::Mark_NonSpacing)) {
            buchstabe |= text.at(i).isLetter();
            ++i;
        }
        if (buchstabe)
            out.push_back({start, i - start});
    }
    return out;
}

QString Suchindex::stamm(const QString &wort) const
{
    const QByteArray utf8 = falte(wort).toUtf8();
    const sb_symbol *s = sb_stemmer_stem(m_stemmer, reinterpret_cast<const sb_symbol *>(utf8.constData()),
                                         int(utf8.size()));
    if (!s)
        return QString::fromUtf8(utf8);
    return QString::fromUtf8(reinterpret_cast<const char *>(s), sb_stemmer_length(m_stemmer));
}

int Suchindex::abstand(const QString &a, const QString &b, int grenze)
{
    const int n = int(a.size()), m = int(b.size());
    if (std::abs(n - m) > grenze)
        return grenze + 1;
    // Three rows of the restricted Damerau–Levenshtein table, on the stack
    // for the words of a text (this runs for every word of the index that
    // a query word is held against).
    constexpr int kKurz = 48;
    std::array<int, 3 * (kKurz + 1)> stapel;
    std::vector<int> lang;
    int *zeilen = stapel.data();
    if (m > kKurz) {
        lang.resize(3 * std::size_t(m + 1));
        zeilen = lang.data();
    }
    int *vorvor = zeilen, *vor = zeilen + (m + 1), *jetzt = zeilen + 2 * (m + 1);
    const QChar *pa = a.constData(), *pb = b.constData();
    for (int j = 0; j <= m; ++j)
        vor[j] = j;
    for (int i = 1; i <= n; ++i) {
        jetzt[0] = i;
        int zeilenMin = jetzt[0];
        for (int j = 1; j <= m; ++j) {
            const int kosten = pa[i - 1] == pb[j - 1] ? 0 : 1;
            int d = std::min({vor[j] + 1, jetzt[j - 1] + 1, vor[j - 1] + kosten});
            if (i > 1 && j > 1 && pa[i - 1] == pb[j - 2] && pa[i - 2] == pb[j - 1])
                d = std::min(d, vorvor[j - 2] + 1);
            jetzt[j] = d;
            zeilenMin = std::min(zeilenMin, d);
        }
        if (zeilenMin > grenze)
            return grenze + 1;
        int *frei = vorvor;
        vorvor = vor;
        vor = jetzt;
        jetzt = frei;
    }
    return std::min(vor[m], grenze + 1);
}

// ---- building -----------------------------------------------------------------

Suchindex::Suchindex(QList<Tipp> tipps, const QList<QStringList> &thesaurus)
    : m_tipps(std::move(tipps)), m_stemmer(sb_stemmer_new("german", "UTF_8"))
{
    QHash<QString, int> &formNachText = m_formNachText;
    std::vector<QHash<QString, int>> schreibweisen;  // per form: spellings and counts
    for (int t = 0; t < m_tipps.size(); ++t) {
        const Tipp &tipp = m_tipps.at(t);
        m_tippNachID.insert(tipp.viewID, t);
        auto feld = [&](Feld f, const QString &text) {
            for (const Wort &w : woerter(text)) {
                const QString original = text.mid(w.pos, w.laenge);
                const QString gefaltet = falte(original);
                if (gefaltet.size() < 2)
                    continue;
                auto form = formNachText.find(gefaltet);
                if (form == formNachText.end()) {
                    const QString st = stamm(gefaltet);
                    int id = stammID(st);
                    if (id < 0) {
                        id = int(m_staemme.size());
                        m_staemme.push_back(st);
                        m_stammNachText.insert(st, id);
                        m_eintraege.emplace_back();
                    }
                    form = formNachText.insert(gefaltet, int(m_formen.size()));
                    m_formen.push_back({gefaltet, id, QString()});
                    schreibweisen.emplace_back();
                }
                Form &fo = m_formen[*form];
                ++schreibweisen[*form][original];
                auto &liste = m_eintraege[fo.stamm];
                if (liste.empty() || liste.back().tipp != std::uint32_t(t))
                    liste.push_back({std::uint32_t(t), 0, 0});
                liste.back().felder |= std::uint8_t(1u << f);
                if (liste.back().anzahl < 255)
                    ++liste.back().anzahl;
            }
        };
        feld(FeldTitel, tipp.titel);
        for (const QString &g : tipp.gruppen)
            feld(FeldGruppe, g);
        for (const QString &z : tipp.zutaten)
            feld(FeldZutat, z);
        for (const QString &x : tipp.texte)
            feld(FeldText, x);
    }
    for (std::size_t i = 0; i < m_formen.size(); ++i) {
        // The spelling the tips use most; a capital one (a noun) on a tie.
        QString beste;
        int anzahl = -1;
        for (auto it = schreibweisen[i].cbegin(); it != schreibweisen[i].cend(); ++it)
            if (it.value() > anzahl || (it.value() == anzahl && it.key() < beste)) {
                beste = it.key();
                anzahl = it.value();
            }
        m_formen[i].schreibweise = beste;
        const int laenge = int(m_formen[i].gefaltet.size());
        if (int(m_formenNachLaenge.size()) <= laenge)
            m_formenNachLaenge.resize(laenge + 1);
        m_formenNachLaenge[laenge].push_back(int(i));
    }

    // Sorted views for the words that begin or end with what was typed.
    for (int i = 0; i < int(m_formen.size()); ++i)
        m_formenSortiert.push_back(i);
    std::sort(m_formenSortiert.begin(), m_formenSortiert.end(),
              [this](int a, int b) { return m_formen[a].gefaltet < m_formen[b].gefaltet; });
    for (const QString &s : m_staemme) {
        QString r = s;
        std::reverse(r.begin(), r.end());
        m_staemmeRueckwaerts.push_back({r, stammID(s)});
    }
    std::sort(m_staemmeRueckwaerts.begin(), m_staemmeRueckwaerts.end());

    for (const QStringList &gruppe : thesaurus) {
        QStringList staemme;
        for (const QString &w : gruppe) {
            const QString st = stamm(w);
            if (!st.isEmpty() && !staemme.contains(st))
                staemme.append(st);
        }
        const int g = int(m_gruppen.size());
        m_gruppen.push_back(staemme);
        for (const QString &st : staemme)
            m_gruppenNachStamm[st].append(g);
    }
}

Suchindex::~Suchindex()
{
    if (m_stemmer)
        sb_stemmer_delete(m_stemmer);
}

QList<Suchindex::Tipp> Suchindex::tippsAus(const Catalogue &catalogue)
{
    static const QString allgemein = QStringLiteral("AllgemeineTexte");
    static const QString kategorie = QStringLiteral("Kategorie:");
    static const QString typLabel = QStringLiteral("Typ_Label"), typText = QStringLiteral("Typ_Text"),
                         typCB = QStringLiteral("Typ_CB");
    QList<Tipp> out;
    QSet<QString> gesehen;
    for (const Record &h : catalogue.headers()) {
        const QString id = rec::text(h, ViewID);
        if (id.isEmpty() || rec::text(h, ViewGruppeID) == allgemein || gesehen.contains(id))
            continue;
        gesehen.insert(id);
        Tipp tipp{id, rec::text(h, ViewTitel), {}, {}, {}};
        QString ueberschrift;
        for (const Record &r : catalogue.shownRowsOf(id)) {
            const QString inhalt = rec::text(r, Inhalt);
            if (rec::text(r, typLabel) == QLatin1String("2"))
                ueberschrift = inhalt;
            else if (rec::isX(r, typCB))
                tipp.zutaten.append(inhalt);
            else if (rec::isX(r, typText)) {
                if (ueberschrift == kategorie)
                    tipp.gruppen.append(inhalt.startsWith(QStringLiteral("• ")) ? inhalt.mid(2) : inhalt);
                else
                    tipp.texte.append(inhalt);
            }
        }
        out.append(tipp);
    }
    return out;
}

QList<QStringList> Suchindex::eingebauterThesaurus()
{
    QList<QStringList> out;
    for (int i = 0; i < catalogue::thesaurusCount; ++i)
        out.append(QString::fromUtf8(catalogue::thesaurus[i]).split(QLatin1Char('|'), Qt::SkipEmptyParts));
    return out;
}

std::size_t Suchindex::speicherBytes() const
{
    auto text = [](const QString &s) { return sizeof(QString) + std::size_t(s.capacity()) * 2 + 16; };
    std::size_t n = sizeof(*this);
    for (const QString &s : m_staemme)
        n += text(s) * 2 + 16;  // the list and the hash
    for (const auto &l : m_eintraege)
        n += sizeof(l) + l.capacity() * sizeof(Eintrag);
    for (const Form &f : m_formen)
        n += sizeof(Form) + text(f.gefaltet) + text(f.schreibweise) + 2 * sizeof(int);
    for (const auto &r : m_staemmeRueckwaerts)
        n += sizeof(r) + text(r.first);
    for (const QStringList &g : m_gruppen)
        for (const QString &s : g)
            n += text(s) * 2 + 16;
    n += std::size_t(m_tippNachID.size()) * 48 + std::size_t(m_formNachText.size()) * 48;
    // The words of the tips shown with an excerpt so far.
    n += m_woerterDerTipps.capacity() * sizeof(std::vector<AbsatzWoerter>);
    for (const auto &t : m_woerterDerTipps)
        for (const AbsatzWoerter &a : t)
            n += sizeof(a) + a.woerter.capacity() * sizeof(Wort) + a.staemme.capacity() * sizeof(int) + 32;
    return n;
}

// ---- searching ------------------------------------------------------------------

QStringList Suchindex::anfrageWoerter(const QString &text) const
{
    QStringList alle, ohneFuellwoerter;
    for (const Wort &w : woerter(text)) {
        const QString g = falte(text.mid(w.pos, w.laenge));
        if (g.size() < 2)
            continue;
        alle.append(g);
        if (!fuellwoerter().contains(g))
            ohneFuellwoerter.append(g);
    }
    return ohneFuellwoerter.isEmpty() ? alle : ohneFuellwoerter;
}

const Suchindex::WortSuche &Suchindex::sucheWort(const QString &gefaltet) const
{
    if (auto it = m_wortCache.constFind(gefaltet); it != m_wortCache.cend())
        return *it;
    if (m_wortCache.size() > 512)
        m_wortCache.clear();

    WortSuche ws;
    QSet<int> gesehen;
    auto nimm = [&](int id, Art art) {
        if (id >= 0 && !gesehen.contains(id)) {
            gesehen.insert(id);
            ws.staemme.push_back({id, art});
        }
    };
    const QString st = stamm(gefaltet);
    nimm(stammID(st), ArtStamm);

    // Words that begin with what was typed (a compound's first part, or a
    // word not typed to its end) or whose stem ends with it.
    auto teilVon = [&](const QString &wort, const QString &wortStamm, Art art) {
        if (wort.size() >= kMindestTeil) {
            auto it = std::lower_bound(m_formenSortiert.cbegin(), m_formenSortiert.cend(), wort,
                                       [this](int f, const QString &w) { return m_formen[f].gefaltet < w; });
            for (; it != m_formenSortiert.cend() && m_formen[*it].gefaltet.startsWith(wort); ++it)
                nimm(m_formen[*it].stamm, art);
        }
        if (wortStamm.size() >= kMindestTeil) {
            QString r = wortStamm;
            std::reverse(r.begin(), r.end());
            auto it = std::lower_bound(m_staemmeRueckwaerts.cbegin(), m_staemmeRueckwaerts.cend(),
                                       std::pair<QString, int>{r, -1});
            for (; it != m_staemmeRueckwaerts.cend() && it->first.startsWith(r); ++it)
                nimm(it->second, art);
        }
    };

    // Other words for the same thing, and the compounds they are part of.
    for (int g : m_gruppenNachStamm.value(st))
        for (const QString &anderer : m_gruppen[g])
            if (anderer != st) {
                nimm(stammID(anderer), ArtSynonym);
                // Short ones only as whole words ("hart" is no part of "hartnäckig").
                if (anderer.size() > kMindestTeil)
                    teilVon(anderer, anderer, ArtSynonym);
            }
    teilVon(gefaltet, st, ArtKompositum);

    // A compound typed: a known first part and a known last part (with or
    // without the linking letters between them).
    auto bekannt = [&](const QString &teil) {
        const int id = stammID(teil);
        return id >= 0 ? id : stammID(stamm(teil));
    };
    // (Not for a word with other words: "Haartrockner" means a Föhn, not
    // hair and drying.)
    const bool zerlegen = m_gruppenNachStamm.value(st).isEmpty();
    for (int i = kMindestSplitTeil; zerlegen && i + kMindestSplitTeil <= st.size(); ++i) {
        const int kopf = bekannt(st.left(i));
        if (kopf < 0)
            continue;
        const QString rest = st.mid(i);
        int ende = bekannt(rest);
        for (const char *fuge : kFugen)
            if (ende < 0 && rest.startsWith(QLatin1String(fuge)) && rest.size() - qstrlen(fuge) >= kMindestSplitTeil)
                ende = bekannt(rest.mid(qstrlen(fuge)));
        if (ende >= 0 && ende != kopf)
            ws.teile.push_back({kopf, ende});
    }

    // Typos, only for a word that finds nothing otherwise.
    const int k = maxTippfehler(int(gefaltet.size()));
    if (ws.leer() && k > 0) {
        const int laenge = int(gefaltet.size());
        for (int l = std::max(0, laenge - k); l <= laenge + k && l < int(m_formenNachLaenge.size()); ++l)
            for (int f : m_formenNachLaenge[l])
                if (abstand(gefaltet, m_formen[f].gefaltet, k) <= k)
                    nimm(m_formen[f].stamm, ArtTippfehler);
    }
    return *m_wortCache.insert(gefaltet, std::move(ws));
}

void Suchindex::sammle(const WortSuche &ws, std::vector<int> &bestesFeld, std::vector<int> &punkte) const
{
    // bestesFeld: 4 = not found; punkte: the best kind of match, then how often.
    auto trage = [&](std::uint32_t t, int feld, int p) {
        if (feld < bestesFeld[t] || (feld == bestesFeld[t] && p > punkte[t])) {
            bestesFeld[t] = feld;
            punkte[t] = p;
        }
    };
    for (const auto &[id, art] : ws.staemme)
        for (const Eintrag &e : m_eintraege[id])
            trage(e.tipp, feldAus(e.felder), kPunkteArt[art] + std::min<int>(e.anzahl, 9));
    for (const auto &[kopf, ende] : ws.teile) {
        const auto &a = m_eintraege[kopf];
        const auto &b = m_eintraege[ende];
        for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
            if (a[i].tipp < b[j].tipp)
                ++i;
            else if (b[j].tipp < a[i].tipp)
                ++j;
            else {
                trage(a[i].tipp, std::max(feldAus(a[i].felder), feldAus(b[j].felder)),
                      kPunkteArt[ArtKompositum] + std::min<int>(a[i].anzahl + b[j].anzahl, 9));
                ++i;
                ++j;
            }
        }
    }
}

std::vector<Suchindex::Treffer> Suchindex::suche(const QString &text) const
{
    const QStringList woerterDerAnfrage = anfrageWoerter(text);
    std::vector<Treffer> out;
    if (woerterDerAnfrage.isEmpty())
        return out;
    const std::size_t n = std::size_t(m_tipps.size());
    std::vector<int> stufe(n, 0), summe(n, 0), feld(n), punkte(n);
    std::vector<char> dabei(n, 1);
    for (const QString &w : woerterDerAnfrage) {
        const WortSuche &ws = sucheWort(w);
        std::fill(feld.begin(), feld.end(), 4);
        std::fill(punkte.begin(), punkte.end(), 0);
        sammle(ws, feld, punkte);
        for (std::size_t t = 0; t < n; ++t) {
            if (feld[t] == 4)
                dabei[t] = 0;
            stufe[t] = std::max(stufe[t], feld[t]);
            summe[t] += punkte[t];
        }
    }
    for (std::size_t t = 0; t < n; ++t)
        if (dabei[t])
            out.push_back({int(t), Feld(stufe[t]), summe[t]});
    std::stable_sort(out.begin(), out.end(), [](const Treffer &a, const Treffer &b) {
        return a.stufe != b.stufe ? a.stufe < b.stufe : a.punkte > b.punkte;
    });
    return out;
}

QString Suchindex::auszug(int tipp, const QString &text, bool alsHtml) const
{
    const Auszug a = auszugFuer(tipp, staemmeDerAnfrage(text));
    return alsHtml ? a.html : a.text;
}

const std::vector<Suchindex::AbsatzWoerter> &Suchindex::woerterDesTipps(int tipp) const
{
    if (m_woerterDerTipps.size() != std::size_t(m_tipps.size()))
        m_woerterDerTipps.resize(std::size_t(m_tipps.size()));
    std::vector<AbsatzWoerter> &out = m_woerterDerTipps[std::size_t(tipp)];
    if (!out.empty())
        return out;
    const Tipp &t = m_tipps.at(tipp);
    for (const QStringList *feld : {&t.zutaten, &t.texte, &t.gruppen})
        for (const QString &absatz : *feld) {
            AbsatzWoerter a{&absatz, woerter(absatz), {}};
            a.staemme.reserve(a.woerter.size());
            for (const Wort &w : a.woerter)
                a.staemme.push_back(stammDesWorts(absatz.mid(w.pos, w.laenge)));
            out.push_back(std::move(a));
        }
    // A tip without a word outside its title is looked at once, too.
    if (out.empty())
        out.push_back({nullptr, {}, {}});
    return out;
}

Suchindex::Auszug Suchindex::auszugFuer(int tipp, const std::vector<int> &staemme) const
{
    if (tipp < 0 || tipp >= m_tipps.size() || staemme.empty())
        return {};
    auto treffer = [&](int id) { return id >= 0 && std::binary_search(staemme.cbegin(), staemme.cend(), id); };
    for (const AbsatzWoerter &a : woerterDesTipps(tipp)) {
        if (!a.absatz)
            continue;
        const QString &absatz = *a.absatz;
        const std::vector<Wort> &ws = a.woerter;
        std::size_t ersterIndex = 0;
        while (ersterIndex < ws.size() && !treffer(a.staemme[ersterIndex]))
            ++ersterIndex;
        if (ersterIndex == ws.size())
            continue;
        const auto erster = ws.cbegin() + qsizetype(ersterIndex);
        // A few words before the match, and the rest of a line after it.
        int anfang = erster->pos;
        for (auto it = erster; it != ws.cbegin();) {
            --it;
            if (erster->pos - it->pos > 30)
                break;
            anfang = it->pos;
            if (it == ws.cbegin())
                anfang = 0;
        }
        if (erster == ws.cbegin() || erster->pos <= 30)
            anfang = 0;
        int ende = int(absatz.size());
        for (const Wort &w : ws)
            if (w.pos > erster->pos && w.pos + w.laenge - erster->pos > 90) {
                ende = w.pos;
                while (ende > anfang && absatz.at(ende - 1).isSpace())
                    --ende;
                break;
            }
        Auszug out;
        if (anfang > 0) {
            out.html += QStringLiteral("…");
            out.text += QStringLiteral("…");
        }
        out.text += QStringView(absatz).mid(anfang, ende - anfang);
        int pos = anfang;
        for (std::size_t i = 0; i < ws.size(); ++i) {
            const Wort &w = ws[i];
            if (w.pos < anfang || w.pos + w.laenge > ende || !treffer(a.staemme[i]))
                continue;
            out.html += htmlEscaped(QStringView(absatz).mid(pos, w.pos - pos));
            out.html += QStringLiteral("<b>") + htmlEscaped(QStringView(absatz).mid(w.pos, w.laenge)) +
                        QStringLiteral("</b>");
            pos = w.pos + w.laenge;
        }
        out.html += htmlEscaped(QStringView(absatz).mid(pos, ende - pos));
        if (ende < absatz.size()) {
            out.html += QStringLiteral(" …");
            out.text += QStringLiteral(" …");
        }
        return out;
    }
    return {};
}

int Suchindex::stammDesWorts(const QString &wort) const
{
    const QString g = falte(wort);
    if (auto it = m_formNachText.constFind(g); it != m_formNachText.cend())
        return m_formen[*it].stamm;
    return stammID(stamm(g));
}

std::vector<int> Suchindex::staemmeDerAnfrage(const QString &text) const
{
    std::vector<int> out;
    for (const QString &w : anfrageWoerter(text)) {
        const WortSuche &ws = sucheWort(w);
        for (const auto &[id, art] : ws.staemme)
            out.push_back(id);
        for (const auto &[a, b] : ws.teile) {
            out.push_back(a);
            out.push_back(b);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QString Suchindex::meintestDu(const QString &text) const
{
    if (!suche(text).empty())
        return {};
    QString vorschlag = text;
    bool geaendert = false;
    const std::vector<Wort> ws = woerter(text);
    // From the back, so the positions before stay valid.
    for (auto it = ws.crbegin(); it != ws.crend(); ++it) {
        const QString g = falte(text.mid(it->pos, it->laenge));
        if (g.size() < 3 || fuellwoerter().contains(g) || !sucheWort(g).leer())
            continue;
        const int laenge = int(g.size());
        const int grenze = std::min(3, std::max(1, laenge / 3));
        int bester = -1, besterAbstand = grenze + 1;
        std::size_t besteVerbreitung = 0;
        for (int l = std::max(0, laenge - grenze); l <= laenge + grenze && l < int(m_formenNachLaenge.size()); ++l)
            for (int f : m_formenNachLaenge[l]) {
                // Only a word as near as the best so far can still win:
                // the table stops as soon as it is further.
                const int d = abstand(g, m_formen[f].gefaltet, std::min(grenze, besterAbstand));
                const std::size_t verbreitung = m_eintraege[m_formen[f].stamm].size();
                if (d < besterAbstand || (d == besterAbstand && bester >= 0 && verbreitung > besteVerbreitung)) {
                    bester = f;
                    besterAbstand = d;
                    besteVerbreitung = verbreitung;
                }
            }
        if (bester < 0)
            continue;
        vorschlag.replace(it->pos, it->laenge, m_formen[bester].schreibweise);
        geaendert = true;
    }
    if (!geaendert || suche(vorschlag).empty())
        return {};
    return vorschlag;
}

}  // namespace blinkwerk
