/*
 * Draws the figure afresh whenever a picture is wanted, instead of copying the screen.
 * pictureShown decides whether there is a figure; it enables the menu commands and guards the
 * drawing. currentDrawing then bundles size, scale, title and a draw function, from which the
 * image, the file and the clipboard copy are made. Without a figure, the image and the bytes come
 * back empty.
 */
#include "main_window.h"

#include "exercise/explore/explore.h"
#include "exercise/task/task_number.h"
#include "explore_widget.h"
#include "figure_picture.h"

#include <QFile>
#include <QWidget>

// The window's picture: what the saving and copying commands take, the
// figure as shown or, in Entdecken, as dragged.

namespace strahlen {

bool TForm1::pictureShown() const {
    return exploring() ? explore_ != nullptr : shown_ && hasTask();
}

void TForm1::updatePictureCommands() {
    savePictureAction->setEnabled(pictureShown());
    copyPictureAction->setEnabled(pictureShown());
}

// The draw function captures this, so the result must not outlive the window.
FigureDrawing TForm1::currentDrawing() const {
    // In Entdecken, the figure as it has been dragged, without a selection.
    if (exploring() && explore_ != nullptr)
        return {
            explore_->surface().image().size(), surface_.scale(), "Strahlensätze – Entdecken",
            [this](DrawingSurface& surface) { explore_->explorer().draw(surface, separator_); }};
    return {drawingArea()->size(), surface_.scale(),
            recipe_ ? "Strahlensätze – Aufgabe Nr. " + shownTaskNumber(*recipe_) : "Strahlensätze",
            [this](DrawingSurface& surface) {
                // The solution text goes into a local string and is dropped, so making a picture
                // leaves loesung untouched.
                std::string solution;
                drawCurrent(surface, solution);
            }};
}

QImage TForm1::windowImage() const {
    return pictureShown() ? figureImage(currentDrawing()) : QImage();
}

QByteArray TForm1::picture(Picture kind) const {
    return pictureShown() ? figurePicture(currentDrawing(), kind) : QByteArray();
}

void TForm1::savePicture(const std::string& path, Picture kind) const {
    writePicture(path, picture(kind));
}

std::function<QString(QWidget*, TForm1::Picture*)> TForm1::askPictureFile = askPictureFileName;

void TForm1::askAndSavePicture() {
    if (!pictureShown())
        return;
    // PNG is the starting choice, which the file dialog may change through the pointer.
    Picture kind = Picture::Png;
    const QString name = askPictureFile(this, &kind);
    if (name.isEmpty())
        return;
    savePicture(QFile::encodeName(name).toStdString(), kind);
}

void TForm1::copyPicture() {
    if (pictureShown())
        copyFigurePicture(currentDrawing());
}

} // namespace strahlen
