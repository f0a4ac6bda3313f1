#include "ViewsInGruppe.h"

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "Content/Catalogue.h"
#include "App_Template.h"
#include "Content/Fields.h"
#include "Texts.h"
#include "TabStack.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace blinkwerk {

using namespace fields;
using keys::IndexOffset;
using keys::ListenLaenge;
using keys::SuchText;
using keys::TopItemIndex;

namespace {

// A list this short is never scrolled back to where it was.
constexpr int kMindestLaengeFuerPosition = 10;
}  // namespace

// ---- GruppenListe ------------------------------------------------------------

void GruppenListe::setzeInhalt(RecordList items, RecordList gesperrt, const Catalogue *katalog)
{
    beginResetModel();
    m_alle = std::move(items);
    m_gesperrt = std::move(gesperrt);
    m_katalog = katalog;
    m_sucheGeordnet = false;
    m_weitere.clear();
    m_auszuege.clear();
    m_suchText.clear();
    m_suchStaemme.clear();
    m_titelKlein.clear();
    m_titelKlein.reserve(m_alle.size());
    m_sichtbar.clear();
    m_sichtbar.reserve(m_alle.size());
    for (int i = 0; i < m_alle.size(); ++i) {
        m_titelKlein.append(rec::text(m_alle.at(i), ViewTitel).toLower());
        m_sichtbar.append(i);
    }
    endResetModel();
    emit countChanged();
}

const Record &GruppenListe::item(int row) const
{
    if (row < m_sichtbar.size())
        return m_alle.at(m_sichtbar.at(row));
    const int e = m_weitere.at(row - m_sichtbar.size());
    return e < m_alle.size() ? m_alle.at(e) : m_gesperrt.at(e - m_alle.size());
}

bool GruppenListe::istGesperrt(int row) const
{
    return row >= m_sichtbar.size() && m_weitere.at(row - m_sichtbar.size()) >= m_alle.size();
}

QString GruppenListe::auszug(int row, bool alsHtml) const
{
    if (row < m_sichtbar.size() || !m_katalog)
        return {};
    const int e = m_weitere.at(row - m_sichtbar.size());
    auto it = m_auszuege.find(e);
    if (it == m_auszuege.end()) {
        // Both forms at once, for the stems the text matches.
        const Suchindex &index = m_katalog->suchindex();
        it = m_auszuege.insert(e, index.auszugFuer(index.tippIndex(rec::text(item(row), ViewID)), m_suchStaemme));
    }
    return alsHtml ? it->html : it->text;
}

const Suchindex *GruppenListe::suchindex() const { return m_katalog ? &m_katalog->suchindex() : nullptr; }

void GruppenListe::ordneSuche()
{
    // On the first search only: the index and the entries' title order.
    m_sucheGeordnet = true;
    const Suchindex &index = m_katalog->suchindex();
    m_eintragVonTipp.assign(std::size_t(index.tipps().size()), -1);
    const int n = int(m_alle.size() + m_gesperrt.size());
    auto eintrag = [this](int e) -> const Record & {
        return e < m_alle.size() ? m_alle.at(e) : m_gesperrt.at(e - m_alle.size());
    };
    for (int e = n - 1; e >= 0; --e) {
        const int t = index.tippIndex(rec::text(eintrag(e), ViewID));
        if (t >= 0)
            m_eintragVonTipp[std::size_t(t)] = e;
    }
    // The items are in title order already; the locked entries go between
    // them where their titles sort.
    std::vector<int> reihe(static_cast<std::size_t>(n));
    for (int e = 0; e < n; ++e)
        reihe[std::size_t(e)] = e;
    if (!m_gesperrt.isEmpty())
        std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
            return textCollator().compare(rec::text(eintrag(a), ViewTitel), rec::text(eintrag(b), ViewTitel)) < 0;
        });
    m_rang.assign(std::size_t(n), 0);
    for (int r = 0; r < n; ++r)
        m_rang[std::size_t(reihe[std::size_t(r)])] = r;
}

QList<int> GruppenListe::weitereTreffer(const QString &suchText, const QList<bool> &titelTreffer) const
{
    QList<int> out;
    if (!m_katalog || suchText.trimmed().isEmpty())
        return out;
    struct Platz {
        int eintrag, stufe, punkte;
    };
    std::vector<Platz> plaetze;
    for (const Suchindex::Treffer &t : m_katalog->suchindex().suche(suchText)) {
        const int e = m_eintragVonTipp[std::size_t(t.tipp)];
        if (e < 0 || (e < titelTreffer.size() && titelTreffer.at(e)))
            continue;
        plaetze.push_back({e, t.stufe, t.punkte});
    }
    std::sort(plaetze.begin(), plaetze.end(), [this](const Platz &a, const Platz &b) {
        if (a.stufe != b.stufe)
            return a.stufe < b.stufe;
        if (a.punkte != b.punkte)
            return a.punkte > b.punkte;
        return m_rang[std::size_t(a.eintrag)] < m_rang[std::size_t(b.eintrag)];
    });
    out.reserve(qsizetype(plaetze.size()));
    for (const Platz &p : plaetze)
        out.append(p.eintrag);
    return out;
}

void GruppenListe::filtere(const QString &suchText)
{
    const int vorher = count(), titelVorher = titelAnzahl();
    const QString such = suchText.toLower();
    QList<int> neu;
    QList<bool> bleibt(m_alle.size(), false);
    neu.reserve(m_alle.size());
    for (int i = 0; i < m_alle.size(); ++i)
        if (such.isEmpty() || m_titelKlein.at(i).contains(such)) {
            neu.append(i);
            bleibt[i] = true;
        }

    // The further matches below the titles: the rows they share at the
    // front and at the back stay (with their excerpts made anew), the
    // middle is replaced.
    if (m_katalog && !m_sucheGeordnet && !suchText.trimmed().isEmpty())
        ordneSuche();
    const QList<int> weitere = weitereTreffer(suchText, bleibt);
    // The excerpts change only with the stems the text matches (not with
    // each letter of a word typed on to its end).
    std::vector<int> staemme;
    if (m_katalog && m_sucheGeordnet)
        staemme = m_katalog->suchindex().staemmeDerAnfrage(suchText);
    const bool andererText = staemme != m_suchStaemme;
    m_suchText = suchText;
    m_suchStaemme = std::move(staemme);
    if (andererText)
        m_auszuege.clear();
    int vorne = 0;
    while (vorne < weitere.size() && vorne < m_weitere.size() && weitere.at(vorne) == m_weitere.at(vorne))
        ++vorne;
    int hinten = 0;
    while (hinten < weitere.size() - vorne && hinten < m_weitere.size() - vorne &&
           weitere.at(weitere.size() - 1 - hinten) == m_weitere.at(m_weitere.size() - 1 - hinten))
        ++hinten;
    const int alteMitte = int(m_weitere.size()) - vorne - hinten;
    const int neueMitte = int(weitere.size()) - vorne - hinten;
    // Those that go are removed before the title rows change, so that the
    // list does not move them along with every run of titles that comes
    // or goes (clearing the field brings back the titles in many runs).
    if (alteMitte > 0) {
        const int basis = int(m_sichtbar.size());
        beginRemoveRows({}, basis + vorne, basis + vorne + alteMitte - 1);
        m_weitere.remove(vorne, alteMitte);
        endRemoveRows();
    }

    // (QList's == hands two empty lists' null data to memcmp.)
    if (!(neu.size() == m_sichtbar.size() && (neu.isEmpty() || neu == m_sichtbar))) {
        // Rows that go, one signal per run of neighbouring rows, from the
        // back, so that the rows above keep their positions while the ones
        // below are removed.
        for (int row = int(m_sichtbar.size()) - 1; row >= 0;) {
            if (bleibt.at(m_sichtbar.at(row))) {
                --row;
                continue;
            }
            const int last = row;
            while (row >= 0 && !bleibt.at(m_sichtbar.at(row)))
                --row;
            beginRemoveRows({}, row + 1, last);
            m_sichtbar.remove(row + 1, last - row);
            endRemoveRows();
        }
        // What is left is part of the new list in the same order; the rows
        // that come in fill the gaps, one signal per run.
        int pos = 0;
        for (int k = 0; k < neu.size();) {
            if (pos < m_sichtbar.size() && m_sichtbar.at(pos) == neu.at(k)) {
                ++pos;
                ++k;
                continue;
            }
            const int start = k;
            while (k < neu.size() && !(pos < m_sichtbar.size() && m_sichtbar.at(pos) == neu.at(k)))
                ++k;
            const int n = k - start;
            beginInsertRows({}, pos, pos + n - 1);
            m_sichtbar.insert(pos, n, 0);
            std::copy(neu.cbegin() + start, neu.cbegin() + k, m_sichtbar.begin() + pos);
            endInsertRows();
            pos += n;
        }
    }

    const int basis = int(m_sichtbar.size());
    if (neueMitte > 0) {
        beginInsertRows({}, basis + vorne, basis + vorne + neueMitte - 1);
        m_weitere = weitere;
        endInsertRows();
    }
    m_weitere = weitere;
    // Rows kept get their excerpts for the new text, and the heading moves
    // to the first further match.
    if (andererText) {
        const QList<int> rollen{AuszugRole, AuszugVorlesenRole, UeberschriftRole};
        if (vorne > 0)
            emit dataChanged(index(basis), index(basis + vorne - 1), rollen);
        if (hinten > 0)
            emit dataChanged(index(basis + vorne + neueMitte), index(count() - 1), rollen);
    } else if (vorne == 0 && hinten > 0) {
        // The row that was first may be further down now.
        emit dataChanged(index(basis + neueMitte), index(count() - 1), {UeberschriftRole});
    }
    if (count() != vorher || titelAnzahl() != titelVorher)
        emit countChanged();
}

int GruppenListe::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant GruppenListe::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Record &r = item(index.row());
    switch (role) {
    case RecordRole:
        return r;
    case ViewIDRole:
        return rec::text(r, ViewID);
    case TitelRole:
    case Qt::DisplayRole:
        return rec::text(r, ViewTitel);
    case SubtitelRole:
        return rec::text(r, ViewSubtitel);
    case TitelFarbeRole:
        return ViewsInGruppeInnerClass0::farbeFuerTitel(r);
    case SubtitelSichtbarRole:
        return !rec::text(r, ViewSubtitel).isEmpty();
    case AbschnittRole:
        return index.row() < m_sichtbar.size() ? QStringLiteral("titel") : QStringLiteral("weitere");
    case AuszugRole:
        return auszug(index.row());
    case AuszugVorlesenRole:
        return auszug(index.row(), false);
    case GesperrtRole:
        return istGesperrt(index.row());
    case UeberschriftRole:
        return index.row() == m_sichtbar.size() ? texts::WeitereTreffer : QString();
    }
    return {};
}

QHash<int, QByteArray> GruppenListe::roleNames() const
{
    return {{RecordRole, "record"},         {ViewIDRole, "viewID"},
            {TitelRole, "titel"},           {SubtitelRole, "subtitel"},
            {TitelFarbeRole, "titelFarbe"}, {SubtitelSichtbarRole, "subtitelSichtbar"},
            {AbschnittRole, "abschnitt"},   {AuszugRole, "auszug"},
            {AuszugVorlesenRole, "auszugVorlesen"}, {UeberschriftRole, "ueberschrift"},
            {GesperrtRole, "gesperrt"}};
}

// ---- ViewsInGruppe -----------------------------------------------------------

ViewsInGruppe::ViewsInGruppe(QObject *parent) : Screen(parent) {}

ViewsInGruppe::~ViewsInGruppe() = default;

void ViewsInGruppe::baue()
{
    initialisiere();
    vervollstaendige();
    aktualisiereLeerHinweis();
    // A dynamic group (the favourites) follows its stored list, every group
    // the release of the tips reserved for raters.
    connect(&store().notifier(), &StoreNotifier::valueChanged, this, [this](const QString &key) {
        if (key == keys::BewertungsStatus ||
            (rec::isX(m_viewGruppenKopf, Dynamisch) &&
             key == m_viewGruppeID + MetadatenHandler::gibEingestellteSprachID(store())))
            aktualisiere();
    });
}

RecordList ViewsInGruppe::gibListe() const
{
    RecordList liste = ViewHandler::gibViewKoepfeAusGruppe(m_viewGruppenKopf, ViewTitel, Screen::store());
    // A stored record that names no entry (an older build stored such
    // records for entries missing from the catalogue) is not listed.
    if (rec::isX(m_viewGruppenKopf, Dynamisch))
        liste.removeIf([](const Record &r) { return rec::text(r, ViewID).isEmpty(); });
    return liste;
}

void ViewsInGruppe::aktualisiere()
{
    if (!built())
        return;
    RecordList jetzt = gibListe();
    if (jetzt == m_listenInhalt)
        return;
    m_listenInhalt = std::move(jetzt);
    setzeListe();
    m_liste.filtere(m_suchText);
    aktualisiereLeerHinweis();
}

RecordList ViewsInGruppe::gesperrteFuerSuche(const Record &gruppe, const KeyValueStore &store)
{
    // The search finds the tips reserved for raters too, shown with their
    // lock until the app is rated (the list itself leaves them out).
    RecordList out;
    if (!rec::isX(gruppe, Suchfeld) || rec::isX(gruppe, Dynamisch) || BewertungsHandler::istAppBewertet(store))
        return out;
    const Catalogue &cat = Catalogue::forLanguage(MetadatenHandler::gibEingestellteSprachID(store));
    for (const Catalogue::ListItem &item : cat.headersOfGroup(rec::text(gruppe, ViewGruppeID)))
        if (item.nachBewertung)
            out.append(item.record);
    return out;
}

void ViewsInGruppe::setzeListe()
{
    // Only a list with a search field searches the content.
    const Catalogue *cat = m_suchfeldSichtbar
                               ? &Catalogue::forLanguage(MetadatenHandler::gibEingestellteSprachID(store()))
                               : nullptr;
    m_liste.setzeInhalt(m_listenInhalt, gesperrteFuerSuche(m_viewGruppenKopf, store()), cat);
}

void ViewsInGruppe::initialisiere()
{
    m_design = designHandler().gibDesign(store());
    m_zeilen = std::make_unique<ViewsInGruppeInnerClass0>(store());
    m_viewGruppeID = rec::text(navigation(), ViewGruppeID);
    m_viewGruppenKopf = ViewHandler::gibViewGruppenDetails(m_viewGruppeID, store());
    // Built anew with every build: favourites added since, and the entries
    // released by rating, are in it.
    m_listenInhalt = gibListe();
    m_viewTitel = rec::text(m_viewGruppenKopf, ViewGruppeTitel);
    m_suchfeldSichtbar = rec::isX(m_viewGruppenKopf, Suchfeld);
    setzeListe();
    m_suchText.clear();
}

void ViewsInGruppe::vervollstaendige()
{
    m_suchfeldSichtbar = rec::isX(m_viewGruppenKopf, Suchfeld);
    m_prompt = m_suchfeldSichtbar ? rec::text(m_viewGruppenKopf, Prompt) : QString();

    // The navigation record can only take the back button away: a record
    // with "x" does not bring back a button that the group switches off.
    m_zurueckSichtbar = !rec::isEmptyText(navigation(), ZurueckButton) &&
                        !rec::isEmptyText(m_viewGruppenKopf, ZurueckButton);

    m_noAdsSichtbar = App_Template::behaeltNoAdsButton(m_viewGruppenKopf);
}

void ViewsInGruppe::setSuchText(const QString &text)
{
    if (text == m_suchText)
        return;
    m_suchText = text;
    m_liste.filtere(m_suchText);
    aktualisiereLeerHinweis();
    emit suchTextChanged();
}

QString ViewsInGruppe::meintestDuText() const
{
    return m_meintestDu.isEmpty() ? QString() : texts::MeintestDu.arg(m_meintestDu);
}

void ViewsInGruppe::nimmVorschlag()
{
    if (!m_meintestDu.isEmpty())
        setSuchText(m_meintestDu);
}

void ViewsInGruppe::aktualisiereLeerHinweis()
{
    QString titel, text, vorschlag, ansage;
    if (!m_suchText.isEmpty()) {
        const int n = m_liste.count();
        ansage = n == 0 ? texts::KeineTreffer : n == 1 ? texts::EinTreffer : texts::NTreffer.arg(n);
    }
    if (m_liste.count() == 0) {
        if (!m_suchText.isEmpty()) {
            titel = texts::KeineTreffer;
            text = texts::KeinTitelEnthaelt.arg(m_suchText);
            if (const Suchindex *index = m_liste.suchindex())
                vorschlag = index->meintestDu(m_suchText);
        } else if (rec::isX(m_viewGruppenKopf, Dynamisch)) {
            titel = texts::KeineFavoriten;
            text = texts::KeineFavoritenHinweis;
        } else {
            titel = texts::ListeLeer;
        }
    }
    if (titel == m_leerTitel && text == m_leerText && vorschlag == m_meintestDu && ansage == m_trefferAnsage)
        return;
    m_leerTitel = titel;
    m_leerText = text;
    m_meintestDu = vorschlag;
    m_trefferAnsage = ansage;
    emit leerHinweisChanged();
}

void ViewsInGruppe::speicherStatus(int ersteZeile, double sichtbarerAnteil, double zeilenHoehe)
{
    if (!built())
        return;
    Record status;
    const int laenge = m_liste.count();
    if (laenge > 0) {
        const int i = qBound(0, ersteZeile, laenge - 1);
        const double f = qBound(0.0, sichtbarerAnteil, 1.0);
        const double h = std::floor(qMax(0.0, zeilenHoehe));
        status.insert(TopItemIndex, i);
        status.insert(IndexOffset, (1.0 - f) * h);
    }
    status.insert(SuchText, m_suchfeldSichtbar && !m_suchText.isEmpty() ? m_suchText : QString());
    status.insert(ListenLaenge, laenge);
    // Reaches the disk with the store's next save.
    store().set(rec::text(navigation(), ViewGruppeID), status);
}

QVariantMap ViewsInGruppe::stelleStatusWiederHer()
{
    QVariantMap ergebnis{{QStringLiteral("positionieren"), false}};
    if (!built())
        return ergebnis;
    const QVariant gespeichert = store().read(rec::text(navigation(), ViewGruppeID));
    if (gespeichert.typeId() != QMetaType::QVariantMap)
        return ergebnis;
    const Record status = gespeichert.toMap();

    const QString text = rec::text(status, SuchText);
    if (m_suchfeldSichtbar && !text.isEmpty())
        setSuchText(text);

    // Compared with the list after the search text is back, which is also
    // what the save counted.
    bool ok = false;
    const int laenge = status.value(ListenLaenge).toInt(&ok);
    if (ok && laenge == m_liste.count() && laenge > kMindestLaengeFuerPosition) {
        ergebnis.insert(QStringLiteral("positionieren"), true);
        ergebnis.insert(TopItemIndex, status.value(TopItemIndex).toInt());
        ergebnis.insert(IndexOffset, status.value(IndexOffset).toDouble());
    }
    return ergebnis;
}

bool ViewsInGruppe::stelleWiederHer()
{
    const QVariantMap status = stelleStatusWiederHer();
    m_wiederherstellZeile = status.value(TopItemIndex).toInt();
    m_wiederherstellVersatz = status.value(IndexOffset).toDouble();
    emit wiederhergestellt();
    return status.value(QStringLiteral("positionieren")).toBool();
}

void ViewsInGruppe::waehleAus(int row)
{
    if (row >= 0 && row < m_liste.count())
        waehleAus(m_liste.item(row));
}

void ViewsInGruppe::waehleAus(const Record &item)
{
    if (rec::isX(item, KeinText))
        return;
    // Reserved for raters: opens only once the app is rated.
    if (rec::isX(item, NachBewertung) && !BewertungsHandler::istAppBewertet(store()))
        return;
    neuenViewPushen(item);
}

void ViewsInGruppe::neuenViewPushen(const QVariantMap &item)
{
    if (!built())
        return;
    if (!rec::isX(m_viewGruppenKopf, MitSubGruppen)) {
        stack().pushScreen(ScreenKind::Content, item);
        return;
    }
    // A subgroup item names its group in ViewGruppeID and carries the
    // subgroup's own ZurueckButton; an item with rows is shown as content.
    if (!rec::isSet(item, ViewGruppeID))
        return;
    const RecordList rows = ViewHandler::gibInhalteVonView(item, Zeile, store());
    stack().pushScreen(rows.isEmpty() ? ScreenKind::GroupList : ScreenKind::Content, item);
}

}  // namespace blinkwerk
