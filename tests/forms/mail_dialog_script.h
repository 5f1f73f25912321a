// Filling the dialog of Envia as a person does, from a test (tests/forms): once the dialog is the
// active modal window, `fill` types into it; the test then presses Envia where the user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "forms/mail_dialog.h"

namespace forms::testing {

inline void whenMailDialog(const std::function<void(MailDialog&)>& fill) {
    QTimer::singleShot(0, [fill] {
        MailDialog* dialog = nullptr;
        const bool up = QTest::qWaitFor(
            [&] {
                dialog = qobject_cast<MailDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            },
            5000);
        EXPECT_TRUE(up) << "no mail dialog";
        if (up) fill(*dialog);
    });
}

// Types `text` over what the recipients field holds.
inline void typeRecipients(MailDialog& dialog, const QString& text) {
    QLineEdit* edit = dialog.recipientsField()->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, text);
}

}  // namespace forms::testing
