#include "sheet_dialog.h"

#include "blatt_cli.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_shares.h"
#include "pictures.h"
#include "platform/qt/pdf_page_surface.h"
#include "platform/qt/program_font.h"

#include <QAbstractItemView>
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
                                    SheetFormat::Png, SheetFormat::Scorm};
constexpr const char* kFormatNames[] = {"PDF-Arbeitsblatt", "Moodle-Quiz (XML)", "Bilder (SVG)",
                                        "Bilder (PNG)", "Für die Lernplattform (SCORM-Paket)"};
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
    case SheetFormat::Scorm:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("SCORM-Paket speichern"), start,
                                            QStringLiteral("SCORM-Paket (*.zip)"));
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
std::function<std::string()> SheetDialog::site = [] { return std::string(); };

QImage sheetPreview(const SheetOptions& options, int width) {
    checkSheetChoices(options);
    ProgramRandom random(options.seed);
    if (options.format == SheetFormat::Scorm) // the package's group
        return QImage::fromData(
                   picturePng(groupExercises(options, options.group, random)[0], options.separator))
            .convertToFormat(QImage::Format_RGB32)
            .scaledToWidth(width, Qt::SmoothTransformation);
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
    // A level's entry names every type it offers: the box keeps a width of its
    // own, so that the dialog fits a school projector's 1024 pixels, and its
    // list opens as wide as its longest entry.
    levelBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    levelBox->setMinimumContentsLength(40);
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

    titleBox = new QComboBox(this);
    titleBox->setEditable(true);
    for (const char* title : kSheetTitles)
        titleBox->addItem(QString::fromUtf8(title));
    titleBox->setInsertPolicy(QComboBox::NoInsert);
    titleBox->lineEdit()->setMaxLength(80);
    form->addRow(QStringLiteral("T&itel:"), titleBox);

    auto* points = new QHBoxLayout;
    pointsBox = new QCheckBox(QStringLiteral("&Punkte und Notenschlüssel"), this);
    pointsBox->setChecked(defaults.points);
    gradeKeyBox = new QLineEdit(QString::fromStdString(gradeKeyText(defaults.gradeKey)), this);
    gradeKeyBox->setAccessibleName(
        QStringLiteral("Notenschlüssel: ab wie viel Prozent der Punkte die Noten 1 bis 5 gelten"));
    gradeKeyBox->setToolTip(gradeKeyBox->accessibleName());
    points->addWidget(pointsBox);
    points->addWidget(gradeKeyBox, 1);
    form->addRow(QStringLiteral("Test:"), points);

    formatBox = new QComboBox(this);
    for (const char* name : kFormatNames)
        formatBox->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("&Format:"), formatBox);

    // The package's group and the score that passes.
    packageGroupBox = new QComboBox(this);
    for (int g = 0; g < kMaxGroups; ++g)
        packageGroupBox->addItem(QStringLiteral("Gruppe %1").arg(QChar('A' + g)));
    form->addRow(QStringLiteral("Paket aus der Gr&uppe:"), packageGroupBox);
    passMarkBox = new QSpinBox(this);
    passMarkBox->setRange(0, 100);
    passMarkBox->setSuffix(QStringLiteral(" %"));
    passMarkBox->setValue(defaults.mastery);
    form->addRow(QStringLiteral("Bestanden a&b:"), passMarkBox);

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
    connect(titleBox, &QComboBox::currentTextChanged, this, changed);
    connect(pointsBox, &QCheckBox::toggled, this, changed);
    connect(gradeKeyBox, &QLineEdit::textChanged, this, changed);
    connect(formatBox, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
    connect(packageGroupBox, &QComboBox::currentIndexChanged, this, changed);
    connect(passMarkBox, &QSpinBox::valueChanged, this, changed);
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
    // A chosen type that the level lacks says so where the preview stands.
    try {
        checkEveryTypeOffered(o.selection, o.stufe);
    } catch (const std::invalid_argument& e) {
        return none((std::string(e.what()) + ".").c_str());
    }
    o.format = kFormats[formatBox->currentIndex()];
    if (o.format == SheetFormat::Pdf) { // a quiz and pictures have neither pages nor groups
        o.perPage = perPageBox->currentData().toInt();
        o.workedSteps = workedStepsBox->isChecked();
        o.groups = groupsBox->value();
        const QString title = titleBox->currentText().trimmed();
        o.title = title.isEmpty() ? SheetChoices::kDefaultTitle : title.toStdString();
        o.points = pointsBox->isChecked();
        if (o.points) {
            try {
                o.gradeKey =
                    parseGradeKey(gradeKeyBox->text().remove(QLatin1Char(' ')).toStdString());
            } catch (const std::invalid_argument& e) {
                return none(("Notenschlüssel: " + std::string(e.what()) + ".").c_str());
            }
        }
    }
    if (o.format == SheetFormat::Scorm) {
        o.group = packageGroupBox->currentIndex();
        o.mastery = passMarkBox->value();
        o.site = site();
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
    titleBox->setEnabled(pdf);
    pointsBox->setEnabled(pdf);
    printButton->setEnabled(pdf);
    const bool package = kFormats[formatBox->currentIndex()] == SheetFormat::Scorm;
    packageGroupBox->setEnabled(package);
    passMarkBox->setEnabled(package);
    messageLabel->clear();
    if (package) { // say now, not after the file dialog, where the page is missing
        try {
            sitePage(site());
        } catch (const SheetError& e) {
            messageLabel->setText(QString::fromUtf8(e.what()));
        }
    }
    refresh();
}

void SheetDialog::refresh() {
    for (int n = 1; n <= kStufen; ++n)
        levelBox->setItemText(n - 1,
                              QString::fromStdString(stufeText(n, bothSidesBox->isChecked())));
    levelBox->view()->setMinimumWidth(levelBox->view()->sizeHintForColumn(0) +
                                      2 * levelBox->view()->frameWidth());
    QString why;
    const std::optional<SheetOptions> o = read(&why);
    const bool pdf = kFormats[formatBox->currentIndex()] == SheetFormat::Pdf;
    gradeKeyBox->setEnabled(pdf && pointsBox->isChecked());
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
