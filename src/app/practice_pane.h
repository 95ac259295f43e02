#pragma once

#include "exercise/practice/practice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <vector>

namespace strahlen {

// An answer field: Enter checks (or goes on once all is right) instead of
// reaching the window's default button.
class AnswerEdit final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The small "Ansatz" button: Enter presses it, as Space does, instead of
// reaching the window's default button "Lösung".
class AnsatzButton final : public QToolButton {
    Q_OBJECT

public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The area of practice mode beside the figure: the task number, a field per
// unknown with its verdict, "Prüfen", "Tipp", "Lösungsweg", the hint's lines
// and the worked solution. It shows a PracticeTask; the window drives it.
class PracticePane final : public QWidget {
    Q_OBJECT

public:
    explicit PracticePane(QWidget* parent = nullptr);

    // One row per unknown of task, all empty; the hint and the worked
    // solution are hidden.
    void setTask(const PracticeTask& task, const QString& number);
    // Shows the fields' verdicts and whether all is right.
    void showVerdicts(const PracticeTask& task);
    void showHint(const QStringList& lines);
    void showWorkedSolution(const QStringList& lines);
    void setHintAvailable(bool available) { hintButton->setEnabled(available); }
    void focusFirstField();
    // What the pane says beneath the task number, one line each: what the
    // window changed in the choice to find a task, that counts cannot be
    // stored. Hidden where there is nothing to say.
    void setNotes(const QStringList& lines);
    // The window's scale in percent, for a projector: the texts, the fields,
    // the pane's width and its gaps grow with it; 100 is the pane as it was.
    void setScale(int percent);
    int scale() const { return scale_; }

    // An unknown's answer; beneath it, behind its "Ansatz" button, the field
    // for the proportion or sum that leads to it and that field's verdict.
    struct Row {
        char letter;
        QLabel* name;
        AnswerEdit* edit;
        QLabel* unit; // the unit asked for after the field, "m"; empty for a plain number
        QLabel* verdict;
        AnsatzButton* ansatzButton;
        AnswerEdit* ansatz;
        QLabel* ansatzVerdict;
    };
    const std::vector<Row>& rows() const { return rows_; }

    QLabel* numberLabel;
    QLabel* notesLabel; // what the window changed to find a task, what cannot be stored
    QLabel* instructionLabel;
    QPushButton* checkButton;
    QPushButton* hintButton;
    QPushButton* workedSolutionButton;
    QLabel* allRightLabel; // "Alles richtig!"
    QLabel* hintText;
    QPlainTextEdit* stepsText; // the worked solution: scrolls, can be copied

signals:
    void answerEdited(char letter, const QString& text);
    void enterPressed();
    void ansatzEdited(char letter, const QString& text);
    // Enter in an Ansatz field: judge that Ansatz.
    void ansatzCheckRequested(char letter);

private:
    int scaled(int n) const;
    // A row of the grid for one answer from line on (three lines: the answer,
    // the Ansatz, its verdict), and what its widgets report.
    Row addRow(const AnswerField& field, int line, bool ansatz);
    void connectRow(const Row& row);

    QWidget* fields_;
    std::vector<Row> rows_;
    QFont baseFont_; // at 100 %: the window's
    int scale_ = 100;
};

} // namespace strahlen
