#include "Catalogue.h"
#include "Fields.h"
#include "Suchindex.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace blinkwerk {

struct CatalogueBranches {
    Catalogue de, en;
};

namespace {

// Each built-in branch is made on its first query: a launch in German never
// builds (or holds) the English tables.
const Catalogue &builtInDe()
{
    static const Catalogue de(catalogue::groupsDe, catalogue::headersDe, catalogue::rowsDe, &catalogue::rowIndexDe);
    return de;
}
const Catalogue &builtInEn()
{
    static const Catalogue en(catalogue::groupsEn, catalogue::headersEn, catalogue::rowsEn, &catalogue::rowIndexEn);
    return en;
}

// The value of a generated record's field, nullptr when it has none; the
// last one counts, as when the record is converted.
const char *rawField(const catalogue::RawTable &table, int i, const char *name)
{
    const catalogue::RawRecord &raw = table.records[i];
    const char *value = nullptr;
    for (unsigned f = 0; f < raw.count; ++f) {
        const catalogue::RawField &field = table.field(raw, f);
        if (std::strcmp(table.text(field.name), name) == 0)
            value = table.text(field.value);
    }
    return value;
}

const CatalogueBranches *g_override = nullptr;

Catalogue::ListItem listItem(const Record &r)
{
    return {r, textCollator().sortKey(rec::text(r, fields::ViewTitel)), rec::isX(r, fields::NachBewertung)};
}
}  // namespace

const QCollator &textCollator()
{
    static const QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    return collator;
}

Catalogue::Catalogue() = default;

Catalogue::Catalogue(RecordList groups, RecordList headers, RecordList rows)
    : m_groups(std::move(groups)), m_headers(std::move(headers)), m_rowsMade(true), m_rows(std::move(rows))
{
    indexGroupsAndHeaders();
    for (const Record &row : std::as_const(m_rows)) {
        if (!rec::has(row, fields::ViewID) || rec::isEmptyText(row, fields::Inhalt))
            continue;
        m_rowsByView[rec::text(row, fields::ViewID)].append(shownRow(row));
    }
}

Catalogue::Catalogue(const catalogue::RawTable &groups, const catalogue::RawTable &headers,
                     const catalogue::RawTable &rows, const catalogue::RawRowIndex *rowIndex)
    : m_groups(toRecords(groups)), m_headers(toRecords(headers)), m_rawRows(&rows), m_rawRowIndex(rowIndex)
{
    indexGroupsAndHeaders();
    if (m_rawRowIndex)
        return;
    // Where each entry's shown rows are in the table; they are converted
    // when the entry is first asked for.
    for (int i = 0; i < rows.count; ++i) {
        const char *viewID = rawField(rows, i, "ViewID");
        const char *inhalt = rawField(rows, i, "Inhalt");
        if (!viewID || (inhalt && !*inhalt))
            continue;
        m_rawRowsOfView[QString::fromUtf8(viewID)].push_back(i);
    }
}

Record Catalogue::toRecord(const catalogue::RawTable &table, int i)
{
    const catalogue::RawRecord &raw = table.records[i];
    Record r;
    for (unsigned f = 0; f < raw.count; ++f) {
        const catalogue::RawField &field = table.field(raw, f);
        r.insert(QString::fromUtf8(table.text(field.name)), QString::fromUtf8(table.text(field.value)));
    }
    return r;
}

RecordList Catalogue::toRecords(const catalogue::RawTable &table)
{
    RecordList out;
    out.reserve(table.count);
    for (int i = 0; i < table.count; ++i)
        out.append(toRecord(table, i));
    return out;
}

const Catalogue &Catalogue::forLanguage(const QString &language)
{
    static const Catalogue none;
    if (language == QLatin1String("de"))
        return g_override ? g_override->de : builtInDe();
    if (language == QLatin1String("en"))
        return g_override ? g_override->en : builtInEn();
    return none;
}

bool Catalogue::isWarningText(const QString &inhalt)
{
    return inhalt == QLatin1String("Vorsicht:") || inhalt == QLatin1String("Alter:");
}

// Records that lack the field an index is keyed on belong to no entry of
// that index. Later records overwrite earlier ones, so the last match wins.
void Catalogue::indexGroupsAndHeaders()
{
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        const Record &g = m_groups[i];
        if (rec::has(g, fields::ViewGruppeID))
            m_groupByID.insert(rec::text(g, fields::ViewGruppeID), i);
    }
    for (qsizetype i = 0; i < m_headers.size(); ++i) {
        const Record &h = m_headers[i];
        if (rec::has(h, fields::ViewID))
            m_headerByID.insert(rec::text(h, fields::ViewID), i);
    }
}

// The group lists with their titles' sort keys, and their title order.
void Catalogue::ensureLists() const
{
    if (m_listsMade)
        return;
    m_listsMade = true;
    for (const Record &g : m_groups) {
        if (!rec::has(g, fields::SuperGruppe))
            continue;
        Record item = g;
        item.insert(fields::ViewID, rec::text(g, fields::ViewGruppeID));
        item.insert(fields::ViewTitel, rec::text(g, fields::ViewGruppeTitel));
        item.insert(fields::ViewSubtitel, QString());
        m_subgroupsByParent[rec::text(g, fields::SuperGruppe)].append(listItem(item));
    }
    for (const Record &h : m_headers)
        if (rec::has(h, fields::ViewGruppeID))
            m_headersByGroup[rec::text(h, fields::ViewGruppeID)].append(listItem(h));
    auto titleOrder = [](const QHash<QString, QList<ListItem>> &lists, QHash<QString, std::vector<qsizetype>> &into) {
        for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
            const QList<ListItem> &items = it.value();
            std::vector<qsizetype> order(items.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                return items[a].titleKey.compare(items[b].titleKey) < 0;
            });
            into.insert(it.key(), std::move(order));
        }
    };
    titleOrder(m_headersByGroup, m_headersByGroupTitleOrder);
    titleOrder(m_subgroupsByParent, m_subgroupsByParentTitleOrder);
}

// A row as an entry shows it: the warning words coloured.
Record Catalogue::shownRow(Record row)
{
    if (isWarningText(rec::text(row, fields::Inhalt)))
        row.insert(fields::InhaltFarbe, QStringLiteral("r"));
    return row;
}

const RecordList &Catalogue::rows() const
{
    if (!m_rowsMade) {
        m_rowsMade = true;
        if (m_rawRows)
            m_rows = toRecords(*m_rawRows);
    }
    return m_rows;
}

const Record *Catalogue::group(const QString &groupID) const
{
    auto it = m_groupByID.constFind(groupID);
    return it == m_groupByID.cend() ? nullptr : &m_groups[*it];
}

const Record *Catalogue::header(const QString &viewID) const
{
    auto it = m_headerByID.constFind(viewID);
    return it == m_headerByID.cend() ? nullptr : &m_headers[*it];
}

const QList<Catalogue::ListItem> &Catalogue::headersOfGroup(const QString &groupID) const
{
    ensureLists();
    static const QList<ListItem> none;
    auto it = m_headersByGroup.constFind(groupID);
    return it == m_headersByGroup.cend() ? none : *it;
}

const QList<Catalogue::ListItem> &Catalogue::subgroupItemsOf(const QString &groupID) const
{
    ensureLists();
    static const QList<ListItem> none;
    auto it = m_subgroupsByParent.constFind(groupID);
    return it == m_subgroupsByParent.cend() ? none : *it;
}

const std::vector<qsizetype> &Catalogue::headersOfGroupByTitle(const QString &groupID) const
{
    ensureLists();
    static const std::vector<qsizetype> none;
    auto it = m_headersByGroupTitleOrder.constFind(groupID);
    return it == m_headersByGroupTitleOrder.cend() ? none : *it;
}

const std::vector<qsizetype> &Catalogue::subgroupItemsOfByTitle(const QString &groupID) const
{
    ensureLists();
    static const std::vector<qsizetype> none;
    auto it = m_subgroupsByParentTitleOrder.constFind(groupID);
    return it == m_subgroupsByParentTitleOrder.cend() ? none : *it;
}

const RecordList &Catalogue::shownRowsOf(const QString &viewID) const
{
    static const RecordList none;
    if (auto it = m_rowsByView.find(viewID); it != m_rowsByView.end())
        return it->second;
    if (!m_rawRows)
        return none;
    const std::vector<int> at = rawRowsOf(viewID);
    if (at.empty())
        return none;
    RecordList shown;
    shown.reserve(qsizetype(at.size()));
    for (int i : at)
        shown.append(shownRow(toRecord(*m_rawRows, i)));
    return m_rowsByView.emplace(viewID, std::move(shown)).first->second;
}

// The positions of an entry's shown rows in the rows table, in table order.
std::vector<int> Catalogue::rawRowsOf(const QString &viewID) const
{
    if (!m_rawRowIndex)
        return m_rawRowsOfView.value(viewID);
    // Byte order, as the index is sorted (strcmp's); the whole ID compared,
    // so an ID with a NUL in it matches nothing.
    const QByteArray id = viewID.toUtf8();
    const catalogue::RawRowIndexEntry *begin = m_rawRowIndex->entries;
    const catalogue::RawRowIndexEntry *end = begin + m_rawRowIndex->count;
    auto idOf = [this](const catalogue::RawRowIndexEntry &e) { return QByteArrayView(m_rawRows->text(e.viewID)); };
    const auto *at = std::lower_bound(begin, end, id, [&](const catalogue::RawRowIndexEntry &e, const QByteArray &key) {
        return idOf(e).compare(key) < 0;
    });
    if (at == end || idOf(*at) != QByteArrayView(id))
        return {};
    return {m_rawRowIndex->positions + at->first, m_rawRowIndex->positions + at->first + at->count};
}

ScopedCatalogue::ScopedCatalogue(Catalogue de, Catalogue en)
    : m_own(new CatalogueBranches{std::move(de), std::move(en)}), m_previous(g_override)
{
    g_override = m_own.get();
}

ScopedCatalogue::~ScopedCatalogue() { g_override = m_previous; }

const Suchindex &Catalogue::suchindex() const
{
    if (!m_suchindex)
        m_suchindex = std::make_shared<const Suchindex>(Suchindex::tippsAus(*this), Suchindex::eingebauterThesaurus());
    return *m_suchindex;
}

}  // namespace blinkwerk
