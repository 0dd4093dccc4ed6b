/*
 * Loads libzip at run time and fills a table of its functions on first use. Both functions() and
 * errorString() run loadOnce under the mutex, so whichever is called first triggers the single
 * attempt, and its outcome stays for the life of the object. Callers get either a complete table
 * or null with a reason in errorString().
 */
#include "link/upgrade/ZipLibrary.h"

#include "link/upgrade/ZipFunctions.h"

#include <dlfcn.h>

#ifndef QV_LIBZIP_SONAME
#error "QV_LIBZIP_SONAME names the libzip file to open; the build sets it (cmake/QvLibzip.cmake)"
#endif

namespace {

QString loaderError()
{
    // dlerror also clears the pending error, so a second call would return null; the text is
    // copied at once.
    const char* why = dlerror();
    return why ? QString::fromLocal8Bit(why) : QString();
}

template <typename Function> bool resolve(void* handle, const char* name, Function& slot, QString& error)
{
    dlerror(); // a symbol may legitimately be null; only the loader's own error counts
    void* address = dlsym(handle, name);
    const QString why = loaderError();
    if (!address || !why.isEmpty()) {
        // A null address without a loader error leaves no text, so the symbol's name is reported
        // instead.
        error = why.isEmpty() ? QString::fromLatin1(name) : why;
        return false;
    }
    // Function is deduced from the slot, whose type comes from zip.h, so the cast needs no
    // signature written by hand.
    slot = reinterpret_cast<Function>(address);
    return true;
}

} // namespace

QString ZipLibrary::defaultFileName()
{
    return QStringLiteral(QV_LIBZIP_SONAME);
}

ZipLibrary::ZipLibrary(QString fileName)
    : m_fileName(std::move(fileName))
{
}

ZipLibrary::~ZipLibrary()
{
    // Opened with RTLD_NODELETE: the code stays mapped, so closing only drops our reference.
    if (m_handle)
        dlclose(m_handle);
}

const ZipFunctions* ZipLibrary::functions() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    loadOnce();
    // The pointer remains valid after the lock is released, because the table is set once and
    // freed only with this object.
    return m_functions.get();
}

QString ZipLibrary::errorString() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    loadOnce();
    return m_error;
}

void ZipLibrary::loadOnce() const
{
    if (m_tried)
        return;
    // Set before the attempt, so a failure is remembered and not tried again.
    m_tried = true;
    // RTLD_NODELETE: libcrypto, which libzip brings, must not be unloaded and loaded again
    // when a second loader object is made and dropped (the fuzz target makes many).
    const QByteArray file = m_fileName.toLocal8Bit();
    // RTLD_NOW makes unresolved function references fail here and not at a later call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded afterwards.
    m_handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle) {
        m_error = QStringLiteral("the ZIP library %1 cannot be loaded (%2)").arg(m_fileName, loaderError());
        return;
    }
    auto table = std::make_unique<ZipFunctions>();
    QString missing;
    // The chain stops at the first symbol that fails, so missing describes that one.
    const bool complete = resolve(m_handle, "zip_error_init", table->error_init, missing)
        && resolve(m_handle, "zip_error_fini", table->error_fini, missing)
        && resolve(m_handle, "zip_error_strerror", table->error_strerror, missing)
        && resolve(m_handle, "zip_source_buffer_create", table->source_buffer_create, missing)
        && resolve(m_handle, "zip_source_free", table->source_free, missing)
        && resolve(m_handle, "zip_open_from_source", table->open_from_source, missing)
        && resolve(m_handle, "zip_discard", table->discard, missing)
        && resolve(m_handle, "zip_get_error", table->get_error, missing)
        && resolve(m_handle, "zip_get_num_entries", table->get_num_entries, missing)
        && resolve(m_handle, "zip_stat_init", table->stat_init, missing)
        && resolve(m_handle, "zip_stat_index", table->stat_index, missing)
        && resolve(m_handle, "zip_file_get_external_attributes", table->file_get_external_attributes, missing)
        && resolve(m_handle, "zip_fopen_index", table->fopen_index, missing)
        && resolve(m_handle, "zip_fread", table->fread, missing)
        && resolve(m_handle, "zip_fclose", table->fclose, missing)
        && resolve(m_handle, "zip_file_get_error", table->file_get_error, missing);
    if (!complete) {
        // The handle stays open for the destructor to close, while m_functions stays null, so no
        // half-filled table gets out.
        m_error = QStringLiteral("the ZIP library %1 is not usable (%2)").arg(m_fileName, missing);
        return;
    }
    m_functions = std::move(table);
}
