#pragma once

#include "exercise/practice/practice.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace strahlen {

// "Statistik": per task type (and kind of task that has counts), tasks solved at the first try,
// solved with hints and given up, in this session and overall, and of them the tasks practised at
// Stufe 1 and at Stufe 2; with a reset.
class StatisticsDialog final : public QDialog {
    Q_OBJECT

public:
    // reset is called for "Zurücksetzen", after which the table shows stats anew.
    StatisticsDialog(const Statistics& stats, std::function<void()> reset,
                     QWidget* parent = nullptr);

    QTableWidget* table;
    QLabel* messageLabel; // shown where the stored statistics were left as they were
    QPushButton* resetButton;
    QPushButton* closeButton;

    void refresh();
    // Says, beneath the table, that this run's counts cannot be stored.
    void setStoreProblem(const QString& text);

    // Asks before "Zurücksetzen" clears everything; tests answer it themselves.
    static std::function<bool(QWidget*)> confirmReset;

private:
    void fitTable();

    const Statistics& stats_;
    QString storeProblem_;
};

} // namespace strahlen
