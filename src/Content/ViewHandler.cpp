#include "ViewHandler.h"
#include "Fields.h"

#include "BewertungsHandler.h"
#include "Catalogue.h"
#include "MetadatenHandler.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace blinkwerk {

namespace {

const Catalogue &catalogueInForce(const KeyValueStore &store)
{
    return Catalogue::forLanguage(MetadatenHandler::gibEingestellteSprachID(store));
}

QString listKey(const QString &id, const KeyValueStore &store)
{
    return id + MetadatenHandler::gibEingestellteSprachID(store);
}

// Both records carry the field and it holds the same text.
bool sameField(const Record &a, const Record &b, const QString &field)
{
    return rec::has(a, field) && rec::has(b, field) && rec::text(a, field) == rec::text(b, field);
}

// Puts the list in the order of the permutation.
void permute(RecordList &list, const std::vector<qsizetype> &order)
{
    RecordList sorted;
    sorted.reserve(list.size());
    for (qsizetype i : order)
        sorted.append(std::move(list[i]));
    list = std::move(sorted);
}

// Text order with one sort key per record, made once: `known[i]`, where the
// caller has one, else made here from the field's text.
void sortByText(RecordList &list, const QString &field, const std::vector<const QCollatorSortKey *> *known)
{
    const qsizetype n = list.size();
    std::vector<std::optional<QCollatorSortKey>> made(n);
    std::vector<const QCollatorSortKey *> keys(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (known && (*known)[i]) {
            keys[i] = (*known)[i];
        } else {
            made[i].emplace(textCollator().sortKey(rec::text(list[i], field)));
            keys[i] = &*made[i];
        }
    }
    std::vector<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a]->compare(*keys[b]) < 0; });
    permute(list, order);
}

// Only plain decimal integers are numbers ("010" equals "10"); they compare
// exactly, whatever their length. Anything else ("nan", "inf", "1e1", "")
// sorts after every number, in its order.
struct NumberKey {
    bool number = false;
    bool negative = false;
    QString digits;  // without leading zeros
};

NumberKey numberKey(const QString &text)
{
    NumberKey key;
    if (!rec::isPlainInteger(text))
        return key;
    key.number = true;
    qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    while (start < text.size() - 1 && text[start] == QLatin1Char('0'))
        ++start;
    key.digits = text.mid(start);
    key.negative = text.startsWith(QLatin1Char('-')) && key.digits != QLatin1String("0");
    return key;
}

bool numberLess(const NumberKey &a, const NumberKey &b)
{
    if (a.number != b.number)
        return a.number;
    if (!a.number)
        return false;
    if (a.negative != b.negative)
        return a.negative;
    const auto magnitudeLess = [](const QString &x, const QString &y) {
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    };
    return a.negative ? magnitudeLess(b.digits, a.digits) : magnitudeLess(a.digits, b.digits);
}

void sortByNumber(RecordList &list, const QString &field)
{
    const qsizetype n = list.size();
    std::vector<NumberKey> keys(n);
    for (qsizetype i = 0; i < n; ++i)
        keys[i] = numberKey(rec::text(list[i], field));
    std::vector<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return numberLess(keys[a], keys[b]); });
    permute(list, order);
}
struct Keyed {
    const Record *record;
    const QCollatorSortKey *key;
};

// Merges two runs sorted by key into one; on equal keys the first run's
// records come first, as in a stable sort of the first run followed by the
// second.
std::vector<Keyed> mergeStable(const std::vector<Keyed> &a, const std::vector<Keyed> &b)
{
    std::vector<Keyed> out;
    out.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out),
               [](const Keyed &x, const Keyed &y) { return x.key->compare(*y.key) < 0; });
    return out;
}
}  // namespace

// A group's list in title order. The same order as a stable sort of the
// built-in headers, the stored ones and the subgroup items, one after the
// other; but the built-in parts come sorted with the catalogue, so only the
// stored headers are sorted here and the rest is a merge, linear in the
// length of the list.
RecordList ViewHandler::koepfeNachTitel(const Catalogue &cat, const Record &group, const QString &groupID,
                                        bool rated, const KeyValueStore &store)
{
    std::vector<Keyed> builtIn;
    const QList<Catalogue::ListItem> &headers = cat.headersOfGroup(groupID);
    builtIn.reserve(headers.size());
    for (qsizetype i : cat.headersOfGroupByTitle(groupID)) {
        const Catalogue::ListItem &item = headers[i];
        if (!item.nachBewertung || rated)
            builtIn.push_back({&item.record, &item.titleKey});
    }
    RecordList stored;
    std::vector<QCollatorSortKey> storedKeys;
    std::vector<Keyed> storedSorted;
    if (rec::isX(group, fields::Dynamisch)) {
        stored = gibViewKoepfeAusGruppeAusSpeicher(group, keineSortierung, store);
        storedKeys.reserve(stored.size());  // no reallocation: the pointers below stay valid
        for (const Record &r : std::as_const(stored)) {
            storedKeys.push_back(textCollator().sortKey(rec::text(r, fields::ViewTitel)));
            storedSorted.push_back({&r, &storedKeys.back()});
        }
        std::stable_sort(storedSorted.begin(), storedSorted.end(),
                         [](const Keyed &x, const Keyed &y) { return x.key->compare(*y.key) < 0; });
    }
    std::vector<Keyed> subgroups;
    if (rec::isX(group, fields::MitSubGruppen)) {
        const QList<Catalogue::ListItem> &items = cat.subgroupItemsOf(groupID);
        for (qsizetype i : cat.subgroupItemsOfByTitle(groupID))
            subgroups.push_back({&items[i].record, &items[i].titleKey});
    }
    std::vector<Keyed> all = builtIn;
    if (!storedSorted.empty())
        all = mergeStable(all, storedSorted);
    if (!subgroups.empty())
        all = mergeStable(all, subgroups);
    RecordList list;
    list.reserve(qsizetype(all.size()));
    for (const Keyed &k : all)
        list.append(*k.record);
    return list;
}

// ---- tables ------------------------------------------------------------------

RecordList ViewHandler::gibAlleViewGruppen(const QString &sortField, const KeyValueStore &store)
{
    RecordList list = catalogueInForce(store).groups();
    if (sortField != keineSortierung)
        sortiereListe(list, sortField, false);
    return list;
}

RecordList ViewHandler::gibAlleInitalenViewKoepfe(const KeyValueStore &store)
{
    return catalogueInForce(store).headers();
}

RecordList ViewHandler::gibAlle_Initalen_View_Inhalte(const KeyValueStore &store)
{
    return catalogueInForce(store).rows();
}

// ---- queries -------------------------------------------------------------------

Record ViewHandler::gibViewGruppenDetails(const QString &groupID, const KeyValueStore &store)
{
    const Record *group = catalogueInForce(store).group(groupID);
    return group ? *group : Record();
}

RecordList ViewHandler::gibViewKoepfeAusGruppe(const Record &group, const QString &sortField,
                                               const KeyValueStore &store)
{
    if (!rec::has(group, fields::ViewGruppeID))
        return {};
    const QString groupID = rec::text(group, fields::ViewGruppeID);
    const Catalogue &cat = catalogueInForce(store);
    const bool rated = BewertungsHandler::istAppBewertet(store);

    if (sortField == fields::ViewTitel)
        return koepfeNachTitel(cat, group, groupID, rated, store);

    RecordList list;
    // The title keys made with the catalogue, parallel to the list; stored
    // headers have none.
    std::vector<const QCollatorSortKey *> titleKeys;
    for (const Catalogue::ListItem &item : cat.headersOfGroup(groupID)) {
        if (item.nachBewertung && !rated)
            continue;
        list.append(item.record);
        titleKeys.push_back(&item.titleKey);
    }
    if (rec::isX(group, fields::Dynamisch)) {
        const RecordList stored = gibViewKoepfeAusGruppeAusSpeicher(group, keineSortierung, store);
        list.append(stored);
        titleKeys.resize(titleKeys.size() + stored.size(), nullptr);
    }
    if (rec::isX(group, fields::MitSubGruppen)) {
        for (const Catalogue::ListItem &item : cat.subgroupItemsOf(groupID)) {
            list.append(item.record);
            titleKeys.push_back(&item.titleKey);
        }
    }
    if (sortField != keineSortierung)
        sortByText(list, sortField, sortField == fields::ViewTitel ? &titleKeys : nullptr);
    return list;
}

Record ViewHandler::gibKopf(const QString &viewID, const KeyValueStore &store)
{
    const Record *header = catalogueInForce(store).header(viewID);
    return header ? *header : Record();
}

RecordList ViewHandler::gibInhalteVonView(const Record &header, const QString &sortField,
                                          const KeyValueStore &store)
{
    if (!rec::has(header, fields::ViewID))
        return {};
    const QString viewID = rec::text(header, fields::ViewID);

    RecordList list = catalogueInForce(store).shownRowsOf(viewID);
    if (rec::isX(header, fields::Dynamisch))
        list.append(gib_View_Inhalte_Aus_Speicher(viewID, store));
    if (rec::isX(header, fields::Notizen)) {
        const Record texts = MetadatenHandler::gibTextObjekt(fields::NotizenText, store);
        list.append(Record{{fields::ViewID, viewID},
                           {fields::Zeile, QStringLiteral("900")},
                           {fields::Inhalt, rec::text(texts, fields::Ueberschrift)},
                           {fields::TypLabel, QStringLiteral("1")}});
        list.append(Record{{fields::ViewID, viewID},
                           {fields::Zeile, QStringLiteral("910")},
                           {fields::Inhalt, rec::text(texts, fields::PromptText)},
                           {fields::TypEingabe, QStringLiteral("3")}});
    }
    if (!list.isEmpty()) {
        Record first = list.first();
        Record last = first;
        first.insert(fields::Zeile, QStringLiteral("000"));
        last.insert(fields::Zeile, QStringLiteral("990"));
        list.prepend(first);
        list.append(last);
    }
    sortiereListe(list, sortField, true);
    return list;
}

RecordList &ViewHandler::sortiereListe(RecordList &list, const QString &field, bool numeric)
{
    if (numeric)
        sortByNumber(list, field);
    else
        sortByText(list, field, nullptr);
    return list;
}

// ---- stored lists --------------------------------------------------------------

RecordList ViewHandler::gibViewKoepfeAusGruppeAusSpeicher(const Record &group, const QString &sortField,
                                                          const KeyValueStore &store)
{
    if (!rec::has(group, fields::ViewGruppeID))
        return {};
    RecordList list = rec::fromVariant(store.read(listKey(rec::text(group, fields::ViewGruppeID), store)));
    if (sortField != keineSortierung)
        sortiereListe(list, sortField, false);
    return list;
}

RecordList ViewHandler::gib_View_Inhalte_Aus_Speicher(const QString &viewID, const KeyValueStore &store)
{
    return rec::fromVariant(store.read(listKey(viewID, store)));
}

void ViewHandler::speicherViewGruppenInhaltImSystem(const RecordList &headers, const QString &groupID,
                                                    KeyValueStore &store)
{
    store.setAndSave(listKey(groupID, store), rec::toVariantList(headers));
}

void ViewHandler::speicher_View_Inhalte_Im_System(const RecordList &rows, const QString &viewID,
                                                  KeyValueStore &store)
{
    store.setAndSave(listKey(viewID, store), rec::toVariantList(rows));
}

void ViewHandler::speicherViewZurGruppe(const Record &header, const QString &groupID, KeyValueStore &store)
{
    RecordList list = gibViewKoepfeAusGruppeAusSpeicher(gibViewGruppenDetails(groupID, store), keineSortierung, store);
    if (pruefeKopfInListe(list, header))
        return;
    list.append(header);
    speicherViewGruppenInhaltImSystem(list, groupID, store);
}

void ViewHandler::loescheViewAusGruppe(const Record &header, const QString &groupID, KeyValueStore &store)
{
    RecordList list = gibViewKoepfeAusGruppeAusSpeicher(gibViewGruppenDetails(groupID, store), keineSortierung, store);
    list.removeIf([&](const Record &r) { return sameField(r, header, fields::ViewID); });
    speicherViewGruppenInhaltImSystem(list, groupID, store);
}

void ViewHandler::speicherViewZeilenZumView(const RecordList &rows, const QString &viewID, KeyValueStore &store)
{
    RecordList list = gib_View_Inhalte_Aus_Speicher(viewID, store);
    list.append(rows);
    speicher_View_Inhalte_Im_System(list, viewID, store);
}

void ViewHandler::loesche_Zeile_Aus_View(const Record &row, const QString &viewID, KeyValueStore &store)
{
    RecordList list = gib_View_Inhalte_Aus_Speicher(viewID, store);
    list.removeIf([&](const Record &r) { return sameField(r, row, fields::ViewID) && sameField(r, row, fields::Zeile); });
    speicher_View_Inhalte_Im_System(list, viewID, store);
}

bool ViewHandler::pruefeIstViewInGruppe(const Record &header, const QString &groupID, const KeyValueStore &store)
{
    return pruefeKopfInListe(gibViewKoepfeAusGruppe(gibViewGruppenDetails(groupID, store), keineSortierung, store),
                             header);
}

bool ViewHandler::pruefeKopfInListe(const RecordList &list, const Record &header)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const Record &r) { return sameField(r, header, fields::ViewID); });
}

}  // namespace blinkwerk
