// What a window shows, for the tests of the windows in each language: every text of its widgets
// and actions by the object's path of names, the words the catalogues keep the same in a
// language, and the texts that are not words of any language.
#pragma once

#include <QSet>
#include <QString>
#include <map>
#include <string>

class QWidget;

namespace window_texts {

using Texts = std::map<QString, QString>;  // "object path|property" -> text

// Every text of the window and its children: window titles, captions, hints, names and
// descriptions for screen readers, group titles, placeholders, list entries, actions.
Texts textsOf(QWidget& window);

// The sources the catalogues in translations/ translate to the same text in a language ("es",
// "en"): "Pallet", "Zoom".
QSet<QString> sameInCatalogues(const QString& language);

// Texts that are not words of a language: names of components and formats, figures.
bool notAWord(const QString& text);

// The texts that differ between two showings of a window, one line each; empty when none does.
std::string differences(const Texts& shown, const Texts& expected);

// The texts of `translated` left as they are in `portuguese` at the same place, other than words
// the catalogues keep the same and texts that are not words, one line each; empty when none is.
std::string leftInPortuguese(const Texts& translated, const Texts& portuguese,
                             const QSet<QString>& same);

}  // namespace window_texts
