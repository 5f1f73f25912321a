// Settings files that hold passwords, read only when they are private to their owner.
#include "platform/ui/private_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ui {
namespace {

// A settings file holds a few lines; anything larger is not one.
constexpr qint64 kLargestFile = 1 << 20;

// `why` is the predicate of the sentence, so it must read on from the path. Passing both texts to
// one arg() call keeps a "%2" inside the path from being replaced.
[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw std::runtime_error(
        QCoreApplication::translate("ui::PrivateSettings",
                                    "O arquivo de configuração %1 %2; ele não foi lido.")
            .arg(path, why)
            .toStdString());
}

// Called only for a mode already known not to be a regular file, which is why the last line can
// name any remaining kind a special file.
QString kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return QCoreApplication::translate("ui::PrivateSettings", "um pipe (FIFO)");
    if (S_ISDIR(mode)) return QCoreApplication::translate("ui::PrivateSettings", "uma pasta");
    if (S_ISSOCK(mode)) return QCoreApplication::translate("ui::PrivateSettings", "um socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("ui::PrivateSettings", "um dispositivo");
    return QCoreApplication::translate("ui::PrivateSettings", "um arquivo especial");
}

// The checks are made on the open file itself (fstat), so the file read is the file checked.
void refuseIfNotPrivate(const QString& path, const struct stat& file) {
    if (!S_ISREG(file.st_mode))
        refuse(path,
               QCoreApplication::translate("ui::PrivateSettings", "não é um arquivo comum, é %1")
                   .arg(kindOf(file.st_mode)));
    // Compares with the effective user, the identity under which the process opens files.
    if (file.st_uid != geteuid()) {
        refuse(path, QCoreApplication::translate("ui::PrivateSettings",
                                                 "contém senhas e pertence a outro usuário (uid "
                                                 "%1; você é o uid %2): só um arquivo seu é lido")
                         .arg(file.st_uid)
                         .arg(geteuid()));
    }
    // Any group or other bit refuses the file, execute included: 0640 leaves 0040 and is refused,
    // 0600 leaves 0 and passes.
    if ((file.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        refuse(path, QCoreApplication::translate(
                         "ui::PrivateSettings",
                         "contém senhas e pode ser lido ou alterado por outros usuários além do "
                         "dono (deixe-o acessível somente ao dono: chmod 600 %1)")
                         .arg(path));
    }
}

QString unquoted(const QString& value) {
    // The length test keeps a lone quote, which both starts and ends the text, from being taken
    // for a pair.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) return value;
    QString text;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 2 < value.size() && (value[i + 1] == u'"' || value[i + 1] == u'\\'))
            text += value[++i];
        else
            text += c;
    }
    return text;
}

// Builds a flat map with keys in the form "group/name". Malformed lines are skipped without an
// error, and a repeated key keeps its last value.
std::map<QString, QString> parse(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // A byte order mark left in front would hide the '[' of a group on the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::map<QString, QString> values;
    QString group;
    for (const QString& raw : text.split(u'\n')) {
        // Trimming also drops the carriage return of files with Windows line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2).trimmed();
            // QSettings writes names without a group under [General], so they are stored here
            // without a prefix.
            if (group == QStringLiteral("General")) group.clear();
            continue;
        }
        // The first '=' splits, so a value may contain more of them: under [connection], "password
        // = a;b=c" stores "a;b=c" as "connection/password".
        const auto equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        const QString name = line.left(equals).trimmed();
        values[group.isEmpty() ? name : group + u'/' + name] =
            unquoted(line.mid(equals + 1).trimmed());
    }
    return values;
}

// Reads the whole of the open file `fd`.
QByteArray readAll(const QString& path, int fd) {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        // One read may return fewer bytes than asked for, so only 0 marks the end of the file.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            // A signal interrupted the read before any data came; it is tried again.
            if (errno == EINTR) continue;
            refuse(path,
                   QCoreApplication::translate("ui::PrivateSettings", "não pôde ser lido (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        bytes.append(buffer, got);
        // Counted on the bytes actually read, so the limit holds even if the file grows meanwhile.
        // Exactly 1048576 bytes still pass, and the buffer exceeds that by at most one chunk
        // before the refusal.
        if (bytes.size() > kLargestFile)
            refuse(path,
                   QCoreApplication::translate("ui::PrivateSettings",
                                               "é grande demais para um arquivo de configuração"));
    }
}

// Closes the descriptor on every way out, including the exceptions thrown by refuse(). Copying is
// deleted because two owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // A failed open leaves -1 here, with nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

PrivateSettings::PrivateSettings(QString fileName, std::map<QString, QString> values)
    : fileName_(std::move(fileName)), values_(std::move(values)) {}

QVariant PrivateSettings::value(const QString& key) const {
    // Inside a group the prefix is always added, so a full "group/name" key is found only after
    // endGroup(). A name present with no text gives a valid, empty value, unlike a missing one.
    const auto found = values_.find(group_.isEmpty() ? key : group_ + u'/' + key);
    return found == values_.end() ? QVariant() : QVariant(found->second);
}

QString privateSettingsPath(const QString& organization, const QString& application) {
    // QSettings reads its files as soon as it is made, and would wait on a pipe: asked for a format
    // of its own, with an extension no file has, it names the folder without opening the file.
    static const QSettings::Format unread = QSettings::registerFormat(
        QStringLiteral("pallet-unread"), [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; });
    // The name ends in ".pallet-unread"; chopping the extension leaves the dot, to which "ini" is
    // added.
    QString path = QSettings(unread, QSettings::UserScope, organization, application).fileName();
    path.chop(QStringLiteral("pallet-unread").size());
    return path + QStringLiteral("ini");
}

std::unique_ptr<PrivateSettings> readPrivateSettings(const QString& path) {
    // O_NONBLOCK: opening a pipe for reading does not wait for a writer.
    FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Only a missing file or folder counts as empty settings; other failures, such as denied
        // permission, are refused so that they don't pass for an absent configuration.
        if (errno == ENOENT) return std::make_unique<PrivateSettings>(path);
        refuse(path, QCoreApplication::translate("ui::PrivateSettings", "não pôde ser aberto (%1)")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat file {};
    if (::fstat(fd.get(), &file) != 0)
        refuse(path,
               QCoreApplication::translate("ui::PrivateSettings", "não pôde ser examinado (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // Must come before readAll, so that no content of a refused file is read.
    refuseIfNotPrivate(path, file);
    return std::make_unique<PrivateSettings>(path, parse(readAll(path, fd.get())));
}

std::unique_ptr<PrivateSettings> openPrivateSettings(const QString& organization,
                                                     const QString& application) {
    return readPrivateSettings(privateSettingsPath(organization, application));
}

}  // namespace ui
