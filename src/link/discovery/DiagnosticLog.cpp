/*
 * Writes log lines to one file per day and type on a thread of its own. log() only queues an
 * entry, and run() takes entries out in order and writes them with the mutex released, so callers
 * do not wait for the disk. The mutex guards the queue, the folder and the stop and busy flags.
 */
#include "link/discovery/DiagnosticLog.h"

#include "core/Clock.h"

#include "core/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>

namespace {

// A type text becomes part of a file name: keep it to a safe set of characters.
QString safeType(const QString& type)
{
    // "a/b c" becomes "a_b_c", so different types can share a file.
    QString out;
    for (QChar c : type)
        out.append((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') || c == QLatin1Char('-')
                ? c
                : QLatin1Char('_'));
    return out.isEmpty() ? QStringLiteral("_") : out;
}

} // namespace

DiagnosticLog::DiagnosticLog(const QString& folder, const Clock& clock)
    : m_folder(folder)
    , m_clock(clock)
    , m_thread([this] { run(); })
{
}

DiagnosticLog::~DiagnosticLog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // run() empties the queue before it heeds m_stop, so entries already queued are still written.
    m_thread.join();
}

void DiagnosticLog::log(const QString& message, const QString& type)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Time and folder are fixed here: a later setFolder does not redirect queued entries.
        m_queue.push_back({ m_clock.now(), type, message, m_folder });
    }
    m_wake.notify_one();
}

void DiagnosticLog::flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An entry leaves the queue before it is written, so an empty queue alone does not mean the
    // work is done.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

QString DiagnosticLog::folder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_folder;
}

void DiagnosticLog::setFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folder = folder;
}

QString DiagnosticLog::fileFor(const QString& type, const QDate& day) const
{
    // Must match the name built in write(). folder() locks the mutex, so this must not be called
    // with it held.
    return folder() + QLatin1Char('/') + day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + safeType(type)
        + QStringLiteral(".log");
}

void DiagnosticLog::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        while (!m_queue.empty()) {
            const Entry entry = m_queue.front();
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            write(entry);
            lock.lock();
            m_busy = false;
        }
        m_idle.notify_all();
        if (m_stop)
            return;
    }
}

void DiagnosticLog::write(const Entry& entry)
{
    // A log that cannot be written loses its line; discovery goes on regardless.
    QDir().mkpath(entry.folder);
    // Uses the entry's own date, so a line queued just before midnight goes into the file of its
    // day.
    QFile file(entry.folder + QLatin1Char('/') + entry.at.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
        + safeType(entry.type) + QStringLiteral(".log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString line = entry.at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QStringLiteral(" [MSG] ")
        + entry.message + QLatin1Char('\n');
    file.write(line.toUtf8());
}
