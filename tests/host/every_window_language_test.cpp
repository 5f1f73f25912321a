// Every window of the library and the host, in each language, offscreen (DESIGN section 5): the
// host's main window and menus, the library's shared lookups and error dialog (made at its
// start-up, before the host's language is known), each lookup on its statement, the report
// window and the lookups it opens, the preview, the export and mail dialogs, the error dialog and
// the inconsistency listing the demo menu provokes, with libpalletreport.so loaded as pallet-host
// loads it. Every text a user reads or hears is gathered: window titles, captions, items and
// column titles, tool tips, placeholders, screen-reader names. In Spanish and English none is
// Portuguese:
//   - none is a Portuguese text of the catalogues (translations/*.ts) that they translate
//     otherwise;
//   - none is what the same place shows in Portuguese, unless the catalogues give it as the
//     language's own word ("Pallet", "Empresa") or it comes from the data;
//   - none that the catalogues do not give looks Portuguese (ã, ç, ê ..., "não", "do" ...).
// Grid cells are data and are held to the first rule only. When PALLET_SHOTS_DIR names a folder,
// a picture of each window in each language is saved there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "forms/mail_dialog.h"
#include "forms/tf_relatorio_exportar.h"
#include "host/demo_faults.h"
#include "host/host_run.h"
#include "host/host_window.h"
#include "host/lookup_demo.h"
#include "host/report_library.h"
#include "tests/session/host_database.h"

namespace {

const QString kEmpresa = QStringLiteral("Frigorífico Serra Azul");

// What the catalogues of one language say: every Portuguese source text and what each is
// translated to (in any context), and every translation.
struct Catalogues {
    std::map<QString, std::set<QString>> translationsOf;
    std::set<QString> translations;
};

// A text as it reads: the accelerator marks left out, blanks at the ends too.
QString plain(const QString& text) {
    return QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
}

Catalogues readCatalogues(const QString& language) {
    Catalogues read;
    const QDir folder(QStringLiteral(PALLET_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*_%1.ts").arg(language)});
    EXPECT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            // A control character is an element <byte value="xd"/> of its own.
            const auto text = [&xml] {
                return plain(xml.readElementText(QXmlStreamReader::SkipChildElements));
            };
            if (xml.name() == u"source") source = text();
            if (xml.name() == u"translation") {
                const QString translation = text();
                read.translationsOf[source].insert(translation);
                read.translations.insert(translation);
            }
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString();
    }
    return read;
}

// One text a window shows: where (the window and the object names down to it, and what it is),
// and whether it is a grid cell (data).
struct Shown {
    QString place;
    QString text;
    bool cell = false;
};

QString pathOf(const QObject* object, const QObject* window) {
    QStringList names;
    for (const QObject* o = object; o && o != window; o = o->parent())
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                : o->objectName());
    return names.join(u'/');
}

// Gathers the texts of windows, and of every modal window that opens meanwhile: each is read,
// pictured when asked, then what `inside` names for it is done, and it is closed.
class Gatherer {
  public:
    explicit Gatherer(int language) : language_(language) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    void read(QWidget* window) {
        const QString name = window->objectName().isEmpty()
                                 ? QString::fromLatin1(window->metaObject()->className())
                                 : window->objectName();
        windows << name;
        readWidget(window, name, window);
        for (QWidget* w : window->findChildren<QWidget*>()) readWidget(w, name, window);
        for (QAction* a : window->findChildren<QAction*>()) {
            const QString place = name + u'/' + pathOf(a, window);
            for (const QString& text : {a->text(), a->toolTip(), a->statusTip(), a->iconText()})
                add(place, text);
        }
        picture(window, name);
    }

    std::map<QString, std::function<void(QWidget*)>> inside;
    std::vector<Shown> shown;
    QStringList windows;

  private:
    void add(const QString& place, const QString& text, bool cell = false) {
        const QString p = plain(text);
        if (!p.isEmpty()) shown.push_back({place, p, cell});
    }

    // The titles and first rows of the columns a grid shows.
    void readGrid(const QAbstractItemView* view, const QString& place) {
        const QAbstractItemModel* model = view->model();
        if (!model) return;
        const auto* table = qobject_cast<const QTableView*>(view);
        const auto shown = [table](int c) { return !table || !table->isColumnHidden(c); };
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!shown(c)) continue;
            add(place + QStringLiteral(":title"), model->headerData(c, Qt::Horizontal).toString());
            add(place + QStringLiteral(":title"),
                model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
        }
        for (int r = 0; r < std::min(model->rowCount(), 20); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (shown(c))
                    add(place + QStringLiteral(":cell"), model->index(r, c).data().toString(),
                        true);
    }

    void readWidget(QWidget* w, const QString& window, QWidget* root) {
        const QString place = window + u'/' + pathOf(w, root);
        for (const QString& text : {w->windowTitle(), w->toolTip(), w->whatsThis(), w->statusTip(),
                                    w->accessibleName(), w->accessibleDescription()})
            add(place, text);
        if (auto* l = qobject_cast<QLabel*>(w)) add(place, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(place, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(place, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(place, e->placeholderText());
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) add(place, e->placeholderText());
        if (auto* e = qobject_cast<QTextEdit*>(w)) add(place, e->placeholderText());
        if (auto* m = qobject_cast<QMenu*>(w)) add(place, m->title());
        if (auto* s = qobject_cast<QStatusBar*>(w)) add(place, s->currentMessage());
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) add(place, s->specialValueText());
        if (auto* s = qobject_cast<QSpinBox*>(w)) {
            add(place, s->prefix());
            add(place, s->suffix());
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            add(place, c->placeholderText());
            for (int i = 0; i < c->count(); ++i)
                add(place + QStringLiteral(":item"), c->itemText(i));
        }
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) add(place + QStringLiteral(":tab"), t->tabText(i));
        // A grid's titles are read with the grid, whose hidden columns they leave out.
        auto* v = qobject_cast<QAbstractItemView*>(w);
        if (v && !qobject_cast<QHeaderView*>(w)) readGrid(v, place);
    }

    void picture(QWidget* window, const QString& name) {
        const QString folder = qEnvironmentVariable("PALLET_SHOTS_DIR");
        if (folder.isEmpty() || !window->isVisible()) return;
        QDir().mkpath(folder);
        const QString file = QStringLiteral("%1-%2.png").arg(language_).arg(name);
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(file))) << file.toStdString();
    }

    // A modal window is read from an event of its own, so that the watch goes on polling while
    // what is done inside it opens a modal window in turn.
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || handling_.contains(modal)) return;
        handling_ << modal;
        QTimer::singleShot(0, modal, [this, modal] {
            read(modal);
            const auto step = inside.find(modal->objectName());
            if (step != inside.end()) step->second(modal);
            if (modal->isVisible()) modal->close();
            handling_.removeAll(modal);
        });
    }

    int language_;
    QTimer timer_;
    QList<QWidget*> handling_;
};

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QWidget* visibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void click(QWidget* window, const char* button) {
    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// The library is loaded once, as the host loads it once for its whole run.
class EveryWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        settings = new QTemporaryDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings->path());
        library = new host::ReportLibrary(host::ReportLibrary::locate({}));
    }
    static void TearDownTestSuite() {
        delete std::exchange(library, nullptr);
        delete std::exchange(settings, nullptr);
    }

    // Opens every window in the language, as a user of pallet-host would, and gathers its texts.
    static std::vector<Shown> everyWindow(int language) {
        testing_support::HostDatabase database;
        database.addEmpresa(1, kEmpresa);
        database.setCurrentEmpresa(1);
        database.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QString::number(language), 1);
        library->dbSync(&database.session());
        settle();
        Gatherer gather(language);

        host::HostOptions options;
        options.language = language;
        host::HostWindow window(
            *library,
            host::describeSession(options, QStringLiteral("demo.sqlite"), QStringLiteral("MORVA")));
        host::LookupDemo lookups(window, database.session());
        host::addDemoMenu(window, database.session());
        window.show();
        settle();
        gather.read(&window);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"F_") && !w->isVisible()) gather.read(w);
        // In the multi-selection lookup, neither situation ticked asks for one in a message box.
        gather.inside[QStringLiteral("F_PesquisaGlobal5Report")] = [](QWidget* lookup) {
            lookup->findChild<QCheckBox*>(QStringLiteral("chkAtivos"))->setChecked(false);
        };
        for (const char* name : {"actPesquisaGlobal5", "actPesquisaGlobal5Report",
                                 "actPesquisaGlobal", "actPesquisaGlobal2"})
            window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        // A server clock hours away from the local one: the report warns instead of opening.
        database.session().setClockOffset(std::chrono::hours(5));
        library->showReport(true);
        database.session().setClockOffset({});

        const auto visualiza = [&] {
            library->showReport(false);
            settle();
            QWidget* report = visibleWindow(QStringLiteral("F_RPalletProducao"));
            EXPECT_NE(report, nullptr);
            if (!report) return;
            gather.read(report);
            for (const char* lookup : {"btnMix", "btnDestino"}) click(report, lookup);
            click(report, "B_Visualiza");
            report->close();
            settle();
        };
        visualiza();
        for (const char* fault : {"actErroServidor", "actFalhaContabil"}) {
            QAction* demo = window.findChild<QAction*>(QString::fromLatin1(fault));
            demo->setChecked(true);
            visualiza();
            demo->setChecked(false);
        }
        TF_RelatorioExportar exportar;
        gather.read(&exportar);
        forms::MailDialog mail(QStringLiteral("EST21"), QString());
        gather.read(&mail);

        for (const char* name :
             {"HostWindow", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report", "F_PesquisaGlobal",
              "F_PesquisaGlobal2", "F_Erro", "F_RPalletProducao", "F_Preview",
              "F_ProcessarContabilizacaoInconsistencia", "F_RelatorioExportar", "MailDialog",
              "MessageBox"})
            EXPECT_TRUE(gather.windows.contains(QString::fromLatin1(name)))
                << name << " not seen in language " << language;
        return gather.shown;
    }

    static inline QTemporaryDir* settings = nullptr;
    static inline host::ReportLibrary* library = nullptr;
};

// What is the same in every language: the data of the fixture, names of the system, its files
// and the file formats, and texts without a letter.
bool fromData(const QString& text) {
    static const QRegularExpression noLetter(QStringLiteral("\\A[^\\p{L}]*\\z"));
    for (const char* name : {"pallet-host", "libpalletreport.so", "MORVA", "Morva", "EST21",
                             "VELANTIS", "demo.sqlite"})
        if (text.contains(QString::fromUtf8(name))) return true;
    for (const char* format : {"PDF", "Excel", "CSV"})
        if (text == QLatin1StringView(format)) return true;
    return text.contains(kEmpresa) || noLetter.match(text).hasMatch();
}

bool looksPortuguese(const QString& text, int language) {
    static const QRegularExpression letters(QStringLiteral("[ãõçâêôàÃÕÇÂÊÔÀ]"));
    static const QRegularExpression words(
        QStringLiteral("\\b(não|dos|das|uma|ou|com|pesquisa|relatório|seleção|endereço|câmara|"
                       "usuário|sair|imprime|envia)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Words that are also English ones count in Spanish only.
    static const QRegularExpression notSpanish(QStringLiteral("\\b(do|da|em|um|e|o)\\b"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return letters.match(text).hasMatch() || words.match(text).hasMatch() ||
           (language == 2 && notSpanish.match(text).hasMatch());
}

TEST_F(EveryWindowTest, NoWindowShowsAPortugueseTextInSpanishOrEnglish) {
    std::map<QString, std::set<QString>> portugueseAt;
    for (const Shown& s : everyWindow(1)) portugueseAt[s.place].insert(s.text);
    ASSERT_FALSE(portugueseAt.empty());
    for (int language : {2, 3}) {
        const Catalogues catalogues = readCatalogues(language == 2 ? "es" : "en");
        std::set<QString> faults;
        for (const Shown& s : everyWindow(language)) {
            const auto source = catalogues.translationsOf.find(s.text);
            const bool translatedOtherwise =
                source != catalogues.translationsOf.end() && !source->second.contains(s.text);
            // A translation, or one with figures after it ("Total:3").
            static const QRegularExpression figures(QStringLiteral("[\\d.,]+"));
            const bool ownWord =
                catalogues.translations.contains(s.text) ||
                catalogues.translations.contains(QString(s.text).remove(figures).trimmed());
            QString why;
            if (translatedOtherwise)
                why = QStringLiteral("a Portuguese text of the catalogues");
            else if (!s.cell && !ownWord && !fromData(s.text) &&
                     portugueseAt[s.place].contains(s.text))
                why = QStringLiteral("as in Portuguese");
            else if (!s.cell && !ownWord && !fromData(s.text) && looksPortuguese(s.text, language))
                why = QStringLiteral("looks Portuguese");
            if (!why.isEmpty())
                faults.insert(QStringLiteral("%1 | %2 | %3").arg(s.place, s.text, why));
        }
        QStringList lines(faults.begin(), faults.end());
        EXPECT_EQ(lines.join(u'\n').toStdString(), "") << "language " << language;
    }
}

}  // namespace
