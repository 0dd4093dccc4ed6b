#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Builds upgrade packages (ZIP archives) for the tests with libzip: files stored uncompressed,
// so that a test can damage their data at a known place, folders, and links.
struct PackageBuilder {
    struct Entry {
        QString name;
        QByteArray data;
        bool folder = false;
        bool link = false;
    };
    QList<Entry> entries;

    PackageBuilder& file(const QString& name, const QByteArray& data)
    {
        entries.append({ name, data, false, false });
        return *this;
    }
    PackageBuilder& folder(const QString& name)
    {
        entries.append({ name, {}, true, false });
        return *this;
    }
    PackageBuilder& link(const QString& name, const QByteArray& target)
    {
        entries.append({ name, target, false, true });
        return *this;
    }
    // The archive's bytes.
    QByteArray build() const;
    // Writes the archive to a file; false when it could not.
    bool writeTo(const QString& fileName) const;
};

// A firmware file of the given size whose bytes 4 to 7 are the version bytes.
QByteArray firmwareImage(int size, const QByteArray& versionBytes);
