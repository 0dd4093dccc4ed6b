#pragma once
#include <QFile>
#include <QHash>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts the openings of the files of one folder, by file name, from the moment it is made (or
// other events: IN_CREATE | IN_MOVED_TO counts the files renamed onto a name, which is how a
// file is written whole; the creations of the temporaries in between keep the system from
// folding two renames onto one name into one event).
class FileOpenings
{
public:
    explicit FileOpenings(const QString& folder, uint32_t events = IN_OPEN)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), events);
    }
    ~FileOpenings()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileOpenings(const FileOpenings&) = delete;
    FileOpenings& operator=(const FileOpenings&) = delete;

    bool watching() const { return m_fd >= 0; }
    // The openings since the last call.
    QHash<QString, int> take()
    {
        QHash<QString, int> opened;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) // the folder itself (listed) has no name
                    ++opened[QFile::decodeName(event->name)];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return opened;
    }

private:
    int m_fd;
};
