#pragma once
// Fakes of the platform services and a fresh store per test.

#include "Content/KeyValueStore.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace blinkwerk::testing {

class FakeClock final : public platform::Clock {
public:
    qint64 now = 1'700'000'000'000;
    qint64 nowMs() const override { return now; }
};

// Simulated time: timers fire only when the test advances the clock.
class FakeTimers final : public platform::Timers {
public:
    explicit FakeTimers(FakeClock &clock) : m_clock(clock) {}
    Id startOneShot(qint64 ms, std::function<void()> cb) override
    {
        const Id id = m_next++;
        m_pending[id] = {m_clock.now + ms, std::move(cb)};
        return id;
    }
    void cancel(Id id) override { m_pending.erase(id); }
    int pendingCount() const { return int(m_pending.size()); }
    // Advances the clock to `until`, firing due timers in time order.
    void advanceTo(qint64 until)
    {
        for (;;) {
            auto next = m_pending.end();
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
                if (it->second.due <= until && (next == m_pending.end() || it->second.due < next->second.due))
                    next = it;
            if (next == m_pending.end())
                break;
            m_clock.now = next->second.due;
            auto cb = std::move(next->second.cb);
            m_pending.erase(next);
            cb();
        }
        m_clock.now = until;
    }
    void advanceBy(qint64 ms) { advanceTo(m_clock.now + ms); }

private:
    struct Entry {
        qint64 due;
        std::function<void()> cb;
    };
    FakeClock &m_clock;
    std::map<Id, Entry> m_pending;
    Id m_next = 1;
};

class RecordingUrlOpener final : public platform::UrlOpener {
public:
    QStringList opened;
    void openUrl(const QString &url) override { opened.append(url); }
};

class RecordingShareSheet final : public platform::ShareSheet {
public:
    struct Shared {
        QString subject, text;
    };
    QList<Shared> shared;
    Result answer = Result::Shared;
    Result shareText(const QString &subject, const QString &text) override
    {
        shared.append({subject, text});
        return answer;
    }
};

// Records every change of the screen-on request.
class RecordingScreenKeeper final : public platform::ScreenKeeper {
public:
    QStringList calls;  // "acquire" / "release", in order
    bool held = false;
    void acquire(const QString &) override
    {
        calls.append(QStringLiteral("acquire"));
        held = true;
    }
    void release() override
    {
        calls.append(QStringLiteral("release"));
        held = false;
    }
};

class RecordingNotifier final : public platform::Notifier {
public:
    struct Notice {
        QString summary, body, tip;
    };
    QList<Notice> notices;
    void notify(const QString &summary, const QString &body, const QString &tip = QString()) override
    {
        notices.append({summary, body, tip});
    }
    // What the system does when the user takes a notice's action.
    void takeAction(qsizetype i) const { open(notices.at(i).tip); }
};

// Keeps what the app saved as a document.
class RecordingDocuments final : public platform::DocumentSaver {
public:
    struct Saved {
        QString fileName;
        QByteArray bytes;
    };
    QList<Saved> saved;
    Result saveDocument(const QString &fileName, const QByteArray &bytes) override
    {
        saved.append({fileName, bytes});
        return {true, QStringLiteral("/Dokumente/") + fileName, {}};
    }
};

// Installs fakes for the lifetime of the object and restores the previous
// services afterwards.
class FakePlatform {
public:
    FakePlatform() : timers(clock), m_saved(platform::services())
    {
        platform::services().clock = &clock;
        platform::services().timers = &timers;
        platform::services().urls = &urls;
    }
    ~FakePlatform() { platform::services() = m_saved; }
    FakeClock clock;
    FakeTimers timers;
    RecordingUrlOpener urls;

private:
    platform::Services m_saved;
};

// The bytes of a file, or none when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A store in its own temporary folder; reopen() simulates an app restart.
class TempStore {
public:
    TempStore() : path(dir.filePath(QStringLiteral("store.sqlite"))), store(std::make_unique<KeyValueStore>(path)) {}
    KeyValueStore &operator*() { return *store; }
    KeyValueStore *operator->() { return store.get(); }
    // Simulates an app restart (the old store saves when it closes).
    void reopen()
    {
        store.reset();
        store = std::make_unique<KeyValueStore>(path);
    }
    // What another process would find on disk right now.
    // Reads without taking the store's lock, which the open store holds.
    std::unique_ptr<KeyValueStore> diskView() const
    {
        KeyValueStore::Options options;
        options.exclusive = false;
        return std::make_unique<KeyValueStore>(path, options);
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<KeyValueStore> store;
};

}  // namespace blinkwerk::testing
