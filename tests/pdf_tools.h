// The tools a user reads our PDF files with, for the tests (DESIGN section 7): qpdf's structural
// check, pdftotext and pdfinfo. Every file whose text is read back is first checked by qpdf, so no
// test reads a file that a strict reader would call damaged.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdf_tools {

// What a program prints on standard output; its exit code in `exitCode` when asked for.
inline QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// qpdf's findings on the file; empty when it finds the file sound.
inline QString problems(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    p.waitForFinished(60000);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QStringLiteral("qpdf --check %1 failed: %2")
        .arg(path, QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
}

// The file's text as pdftotext lays it out, pages separated by form feeds.
inline QString text(const QString& path) {
    EXPECT_EQ(problems(path), QString()) << path.toStdString();
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// pdfinfo's description: title, pages, paper.
inline QString info(const QString& path) {
    return run(QStringLiteral("pdfinfo"), {path});
}

}  // namespace pdf_tools
