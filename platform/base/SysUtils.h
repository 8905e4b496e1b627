#pragma once
// The platform's exception family and small system helpers.

#include <QString>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// Base of every exception the platform raises. Handlers that catch "the platform's
// exceptions" catch this class and its descendants only.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
    ~Exception() override = default;

    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

#define KELVANE_EXCEPTION_CLASS(Name, Base)                 \
    class Name : public Base {                              \
    public:                                                 \
        using Base::Base;                                   \
    };

KELVANE_EXCEPTION_CLASS(EListError, Exception)          // index out of range in a list
KELVANE_EXCEPTION_CLASS(EConvertError, Exception)       // a value that cannot be converted
KELVANE_EXCEPTION_CLASS(EResNotFound, Exception)        // a resource that is not in the program
KELVANE_EXCEPTION_CLASS(EStreamError, Exception)        // stream and file errors
KELVANE_EXCEPTION_CLASS(EFCreateError, EStreamError)    // a file that cannot be created
KELVANE_EXCEPTION_CLASS(EFOpenError, EStreamError)      // a file that cannot be opened
KELVANE_EXCEPTION_CLASS(EReadError, EStreamError)       // a form description that cannot be read
KELVANE_EXCEPTION_CLASS(EInvalidGraphic, Exception)     // a picture or bitmap that cannot be loaded
KELVANE_EXCEPTION_CLASS(EInvalidOperation, Exception)   // an operation the control's state does not allow
KELVANE_EXCEPTION_CLASS(EDatabaseError, Exception)      // database errors, with the engine's message

// A buffer of bytes: file and resource contents, binary field values, encoded pictures.
using TBytes = std::vector<uint8_t>;
// The bytes of character data ("BM", "\xFF\xD8\xFF", ...).
inline TBytes BytesOf(std::string_view s) { return TBytes(s.begin(), s.end()); }

// Raises EListError with the platform's German message for an index beyond the list.
[[noreturn]] void ListIndexError(int index);

// The message of a list index error: "Der Index der Liste überschreitet das Maximum (<index>)".
QString ListIndexErrorMessage(int index);

// The application's formatting settings. The time separator comes from the user's locale
// when the platform starts; the date settings may be changed by components (database
// client settings make their date format the application's).
struct TFormatSettings {
    QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    char16_t DateSeparator = u'.';
    char16_t TimeSeparator = u':';
    char16_t DecimalSeparator = u',';
};
TFormatSettings& FormatSettings();
// Reads the time and decimal separators of the user's locale into FormatSettings().
void LoadLocaleFormatSettings();

// True when a directory entry of that name exists and is not itself a directory. The
// entry itself counts: a symbolic link is not followed, so a dangling one is found too.
bool FileExists(const QString& fileName);

#include "platform/base/Units.h"

// The unit of the system helpers: reads the user's locale into FormatSettings() at start.
TUnitEntry SysUtilsUnit();

// The text in the single-byte code page the suite's files use (ISO 8859-1, as far as
// these texts go); characters it cannot hold become '?'.
std::string AnsiString(const QString& text);
