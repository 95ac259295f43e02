#include "sheet_dialog.h"

#include "blatt_cli.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_kinds.h"
#include "pictures.h"
#include "platform/qt/pdf_page_surface.h"
#include "platform/qt/program_font.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace strahlen {

namespace {

// The formats in the order of the list.
constexpr SheetFormat kFormats[] = {SheetFormat::Pdf, SheetFormat::Moodle, SheetFormat::Svg,
                                    SheetFormat::Png};
constexpr const char* kFormatNames[] = {"PDF-Arbeitsblatt", "Moodle-Quiz (XML)", "Bilder (SVG)",
                                        "Bilder (PNG)"};
constexpr int kPreviewWidth = 360;
// A unit of the sheet's layout is a window pixel, 1/96 inch.
constexpr int kSheetResolution = 96;

QSize sheetPageSize() {
    return QPageSize(QPageSize::A4).sizePixels(kSheetResolution);
}

QString askTargetName(QWidget* parent, const SheetOptions& options) {
    const QString name = QString::fromUtf8(defaultOutput(options.format));
    const QString start = QDir::home().filePath(name);
    switch (options.format) {
    case SheetFormat::Pdf:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Arbeitsblatt speichern"), start,
                                            QStringLiteral("PDF-Dokument (*.pdf)"));
    case SheetFormat::Moodle:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Moodle-Quiz speichern"), start,
                                            QStringLiteral("Moodle-XML (*.xml)"));
    case SheetFormat::Svg:
    case SheetFormat::Png:
        break;
    }
    // The pictures go into a folder that does not exist yet.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Bilder in einen neuen Ordner"),
                                        start, QStringLiteral("Neuer Ordner (*)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool askPrinterSettings(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::function<QString(QWidget*, const SheetOptions&)> SheetDialog::askTarget = askTargetName;
std::function<bool(QWidget*, QPrinter&)> SheetDialog::askPrinter = askPrinterSettings;
std::function<std::uint64_t()> SheetDialog::newSeed = ProgramRandom::seedFromClock;

QImage sheetPreview(const SheetOptions& options, int width) {
    checkSheetChoices(options);
    ProgramRandom random(options.seed);
    const std::vector<std::vector<SheetExercise>> groups = sheetExercises(options, random);
    if (options.format != SheetFormat::Pdf) {
        const QImage picture = QImage::fromData(picturePng(groups[0][0], options.separator));
        return picture.convertToFormat(QImage::Format_RGB32)
            .scaledToWidth(width, Qt::SmoothTransformation);
    }
    // The page at the sheet's own size, a unit a pixel, then made smaller.
    QImage page(sheetPageSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    PainterPageSurface surface(page, [] {});
    drawSheet(surface, options, groups, 1);
    surface.finish();
    return page.scaledToWidth(width, Qt::SmoothTransformation);
}

SheetDialog::SheetDialog(std::function<std::string()> separator, QWidget* parent)
    : QDialog(parent), separator_(std::move(separator)) {
    setWindowTitle(QStringLiteral("Arbeitsblatt"));
    setFont(programFont());
    const SheetOptions defaults;
    auto* form = new QFormLayout;
    addTaskChoices(form, defaults);
    addSheetChoices(form, defaults);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(makePreview(), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    addCommandAndButtons(layout);
    connectChoices();
    formatChanged();
}

// What the tasks are: how many, their types and kinds, their level.
void SheetDialog::addTaskChoices(QFormLayout* form, const SheetOptions& defaults) {
    countBox = new QSpinBox(this);
    countBox->setRange(1, kMaxExercises);
    countBox->setValue(defaults.count);
    form->addRow(QStringLiteral("&Aufgaben:"), countBox);

    auto* types = new QVBoxLayout;
    for (int t = 0; t < kTaskTypeCount; ++t) {
        typeBoxes[t] = new QCheckBox(QString::fromUtf8(kTaskTypeNames[t]), this);
        // strahlen-blatt's default, 0,1.
        typeBoxes[t]->setChecked(t == kErsterStrahlensatz || t == kZweiterStrahlensatz);
        types->addWidget(typeBoxes[t]);
    }
    bothSidesBox = new QCheckBox(QStringLiteral("auf beiden Seiten des Zentrums"), this);
    bothSidesBox->setChecked(defaults.selection.bothSides);
    types->addWidget(bothSidesBox);
    form->addRow(QStringLiteral("Aufgabentypen:"), types);

    // The kinds beside the figure types, two to a line.
    auto* kinds = new QGridLayout;
    for (const TaskKind& kind : taskKinds()) {
        auto* box = new QCheckBox(QString::fromUtf8(kind.title), this);
        box->setProperty("type", kind.type);
        const auto n = static_cast<int>(kindBoxes.size());
        kinds->addWidget(box, n / 2, n % 2);
        kindBoxes.push_back(box);
    }
    if (!kindBoxes.empty())
        form->addRow(QStringLiteral("Sachaufgaben:"), kinds);

    levelBox = new QComboBox(this);
    for (int n = 1; n <= kStufen; ++n)
        levelBox->addItem(QString());
    levelBox->setCurrentIndex(defaults.stufe - 1);
    form->addRow(QStringLiteral("S&tufe:"), levelBox);
}

// How the sheet lays them out: per page, the solutions, the groups, the
// format and the sheet's number.
void SheetDialog::addSheetChoices(QFormLayout* form, const SheetOptions& defaults) {
    perPageBox = new QComboBox(this);
    for (const int n : {2, 4, 6})
        perPageBox->addItem(QStringLiteral("%1 Aufgaben").arg(n), n);
    perPageBox->setCurrentIndex(perPageBox->findData(defaults.perPage));
    form->addRow(QStringLiteral("Je &Seite:"), perPageBox);

    auto* solutions = new QHBoxLayout;
    workedStepsBox = new QRadioButton(QStringLiteral("mit Lösungs&weg"), this);
    resultsOnlyBox = new QRadioButton(QStringLiteral("nur &Ergebnisse"), this);
    auto* solutionGroup = new QButtonGroup(this);
    solutionGroup->addButton(workedStepsBox);
    solutionGroup->addButton(resultsOnlyBox);
    (defaults.workedSteps ? workedStepsBox : resultsOnlyBox)->setChecked(true);
    solutions->addWidget(workedStepsBox);
    solutions->addWidget(resultsOnlyBox);
    solutions->addStretch(1);
    form->addRow(QStringLiteral("Lösungen:"), solutions);

    groupsBox = new QSpinBox(this);
    groupsBox->setRange(1, kMaxGroups);
    groupsBox->setValue(defaults.groups);
    form->addRow(QStringLiteral("&Gruppen:"), groupsBox);

    formatBox = new QComboBox(this);
    for (const char* name : kFormatNames)
        formatBox->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("&Format:"), formatBox);

    auto* seed = new QHBoxLayout;
    seedBox = new QLineEdit(this);
    seedBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), this));
    seedBox->setText(QString::number(newSeed()));
    newSeedButton = new QPushButton(QStringLiteral("&neu"), this);
    newSeedButton->setAutoDefault(false);
    seed->addWidget(seedBox, 1);
    seed->addWidget(newSeedButton);
    auto* seedLabel = new QLabel(QStringLiteral("&Blatt-Nr.:"), this);
    seedLabel->setBuddy(seedBox);
    form->addRow(seedLabel, seed);
}

QLabel* SheetDialog::makePreview() {
    previewLabel = new QLabel(this);
    previewLabel->setAlignment(Qt::AlignCenter);
    previewLabel->setFixedSize(
        kPreviewWidth + 2, kPreviewWidth * sheetPageSize().height() / sheetPageSize().width() + 2);
    previewLabel->setFrameShape(QFrame::Box);
    previewLabel->setWordWrap(true);
    previewLabel->setAccessibleName(QStringLiteral("Vorschau der ersten Seite"));
    return previewLabel;
}

// The command for the same sheet, the message line and the buttons.
void SheetDialog::addCommandAndButtons(QVBoxLayout* layout) {
    commandText = new QLineEdit(this);
    commandText->setReadOnly(true);
    commandText->setAccessibleName(QStringLiteral("Befehl für dasselbe Blatt"));
    auto* command = new QHBoxLayout;
    command->addWidget(new QLabel(QStringLiteral("Dasselbe Blatt noch einmal:"), this));
    command->addWidget(commandText, 1);

    messageLabel = new QLabel(this);
    messageLabel->setWordWrap(true);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    saveButton = new QPushButton(QStringLiteral("Speichern …"), this);
    printButton = new QPushButton(QStringLiteral("Drucken …"), this);
    closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    saveButton->setDefault(true);
    printButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);

    layout->addLayout(command);
    layout->addWidget(messageLabel);
    layout->addLayout(buttons);
}

// Every choice redraws the preview.
void SheetDialog::connectChoices() {
    const auto changed = [this] { refresh(); };
    connect(countBox, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* box : typeBoxes)
        connect(box, &QCheckBox::toggled, this, changed);
    for (QCheckBox* box : kindBoxes)
        connect(box, &QCheckBox::toggled, this, changed);
    connect(bothSidesBox, &QCheckBox::toggled, this, changed);
    connect(levelBox, &QComboBox::currentIndexChanged, this, changed);
    connect(perPageBox, &QComboBox::currentIndexChanged, this, changed);
    connect(workedStepsBox, &QRadioButton::toggled, this, changed);
    connect(groupsBox, &QSpinBox::valueChanged, this, changed);
    connect(formatBox, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
    connect(seedBox, &QLineEdit::textChanged, this, changed);
    connect(newSeedButton, &QPushButton::clicked, this,
            [this] { seedBox->setText(QString::number(newSeed())); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<SheetOptions> SheetDialog::options() const {
    return read(nullptr);
}

std::optional<SheetOptions> SheetDialog::read(QString* why) const {
    const auto none = [why](const char* text) {
        if (why != nullptr)
            *why = QString::fromUtf8(text);
        return std::nullopt;
    };
    SheetOptions o;
    std::array<bool, kTaskTypeCount> checked{};
    bool any = false;
    for (int t = 0; t < kTaskTypeCount; ++t)
        any |= checked[static_cast<std::size_t>(t)] = typeBoxes[t]->isChecked();
    std::vector<std::int32_t> kinds;
    for (const QCheckBox* box : kindBoxes)
        if (box->isChecked())
            kinds.push_back(box->property("type").toInt());
    any |= !kinds.empty();
    if (!any)
        return none("Kein Aufgabentyp gewählt.");
    bool number = false;
    o.seed = seedBox->text().toULongLong(&number);
    if (!number)
        return none(seedBox->text().isEmpty() ? "Keine Blatt-Nr." : "Die Blatt-Nr. ist zu groß.");
    o.selection = {auswahl(checked, kinds), bothSidesBox->isChecked()};
    o.count = countBox->value();
    o.stufe = levelBox->currentIndex() + 1;
    if (offeredTypes(o.selection, o.stufe).anzahl == 0)
        return none("Diese Stufe bietet keinen der gewählten Aufgabentypen.");
    o.format = kFormats[formatBox->currentIndex()];
    if (o.format == SheetFormat::Pdf) { // a quiz and pictures have neither pages nor groups
        o.perPage = perPageBox->currentData().toInt();
        o.workedSteps = workedStepsBox->isChecked();
        o.groups = groupsBox->value();
    }
    o.output = !target_.empty() && targetFormat_ == o.format ? target_ : defaultOutput(o.format);
    o.separator = separator_();
    return o;
}

void SheetDialog::formatChanged() {
    const bool pdf = kFormats[formatBox->currentIndex()] == SheetFormat::Pdf;
    perPageBox->setEnabled(pdf);
    workedStepsBox->setEnabled(pdf);
    resultsOnlyBox->setEnabled(pdf);
    groupsBox->setEnabled(pdf);
    printButton->setEnabled(pdf);
    refresh();
}

void SheetDialog::refresh() {
    for (int n = 1; n <= kStufen; ++n)
        levelBox->setItemText(n - 1,
                              QString::fromStdString(stufeText(n, bothSidesBox->isChecked())));
    QString why;
    const std::optional<SheetOptions> o = read(&why);
    const bool pdf = kFormats[formatBox->currentIndex()] == SheetFormat::Pdf;
    saveButton->setEnabled(o.has_value());
    printButton->setEnabled(o.has_value() && pdf);
    if (!o) {
        commandText->clear();
        preview_ = QImage();
        previewLabel->setPixmap(QPixmap());
        previewLabel->setText(why);
        return;
    }
    commandText->setText(QString::fromStdString(writingCommand(*o)));
    commandText->setCursorPosition(0);
    preview_ = sheetPreview(*o, kPreviewWidth);
    previewLabel->setPixmap(QPixmap::fromImage(preview_));
}

void SheetDialog::save() {
    std::optional<SheetOptions> o = options();
    if (!o)
        return;
    const QString name = askTarget(this, *o);
    if (name.isEmpty())
        return;
    o->output = QFile::encodeName(name).toStdString();
    try {
        ProgramRandom random(o->seed);
        writeSheet(*o, random);
    } catch (const std::exception& e) {
        messageLabel->setText(QString::fromUtf8(e.what()));
        return;
    }
    target_ = o->output;
    targetFormat_ = o->format;
    messageLabel->setText(QFile::decodeName(QByteArray::fromStdString(writtenLine(*o))));
    refresh(); // the command line names the file now
}

void SheetDialog::print() {
    const std::optional<SheetOptions> o = options();
    if (!o || o->format != SheetFormat::Pdf)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Arbeitsblatt %1").arg(o->seed));
    if (!askPrinter(this, printer))
        return;
    // The sheet's own units, as on the PDF.
    printer.setResolution(kSheetResolution);
    try {
        ProgramRandom random(o->seed);
        const std::vector<std::vector<SheetExercise>> groups = sheetExercises(*o, random);
        PainterPageSurface pages(printer, [&printer] { printer.newPage(); });
        if (!pages.isActive())
            throw SheetError("Der Drucker ließ sich nicht ansprechen");
        drawSheet(pages, *o, groups);
        if (!pages.finish())
            throw SheetError("Das Drucken ist fehlgeschlagen");
    } catch (const std::exception& e) {
        messageLabel->setText(QString::fromUtf8(e.what()));
        return;
    }
    messageLabel->setText(printer.outputFormat() == QPrinter::PdfFormat
                              ? QStringLiteral("Arbeitsblatt %1 als PDF gedruckt: %2")
                                    .arg(o->seed)
                                    .arg(printer.outputFileName())
                              : QStringLiteral("Arbeitsblatt %1 an den Drucker %2 geschickt")
                                    .arg(o->seed)
                                    .arg(printer.printerName()));
}

} // namespace strahlen
