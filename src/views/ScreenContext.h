#pragma once
// What every screen and row renderer works with, handed to it explicitly:
// the app's one store and, in the running app, the application object. The
// app owns one context and hands it to each screen it builds; tests make a
// context on a store of their own.

#include "Content/KeyValueStore.h"

#include <QObject>
#include <QtQmlIntegration>

namespace blinkwerk {

class App_Template;
class DeviceFeatures;
class PictureDecoder;

class ScreenContext final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app")

public:
    explicit ScreenContext(KeyValueStore &store, App_Template *app = nullptr, QObject *parent = nullptr)
        : QObject(parent), m_store(store), m_app(app)
    {
    }

    KeyValueStore &store() const { return m_store; }
    // nullptr outside the running app (tests of a single screen).
    App_Template *app() const { return m_app; }
    // Share sheet, waiting-time timers and screen-on; nullptr where the app
    // runs without them (tests of a single screen).
    DeviceFeatures *features() const { return m_features; }
    void setFeatures(DeviceFeatures *features) { m_features = features; }
    // Decodes the pictures of content rows in the background; nullptr:
    // each picture is decoded when its row asks for it.
    PictureDecoder *pictures() const { return m_pictures; }
    void setPictures(PictureDecoder *pictures) { m_pictures = pictures; }

private:
    KeyValueStore &m_store;
    App_Template *m_app;
    DeviceFeatures *m_features = nullptr;
    PictureDecoder *m_pictures = nullptr;
};

}  // namespace blinkwerk
