// Settings files that hold passwords: read only when no one but their owner can read or change
// them, as ssh and libpq treat their own files. The library's connection settings and the demo
// host's role password both come through here.
//
// The file is an INI file as people write it: "[group]" lines, "name=value" lines, and lines
// starting with ';' or '#' as comments. A value is the whole rest of its line without the blanks
// around it, ';' and ',' included; a value in double quotes loses them, and inside them a
// backslash before a quote or a backslash stands for that character (as Qt's QSettings writes a
// value holding ';', ',' or '=').
#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <memory>

namespace ui {

class PrivateSettings {
  public:
    explicit PrivateSettings(QString fileName, std::map<QString, QString> values = {});

    // The names that follow are read inside `group` ("connection" for "connection/name").
    void beginGroup(const QString& group) { group_ = group; }
    void endGroup() { group_.clear(); }
    // The value of `key` ("group/name", or a name inside the current group) as text; an invalid
    // QVariant when the file has none.
    QVariant value(const QString& key) const;
    const QString& fileName() const { return fileName_; }

  private:
    QString fileName_;
    std::map<QString, QString> values_;
    QString group_;
};

// Where openPrivateSettings reads: `application`.ini in the folder `organization` of the user's
// configuration folder, as QSettings names its user INI files (QSettings::setPath included).
QString privateSettingsPath(const QString& organization, const QString& application);

// The user's settings file privateSettingsPath(organization, application). A missing file gives
// empty settings. Throws std::runtime_error, reading nothing, when the file is not a regular file
// (a pipe, a device, a folder: opened without waiting, so a pipe never holds the caller), belongs
// to another user, its group or others have any right on it, or it cannot be read; the message
// names the file and says which.
std::unique_ptr<PrivateSettings> openPrivateSettings(const QString& organization,
                                                     const QString& application);

// The same for a settings file named by its path.
std::unique_ptr<PrivateSettings> readPrivateSettings(const QString& path);

}  // namespace ui
