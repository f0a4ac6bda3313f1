#pragma once
// The content screen: one catalogue entry as a scrolling list of content
// rows under an action bar (back, edit, imprint, favourites star, no-ads).
//
// One object per build of the screen (see Screen for the lifecycle);
// everything the screen decides lives here, the page only draws it and
// forwards taps and scroll offsets.
//
// Creation also starts two flows: the notice ("Disclaimer") is pushed over
// the screen until it has been accepted, and the rating screen
// ("BewertungsView") is pushed when the rating prompt is due.

#include "Content/Fields.h"
#include "Content/ShoppingListEdits.h"
#include "DeviceFeatures.h"
#include "ContentRows.h"
#include "PlanSection.h"
#include "RowHost.h"
#include "Screen.h"
#include "StandardViewInnerClass0.h"

#include <QObject>
#include <QVariantMap>
#include <memory>

namespace blinkwerk {

class StandardView : public blinkwerk::Screen, public RowHost {
    Q_OBJECT
    QML_ELEMENT
    // Width of the list in layout units (the rows size their pictures by it).
    Q_PROPERTY(double listWidth READ screenWidth WRITE setListWidth NOTIFY listWidthChanged)
    // Pixels of one layout unit: a picture at the top is decoded at the
    // width it is drawn, before its row is made.
    Q_PROPERTY(double pixelsPerUnit READ pixelsPerUnit WRITE setPixelsPerUnit NOTIFY pixelsPerUnitChanged)
    // The body's vertical scroll offset in pixels, as the page reports it.
    Q_PROPERTY(double verticalScrollPosition READ verticalScrollPosition WRITE setVerticalScrollPosition NOTIFY verticalScrollPositionChanged)

    Q_PROPERTY(QString title READ title NOTIFY gebaut)
    Q_PROPERTY(QVariantMap design READ designMap NOTIFY gebaut)
    // Line height of the design record (layout units).
    Q_PROPERTY(double zeilenHoehe READ zeilenHoehe NOTIFY gebaut)
    Q_PROPERTY(bool dynamisch READ dynamisch NOTIFY gebaut)
    Q_PROPERTY(blinkwerk::ContentRows *zeilen READ zeilen CONSTANT)
    // Whether any row other than the two edge rows is left to draw.
    Q_PROPERTY(bool hasContentRows READ hasContentRows NOTIFY rowsChanged)

    Q_PROPERTY(bool backButtonShown READ backButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool editButtonShown READ editButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool imprintButtonShown READ imprintButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool starShown READ starShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool noAdsButtonShown READ noAdsButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(QString editIcon READ editIcon NOTIFY bearbeitenStatusChanged)
    Q_PROPERTY(QString starIcon READ starIcon NOTIFY favouriteChanged)
    Q_PROPERTY(bool hidesTabBar READ hidesTabBar NOTIFY hidesTabBarChanged)

    // The shopping list's own buttons: share (while it has rows) and, in
    // edit mode, clear the whole list.
    Q_PROPERTY(bool shareShown READ shareShown NOTIFY listActionsChanged)
    Q_PROPERTY(bool clearShown READ clearShown NOTIFY listActionsChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY rowsChanged)
    // The start page's section of the cleaning plan, above its rows;
    // nullptr on every other entry.
    Q_PROPERTY(blinkwerk::PlanSection *planSection READ planSection NOTIFY planSectionChanged)
    // The undo bar after a delete or clear.
    Q_PROPERTY(bool undoShown READ undoShown NOTIFY undoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoChanged)
    // A short confirmation ("… in die Zwischenablage kopiert"), "" when none.
    Q_PROPERTY(QString hinweis READ hinweis NOTIFY hinweisChanged)

public:
    // The buttons of the action bar.
    enum class Button { Zurueck, Bearbeiten, Impressum, Favoriten, NoAds };

    explicit StandardView(QObject *parent = nullptr);
    ~StandardView() override;

    void setListWidth(double layoutUnits);
    double pixelsPerUnit() const { return m_pixelsPerUnit; }
    void setPixelsPerUnit(double pixels);

    // ---- events ------------------------------------------------------------
    // The app leaves the foreground or quits: the scroll position only.
    void speichereStatus() override;
    // The back button (iconZurueck).
    void zurueck() override;
    Q_INVOKABLE void iconImpressumTap();
    Q_INVOKABLE void iconFavoritenTap();
    Q_INVOKABLE void iconBearbeitenTap();
    // The shopping list as text to the share sheet (on the desktop: the
    // clipboard, with a confirmation).
    Q_INVOKABLE void teileListe();
    // Empties the shopping list (after the user confirmed), with undo.
    Q_INVOKABLE void leereListe();
    // Takes the last delete or clear back.
    Q_INVOKABLE void rueckgaengig();
    // The undo bar has the keyboard focus (or the pointer): its offer waits.
    Q_INVOKABLE void undoHalten(bool halten);

    static constexpr qint64 kHinweisMs = 3000;
    bool shareShown() const;
    bool clearShown() const { return shareShown() && m_bearbeitenStatus; }
    // Rows other than the two edge rows.
    int itemCount() const;
    bool undoShown() const;
    QString undoText() const;
    QString hinweis() const { return m_hinweis; }
    ShoppingListEdits *shoppingListEdits() override { return m_edits.get(); }
    PlanSection *planSection() const { return m_planSection; }

    // Whether the body draws this row as spacing only: the copies "000" and
    // "990" of the first row that open and close every non-empty list.
    bool isEdgeRow(const StandardViewInnerClass0 *renderer) const;

    // ---- state -------------------------------------------------------------
    const QString &viewID() const { return m_viewID; }
    QString title() const;
    const RecordList &viewListeInhalt() const { return m_zeilen.records(); }
    ContentRows *zeilen() { return &m_zeilen; }
    QList<QObject *> rows() const;
    bool hasContentRows() const;
    StandardViewInnerClass0 *renderer(int index) const { return m_zeilen.renderer(index); }
    bool hasButton(Button b) const { return m_buttons[int(b)]; }
    bool backButtonShown() const { return hasButton(Button::Zurueck); }
    // For a dynamic entry, while it has rows.
    bool editButtonShown() const { return hasButton(Button::Bearbeiten) && (!dynamisch() || hasContentRows()); }
    bool imprintButtonShown() const { return hasButton(Button::Impressum); }
    bool starShown() const { return hasButton(Button::Favoriten); }
    bool noAdsButtonShown() const { return hasButton(Button::NoAds); }
    bool bearbeitenStatus() const { return m_bearbeitenStatus; }
    QString editIcon() const;
    bool isFavourite() const { return m_favourite; }
    QString starIcon() const;
    bool hidesTabBar() const { return m_hidesTabBar; }
    bool dynamisch() const;
    double verticalScrollPosition() const { return m_scrollPosition; }
    void setVerticalScrollPosition(double pixels);
    QVariantMap designMap() const { return m_design; }
    double zeilenHoehe() const { return m_design.value(QStringLiteral("ZeilenHoehe")).toDouble(); }
    // Store key of the position record.
    QString positionKey() const;

    // ---- RowHost -----------------------------------------------------------
    const Record &viewKopf() const override { return m_viewKopf; }
    // Sets the body's offset to the stored position, when one is stored.
    Q_INVOKABLE void restorePosition() override;
    double screenWidth() const override { return m_listWidth; }
    ScreenHost &stack() override { return Screen::stack(); }
    KeyValueStore &store() override { return Screen::store(); }
    DesignHandler &designHandler() override { return Screen::designHandler(); }
    int indexOfRow(const StandardViewInnerClass0 *row) const override;
    void removeRow(int index) override;

signals:
    void listWidthChanged();
    void pixelsPerUnitChanged();
    void verticalScrollPositionChanged();
    void rowsChanged();
    void planSectionChanged();
    void buttonsChanged();
    void bearbeitenStatusChanged();
    void favouriteChanged();
    void hidesTabBarChanged();
    void listActionsChanged();
    void undoChanged();
    void hinweisChanged();
    // The body is to scroll to this offset (pixels).
    void scrollRequested(double pixels);

protected:
    // Creation, once per build, before the screen is shown.
    void baue() override;
    // The screen became the active screen of its stack: its stored position
    // comes back and a tip keeps the display on.
    void onActivated() override;
    // It stopped being the active screen: edits end, the position is stored
    // and leaving the rating screen counts as "later".
    void onDeactivated() override;

private:
    // The size a row's picture is asked for at (the Image's sourceSize);
    // 0 × 0 while the width is not known.
    QSize drawnPictureSize(const StandardViewInnerClass0 &row) const;
    void removeButton(Button b) { m_buttons[int(b)] = false; }
    // Follows the store: the favourites star, and for a dynamic entry its
    // stored list.
    void followStored(const QString &key);
    QString storedListKey(const QString &id) const;
    // The rows of a dynamic entry as stored now: rows that are gone are
    // removed, new ones inserted in their place; the others keep their
    // renderers and items.
    void folgeGespeicherterListe();
    StandardViewInnerClass0 *neuerRenderer(Record row);
    void updateEditButton();
    void setLoeschIconStatusOnAllRows(bool status);
    // Gives every row its renderer (waiting-time paragraphs their timer).
    void setzeZeilen(RecordList rows);
    void zeigeHinweis(const QString &text);
    int planRowIndex(const RecordList &rows) const;
    void machePlanAbschnitt();
    DeviceFeatures *features() const;

    std::unique_ptr<ShoppingListEdits> m_edits;
    PlanSection *m_planSection = nullptr;
    QString m_hinweis;
    platform::Timers::Id m_hinweisTimer = 0;
    // Where this screen asked for the screen to stay on.
    DeviceFeatures *m_screenOnBy = nullptr;

    double m_listWidth = 0;
    double m_pixelsPerUnit = 0;
    double m_scrollPosition = 0;

    QString m_viewID;
    Record m_viewKopf;
    ContentRows m_zeilen;
    Record m_design;
    bool m_buttons[5] = {true, true, true, true, true};
    bool m_bearbeitenStatus = false;
    bool m_favourite = false;
    bool m_hidesTabBar = false;
};

}  // namespace blinkwerk
