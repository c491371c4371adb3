#pragma once

#include <QString>

namespace zenta {

// Text from outside (an option value, a name or an id read from a file) as a
// message echoes it: every control character is written as an escape (\n,
// \r, \t, \x1b, \u{2028}, ...), so that a message stays one line and its
// reader cannot be shown a second message that the program never wrote.
// Line and paragraph separators and the bidirectional overrides count as
// control characters. Printable text, backslashes included, stays as it is.
QString echoText(const QString &text);

} // namespace zenta
