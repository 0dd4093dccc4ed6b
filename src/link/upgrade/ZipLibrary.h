#pragma once
#include <QString>

#include <memory>
#include <mutex>

struct ZipFunctions;

// libzip, opened the first time a package is read instead of at every start: it brings
// libcrypto and libbz2 along, whose loading was a good share of the start-up time.
//
// One object per process is enough (the start-up code owns it and hands it to the upgrade);
// the first functions() call opens the library and resolves every function once; calls from
// several threads wait for that one load. A library that cannot be opened, or lacks a
// function, leaves functions() empty and says why in errorString(); nothing is retried.
class ZipLibrary
{
public:
    // The library file the build was linked against ("libzip.so.4"), found by the dynamic
    // loader's search path.
    static QString defaultFileName();

    explicit ZipLibrary(QString fileName = defaultFileName());
    ~ZipLibrary();
    ZipLibrary(const ZipLibrary&) = delete;
    ZipLibrary& operator=(const ZipLibrary&) = delete;

    // The resolved functions, or nullptr when the library is not usable.
    const ZipFunctions* functions() const;
    // Why functions() is empty: the file name and the loader's reason.
    QString errorString() const;
    QString fileName() const { return m_fileName; }

private:
    void loadOnce() const; // with m_mutex held

    const QString m_fileName;
    mutable std::mutex m_mutex;
    mutable bool m_tried = false;
    mutable void* m_handle = nullptr;
    mutable std::unique_ptr<ZipFunctions> m_functions;
    mutable QString m_error;
};
