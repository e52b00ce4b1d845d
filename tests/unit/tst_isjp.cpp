#include "Main.h"
#include "includes/funciones_fabrica.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kana = QStringLiteral("あいうえおはひふへほかきくけこまみむめさしもすせそやゆよ"
                                    "たちつてとらりるれろなにぬねのわゐんゑを");
const QString kanji = QStringLiteral("語神話と真実恐竜検索最新情報音声");

class IsJP : public ::testing::Test {
protected:
    void SetUp() override {
        Main::_idioma = "_es";
        Main::logObserver = [this](const QString &l) { log << l; };
    }
    void TearDown() override {
        Main::logObserver = nullptr;
        Main::_idioma = "_es";
    }
    QStringList log;
};

TEST_F(IsJP, EachOfTheSixtyFourCharactersMakesATextJapanese) {
    ASSERT_EQ(kana.size() + kanji.size(), 64);
    for (const QChar c : kana + kanji)
        EXPECT_TRUE(funcionesFabrica::isJP(QStringLiteral("Texto ") + c + QStringLiteral(" mixto")))
            << QString(c).toStdString();
}

TEST_F(IsJP, OtherTextsAreNot) {
    for (const QString &texto : {QString(), QStringLiteral("Mitos y verdades"),
                                 QStringLiteral("Ñandú, ¿qué?"), QStringLiteral("カタカナ"),
                                 QStringLiteral("がぎぐ"), QStringLiteral("日本"), QStringLiteral("中文")})
        EXPECT_FALSE(funcionesFabrica::isJP(texto)) << texto.toStdString();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(IsJP, EveryTextIsJapaneseInTheJapaneseLanguage) {
    Main::_idioma = "_jp";
    EXPECT_TRUE(funcionesFabrica::isJP(QStringLiteral("Myths")));
    EXPECT_EQ(log, QStringList{"JP"});
}

} // namespace
