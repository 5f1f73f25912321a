// "Open this file for the user" through the desktop (DESIGN section 5).
#include "platform/ui/file_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace ui {
namespace {

class DesktopOpener : public FileOpener {
  public:
    bool openWithDesktop(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    // Started apart, in a window of its own, and left running for the user.
    bool openWithLibreOffice(const QString& path) override {
        for (const char* program : {"libreoffice", "soffice"}) {
            if (QProcess::startDetached(QString::fromLatin1(program),
                                        {QStringLiteral("--calc"), path}))
                return true;
        }
        return false;
    }
};

std::unique_ptr<FileOpener>& slot() {
    static std::unique_ptr<FileOpener> opener = std::make_unique<DesktopOpener>();
    return opener;
}

}  // namespace

FileOpener& fileOpener() {
    return *slot();
}

std::unique_ptr<FileOpener> replaceFileOpener(std::unique_ptr<FileOpener> opener) {
    if (!opener) opener = std::make_unique<DesktopOpener>();
    return std::exchange(slot(), std::move(opener));
}

}  // namespace ui
