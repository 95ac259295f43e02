#pragma once

#include "exercise/task/task_selection.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

namespace strahlen {

// The task-type dialog "Aufgabentypen": which task types Start may draw, and
// whether parallels may lie beyond the centre. Shown modally from the main
// window's menu; its check boxes keep their states between showings.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QCheckBox* cb_S1;
    QCheckBox* cb_S2P3;
    QCheckBox* cb_S2P2;
    QCheckBox* cb_S2;
    QCheckBox* cb_S3P2;
    QCheckBox* cb_bs;
    QPushButton* Button1;
    IndexedArray<std::int32_t, 1, kMaxTaskTypes> typen;
    std::int32_t anzahl = 0;

    // Rebuilds typen and anzahl from the five task-type boxes.
    void auswahl();

    // The modal results: OK, and closing the window.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

public slots:
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr QRect kBounds{95, 55, 302, 249};
    bool placed_ = false;
};

// The dialog, created at program start and kept until it ends.
extern TForm2* Form2;

} // namespace strahlen
