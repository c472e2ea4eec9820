#include "EcmaScriptPattern.h"

namespace lunvexa {

namespace {

// Class contents, without brackets. The characters beyond Latin-1 are written as themselves:
// PCRE2's ECMAScript escapes take no "\x{...}".
const QString lineTerminators = QStringLiteral(u"\\n\\r\u2028\u2029");
const QString whiteSpace
    = QStringLiteral(u"\\t\\n\\x0B\\f\\r \\xA0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000\uFEFF");

class Translator final
{
public:
    Translator(const QString& pattern, bool multiline)
        : m_in(pattern)
        , m_multiline(multiline)
    {
    }

    QString run()
    {
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at++];
            if (c == u'\\' && m_at < m_in.size())
                escapeOutsideClass(m_in[m_at++]);
            else if (c == u'.')
                m_out += QStringLiteral(u"[^") + lineTerminators + u']';
            else if (c == u'^')
                m_out += m_multiline ? QStringLiteral(u"(?<![^") + lineTerminators + QStringLiteral(u"])")
                                     : QStringLiteral(u"\\A");
            else if (c == u'$')
                m_out += m_multiline ? QStringLiteral(u"(?![^") + lineTerminators + QStringLiteral(u"])")
                                     : QStringLiteral(u"\\z");
            else if (c == u'[')
                characterClass();
            else
                m_out += c;
        }
        return m_out;
    }

private:
    void escapeOutsideClass(QChar c)
    {
        if (c == u's')
            m_out += QChar(u'[') + whiteSpace + u']';
        else if (c == u'S')
            m_out += QStringLiteral(u"[^") + whiteSpace + u']';
        else
            m_out += QChar(u'\\') + QString(c);
    }

    // From just after "[" to just after its "]".
    void characterClass()
    {
        const qsizetype start = m_at - 1;
        const bool negated = m_at < m_in.size() && m_in[m_at] == u'^';
        if (negated)
            ++m_at;
        // "[]" matches nothing and "[^]" any character, as PCRE2_ALLOW_EMPTY_CLASS reads them too.
        if (m_at < m_in.size() && m_in[m_at] == u']') {
            ++m_at;
            m_out += negated ? u"[^]" : u"[]";
            return;
        }
        QString items;
        bool nonSpace = false;
        while (m_at < m_in.size() && m_in[m_at] != u']') {
            const QChar c = m_in[m_at++];
            if (c == u'\\' && m_at < m_in.size()) {
                const QChar escaped = m_in[m_at++];
                if (escaped == u's')
                    items += whiteSpace;
                else if (escaped == u'S')
                    nonSpace = true;
                else
                    items += QChar(u'\\') + QString(escaped);
            } else if (c == u'[') {
                items += u"\\["; // PCRE2 would read "[:" as a POSIX class
            } else {
                items += c;
            }
        }
        if (m_at >= m_in.size()) {
            m_out += m_in.mid(start); // unterminated: left for PCRE2 to reject
            return;
        }
        ++m_at;
        // A leading "^" of the items is a character here, not a negation.
        const QString set = QChar(u'[') + (items.startsWith(u'^') ? QStringLiteral(u"\\") + items : items) + u']';
        if (!nonSpace)
            m_out += negated ? QStringLiteral(u"[^") + items + u']' : set;
        else if (!negated) // any of the items, or any character that is not white space
            m_out += items.isEmpty()
                ? QStringLiteral(u"[^") + whiteSpace + u']'
                : QStringLiteral(u"(?:") + set + QStringLiteral(u"|[^") + whiteSpace + QStringLiteral(u"])");
        else // white space that is none of the items
            m_out += items.isEmpty()
                ? QChar(u'[') + whiteSpace + u']'
                : QStringLiteral(u"(?:(?!") + set + QStringLiteral(u")[") + whiteSpace + QStringLiteral(u"])");
    }

    const QString& m_in;
    const bool m_multiline;
    qsizetype m_at = 0;
    QString m_out;
};

} // namespace

QString ecmaScriptToPcre(const QString& pattern, bool multiline)
{
    return Translator(pattern, multiline).run();
}

} // namespace lunvexa
