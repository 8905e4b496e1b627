// The form description reader: the lexer.
#include "platform/streaming/ReaderSyntax.h"

namespace ReaderSyntax {

[[noreturn]] void Fail(const QString& source, int line, const QString& what)
{
    throw EReadError(source + u':' + QString::number(line) + QStringLiteral(": ") + what);
}

namespace {

bool IsIdentStart(QChar c)
{
    return c == u'_' || c.isLetter();
}

// Digits of any script count as part of a name, but IsIdentStart refuses them at its start, so A53
// is one name while 53 goes to Number.
bool IsIdentPart(QChar c)
{
    return c == u'_' || c.isLetterOrNumber();
}

QString CharName(QChar c)
{
    if (c.isPrint())
        return u'\'' + QString(c) + u'\'';
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}


// Walks the text once with FPos and counts lines in FLine; each token method starts at the token's
// first character and leaves FPos behind its last. It holds references to the text and the source
// name, so both must outlive it, and one object serves one Run.
class TLexer {
public:
    TLexer(const QString& text, const QString& source) : FText(text), FSource(source) {}

    std::vector<TToken> Run()
    {
        std::vector<TToken> tokens;
        // A byte order mark is accepted only at the very start; it is neither a blank nor a
        // letter, so it would otherwise be refused as an unexpected character.
        if (FPos < Size() && FText[FPos] == QChar(0xFEFF))
            ++FPos;
        for (;;) {
            SkipBlanks();
            // A fresh token has kind End, so at the end of the text it is pushed as it is; the
            // parser needs this last token to stop on.
            TToken t;
            t.Line = FLine;
            if (FPos >= Size()) {
                tokens.push_back(t);
                return tokens;
            }
            QChar c = FText[FPos];
            if (IsIdentStart(c)) {
                qsizetype start = FPos;
                while (FPos < Size() && IsIdentPart(FText[FPos]))
                    ++FPos;
                t.Kind = TTok::Ident;
                t.Text = FText.mid(start, FPos - start);
            } else if (c.unicode() < 128 && c.isDigit()) {
                Number(t);
            } else if (c == u'$') {
                Hex(t);
            } else if (c == u'"') {
                String(t);
            } else if (QStringLiteral("{}()[],;=:.-").contains(c)) {
                // The minus is a token of its own: -11 gives '-' and 11, and the parser applies
                // the sign.
                ++FPos;
                t.Kind = TTok::Punct;
                t.Punct = c;
                t.Text = QString(c);
            } else {
                Fail(FSource, FLine, QStringLiteral("unexpected character ") + CharName(c));
            }
            tokens.push_back(std::move(t));
        }
    }

private:
    qsizetype Size() const { return FText.size(); }
    bool At(qsizetype i, QChar c) const { return i < Size() && FText[i] == c; }
    // isDigit alone is also true for digits of other scripts, which the arithmetic with u'0' in
    // Number could not turn into values.
    bool DigitAt(qsizetype i) const { return i < Size() && FText[i].isDigit() && FText[i].unicode() < 128; }

    void SkipBlanks()
    {
        while (FPos < Size()) {
            QChar c = FText[FPos];
            if (c == u'\n') {
                ++FLine;
                ++FPos;
            } else if (c == u'\r') {
                // CR, LF and the pair CR LF each count as one line break, so the lines named in
                // errors agree whichever the text uses.
                ++FLine;
                ++FPos;
                if (At(FPos, u'\n'))
                    ++FPos;
            } else if (c == u'#') {
                while (FPos < Size() && FText[FPos] != u'\n' && FText[FPos] != u'\r')
                    ++FPos;
            } else if (c.isSpace()) {
                ++FPos;
            } else {
                return;
            }
        }
    }

    // What follows a number must not look like more of it: 53px, 1.2.3 and 7. are refused here
    // instead of being split into several tokens.
    void CheckNumberEnd(qsizetype start)
    {
        if (FPos < Size() && (IsIdentPart(FText[FPos]) || FText[FPos] == u'.'))
            Fail(FSource, FLine, QStringLiteral("malformed number ") +
                                     FText.mid(start, FPos - start + 1));
    }

    void Number(TToken& t)
    {
        qsizetype start = FPos;
        bool isFloat = false;
        while (DigitAt(FPos))
            ++FPos;
        if (At(FPos, u'.') && DigitAt(FPos + 1)) {
            isFloat = true;
            ++FPos;
            while (DigitAt(FPos))
                ++FPos;
        }
        if (At(FPos, u'e') || At(FPos, u'E')) {
            qsizetype e = FPos + 1;
            if (At(e, u'+') || At(e, u'-'))
                ++e;
            // FPos moves on only when the exponent has a digit: 2e3 and 2e-3 are floats, while in
            // 2e the letter is left for CheckNumberEnd to refuse.
            if (DigitAt(e)) {
                isFloat = true;
                FPos = e;
                while (DigitAt(FPos))
                    ++FPos;
            }
        }
        CheckNumberEnd(start);
        t.Text = FText.mid(start, FPos - start);
        if (isFloat) {
            bool ok = false;
            t.Kind = TTok::Float;
            t.Float = t.Text.toDouble(&ok);
            if (!ok)
                Fail(FSource, FLine, QStringLiteral("number out of range ") + t.Text);
            return;
        }
        t.Kind = TTok::Int;
        for (QChar d : t.Text) {
            t.Int = t.Int * 10 + (d.unicode() - u'0');
            // The magnitude 2147483648 passes because the sign is not known here: the parser
            // accepts it after '-' and refuses it without. Checking at each digit keeps the 64-bit
            // sum far from overflow, however long the number is.
            if (t.Int > int64_t(1) << 31)
                Fail(FSource, FLine, QStringLiteral("integer out of range ") + t.Text);
        }
    }

    void Hex(TToken& t)
    {
        qsizetype start = FPos++;
        uint32_t v = 0;
        int digits = 0;
        while (FPos < Size()) {
            int d = QStringLiteral("0123456789abcdef").indexOf(FText[FPos].toLower());
            if (d < 0 || FText[FPos].unicode() >= 128)
                break;
            if (++digits > 8)
                Fail(FSource, FLine, QStringLiteral("hex number with more than 8 digits"));
            v = v << 4 | static_cast<uint32_t>(d);
            ++FPos;
        }
        if (digits == 0)
            Fail(FSource, FLine, QStringLiteral("'$' without hex digits"));
        CheckNumberEnd(start);
        t.Kind = TTok::Hex;
        t.Text = FText.mid(start, FPos - start);
        // The 32 bits are read as a signed number: $804000 stays 8404992, $FFFFFFFF becomes -1.
        t.Int = static_cast<int32_t>(v);
    }

    void String(TToken& t)
    {
        ++FPos;
        t.Kind = TTok::Str;
        for (;;) {
            // A string must end on the line it begins on, so a forgotten quote is reported there
            // and not at some later quote.
            if (FPos >= Size() || FText[FPos] == u'\n' || FText[FPos] == u'\r')
                Fail(FSource, FLine, QStringLiteral("string not closed on its line"));
            QChar c = FText[FPos++];
            if (c == u'"')
                return;
            if (c != u'\\') {
                t.Text += c;
                continue;
            }
            // A backslash that ends the text gives a null character, which no case matches, so it
            // fails as an unknown escape instead of reading past the end.
            QChar e = FPos < Size() ? FText[FPos] : QChar();
            switch (e.unicode()) {
            case 'r': t.Text += u'\r'; break;
            case 'n': t.Text += u'\n'; break;
            case 't': t.Text += u'\t'; break;
            case '"': t.Text += u'"'; break;
            case '\\': t.Text += u'\\'; break;
            default:
                Fail(FSource, FLine, QStringLiteral("unknown escape \\") + (e.isNull() ? QString() : QString(e)));
            }
            ++FPos;
        }
    }

    const QString& FText;
    const QString& FSource;
    qsizetype FPos = 0;
    int FLine = 1;
};


}  // namespace

std::vector<TToken> Lex(const QString& text, const QString& source)
{
    return TLexer(text, source).Run();
}

}  // namespace ReaderSyntax
