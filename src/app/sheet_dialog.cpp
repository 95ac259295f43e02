#include "sheet_dialog.h"

#include "blatt_cli.h"
#include "exercise/levels.h"
#include "exercise/task_kinds.h"
#include "exercise/task_shares.h"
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
    Anzahl = new QSpinBox(this);
    Anzahl->setRange(1, kMaxExercises);
    Anzahl->setValue(defaults.count);
    form->addRow(QStringLiteral("&Aufgaben:"), Anzahl);

    auto* types = new QVBoxLayout;
    for (int t = 0; t < kTaskTypeCount; ++t) {
        Typen[t] = new QCheckBox(QString::fromUtf8(kTaskTypeNames[t]), this);
        // strahlen-blatt's default, 0,1.
        Typen[t]->setChecked(t == kErsterStrahlensatz || t == kZweiterStrahlensatz);
        types->addWidget(Typen[t]);
    }
    BeideSeiten = new QCheckBox(QStringLiteral("auf beiden Seiten des Zentrums"), this);
    BeideSeiten->setChecked(defaults.selection.bothSides);
    types->addWidget(BeideSeiten);
    form->addRow(QStringLiteral("Aufgabentypen:"), types);

    // The kinds beside the figure types, two to a line.
    auto* kinds = new QGridLayout;
    for (const TaskKind& kind : taskKinds()) {
        auto* box = new QCheckBox(QString::fromUtf8(kind.title), this);
        box->setProperty("type", kind.type);
        const auto n = static_cast<int>(Sachaufgaben.size());
        kinds->addWidget(box, n / 2, n % 2);
        Sachaufgaben.push_back(box);
    }
    if (!Sachaufgaben.empty())
        form->addRow(QStringLiteral("Sachaufgaben:"), kinds);

    Stufe = new QComboBox(this);
    for (int n = 1; n <= kStufen; ++n)
        Stufe->addItem(QString());
    Stufe->setCurrentIndex(defaults.stufe - 1);
    form->addRow(QStringLiteral("S&tufe:"), Stufe);

    ProSeite = new QComboBox(this);
    for (const int n : {2, 4, 6})
        ProSeite->addItem(QStringLiteral("%1 Aufgaben").arg(n), n);
    ProSeite->setCurrentIndex(ProSeite->findData(defaults.perPage));
    form->addRow(QStringLiteral("Je &Seite:"), ProSeite);

    auto* solutions = new QHBoxLayout;
    Loesungsweg = new QRadioButton(QStringLiteral("mit Lösungs&weg"), this);
    NurErgebnisse = new QRadioButton(QStringLiteral("nur &Ergebnisse"), this);
    auto* solutionGroup = new QButtonGroup(this);
    solutionGroup->addButton(Loesungsweg);
    solutionGroup->addButton(NurErgebnisse);
    (defaults.workedSteps ? Loesungsweg : NurErgebnisse)->setChecked(true);
    solutions->addWidget(Loesungsweg);
    solutions->addWidget(NurErgebnisse);
    solutions->addStretch(1);
    form->addRow(QStringLiteral("Lösungen:"), solutions);

    Gruppen = new QSpinBox(this);
    Gruppen->setRange(1, kMaxGroups);
    Gruppen->setValue(defaults.groups);
    form->addRow(QStringLiteral("&Gruppen:"), Gruppen);

    Titel = new QComboBox(this);
    Titel->setEditable(true);
    for (const char* title : kSheetTitles)
        Titel->addItem(QString::fromUtf8(title));
    Titel->setInsertPolicy(QComboBox::NoInsert);
    Titel->lineEdit()->setMaxLength(80);
    form->addRow(QStringLiteral("T&itel:"), Titel);

    auto* points = new QHBoxLayout;
    Punkte = new QCheckBox(QStringLiteral("&Punkte und Notenschlüssel"), this);
    Punkte->setChecked(defaults.points);
    Notenschluessel = new QLineEdit(QString::fromStdString(gradeKeyText(defaults.gradeKey)), this);
    Notenschluessel->setAccessibleName(
        QStringLiteral("Notenschlüssel: ab wie viel Prozent der Punkte die Noten 1 bis 5 gelten"));
    Notenschluessel->setToolTip(Notenschluessel->accessibleName());
    points->addWidget(Punkte);
    points->addWidget(Notenschluessel, 1);
    form->addRow(QStringLiteral("Test:"), points);

    Format = new QComboBox(this);
    for (const char* name : kFormatNames)
        Format->addItem(QString::fromUtf8(name));
    form->addRow(QStringLiteral("&Format:"), Format);

    // The package's group and the score that passes.
    Gruppe = new QComboBox(this);
    for (int g = 0; g < kMaxGroups; ++g)
        Gruppe->addItem(QStringLiteral("Gruppe %1").arg(QChar('A' + g)));
    form->addRow(QStringLiteral("Paket aus der Gr&uppe:"), Gruppe);
    Bestanden = new QSpinBox(this);
    Bestanden->setRange(0, 100);
    Bestanden->setSuffix(QStringLiteral(" %"));
    Bestanden->setValue(defaults.mastery);
    form->addRow(QStringLiteral("Bestanden a&b:"), Bestanden);

    auto* seed = new QHBoxLayout;
    BlattNr = new QLineEdit(this);
    BlattNr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), this));
    BlattNr->setText(QString::number(newSeed()));
    Neu = new QPushButton(QStringLiteral("&neu"), this);
    Neu->setAutoDefault(false);
    seed->addWidget(BlattNr, 1);
    seed->addWidget(Neu);
    auto* seedLabel = new QLabel(QStringLiteral("&Blatt-Nr.:"), this);
    seedLabel->setBuddy(BlattNr);
    form->addRow(seedLabel, seed);

    Vorschau = new QLabel(this);
    Vorschau->setAlignment(Qt::AlignCenter);
    Vorschau->setFixedSize(kPreviewWidth + 2,
                           kPreviewWidth * sheetPageSize().height() / sheetPageSize().width() + 2);
    Vorschau->setFrameShape(QFrame::Box);
    Vorschau->setWordWrap(true);
    Vorschau->setAccessibleName(QStringLiteral("Vorschau der ersten Seite"));

    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(Vorschau, 0, Qt::AlignTop);

    Befehl = new QLineEdit(this);
    Befehl->setReadOnly(true);
    Befehl->setAccessibleName(QStringLiteral("Befehl für dasselbe Blatt"));
    auto* command = new QHBoxLayout;
    command->addWidget(new QLabel(QStringLiteral("Dasselbe Blatt noch einmal:"), this));
    command->addWidget(Befehl, 1);

    Meldung = new QLabel(this);
    Meldung->setWordWrap(true);
    Meldung->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    Speichern = new QPushButton(QStringLiteral("Speichern …"), this);
    Drucken = new QPushButton(QStringLiteral("Drucken …"), this);
    Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    Speichern->setDefault(true);
    Drucken->setAutoDefault(false);
    Schliessen->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(Speichern);
    buttons->addWidget(Drucken);
    buttons->addWidget(Schliessen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(command);
    layout->addWidget(Meldung);
    layout->addLayout(buttons);

    const auto changed = [this] { refresh(); };
    connect(Anzahl, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* box : Typen)
        connect(box, &QCheckBox::toggled, this, changed);
    for (QCheckBox* box : Sachaufgaben)
        connect(box, &QCheckBox::toggled, this, changed);
    connect(BeideSeiten, &QCheckBox::toggled, this, changed);
    connect(Stufe, &QComboBox::currentIndexChanged, this, changed);
    connect(ProSeite, &QComboBox::currentIndexChanged, this, changed);
    connect(Loesungsweg, &QRadioButton::toggled, this, changed);
    connect(Gruppen, &QSpinBox::valueChanged, this, changed);
    connect(Titel, &QComboBox::currentTextChanged, this, changed);
    connect(Punkte, &QCheckBox::toggled, this, changed);
    connect(Notenschluessel, &QLineEdit::textChanged, this, changed);
    connect(Format, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
    connect(Gruppe, &QComboBox::currentIndexChanged, this, changed);
    connect(Bestanden, &QSpinBox::valueChanged, this, changed);
    connect(BlattNr, &QLineEdit::textChanged, this, changed);
    connect(Neu, &QPushButton::clicked, this,
            [this] { BlattNr->setText(QString::number(newSeed())); });
    connect(Speichern, &QPushButton::clicked, this, [this] { save(); });
    connect(Drucken, &QPushButton::clicked, this, [this] { print(); });
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    formatChanged();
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
        any |= checked[static_cast<std::size_t>(t)] = Typen[t]->isChecked();
    std::vector<std::int32_t> kinds;
    for (const QCheckBox* box : Sachaufgaben)
        if (box->isChecked())
            kinds.push_back(box->property("type").toInt());
    any |= !kinds.empty();
    if (!any)
        return none("Kein Aufgabentyp gewählt.");
    bool number = false;
    o.seed = BlattNr->text().toULongLong(&number);
    if (!number)
        return none(BlattNr->text().isEmpty() ? "Keine Blatt-Nr." : "Die Blatt-Nr. ist zu groß.");
    o.selection = {auswahl(checked, kinds), BeideSeiten->isChecked()};
    o.count = Anzahl->value();
    o.stufe = Stufe->currentIndex() + 1;
    // A chosen type that the level lacks says so where the preview stands.
    try {
        checkEveryTypeOffered(o.selection, o.stufe);
    } catch (const std::invalid_argument& e) {
        return none((std::string(e.what()) + ".").c_str());
    }
    o.format = kFormats[Format->currentIndex()];
    if (o.format == SheetFormat::Pdf) { // a quiz and pictures have neither pages nor groups
        o.perPage = ProSeite->currentData().toInt();
        o.workedSteps = Loesungsweg->isChecked();
        o.groups = Gruppen->value();
        const QString title = Titel->currentText().trimmed();
        o.title = title.isEmpty() ? SheetChoices::kDefaultTitle : title.toStdString();
        o.points = Punkte->isChecked();
        if (o.points) {
            try {
                o.gradeKey =
                    parseGradeKey(Notenschluessel->text().remove(QLatin1Char(' ')).toStdString());
            } catch (const std::invalid_argument& e) {
                return none(("Notenschlüssel: " + std::string(e.what()) + ".").c_str());
            }
        }
    }
    if (o.format == SheetFormat::Scorm) {
        o.group = Gruppe->currentIndex();
        o.mastery = Bestanden->value();
        o.site = site();
    }
    o.output = !target_.empty() && targetFormat_ == o.format ? target_ : defaultOutput(o.format);
    o.separator = separator_();
    return o;
}

void SheetDialog::formatChanged() {
    const bool pdf = kFormats[Format->currentIndex()] == SheetFormat::Pdf;
    ProSeite->setEnabled(pdf);
    Loesungsweg->setEnabled(pdf);
    NurErgebnisse->setEnabled(pdf);
    Gruppen->setEnabled(pdf);
    Titel->setEnabled(pdf);
    Punkte->setEnabled(pdf);
    Drucken->setEnabled(pdf);
    const bool package = kFormats[Format->currentIndex()] == SheetFormat::Scorm;
    Gruppe->setEnabled(package);
    Bestanden->setEnabled(package);
    Meldung->clear();
    if (package) { // say now, not after the file dialog, where the page is missing
        try {
            sitePage(site());
        } catch (const SheetError& e) {
            Meldung->setText(QString::fromUtf8(e.what()));
        }
    }
    refresh();
}

void SheetDialog::refresh() {
    for (int n = 1; n <= kStufen; ++n)
        Stufe->setItemText(n - 1, QString::fromStdString(stufeText(n, BeideSeiten->isChecked())));
    QString why;
    const std::optional<SheetOptions> o = read(&why);
    const bool pdf = kFormats[Format->currentIndex()] == SheetFormat::Pdf;
    Notenschluessel->setEnabled(pdf && Punkte->isChecked());
    Speichern->setEnabled(o.has_value());
    Drucken->setEnabled(o.has_value() && pdf);
    if (!o) {
        Befehl->clear();
        preview_ = QImage();
        Vorschau->setPixmap(QPixmap());
        Vorschau->setText(why);
        return;
    }
    Befehl->setText(QString::fromStdString(writingCommand(*o)));
    Befehl->setCursorPosition(0);
    preview_ = sheetPreview(*o, kPreviewWidth);
    Vorschau->setPixmap(QPixmap::fromImage(preview_));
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
        Meldung->setText(QString::fromUtf8(e.what()));
        return;
    }
    target_ = o->output;
    targetFormat_ = o->format;
    Meldung->setText(QFile::decodeName(QByteArray::fromStdString(writtenLine(*o))));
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
        Meldung->setText(QString::fromUtf8(e.what()));
        return;
    }
    Meldung->setText(printer.outputFormat() == QPrinter::PdfFormat
                         ? QStringLiteral("Arbeitsblatt %1 als PDF gedruckt: %2")
                               .arg(o->seed)
                               .arg(printer.outputFileName())
                         : QStringLiteral("Arbeitsblatt %1 an den Drucker %2 geschickt")
                               .arg(o->seed)
                               .arg(printer.printerName()));
}

} // namespace strahlen
