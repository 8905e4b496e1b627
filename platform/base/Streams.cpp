/*
 * Opens files through POSIX calls and keeps the sharing modes as flock locks. The constructor
 * splits the mode into access and sharing, takes the lock without waiting, and either stores the
 * descriptor or closes it and throws, so a constructed stream holds an open file. Write and Read
 * then loop over partial transfers, and the destructor closes the descriptor.
 */
#include "platform/base/Streams.h"

#include "platform/base/SysUtils.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The advisory lock a sharing mode asks for; 0 for none.
int LockFor(uint16_t mode)
{
    // fmOpenReadWrite | fmShareDenyWrite is 0x0022: the mask leaves 0x0020, a shared lock, which
    // other shared holders can join but an exclusive one cannot.
    switch (mode & 0x00F0) {
    case fmShareDenyNone:
        return 0;
    case fmShareDenyWrite:
        return LOCK_SH;
    default:  // exclusive, deny read, and the compatibility mode 0
        return LOCK_EX;
    }
}
}  // namespace

TFileStream::TFileStream(const QString& fileName, uint16_t mode) : FFileName(fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    // fmCreate is compared whole, before any masking: 0xFFFF & 0x0003 is 3 and would end in the
    // read-only case below.
    if (mode == fmCreate) {
        // Open without truncating first: a file that someone else holds stays untouched.
        // A symbolic link of that name is not followed: nothing is created or emptied
        // where it points.
        const int fd =
            path.isEmpty() ? -1 : ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName));
        // LOCK_NB makes a held file fail at once instead of waiting. The destructor does not run
        // when the constructor throws, so the descriptor is closed by hand.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName));
        }
        FHandle = fd;
        return;
    }
    int flags = O_CLOEXEC;
    switch (mode & 0x0003) {
    case fmOpenWrite:
        flags |= O_WRONLY;
        break;
    case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    const int fd = path.isEmpty() ? -1 : ::open(path.constData(), flags);
    struct stat st {};
    const int lock = LockFor(mode);
    // A directory can be opened for reading without an error, so fstat has to rule it out.
    if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (lock && ::flock(fd, lock | LOCK_NB) != 0)) {
        if (fd >= 0)
            ::close(fd);
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fileName));
    }
    FHandle = fd;
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);  // closing releases the lock
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    const auto* p = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // -1 only when nothing was written; after a partial write the caller gets the shorter
        // count.
        if (n <= 0)
            return done > 0 ? done : -1;
        done += n;
    }
    return done;
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    auto* p = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? done : -1;
        // End of file is no error: the count is then short, or 0.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}
