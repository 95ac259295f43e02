#pragma once

// The window's "Arbeitsblatt …": the choices of strahlen-blatt in a dialog,
// with a preview of the first page, "Speichern …" and "Drucken …". It fills
// the tool's options and writes through the tool's own code, so that a sheet
// saved here is the file that the command line it shows writes.

#include "sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QFormLayout;
class QPrinter;
class QVBoxLayout;

namespace strahlen {

// The first page of the sheet that options make, width pixels wide: the PDF's
// first page, or for a quiz or pictures the first exercise's picture. Throws
// as the sheet does where the options make none.
QImage sheetPreview(const SheetOptions& options, int width);

class SheetDialog final : public QDialog {
    Q_OBJECT

public:
    // separator: the decimal separator of the numbers, as the window's labels
    // have it at the time.
    explicit SheetDialog(std::function<std::string()> separator, QWidget* parent = nullptr);

    QSpinBox* countBox;                   // exercises, 1..120
    QCheckBox* typeBoxes[kTaskTypeCount]; // the task types, by type
    std::vector<QCheckBox*> kindBoxes;    // the other kinds, by type number
    QCheckBox* bothSidesBox;              // parallels beyond the centre too
    QComboBox* levelBox;                  // "Stufe 1" .. "Stufe 3", the last all
    QComboBox* perPageBox;                // 2, 4 or 6 to a page
    QRadioButton* workedStepsBox;         // the solutions with their steps
    QRadioButton* resultsOnlyBox;         // or the solution lines alone
    QSpinBox* groupsBox;                  // 1..4
    QComboBox* titleBox;                  // Arbeitsblatt, Test, … or the teacher's own words
    QCheckBox* pointsBox;                 // points, their total and the grading key
    QLineEdit* gradeKeyBox;               // "87,73,59,45,18"
    QComboBox* formatBox;                 // PDF, Moodle quiz, SVG or PNG pictures, SCORM
    QComboBox* packageGroupBox;           // the package's group, A..D
    QSpinBox* passMarkBox;                // the package's per cent to pass
    QLineEdit* seedBox;                   // the sheet's number, the seed
    QPushButton* newSeedButton;           // a new number
    QLabel* previewLabel;                 // the first page
    QLineEdit* commandText;               // the command that writes the same again
    QLabel* messageLabel;                 // where the sheet went, or what is amiss
    QPushButton* saveButton;
    QPushButton* printButton;
    QPushButton* closeButton;

    // The options the choices make; none where they make no sheet (no type,
    // a level without the types, a number that is not one).
    std::optional<SheetOptions> options() const;
    // The preview as last drawn.
    const QImage& previewImage() const { return preview_; }

    // Draws the preview and the command line again from the choices.
    void refresh();
    // "Speichern …" and "Drucken …".
    void save();
    void print();

    // Asks where the sheet goes (a file, or a new folder for pictures); an
    // empty name cancels. Tests answer in place of the file dialog.
    static std::function<QString(QWidget*, const SheetOptions&)> askTarget;
    // Shows the system's print dialog for printer; false cancels.
    static std::function<bool(QWidget*, QPrinter&)> askPrinter;
    // A new sheet's number, for "neu" and the first showing: from the clock,
    // as strahlen-blatt takes it without --seed.
    static std::function<std::uint64_t()> newSeed;
    // The built page that a package carries (sheet.h: its folder or file);
    // empty for the default. Tests name their own.
    static std::function<std::string()> site;

private:
    void addTaskChoices(QFormLayout* form, const SheetOptions& defaults);
    void addSheetChoices(QFormLayout* form, const SheetOptions& defaults);
    QLabel* makePreview();
    void addCommandAndButtons(QVBoxLayout* layout);
    void connectChoices();
    // The options, or none and why not.
    std::optional<SheetOptions> read(QString* why) const;
    void formatChanged();

    std::function<std::string()> separator_;
    std::string target_; // the last file written, for the command line
    SheetFormat targetFormat_ = SheetFormat::Pdf;
    QImage preview_;
};

} // namespace strahlen
