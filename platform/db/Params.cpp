/*
 * Keeps the named parameters of a statement and rewrites SQL text with :name markers into text
 * with ? markers. ParseParameters returns the names in the order of their question marks, which
 * ties each name to its place.
 */
#include "platform/db/Params.h"

#include "platform/base/SysUtils.h"

void TParam::SetValue(const TVariant& value)
{
    // Setting null also marks the parameter as bound, so Clear binds a null rather than returning
    // it to the unbound state.
    FValue = value;
    FBound = true;
}

void TParam::Clear()
{
    SetValue(TVariant());
}

TParam* TParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return FItems[static_cast<size_t>(index)].get();
}

TParam* TParams::FindParam(const QString& name) const
{
    // Add does not check for duplicates; among equal names the one added first is found.
    for (const auto& p : FItems)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const
{
    if (TParam* p = FindParam(name))
        return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

TParam* TParams::Add(const QString& name)
{
    // Each parameter has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    FItems.push_back(std::make_unique<TParam>(name));
    return FItems.back().get();
}

namespace {
bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
}  // namespace

// Scans once from left to right. "a = :id OR b = :id" becomes "a = ? OR b = ?" with the names id,
// id: a repeated name is listed once for each marker. Quoted parts and comments are copied
// unchanged, so a colon inside them starts no parameter.
TParsedStatement ParseParameters(const QString& sql)
{
    TParsedStatement out;
    out.Text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](QChar close) {
        // Copies a quoted part; a doubled closing quote stays inside it.
        out.Text += sql.at(i++);
        while (i < n) {
            const QChar c = sql.at(i++);
            out.Text += c;
            if (c == close) {
                if (i < n && sql.at(i) == close && close != u']') {
                    out.Text += sql.at(i++);
                    continue;
                }
                return;
            }
        }
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            copyUntil(c);
        } else if (c == u'[') {
            copyUntil(u']');
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.Text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.Text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            // Both colons are taken together; otherwise the second one in "a::text" would start a
            // parameter named text.
            out.Text += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && IsNameStart(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < n && IsNamePart(sql.at(end)))
                ++end;
            out.Names.push_back(sql.mid(i + 1, end - i - 1));
            out.Text += u'?';
            i = end;
        } else {
            out.Text += c;
            ++i;
        }
    }
    return out;
}
