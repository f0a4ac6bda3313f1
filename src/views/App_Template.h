#pragma once
// The application object: start-up, the six tabs with their stacks, the
// per-class style sizes, the app's frame (top margin, banner shift) and the
// saving of everything when the app leaves the foreground.

#include "Content/DesignHandler.h"
#include "Content/KeyValueStore.h"
#include "Pictures.h"
#include "ScreenContext.h"
#include "TabStack.h"
#include "platform/Platform.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;
#include <array>
#include <optional>

namespace blinkwerk {

class AdSdk;

class App_Template : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(QString edition READ edition CONSTANT)
    Q_PROPERTY(QString geraeteKlasse READ geraeteKlasse NOTIFY initialised)
    Q_PROPERTY(QVariantMap styles READ styles NOTIFY initialised)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    // What the app's screens are built with.
    Q_PROPERTY(blinkwerk::ScreenContext *context READ context CONSTANT)
    Q_PROPERTY(double appY READ appY NOTIFY frameChanged)
    Q_PROPERTY(double appHeight READ appHeight NOTIFY frameChanged)
    // The one on-screen notice while changes cannot be saved; "" otherwise.
    Q_PROPERTY(QString speicherHinweis READ speicherHinweis NOTIFY speicherHinweisChanged)

public:
    static constexpr double timerWarteintervall = 60000;
    static constexpr double timerWarteintervallFolgeaufrufe = 120000;
    static constexpr double timerWarteintervallWiederholung = 10000;
    static const QString iosBannerID;
    static const QString iosInterstitialID;
    static const QString androidBannerID;
    static const QString androidInterstitialID;

    // Construction: the six tabs with their first screens.
    explicit App_Template(KeyValueStore &store, QObject *parent = nullptr);
    ~App_Template() override;
    // The singleton App of the QML engine: the app object attached to it.
    static App_Template *create(QQmlEngine *engine, QJSEngine *);

    // Initialisation, before any screen is built: records the system
    // language, classifies and stores the device class, applies the style
    // sizes and restores the saved navigation state.
    void initialise();
    // Creation complete: reserves the top margin of 2 % of the host height
    // (in layout units) and, unless the edition is "FULL", starts the adverts.
    Q_INVOKABLE void creationComplete(double hostHeight);
    // The window (the host area) changed its height, in layout units: the
    // frame keeps its top margin and banner shift and takes the rest.
    Q_INVOKABLE void hostResized(double hostHeight);

    // The text scale the style classes' font sizes are multiplied by (1:
    // the sizes as given); set before initialise().
    void setTextScale(double scale) { m_textScale = scale > 0 ? scale : 1.0; }
    double textScale() const { return m_textScale; }

    QString edition() const;
    QString geraeteKlasse() const { return m_klasse; }
    QVariantMap styles() const { return m_styles; }
    // A style size of a style selector, e.g. ("Inhalt_Label", "fontSize").
    Q_INVOKABLE QVariant style(const QString &selector, const QString &property) const;
    // The same as a number, `fallback` where the selector has none (or 0).
    Q_INVOKABLE double styleSize(const QString &selector, const QString &property, double fallback) const;
    // Height of a text line of this font family at this pixel size (what
    // QML's FontMetrics reports), kept per size once asked.
    Q_INVOKABLE double fontLineHeight(const QString &family, int pixelSize) const;

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    // The stack of tab `index` (0…5).
    Q_INVOKABLE blinkwerk::TabStack *tab(int index) const { return index >= 0 && index < 6 ? m_tabs.at(index) : nullptr; }
    ScreenContext *context() { return &m_context; }
    PictureDecoder &pictures() { return m_pictures; }

    double appY() const { return m_appY; }
    double appHeight() const { return m_appHeight; }
    double hostHeight() const { return m_hostHeight; }

    // Saves the navigation state and every pending value; runs when the app
    // leaves the foreground or quits. False when they could not be written.
    Q_INVOKABLE bool saveState();

    // While the store cannot save, the user is told once; after the notice
    // is closed it comes back only when saving has worked in between.
    static const QString speicherHinweisText;
    QString speicherHinweis() const { return m_speicherHinweis; }
    Q_INVOKABLE void schliesseSpeicherHinweis();

    // Adverts. The SDK must stay alive while events are handled; without one
    // (nullptr) no advert is requested and the timer cycle runs idle.
    void setAdSdk(AdSdk *sdk) { m_adSdk = sdk; }
    // Initialises the SDK, requests the banner (offset: the top margin, in
    // layout units) and the first interstitial for this system, and starts
    // the first interstitial wait.
    void starteWerbung(double topMargin);
    // Banner-received notice: shifts the app below the banner, once.
    void onReceiveAd(double bannerHeight);
    // The interstitial timer fired: show a ready interstitial, else retry.
    void timerErreichtInterstitial();
    // Interstitial-dismissed notice: cache the next one and wait.
    void onInterstitialDismiss();
    bool hoeheAngepasst = false;
    // The one pending interstitial timer, if any.
    std::optional<platform::Timers::Id> timerInterestrial;

    // The no-ads button of the group list and content screens: a screen
    // keeps it only in the "AD" edition, and not when its record's `NoAds`
    // field holds the empty text (a missing field keeps it).
    static bool behaeltNoAdsButton(const Record &screenRecord, const QString &edition);
    static bool behaeltNoAdsButton(const Record &screenRecord);  // in this build's edition
    // A tap on it: opens the paid edition's store page for this device.
    static void oeffneNoAdsSeite();

    DesignHandler designHandler;
    KeyValueStore &persistenzManager;

signals:
    void initialised();
    void currentTabChanged();
    void frameChanged();
    void speicherHinweisChanged();
    // The store's failure() changed (for the log).
    void storeStatusChanged();

private:
    void applyStyleSizes(const QString &klasse);
    void startInterstitialTimer(double ms);
    void onStoreStatus();

    PictureDecoder m_pictures;  // before the context that hands it out
    ScreenContext m_context;
    std::array<TabStack *, 6> m_tabs{};
    QString m_klasse;
    QVariantMap m_styles;
    mutable QHash<QPair<QString, int>, double> m_lineHeights;
    int m_currentTab = 0;
    bool m_creationCompleted = false;
    double m_hostHeight = 0;
    double m_appY = 0;
    double m_appHeight = 0;
    double m_topMargin = 0;
    double m_bannerFraction = 0;  // banner height / the SDK's screen height
    double m_textScale = 1;
    AdSdk *m_adSdk = nullptr;
    QString m_speicherHinweis;
    bool m_hinweisGezeigt = false;
};

}  // namespace blinkwerk
