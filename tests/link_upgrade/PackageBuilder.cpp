/*
 * Turns the collected entries into a ZIP archive with libzip and hands it back as bytes or writes
 * it to a file. The archive is made under a temporary name, read back and deleted, and a failure
 * to create or close it gives an empty array. A separate helper makes firmware data with chosen
 * version bytes.
 */
#include "PackageBuilder.h"

#include <QFile>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <zip.h>

QByteArray PackageBuilder::build() const
{
    QTemporaryFile tmp;
    if (!tmp.open())
        return {};
    const QString path = tmp.fileName();
    tmp.close();
    // Only the unique name is wanted; zip_open creates the archive there itself.
    QFile::remove(path);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return {};
    for (const Entry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        if (e.folder) {
            zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // zip_source_buffer keeps the pointer: the data lives in `entries` until zip_close.
        zip_source_t* src = zip_source_buffer(z, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t idx = zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // libzip takes over the source only when zip_file_add succeeds; after a failure it
            // still belongs to the caller.
            zip_source_free(src);
            continue;
        }
        zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_STORE, 0);
        // The upper 16 bits of the attributes hold the Unix file mode; S_IFLNK there makes the
        // entry a link whose data is its target.
        if (e.link)
            zip_file_set_external_attributes(
                z, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    if (zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, so it has to be discarded.
        zip_discard(z);
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(path);
    return bytes;
}

bool PackageBuilder::writeTo(const QString& fileName) const
{
    const QByteArray bytes = build();
    QFile f(fileName);
    // An empty archive stops the chain before the open, so an existing file is not truncated.
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray firmwareImage(int size, const QByteArray& versionBytes)
{
    QByteArray data(size, '\0');
    // 7 is odd, so any 256 consecutive positions give 256 different values.
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF); // every byte value, escapes included
    // The second condition protects short images: with size 5 only the first version byte fits.
    for (int i = 0; i < 4 && 4 + i < size; ++i)
        data[4 + i] = versionBytes[i];
    return data;
}
