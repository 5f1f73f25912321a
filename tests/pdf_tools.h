// The tools a user reads our PDF files with, for the tests (DESIGN section 7): qpdf's structural
// check, pdftotext, pdfinfo and mutool trace (every glyph where it lands, and the clip it is drawn
// in). Every file whose text is read back is first checked by qpdf, so no
// test reads a file that a strict reader would call damaged.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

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

// What is equal within the rounding of a traced position, in points.
inline constexpr double kTolerance = 0.05;

// A text drawn in the file, as mutool trace reports it: in points from the page's bottom-left
// corner, from its first glyph's left edge to its last glyph's advance, and the clip rectangle it
// is drawn in, if any.
struct DrawnText {
    int page = 0;
    double pageWidth = 0;
    QString text;
    double left = 0;
    double right = 0;
    double baseline = 0;
    double size = 0;
    std::optional<QRectF> clip;
    // Whether a glyph reaches out of the clip: that part of it is not seen.
    bool cut() const {
        return clip && (left < clip->left() - kTolerance || right > clip->right() + kTolerance);
    }
};

// Every text of the file, page by page, in drawing order.
inline std::vector<DrawnText> drawnTexts(const QString& path) {
    const QString trace = run(QStringLiteral("mutool"), {QStringLiteral("trace"), path});
    EXPECT_FALSE(trace.isEmpty()) << "mutool trace " << path.toStdString();
    std::vector<DrawnText> texts;
    std::vector<std::optional<QRectF>> clips;
    QRectF clipPath;
    int page = 0;
    double pageWidth = 0;
    QXmlStreamReader xml(trace);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            if (xml.isEndElement() && xml.name() == u"clip_path") clips.emplace_back(clipPath);
            if (xml.isEndElement() && xml.name() == u"span" && !texts.empty() &&
                texts.back().text.isEmpty())
                texts.pop_back();
            continue;
        }
        const auto a = xml.attributes();
        const auto name = xml.name();
        if (name == u"page") {
            page = a.value(QLatin1String("number")).toInt();
            pageWidth = a.value(QLatin1String("mediabox")).split(u' ').value(2).toDouble();
            clips.clear();
        } else if (name == u"clip_path") {
            clipPath = QRectF();
        } else if (name == u"moveto" || name == u"lineto") {
            const QPointF at(a.value(QLatin1String("x")).toDouble(),
                             a.value(QLatin1String("y")).toDouble());
            clipPath = clipPath.isNull() ? QRectF(at, at) : clipPath.united(QRectF(at, at));
        } else if (name.startsWith(u"clip_")) {
            clips.emplace_back(std::nullopt);
        } else if (name == u"pop_clip" && !clips.empty()) {
            clips.pop_back();
        } else if (name == u"span") {
            DrawnText text;
            text.page = page;
            text.pageWidth = pageWidth;
            text.size = a.value(QLatin1String("trm")).split(u' ').front().toDouble();
            for (auto c = clips.rbegin(); c != clips.rend() && !text.clip; ++c) text.clip = *c;
            texts.push_back(text);
        } else if (name == u"g" && !texts.empty()) {
            DrawnText& text = texts.back();
            const double x = a.value(QLatin1String("x")).toDouble();
            if (text.text.isEmpty()) {
                text.left = x;
                text.baseline = a.value(QLatin1String("y")).toDouble();
            }
            text.text += a.value(QLatin1String("unicode"));
            text.right = x + a.value(QLatin1String("adv")).toDouble() * text.size;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// Figures as reports print them: numbers with Brazilian separators, dates and date-times.
inline const QString kFigurePattern =
    QStringLiteral("-?[0-9][0-9.]*(,[0-9]+)?|[0-9]{2}/[0-9]{2}(/[0-9]{4})?( [0-9]{2}:[0-9]{2})?");

// What a reader would miss of the file's figures, the texts `figure` matches: one line for each
// figure cut at its clip, drawn within `spacing` points of another text of its line (as much as
// shows of that one), or out of the strip between the side margins (`margin` points each). Of a
// cut text only what shows is in the file (".846.710,342"): one made of a figure's characters
// counts as a figure too.
inline QStringList figureFaults(const std::vector<DrawnText>& drawn,
                                const QRegularExpression& figure, double margin, double spacing) {
    std::map<int, std::vector<const DrawnText*>> byPage;
    for (const DrawnText& t : drawn) byPage[t.page].push_back(&t);
    static const QRegularExpression figureCharacters(
        QStringLiteral("^[-0-9.,/: ]*[0-9][-0-9.,/: ]*$"));
    QStringList faults;
    for (const DrawnText& t : drawn) {
        if (!figure.match(t.text).hasMatch() &&
            !(t.cut() && figureCharacters.match(t.text).hasMatch()))
            continue;
        const QString where = QStringLiteral("page %1, \"%2\"").arg(t.page).arg(t.text);
        if (t.cut()) faults << where + QStringLiteral(" is cut");
        if (t.left < margin - kTolerance || t.right > t.pageWidth - margin + kTolerance)
            faults << where + QStringLiteral(" is out of the printable strip");
        for (const DrawnText* other : byPage[t.page]) {
            if (other == &t || std::abs(other->baseline - t.baseline) > 2) continue;
            const double left =
                other->clip ? std::max(other->left, other->clip->left()) : other->left;
            const double right =
                other->clip ? std::min(other->right, other->clip->right()) : other->right;
            if (right + spacing > t.left && t.right + spacing > left)
                faults << where + QStringLiteral(" touches \"%1\"").arg(other->text);
        }
    }
    return faults;
}

}  // namespace pdf_tools
