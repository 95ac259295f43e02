#include "statistics_dialog.h"

#include "exercise/task/task_kinds.h"
#include "platform/qt/program_font.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <vector>

namespace strahlen {

std::function<bool(QWidget*)> StatisticsDialog::confirmReset = [](QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Statistik"),
                    QStringLiteral("Statistik wirklich löschen?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // German also where Qt's own translation is not installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.setDefaultButton(QMessageBox::No);
    box.setFont(programFont());
    return box.exec() == QMessageBox::Yes;
};

StatisticsDialog::StatisticsDialog(const Statistics& stats, std::function<void()> reset,
                                   QWidget* parent)
    : QDialog(parent), stats_(stats) {
    setWindowTitle(QStringLiteral("Statistik"));
    setFont(programFont());
    auto* layout = new QVBoxLayout(this);
    // Per type, per kind of task that has counts, all of them, and below
    // them the tasks practised at Stufe 1 and 2; the rows are made by refresh.
    table = new QTableWidget(0, 6, this);
    table->setAccessibleName(QStringLiteral("Statistik"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalHeaderLabels({QStringLiteral("Sitzung:\nbeim ersten Versuch"),
                                      QStringLiteral("Sitzung:\nspäter / mit Tipps"),
                                      QStringLiteral("Sitzung:\naufgegeben"),
                                      QStringLiteral("Insgesamt:\nbeim ersten Versuch"),
                                      QStringLiteral("Insgesamt:\nspäter / mit Tipps"),
                                      QStringLiteral("Insgesamt:\naufgegeben")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table);
    // Why the counts will not be kept, where the stored ones were left alone.
    messageLabel = new QLabel(this);
    messageLabel->setWordWrap(true);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(messageLabel);

    auto* buttons = new QHBoxLayout;
    resetButton = new QPushButton(QStringLiteral("Zurücksetzen"), this);
    closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    resetButton->setAutoDefault(false);
    closeButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(resetButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(resetButton, &QPushButton::clicked, this, [this, reset = std::move(reset)] {
        if (!confirmReset(this))
            return;
        if (reset)
            reset();
        refresh();
    });
    refresh();
    fitTable();
}

void StatisticsDialog::fitTable() {
    // One small table: all of it is shown when the dialog opens.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    const int frame = 2 * table->frameWidth();
    table->setMinimumSize(
        table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() + frame,
        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame);
}

void StatisticsDialog::refresh() {
    const auto put = [this](int row, const Tally& session, const Tally& overall) {
        const std::int64_t values[] = {session.firstTry, session.withHints, session.givenUp,
                                       overall.firstTry, overall.withHints, overall.givenUp};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(QString::number(values[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, c, item);
        }
    };
    // The figure types always, a kind only once it has counts.
    std::vector<std::int32_t> types;
    QStringList rows;
    for (std::int32_t t = 0; t < kTaskTypeCount; ++t) {
        types.push_back(t);
        rows << QString::fromUtf8(kTaskTypeNames[t]);
    }
    for (const TaskKind& kind : taskKinds())
        if (stats_.session(kind.type).total() > 0 || stats_.overall(kind.type).total() > 0) {
            types.push_back(kind.type);
            rows << QString::fromUtf8(kind.title);
        }
    const int total = static_cast<int>(types.size());
    rows << QStringLiteral("Zusammen");
    for (int stufe = 1; stufe <= kCountedStufen; ++stufe)
        rows << QStringLiteral("Stufe %1").arg(stufe);
    table->setRowCount(static_cast<int>(rows.size()));
    table->setVerticalHeaderLabels(rows);
    // Stufe 3 is every task: its counts are those of "Zusammen" less these.
    for (int stufe = 1; stufe <= kCountedStufen; ++stufe)
        table->verticalHeaderItem(total + stufe)
            ->setToolTip(QStringLiteral("davon auf Stufe %1 geübt").arg(stufe));
    for (int row = 0; row < total; ++row)
        put(row, stats_.session(types[static_cast<std::size_t>(row)]),
            stats_.overall(types[static_cast<std::size_t>(row)]));
    put(total, stats_.sessionTotal(), stats_.overallTotal());
    for (int stufe = 1; stufe <= kCountedStufen; ++stufe)
        put(total + stufe, stats_.sessionTotalAt(stufe), stats_.overallTotalAt(stufe));
    QStringList lines;
    for (const QString& line : {QString::fromStdString(stats_.storeMessage()), storeProblem_})
        if (!line.isEmpty())
            lines << line;
    const QString message = lines.join(QLatin1Char('\n'));
    messageLabel->setText(message);
    messageLabel->setVisible(!message.isEmpty());
}

void StatisticsDialog::setStoreProblem(const QString& text) {
    storeProblem_ = text;
    refresh();
}

} // namespace strahlen
