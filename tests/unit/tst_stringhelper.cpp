#include "components/StringHelper.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char16_t *texto;
    const char16_t *esperado;
};

const Caso casos[] = {
    {u"sin escapes", u"sin escapes"},
    {u"comillas \\\" dentro", u"comillas \" dentro"},
    {u"barra \\\\ invertida", u"barra \\ invertida"},
    {u"a\\nb\\rc\\td\\fe\\bf", u"a\nb\rc\td\fe\bf"},
    {u"\\/ruta\\/", u"/ruta/"},
    {u"caf\\u00e9 y caf\\u00E9", u"café y café"},
    {u"\\u00A0espacio", u"\u00A0espacio"},
    {u"\\q se queda", u"\\q se queda"},
    {u"termina en barra\\", u"termina en barra\\"},
    {u"\\\\u00e9 no es un escape", u"\\u00e9 no es un escape"},
};

class Unescape : public ::testing::TestWithParam<Caso> {};

TEST_P(Unescape, ReplacesEscapes) {
    QString error;
    EXPECT_EQ(StringHelper::unescapeString(QString::fromUtf16(GetParam().texto), &error),
              QString::fromUtf16(GetParam().esperado));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabla, Unescape, ::testing::ValuesIn(casos));

struct Fallo {
    const char16_t *texto;
    const char16_t *esperado; // the malformed escape stays as written, the others are replaced
    const char16_t *mensaje;
};

const Fallo fallos[] = {
    {u"corto \\u12", u"corto \\u12", u"Unexpected end of input.  Expecting 4 hex digits after \\\\u."},
    {u"\\n\\u", u"\n\\u", u"Unexpected end of input.  Expecting 4 hex digits after \\\\u."},
    {u"mal \\u12G4\\n", u"mal \\u12G4\n", u"Excepted a hex digit, but found: G"},
    {u"\\u00zz y \\u00e9", u"\\u00zz y é", u"Excepted a hex digit, but found: z"},
};

class UnescapeFails : public ::testing::TestWithParam<Fallo> {};

TEST_P(UnescapeFails, ReportsTheFirstFailureAndKeepsTheEscape) {
    QString error;
    EXPECT_EQ(StringHelper::unescapeString(QString::fromUtf16(GetParam().texto), &error),
              QString::fromUtf16(GetParam().esperado));
    EXPECT_EQ(error, QString::fromUtf16(GetParam().mensaje));
}

INSTANTIATE_TEST_SUITE_P(Tabla, UnescapeFails, ::testing::ValuesIn(fallos));

} // namespace
