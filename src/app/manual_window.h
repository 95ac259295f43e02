#pragma once

// The manual in the program: docs/handbuch.md, built in as a resource with its
// pictures, in a window of its own; and the box "Über Strahlensätze".

#include <QDialog>

class QMessageBox;
class QTextBrowser;

namespace strahlen {

class ManualWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// Raises the manual window of parent, made on first use, so that the program
// starts without reading the manual.
ManualWindow* openManual(QWidget* parent);

// Opens the box "Über Strahlensätze" over parent, without waiting for it.
QMessageBox* openAbout(QWidget* parent);

} // namespace strahlen
