#pragma once
// The pixels of a screen of the app as plain, static Qt Quick: what Qt Quick
// itself needs to show them, without the app's types, bindings or logic.
//
// StaticQml walks the visible item tree of a window as it is drawn (only what
// lies in view, inside every clipping ancestor) and writes each item that
// draws as a Text, Rectangle or Image with the same text, font, wrapping,
// colour (or gradient), border, opacity, position, size and rotation, and
// the same picture file at the same drawn size; the app's large text item
// and text fields become Texts of the same text. Items that draw nothing are
// left out; their children are placed in the window's coordinates, inside
// an Item that clips wherever the app's tree clips. What it cannot write
// (another kind of item, an item inside a rotated one) it lists in
// `missing`, so that a floor can refuse to run incomplete. Pictures (resources, and the app's image providers' images) are
// written into the given folder, so a program without the app's resources
// shows them from files.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;
class QQmlEngine;
namespace blinkwerk::skins {
class LargeText;
}
class QQuickItem;
class QQuickWindow;

namespace bench {

class StaticQml {
public:
    // `engine`: the app's engine, for the images of its providers; `dir`:
    // where picture files go.
    StaticQml(QQmlEngine *engine, const QString &dir);

    // The visible content under `root` (not the items in `skip` and below
    // them) as a QML file of one Item of the window's size at its origin.
    QString item(QQuickItem *root, const QSet<QQuickItem *> &skip = {});
    // A whole QML file: a Window of `window`'s size and colour, showing the
    // visible content of its content item.
    QString window(QQuickWindow *window);
    // Writes `qml` into the folder as `name`; its path, or "" on failure.
    QString save(const QString &name, const QString &qml) const;

    // Items that draw but are of no kind this writes ("Class objectName"),
    // and pictures it could not write; empty when the copy is complete.
    QStringList missing;

    // Pictures for a copy checked pixel by pixel against the app: an image
    // provider's image is written with its premultiplied pixels as they are
    // (as if they were straight, in a file named "*.pm.png", which a reader
    // must take back as premultiplied: a PNG's straight pixels would round
    // the edges differently), the content pictures as the very pictures the
    // app draws, at their drawn size, and the app's large text item as an
    // Image of the very picture it draws, where it draws it.
    bool exactPictures = false;

    // The picture an Image shows, as a file URL: a resource copied into the
    // folder as it is, an image provider's image written as PNG at the size
    // it was drawn. "" (and a note in `missing`) when there is none.
    QString pictureUrl(QQuickItem *image);

    // Pieces of QML: a string literal, a colour, a font's grouped
    // properties (one per line, each after `indent`), and an enumeration
    // property's value by name (e.g. "Text.AlignHCenter").
    static QString quoted(const QString &text);
    static QString colour(const QColor &c);
    static QString fontLines(const QFont &font, const QString &indent);
    static QString enumValue(const QObject *o, const char *name, const QString &type);

private:
    QString itemBody(QQuickItem *root, const QSet<QQuickItem *> &skip);
    void walk(QQuickItem *item, QQuickItem *container, QRectF clip, double opacity, int depth, QString &out);
    QString leaf(QQuickItem *item, QQuickItem *container, double opacity, int depth);
    QString placement(QQuickItem *item, QQuickItem *container, const QString &indent);
    QString textLeaf(QQuickItem *item, bool large, const QString &in);
    QString fileFor(const QString &hint);
    QString largeTextPicture(blinkwerk::skins::LargeText *text, QQuickItem *container, double opacity, int depth);
    static bool savePicture(const QImage &picture, const QString &file, bool asIs);

    QQmlEngine *m_engine;
    QDir m_dir;
    QSize m_windowSize;
    QSet<QQuickItem *> m_skip;
    int m_files = 0;
};

}  // namespace bench
