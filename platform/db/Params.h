#pragma once
// Statement parameters: a query's ":Name" placeholders, set by name and always bound.

#include "platform/base/Classes.h"
#include "platform/db/Variant.h"

#include <QString>

#include <memory>
#include <vector>

class TParam : public TObject {
public:
    explicit TParam(const QString& name) : FName(name) {}

    const QString& Name() const { return FName; }
    // A parameter is bound once a value (null included) has been given.
    bool Bound() const { return FBound; }
    const TVariant& Value() const { return FValue; }
    void SetValue(const TVariant& value);
    bool IsNull() const { return FValue.IsNull(); }
    void Clear();  // bound to null

    QString AsString() const { return FValue.ToString(); }
    void SetAsString(const QString& value) { SetValue(TVariant(value)); }
    int AsInteger() const { return static_cast<int>(FValue.ToInteger()); }
    void SetAsInteger(int value) { SetValue(TVariant(value)); }
    double AsFloat() const { return FValue.ToFloat(); }
    void SetAsFloat(double value) { SetValue(TVariant(value)); }

private:
    QString FName;
    TVariant FValue;
    bool FBound = false;
};

class TParams {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TParam* Items(int index) const;  // raises EListError beyond the list
    TParam* FindParam(const QString& name) const;   // without regard to case; nullptr when missing
    TParam* ParamByName(const QString& name) const; // raises EDatabaseError when missing
    TParam* Add(const QString& name);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> FItems;
};

// A statement with its ":Name" parameters replaced by '?', and the names in the order in
// which they occur (a name used twice occurs twice). Quoted texts and names, comments and
// "::" are left alone.
struct TParsedStatement {
    QString Text;
    std::vector<QString> Names;
};
TParsedStatement ParseParameters(const QString& sql);
