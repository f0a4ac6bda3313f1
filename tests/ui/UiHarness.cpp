#include "UiHarness.h"

#include "Content/Record.h"
#include "QmlSetup.h"
#include "Screenshot.h"
#include "views/StandardView.h"
#include "views/StandardViewInnerClass0.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

Q_IMPORT_QML_PLUGIN(BlinkwerkPlugin)

namespace blinkwerk::testing {

UiHarness::UiHarness(Screen screen, QString storePath) : m_screen(screen)
{
    if (storePath.isEmpty()) {
        m_dir = std::make_unique<QTemporaryDir>();
        storePath = m_dir->filePath(QStringLiteral("store.sqlite"));
    }
    m_storePath = storePath;
    m_device = std::make_unique<platform::DesktopDevice>(screen.pixels, screen.dpi, QStringLiteral("de"),
                                                         QStringLiteral("Android (Test)"), platform::OsKind::Android);
    platform::services().device = m_device.get();
    start();
}

UiHarness::~UiHarness()
{
    stop();
    platform::services().device = nullptr;
}

void UiHarness::start()
{
    KeyValueStore::Options storeOptions;
    storeOptions.timers = &m_fake.timers;  // retries while the file cannot be written, as in the app
    m_store = std::make_unique<KeyValueStore>(m_storePath, storeOptions);
    m_app = std::make_unique<App_Template>(*m_store);
    m_ads = std::make_unique<DesktopAdSdk>(m_screen.pixels, m_screen.dpi);
    m_app->setAdSdk(m_ads.get());
    m_appearance = std::make_unique<Appearance>(m_look);
    m_app->setTextScale(m_appearance->textScale());
    m_app->initialise();
    m_features = std::make_unique<DeviceFeatures>(*m_store, m_fake.clock, m_fake.timers, m_share, m_keeper,
                                                  m_otherNotifier ? *m_otherNotifier : m_notifier);
    m_features->setDocuments(&m_documents);
    m_features->openTipsIn(m_app.get());
    m_app->context()->setFeatures(m_features.get());
    m_display = std::make_unique<Display>(m_screen.pixels, m_screen.dpi, 1.0, m_animations);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    setupQml(*m_engine, m_app.get(), m_display.get(), m_ads.get(), m_appearance.get());
    m_engine->load(QUrl(QString::fromLatin1(mainQmlUrl())));
    m_window = m_engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (m_window)
        (void)QTest::qWaitForWindowExposed(m_window);
    settle();
}

void UiHarness::stop()
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, "storeState");
    if (m_app)
        m_app->saveState();
    m_engine.reset();
    m_window = nullptr;
    m_features.reset();
    m_app.reset();
    m_ads.reset();
    m_display.reset();
    m_appearance.reset();
    m_store.reset();
}

void UiHarness::setupEngine(QQmlEngine &engine) { setupQml(engine, m_app.get(), m_display.get(), m_ads.get(), m_appearance.get()); }

void UiHarness::restart(const std::function<void()> &between)
{
    stop();
    if (between)
        between();
    start();
}

void UiHarness::acceptNoticeUpFront()
{
    m_store->setAndSave(QStringLiteral("startNummer"), QStringLiteral("1"));
    // The notice that the first start pushed is not carried into the next run.
    for (int tab = 0; tab < 6; ++tab)
        m_app->tab(tab)->popToFirstScreen();
    restart();
}

bool UiHarness::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

void UiHarness::settle(int ms) { QTest::qWait(ms); }

namespace {
void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &out, bool visibleOnly = true)
{
    if (!root || (visibleOnly && !root->isVisible()))
        return;
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collect(child, name, out, visibleOnly);
}
}  // namespace

QObject *UiHarness::tabPage(int tab) const
{
    if (!m_window)
        return nullptr;
    QList<QQuickItem *> pages;
    collect(m_window->contentItem(), QStringLiteral("tabPage%1").arg(tab + 1), pages, false);
    return pages.isEmpty() || !pages.first()->property("built").toBool() ? nullptr : pages.first();
}

QList<QQuickItem *> UiHarness::findAll(const QString &objectName) const
{
    QList<QQuickItem *> out;
    if (QQuickItem *screen = currentScreen())
        collect(screen, objectName, out);
    if (out.isEmpty() && m_window)
        collect(m_window->contentItem(), objectName, out);
    return out;
}

QQuickItem *UiHarness::find(const QString &objectName) const
{
    const QList<QQuickItem *> all = findAll(objectName);
    return all.isEmpty() ? nullptr : all.first();
}

QQuickItem *UiHarness::topScreen(int tab) const
{
    QObject *page = tabPage(tab);
    if (!page)
        return nullptr;
    QObject *stack = page->property("stackView").value<QObject *>();
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

int UiHarness::stackDepth(int tab) const
{
    QObject *page = tabPage(tab);
    QObject *stack = page ? page->property("stackView").value<QObject *>() : nullptr;
    return stack ? stack->property("depth").toInt() : 0;
}

void UiHarness::tap(QQuickItem *item)
{
    if (!item || !m_window)
        return;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle(30);
}

bool UiHarness::tap(const QString &objectName)
{
    QQuickItem *item = find(objectName);
    if (!item)
        return false;
    tap(item);
    return true;
}

void UiHarness::selectTab(int tab)
{
    QQuickItem *button = nullptr;
    QList<QQuickItem *> all;
    collect(m_window->contentItem(), QStringLiteral("tab%1").arg(tab + 1), all);
    if (!all.isEmpty())
        button = all.first();
    tap(button);
    settle(50);
}

void UiHarness::typeText(QQuickItem *input, const QString &text)
{
    if (!input)
        return;
    input->forceActiveFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(m_window, &press);
        QGuiApplication::sendEvent(m_window, &release);
    }
    settle(30);
}

void UiHarness::pressKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QGuiApplication::sendEvent(m_window, &press);
    QGuiApplication::sendEvent(m_window, &release);
    settle(30);
}

bool UiHarness::grab(const QString &file) { return saveScreenshot(m_window, file); }

void UiHarness::scrollListTo(QQuickItem *list, double y)
{
    const auto num = [list](const char *name) { return list->property(name).toDouble(); };
    const double top = num("originY") - num("topMargin");
    const double bottom = std::max(top, num("originY") + num("contentHeight") + num("bottomMargin") - list->height());
    list->setProperty("contentY", std::clamp(y, top, bottom));
}

bool UiHarness::bringRowIntoView(const QString &zeile)
{
    QQuickItem *screen = currentScreen();
    QList<QQuickItem *> scrollers;
    if (screen)
        collect(screen, QStringLiteral("scroller"), scrollers, false);
    if (scrollers.isEmpty())
        return false;
    // As a finger would: from the top, a little less than a screen at a time.
    QQuickItem *list = scrollers.first();
    const QString name = QStringLiteral("row_") + zeile;
    // A screen that puts back its stored position is left to finish first.
    double lastY = qQNaN();
    waitFor([&] {
        const double y = list->property("contentY").toDouble();
        const bool still = y == lastY;
        lastY = y;
        settle(40);
        return still;
    }, 2000);
    if (!findAll(name).isEmpty())
        return true;
    scrollListTo(list, -1e9);
    settle(30);
    for (int i = 0; i < 200 && findAll(name).isEmpty(); ++i) {
        const double y = list->property("contentY").toDouble();
        scrollListTo(list, y + list->height() * 0.7);
        settle(20);
        if (list->property("contentY").toDouble() == y)
            return false;  // at the end
    }
    return !findAll(name).isEmpty();
}

namespace {
// Which entry and line the content row around `item` draws (empty outside
// a content row): two rows of one list may share a line number.
QString rowKey(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (StandardViewInnerClass0 *r = rendererOf(item))
            return rec::text(r->row(), "ViewID") + u'\n' + rec::text(r->row(), "Zeile");
    return {};
}
}  // namespace

QQuickItem *UiHarness::scrollIntoView(QQuickItem *target)
{
    if (!target)
        return nullptr;
    const QString name = target->objectName();
    const QString key = rowKey(target);
    QPointer<QQuickItem> item = target;
    const auto current = [&]() -> QQuickItem * {
        if (!item)
            for (QQuickItem *candidate : findAll(name))
                if (rowKey(candidate) == key)
                    return item = candidate;
        return item;
    };
    QQuickItem *scroller = child(currentScreen(), QStringLiteral("scroller"));
    if (!scroller)
        return current();
    double lastY = qQNaN();
    for (int i = 0; i < 40 && current(); ++i) {
        const QPointF inContent = item->mapToItem(scroller, QPointF(0, item->height() / 2));
        scrollListTo(scroller, scroller->property("contentY").toDouble() + inContent.y() - scroller->height() / 2);
        settle(30);
        if (!current())
            return nullptr;
        const double sceneY = item->mapToScene(QPointF(0, 0)).y();
        if (sceneY >= 0 && sceneY + item->height() <= m_window->height() && std::abs(sceneY - lastY) < 0.5)
            break;
        lastY = sceneY;
    }
    return current();
}

QQuickItem *child(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (QQuickItem *c : root->childItems()) {
        if (c->objectName() == name && c->isVisible())
            return c;
        if (QQuickItem *found = child(c, name))
            return found;
    }
    return nullptr;
}

StandardViewInnerClass0 *rendererOf(QQuickItem *row)
{
    return row ? qobject_cast<StandardViewInnerClass0 *>(row->property("renderer").value<QObject *>()) : nullptr;
}

namespace {
QmlMessages *currentMessages = nullptr;
}  // namespace

QmlMessages::QmlMessages()
{
    currentMessages = this;
    m_previous = qInstallMessageHandler(&QmlMessages::handle);
}

QmlMessages::~QmlMessages()
{
    qInstallMessageHandler(m_previous);
    currentMessages = nullptr;
}

void QmlMessages::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QmlMessages *self = currentMessages;
    if (self && message.contains(QLatin1String("qrc:/Blinkwerk/")))
        self->m_messages.append(message);
    else if (self && self->m_previous)
        self->m_previous(type, context, message);
}

}  // namespace blinkwerk::testing
