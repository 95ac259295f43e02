#pragma once

// What the window tests share: the task-type dialog set to one type, settings
// of their own, and a main that starts as the program does.

#include "app/main_window.h"
#include "app/task_type_dialog.h"
#include "platform/floating_point.h"

#include <QApplication>
#include <QCheckBox>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <QtTest>

namespace strahlen::testing {

// Checks box alone among the dialog's five task types.
inline void selectOnly(TForm2& dialog, const QCheckBox* box) {
    for (QCheckBox* b :
         {dialog.cb_S1, dialog.cb_S2, dialog.cb_S2P2, dialog.cb_S2P3, dialog.cb_S3P2})
        b->setChecked(b == box);
}

// A fresh main window and task-type dialog, as the program makes them, the
// window shown; the old ones go first.
inline void makeWindows(std::unique_ptr<TForm1>& form1, std::unique_ptr<TForm2>& form2) {
    form1.reset();
    form2.reset();
    form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    form2 = std::make_unique<TForm2>();
    Form2 = form2.get();
    form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
}

// Settings in a temporary folder for as long as it lives, so that no test
// reads or writes the user's own. Made once the application is.
class TestSettings {
public:
    TestSettings() {
        QCoreApplication::setOrganizationName(QStringLiteral("strahlensaetze-test"));
        QCoreApplication::setApplicationName(QStringLiteral("strahlensaetze-test"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }
    bool valid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

} // namespace strahlen::testing

// QTEST_MAIN for a window test, with the program's floating-point set-up
// first, so that the figures are computed as the program computes them.
#define STRAHLEN_WINDOW_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char** argv) {                                                              \
        strahlen::setUpFloatingPoint();                                                            \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
