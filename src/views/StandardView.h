#pragma once
// The content screen: one catalogue entry as a scrolling list of content
// rows under an action bar (back, edit, imprint, favourites star, no-ads).
//
// One object per build of the screen. QML sets the navigation record and the
// tab's stack, then calls erstelle(); everything the screen decides lives
// here, the page only draws it and forwards taps and scroll offsets.
//
// Creation also starts two flows: the notice ("Disclaimer") is pushed over
// the screen until it has been accepted, and the rating screen
// ("BewertungsView") is pushed when the rating prompt is due.

#include "RowHost.h"
#include "StandardViewInnerClass0.h"

#include <QObject>
#include <QVariantMap>

namespace blinkwerk {

class StandardView : public QObject, public RowHost {
    Q_OBJECT
    Q_PROPERTY(QVariantMap navigationRecord READ navigationRecord WRITE setNavigationRecord NOTIFY navigationRecordChanged)
    Q_PROPERTY(QObject *tabStack READ tabStackObject WRITE setTabStack NOTIFY tabStackChanged)
    // Width of the list in layout units (the rows size their pictures by it).
    Q_PROPERTY(double listWidth READ screenWidth WRITE setListWidth NOTIFY listWidthChanged)
    // The body's vertical scroll offset in pixels, as the page reports it.
    Q_PROPERTY(double verticalScrollPosition READ verticalScrollPosition WRITE setVerticalScrollPosition NOTIFY verticalScrollPositionChanged)

    Q_PROPERTY(QString viewID READ viewID NOTIFY created)
    Q_PROPERTY(QString title READ title NOTIFY created)
    Q_PROPERTY(QVariantMap kopf READ kopfMap NOTIFY created)
    Q_PROPERTY(QVariantMap design READ designMap NOTIFY created)
    Q_PROPERTY(bool dynamisch READ dynamisch NOTIFY created)
    Q_PROPERTY(QList<QObject *> rows READ rows NOTIFY rowsChanged)
    // Whether any row other than the two edge rows is left to draw.
    Q_PROPERTY(bool hasContentRows READ hasContentRows NOTIFY rowsChanged)

    Q_PROPERTY(bool backButtonShown READ backButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool editButtonShown READ editButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool imprintButtonShown READ imprintButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool starShown READ starShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool noAdsButtonShown READ noAdsButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool bearbeitenStatus READ bearbeitenStatus NOTIFY bearbeitenStatusChanged)
    Q_PROPERTY(QString editIcon READ editIcon NOTIFY bearbeitenStatusChanged)
    Q_PROPERTY(bool isFavourite READ isFavourite NOTIFY favouriteChanged)
    Q_PROPERTY(QString starIcon READ starIcon NOTIFY favouriteChanged)
    Q_PROPERTY(bool hidesTabBar READ hidesTabBar NOTIFY hidesTabBarChanged)

public:
    // The buttons of the action bar.
    enum class Button { Zurueck, Bearbeiten, Impressum, Favoriten, NoAds };

    static inline const QString kDisclaimer = QStringLiteral("Disclaimer");
    static inline const QString kBewertungsView = QStringLiteral("BewertungsView");
    static inline const QString kImpressum = QStringLiteral("Impressum");
    static inline const QString kFavoriten = QStringLiteral("Favoriten");

    explicit StandardView(QObject *parent = nullptr);
    ~StandardView() override;

    // ---- set before erstelle() ------------------------------------------
    QVariantMap navigationRecord() const { return m_navigation; }
    void setNavigationRecord(const QVariantMap &record);
    QObject *tabStackObject() const { return m_tabStackObject; }
    // A TabStack from QML; any other object leaves the screen without a stack.
    void setTabStack(QObject *tabStack);
    // The stack the screen pushes onto and pops from (tests pass a fake).
    void setScreenHost(ScreenHost *host);
    void setListWidth(double layoutUnits);

    // ---- events ------------------------------------------------------------
    // Creation: runs once per build, before the screen is shown.
    Q_INVOKABLE void erstelle();
    // The screen became the active screen of its stack.
    Q_INVOKABLE void aktiviere() { restorePosition(); }
    // The screen stopped being the active screen.
    Q_INVOKABLE void deaktiviere();
    // The app leaves the foreground or quits: the scroll position only.
    Q_INVOKABLE void speicherePosition();
    Q_INVOKABLE void iconZurueckTap();
    Q_INVOKABLE void iconImpressumTap();
    Q_INVOKABLE void iconFavoritenTap();
    Q_INVOKABLE void iconBearbeitenTap();
    Q_INVOKABLE void bNoAdsTap();

    // Whether the body draws this row as spacing only: the copies "000" and
    // "990" of the first row that open and close every non-empty list.
    static bool istRandZeile(const Record &row);
    Q_INVOKABLE bool isEdgeRow(QObject *renderer) const;

    // ---- state -------------------------------------------------------------
    const QString &viewID() const { return m_viewID; }
    QString title() const;
    const RecordList &viewListeInhalt() const { return m_rows; }
    QList<QObject *> rows() const;
    bool hasContentRows() const;
    StandardViewInnerClass0 *renderer(int index) const { return m_renderers.value(index); }
    bool hasButton(Button b) const { return m_buttons[int(b)]; }
    bool backButtonShown() const { return hasButton(Button::Zurueck); }
    bool editButtonShown() const { return hasButton(Button::Bearbeiten); }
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
    QVariantMap kopfMap() const { return m_viewKopf; }
    QVariantMap designMap() const { return m_design; }
    // Store key of the position record.
    QString positionKey() const;

    // ---- RowHost -----------------------------------------------------------
    const Record &viewKopf() const override { return m_viewKopf; }
    // Sets the body's offset to the stored position, when one is stored.
    Q_INVOKABLE void restorePosition() override;
    double screenWidth() const override { return m_listWidth; }
    ScreenHost &stack() override;
    KeyValueStore &store() override;
    DesignHandler &designHandler() override { return m_designHandler; }
    int indexOfRow(const StandardViewInnerClass0 *row) const override;
    void removeRow(int index) override;

signals:
    void navigationRecordChanged();
    void tabStackChanged();
    void listWidthChanged();
    void verticalScrollPositionChanged();
    void created();
    void rowsChanged();
    void buttonsChanged();
    void bearbeitenStatusChanged();
    void favouriteChanged();
    void hidesTabBarChanged();
    // The body is to scroll to this offset (pixels).
    void scrollRequested(double pixels);

private:
    void removeButton(Button b) { m_buttons[int(b)] = false; }
    void setLoeschIconStatusOnAllRows(bool status);

    QVariantMap m_navigation;
    QObject *m_tabStackObject = nullptr;
    ScreenHost *m_host = nullptr;
    double m_listWidth = 0;
    double m_scrollPosition = 0;

    QString m_viewID;
    Record m_viewKopf;
    RecordList m_rows;
    QList<StandardViewInnerClass0 *> m_renderers;
    DesignHandler m_designHandler;
    Record m_design;
    bool m_buttons[5] = {true, true, true, true, true};
    bool m_bearbeitenStatus = false;
    bool m_favourite = false;
    bool m_hidesTabBar = false;
    bool m_created = false;
};

}  // namespace blinkwerk
