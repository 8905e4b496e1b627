#include "platform/base/SysUtils.h"

QString ListIndexErrorMessage(int index)
{
    return QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index);
}

void ListIndexError(int index)
{
    throw EListError(ListIndexErrorMessage(index));
}

#include <QLocale>

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

void LoadLocaleFormatSettings()
{
    QLocale locale = QLocale::system();
    TFormatSettings& fs = FormatSettings();
    // The separator is the first character of the short time format that is no field letter.
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : timeFormat) {
        if (!c.isLetter() && !c.isSpace()) {
            fs.TimeSeparator = c.unicode();
            break;
        }
    }
    if (!locale.decimalPoint().isEmpty())
        fs.DecimalSeparator = locale.decimalPoint().at(0).unicode();
}

#include <QFile>

#include <sys/stat.h>

bool FileExists(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    // The entry itself: a symbolic link is an entry of its own, wherever it points.
    struct stat st {};
    return ::lstat(QFile::encodeName(fileName).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

TUnitEntry SysUtilsUnit()
{
    return {"SysUtils", LoadLocaleFormatSettings, nullptr};
}

std::string AnsiString(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text)
        out.push_back(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
    return out;
}
