#pragma once
// The file stream the tool writes its marker file with.

#include "platform/base/Streams.h"

// A file stream opened by name and mode. fmCreate ($FFFF) creates the file, or empties an
// existing one, and opens it for reading and writing with no sharing (a symbolic link of
// that name is not followed: the create fails); any other mode opens an existing file in
// that mode. Raises EFCreateError
// ("Datei <name> kann nicht erstellt werden") when the file cannot be created.
class TFileStreamW : public TFileStream {
public:
    TFileStreamW(const QString& fileName, uint16_t mode) : TFileStream(fileName, mode) {}
    ~TFileStreamW() override = default;
};
