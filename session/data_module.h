// TDataModule_Library, the library's one container of shared services (DESIGN section 4): the
// connection Database1 behind the alias Data_Base, the language dispatcher siLangDispatcher_Main
// and the localizer cxLocalizer of the controls' built-in texts, and Qt's translation of its own
// texts in the active language. Its instance is named DataModule_Library.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/ui/languages.h"
#include "platform/ui/localizer.h"
#include "session/connection_settings.h"
#include "session/database.h"

namespace db {
class Session;
}

class TDataModule_Library : public QObject {
  public:
    // Reads the connection settings, builds the default parameter list and runs
    // DataModuleCreate; an error of DataModuleCreate goes to the application-wide handler and
    // the creation goes on. The translation file is looked for in hostFolder.
    explicit TDataModule_Library(QString hostFolder, QObject* parent = nullptr);

    // Adopts the host's open session and its session parameter rows, and switches the language
    // to their LANGUAGE (Portuguese when absent or not an integer).
    void AssumeConexao(db::Session* handle);
    // The set-up of a session the connection opened by itself: role, national-language
    // settings, current company (DEFAULT COMPANY, or 1).
    void Database1AfterConnect(session::Database& Sender);
    // Loads the controls' built-in texts from "traducaodevexpress.ini" when the file exists.
    void DataModuleCreate();
    // Makes the company current in the server session.
    void SetEmpresa(double codigo_empresa);
    // From now on Qt's own texts and the library's translations follow siLangDispatcher_Main,
    // starting with its active language, and so do the server's messages of a connected session
    // (MORVA.PKG_MORVA.SET_IDIOMA, also set at every connect); the translation file's entries stay
    // before Qt's translation. Called once, at start-up.
    void followLanguageInQt();

    // The parameter list at creation, with the three connection settings.
    static QStringList defaultParams(const session::ConnectionSettings& settings);
    // The role statement: the password as a quoted identifier; a password that is missing or
    // holds a double quote is refused.
    static QString roleStatement(const QString& rolePassword);

    ui::LanguageDispatcher siLangDispatcher_Main;
    session::Database Database1{QStringLiteral("Data_Base")};
    ui::Localizer cxLocalizer;

  private:
    QString hostFolder_;
    QString rolePassword_;
    ui::QtTranslation qtTranslation_;
};
