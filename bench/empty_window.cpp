// The floors of the start-up benchmark, each maximised like the program's
// window and reporting its first painted frame through the program's own hook:
// an empty Qt window; with --text the same window writing one line, so that
// Qt's font system starts; with --menu a main window with a menu bar and one
// label in the program's font, the least that a window like the program's
// needs (Qt Widgets, its style, the menu bar and a font).
#include "app/first_frame.h"
#include "platform/qt/program_font.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class Empty final : public QWidget {
public:
    explicit Empty(bool text) : text_(text) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (text_)
            painter.drawText(20, 20, QStringLiteral("Strahlensätze"));
    }

private:
    bool text_;
};

int menuWindow() {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Strahlensätze"));
    window.setFont(strahlen::programFont());
    window.menuBar()->addAction(QStringLiteral("Aufgabentypen"));
    window.menuBar()->addMenu(QStringLiteral("&Extras"));
    auto* label = new QLabel(QStringLiteral("Strahlensätze"), &window);
    window.setCentralWidget(label);
    window.setWindowState(Qt::WindowMaximized);
    strahlen::reportFirstFrameAndQuit(label);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--menu"))
        return menuWindow();
    Empty window(mode == QLatin1String("--text"));
    window.setWindowTitle(QStringLiteral("Strahlensätze"));
    window.setWindowState(Qt::WindowMaximized);
    strahlen::reportFirstFrameAndQuit(&window);
    window.show();
    return app.exec();
}
