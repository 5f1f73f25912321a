// What a window shows, for the tests of the windows in each language.
#include "tests/forms/window_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>
#include <QXmlStreamReader>

namespace window_texts {

// Gathers the texts into a map keyed by object path and property, so that two showings of a window
// can be compared place by place in differences and leftInPortuguese. Keys rest on object names
// alone: where two objects have the same path and property, the later text replaces the earlier
// one.
Texts textsOf(QWidget& window) {
    Texts texts;
    // The walk stops at the window's parent, not at the window, so the path starts with the
    // window's own name: a field "edit" directly in "Dlg" gives "Dlg/edit/". An unnamed object
    // adds just a slash.
    const auto path = [&window](const QObject* object) {
        QString name;
        for (const QObject* o = object; o && o != window.parent(); o = o->parent())
            name.prepend(o->objectName() + QLatin1Char('/'));
        return name;
    };
    // Empty texts get no key, so a text that vanishes in one language shows up as a missing entry.
    const auto add = [&texts](const QString& key, const QString& text) {
        if (!text.isEmpty()) texts[key] = text;
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, whose title and hints count too.
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        const QString at = path(w);
        if (w->isWindow()) add(at + "|windowTitle", w->windowTitle());
        add(at + "|toolTip", w->toolTip());
        add(at + "|accessibleName", w->accessibleName());
        add(at + "|accessibleDescription", w->accessibleDescription());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(at + "|text", b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(at + "|text", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(at + "|title", g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(at + "|placeholder", e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                add(at + "|item" + QString::number(i), c->itemText(i));
        }
    }
    for (QAction* a : window.findChildren<QAction*>()) {
        add(path(a) + "|action", a->text());
        // An action with no tip of its own returns one derived from its caption; a tip that is
        // just the caption without "&" is not recorded a second time.
        if (a->toolTip() != a->text().remove(QLatin1Char('&')))
            add(path(a) + "|actionTip", a->toolTip());
    }
    return texts;
}

QSet<QString> sameInCatalogues(const QString& language) {
    QSet<QString> same;
    const QDir folder(QStringLiteral(PALLET_SOURCE_DIR "/translations"));
    for (const QString& name : folder.entryList({"*_" + language + ".ts"})) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        // A line break is written as an element of its own within a text; no such text is a
        // word alone.
        const auto text = [&xml] {
            // With the default behaviour a child element would raise an error and end the reading
            // of the catalogue.
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
        };
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("source")) source = text();
            // The name is tested first because text() consumes the element. The source read last
            // belongs to this translation, and the match is exact, "&" included.
            if (xml.name() == QLatin1String("translation") && text() == source) same.insert(source);
        }
        // atEnd() is also true after a parse error, so a broken catalogue would otherwise pass for
        // a short one.
        EXPECT_FALSE(xml.hasError())
            << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    return same;
}

bool notAWord(const QString& text) {
    static const QSet<QString> names{"F_Consult_Form5", "Excel", "PDF", "..."};
    if (names.contains(text)) return true;
    // The whole text must match: "1.250,00" and "100 %" do, "10 kg" does not.
    static const QRegularExpression figures(QStringLiteral("^[0-9%., ]+$"));
    return figures.match(text).hasMatch();
}

std::string differences(const Texts& shown, const Texts& expected) {
    std::string lines;
    // Keys of both sides are joined so that a text present on one side only is reported, as
    // "(none)" on the other. The set has no fixed order, nor have the lines.
    QSet<QString> keys;
    for (const auto& [key, text] : shown) keys.insert(key);
    for (const auto& [key, text] : expected) keys.insert(key);
    for (const QString& key : keys) {
        const auto a = shown.find(key);
        const auto b = expected.find(key);
        const QString seen = a == shown.end() ? QStringLiteral("(none)") : a->second;
        const QString wanted = b == expected.end() ? QStringLiteral("(none)") : b->second;
        if (seen != wanted)
            lines += (key + ": \"" + seen + "\" instead of \"" + wanted + "\"\n").toStdString();
    }
    return lines;
}

std::string leftInPortuguese(const Texts& translated, const Texts& portuguese,
                             const QSet<QString>& same) {
    std::string lines;
    for (const auto& [key, text] : translated) {
        const auto before = portuguese.find(key);
        // A place with no Portuguese text to compare with is passed over, not reported.
        if (before == portuguese.end() || before->second != text) continue;
        if (same.contains(text) || notAWord(text)) continue;
        lines += (key + " stays \"" + text + "\"\n").toStdString();
    }
    return lines;
}

}  // namespace window_texts
