#include "StaticQml.h"

#include "skins/LargeText.h"
#include "views/Pictures.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJSValue>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QUrl>
#include <algorithm>
#include <climits>

namespace bench {

namespace {

QString num(double v) { return QString::number(v, 'g', 10); }

QString indent(int depth) { return QString(depth * 4, QLatin1Char(' ')); }

int intProperty(const QObject *o, const char *name) { return o->property(name).toInt(); }

}  // namespace

QString StaticQml::enumValue(const QObject *o, const char *name, const QString &type)
{
    const QMetaProperty p = o->metaObject()->property(o->metaObject()->indexOfProperty(name));
    const int value = o->property(name).toInt();
    const char *key = p.isEnumType() ? p.enumerator().valueToKey(value) : nullptr;
    return key ? type + QLatin1Char('.') + QLatin1String(key) : QString::number(value);
}

QString StaticQml::fontLines(const QFont &f, const QString &in)
{
    QString s;
    s += in + QStringLiteral("font.family: %1\n").arg(StaticQml::quoted(f.family()));
    if (f.pixelSize() > 0)
        s += in + QStringLiteral("font.pixelSize: %1\n").arg(f.pixelSize());
    else
        s += in + QStringLiteral("font.pointSize: %1\n").arg(num(f.pointSizeF()));
    s += in + QStringLiteral("font.weight: %1\n").arg(int(f.weight()));
    if (f.italic())
        s += in + QStringLiteral("font.italic: true\n");
    if (f.letterSpacing() != 0)
        s += in + QStringLiteral("font.letterSpacing: %1\n").arg(num(f.letterSpacing()));
    if (f.wordSpacing() != 0)
        s += in + QStringLiteral("font.wordSpacing: %1\n").arg(num(f.wordSpacing()));
    static const char *const capitalization[] = {"MixedCase", "AllUppercase", "AllLowercase", "SmallCaps", "Capitalize"};
    if (f.capitalization() != QFont::MixedCase)
        s += in + QStringLiteral("font.capitalization: Font.%1\n").arg(QLatin1String(capitalization[f.capitalization()]));
    static const char *const hinting[] = {"PreferDefaultHinting", "PreferNoHinting", "PreferVerticalHinting", "PreferFullHinting"};
    if (f.hintingPreference() != QFont::PreferDefaultHinting)
        s += in + QStringLiteral("font.hintingPreference: Font.%1\n").arg(QLatin1String(hinting[f.hintingPreference()]));
    if (!f.kerning())
        s += in + QStringLiteral("font.kerning: false\n");
    return s;
}

namespace {

// Text, TextInput and the app's large text share these; each line only
// where it differs from Text's default.
QString paddingLines(const QObject *o, const QString &in)
{
    QString s;
    for (const char *side : {"topPadding", "leftPadding", "rightPadding", "bottomPadding"})
        if (const double p = o->property(side).toDouble(); p != 0)
            s += in + QStringLiteral("%1: %2\n").arg(QLatin1String(side), num(p));
    return s;
}

}  // namespace

StaticQml::StaticQml(QQmlEngine *engine, const QString &dir) : m_engine(engine), m_dir(dir) {}

QString StaticQml::quoted(const QString &text)
{
    QString s = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': s += QStringLiteral("\\\\"); break;
        case '"': s += QStringLiteral("\\\""); break;
        case '\n': s += QStringLiteral("\\n"); break;
        case '\r': s += QStringLiteral("\\r"); break;
        case '\t': s += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    return s + QLatin1Char('"');
}

QString StaticQml::colour(const QColor &c) { return quoted(c.name(QColor::HexArgb)); }

QString StaticQml::window(QQuickWindow *window)
{
    m_windowSize = window->size();
    QString s = QStringLiteral("import QtQuick\n\nWindow {\n");
    s += QStringLiteral("    width: %1\n    height: %2\n    visible: true\n    color: %3\n")
             .arg(window->width())
             .arg(window->height())
             .arg(colour(window->color()));
    QString content = itemBody(window->contentItem(), {});
    // One level deeper than a file of its own.
    content.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return s + QStringLiteral("    ") + content.trimmed() + QStringLiteral("\n}\n");
}

QString StaticQml::item(QQuickItem *root, const QSet<QQuickItem *> &skip)
{
    return QStringLiteral("import QtQuick\n\n") + itemBody(root, skip);
}

QString StaticQml::itemBody(QQuickItem *root, const QSet<QQuickItem *> &skip)
{
    if (root->window())
        m_windowSize = root->window()->size();
    m_skip = skip;
    QString s = QStringLiteral("Item {\n    width: %1\n    height: %2\n").arg(m_windowSize.width()).arg(m_windowSize.height());
    QString children;
    walk(root, nullptr, QRectF(QPointF(0, 0), QSizeF(m_windowSize)), 1.0, 1, children);
    return s + children + QStringLiteral("}\n");
}

QString StaticQml::save(const QString &name, const QString &qml) const
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(qml.toUtf8()) < 0)
        return {};
    return file.fileName();
}

// Painting order is the tree's: per level, children of negative z first,
// then the item itself, then the rest, each group in z order and in its
// order among its siblings. Writing in that order keeps it without z.
void StaticQml::walk(QQuickItem *item, QQuickItem *container, QRectF clip, double opacity, int depth, QString &out)
{
    if (!item->isVisible() || item->opacity() <= 0 || m_skip.contains(item))
        return;
    opacity *= item->opacity();
    const QRectF own(0, 0, item->width(), item->height());
    const QRectF inScene = item->mapRectToScene(own);

    QString body;
    QQuickItem *childContainer = container;
    double childOpacity = opacity;
    int childDepth = depth;
    if (item->clip()) {
        clip &= inScene;
        if (clip.isEmpty())
            return;
        childContainer = item;
        childOpacity = 1;
        childDepth = depth + 1;
    }

    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    auto it = children.begin();
    for (; it != children.end() && (*it)->z() < 0; ++it)
        walk(*it, childContainer, clip, childOpacity, childDepth, body);
    if ((item->flags() & QQuickItem::ItemHasContents) && inScene.intersects(clip))
        body += leaf(item, childContainer, childOpacity, childDepth);
    for (; it != children.end(); ++it)
        walk(*it, childContainer, clip, childOpacity, childDepth, body);

    if (childContainer == container || body.isEmpty()) {
        out += body;
        return;
    }
    // A clipping item: an Item of its place and size that clips.
    const QString in = indent(depth);
    out += in + QStringLiteral("Item {\n");
    out += placement(item, container, in + QStringLiteral("    "));
    out += in + QStringLiteral("    clip: true\n");
    if (opacity < 1)
        out += in + QStringLiteral("    opacity: %1\n").arg(num(opacity));
    out += body + in + QStringLiteral("}\n");
}

QString StaticQml::leaf(QQuickItem *item, QQuickItem *container, double opacity, int depth)
{
    const QString in = indent(depth + 1);
    QString type, props;
    if (item->inherits("QQuickText")) {
        type = QStringLiteral("Text");
        props = textLeaf(item, false, in);
    } else if (item->inherits("blinkwerk::skins::LargeText") && exactPictures) {
        return largeTextPicture(static_cast<blinkwerk::skins::LargeText *>(item), container, opacity, depth);
    } else if (item->inherits("blinkwerk::skins::LargeText")) {
        type = QStringLiteral("Text");
        props = textLeaf(item, true, in);
    } else if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
        type = QStringLiteral("Text");
        props = textLeaf(item, false, in);
    } else if (item->inherits("QQuickRectangle")) {
        type = QStringLiteral("Rectangle");
        props = in + QStringLiteral("color: %1\n").arg(colour(item->property("color").value<QColor>()));
        if (const double r = item->property("radius").toDouble(); r != 0)
            props += in + QStringLiteral("radius: %1\n").arg(num(r));
        if (item->antialiasing())
            props += in + QStringLiteral("antialiasing: true\n");
        // The border's pen exists (as a child) once the QML set it; asking
        // for the property would make one.
        const QObject *border = nullptr;
        for (const QObject *child : item->children())
            if (child->inherits("QQuickPen"))
                border = child;
        if (border) {
            if (const double w = border->property("width").toDouble(); w > 0 && border->property("color").value<QColor>().alpha() > 0)
                props += in + QStringLiteral("border.width: %1\n").arg(num(w)) + in +
                         QStringLiteral("border.color: %1\n").arg(colour(border->property("color").value<QColor>()));
        }
        // A gradient object with its stops; no preset gradients.
        const QJSValue gradient = item->property("gradient").value<QJSValue>();
        if (QObject *g = gradient.toQObject()) {
            props += in + QStringLiteral("gradient: Gradient {\n") + in +
                     QStringLiteral("    orientation: %1\n").arg(enumValue(g, "orientation", QStringLiteral("Gradient")));
            QQmlListReference stops(g, "stops");
            for (qsizetype i = 0; i < stops.count(); ++i)
                props += in + QStringLiteral("    GradientStop { position: %1; color: %2 }\n")
                                  .arg(num(stops.at(i)->property("position").toDouble()),
                                       colour(stops.at(i)->property("color").value<QColor>()));
            props += in + QStringLiteral("}\n");
        } else if (gradient.isNumber() && gradient.toInt() != 0) {
            missing << QStringLiteral("preset gradient of %1").arg(item->objectName());
        }
    } else if (item->inherits("QQuickImage")) {
        const QString source = pictureUrl(item);
        if (source.isEmpty())
            return {};
        type = QStringLiteral("Image");
        props = in + QStringLiteral("source: %1\n").arg(quoted(source));
        const QSize size = item->property("sourceSize").toSize();
        if (size.width() > 0)
            props += in + QStringLiteral("sourceSize.width: %1\n").arg(size.width());
        if (size.height() > 0)
            props += in + QStringLiteral("sourceSize.height: %1\n").arg(size.height());
        for (const char *e : {"fillMode", "horizontalAlignment", "verticalAlignment"})
            props += in + QStringLiteral("%1: %2\n").arg(QLatin1String(e), enumValue(item, e, type));
        for (const char *b : {"smooth", "mipmap", "mirror", "cache", "asynchronous"})
            props += in + QStringLiteral("%1: %2\n").arg(QLatin1String(b), item->property(b).toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else {
        missing << QStringLiteral("%1 %2").arg(QLatin1String(item->metaObject()->className()), item->objectName());
        return {};
    }
    QString s = indent(depth) + type + QStringLiteral(" {\n");
    // The app's name, for a floor that changes this item as the app does.
    if (!item->objectName().isEmpty())
        s += in + QStringLiteral("objectName: %1\n").arg(quoted(item->objectName()));
    s += placement(item, container, in);
    if (opacity < 1)
        s += in + QStringLiteral("opacity: %1\n").arg(num(opacity));
    return s + props + indent(depth) + QStringLiteral("}\n");
}

// A large text item as an Image of its own picture, pixel for pixel where
// the item draws it.
QString StaticQml::largeTextPicture(blinkwerk::skins::LargeText *text, QQuickItem *container, double opacity, int depth)
{
    const QImage picture = text->picture();
    if (picture.isNull())
        return {};
    const QString file = fileFor(QStringLiteral("text.pm.png"));
    if (!savePicture(picture, file, true)) {
        missing << QStringLiteral("picture of %1").arg(text->objectName());
        return {};
    }
    for (QQuickItem *p = text; p && p != container; p = p->parentItem())
        if (p->rotation() != 0 || p->scale() != 1)
            missing << QStringLiteral("an item inside the rotated or scaled %1").arg(p->objectName());
    const QRectF rect = text->pictureRect();
    const QPointF at = container ? text->mapToItem(container, rect.topLeft()) : text->mapToScene(rect.topLeft());
    const QString in = indent(depth + 1);
    QString s = indent(depth) + QStringLiteral("Image {\n");
    if (!text->objectName().isEmpty())
        s += in + QStringLiteral("objectName: %1\n").arg(quoted(text->objectName()));
    s += in + QStringLiteral("x: %1; y: %2; width: %3; height: %4\n")
                  .arg(num(at.x()), num(at.y()), num(rect.width()), num(rect.height()));
    if (opacity < 1)
        s += in + QStringLiteral("opacity: %1\n").arg(num(opacity));
    s += in + QStringLiteral("source: %1\n").arg(quoted(QUrl::fromLocalFile(file).toString()));
    s += in + QStringLiteral("smooth: false\n");
    return s + indent(depth) + QStringLiteral("}\n");
}

// A picture as a PNG; with `asIs`, its premultiplied pixels written as if
// they were straight (see exactPictures).
bool StaticQml::savePicture(const QImage &picture, const QString &file, bool asIs)
{
    if (!asIs)
        return picture.save(file);
    QImage raw = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    raw.reinterpretAsFormat(QImage::Format_ARGB32);
    return raw.save(file);
}

// Where the item lies in its container: the position of its origin, its
// size, and its own rotation and scale about its transform origin. Items
// between the two may only move it.
QString StaticQml::placement(QQuickItem *item, QQuickItem *container, const QString &in)
{
    QQuickItem *parent = item->parentItem();
    for (QQuickItem *p = parent; p && p != container; p = p->parentItem())
        if (p->rotation() != 0 || p->scale() != 1)
            missing << QStringLiteral("an item inside the rotated or scaled %1").arg(p->objectName());
    const QPointF at = !parent ? item->position()
                       : container ? parent->mapToItem(container, item->position())
                                   : parent->mapToScene(item->position());
    QString s = in + QStringLiteral("x: %1; y: %2; width: %3; height: %4\n")
                         .arg(num(at.x()), num(at.y()), num(item->width()), num(item->height()));
    if (item->rotation() != 0)
        s += in + QStringLiteral("rotation: %1\n").arg(num(item->rotation()));
    if (item->scale() != 1)
        s += in + QStringLiteral("scale: %1\n").arg(num(item->scale()));
    if (item->rotation() != 0 || item->scale() != 1)
        s += in + QStringLiteral("transformOrigin: %1\n").arg(enumValue(item, "transformOrigin", QStringLiteral("Item")));
    return s;
}

QString StaticQml::textLeaf(QQuickItem *item, bool large, const QString &in)
{
    QString s;
    const bool input = item->inherits("QQuickTextInput");
    const QString text = item->property(input ? "displayText" : "text").toString();
    s += in + QStringLiteral("text: %1\n").arg(quoted(text));
    s += in + QStringLiteral("color: %1\n").arg(colour(item->property("color").value<QColor>()));
    s += fontLines(item->property("font").value<QFont>(), in);
    s += paddingLines(item, in);
    if (large) {
        // Plain text wrapping at words, or anywhere in a word too long for
        // its line, as the large text item lays it out.
        s += in + QStringLiteral("textFormat: Text.PlainText\n") + in + QStringLiteral("wrapMode: Text.Wrap\n");
        return s;
    }
    s += in + QStringLiteral("horizontalAlignment: %1\n").arg(enumValue(item, "horizontalAlignment", QStringLiteral("Text")));
    s += in + QStringLiteral("verticalAlignment: %1\n").arg(enumValue(item, "verticalAlignment", QStringLiteral("Text")));
    if (input) {
        s += in + QStringLiteral("textFormat: Text.PlainText\n");
        return s;
    }
    if (item->inherits("QQuickTextEdit")) {
        // An editor's text as the same text in a Text, wrapped as the editor
        // wraps it.
        s += in + QStringLiteral("textFormat: %1\n").arg(enumValue(item, "textFormat", QStringLiteral("Text")));
        s += in + QStringLiteral("wrapMode: %1\n").arg(enumValue(item, "wrapMode", QStringLiteral("Text")));
        return s;
    }
    s += in + QStringLiteral("textFormat: %1\n").arg(enumValue(item, "textFormat", QStringLiteral("Text")));
    s += in + QStringLiteral("wrapMode: %1\n").arg(enumValue(item, "wrapMode", QStringLiteral("Text")));
    s += in + QStringLiteral("elide: %1\n").arg(enumValue(item, "elide", QStringLiteral("Text")));
    if (const int lines = intProperty(item, "maximumLineCount"); lines < INT_MAX)
        s += in + QStringLiteral("maximumLineCount: %1\n").arg(lines);
    if (const double h = item->property("lineHeight").toDouble(); h != 1)
        s += in + QStringLiteral("lineHeight: %1\n").arg(num(h));
    if (intProperty(item, "lineHeightMode") != 0)
        s += in + QStringLiteral("lineHeightMode: %1\n").arg(enumValue(item, "lineHeightMode", QStringLiteral("Text")));
    if (intProperty(item, "style") != 0)
        s += in + QStringLiteral("style: %1\n").arg(enumValue(item, "style", QStringLiteral("Text"))) + in +
             QStringLiteral("styleColor: %1\n").arg(colour(item->property("styleColor").value<QColor>()));
    if (intProperty(item, "fontSizeMode") != 0)
        s += in + QStringLiteral("fontSizeMode: %1\n").arg(enumValue(item, "fontSizeMode", QStringLiteral("Text"))) + in +
             QStringLiteral("minimumPixelSize: %1\n").arg(intProperty(item, "minimumPixelSize"));
    s += in + QStringLiteral("renderType: %1\n").arg(enumValue(item, "renderType", QStringLiteral("Text")));
    return s;
}

QString StaticQml::fileFor(const QString &hint)
{
    return m_dir.filePath(QStringLiteral("%1-%2").arg(m_files++).arg(QFileInfo(hint).fileName()));
}

// The picture an Image shows, as a file URL: resources copied as they are,
// an image provider's image written as PNG at the size it was drawn.
QString StaticQml::pictureUrl(QQuickItem *image)
{
    QUrl url = image->property("source").toUrl();
    if (url.isEmpty())
        return {};
    if (url.isRelative())
        if (const QQmlContext *context = qmlContext(image))
            url = context->resolvedUrl(url);
    auto copied = [this, &url](const QString &resource) {
        const QString to = fileFor(resource);
        QFile::remove(to);
        if (!QFile::copy(resource, to)) {
            missing << QStringLiteral("picture %1").arg(url.toString());
            return QString();
        }
        return QUrl::fromLocalFile(to).toString();
    };
    if (url.scheme() == QLatin1String("qrc"))
        return copied(QLatin1Char(':') + url.path());
    if (url.isLocalFile())
        return url.toString();
    if (url.scheme() != QLatin1String("image")) {
        missing << QStringLiteral("picture %1").arg(url.toString());
        return {};
    }
    // The content pictures' provider serves the resource at its path; the
    // file itself is what a program without the app would show.
    const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    if (url.host() == QLatin1String("bild") && !exactPictures)
        return copied(QLatin1Char(':') + QUrl::fromPercentEncoding(id.toUtf8()));
    if (url.host() == QLatin1String("bild")) {
        // The very picture the app draws, at the size it draws it.
        blinkwerk::PictureDecoder decoder;
        const QImage picture = decoder.take(QLatin1Char(':') + QUrl::fromPercentEncoding(id.toUtf8()),
                                            image->property("sourceSize").toSize());
        const QString to = fileFor(QStringLiteral("bild.pm.png"));
        if (picture.isNull() || !savePicture(picture, to, true)) {
            missing << QStringLiteral("picture %1").arg(url.toString());
            return {};
        }
        return QUrl::fromLocalFile(to).toString();
    }
    auto *provider = m_engine ? m_engine->imageProvider(url.host()) : nullptr;
    const QSize requested = image->property("sourceSize").toSize();
    QImage picture;
    QSize size;
    if (provider && provider->imageType() == QQmlImageProviderBase::Image)
        picture = static_cast<QQuickImageProvider *>(provider)->requestImage(id, &size, requested);
    else if (provider && provider->imageType() == QQmlImageProviderBase::Pixmap)
        picture = static_cast<QQuickImageProvider *>(provider)->requestPixmap(id, &size, requested).toImage();
    const QString to = exactPictures ? fileFor(QStringLiteral("%1.pm.png").arg(url.host()))
                                     : fileFor(QStringLiteral("%1.png").arg(url.host()));
    if (picture.isNull() || !savePicture(picture, to, exactPictures)) {
        missing << QStringLiteral("picture %1").arg(url.toString());
        return {};
    }
    return QUrl::fromLocalFile(to).toString();
}

}  // namespace bench
