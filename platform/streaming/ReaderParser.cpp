// The form description reader: the parser.
#include "platform/streaming/ReaderSyntax.h"

namespace ReaderSyntax {
namespace {

// Keeps the parser's recursion bounded. A component, a list and an item each take one level, so an
// item in a list of the top component is at level 3.
constexpr int MaxDepth = 64;  // nesting of components, lists and items

QString Describe(const TToken& t)
{
    switch (t.Kind) {
    case TTok::End: return QStringLiteral("the end of the text");
    case TTok::Str: return QStringLiteral("a string");
    case TTok::Punct: return u'\'' + t.Text + u'\'';
    default: return t.Text;
    }
}


// Recursive descent over the token vector: each parsing method starts at its construct's first
// token and leaves FPos on the token after it. Looking at the current token and the next one is
// enough for each choice. An error raises, so no method returns a half-filled node.
class TParser {
public:
    TParser(const std::vector<TToken>& tokens, const QString& source) : FTokens(tokens), FSource(source) {}

    TComponentNode Run()
    {
        TComponentNode root = Component();
        // Anything after the closing brace is refused; a second top component would otherwise be
        // dropped without a word.
        if (Peek().Kind != TTok::End)
            Fail(Peek().Line, QStringLiteral("expected the end of the text after the top component, found ") +
                                  Describe(Peek()));
        return root;
    }

private:
    [[noreturn]] void Fail(int line, const QString& what) { ReaderSyntax::Fail(FSource, line, what); }
    const TToken& Peek(size_t ahead = 0) const
    {
        size_t i = FPos + ahead;
        // A look past the end yields the last token, which Lex makes an End, so callers can look
        // ahead without checking bounds. The vector must not be empty.
        return i < FTokens.size() ? FTokens[i] : FTokens.back();
    }
    const TToken& Take()
    {
        const TToken& t = Peek();
        // Stays on the final End token, so Peek keeps returning it. The returned reference points
        // into the vector and remains valid after the step.
        if (FPos < FTokens.size() - 1)
            ++FPos;
        return t;
    }
    bool IsPunct(char c, size_t ahead = 0) const
    {
        const TToken& t = Peek(ahead);
        return t.Kind == TTok::Punct && t.Punct == QLatin1Char(c);
    }
    void Expect(char c, const QString& after)
    {
        if (!IsPunct(c))
            Fail(Peek().Line, QStringLiteral("expected '%1' %2, found ").arg(QLatin1Char(c)).arg(after) + Describe(Peek()));
        Take();
    }
    QString ExpectIdent(const QString& what)
    {
        if (Peek().Kind != TTok::Ident)
            Fail(Peek().Line, QStringLiteral("expected ") + what + QStringLiteral(", found ") + Describe(Peek()));
        return Take().Text;
    }
    void Enter(int line)
    {
        if (++FDepth > MaxDepth)
            Fail(line, QStringLiteral("nested too deeply"));
    }
    void Leave() { --FDepth; }

    TComponentNode Component()
    {
        TComponentNode c;
        c.Line = Peek().Line;
        c.Name = ExpectIdent(QStringLiteral("a component (Name: Class { ... })"));
        Expect(':', QStringLiteral("after the component name ") + c.Name);
        c.ClassName = ExpectIdent(QStringLiteral("a class name after ") + c.Name + u':');
        Expect('{', QStringLiteral("after ") + c.Name + QStringLiteral(": ") + c.ClassName);
        Enter(c.Line);
        for (;;) {
            if (IsPunct('}')) {
                Take();
                break;
            }
            if (Peek().Kind == TTok::End)
                Fail(Peek().Line, QStringLiteral("the text ends before the '}' of ") + c.Name);
            TEntry e;
            // A name with ':' after it begins a child; a property has '.' or '=' there. Other
            // tokens go to Property as well, whose message names both choices.
            if (Peek().Kind == TTok::Ident && IsPunct(':', 1))
                e.Child = std::make_unique<TComponentNode>(Component());
            else
                e.Prop = Property();
            // Properties and children share one list so that the order they are written in is
            // kept; Child stays null for a property.
            c.Entries.push_back(std::move(e));
        }
        Leave();
        return c;
    }

    TPropNode Property()
    {
        TPropNode p;
        p.Line = Peek().Line;
        p.Path << ExpectIdent(QStringLiteral("a property name or a component"));
        while (IsPunct('.')) {
            Take();
            p.Path << ExpectIdent(QStringLiteral("a property name after '.'"));
        }
        Expect('=', QStringLiteral("after ") + p.Path.join(u'.'));
        p.Value = Value(p.Path.join(u'.'));
        if (IsPunct(';'))
            Take();
        return p;
    }

    // Joins adjacent strings with nothing between them, also across line breaks. The value keeps
    // the line its caller set, that of the first string.
    TValueNode Strings(TValueNode v)
    {
        v.Kind = TValueKind::String;
        while (Peek().Kind == TTok::Str)
            v.Text += Take().Text;
        return v;
    }

    TValueNode Value(const QString& prop)
    {
        TValueNode v;
        const TToken& t = Peek();
        v.Line = t.Line;
        switch (t.Kind) {
        case TTok::Int:
        case TTok::Hex:
            v.Kind = TValueKind::Integer;
            v.Int = t.Int;
            v.Text = t.Text;
            // The lexer lets 2147483648 through for the sake of a minus sign; without one it is
            // too large. Hex values already lie within 32 signed bits and may be negative.
            if (t.Kind == TTok::Int && v.Int > INT32_MAX)
                Fail(t.Line, QStringLiteral("integer out of range ") + t.Text);
            Take();
            return v;
        case TTok::Float:
            v.Kind = TValueKind::Float;
            v.Float = t.Float;
            v.Text = t.Text;
            Take();
            return v;
        case TTok::Str:
            return Strings(std::move(v));
        case TTok::Ident:
            // The word is special only with a string after it; otherwise it is an ordinary
            // identifier, so a component or constant may bear that name.
            if (t.Text == QLatin1String("file") && Peek(1).Kind == TTok::Str) {
                Take();
                v.Kind = TValueKind::File;
                v.Text = Take().Text;
                return v;
            }
            v.Kind = TValueKind::Ident;
            v.Text = Take().Text;
            return v;
        case TTok::End:
            break;
        case TTok::Punct:
            if (IsPunct('-')) {
                Take();
                // Only a decimal number may follow, so -$10 is refused: a hex number's bits
                // already include the sign.
                const TToken& n = Peek();
                if (n.Kind == TTok::Int) {
                    v.Kind = TValueKind::Integer;
                    // The largest magnitude the lexer allows, 2147483648, becomes -2147483648, the
                    // lowest 32-bit value, so no range check is needed here.
                    v.Int = -n.Int;
                } else if (n.Kind == TTok::Float) {
                    v.Kind = TValueKind::Float;
                    v.Float = -n.Float;
                } else {
                    Fail(n.Line, QStringLiteral("expected a decimal number after '-', found ") + Describe(n));
                }
                v.Text = u'-' + n.Text;
                Take();
                return v;
            }
            if (IsPunct('['))
                return Set(std::move(v), prop);
            if (IsPunct('('))
                return List(std::move(v), prop);
            break;
        }
        Fail(t.Line, QStringLiteral("expected a value for ") + prop + QStringLiteral(", found ") + Describe(t));
    }

    // [] gives a set without items. After a comma a name must follow, so [a,] is refused, unlike
    // in a list. Names are kept as written, repeats included; nothing here looks them up.
    TValueNode Set(TValueNode v, const QString& prop)
    {
        v.Kind = TValueKind::Set;
        Take();
        if (IsPunct(']')) {
            Take();
            return v;
        }
        for (;;) {
            TValueNode item;
            item.Line = Peek().Line;
            item.Kind = TValueKind::Ident;
            item.Text = ExpectIdent(QStringLiteral("a member name in the set of ") + prop);
            v.Items.push_back(std::move(item));
            if (IsPunct(']')) {
                Take();
                return v;
            }
            Expect(',', QStringLiteral("or ']' in the set of ") + prop);
        }
    }

    TValueNode List(TValueNode v, const QString& prop)
    {
        v.Kind = TValueKind::List;
        Enter(v.Line);
        Take();
        for (;;) {
            // Reached at the start and after each comma, so both an empty list and a trailing
            // comma are accepted.
            if (IsPunct(')')) {
                Take();
                break;
            }
            TValueNode item;
            item.Line = Peek().Line;
            if (Peek().Kind == TTok::Str) {
                item = Strings(std::move(item));
            } else if (IsPunct('{')) {
                Take();
                item.Kind = TValueKind::Block;
                Enter(item.Line);
                while (!IsPunct('}')) {
                    if (Peek().Kind == TTok::End)
                        Fail(Peek().Line, QStringLiteral("the text ends before the '}' of an item of ") + prop);
                    // Items hold properties only: a component written here fails at its ':', where
                    // '=' is expected.
                    item.Props.push_back(Property());
                }
                Leave();
                Take();
            } else {
                Fail(Peek().Line, QStringLiteral("expected a string or an item { ... } in the list of ") + prop +
                                      QStringLiteral(", found ") + Describe(Peek()));
            }
            v.Items.push_back(std::move(item));
            if (IsPunct(')')) {
                Take();
                break;
            }
            Expect(',', QStringLiteral("or ')' in the list of ") + prop);
        }
        Leave();
        return v;
    }

    const std::vector<TToken>& FTokens;
    const QString& FSource;
    size_t FPos = 0;
    int FDepth = 0;
};


}  // namespace

// The tokens must end with an End token, as Lex leaves them. The tree holds its own texts, so the
// tokens may go once this returns.
TComponentNode Parse(const std::vector<TToken>& tokens, const QString& source)
{
    return TParser(tokens, source).Run();
}

}  // namespace ReaderSyntax
