#pragma once
// The built-in catalogue as records: the groups, the entry headers and the
// content rows of one language, converted from the generated raw tables and
// indexed for the queries of ViewHandler.
//
// The built-in branch converts only what is asked for: groups and headers
// (small) at once, the rows of an entry when that entry is first shown, the
// group lists with their sort keys when a list is first asked for, and the
// whole row table only for a caller of rows(). A launch that shows the start
// page converts the start page's rows and nothing else. The lazy parts are
// filled on the thread that asks (the GUI thread); what they hand out stays
// where it is for the catalogue's lifetime.
//
// Records are QVariantMap, which is implicitly shared: handing out a copy of
// a list costs a reference count per record, and a caller that changes what
// it received detaches its own copy. The tables themselves never change.
//
// Tests install small catalogues of their own with ScopedCatalogue.

#include "CatalogueData.h"
#include "Record.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <memory>
#include <unordered_map>
#include <vector>

namespace blinkwerk {

// The one text collation of the app: German rules, no further options, so
// that "Ä…" sorts beside "A…" and not after "Z…".
const QCollator &textCollator();

class Suchindex;

class Catalogue {
public:
    // A header or subgroup item of a group's list, with its title's sort key
    // made once.
    struct ListItem {
        Record record;
        QCollatorSortKey titleKey;
        bool nachBewertung;  // NachBewertung is "x"
    };

    Catalogue();  // three empty tables
    Catalogue(RecordList groups, RecordList headers, RecordList rows);
    // Over generated tables, which must outlive the catalogue; the rows are
    // converted as they are asked for.
    // `rowIndex`, where there is one, tells where each entry's shown rows
    // are in `rows` (made with the tables when they are generated); without
    // one, the rows table is gone through here once.
    Catalogue(const catalogue::RawTable &groups, const catalogue::RawTable &headers,
              const catalogue::RawTable &rows, const catalogue::RawRowIndex *rowIndex = nullptr);
    Catalogue(Catalogue &&) = default;
    Catalogue &operator=(Catalogue &&) = default;

    // Fresh records built from a raw table, in table order.
    static RecordList toRecords(const catalogue::RawTable &table);
    static Record toRecord(const catalogue::RawTable &table, int i);

    // The catalogue of a language: the built-in "de" or "en" branch (or what
    // a ScopedCatalogue installed); any other language has empty tables.
    static const Catalogue &forLanguage(const QString &language);

    // Whole tables, in table order.
    const RecordList &groups() const { return m_groups; }
    const RecordList &headers() const { return m_headers; }
    const RecordList &rows() const;

    // Last record in table order with this ViewGruppeID / ViewID; nullptr
    // when there is none.
    const Record *group(const QString &groupID) const;
    const Record *header(const QString &viewID) const;

    // Built-in headers whose ViewGruppeID is the group ID, in table order.
    const QList<ListItem> &headersOfGroup(const QString &groupID) const;
    // Subgroup items of the groups whose SuperGruppe is the group ID, in
    // table order: the group record with ViewID = its ViewGruppeID,
    // ViewTitel = its ViewGruppeTitel and ViewSubtitel "".
    const QList<ListItem> &subgroupItemsOf(const QString &groupID) const;
    // The same two lists in title order (positions into them, stably
    // sorted by the title's sort key, so equal titles keep table order),
    // sorted once when the catalogue is indexed.
    const std::vector<qsizetype> &headersOfGroupByTitle(const QString &groupID) const;
    const std::vector<qsizetype> &subgroupItemsOfByTitle(const QString &groupID) const;
    // The rows of an entry that are shown, in table order: rows with that
    // ViewID whose Inhalt is not "", the warning words already coloured.
    const RecordList &shownRowsOf(const QString &viewID) const;

    // The search over the tips' content, built on the first call (on the
    // GUI thread; never at launch).
    const Suchindex &suchindex() const;

    // The warning colour: an Inhalt that is exactly "Vorsicht:" or "Alter:"
    // is shown red.
    static bool isWarningText(const QString &inhalt);

private:
    void indexGroupsAndHeaders();
    std::vector<int> rawRowsOf(const QString &viewID) const;
    void ensureLists() const;
    static Record shownRow(Record row);

    RecordList m_groups, m_headers;
    QHash<QString, qsizetype> m_groupByID, m_headerByID;
    // Made on the first question about a group's list.
    mutable bool m_listsMade = false;
    mutable QHash<QString, QList<ListItem>> m_headersByGroup, m_subgroupsByParent;
    mutable QHash<QString, std::vector<qsizetype>> m_headersByGroupTitleOrder, m_subgroupsByParentTitleOrder;
    // The rows: from records all at once; from a generated table (m_rawRows)
    // each entry's shown rows on its first question, from the positions of
    // its rows in the table, and the whole table on the first rows().
    const catalogue::RawTable *m_rawRows = nullptr;
    const catalogue::RawRowIndex *m_rawRowIndex = nullptr;
    QHash<QString, std::vector<int>> m_rawRowsOfView;  // without m_rawRowIndex
    mutable bool m_rowsMade = false;
    mutable RecordList m_rows;
    // Node-based: a list handed out stays valid while others are added.
    mutable std::unordered_map<QString, RecordList> m_rowsByView;
    mutable std::shared_ptr<const Suchindex> m_suchindex;
};

struct CatalogueBranches;

// Puts catalogues of its own in place of the built-in "de" and "en" branches
// for its lifetime (tests, benchmarks), then restores what was there before.
class ScopedCatalogue {
public:
    explicit ScopedCatalogue(Catalogue de, Catalogue en = Catalogue());
    ~ScopedCatalogue();
    ScopedCatalogue(const ScopedCatalogue &) = delete;
    ScopedCatalogue &operator=(const ScopedCatalogue &) = delete;

private:
    std::unique_ptr<const CatalogueBranches> m_own;
    const CatalogueBranches *m_previous;
};

}  // namespace blinkwerk
