#pragma once
#include <QFile>
#include <QHash>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts the openings of the files of one folder, by file name, from the moment it is made.
class FileOpenings
{
public:
    explicit FileOpenings(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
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
