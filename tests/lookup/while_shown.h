// Drives a modal lookup in the tests of the older and multi-selection dialogs: runs the dialog's
// Open and, once the dialog shows (and has not confirmed itself meanwhile), the test's actions;
// a dialog the actions leave open is then cancelled, so Open always returns.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace lookup_test {

template <class Open>
auto whileShown(QDialog& dialog, const std::function<void()>& act, Open open) {
    QTimer whenShown;
    whenShown.setInterval(0);
    QObject::connect(&whenShown, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible()) return;
        whenShown.stop();
        QCoreApplication::sendPostedEvents();  // a confirmation the dialog queued while showing
        if (!dialog.isVisible()) return;
        QApplication::setActiveWindow(&dialog);
        act();
        if (dialog.isVisible()) dialog.reject();
    });
    whenShown.start();
    return open();
}

}  // namespace lookup_test
