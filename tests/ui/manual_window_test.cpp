// The manual in the window: F1 and the menu Extras open it, its pictures and
// its links to its own sections resolve, and "Über Strahlensätze" names the
// program. The menu bar keeps its two menus.

#include "app/manual_window.h"
#include "support/window_test.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

using namespace strahlen;

namespace {

// Walks the document block by block and hands f each text fragment, a run of characters sharing
// one format. A return inside f, also one made by a failed QVERIFY, ends the work on that fragment
// and not the walk.
template <typename F> void forEachFragment(const QTextDocument& document, F&& f) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            f(it.fragment());
}

} // namespace

class ManualWindowTest : public QObject {
    Q_OBJECT

    testing::TestSettings settings_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;

private slots:
    void init() { testing::makeWindows(form1_, form2_); }
    // form1_ is declared before form2_ here, so plain member destruction would take form2_ first.
    // The explicit resets keep the order form1_, then form2_; the manual and the about box, found
    // as children of form1_, go with it.
    void cleanup() {
        form1_.reset();
        form2_.reset();
    }

    void extrasEndsWithTheManualAndAbout() {
        QCOMPARE(form1_->MainMenu1->actions().size(), 2);
        QCOMPARE(form1_->MainMenu1->actions()[1]->menu(), form1_->extrasMenu);
        const QList<QAction*> actions = form1_->extrasMenu->actions();
        // Guards the index below: with fewer than four entries, size() - 4 would be negative.
        // Counting from the end leaves room for further entries at the top of the menu.
        QVERIFY(actions.size() >= 4);
        QCOMPARE(actions[actions.size() - 4], form1_->copyPictureAction);
        QVERIFY(actions[actions.size() - 3]->isSeparator());
        QCOMPARE(actions[actions.size() - 2], form1_->manualAction);
        QCOMPARE(actions.last(), form1_->aboutAction);
        QCOMPARE(form1_->manualAction->text(), QStringLiteral("&Handbuch"));
        QCOMPARE(form1_->manualAction->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(form1_->aboutAction->text(), QStringLiteral("Übe&r Strahlensätze"));
        // The manual is read only when it is first opened.
        QVERIFY(!form1_->findChild<ManualWindow*>());
    }

    void f1OpensTheManualOnce() {
        // F1 is a shortcut of an action, and Qt delivers shortcuts to the active window, so the
        // test waits for the activation before it sends the key.
        form1_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
        QTest::keyClick(form1_.get(), Qt::Key_F1);
        auto* manual = form1_->findChild<ManualWindow*>();
        QVERIFY(manual);
        QVERIFY(manual->isVisible());
        QCOMPARE(manual->windowTitle(), QStringLiteral("Handbuch – Strahlensätze"));
        const QString text = manual->browser()->toPlainText();
        for (const char* heading :
             {"Strahlensätze – Handbuch", "Üben", "Stufen", "Sachaufgaben", "Entdecken",
              "Arbeitsblätter, Tests und Quiz", "Der Link für die Klasse", "Tasten und Zoom",
              "Was wo gespeichert wird"})
            QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
        // Rendered, not shown as its Markdown source.
        QVERIFY(!text.contains(QStringLiteral("](")));

        // The manual is a window of its own and may have taken the activation. F1 and the menu
        // entry must then both find the manual that is already there instead of making a second
        // one.
        form1_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
        QTest::keyClick(form1_.get(), Qt::Key_F1);
        form1_->manualAction->trigger();
        QCOMPARE(form1_->findChildren<ManualWindow*>().size(), 1);
    }

    void picturesAndSectionLinksResolve() {
        ManualWindow* manual = openManual(form1_.get());
        QVERIFY(QTest::qWaitForWindowExposed(manual));
        // A click on a link to a section goes there as setSource does.
        QScrollBar* bar = manual->browser()->verticalScrollBar();
        // At 0 before the jump, so a value above 0 afterwards can come from the section link
        // alone.
        QCOMPARE(bar->value(), 0);
        manual->browser()->setSource(QUrl(QStringLiteral("#entdecken")));
        QVERIFY(bar->value() > 0);
        QTextDocument& document = *manual->browser()->document();
        QSet<QString> anchors;
        // The names are gathered in a walk of their own before the links are checked, because a
        // link may point to a section further down.
        forEachFragment(document, [&](const QTextFragment& f) {
            for (const QString& name : f.charFormat().anchorNames())
                anchors.insert(name);
        });
        int pictures = 0;
        int links = 0;
        forEachFragment(document, [&](const QTextFragment& f) {
            const QTextCharFormat format = f.charFormat();
            if (format.isImageFormat()) {
                ++pictures;
                const QString name = format.toImageFormat().name();
                // A picture that cannot be resolved comes back as an empty QVariant, whose QImage
                // is null; the message then names the picture.
                QVERIFY2(!document.resource(QTextDocument::ImageResource, QUrl(name))
                              .value<QImage>()
                              .isNull(),
                         qPrintable(name));
                // No picture wider than the window's page.
                QVERIFY2(format.toImageFormat().width() <= 720, qPrintable(name));
            }
            // A fragment may be an anchor merely because it carries a name. Without an href there
            // is no link to check.
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                return;
            const QString href = format.anchorHref();
            if (href.startsWith(QLatin1Char('#'))) {
                ++links;
                // mid(1) drops the "#": "#entdecken" must be among the names as "entdecken".
                QVERIFY2(anchors.contains(href.mid(1)), qPrintable(href));
            } else {
                // The page and the window hold the manual alone: a link to
                // another file of the folder would lead nowhere there.
                QVERIFY2(href.startsWith(QStringLiteral("https://")), qPrintable(href));
            }
        });
        // Lower bounds, since a document that rendered empty would pass the checks inside the walk
        // without having made one.
        QVERIFY(pictures >= 3);
        QVERIFY(links >= 10);
    }

    void aboutNamesTheProgram() {
        // The test goes on right after trigger(), so the box has to open without waiting for an
        // answer; it is looked up as a child of the window and closed at the end.
        form1_->aboutAction->trigger();
        auto* box = form1_->findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Über Strahlensätze"));
        QVERIFY(box->text().contains(QStringLiteral("Strahlensätze")));
        QVERIFY(box->informativeText().contains(QStringLiteral("Handbuch")));
        box->close();
    }
};

STRAHLEN_WINDOW_TEST_MAIN(ManualWindowTest)
#include "manual_window_test.moc"
