/*
 * Holds the process-wide database settings in one shared object and turns a date format into the
 * application's own. Setting either the format or its switch runs Apply, so the order in which the
 * two are set does not matter.
 */
#include "platform/db/AdsSettings.h"

#include "platform/base/SysUtils.h"

TDbSettings& DbSettings()
{
    static TDbSettings settings;
    return settings;
}

bool ServerTypeAllowed(TAdsServerTypes types, TAdsServerType kind)
{
    if (types.Empty())
        types = DbSettings().ServerTypes;
    return types.Empty() || types.Contains(kind);
}

TAdsSettings::TAdsSettings(TComponent* AOwner) : TComponent(AOwner)
{
}

void TAdsSettings::SetDateFormat(const QString& value)
{
    FDateFormat = value;
    Apply();
}

void TAdsSettings::SetApplyDateFormat(bool value)
{
    FApplyDateFormat = value;
    Apply();
}

void TAdsSettings::Apply()
{
    if (!FApplyDateFormat || FDateFormat.isEmpty())
        return;
    // To the date format letters the platform formats with: d, M, y.
    QString format;
    QChar separator;
    // Letters are mapped one by one and their number is kept: "DD.MM.CCYY" gives "dd.MM.yyyy" with
    // "." as separator. A letter, digit or space does not become the separator.
    for (QChar c : FDateFormat) {
        switch (c.toUpper().unicode()) {
        case u'D':
            format += u'd';
            break;
        case u'M':
            format += u'M';
            break;
        case u'Y':
        case u'C':
            format += u'y';
            break;
        default:
            format += c;
            if (separator.isNull() && !c.isLetterOrNumber() && !c.isSpace())
                separator = c;
        }
    }
    FormatSettings().ShortDateFormat = format;
    if (!separator.isNull())
        FormatSettings().DateSeparator = separator.unicode();
}
