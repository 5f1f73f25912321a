// "Open this file for the user" (DESIGN section 5): a written workbook is handed to the desktop's
// default application for its type, or else to LibreOffice. Goes through a service that tests
// replace, so that no application really starts while they run.
#pragma once

#include <QString>
#include <memory>

namespace ui {

class FileOpener {
  public:
    virtual ~FileOpener() = default;
    // Each is true when the application was started with the file.
    virtual bool openWithDesktop(const QString& path) = 0;
    virtual bool openWithLibreOffice(const QString& path) = 0;
};

// The opener in use: the desktop's unless another was put in place.
FileOpener& fileOpener();

// Puts an opener in place and returns the previous one; nullptr restores the desktop's.
std::unique_ptr<FileOpener> replaceFileOpener(std::unique_ptr<FileOpener> opener);

}  // namespace ui
