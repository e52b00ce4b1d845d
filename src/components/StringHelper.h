#pragma once

#include <QString>

// Text helpers for document texts.
class StringHelper {
public:
    // The text with its backslash escapes replaced (\" \\ \n \r \t \f \b \/ and \u with 4 hex
    // digits); a backslash before any other character, or at the end, stays as written. A malformed
    // \u escape makes the unescaping fail: `error` (when given) receives the message of the first
    // failure, and that escape is left as written in the result while the rest is still replaced.
    static QString unescapeString(const QString &texto, QString *error = nullptr);
};
