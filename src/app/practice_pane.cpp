#include "practice_pane.h"

#include "platform/qt/program_font.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace strahlen {

void AnswerEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AnsatzButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

namespace {

// The verdict's colour beside its word: green right, amber too coarse, red
// for wrong or unreadable.
QString colourOf(Verdict v) {
    switch (v) {
    case Verdict::Richtig:
        return QStringLiteral("#1a7f37");
    case Verdict::ZuUngenau:
        return QStringLiteral("#b35900");
    case Verdict::Falsch:
    case Verdict::NichtLesbar:
        return QStringLiteral("#c0152f");
    }
    return {};
}

// An Ansatz's colour: green right, amber true but of no help, red otherwise.
QString colourOf(AnsatzVerdict v) {
    switch (v) {
    case AnsatzVerdict::Richtig:
        return colourOf(Verdict::Richtig);
    case AnsatzVerdict::HilftNicht:
        return colourOf(Verdict::ZuUngenau);
    case AnsatzVerdict::Falsch:
    case AnsatzVerdict::NichtLesbar:
        return colourOf(Verdict::Falsch);
    }
    return {};
}

void showVerdict(QLabel* label, const QString& words, const QString& colour) {
    label->setText(words);
    // The palette, not a style sheet: a style sheet would drop the program font.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
    label->setAccessibleDescription(words);
}

// A step's equation breaks only before its "⇒": the other spaces between the
// step's name and a "; " note do not break. Copied text has plain spaces.
QString keepEquationTogether(QString line) {
    qsizetype start = line.indexOf(QStringLiteral("): "));
    start = start < 0 ? 0 : start + 3;
    qsizetype end = line.indexOf(QStringLiteral("; "), start);
    if (end < 0)
        end = line.size();
    for (qsizetype i = start; i < end; ++i)
        if (line[i] == QLatin1Char(' ') && !(i + 1 < end && line[i + 1] == QChar(0x21D2)))
            line[i] = QChar::Nbsp;
    return line;
}

// At 100 %: the pane's width and margins, and a verdict's least width.
constexpr int kWidth = 290;
constexpr int kMargin = 8;
constexpr int kVerdictWidth = 110;

} // namespace

PracticePane::PracticePane(QWidget* parent) : QWidget(parent), baseFont_(font()) {
    setAccessibleName(QStringLiteral("Üben"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

    numberLabel = new QLabel(this);
    numberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    numberLabel->setAccessibleName(QStringLiteral("Aufgabennummer"));
    instructionLabel = new QLabel(this); // says how the task's answers are written
    instructionLabel->setWordWrap(true);
    instructionLabel->setAccessibleName(QStringLiteral("Genauigkeit"));
    notesLabel = new QLabel(this);
    notesLabel->setWordWrap(true);
    notesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notesLabel->setAccessibleName(QStringLiteral("Hinweis"));
    notesLabel->hide();
    layout->addWidget(numberLabel);
    layout->addWidget(notesLabel);
    layout->addWidget(instructionLabel);

    fields_ = new QWidget(this);
    new QGridLayout(fields_);
    fields_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fields_);

    auto* buttons = new QHBoxLayout;
    // Alt+P, Alt+T and Alt+W reach them from any field.
    checkButton = new QPushButton(QStringLiteral("&Prüfen"), this);
    hintButton = new QPushButton(QStringLiteral("&Tipp"), this);
    workedSolutionButton = new QPushButton(QStringLiteral("Lösungs&weg"), this);
    for (QPushButton* b : {checkButton, hintButton, workedSolutionButton}) {
        b->setAccessibleName(QString(b->text()).remove(QLatin1Char('&')));
        // Enter presses the focused button, as with Start and Lösung; a button
        // that did not take it would hand it on to "Lösung".
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    checkButton->setAccessibleDescription(QStringLiteral("Prüft jede ausgefüllte Antwort"));
    hintButton->setAccessibleDescription(QStringLiteral("Zeigt den nächsten Tipp"));
    workedSolutionButton->setAccessibleDescription(
        QStringLiteral("Zeigt jeden Schritt der Lösung"));
    layout->addLayout(buttons);

    allRightLabel = new QLabel(QStringLiteral("Alles richtig!"), this);
    QPalette green = allRightLabel->palette();
    green.setColor(QPalette::WindowText, QColor(colourOf(Verdict::Richtig)));
    allRightLabel->setPalette(green);
    QFont bold; // bold alone: family and size follow the pane's
    bold.setBold(true);
    allRightLabel->setFont(bold);
    allRightLabel->setAccessibleName(QStringLiteral("Alles richtig!"));
    allRightLabel->hide();
    layout->addWidget(allRightLabel);

    hintText = new QLabel(this);
    hintText->setWordWrap(true);
    hintText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    hintText->setAccessibleName(QStringLiteral("Tipp"));
    hintText->hide();
    layout->addWidget(hintText);

    stepsText = new QPlainTextEdit(this);
    stepsText->setReadOnly(true);
    stepsText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    stepsText->setAccessibleName(QStringLiteral("Lösungsweg"));
    stepsText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    stepsText->hide();
    layout->addWidget(stepsText, 1);
    layout->addStretch(0);

    setFixedWidth(kWidth);
}

int PracticePane::scaled(int n) const {
    return scaledLength(n, scale_);
}

void PracticePane::setScale(int percent) {
    if (percent == scale_)
        return;
    scale_ = percent;
    // The children that set no font of their own follow the pane's; a style
    // sheet would have to name every one.
    setFont(scaledFont(baseFont_, percent));
    const int margin = scaled(kMargin);
    layout()->setContentsMargins(margin, margin, margin, margin);
    // The style's gaps at 100 %, grown alike at any other scale.
    for (QLayout* l : findChildren<QLayout*>()) {
        l->setSpacing(-1);
        if (const int gap = l->spacing(); percent != 100 && gap > 0)
            l->setSpacing(scaled(gap));
    }
    for (const Row& r : rows_)
        r.verdict->setMinimumWidth(scaled(kVerdictWidth));
    setFixedWidth(scaled(kWidth));
}

PracticePane::Row PracticePane::addRow(const AnswerField& f, int line, bool ansatz) {
    auto* grid = static_cast<QGridLayout*>(fields_->layout());
    const QString letter(QChar::fromLatin1(f.letter));
    Row r{f.letter,
          new QLabel(letter + QStringLiteral(" ="), fields_),
          new AnswerEdit(fields_),
          new QLabel(QString::fromLatin1(unitName(f.unit).data(),
                                         static_cast<qsizetype>(unitName(f.unit).size())),
                     fields_),
          new QLabel(fields_),
          new AnsatzButton(fields_),
          new AnswerEdit(fields_),
          new QLabel(fields_)};
    r.name->setBuddy(r.edit);
    r.edit->setAccessibleName(QStringLiteral("Antwort %1").arg(letter));
    r.edit->setInputMethodHints(f.words ? Qt::ImhNone : Qt::ImhFormattedNumbersOnly);
    r.verdict->setAccessibleName(QStringLiteral("Bewertung %1").arg(letter));
    r.verdict->setMinimumWidth(scaled(kVerdictWidth));
    r.verdict->setWordWrap(true);
    grid->addWidget(r.name, line, 0);
    grid->addWidget(r.edit, line, 1);
    r.unit->setAccessibleName(QStringLiteral("Einheit %1").arg(letter));
    // A plain number's row keeps its column empty, which takes no room.
    if (f.unit != LengthUnit::None)
        grid->addWidget(r.unit, line, 2);
    r.unit->setVisible(f.unit != LengthUnit::None);
    // An answer typed with its unit shows it once: the label after the
    // field steps aside while the text carries a unit of its own.
    if (f.unit != LengthUnit::None)
        connect(r.edit, &QLineEdit::textChanged, r.unit, [unit = r.unit](const QString& text) {
            unit->setVisible(readAnswerWithUnit(text.toStdString()).unit == LengthUnit::None);
        });
    grid->addWidget(r.verdict, line, 3);
    for (QWidget* w : {static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.edit),
                       static_cast<QWidget*>(r.verdict)})
        w->setVisible(true); // at once, so that the first field can take the focus
    // The Ansatz, optional: behind a small button, beneath the answer, so
    // that the figure keeps its room.
    r.ansatzButton->setText(QStringLiteral("Ansatz"));
    r.ansatzButton->setCheckable(true);
    r.ansatzButton->setAccessibleName(QStringLiteral("Ansatz %1").arg(letter));
    r.ansatzButton->setFocusPolicy(Qt::StrongFocus);
    r.ansatz->setAccessibleName(QStringLiteral("Ansatz für %1").arg(letter));
    r.ansatz->setPlaceholderText(QStringLiteral("Ansatz für %1, Enter prüft").arg(letter));
    r.ansatz->setText(QString::fromStdString(f.ansatz));
    r.ansatzVerdict->setAccessibleName(QStringLiteral("Bewertung Ansatz %1").arg(letter));
    r.ansatzVerdict->setWordWrap(true);
    grid->addWidget(r.ansatzButton, line, 4);
    grid->addWidget(r.ansatz, line + 1, 0, 1, 5);
    grid->addWidget(r.ansatzVerdict, line + 2, 0, 1, 5);
    r.ansatzButton->setVisible(ansatz);
    const bool open = !f.ansatz.empty();
    r.ansatzButton->setChecked(open);
    r.ansatz->setVisible(open);
    r.ansatzVerdict->setVisible(false);
    return r;
}

void PracticePane::connectRow(const Row& r) {
    const char c = r.letter;
    connect(r.edit, &QLineEdit::textEdited, this,
            [this, c](const QString& text) { emit answerEdited(c, text); });
    connect(r.edit, &AnswerEdit::enterPressed, this, &PracticePane::enterPressed);
    AnswerEdit* ansatz = r.ansatz;
    QLabel* ansatzVerdict = r.ansatzVerdict;
    connect(r.ansatzButton, &QToolButton::toggled, this, [ansatz, ansatzVerdict](bool on) {
        ansatz->setVisible(on);
        ansatzVerdict->setVisible(on && !ansatzVerdict->text().isEmpty());
        if (on)
            ansatz->setFocus(Qt::OtherFocusReason);
    });
    connect(r.ansatz, &QLineEdit::textEdited, this,
            [this, c](const QString& text) { emit ansatzEdited(c, text); });
    connect(r.ansatz, &AnswerEdit::enterPressed, this, [this, c] { emit ansatzCheckRequested(c); });
}

void PracticePane::setTask(const PracticeTask& task, const QString& number) {
    numberLabel->setText(QStringLiteral("Aufgabe Nr. %1").arg(number));
    instructionLabel->setText(QString::fromStdString(task.task().answerInstruction()));
    for (const Row& r : rows_) {
        delete r.name;
        delete r.edit;
        delete r.unit;
        delete r.verdict;
        delete r.ansatzButton;
        delete r.ansatz;
        delete r.ansatzVerdict;
    }
    rows_.clear();
    int line = 0;
    const bool ansatz = task.task().takesAnsatz();
    for (const AnswerField& f : task.fields()) {
        const Row r = addRow(f, line, ansatz);
        line += 3;
        connectRow(r);
        rows_.push_back(r);
    }
    // The answer fields first, so that a, Tab, b, Enter checks both; then
    // Prüfen, then each Ansatz button with its field, then the other
    // buttons and the worked solution; the bar's Start and "Lösung" follow.
    std::vector<QWidget*> order;
    for (const Row& r : rows_)
        order.push_back(r.edit);
    order.push_back(checkButton);
    for (const Row& r : rows_) {
        order.push_back(r.ansatzButton);
        order.push_back(r.ansatz);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(hintButton), static_cast<QWidget*>(workedSolutionButton),
          static_cast<QWidget*>(stepsText)})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    allRightLabel->hide();
    hintText->clear();
    hintText->hide();
    stepsText->clear();
    stepsText->hide();
    setHintAvailable(true);
}

void PracticePane::showVerdicts(const PracticeTask& task) {
    for (const Row& r : rows_) {
        const AnswerField* f = task.field(r.letter);
        if (f != nullptr && f->ansatzCheck) {
            const QString words = QString::fromStdString(ansatzVerdictText(*f->ansatzCheck));
            showVerdict(r.ansatzVerdict, words, colourOf(f->ansatzCheck->verdict));
            r.ansatz->setAccessibleDescription(words);
        } else {
            r.ansatzVerdict->clear();
            r.ansatzVerdict->setAccessibleDescription(QString());
            r.ansatz->setAccessibleDescription(QString());
        }
        r.ansatzVerdict->setVisible(r.ansatz->isVisible() && !r.ansatzVerdict->text().isEmpty());
        if (f == nullptr || !f->check) {
            r.verdict->clear();
            r.verdict->setAccessibleDescription(QString());
            continue;
        }
        const QString words = QString::fromStdString(verdictText(*f->check));
        showVerdict(r.verdict, words, colourOf(f->check->verdict));
        r.edit->setAccessibleDescription(words);
    }
    allRightLabel->setVisible(task.allRight());
}

void PracticePane::showHint(const QStringList& lines) {
    hintText->setText(lines.join(QLatin1Char('\n')));
    hintText->setAccessibleDescription(lines.join(QLatin1Char(' ')));
    hintText->setVisible(!lines.isEmpty());
}

void PracticePane::showWorkedSolution(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines)
        kept << keepEquationTogether(line);
    stepsText->setPlainText(kept.join(QLatin1Char('\n')));
    stepsText->show();
}

void PracticePane::setNotes(const QStringList& lines) {
    notesLabel->setText(lines.join(QLatin1Char('\n')));
    notesLabel->setAccessibleDescription(lines.join(QLatin1Char(' ')));
    notesLabel->setVisible(!lines.isEmpty());
}

void PracticePane::focusFirstField() {
    if (!rows_.empty())
        rows_.front().edit->setFocus(Qt::OtherFocusReason);
}

} // namespace strahlen
