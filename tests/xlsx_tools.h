// The clients our workbooks are read back with, for the tests (DESIGN section 7): openpyxl, as a
// program reading the file would, and LibreOffice headless converting each sheet to CSV, as a
// person opening it would. LibreOffice is optional on a build machine: without it the checks
// that need it are skipped with a message saying so.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#ifndef PALLET_TESTS_DIR
#error "PALLET_TESTS_DIR must name the tests folder"
#endif

namespace xlsx_tools {

// One cell as openpyxl reads it: kind "s" text, "n" number, "d" date (ISO text), "-" empty.
struct Cell {
    QString kind;
    QJsonValue value;
    QString format;
};

struct Sheet {
    QString name;
    QJsonObject widths;  // column letter -> width, for the columns given a width
    std::vector<std::vector<Cell>> rows;
    QString freeze;  // the first cell that scrolls ("A2": the first row stays); empty: none
    QString filter;  // the autofilter's range ("A1:C10"); empty: none
};

struct Book {
    QString title;
    QString author;
    std::vector<Sheet> sheets;
};

// The workbook as openpyxl reads it; fails the test when it cannot read the file.
inline Book readBook(const QString& path) {
    QProcess p;
    // Debian's interpreter, which has Debian's openpyxl (python3-openpyxl), whatever else is first
    // on the PATH.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(PALLET_TESTS_DIR "/xlsx_dump.py"), path});
    p.waitForFinished(120000);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << "openpyxl cannot read " << path.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    const QJsonObject book = QJsonDocument::fromJson(out).object();
    Book result{
        book[QStringLiteral("title")].toString(), book[QStringLiteral("author")].toString(), {}};
    for (const QJsonValue s : book[QStringLiteral("sheets")].toArray()) {
        Sheet sheet{s[QStringLiteral("name")].toString(),
                    s[QStringLiteral("widths")].toObject(),
                    {},
                    s[QStringLiteral("freeze")].toString(),
                    s[QStringLiteral("filter")].toString()};
        for (const QJsonValue r : s[QStringLiteral("rows")].toArray()) {
            std::vector<Cell> row;
            for (const QJsonValue c : r.toArray()) {
                const QJsonArray a = c.toArray();
                row.push_back({a[0].toString(), a[1], a[2].toString()});
            }
            sheet.rows.push_back(std::move(row));
        }
        result.sheets.push_back(std::move(sheet));
    }
    return result;
}

// The workbook's sheets as openpyxl reads them.
inline std::vector<Sheet> read(const QString& path) {
    return readBook(path).sheets;
}

inline bool haveLibreOffice() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// Each sheet of the workbook as LibreOffice writes it to CSV (comma-separated, UTF-8, the texts
// as shown), by sheet name. Call only when haveLibreOffice().
inline QMap<QString, QString> libreOfficeCsv(const QString& path) {
    QTemporaryDir out;
    QTemporaryDir profile;
    QProcess p;
    // Token 9, true: the texts as shown; the last token, -1, writes every sheet to a file of its
    // own, "<file>-<sheet>.csv".
    p.start(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,false,true,"
                        "false,false,-1"),
         QStringLiteral("--outdir"), out.path(), path});
    p.waitForFinished(180000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString prefix = QFileInfo(path).completeBaseName() + u'-';
    QMap<QString, QString> sheets;
    for (const QFileInfo& f : QDir(out.path()).entryInfoList({QStringLiteral("*.csv")})) {
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        sheets.insert(f.completeBaseName().mid(prefix.size()), QString::fromUtf8(file.readAll()));
    }
    return sheets;
}

}  // namespace xlsx_tools
