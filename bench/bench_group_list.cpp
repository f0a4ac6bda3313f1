// The group list as the user meets it, on the real QML (offscreen, phone
// size, software scene graph): one keystroke in the search field of the list
// of all tips up to the next rendered frame, building that list, and the
// peak memory of the app after every tab and ten tips.
//
// A frame is what the window does for an update: polish the items, sync the
// scene graph and render it, here through a QQuickRenderControl into an
// image of the phone's size, so that no copy of the window is timed.

#include "Content/KeyValueStore.h"
#include "Content/ViewHandler.h"
#include "Display.h"
#include "QmlSetup.h"
#include "platform/DesktopAdSdk.h"
#include "platform/Platform.h"
#include "views/App_Template.h"
#include "views/ViewsInGruppe.h"
#include "Content/Catalogue.h"
#include "skins/LargeText.h"

#include <QAbstractListModel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickGraphicsDevice>
#include <QQuickImageProvider>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextOption>
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "BenchGui.h"
#include "Comparisons.h"
#include "PixelCheck.h"
#include "ScaledCatalogue.h"
#include "StaticQml.h"

Q_IMPORT_QML_PLUGIN(BlinkwerkPlugin)

using namespace blinkwerk;
using bench::findItem;

namespace {

constexpr int kAlleHausmittel = 2;


void processEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (t.elapsed() < ms);
}


// The app's window on a fresh store, as main() starts it, with the notice
// already accepted.
class AppWindow {
public:
    AppWindow()
        : m_device(QSize(1080, 1920), 440, QStringLiteral("de"), QStringLiteral("Android (Bench)"),
                   platform::OsKind::Android)
    {
        bench::guiApp();
        platform::services().device = &m_device;
        m_store = std::make_unique<KeyValueStore>(m_dir.filePath(QStringLiteral("store.sqlite")));
        m_store->setAndSave(QStringLiteral("startNummer"), QStringLiteral("1"));
        m_app = std::make_unique<App_Template>(*m_store);
        m_ads = std::make_unique<DesktopAdSdk>(QSize(1080, 1920), 440);
        m_app->setAdSdk(m_ads.get());
        m_app->initialise();
        m_display = std::make_unique<blinkwerk::Display>(QSize(1080, 1920), 440, 1.0, false);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        setupQml(*m_engine, m_app.get(), m_display.get(), m_ads.get());
        m_engine->load(QUrl(QString::fromLatin1(mainQmlUrl())));
        window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        processEventsFor(200);
    }
    ~AppWindow()
    {
        m_engine.reset();
        m_app.reset();
        platform::services().device = nullptr;
    }

    // Puts this app's device back in force (a benchmark of another file
    // may have made and dropped an app of its own since).
    void activate() { platform::services().device = &m_device; }

    void showTab(int tab)
    {
        m_app->setCurrentTab(tab);
        processEventsFor(60);
    }
    TabStack &stack(int tab) { return *m_app->tab(tab); }
    QQuickItem *find(const QString &name) { return window ? findItem(window->contentItem(), name) : nullptr; }
    QQmlEngine &engine() { return *m_engine; }
    KeyValueStore &store() { return *m_store; }
    ScreenContext *context() { return m_app->context(); }

    QQuickWindow *window = nullptr;

private:
    QTemporaryDir m_dir;
    platform::DesktopDevice m_device;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<App_Template> m_app;
    std::unique_ptr<DesktopAdSdk> m_ads;
    std::unique_ptr<blinkwerk::Display> m_display;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

// One window for every benchmark of this file, kept until the process ends
// (the desktop advert stand-in has timers that outlive a closed window).
AppWindow &sharedApp()
{
    static AppWindow *app = new AppWindow;
    app->activate();
    return *app;
}

// Search steps, each one keystroke from the one before: typing a word
// letter by letter, clearing the field (every row comes back), then the
// steps that change the list most: a first letter that leaves only a few
// rows, and clearing again.
struct Step {
    const char *name;
    QString text;
};
const std::vector<Step> kSteps{
    {"r", QStringLiteral("r")},
    {"re", QStringLiteral("re")},
    {"rei", QStringLiteral("rei")},
    {"rein", QStringLiteral("rein")},
    {"reini", QStringLiteral("reini")},
    {"reinig", QStringLiteral("reinig")},
    {"reinige", QStringLiteral("reinige")},
    {"reinigen", QStringLiteral("reinigen")},
    {"clear_from_reinigen", QString()},
    {"x", QStringLiteral("x")},
    {"clear_from_x", QString()},
    {"e", QStringLiteral("e")},
    {"clear_from_e", QString()},
};

// ---- one keystroke -------------------------------------------------------------

// A window of its own that renders on request into a picture of the
// phone's size: on the offscreen platform by the software renderer into an
// image, elsewhere by OpenGL into a texture of a context of its own (each
// frame waits for the driver to finish it).
class RenderWindow {
public:
    RenderWindow() : m_image(1080, 1920, QImage::Format_ARGB32_Premultiplied)
    {
        m_window.setGeometry(0, 0, m_image.width(), m_image.height());
        if (bench::platformName() == "offscreen") {
            // The software scene graph draws into the image; it needs no
            // initialize() of the render control.
            m_window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&m_image));
            return;
        }
        m_context = std::make_unique<QOpenGLContext>();
        m_surface = std::make_unique<QOffscreenSurface>();
        if (!m_context->create())
            return;
        m_surface->setFormat(m_context->format());
        m_surface->create();
        if (!m_context->makeCurrent(m_surface.get()))
            return;
        m_window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(m_context.get()));
        if (!m_control.initialize())
            return;
        QOpenGLFunctions *gl = m_context->functions();
        gl->glGenTextures(1, &m_texture);
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_image.width(), m_image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        m_window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(m_texture, m_image.size()));
    }
    ~RenderWindow()
    {
        if (m_context && m_texture && m_context->makeCurrent(m_surface.get()))
            m_context->functions()->glDeleteTextures(1, &m_texture);
    }
    void frame()
    {
        if (m_context)
            m_context->makeCurrent(m_surface.get());
        QElapsedTimer t;
        t.start();
        m_control.polishItems();
        polishNs += t.nsecsElapsed();
        t.restart();
        m_control.beginFrame();
        m_control.sync();
        syncNs += t.nsecsElapsed();
        t.restart();
        m_control.render();
        m_control.endFrame();
        if (m_context)
            m_context->functions()->glFinish();
        renderNs += t.nsecsElapsed();
    }
    // Where the frames' time went, summed since the last reset.
    qint64 polishNs = 0, syncNs = 0, renderNs = 0;
    // What the last frame drew, and where items go.
    const QImage &image() const { return m_image; }
    // The scene as it is now, drawn whole into a picture of its own.
    // (OpenGL draws every frame whole: the texture as the last frame left it.)
    QImage grab()
    {
        if (!m_context)
            return m_window.grabWindow();
        if (!m_texture || !m_context->makeCurrent(m_surface.get()))
            return {};
        QOpenGLFunctions *gl = m_context->functions();
        GLuint fbo = 0;
        gl->glGenFramebuffers(1, &fbo);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        QImage picture(m_image.size(), QImage::Format_RGBA8888_Premultiplied);
        gl->glReadPixels(0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->defaultFramebufferObject());
        gl->glDeleteFramebuffers(1, &fbo);
        // OpenGL's rows run from the bottom.
        return picture.mirrored();
    }
    QQuickItem *contentItem() { return m_window.contentItem(); }
    // A group list page of the app, filling the window.
    QQuickItem *createPage(AppWindow &app, const QString &groupID)
    {
        if (!m_component)
            m_component = std::make_unique<QQmlComponent>(&app.engine(),
                                                          QUrl(QStringLiteral("qrc:/Blinkwerk/ViewsInGruppePage.qml")));
        const QVariantMap nav{{QStringLiteral("ViewGruppeID"), groupID}};
        auto *page = qobject_cast<QQuickItem *>(m_component->createWithInitialProperties(
            {{QStringLiteral("navigationRecord"), nav},
             {QStringLiteral("tabStack"), QVariant::fromValue<QObject *>(&app.stack(kAlleHausmittel))},
             {QStringLiteral("context"), QVariant::fromValue<QObject *>(app.context())}}));
        if (page) {
            page->setParentItem(m_window.contentItem());
            page->setSize(QSizeF(m_image.size()));
        }
        return page;
    }

private:
    QGuiApplication &m_gui = bench::guiApp();  // before any Quick object
    QImage m_image;
    // OpenGL: the context and surface outlive the render control.
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_surface;
    GLuint m_texture = 0;
    QQuickRenderControl m_control;
    QQuickWindow m_window{&m_control};
    std::unique_ptr<QQmlComponent> m_component;
};

// The list of all tips, drawn and settled.
class RenderedPage {
public:
    RenderedPage() : page(window.createPage(sharedApp(), QStringLiteral("AlleHausmittel")))
    {
        if (!page)
            return;
        logic = page->property("logic").value<QObject *>();
        list = page->property("list").value<QQuickItem *>();
        window.frame();
        processEventsFor(50);
        window.frame();
    }
    ~RenderedPage() { delete page; }
    void frame() { window.frame(); }

    RenderWindow window;
    QQuickItem *page = nullptr;
    QObject *logic = nullptr;
    QQuickItem *list = nullptr;
};

// ---- the same-content floor of a keystroke -------------------------------------

// The pictures the app's rows draw their titles and subtitles with
// (LargeText), collected from its rows as they are drawn: per text, the
// picture, where it lies in its item and the height the row gives the
// item. The floor's rows show the very same pictures as Images.
struct RowPictures {
    struct Entry {
        QString url;
        QRectF rect;
        double height = 0;
    };
    QHash<QString, Entry> titles, subtitles;
    QHash<QString, QImage> images;  // by id, for the provider
    bool truncated = false;         // a title the app cuts and elides

    // Takes what `text` (a LargeText of the app) draws now, once per text.
    void take(QHash<QString, Entry> &into, const QString &kind, const QString &key, QQuickItem *text, double height)
    {
        auto *large = qobject_cast<blinkwerk::skins::LargeText *>(text);
        if (!large || into.contains(key) || large->picture().isNull())
            return;
        const QString id = kind + QString::number(images.size());
        images.insert(id, large->picture());
        into.insert(key, {QStringLiteral("image://rowpictures/") + id, large->pictureRect(), height});
    }
    // Every row the app's list has made now.
    void collect(QQuickItem *list)
    {
        for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (!row->objectName().startsWith(QLatin1String("item_")))
                continue;
            QQuickItem *titel = findChildNamed(row, QStringLiteral("TitelLabel"));
            QQuickItem *subtitel = findChildNamed(row, QStringLiteral("Subtitel"));
            if (!titel || !subtitel)
                continue;
            truncated = truncated || titel->property("truncated").toBool();
            take(titles, QStringLiteral("t"), row->property("titel").toString(), titel, titel->property("hoehe").toDouble());
            if (row->property("subtitelSichtbar").toBool())
                take(subtitles, QStringLiteral("s"), row->property("subtitel").toString(), subtitel, subtitel->height());
        }
    }
    static QQuickItem *findChildNamed(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *child : root->childItems())
            if (child->objectName() == name)
                return child;
        return nullptr;
    }
};

class RowPictureProvider final : public QQuickImageProvider {
public:
    explicit RowPictureProvider(const RowPictures &pictures)
        : QQuickImageProvider(QQuickImageProvider::Image), m_pictures(pictures)
    {
    }
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QImage image = m_pictures.images.value(id);
        if (size)
            *size = image.size();
        return image;
    }

private:
    const RowPictures &m_pictures;
};

// One row of the floor's list: what the app's row shows.
struct FloorRow {
    QString titel, subtitel;
    bool subtitelSichtbar = false;
    QColor farbe;  // of the title
};

// One change of the app's list model: rows removed, rows inserted (with
// what they show), or the whole list anew.
struct ListChange {
    enum Kind { Remove, Insert, Reset } kind;
    int first = 0, last = -1;
    QList<FloorRow> rows;
};

// The floor's list model: rows of texts that take exactly the changes the
// app's model made, step by step.
class FloorModel : public QAbstractListModel {
public:
    explicit FloorModel(const RowPictures &pictures) : m_pictures(pictures) {}
    enum Role { TitelBild = Qt::UserRole + 1, TitelRect, TitelHoehe, SubtitelSichtbar, SubtitelBild, SubtitelRect, SubtitelHoehe };
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const FloorRow &r = m_rows.at(index.row());
        switch (role) {
        case TitelBild: return m_pictures.titles.value(r.titel).url;
        case TitelRect: return m_pictures.titles.value(r.titel).rect;
        case TitelHoehe: return m_pictures.titles.value(r.titel).height;
        case SubtitelSichtbar: return r.subtitelSichtbar;
        case SubtitelBild: return r.subtitelSichtbar ? m_pictures.subtitles.value(r.subtitel).url : QString();
        case SubtitelRect: return m_pictures.subtitles.value(r.subtitel).rect;
        case SubtitelHoehe: return m_pictures.subtitles.value(r.subtitel).height;
        }
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{TitelBild, "titelBild"},         {TitelRect, "titelRect"},       {TitelHoehe, "titelHoehe"},
                {SubtitelSichtbar, "subtitelSichtbar"}, {SubtitelBild, "subtitelBild"}, {SubtitelRect, "subtitelRect"},
                {SubtitelHoehe, "subtitelHoehe"}};
    }
    void apply(const ListChange &c)
    {
        switch (c.kind) {
        case ListChange::Remove:
            beginRemoveRows({}, c.first, c.last);
            m_rows.remove(c.first, c.last - c.first + 1);
            endRemoveRows();
            break;
        case ListChange::Insert:
            beginInsertRows({}, c.first, c.last);
            for (qsizetype i = 0; i < c.rows.size(); ++i)
                m_rows.insert(c.first + i, c.rows.at(i));
            endInsertRows();
            break;
        case ListChange::Reset:
            beginResetModel();
            m_rows = c.rows;
            endResetModel();
            break;
        }
    }

private:
    const RowPictures &m_pictures;
    QList<FloorRow> m_rows;
};

// Records the changes of the app's list model as they happen, with the rows
// they insert as the app's rows show them.
class ChangeRecorder {
public:
    // `titleColours`: the colour each title colour of the model is drawn in.
    ChangeRecorder(QAbstractItemModel *model, QHash<QString, QColor> titleColours)
        : m_model(model), m_titleColours(std::move(titleColours))
    {
        const QHash<int, QByteArray> roles = model->roleNames();
        m_titel = roles.key("titel", -1);
        m_subtitel = roles.key("subtitel", -1);
        m_sichtbar = roles.key("subtitelSichtbar", -1);
        m_farbe = roles.key("titelFarbe", -1);
        m_connections = {
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                             [this](const QModelIndex &, int first, int last) {
                                 changes.push_back({ListChange::Remove, first, last, {}});
                             }),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                             [this](const QModelIndex &, int first, int last) {
                                 changes.push_back({ListChange::Insert, first, last, rows(first, last)});
                             }),
            QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] {
                changes.push_back({ListChange::Reset, 0, m_model->rowCount() - 1, rows(0, m_model->rowCount() - 1)});
            }),
        };
    }
    ~ChangeRecorder()
    {
        for (const auto &c : m_connections)
            QObject::disconnect(c);
    }
    bool valid() const { return m_titel >= 0 && m_subtitel >= 0 && m_sichtbar >= 0 && m_farbe >= 0; }
    QList<FloorRow> rows(int first, int last) const
    {
        QList<FloorRow> list;
        for (int i = first; i <= last; ++i) {
            const QModelIndex at = m_model->index(i, 0);
            const auto colour = m_titleColours.constFind(at.data(m_farbe).toString());
            if (colour == m_titleColours.cend())
                unknownColours = true;
            list.push_back({at.data(m_titel).toString(), at.data(m_subtitel).toString(), at.data(m_sichtbar).toBool(),
                            colour == m_titleColours.cend() ? QColor() : *colour});
        }
        return list;
    }
    std::vector<ListChange> changes;
    // A row had a title colour that no row in view showed.
    mutable bool unknownColours = false;

private:
    QAbstractItemModel *m_model;
    QHash<QString, QColor> m_titleColours;
    int m_titel, m_subtitel, m_sichtbar, m_farbe;
    std::vector<QMetaObject::Connection> m_connections;
};

QQuickItem *findAny(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findAny(child, name))
            return found;
    return nullptr;
}

// The floor's list: a plain ListView where the app's list lies, with the
// same clip, cache and reuse of delegates, whose delegate draws a row as the
// app's row does (ground, title, subtitle, separator, chevron: same places,
// fonts, colours and wrapping, placed by the same plain bindings), written
// from one of the app's rows as it is drawn. "" when that row lacks a part.
QString floorList(QQuickItem *list, QQuickItem *row, bench::StaticQml &writer)
{
    QQuickItem *titel = findAny(row, QStringLiteral("TitelLabel"));
    QQuickItem *subtitel = findAny(row, QStringLiteral("Subtitel"));
    QQuickItem *trenn = findAny(row, QStringLiteral("trennLinie"));
    QQuickItem *ground = nullptr, *chevron = nullptr;
    for (QQuickItem *child : row->childItems()) {
        if (!ground && child != trenn && child->inherits("QQuickRectangle"))
            ground = child;
        if (!chevron && child->inherits("QQuickImage"))
            chevron = child;
    }
    const QString chevronUrl = chevron ? writer.pictureUrl(chevron) : QString();
    if (!titel || !subtitel || !trenn || !ground || chevronUrl.isEmpty())
        return {};
    using bench::StaticQml;
    auto n = [](double v) { return QString::number(v, 'g', 10); };
    auto colour = [](QQuickItem *i) { return StaticQml::colour(i->property("color").value<QColor>()); };
    const bool withSubtitle = row->property("subtitelSichtbar").toBool();
    const double unten = trenn->y() - (withSubtitle ? subtitel->y() + subtitel->height() : titel->y() + titel->height());
    const QString in = QStringLiteral("                ");
    const QRectF area = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));

    QString q = QStringLiteral("import QtQuick\n\nItem {\n    id: root\n    required property var rows\n");
    q += QStringLiteral("    width: %1\n    height: %2\n").arg(list->window()->width()).arg(list->window()->height());
    q += QStringLiteral("    ListView {\n        objectName: \"list\"\n");
    q += QStringLiteral("        x: %1; y: %2; width: %3; height: %4\n").arg(n(area.x()), n(area.y()), n(area.width()), n(area.height()));
    q += QStringLiteral("        clip: %1\n        reuseItems: %2\n        cacheBuffer: %3\n        model: root.rows\n")
             .arg(list->clip() ? QStringLiteral("true") : QStringLiteral("false"),
                  list->property("reuseItems").toBool() ? QStringLiteral("true") : QStringLiteral("false"))
             .arg(list->property("cacheBuffer").toInt());
    q += QStringLiteral("        delegate: Item {\n            id: row\n");
    q += QStringLiteral("            required property string titelBild\n            required property rect titelRect\n"
                        "            required property real titelHoehe\n            required property bool subtitelSichtbar\n"
                        "            required property string subtitelBild\n            required property rect subtitelRect\n"
                        "            required property real subtitelHoehe\n");
    q += QStringLiteral("            width: %1\n            height: trenn.y + trenn.height\n").arg(n(row->width()));
    q += QStringLiteral("            Rectangle {\n%1y: %2\n%1width: %3\n%1height: trenn.y - %2\n%1color: %4\n            }\n")
             .arg(in, n(ground->y()), n(ground->width()), colour(ground));
    // The title and subtitle as the app's very pictures, where its rows
    // draw them, pixel for pixel.
    q += QStringLiteral("            Image {\n%1x: %2 + row.titelRect.x; y: %3 + row.titelRect.y\n"
                        "%1width: row.titelRect.width; height: row.titelRect.height\n%1smooth: false\n"
                        "%1source: row.titelBild\n            }\n")
             .arg(in, n(titel->x()), n(titel->y()));
    q += QStringLiteral("            Image {\n%1visible: row.subtitelSichtbar\n%1x: %2 + row.subtitelRect.x; "
                        "y: %3 + row.titelHoehe + row.subtitelRect.y\n"
                        "%1width: row.subtitelRect.width; height: row.subtitelRect.height\n%1smooth: false\n"
                        "%1source: row.subtitelBild\n            }\n")
             .arg(in, n(subtitel->x()), n(titel->y()));
    q += QStringLiteral("            Rectangle {\n%1id: trenn\n%1x: %2; width: %3; height: %4\n"
                        "%1y: %5 + row.titelHoehe + (row.subtitelSichtbar ? row.subtitelHoehe : 0) + %6\n"
                        "%1color: %7\n            }\n")
             .arg(in, n(trenn->x()), n(trenn->width()), n(trenn->height()), n(titel->y()), n(unten), colour(trenn));
    q += QStringLiteral("            Image {\n%1x: %2; width: %3; height: %4\n%1anchors.verticalCenter: parent.verticalCenter\n"
                        "%1sourceSize.width: %5; sourceSize.height: %6\n%1smooth: %7\n%1source: %8\n            }\n")
             .arg(in, n(chevron->x()), n(chevron->width()), n(chevron->height()))
             .arg(chevron->property("sourceSize").toSize().width())
             .arg(chevron->property("sourceSize").toSize().height())
             .arg(chevron->smooth() ? QStringLiteral("true") : QStringLiteral("false"), StaticQml::quoted(chevronUrl));
    q += QStringLiteral("        }\n    }\n}\n");
    return q;
}

// The same-content floor beside the app's page: a window of its own like
// the app's, with the static copy of the page around the list and the
// floor's list, fed by FloorModel.
class FloorPage {
public:
    explicit FloorPage(RenderedPage &app) : m_writer(&sharedApp().engine(), m_dir.path())
    {
        m_engine.addImageProvider(QStringLiteral("rowpictures"), new RowPictureProvider(pictures));
        // One of the app's rows to draw the floor's delegate from, and the
        // colour each of the rows' title colours is drawn in.
        QQuickItem *row = nullptr;
        for (QQuickItem *child : app.list->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (!child->isVisible() || !child->objectName().startsWith(QLatin1String("item_")))
                continue;
            if (QQuickItem *titel = findAny(child, QStringLiteral("TitelLabel")))
                titleColours.insert(child->property("titelFarbe").toString(), titel->property("color").value<QColor>());
            if (!row || child->y() < row->y())
                row = child;
        }
        if (!row) {
            m_errors = QStringLiteral("no row of the app's list in view");
            return;
        }
        // The search field in both of its looks, empty (its prompt) and with a
        // text (and the clear button); a step sets the text and shows the one
        // or the other, as the app's field changes its text and shows its
        // prompt or clear button.
        QQuickItem *input = findAny(app.page, QStringLiteral("suchText"));
        QQuickItem *field = input ? input->parentItem() : nullptr;
        if (!field || !app.logic->property("suchText").toString().isEmpty()) {
            m_errors = QStringLiteral("no empty search field");
            return;
        }
        // Drawn over the rest of the page, as the app's field is.
        m_background.reset(make(m_writer.item(app.page, {app.list, field}), {}));
        m_emptyField.reset(make(m_writer.item(field), {}));
        app.logic->setProperty("suchText", QStringLiteral("r"));
        app.frame();
        m_typedField.reset(make(m_writer.item(field), {}));
        app.logic->setProperty("suchText", QString());
        app.frame();
        m_typed = m_typedField ? m_typedField->findChild<QQuickItem *>(QStringLiteral("suchText")) : nullptr;
        if (!m_emptyField || !m_typed) {
            m_errors += QStringLiteral("no copy of the search field");
            return;
        }
        m_typedField->setVisible(false);
        const QString listQml = floorList(app.list, row, m_writer);
        if (listQml.isEmpty())
            m_errors += QStringLiteral("a row of the app's list lacks a part the floor draws");
        if (listQml.isEmpty() || !m_background)
            return;
        m_root.reset(make(listQml, {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(&model)}}));
        list = m_root ? m_root->findChild<QQuickItem *>(QStringLiteral("list")) : nullptr;
    }
    ~FloorPage()
    {
        m_root.reset();
        m_background.reset();
        m_emptyField.reset();
        m_typedField.reset();
    }
    void frame() { window.frame(); }
    void showSearchText(const QString &text)
    {
        m_typed->setProperty("text", text);
        m_emptyField->setVisible(text.isEmpty());
        m_typedField->setVisible(!text.isEmpty());
    }
    QString problems() const { return m_errors + m_writer.missing.join(QStringLiteral(", ")); }

    RenderWindow window;
    RowPictures pictures;
    FloorModel model{pictures};
    QQuickItem *list = nullptr;
    QHash<QString, QColor> titleColours;

private:
    QQuickItem *make(const QString &qml, const QVariantMap &properties)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml.toUtf8(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("floor.qml"))));
        // (Qt 6.4 crashes when it sets initial properties on a component
        // that did not compile.)
        auto *item = component.isError()
                         ? nullptr
                         : qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!item) {
            m_errors += component.errorString();
            return nullptr;
        }
        item->setParentItem(window.contentItem());
        return item;
    }

    QTemporaryDir m_dir;
    bench::StaticQml m_writer;
    QQmlEngine m_engine;
    QString m_errors;
    std::unique_ptr<QQuickItem> m_background, m_root, m_emptyField, m_typedField;
    QQuickItem *m_typed = nullptr;
};

// Every keystroke on its own, from setting the field's text to the end of
// the frame that shows the new list (drawn by Qt's software renderer into
// an image of the phone's size). One iteration is the whole sequence;
// its time is its worst step. The counters give the worst step of all
// iterations, the median step, and each step's median and row count; the
// content_ ones the same for the same-content floor (FloorPage), whose
// sequence comes in turn after and before the app's.
void GroupList_KeystrokeSteps(benchmark::State &state)
{
    RenderedPage screen;
    if (!screen.logic || !screen.list) {
        state.SkipWithError("no list of all tips");
        return;
    }
    // The same-content floor: a plain ListView that takes the same changes
    // as the app's list, recorded in one unmeasured pass over the steps.
    FloorPage floor(screen);
    auto *appModel = qobject_cast<QAbstractItemModel *>(screen.list->property("model").value<QObject *>());
    if (!floor.list || !appModel) {
        state.SkipWithError(("no same-content floor of the list: " + floor.problems().toStdString()).c_str());
        return;
    }
    std::vector<std::vector<ListChange>> changes(kSteps.size());
    std::vector<int> recordedRows(kSteps.size());
    {
        ChangeRecorder recorder(appModel, floor.titleColours);
        if (!recorder.valid()) {
            state.SkipWithError("the app's list model lacks a role the floor shows");
            return;
        }
        const QList<FloorRow> first = recorder.rows(0, appModel->rowCount() - 1);
        floor.pictures.collect(screen.list);
        for (size_t i = 0; i < kSteps.size(); ++i) {
            screen.logic->setProperty("suchText", kSteps[i].text);
            screen.frame();
            floor.pictures.collect(screen.list);
            recordedRows[i] = screen.list->property("count").toInt();
            changes[i] = std::move(recorder.changes);
            recorder.changes.clear();
        }
        if (recorder.unknownColours) {
            state.SkipWithError("a row has a title colour that no row in view showed");
            return;
        }
        if (floor.pictures.truncated) {
            state.SkipWithError("a title the app cuts, which the floor does not draw");
            return;
        }
        // The floor's rows come once the pictures they show are known.
        floor.model.apply({ListChange::Reset, 0, int(first.size()) - 1, first});
    }
    floor.frame();
    processEventsFor(50);
    floor.frame();
    const bool keep = qEnvironmentVariableIsSet("BLINKWERK_BENCH_KEEP_FLOORS");
    std::vector<std::vector<double>> perStep(kSteps.size()), floorPerStep(kSteps.size());
    std::vector<double> rows(kSteps.size());
    double worstBeforeDrawing = 0;
    qint64 filterNs = 0;
    screen.window.polishNs = screen.window.syncNs = screen.window.renderNs = 0;
    // The app's sequence of steps, and the floor's; in turn which goes first.
    const auto appSteps = [&] {
        double worst = 0;
        for (size_t i = 0; i < kSteps.size(); ++i) {
            QElapsedTimer t;
            t.start();
            screen.logic->setProperty("suchText", kSteps[i].text);
            filterNs += t.nsecsElapsed();
            const qint64 drawnBefore = screen.window.renderNs;
            screen.frame();
            const double us = double(t.nsecsElapsed()) / 1e3;
            worstBeforeDrawing = std::max(worstBeforeDrawing, us - double(screen.window.renderNs - drawnBefore) / 1e3);
            perStep[i].push_back(us);
            rows[i] = screen.list->property("count").toDouble();
            worst = std::max(worst, us);

            if (keep && i == 2 && perStep[i].size() == 1)
                screen.window.image().save(QDir::temp().filePath(QStringLiteral("keys-app.png")));
        }
        return worst;
    };
    const auto floorSteps = [&] {
        for (size_t i = 0; i < kSteps.size(); ++i) {
            QElapsedTimer t;
            t.start();
            floor.showSearchText(kSteps[i].text);
            for (const ListChange &change : changes[i])
                floor.model.apply(change);
            floor.frame();
            floorPerStep[i].push_back(double(t.nsecsElapsed()) / 1e3);
            if (floor.list->property("count").toInt() != recordedRows[i])
                return false;

            if (keep && i == 2 && floorPerStep[i].size() == 1)
                floor.window.image().save(QDir::temp().filePath(QStringLiteral("keys-floor.png")));
        }
        return true;
    };
    bool floorFirst = false;
    for (auto _ : state) {
        if (floorFirst && !floorSteps()) {
            state.SkipWithError("the floor's list has another number of rows than the app's");
            return;
        }
        state.SetIterationTime(appSteps() / 1e6);
        if (!floorFirst && !floorSteps()) {
            state.SkipWithError("the floor's list has another number of rows than the app's");
            return;
        }
        floorFirst = !floorFirst;
    }
    qint64 pixelsOff = 0;
    int levelsOff = 0;
    // Once more, unmeasured: every step's frame on both sides drawn whole
    // (the frames above draw only what changed, each side after its own
    // history of changes) and compared pixel by pixel.
    for (size_t i = 0; i < kSteps.size(); ++i) {
        screen.logic->setProperty("suchText", kSteps[i].text);
        screen.frame();
        floor.showSearchText(kSteps[i].text);
        for (const ListChange &change : changes[i])
            floor.model.apply(change);
        floor.frame();
        const QImage app = screen.window.grab(), copy = floor.window.grab();
        const bench::PixelDifference d = bench::difference(app, copy);
        pixelsOff = std::max(pixelsOff, d.pixels);
        levelsOff = std::max(levelsOff, d.largest);
        if (!app.isNull() && bench::sameFrame(d, app.size()))
            continue;
        app.save(QDir::temp().filePath(QStringLiteral("keys-app-differs.png")));
        copy.save(QDir::temp().filePath(QStringLiteral("keys-floor-differs.png")));
        state.SkipWithError((std::string("the floor's frame differs from the app's at step ") + kSteps[i].name +
                             " in " + std::to_string(d.pixels) + " pixels, by up to " + std::to_string(d.largest) +
                             " levels (keys-app-differs.png, keys-floor-differs.png in the temporary folder)")
                                .c_str());
        return;
    }
    state.counters["floor_pixels_off"] = double(pixelsOff);
    state.counters["floor_levels_off"] = levelsOff;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::vector<double> all;
    for (size_t i = 0; i < kSteps.size(); ++i) {
        all.insert(all.end(), perStep[i].begin(), perStep[i].end());
        state.counters[std::string("us_") + kSteps[i].name] = median(perStep[i]);
        state.counters[std::string("rows_") + kSteps[i].name] = rows[i];
    }
    // Per step, on average: the model change, the list's layout with its
    // new rows, the scene graph sync and the drawing.
    const double steps = double(state.iterations()) * double(kSteps.size());
    state.counters["filter_us"] = double(filterNs) / steps / 1e3;
    state.counters["polish_us"] = double(screen.window.polishNs) / steps / 1e3;
    state.counters["sync_us"] = double(screen.window.syncNs) / steps / 1e3;
    state.counters["render_us"] = double(screen.window.renderNs) / steps / 1e3;
    state.counters["worst_us"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    // The worst step without its drawing: what the GUI thread spends (on a
    // phone the drawing runs on the render thread, on the GPU).
    state.counters["worst_gui_us"] = worstBeforeDrawing;
    state.counters["median_us"] = median(all);
    // Every step's median and the 99th percentile of all steps, to the frame.
    double slowestMedian = 0;
    for (size_t i = 0; i < kSteps.size(); ++i)
        slowestMedian = std::max(slowestMedian, median(perStep[i]));
    state.counters["slowest_step_median_us"] = slowestMedian;
    if (!all.empty()) {
        std::vector<double> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        state.counters["p99_us"] = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
    }
    // The same-content floor, step by step.
    std::vector<double> floorAll;
    for (size_t i = 0; i < kSteps.size(); ++i) {
        floorAll.insert(floorAll.end(), floorPerStep[i].begin(), floorPerStep[i].end());
        state.counters[std::string("content_us_") + kSteps[i].name] = median(floorPerStep[i]);
    }
    state.counters["content_worst_us"] = floorAll.empty() ? 0 : *std::max_element(floorAll.begin(), floorAll.end());
    state.counters["content_median_us"] = median(floorAll);
    state.counters["worst_to_content"] = state.counters["worst_us"] / state.counters["content_worst_us"];
    state.counters["median_to_content"] = state.counters["median_us"] / state.counters["content_median_us"];
}

// The filter alone, with the real ListView following the model's signals
// (its delegates are made at the next frame, which this leaves out).
void GroupList_KeystrokeFilterOnly(benchmark::State &state)
{
    RenderedPage screen;
    if (!screen.logic) {
        state.SkipWithError("no list of all tips");
        return;
    }
    size_t step = 0;
    for (auto _ : state)
        screen.logic->setProperty("suchText", kSteps.at(step++ % kSteps.size()).text);
}

// The two pages the search is compared on: `search` searches as the screen
// does, `titles` shows the same items with the title filter alone (no
// index). Returns the steps typed into both (the keystroke benchmark's and
// a word only the search finds, letter by letter, then cleared), or none
// when a page is missing. The index is built here, unmeasured.
std::vector<QString> prepareSearchAgainstTitles(RenderedPage &search, RenderedPage &titles,
                                                benchmark::State &state)
{
    auto *titleLogic = qobject_cast<ViewsInGruppe *>(titles.logic);
    if (!search.logic || !search.list || !titleLogic) {
        state.SkipWithError("no list of all tips");
        return {};
    }
    titleLogic->angezeigteListe()->setzeInhalt(titleLogic->listenInhalt());
    titles.frame();
    std::vector<QString> steps;
    for (const Step &s : kSteps)
        steps.push_back(s.text);
    const QString word = QStringLiteral("teppisch");
    for (int i = 1; i <= word.size(); ++i)
        steps.push_back(word.left(i));
    steps.push_back(QString());
    search.logic->setProperty("suchText", QStringLiteral("x"));
    search.logic->setProperty("suchText", QString());
    search.frame();
    return steps;
}

// The keystroke to its frame with the search against the title filter of
// before (the same list without its index), each keystroke of one side
// followed by the same keystroke on the other, in two windows of the
// phone's size. The steps are those of GroupList_KeystrokeSteps and a word
// that only the search finds ("teppisch"). Counters: each side's median
// and 99th percentile step, and the ratios.
void GroupList_KeystrokeSearchAgainstTitleFilter(benchmark::State &state)
{
    RenderedPage search, titles;
    const std::vector<QString> steps = prepareSearchAgainstTitles(search, titles, state);
    if (steps.empty())
        return;

    std::vector<double> withSearch, titleOnly;
    std::vector<std::vector<double>> searchPerStep(steps.size()), titlePerStep(steps.size());
    auto step = [](RenderedPage &page, const QString &text) {
        QElapsedTimer t;
        t.start();
        page.logic->setProperty("suchText", text);
        page.frame();
        return double(t.nsecsElapsed()) / 1e3;
    };
    for (auto _ : state) {
        double worst = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            // In turn which side goes first, so the machine's noise falls on both.
            if (i % 2 == 0) {
                withSearch.push_back(step(search, steps[i]));
                titleOnly.push_back(step(titles, steps[i]));
            } else {
                titleOnly.push_back(step(titles, steps[i]));
                withSearch.push_back(step(search, steps[i]));
            }
            worst = std::max(worst, withSearch.back());
            searchPerStep[i].push_back(withSearch.back());
            titlePerStep[i].push_back(titleOnly.back());
        }
        state.SetIterationTime(worst / 1e6);
    }
    auto quantile = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))];
    };
    state.counters["search_median_us"] = quantile(withSearch, 0.5);
    state.counters["search_p99_us"] = quantile(withSearch, 0.99);
    state.counters["title_filter_median_us"] = quantile(titleOnly, 0.5);
    state.counters["title_filter_p99_us"] = quantile(titleOnly, 0.99);
    state.counters["median_ratio"] = state.counters["search_median_us"] / state.counters["title_filter_median_us"];
    state.counters["p99_ratio"] = state.counters["search_p99_us"] / state.counters["title_filter_p99_us"];
    // Each step's median, both sides ("" is a cleared field).
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string name = std::to_string(i) + "_" + (steps[i].isEmpty() ? "clear" : steps[i].toStdString());
        state.counters["search_us_" + name] = quantile(searchPerStep[i], 0.5);
        state.counters["title_us_" + name] = quantile(titlePerStep[i], 0.5);
    }
}

// The same steps as GroupList_KeystrokeSearchAgainstTitleFilter, for an
// instruction count per step: run under callgrind, each step of each side
// (after one pass that fills the shared caches, in the same turns) is
// dumped on its own, named "search 15 tepp" or "title 15 tepp":
//   valgrind --tool=callgrind --callgrind-out-file=/tmp/ks.%p \
//       build/bench/blinkwerk_bench --benchmark_filter=GroupList_KeystrokeInstructions
// Each dump's "summary:" line is that step's count. Outside callgrind it
// only runs the steps.
void GroupList_KeystrokeInstructions(benchmark::State &state)
{
    RenderedPage search, titles;
    const std::vector<QString> steps = prepareSearchAgainstTitles(search, titles, state);
    if (steps.empty())
        return;
    auto step = [](RenderedPage &page, const QString &text, const char *side, size_t i, bool dump) {
        const std::string name = std::string(side) + " " + std::to_string(i) + " " +
                                 (text.isEmpty() ? std::string("clear") : text.toStdString());
        if (dump)
            CALLGRIND_ZERO_STATS;
        page.logic->setProperty("suchText", text);
        page.frame();
        if (dump)
            CALLGRIND_DUMP_STATS_AT(name.c_str());
    };
    for (auto _ : state)
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < steps.size(); ++i) {
                if (i % 2 == 0) {
                    step(search, steps[i], "search", i, pass == 1);
                    step(titles, steps[i], "title", i, pass == 1);
                } else {
                    step(titles, steps[i], "title", i, pass == 1);
                    step(search, steps[i], "search", i, pass == 1);
                }
            }
}

// ---- building the list of all tips ---------------------------------------------

// The screen's logic: group record, the 99 entries sorted by title, the model.
void GroupList_BuildAllTipsLogic(benchmark::State &state)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(QStringLiteral("s.sqlite")));
    store.set(QStringLiteral("geraeteKlasse"), QStringLiteral("telefon"));
    const Record nav{{QStringLiteral("ViewGruppeID"), QStringLiteral("AlleHausmittel")}};
    ScreenContext context(store);
    for (auto _ : state) {
        ViewsInGruppe screen;
        screen.setContext(&context);
        screen.setNavigationRecord(nav);
        screen.erstelle();
        benchmark::DoNotOptimize(screen.liste().count());
    }
}

// The whole page: logic, QML items, the rows in view, and its first frame,
// on the built-in catalogue and on ones 10x and 100x its size.
void GroupList_BuildAllTipsPageToFirstFrame(benchmark::State &state)
{
    AppWindow &app = sharedApp();
    const bench::ScaledTables tables = bench::scaledCatalogue(int(state.range(0)));
    ScopedCatalogue scoped(Catalogue(tables.groups, tables.headers, tables.rows));
    RenderWindow window;
    for (auto _ : state) {
        QQuickItem *page = window.createPage(app, QStringLiteral("AlleHausmittel"));
        if (!page) {
            state.SkipWithError("the page did not build");
            return;
        }
        window.frame();
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["tips"] = tables.tips;
}

// ---- peak memory ---------------------------------------------------------------

double vmHwmMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Every tab, then ten tips opened from the list of all tips and closed
// again. Run it alone (--benchmark_filter=GroupList_PeakMemory): the peak is
// the process's, and this binary carries more than the app does (its own
// libraries and the other benchmarks' data; on the first screen about 82 MB
// here against 69 MB for the app itself). "before_MB" is the peak before
// the app was made, "added_MB" what the app and the visits added to it.
void GroupList_PeakMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = vmHwmMegabytes();
        AppWindow &app = sharedApp();
        for (int tab = 0; tab < 6; ++tab)
            app.showTab(tab);
        app.showTab(kAlleHausmittel);
        const RecordList tips = ViewHandler::gibViewKoepfeAusGruppe(
            ViewHandler::gibViewGruppenDetails(QStringLiteral("AlleHausmittel"), app.store()), QStringLiteral("ViewTitel"),
            app.store());
        for (int i = 0; i < 10 && i < tips.size(); ++i) {
            app.stack(kAlleHausmittel).pushScreen(ScreenKind::Content, tips.at(i * 9 % tips.size()));
            // The tip's frames render as in the app; no screenshot copy of
            // the window inflates the peak.
            processEventsFor(120);
            app.stack(kAlleHausmittel).popScreen();
            processEventsFor(40);
        }
        const double peak = vmHwmMegabytes();
        state.counters["VmHWM_MB"] = peak;
        state.counters["before_MB"] = before;
        state.counters["added_MB"] = peak - before;
    }
}

}  // namespace

BENCHMARK(GroupList_KeystrokeSteps)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK(GroupList_KeystrokeFilterOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(GroupList_KeystrokeSearchAgainstTitleFilter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK(GroupList_KeystrokeInstructions)->Iterations(1);
BENCHMARK(GroupList_BuildAllTipsLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(GroupList_BuildAllTipsPageToFirstFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupList_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

static bench::Register g1(bench::Goal{"GroupList_KeystrokeSteps/iterations:60/manual_time", 1500, "worst_us",
                                      "us, the worst single keystroke to its frame"});
static bench::Register g5(bench::Shown{"GroupList_KeystrokeSteps/iterations:60/manual_time", "content_worst_us",
                                      "us, the same-content floor's worst step (plain ListView, same changes)"});
static bench::Register g6(bench::Shown{"GroupList_KeystrokeSteps/iterations:60/manual_time", "content_median_us",
                                      "us, the same-content floor's median step"});
static bench::Register g7(bench::Shown{"GroupList_KeystrokeSteps/iterations:60/manual_time", "worst_to_content",
                                      "x the same-content floor (worst step)"});
static bench::Register g8(bench::Shown{"GroupList_KeystrokeSteps/iterations:60/manual_time", "median_to_content",
                                      "x the same-content floor (median step)"});
static bench::Register g9(bench::Goal{"GroupList_KeystrokeSteps/iterations:60/manual_time", 500,
                                      "slowest_step_median_us", "us, every step's median to its frame"});
static bench::Register g10(bench::Goal{"GroupList_KeystrokeSteps/iterations:60/manual_time", 1000, "p99_us",
                                       "us, the 99th percentile of all steps to their frames"});
static bench::Register g11(bench::Shown{"GroupList_KeystrokeSearchAgainstTitleFilter/iterations:30/manual_time",
                                      "median_ratio", "x the title filter's median keystroke to its frame"});
static bench::Register g12(bench::Shown{"GroupList_KeystrokeSearchAgainstTitleFilter/iterations:30/manual_time",
                                       "p99_ratio", "x the title filter's 99th percentile keystroke to its frame"});
static bench::Register g2(bench::Goal{"GroupList_BuildAllTipsLogic", 16'000'000});
static bench::Register g3(bench::Goal{"GroupList_BuildAllTipsPageToFirstFrame/1", 16'000'000});
static bench::Register g4(bench::Growth{"GroupList_BuildAllTipsPageToFirstFrame/%d", 99});
