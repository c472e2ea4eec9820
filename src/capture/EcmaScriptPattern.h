#pragma once

#include <QString>

namespace lunvexa {

// Rewrites a pattern in the ECMAScript dialect into one that PCRE2 reads with the same meaning,
// given PCRE2's own ECMAScript options (PCRE2_ALT_BSUX, PCRE2_ALLOW_EMPTY_CLASS and
// PCRE2_MATCH_UNSET_BACKREF). What those leave apart is rewritten here into explicit classes:
// "." excludes exactly the four line terminators (PCRE2 would let it match a lone CR),
// "\s" and "\S" take ECMAScript's white space with U+3000 and U+FEFF (PCRE2 keeps them to
// ASCII), and "^" and "$" follow ECMAScript's line terminators in multi-line mode and mean the
// very start and end of the text otherwise. Everything else is passed through, so a pattern
// PCRE2 cannot compile is still rejected.
QString ecmaScriptToPcre(const QString& pattern, bool multiline);

} // namespace lunvexa
