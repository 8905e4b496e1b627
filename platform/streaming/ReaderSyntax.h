#pragma once
// The form description's syntax, shared by the reader's parts: tokens (ReaderLexer.cpp),
// the parsed tree (ReaderParser.cpp), and the errors that name the source and line.
// Private to platform/streaming; Reader.h is the interface.

#include "platform/base/SysUtils.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace ReaderSyntax {

// Raises EReadError "<source>:<line>: <what>".
[[noreturn]] void Fail(const QString& source, int line, const QString& what);

// ---------------------------------------------------------------------------
// Tokens

enum class TTok { End, Ident, Int, Hex, Float, Str, Punct };

struct TToken {
    TTok Kind = TTok::End;
    int Line = 1;
    QString Text;     // Ident, Str: the text; numbers: as written
    int64_t Int = 0;  // Int: the magnitude; Hex: the value
    double Float = 0;
    QChar Punct;
};

// The tokens of the text, ending with one of kind End.
std::vector<TToken> Lex(const QString& text, const QString& source);

// ---------------------------------------------------------------------------
// The parsed description

struct TPropNode;

enum class TValueKind { Integer, Float, String, Ident, Set, List, File, Block };

struct TValueNode {
    TValueKind Kind = TValueKind::Integer;
    int Line = 1;
    int64_t Int = 0;
    double Float = 0;
    QString Text;                  // String, Ident, File: the text; numbers: as written
    std::vector<TValueNode> Items; // Set: identifiers; List: strings or blocks
    std::vector<TPropNode> Props;  // Block
};

struct TPropNode {
    int Line = 1;
    QStringList Path;
    TValueNode Value;
};

struct TComponentNode;

struct TEntry {
    TPropNode Prop;
    std::unique_ptr<TComponentNode> Child;  // set for a child component
};

struct TComponentNode {
    int Line = 1;
    QString Name;
    QString ClassName;
    std::vector<TEntry> Entries;
};

// The description's top component.
TComponentNode Parse(const std::vector<TToken>& tokens, const QString& source);

}  // namespace ReaderSyntax
