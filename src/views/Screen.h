#pragma once
// What both screens share: the navigation record they were built from, the
// stack of their tab and their context (store, app), one design handler of
// their own, and one lifecycle.
//
// Lifecycle: QML (or a test) sets the context, the navigation record and the
// stack, then the screen is built once: erstelle() runs when the component
// is complete, or when C++ calls it. Afterwards activate() is called each
// time the screen becomes the active screen of its stack and deactivate()
// each time it stops being one; the tab page (TabPage.qml) and the page
// stack (through the page's stackStatus) both report the same change, so the
// screen acts on a change of state only (a built screen starts inactive). speichereStatus() runs when the app leaves the
// foreground. The screen signals `gebaut` once it is built.

#include "Content/DesignHandler.h"
#include "Content/KeyValueStore.h"
#include "Content/Record.h"
#include "ScreenContext.h"
#include "ScreenHost.h"
#include "TabStack.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQmlIntegration>

namespace blinkwerk {



class Screen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(blinkwerk::ScreenContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QVariantMap navigationRecord READ navigationRecord WRITE setNavigationRecord NOTIFY navigationRecordChanged)
    Q_PROPERTY(blinkwerk::TabStack *tabStack READ tabStack WRITE setTabStack NOTIFY tabStackChanged)
    Q_PROPERTY(bool built READ built NOTIFY gebaut)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    explicit Screen(QObject *parent = nullptr);
    ~Screen() override;

    ScreenContext *context() const { return m_context; }
    void setContext(ScreenContext *context);
    QVariantMap navigationRecord() const { return m_navigation; }
    const Record &navigation() const { return m_navigation; }
    void setNavigationRecord(const QVariantMap &record);
    TabStack *tabStack() const { return m_tabStack; }
    void setTabStack(TabStack *stack);
    // Another stack than a TabStack (tests record what the screen does).
    void setScreenHost(ScreenHost *host);

    // Builds the screen, once; nothing happens without a context.
    void erstelle();
    bool built() const { return m_built; }

    Q_INVOKABLE void activate();
    Q_INVOKABLE void deactivate();
    bool isActive() const { return m_active; }
    Q_INVOKABLE virtual void speichereStatus() {}
    // The back button.
    Q_INVOKABLE virtual void zurueck();
    // The no-ads button: opens the paid edition's store page.
    Q_INVOKABLE void noAds();

    KeyValueStore &store() const;
    DesignHandler &designHandler() { return m_designHandler; }
    // The stack the screen pushes onto and pops from; one that does nothing
    // while the screen has none.
    ScreenHost &stack();

    void classBegin() override {}
    void componentComplete() override { erstelle(); }

signals:
    void contextChanged();
    void navigationRecordChanged();
    void tabStackChanged();
    void gebaut();
    void activeChanged();

protected:
    // Run once for each change of state reported by activate()/deactivate().
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    // The screen's own creation steps, run once by erstelle().
    virtual void baue() = 0;

private:
    QPointer<ScreenContext> m_context;
    Record m_navigation;
    QPointer<TabStack> m_tabStack;
    ScreenHost *m_host = nullptr;
    DesignHandler m_designHandler;
    bool m_built = false;
    bool m_active = false;
};

}  // namespace blinkwerk
