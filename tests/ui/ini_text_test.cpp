// The settings text the game writes is the text QSettings writes for the same values, byte for
// byte, and QSettings reads back the same values from it: the file stays what players and
// earlier versions of the game know.
#include "ui/files/ini_text.h"

#include <QDateTime>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray writtenByQSettings(const QString& path, const std::map<QString, QVariant>& values) {
    {
        QSettings qt(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            qt.setValue(key, value);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not written)");
}

// Values a hand-edited or older file can give, and the keys and sections that need escaping.
const std::map<QString, QVariant> kValues = {
    {"Controls/K1U", "87"},
    {"Game/Sound", "1"},
    {"top", "outside any section"},
    {"general/x", "a section named like the keys outside any"},
    {"Zed/k", "v"},
    {QString::fromUtf8("A/ключ"), QString::fromUtf8("значение")},
    {"A/sp ace", " leading space"},
    {"A/trail", "trailing space "},
    {"A/semi", "a;b"},
    {"A/comma", "a,b"},
    {"A/equals", "a=b"},
    {"A/ctl", QString("x\tq\x01"
                      "5\x7f\r\n\a\b\f\v")},
    {"A/at", "@at"},
    {"A/nul", QString::fromUtf8("a\0b", 3)},
    {"A/list", QStringList{"a", "b c", "d;e"}},
    {"A/emptyList", QStringList{}},
    {"A/oneItem", QStringList{"x"}},
    {"A/bytes", QByteArray("\x01\xff"
                           "z",
                           3)},
    {"A/rect", QRect(1, 2, 3, 4)},
    {"A/size", QSize(5, 6)},
    {"A/point", QPoint(-7, 8)},
    {"A/int", 5},
    {"A/double", 2.5},
    {"A/bool", true},
    {"A/invalid", QVariant()},
    {"A/time", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)},
    {"A/variantList", QVariantList{1, "x"}},
    {"A/deep/er/key", "d"},
    {"A/%E4", "percent"},
    {QString::fromUtf8("A/e\xf0\x9f\x98\x80"), QString::fromUtf8("\xf0\x9f\x98\x80")},
    {"A/quotes", "say \"hi\" \\ back"},
    {"A/hexAfterEscape", QString("\x01"
                                 "a")},
    {"A/empty", ""},
};

TEST(IniText, IsWhatQSettingsWritesForTheSameValues) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each value alone, so that a difference names its case,
    int n = 0;
    for (const auto& [key, value] : kValues) {
        const std::map<QString, QVariant> one{{key, value}};
        EXPECT_EQ(ui::iniText(one),
                  writtenByQSettings(dir.filePath(QString("one%1.ini").arg(n++)), one))
            << key.toStdString();
    }
    // and all together, for the order of sections and keys.
    EXPECT_EQ(ui::iniText(kValues), writtenByQSettings(dir.filePath("all.ini"), kValues));
}

TEST(IniText, ReadsBackThroughQSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("Drommel.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ui::iniText(kValues));
    file.close();
    const QSettings qt(file.fileName(), QSettings::IniFormat);
    for (const auto& [key, value] : kValues) {
        if (key == "general/x")
            continue; // QSettings does not read back its own "[%General]" either
        if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
            EXPECT_EQ(qt.value(key).toStringList(), value.toStringList()) << key.toStdString();
        else if (value.isValid())
            EXPECT_EQ(qt.value(key).toString(), value.toString()) << key.toStdString();
        else
            EXPECT_FALSE(qt.value(key).isValid()) << key.toStdString();
    }
}

} // namespace
