// The localizer of the controls' built-in texts (platform/ui, DESIGN section 5).
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/ui/localizer.h"

namespace {

// Writes small translation files into a temporary folder and checks how the localizer loads them
// and picks texts. A text is looked up by its built-in English wording, which is also the answer
// while the localizer is inactive or has no entry for it. Languages are chosen by the position of
// their section in the file, so the order of the sections matters.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("traducao.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

TEST(LocalizerTest, SelectsTheLanguageByIndexAndTheLastOneForAnIndexPastTheEnd) {
    QTemporaryDir dir;
    ui::Localizer localizer;
    localizer.load(
        writeFile(dir,
                  "[English]\nCancel=Cancel\n[Portuguese]\nCancel=Cancelar\nFind=Localizar\n"
                  "[Spanish]\nCancel=Cancelar (es)\n"));
    EXPECT_EQ(localizer.languages(), QStringList({"English", "Portuguese", "Spanish"}));
    EXPECT_EQ(localizer.text("Cancel"), "Cancel") << "inactive: built-in text";

    // Sections count from 0 in file order, so 1 is Portuguese. Index 9 further down is past the
    // end and gives the last section, Spanish.
    localizer.selectLanguage(1);
    localizer.setActive(true);
    EXPECT_EQ(localizer.text("Cancel"), "Cancelar");
    EXPECT_EQ(localizer.text("Find"), "Localizar");
    EXPECT_EQ(localizer.text("Close"), "Close") << "untranslated: built-in text";

    localizer.selectLanguage(9);
    EXPECT_EQ(localizer.text("Cancel"), "Cancelar (es)");
}

TEST(LocalizerTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    QTemporaryDir dir;
    // A folder bearing the file's name cannot be opened as a file, whatever rights the test runs
    // with, so the load is sure to fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("traducao.ini"));
    ui::Localizer localizer;
    try {
        localizer.load(dir.filePath("traducao.ini"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(dir.filePath("traducao.ini")));
    }
}

}  // namespace
