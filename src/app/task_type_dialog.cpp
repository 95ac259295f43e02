#include "task_type_dialog.h"

#include "platform/qt/program_font.h"
#include "window_geometry.h"

#include <QKeyEvent>

namespace strahlen {

TForm2* Form2 = nullptr;

namespace {
QCheckBox* checkBox(QWidget* parent, const char* caption, int left, int top, int width,
                    bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setGeometry(left, top, width, 17);
    box->setChecked(checked);
    return box;
}
} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Aufgabentypen"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(programFont());
    // A fixed place on the screen, whatever the main window's.
    setOuterGeometry(this, kBounds);

    // Created top to bottom as they stand on the screen.
    cb_S1 = checkBox(this, kTaskTypeNames[kErsterStrahlensatz], 24, 24, 97, true);
    cb_S2 = checkBox(this, kTaskTypeNames[kZweiterStrahlensatz], 24, 56, 97, true);
    cb_S2P2 = checkBox(this, kTaskTypeNames[kZweiStrahlenZweiPar], 24, 88, 145, false);
    cb_S2P3 = checkBox(this, kTaskTypeNames[kZweiStrahlenDreiPar], 24, 120, 145, false);
    cb_S3P2 = checkBox(this, kTaskTypeNames[kDreiStrahlenZweiPar], 24, 152, 145, false);
    cb_bs = checkBox(this, "auf beiden Seiten des Zentrums", 24, 184, 185, true);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(208, 24, 57, 33);
    // Not the default button, so that it looks as it always did; Enter reaches
    // it through keyPressEvent.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);

    setTabOrder(cb_S1, cb_S2P3);
    setTabOrder(cb_S2P3, cb_S2P2);
    setTabOrder(cb_S2P2, cb_S2);
    setTabOrder(cb_S2, cb_S3P2);
    setTabOrder(cb_S3P2, cb_bs);
    setTabOrder(cb_bs, Button1);
    cb_S1->setFocus();

    connect(Button1, &QPushButton::clicked, this, [this] {
        setResult(mrOk);
        Button1Click();
        done(mrOk);
    });
}

void TForm2::auswahl() {
    const TaskTypes types =
        strahlen::auswahl({cb_S1->isChecked(), cb_S2->isChecked(), cb_S2P2->isChecked(),
                           cb_S2P3->isChecked(), cb_S3P2->isChecked()});
    typen = types.typen;
    anzahl = types.anzahl;
}

void TForm2::Button1Click() {
    auswahl();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: // as the close box: the choice stands, auswahl does not run
        event->accept();
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: // OK, from any box
        event->accept();
        Button1->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TForm2::reject() {
    done(mrCancel);
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!placed_) { // the frame is known now
        placed_ = true;
        setOuterGeometry(this, kBounds);
    }
}

} // namespace strahlen
