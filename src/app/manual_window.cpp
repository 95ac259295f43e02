#include "manual_window.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

namespace strahlen {

namespace {

// The manual's own links to its sections are written as the common Markdown
// renderers name headings: lower case, punctuation dropped, spaces as dashes.
QString headingAnchor(const QString& heading) {
    QString name = heading.toLower();
    name.remove(QRegularExpression(QStringLiteral("[^\\w\\- ]"),
                                   QRegularExpression::UseUnicodePropertiesOption));
    return name.replace(QLatin1Char(' '), QLatin1Char('-'));
}

// Qt's Markdown reader gives headings no names, so a link to "#üben" would
// lead nowhere: each heading gets its anchor here.
void nameHeadings(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.text().isEmpty())
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({headingAnchor(block.text())});
        cursor.mergeCharFormat(format);
    }
}

// Screenshots wider than the page are shown at the page's width.
void fitPictures(QTextDocument& document, qreal width) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture =
                document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            if (picture.isNull() || picture.width() <= width)
                continue;
            image.setWidth(width);
            image.setHeight(picture.height() * width / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
}

// Loads the manual with its headings named and its pictures fitted, and goes
// to a section of it without loading it again (which would lose both).
class ManualBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override {
        const QUrl target = source().resolved(url);
        if (!source().isEmpty() &&
            target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
            scrollToAnchor(target.fragment());
            return;
        }
        QTextBrowser::doSetSource(url, type);
        nameHeadings(*document());
        fitPictures(*document(), 720);
    }
};

} // namespace

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent), browser_(new ManualBrowser(this)) {
    setWindowTitle(QStringLiteral("Handbuch – Strahlensätze"));
    setObjectName(QStringLiteral("Handbuch"));
    // A window beside the main window, not over it: one can read and try.
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setAccessibleName(QStringLiteral("Handbuch"));
    browser_->setOpenExternalLinks(true);
    browser_->document()->setDocumentMargin(12);
    // The manual's pictures lie beside it in the resource.
    browser_->setSearchPaths({QStringLiteral(":/handbuch")});
    browser_->setSource(QUrl(QStringLiteral("qrc:/handbuch/handbuch.md")),
                        QTextDocument::MarkdownResource);
    resize(820, 700);
}

ManualWindow* openManual(QWidget* parent) {
    auto* manual = parent->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!manual)
        manual = new ManualWindow(parent);
    manual->show();
    manual->raise();
    manual->activateWindow();
    return manual;
}

QMessageBox* openAbout(QWidget* parent) {
    auto* box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Über Strahlensätze"),
        QStringLiteral("<b>Strahlensätze</b> %1").arg(QStringLiteral(STRAHLEN_VERSION)),
        QMessageBox::Ok, parent);
    box->setInformativeText(
        QStringLiteral("Übungsaufgaben zu den Strahlensätzen für Schülerinnen, Schüler und "
                       "Lehrkräfte: Aufgaben mit Lösung, Üben mit Tipps und Lösungsweg, "
                       "Arbeitsblätter, Tests und Quiz.<br><br>Das Handbuch öffnet "
                       "Extras → Handbuch (F1)."));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

} // namespace strahlen
