#pragma once
#include <QDate>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The diagnostic log of port discovery: lines of ordinary messages, each with a type text,
// appended by a writer thread to dated files "<yyyyMMdd>_<type>.log" in one folder. Safe to
// call from any thread; a call only queues the line.
class Clock;

class DiagnosticLog
{
public:
    // The clock stamps every line.
    DiagnosticLog(const QString& folder, const Clock& clock);
    ~DiagnosticLog(); // writes what is still queued
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    // Queues one message (it may span several lines) under a type text such as "1_" or "2".
    void log(const QString& message, const QString& type);
    // Returns once every line queued before the call is on disk.
    void flush();

    QString folder() const;
    // Later messages go to another folder (the program's log follows the program folder).
    void setFolder(const QString& folder);
    // The file a message of this type logged on this day goes to.
    QString fileFor(const QString& type, const QDate& day) const;

private:
    struct Entry {
        QDateTime at;
        QString type;
        QString message;
        QString folder;
    };
    void run();
    void write(const Entry& entry);

    QString m_folder;
    const Clock& m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Entry> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
