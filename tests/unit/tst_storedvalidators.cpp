// The validators kept beside a stored file: they hold for the bytes they were kept with only, and
// nothing a request header cannot carry is kept.
#include "platform/store/StoredValidators.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts with a stored file of known bytes and no validators beside it. kept() names the
// file where those would be.
class StoredValidatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        write("<configuracion/>");
    }
    // Opening for writing empties the file first, and leaving the scope closes it, so the next
    // read sees just these bytes.
    void write(const QByteArray &bytes) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString file() const { return dir_.filePath("configuracion_es.xml"); }
    QString kept() const { return file() + StoredValidators::suffix; }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(StoredValidatorsTest, KeptValidatorsComeBackForTheSameBytes) {
    ASSERT_EQ(StoredValidators::keep(file(), {"\"abc\"", "Tue, 12 May 2014 18:03:00 GMT"}), "");
    const HttpValidators read = StoredValidators::read(file());
    EXPECT_EQ(read.etag, "\"abc\"");
    EXPECT_EQ(read.lastModified, "Tue, 12 May 2014 18:03:00 GMT");
    // Keeping again replaces the whole set: the earlier date must not survive beside the new tag.
    ASSERT_EQ(StoredValidators::keep(file(), {"W/\"x\"", {}}), "");
    EXPECT_EQ(StoredValidators::read(file()).etag, "W/\"x\"");
    EXPECT_TRUE(StoredValidators::read(file()).lastModified.isEmpty());
}

TEST_F(StoredValidatorsTest, OtherBytesInTheFileVoidThem) {
    ASSERT_EQ(StoredValidators::keep(file(), {"\"abc\"", {}}), "");
    // Only the stored file changes here; the validators file stays, and read() has to notice that
    // it belongs to other bytes.
    write("<configuracion><otro/></configuracion>");
    EXPECT_TRUE(StoredValidators::read(file()).isEmpty());
    QFile::remove(file());
    EXPECT_TRUE(StoredValidators::read(file()).isEmpty());
}

TEST_F(StoredValidatorsTest, WhatAHeaderCannotCarryIsNotKept) {
    const struct {
        const char *why;
        HttpValidators validators;
    } cases[] = {
        {"none at all", {}},
        {"a line break", {"\"a\"\r\nX-Other: 1", {}}},
        {"a control character", {{}, QByteArray("Tue,\x01 12 May")}},
        {"beyond 256 bytes", {QByteArray(300, 'a'), {}}},
        {"not ASCII", {"\"\xc3\xa9\"", {}}},
    };
    for (const auto &c : cases) {
        // A valid tag is kept first, so the checks below show that a refused set also removes the
        // one before it.
        ASSERT_EQ(StoredValidators::keep(file(), {"\"good\"", {}}), "");
        // Refusing is not an error: the returned message is empty, as on success.
        EXPECT_EQ(StoredValidators::keep(file(), c.validators), "") << c.why;
        EXPECT_TRUE(StoredValidators::read(file()).isEmpty()) << c.why;
        EXPECT_FALSE(QFile::exists(kept())) << c.why << ": what was kept before goes";
    }
}

TEST_F(StoredValidatorsTest, AnEditedValidatorsFileIsNotSent) {
    ASSERT_EQ(StoredValidators::keep(file(), {"\"abc\"", {}}), "");
    QFile f(kept());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // The stored file is untouched, so its bytes still match; the tag must be refused on reading
    // for its 0x7F, a control character.
    text.replace("\"abc\"", "\"a\x7f\"");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    EXPECT_TRUE(StoredValidators::read(file()).isEmpty());
}
