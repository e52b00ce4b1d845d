#include "components/StringHelper.h"

namespace {

constexpr int hexDigits = 4;

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// The code of the 4 hex digits at `from`, or -1 with the failure's message.
int unicodeEscape(const QString &texto, qsizetype from, QString &message) {
    if (texto.size() - from < hexDigits) {
        message = QStringLiteral("Unexpected end of input.  Expecting 4 hex digits after \\\\u.");
        return -1;
    }
    int code = 0;
    for (qsizetype i = from; i < from + hexDigits; ++i) {
        const int digit = hexValue(texto[i]);
        if (digit < 0) {
            message = QStringLiteral("Excepted a hex digit, but found: ") + texto[i];
            return -1;
        }
        code = code * 16 + digit;
    }
    return code;
}

QChar simpleEscape(QChar c) {
    switch (c.unicode()) {
    case u'"':
        return u'"';
    case u'\\':
        return u'\\';
    case u'/':
        return u'/';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    case u'f':
        return u'\f';
    case u'b':
        return u'\b';
    default:
        return QChar();
    }
}

} // namespace

QString StringHelper::unescapeString(const QString &texto, QString *error) {
    if (error) error->clear();
    if (!texto.contains(u'\\')) return texto;
    QString result, firstError;
    result.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype slash = texto.indexOf(u'\\', i);
        if (slash < 0 || slash == texto.size() - 1) {
            result += QStringView(texto).sliced(i);
            break;
        }
        result += QStringView(texto).sliced(i, slash - i);
        const QChar next = texto[slash + 1];
        i = slash + 2;
        if (next == u'u') {
            QString message;
            const int code = unicodeEscape(texto, i, message);
            if (code < 0) {
                if (firstError.isEmpty()) firstError = message;
                result += QStringLiteral("\\u");
                continue;
            }
            result += QChar(char16_t(code));
            i += hexDigits;
            continue;
        }
        const QChar replaced = simpleEscape(next);
        if (replaced.isNull()) {
            result += u'\\';
            result += next;
        } else {
            result += replaced;
        }
    }
    if (error) *error = firstError;
    return result;
}
