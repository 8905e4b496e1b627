#pragma once
// Database client settings: TAdsSettings publishes them, and each takes effect for the whole
// process as it is set (also while a description is read).

#include "platform/base/Classes.h"

#include <QString>

enum class TAdsServerType { stADS_REMOTE, stADS_LOCAL, stADS_AIS };
using TAdsServerTypes = TSet<TAdsServerType>;

// The process-wide settings. Engines honour what they have: the server types choose which
// kinds of database a connection may open (empty: any). SQLite keeps no deleted records and
// no cursors, so ShowDeleted and the cache sizes only are remembered here; NumDecimals is
// kept for the engines' number-to-text conversions.
struct TDbSettings {
    int NumDecimals = 2;
    bool ShowDeleted = false;
    TAdsServerTypes ServerTypes;
    int NumCachedTables = 0;
    int NumCachedCursors = 25;
};
TDbSettings& DbSettings();

// Whether a database of the given kind may be opened under the given server types (empty:
// those of DbSettings(); both empty: any).
bool ServerTypeAllowed(TAdsServerTypes types, TAdsServerType kind);

class TAdsSettings : public TComponent {
public:
    explicit TAdsSettings(TComponent* AOwner);

    // A date format such as "dd.MM.yyyy" (day, month and year letters in either case; "CC"
    // stands for the century). With ApplyDateFormat on it becomes the application's short
    // date format, and its first separator the application's date separator.
    const QString& DateFormat() const { return FDateFormat; }
    void SetDateFormat(const QString& value);
    bool ApplyDateFormat() const { return FApplyDateFormat; }
    void SetApplyDateFormat(bool value);

    int NumDecimals() const { return DbSettings().NumDecimals; }
    void SetNumDecimals(int value) { DbSettings().NumDecimals = value; }
    bool ShowDeleted() const { return DbSettings().ShowDeleted; }
    void SetShowDeleted(bool value) { DbSettings().ShowDeleted = value; }
    TAdsServerTypes AdsServerTypes() const { return DbSettings().ServerTypes; }
    void SetAdsServerTypes(TAdsServerTypes value) { DbSettings().ServerTypes = value; }
    int NumCachedTables() const { return DbSettings().NumCachedTables; }
    void SetNumCachedTables(int value) { DbSettings().NumCachedTables = value; }
    int NumCachedCursors() const { return DbSettings().NumCachedCursors; }
    void SetNumCachedCursors(int value) { DbSettings().NumCachedCursors = value; }

private:
    void Apply();

    QString FDateFormat;
    bool FApplyDateFormat = true;
};
