#pragma once
// File streams.

#include "platform/base/Classes.h"

#include <QString>

#include <cstdint>

// Open modes: the low four bits choose the access, the next four the sharing.
enum : uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFFFF,
};

// A stream on a file. fmCreate creates the file (or empties an existing one) and opens
// it for reading and writing with no sharing; a symbolic link of that name is not
// followed (the create fails). Sharing is kept with advisory locks held
// while the stream is open: no sharing and deny-read take an exclusive lock, deny-write a
// shared one; a file that another stream holds against the mode is not opened (and not
// emptied).
class TFileStream : public TObject {
public:
    // Raises EFCreateError ("Datei <name> kann nicht erstellt werden") when fmCreate fails,
    // EFOpenError ("Datei <name> kann nicht geöffnet werden") when opening fails.
    TFileStream(const QString& fileName, uint16_t mode);
    ~TFileStream() override;

    const QString& FileName() const { return FFileName; }
    // The number of bytes written or read; -1 on an error.
    int64_t Write(const void* buffer, int64_t count);
    int64_t Read(void* buffer, int64_t count);

private:
    QString FFileName;
    int FHandle = -1;
};
